#pragma once
// The printer settings of the program: what the PostScript and the printing back ends read when they make a
// `Graphics` for a printer, and what the user sets in the PostScript settings.

/// One record for the program. Sizes in dots are at `resolution` dots per inch.
struct Printer {
    int spots = 0;                  ///< grey resolution of PostScript: 0 finest, 1 photocopyable
    int paperSize = 2;              ///< a paper code that the preferences keep
    int orientation = 0;            ///< 1 landscape (PostScript printing turns the page)
    bool postScript = false;        ///< this print job sends PostScript of its own
    int allowDirectPostScript = 1;  ///< print jobs may send PostScript of their own where the printer takes it
    int fontChoiceStrategy = 0;     ///< PostScript font names: 0 automatic, 1 Linotype, 2 Monotype, 3 PS Monotype
    int epsFilesHavePreview = 1;    ///< a setting that the preferences keep
    int resolution = 600;
    int paperWidth = 5100, paperHeight = 6600;
    double magnification = 1.0;  ///< scale of PostScript printing
};
