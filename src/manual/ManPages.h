#pragma once

// The pages of the manual and the store that holds them: looking titles up, and the links between pages.

#include "sys/Data.h"
#include "sys/Enumeration.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

struct Graphics;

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

    long numberOfPages() const { return static_cast<long>(pages.size()); }
    ManPage &page(long number) { return *pages[static_cast<size_t>(number - 1)]; }
    const ManPage &page(long number) const { return *pages[static_cast<size_t>(number - 1)]; }

private:
    friend const std::vector<std::string> &ManPages_getTitles(ManPages &me);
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
