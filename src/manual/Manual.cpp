/*
 * Shows the pages of a ManPages store in a window: it draws them, follows their links, lists
 * search results and prints a range of pages. The state that ties this together is `path`, the
 * number of the current page, where 0 means the search results in `matches`. goToPageNumber sets
 * `path` and the current title, and draw() then renders whatever `path` points to, on the screen
 * or on a printer. Manual_create must set the store and the page before it opens the window,
 * because buildContents looks at the store to choose the buttons.
 */
#include "manual/Manual.h"

#include "graphics/GraphicsScreen.h"
#include "graphics/TextAttributes.h"
#include "gui/EditorRows.h"
#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiLook.h"
#include "gui/GuiText.h"
#include "shell/Execute.h"
#include "shell/Printing.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <cstring>
#include <ctime>

constinit const ClassRecord classManual = ClassRecord::of<Manual, HyperPage>({.text = false, .binary = false});

namespace {

constexpr const char *monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

// Takes the month out of a yyyymmdd date: 19980307 % 10000 is 307, and 307 / 100 is 3, so "March",
// or "Mar" when abbreviated. A month outside 1..12 gives an empty string instead of reading past
// the array.
std::string monthName(long date, bool abbreviated) {
    const long month = date % 10000 / 100;
    if (month < 1 || month > 12)
        return "";
    const std::string name = monthNames[month - 1];
    return abbreviated ? name.substr(0, 3) : name;
}

// Lists the pages that link here without being linked back. `page` has to be the page that
// `me->path` numbers, since the count is taken by number and the list from `page`.
void drawLinksHither(Manual *me, const ManPage &page) {
    if (ManPages_uniqueLinksHither(*me->pages, me->path) == 0)
        return;
    // A last paragraph ending in a colon already introduces the list, so no heading is added. The
    // order of the tests matters: back() needs a paragraph, and the index strlen - 1 needs a text
    // that is neither null nor empty.
    const bool endsWithColon = !page.paragraphs.empty() && page.paragraphs.back().text &&
                               page.paragraphs.back().text[0] != '\0' &&
                               page.paragraphs.back().text[std::strlen(page.paragraphs.back().text) - 1] == ':';
    if (!endsWithColon && !page.paragraphs.empty()) {
        // The suppress option acts on a list that would get the heading; after a closing colon the
        // list is still printed, as the page's own text announces it.
        if (me->printing && me->suppressLinksHither)
            return;
        HyperPage_entry(me, "Links to this page");
    }
    // Leaves out mutual links, by the same test that the count above relies on, so at least one
    // item follows the heading.
    for (const long hither : page.linksHither)
        if (std::find(page.linksThither.begin(), page.linksThither.end(), hither) == page.linksThither.end())
            HyperPage_listItem(me, "@@" + me->pages->page(hither).title + "@");
}

void drawParagraph(Manual *me, const ManPage_Paragraph &paragraph) {
    // A picture has a null text, and a string_view must not be made from a null pointer.
    const std::string_view text = paragraph.text ? paragraph.text : "";
    using enum ManPage_TYPE;
    switch (paragraph.type) {
    case intro: HyperPage_intro(me, text); break;
    case entry: HyperPage_entry(me, text); break;
    case normal: HyperPage_paragraph(me, text); break;
    case list_item: HyperPage_listItem(me, text); break;
    case tag: HyperPage_listTag(me, text); break;
    case definition: HyperPage_definition(me, text); break;
    case code: HyperPage_code(me, text); break;
    case prototype: HyperPage_prototype(me, text); break;
    case formula: HyperPage_formula(me, text); break;
    case picture: HyperPage_picture(me, paragraph.width, paragraph.height, paragraph.draw); break;
    case script: HyperPage_script(me, paragraph.width, paragraph.height, text); break;
    case list_item1: HyperPage_listItem1(me, text); break;
    case list_item2: HyperPage_listItem2(me, text); break;
    case list_item3: HyperPage_listItem3(me, text); break;
    case tag1: HyperPage_listTag1(me, text); break;
    case tag2: HyperPage_listTag2(me, text); break;
    case tag3: HyperPage_listTag3(me, text); break;
    case definition1: HyperPage_definition1(me, text); break;
    case definition2: HyperPage_definition2(me, text); break;
    case definition3: HyperPage_definition3(me, text); break;
    case code1: HyperPage_codeIndented(me, 1, text); break;
    case code2: HyperPage_codeIndented(me, 2, text); break;
    case code3: HyperPage_codeIndented(me, 3, text); break;
    case code4: HyperPage_codeIndented(me, 4, text); break;
    case code5: HyperPage_codeIndented(me, 5, text); break;
    // Draws nothing here: draw() has already put the title above the paragraphs, from the page's
    // own `title`.
    case page_title: break;
    }
}

// The three buttons exist just for a store read from files; for a built-in manual the pointers are
// null and the loop skips them.
void setSoundButtonsSensitive(Manual *me, bool sensitive) {
    for (GuiWidget *button : {me->recordButton, me->playButton, me->publishButton})
        if (button)
            GuiWidget_setSensitive(button, sensitive);
    // The callers go straight on to record or play, so the greyed buttons have to be shown now
    // rather than when control returns to the event loop.
    if (!sensitive && me->shell)
        GuiWidget_updateDisplay(me->shell);
}

// Serves all push buttons and tells them apart by widget name, so a title changed in buildContents
// must be changed here too.
void buttonCallback(Manual *me, GuiWidget *widget) {
    if (me->isForgotten())
        return;
    EditorScope scope(*me);
    const std::string &name = widget->name;
    if (name == "Home") {
        // Home is the page called "Intro"; a manual without one, such as a user's own, falls back
        // on its first page in title order.
        const long intro = ManPages_lookUp(*me->pages, "Intro");
        if (!HyperPage_goToPage_i(me, intro ? intro : 1))
            Melder_flushError();
    } else if (name == "Search:") {
        Manual_search(me, GuiText_getString(me->searchText));
    } else if (name == "Record") {
        setSoundButtonsSensitive(me, false);
        // The search results (path 0) have no page to ask for a recording time, so one second is
        // used.
        const double duration = me->path != 0 ? me->pages->page(me->path).recordingTime : 1.0;
        if (!Melder_record(duration))
            Melder_flushError();
        setSoundButtonsSensitive(me, true);
    } else if (name == "Play") {
        setSoundButtonsSensitive(me, false);
        Melder_play();
        setSoundButtonsSensitive(me, true);
    } else if (name == "Copy last played to list") {
        (void)Melder_publishPlayed();
        // A failure to publish is dropped without a message: the result is ignored and the error
        // stack emptied.
        Melder_clearError();
    }
}

void searchActivated(Manual *me) {
    if (me->isForgotten())
        return;
    EditorScope scope(*me);
    Manual_search(me, GuiText_getString(me->searchText));
}

// ---- menu commands ----

std::string now() {
    const std::time_t now = std::time(nullptr);
    std::string date = std::ctime(&now);
    // ctime ends its text with a newline, which would not fit in a one-line header field.
    if (!date.empty() && date.back() == '\n')
        date.pop_back();
    return date;
}

/// The name that "Write page to HTML file..." proposes: the page's title with every character but letters, digits
/// and underscores as an underscore.
std::string htmlFileName(const Manual &me) {
    std::string proposed = me.path != 0 ? me.pages->page(me.path).title : "search results";
    // "Sound: To Pitch..." becomes "Sound__To_Pitch___.html". Unlike ManPages_htmlFileName, this
    // also replaces "+" and "-" and does not shorten long titles.
    for (char &c : proposed)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            c = '_';
    return proposed + ".html";
}

using namespace commands;
using Me = Manual;

EditorRows<Me> makeRows() {
    EditorRows<Me> rows;
    rows.menu("File")
        .add("Print manual...", {},
             dialog("Print range", noHelp(), sentence("Left or inside header", ""), sentence("Middle header", ""),
                    sentence("Right or outside header", "Manual"), sentence("Left or inside footer", ""),
                    sentence("Middle footer", ""), sentence("Right or outside footer", ""),
                    boolean("Mirror even/odd headers", true), label("", "Print all pages whose title starts with:"),
                    text("Print pages starting with", "Intro"), integer("First page number", "1"),
                    boolean("Suppress \"Links to this page\"", false)),
             prefill([](Me &me) {
                 // One value per field, in the order of the dialog; the label has none. `keep`
                 // stands where this command has nothing to propose, and the page number proposed
                 // is one past the last one used.
                 return std::tuple(now(), keep, me.name ? *me.name : std::string("Manual"), keep, keep, keep, keep,
                                   me.path != 0 ? std::optional(me.pages->page(me.path).title) : std::nullopt,
                                   me.pageNumber != 0 ? std::optional(me.pageNumber + 1) : std::nullopt, keep);
             }),
             [](Me &me, const std::string &insideHeader, const std::string &middleHeader,
                const std::string &outsideHeader, const std::string &insideFooter, const std::string &middleFooter,
                const std::string &outsideFooter, bool mirror, const std::string &startingWith, long firstPageNumber,
                bool suppressLinksHither) {
                 HyperPage_setPrintHeaders(&me, {insideHeader, middleHeader, outsideHeader, insideFooter, middleFooter,
                                                 outsideFooter, mirror});
                 // These three members carry the choices to the printing code, so they have to be
                 // set before Printer_print runs the callback.
                 me.printPagesStartingWith = startingWith;
                 me.pageNumber = firstPageNumber;
                 me.suppressLinksHither = suppressLinksHither;
                 return Printer_print([&me](Graphics &printer) { Manual_printRange(&me, printer); });
             })
        .add("Write page to HTML file...", {},
             saveFile(
                 "Write to HTML file", htmlFileName,
                 [](Me &me, const MelderFile &file) { return ManPages_writeOneToHtmlFile(*me.pages, me.path, file); }))
        .add("Write manual to HTML directory...", {},
             dialog("Write all pages as HTML files", noHelp(), label("", "Type a directory name:"),
                    text("directory", "")),
             prefill([](Me &) { return std::tuple(Melder_getDefaultDir().path); }),
             [](Me &me, const std::string &directory) {
                 return ManPages_writeAllToHtmlDir(*me.pages, MelderDir{Melder_relativePathToFile(directory).path});
             })
        .separator("-- close --");
    // The titles come in page order, so the position chosen in the list is itself the page number
    // and needs no look-up.
    rows.menu("Go to").add("Search for page (list)...", {}, dialogOfEditor([](Me &me) {
                               return dialog("Search for page", noHelp(),
                                             list("Page", ManPages_getTitles(*me.pages), 1));
                           }),
                           [](Me &me, long page) { return HyperPage_goToPage_i(&me, page); });
    rows.menu("Help").add("Manual help", key('?'), [](Me &me) { return HyperPage_goToPage(&me, "Manual"); });
    return rows;
}

}  // namespace

void Manual::buildContents() {
    // The base part goes first: the code below places `drawingArea` and `verticalScrollBar`, which
    // it does not create itself.
    HyperPage::buildContents();
    const int menuBarHeight = GuiLook_getMenuBarHeight(), buttonHeight = GuiLook_getPushButtonHeight();
    const int y = menuBarHeight + 4;
    auto button = [&](const char *title, int x, int width, int top) {
        GuiWidget *widget = GuiWidget_createPushButton(dialog, title);
        GuiWidget_place(widget, {.x = x, .y = top, .width = width, .height = buttonHeight});
        GuiWidget_manage(widget);
        // Captures the widget pointer by value, because the callback outlives this lambda's
        // locals.
        GuiWidget_setActivateCallback(widget, [this, widget] { buttonCallback(this, widget); });
        return widget;
    };
    homeButton = button("Home", 104, 64, y);
    GuiWidget *search = button("Search:", 274, 63, y);
    GuiDialog_setDefaultButton(dialog, search);
    searchText = GuiText_create(dialog, "searchText");
    GuiWidget_place(searchText, {.x = 339, .y = y, .width = 113, .height = buttonHeight});
    GuiWidget_manage(searchText);
    GuiWidget_setActivateCallback(searchText, [this] { searchActivated(this); });
    if (pages && pages->dynamic) {
        // With a menu bar of 25 and buttons of 20, the first row covers 29..49, the second 57..77,
        // and the page starts at 85. A change in row height or spacing must go into both sums, or
        // the page will cover the buttons.
        const int secondRow = buttonHeight + menuBarHeight + 12;
        const int offset = menuBarHeight + 2 * buttonHeight + 20;
        GuiWidget_place(drawingArea, {.top = offset});
        GuiWidget_place(verticalScrollBar, {.top = offset});
        recordButton = button("Record", 4, 75, secondRow);
        playButton = button("Play", 85, 75, secondRow);
        publishButton = button("Copy last played to list", 166, 175, secondRow);
    }
}

void Manual::buildMenus() {
    HyperPage::buildMenus();
    // Built at the first window and shared by later ones, so the rows must not hold anything of
    // one window; the commands receive their window as `me`.
    static const EditorRows<Me> rows = makeRows();
    rows.install(*this);
}

void Manual::draw() {
    // The search results are no page of the store, so page(0) must not be reached: this branch
    // returns before the look-up below.
    if (path == 0) {
        HyperPage_pageTitle(this, "Best matches");
        HyperPage_intro(this, "The best matches to your query seem to be:");
        for (const long match : matches)
            HyperPage_listItem(this, "\\bu @@" + pages->page(match).title);
        return;
    }
    const ManPage &page = pages->page(path);
    HyperPage_pageTitle(this, page.title);
    for (const ManPage_Paragraph &paragraph : page.paragraphs)
        drawParagraph(this, paragraph);
    drawLinksHither(this, page);
    // On the screen a dated page ends with its author and date, such as "March 7, 1998" for
    // 19980307; printed sheets get these through proposedHeaders instead.
    if (!printing && page.date != 0) {
        HyperPage_drawParagraph(this, "", font, fontSize, Graphics_FontStyle::NORMAL, 0.0, 0.0, 0.0, 0.1, 0.1, true);
        const std::string line = Melder_format("\\co {}, {} {}, {}", page.author, monthName(page.date, false),
                                               page.date % 100, page.date / 10000);
        HyperPage_drawParagraph(this, line, font, fontSize, Graphics_FontStyle::ITALIC, 0.0, 0.03, 0.0, 0.1, 0.0,
                                false);
    }
}

// Changes the page number and title together, without drawing. A number out of range leaves both
// as they were and reports an error.
bool Manual::goToPageNumber(long number) {
    if (number == 0) {
        path = 0;
        currentPageTitle.reset();
        return true;
    }
    if (number < 1 || number > pages->numberOfPages())
        return Melder_error("Page {} not found.", number);
    path = number;
    currentPageTitle = pages->page(number).title;
    return true;
}

// Follows a link: 1 when a page was set, 0 when none was, and -1 when a sound was played and the
// page stays. A 0 may come with an error still pending (sound or title not found) or without one
// (after a script).
int Manual::goToPage(const std::string &title) {
    if (title.starts_with("\\FI")) {
        // "\FIhello.wav" loses its three-character prefix, and "hello.wav" is sought from the
        // manual's own folder.
        const MelderFile file = MelderDir_relativePathToFile(MelderDir{pages->rootDirectory}, title.substr(3));
        if (!Melder_recordFromFile(file.path))
            return 0;
        Melder_play();
        return -1;
    }
    if (title.starts_with("\\SC")) {
        {
            // Lets relative names start at the manual's folder while the script runs; the inner
            // block ends that before the return. Script errors are shown here, so the 0 below
            // carries none.
            ScopedDefaultDir directory(MelderDir{pages->rootDirectory});
            if (!lirbo_executeScriptFromFileNameWithArguments(std::string_view(title).substr(3)))
                Melder_flushError();
        }
        return 0;
    }
    const long number = ManPages_lookUp(*pages, title);
    if (number == 0)
        return Melder_error("Page \"{}\" not found.", title), 0;
    return goToPageNumber(number) ? 1 : 0;
}

ProposedHeaders Manual::proposedHeaders() const {
    if (path == 0)
        return {};
    const ManPage &page = pages->page(path);
    ProposedHeaders proposed{.outsideHeader = page.title, .insideFooter = page.author};
    if (page.date != 0)
        proposed.insideHeader =
            Melder_format("{} {}, {}", monthName(page.date, true), page.date % 100, page.date / 10000);
    return proposed;
}

Manual *Manual_create(GuiWidget *parent, const std::string &title, std::shared_ptr<ManPages> pages) {
    // Looking up first means that no window is begun for an unknown title. It also grinds the
    // store, so page 1 below is the first in title order.
    const long number = ManPages_lookUp(*pages, title);
    if (number == 0)
        return Melder_error("Page \"{}\" not found.", title), nullptr;
    std::string windowTitle = "Manual";
    // A first page titled "-My manual-" names the window "My manual"; the closing dash is
    // optional.
    if (pages->numberOfPages() > 0 && pages->page(1).title.starts_with('-')) {
        windowTitle = pages->page(1).title.substr(1);
        if (windowTitle.ends_with('-'))
            windowTitle.pop_back();
    }
    Owned<Manual> page = Thing_new<Manual>();
    page->pages = std::move(pages);
    (void)page->goToPageNumber(number);
    // Fetched before the call, because std::move(page) may empty `page` before another argument of
    // the same call is evaluated.
    ManPages *data = page->pages.get();
    Manual *me = HyperPage_openWindow(std::move(page), parent, windowTitle, data);
    if (!me)
        return nullptr;
    me->history[0] = title;
    return me;
}

void Manual_search(Manual *me, std::string_view query) {
    // The matches must be in place before going to page 0, because draw() reads them there.
    me->matches = ManPages_search(*me->pages, query);
    if (!HyperPage_goToPage_i(me, 0))
        Melder_flushError();
}

void Manual_searchFor(Manual *me, std::string_view query) {
    if (me->searchText)
        GuiText_setString(me->searchText, query);
    Manual_search(me, query);
}

void Manual_printRange(Manual *me, Graphics &printer) {
    me->ps = &printer;
    Graphics_setDollarSignIsCode(printer, true);
    Graphics_setAtSignIsLink(printer, true);
    me->printing = true;
    // Remembers the page on the screen, since the loop below moves `path` through the store.
    const long shown = me->path;
    struct Done {
        Manual *me;
        long shown;
        // Runs however the function is left: puts back the page that was shown, ends printing mode
        // and clears the title filter, so that it cannot affect a later run.
        ~Done() {
            (void)me->goToPageNumber(shown);
            me->printing = false;
            me->ps = nullptr;
            me->printPagesStartingWith.reset();
        }
    } done{me, shown};
    HyperPage_initSheet(me);
    for (long ipage = 1; ipage <= me->pages->numberOfPages(); ipage++) {
        const ManPage &page = me->pages->page(ipage);
        // The match is on the start of the title and case counts: "Intro" takes "Intro" and "Intro
        // 1" but not "intro". An empty string, or no filter, prints the whole manual.
        if (me->printPagesStartingWith && !page.title.starts_with(*me->printPagesStartingWith))
            continue;
        (void)me->goToPageNumber(ipage);
        me->draw();
    }
}
