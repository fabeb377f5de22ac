#pragma once

// The manual window: browses a page store, searches all its pages for words, prints ranges of pages, writes HTML,
// and, for pages read from ".man" files, records and plays sounds.

#include "manual/HyperPage.h"
#include "manual/ManPages.h"

#include <memory>

extern const ClassRecord classManual;

struct Manual : HyperPage {
    THING_CLASS(Manual)

    /// The store. The program's own manual is shared with the shell; a store read from files belongs to the window.
    std::shared_ptr<ManPages> pages;
    long path = 0;  ///< the page shown; 0 for the search results
    GuiWidget *searchText = nullptr, *homeButton = nullptr;
    GuiWidget *recordButton = nullptr, *playButton = nullptr, *publishButton = nullptr;
    std::vector<long> matches;  ///< of the last search, best first
    bool suppressLinksHither = false;
    std::optional<std::string> printPagesStartingWith;

    void draw() override;
    long numberOfPages() override { return pages->numberOfPages(); }
    long currentPageNumber() override { return path != 0 ? path : 1; }
    int goToPage(const std::string &title) override;
    bool goToPageNumber(long number) override;
    ProposedHeaders proposedHeaders() const override;
    bool hasHistory() const override { return true; }
    bool isOrdered() const override { return true; }
    bool hasScriptMenu() const override { return false; }
    void buildMenus() override;
    void buildContents() override;
};

/// A window on the page of that title (or with its first letter in the other case); null after "Page \"%s\" not
/// found.". The window shares the store, and owns it when nobody else does.
[[nodiscard]] Manual *Manual_create(GuiWidget *parent, const std::string &title, std::shared_ptr<ManPages> pages);
/// Searches all pages for the words of the query and shows the best matches.
void Manual_search(Manual *me, std::string_view query);
/// The same, with the query put into the search field.
void Manual_searchFor(Manual *me, std::string_view query);
/// Prints every page whose title starts with `printPagesStartingWith` (all pages without it).
void Manual_printRange(Manual *me, Graphics &printer);
