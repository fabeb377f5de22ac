#pragma once

// The pages of the manual and the store that holds them: looking titles up, and the links between pages.

#include "sys/Data.h"
#include "sys/Enumeration.h"
#include "sys/files/MelderFile.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include <memory>
#include <span>
#include <string>
#include <vector>

class Graphics;

/// The kind of a paragraph, which decides its layout and its HTML. The names are the words that ".man" files write
/// between "<" and ">".
enum class ManPage_TYPE : short {
    intro = 1,
    entry = 2,
    normal = 3,
    list_item = 4,
    tag = 5,
    definition = 6,
    code = 7,
    prototype = 8,
    formula = 9,
    picture = 10,
    script = 11,
    list_item1 = 12,
    list_item2 = 13,
    list_item3 = 14,
    tag1 = 15,
    tag2 = 16,
    tag3 = 17,
    definition1 = 18,
    definition2 = 19,
    definition3 = 20,
    code1 = 21,
    code2 = 22,
    code3 = 23,
    code4 = 24,
    code5 = 25,
    page_title = 26,
};
/// "_" for 0, then "intro", "entry", ... "page_title".
extern const Enumeration ManPage_TYPE_names;

/// One paragraph. The built-in pages are constant arrays of these.
struct ManPage_Paragraph {
    ManPage_TYPE type;
    /// The marked-up text; null for a picture; the script itself for a script paragraph.
    const char *text;
    /// The size in inches of a picture or script paragraph (0 for other kinds): a positive size grows with the font
    /// size, a negative one is absolute.
    float width = 0.0f, height = 0.0f;
    /// Draws a picture paragraph into a `Graphics` whose viewport is the picture's rectangle and whose world window
    /// is 0..1 both ways; null for every other paragraph, and for a picture read from a file.
    void (*draw)(Graphics &) = nullptr;
};

/// One page. Page numbers are 1-based positions in the ground store.
struct ManPage {
    std::string title;   ///< the page's key
    std::string author;  ///< a short author code
    long date = 0;       ///< yyyymmdd; 0 when the page has no date
    std::span<const ManPage_Paragraph> paragraphs;
    std::vector<long> linksHither;   ///< the pages that link here, each once; valid once the store is ground
    std::vector<long> linksThither;  ///< the pages that this page links to, each once
    /// Seconds; a page read from a file with a nonzero time gets the recording buttons in the manual window.
    double recordingTime = 0.0;

    /// A page read from a file owns its paragraphs and their texts; `paragraphs` views `ownedParagraphs`.
    std::vector<ManPage_Paragraph> ownedParagraphs;
    std::vector<std::unique_ptr<std::string>> ownedTexts;
};

extern const ClassRecord classManPages;

/// The pages of one manual: the program's own (constant pages, added at start-up) or a manual read from ".man" files.
struct ManPages : Data {
    THING_CLASS(ManPages)
    std::vector<std::unique_ptr<ManPage>> pages;  ///< page number n is pages [n - 1]
    bool ground = false;                          ///< sorted by title, with the links resolved
    bool dynamic = false;                         ///< read from files
    bool executable = false;                      ///< a page read from a file holds a script link or a script paragraph
    std::string rootDirectory;  ///< the folder of the ".man" file that was read; file and script links start there

    ManPages() = default;
    ManPages(const ManPages &) = delete;  ///< a store's pages have one owner
    ManPages &operator=(const ManPages &) = delete;

    long numberOfPages() const { return static_cast<long>(pages.size()); }
    ManPage &page(long number) { return *pages[static_cast<size_t>(number - 1)]; }
    const ManPage &page(long number) const { return *pages[static_cast<size_t>(number - 1)]; }

    /// Reading a ".man" file (the only form in which a store comes from a file); a store is never written.
    void visitFields(FieldVisitor &v) override;

private:
    friend const std::vector<std::string> &ManPages_getTitles(ManPages &me);
    friend void ManPages_addPage(ManPages &me, std::string title, std::string author, long date,
                                 std::span<const ManPage_Paragraph> paragraphs);
    friend void ManPages_grind(ManPages &me);
    std::vector<std::string> titles_;  ///< built on first request
    bool haveTitles_ = false;
};

[[nodiscard]] Owned<ManPages> ManPages_create();

/// Appends a page whose paragraphs the caller keeps alive (the built-in pages are constant data). Pages may come in
/// any order; grinding sorts them.
void ManPages_addPage(ManPages &me, std::string title, std::string author, long date,
                      std::span<const ManPage_Paragraph> paragraphs);

/// Sorts the pages by title and resolves their links; reports dangling links to the Info text and with a warning.
/// The look-ups below grind a store that is not yet ground.
void ManPages_grind(ManPages &me);

/// The number of the page with this title, or with its first letter in the other case; 0 when there is none.
long ManPages_lookUp(ManPages &me, const std::string &title);
/// The number of the first page whose title is exactly this one; 0 when there is none.
long ManPages_lookUp_caseSensitive(ManPages &me, const std::string &title);
/// The titles of all pages, in page order.
const std::vector<std::string> &ManPages_getTitles(ManPages &me);
/// How many pages link to this page without this page linking back to them.
long ManPages_uniqueLinksHither(const ManPages &me, long pageNumber);

/// The link at or after `from` in a marked-up text: "@word" (letters, digits and underscores) or "@@text@", whose
/// link runs up to a "|" or the closing "@". An "@" one or two characters after a backslash belongs to a symbol code.
/// Returns the position just after the link and puts the link (without its shown text) in `link`; nothing when there
/// is no link after `from`, or, for a link of more than 300 characters, after an error that quotes the whole text.
std::optional<size_t> ManPages_extractLink(std::string_view text, size_t from, std::string &link);
/// Whether the link names a sound file ("\FI...") or a script with its arguments ("\SC..."), not a page.
bool ManPages_isFileLink(std::string_view link);

/// For reading ".man" files: the first page read whose title is this one, or this one with its first (lower-case)
/// letter in upper case; 0 when there is none.
long ManPages_hasPage(const ManPages &me, std::string_view title);
/// The ".man" file name of a linked page: every character but letters, digits, "+", "-" and "_" becomes "_".
std::string ManPages_fileNameOfLink(std::string_view link);
/// Reads one page from the text file and, recursively, every page that it links to, from the files of those names in
/// the store's root directory. False with the reasons (the reader's, then ours) on the error stack.
[[nodiscard]] bool ManPages_readPage(ManPages &me, FILE *stream);
/// The longest path of a linked file, script or sound that a ".man" file may name; longer ones are refused.
constexpr size_t ManPages_maximumPathLength = 260;

/// The score of a page for one lower-case word of a query: 1 for an empty word; else 300 when the title holds it, plus
/// 10 for every paragraph that holds it and 1 more when that paragraph holds it again further on.
double ManPages_scorePageForWord(const ManPages &me, long pageNumber, std::string_view word);
/// The best pages for a query of words separated by blanks (at most 20, best first, the earlier page of equal
/// scores first; none that scores 0). A page's score is the product of its word scores. The query is cut to 199
/// characters; case does not count.
std::vector<long> ManPages_search(ManPages &me, std::string_view query);
constexpr long ManPages_maximumNumberOfMatches = 20;

/// The HTML file name of a page title: every character but letters, digits, "+", "-" and "_" becomes "_" (an empty
/// title is "_"), at most 55 of them, then ".html".
std::string ManPages_htmlFileName(std::string_view title);
/// The HTML text of a page of a ground store.
std::string ManPages_pageAsHtml(ManPages &me, long pageNumber);
/// Writes the page as an HTML file, replacing the file. False with a message.
[[nodiscard]] bool ManPages_writeOneToHtmlFile(ManPages &me, long pageNumber, const MelderFile &file);
/// Writes every page as an HTML file of its own into the folder, grinding the store first; a file that holds that
/// text already is left alone. The first write that fails stops the run, with a message.
[[nodiscard]] bool ManPages_writeAllToHtmlDir(ManPages &me, const MelderDir &dir);
