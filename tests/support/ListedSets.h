#pragma once

// The sets of rows that the libraries' lists give every class of a kind, as titles of one selection in their order, and
// the means to put a class's rows together from them: the registration tests of several libraries list them.

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace listed {

using Titles = std::vector<const char *>;

/// The titles of the parts, one part after the other.
inline Titles concatenated(std::initializer_list<Titles> parts) {
    Titles titles;
    for (const Titles &part : parts)
        titles.insert(titles.end(), part.begin(), part.end());
    return titles;
}

/// The titles less those named.
inline Titles without(const Titles &titles, std::initializer_list<const char *> leftOut) {
    Titles rest;
    for (const char *title : titles)
        if (std::none_of(leftOut.begin(), leftOut.end(),
                         [&](const char *each) { return std::string_view(each) == title; }))
            rest.push_back(title);
    return rest;
}

/// The TableOfReal set that a class derived from TableOfReal gets: its rows for one table...
inline const Titles tableOfRealQueries{"Write to headerless spreadsheet file...",
                                       "Get number of rows",
                                       "Get number of columns",
                                       "Get row label...",
                                       "Get column label...",
                                       "Get row index...",
                                       "Get column index...",
                                       "-- get value --",
                                       "Get value..."};

/// ... and those for any number of tables.
inline const Titles tableOfRealCommands{"Draw -                 ",
                                        "Draw as numbers...",
                                        "Draw as numbers if...",
                                        "Draw as squares...",
                                        "-- draw lines --",
                                        "Draw vertical lines...",
                                        "Draw horizontal lines...",
                                        "Draw left and right lines...",
                                        "Draw top and bottom lines...",
                                        "Query -                ",
                                        "Modify -               ",
                                        "Formula...",
                                        "Set value...",
                                        "Sort by label...",
                                        "Sort by column...",
                                        "-- structure --",
                                        "Remove row (index)...",
                                        "Remove column (index)...",
                                        "Insert row (index)...",
                                        "Insert column (index)...",
                                        "-- set --",
                                        "Set row label (index)...",
                                        "Set row label (label)...",
                                        "Set column label (index)...",
                                        "Set column label (label)...",
                                        "Synthesize -     ",
                                        "Append",
                                        "Extract part -",
                                        "Extract row ranges...",
                                        "Extract rows where column...",
                                        "Extract rows where label...",
                                        "Extract rows where...",
                                        "Extract column ranges...",
                                        "Extract columns where row...",
                                        "Extract columns where label...",
                                        "Extract columns where...",
                                        "Extract -",
                                        "Extract row labels as Strings",
                                        "Extract column labels as Strings",
                                        "Convert -     ",
                                        "To Matrix"};

/// The queries of the time domain and of the frames of one object in frames, the hidden ones among them.
inline const Titles frameQueries{"Time domain",
                                 "Get starting time",
                                 "Get finishing time",
                                 "Get total duration",
                                 "Get duration",
                                 "Time sampling",
                                 "Get number of frames",
                                 "Get time step",
                                 "Get frame length",
                                 "Get frame duration",
                                 "Get time from frame number...",
                                 "Get time from frame...",
                                 "Get frame number from time...",
                                 "Get frame from time..."};

/// What every filter bank draws, before its queries.
inline const Titles filterBankDrawings{"Draw -                 ", "Draw filters...",  "Draw one contour...",
                                       "Draw contours...",        "Paint image...",   "Paint contours...",
                                       "Paint cells...",          "Paint surface...", "-- frequency scales --",
                                       "Draw frequency scales..."};

/// What every filter bank modifies and makes, after its queries.
inline const Titles filterBankModifications{"Modify -               ", "Equalize intensities...", "To Intensity",
                                            "To Matrix", "Draw spectrum (slice)..."};

/// The queries of one filter bank: its frames, its frequencies and its cells.
inline const Titles filterBankQueries = concatenated(
    {frameQueries,
     {"Get time from column...", "-- frequencies --", "Get lowest frequency", "Get highest frequency",
      "Get number of frequencies", "Get frequency distance", "Get frequency from row...", "-- get value --",
      "Get value in cell...", "Get frequency in Hertz...", "Get frequency in Bark...", "Get frequency in mel..."}});

}  // namespace listed
