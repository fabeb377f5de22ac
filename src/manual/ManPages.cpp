/*
 * Holds the pages of a manual, connects them through the links in their texts, and finds them by
 * title or by words. Pages come in through ManPages_addPage or from ".man" files, where reading a
 * page also reads each linked page not yet present, depth first. ManPages_grind then sorts the
 * pages and records the links in both directions. A page number is a position in that sorted list,
 * counted from 1, with 0 for "not found", so the look-ups, the title list and the search grind
 * first if that has not been done. Reading and grinding find links through the same
 * ManPages_extractLink.
 */
#include "manual/ManPages.h"

#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/oo/TextReader.h"

#include <algorithm>
#include <cstring>

namespace {

// The index of a name is cast straight to ManPage_TYPE when a page file is read, so the order here
// has to follow that enumeration. Index 0 is a filler: ManPages_readPage refuses types below 1.
constexpr const char *typeNames[] = {"_",           "intro",       "entry",       "normal",  "list_item", "tag",
                                     "definition",  "code",        "prototype",   "formula", "picture",   "script",
                                     "list_item1",  "list_item2",  "list_item3",  "tag1",    "tag2",      "tag3",
                                     "definition1", "definition2", "definition3", "code1",   "code2",     "code3",
                                     "code4",       "code5",       "page_title"};

// Counted in bytes; a link of exactly 300 is still accepted.
constexpr size_t longestLink = 300;
/// Linked ".man" files are read recursively; a chain of files deeper than this is refused rather than exhaust the
/// stack.
constexpr int deepestFileChain = 1000;

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char flipCase(char c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c;
}

// Only ASCII letters change, so the bytes of multi-byte characters stay as they are and the length
// is kept.
std::string lowerCase(std::string_view text) {
    std::string result(text);
    for (char &c : result)
        c = lower(c);
    return result;
}

/// The title order: case-blind over ASCII letters, bytes as signed characters (so bytes above 127 come first); equal
/// titles in that sense are ordered byte by byte as they are ("Pitch" before "pitch").
int compareTitles(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; i++) {
        const auto ca = static_cast<signed char>(lower(a[i])), cb = static_cast<signed char>(lower(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < n; i++) {
        const auto ca = static_cast<signed char>(a[i]), cb = static_cast<signed char>(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

/// The page number of the title in the sorted pages; 0 when absent.
long bisect(const ManPages &me, std::string_view title) {
    long low = 1, high = me.numberOfPages();
    while (low <= high) {
        const long middle = (low + high) / 2;
        const int order = compareTitles(title, me.page(middle).title);
        // Order 0 already means identical bytes: "pitch" does not hit "Pitch" here, which is why
        // lookUpSorted makes a second try.
        if (order == 0)
            return me.page(middle).title == title ? middle : 0;
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return 0;
}

/// The look-up of a ground store, with the second try in the other case of the first letter.
long lookUpSorted(const ManPages &me, std::string_view title) {
    if (const long found = bisect(me, title))
        return found;
    if (title.empty() || !isLetter(title[0]))
        return 0;
    std::string flipped(title);
    flipped[0] = flipCase(flipped[0]);
    return bisect(me, flipped);
}

// The empty result looks the same to a caller as "no more links", so callers have to ask
// Melder_hasError to tell the two apart.
std::nullopt_t linkTooLong(std::string_view text) {
    Melder_error("(ManPages::grind:) Link starting with \"@@\" is too long:\n{:.{}}", text.data(),
                 static_cast<int>(text.size()));
    return std::nullopt;
}

/// Calls `visit` with every page link of the text; an over-long link ends the walk with its error on the stack.
template <class Visit>
void forEachPageLink(std::string_view text, Visit visit) {
    std::string link;
    size_t position = 0;
    while (const std::optional<size_t> next = ManPages_extractLink(text, position, link)) {
        position = *next;
        // File links name no page; passed on to `visit`, they would be counted as dangling.
        if (!ManPages_isFileLink(link))
            visit(link);
    }
}

}  // namespace

constinit const Enumeration ManPage_TYPE_names{"ManPage_TYPE", typeNames};

constinit const ClassRecord classManPages = ClassRecord::of<ManPages, Data>({.text = true, .binary = false});

Owned<ManPages> ManPages_create() {
    return Data_new<ManPages>();
}

// The paragraphs arrive as a span, so the array behind it and the texts it points to must live as
// long as the page.
void ManPages_addPage(ManPages &me, std::string title, std::string author, long date,
                      std::span<const ManPage_Paragraph> paragraphs) {
    auto page = std::make_unique<ManPage>();
    page->title = std::move(title);
    page->author = std::move(author);
    page->date = date;
    page->paragraphs = paragraphs;
    me.pages.push_back(std::move(page));
    me.haveTitles_ = false;
}

// A backslash is no word character, so such links can only be written in the "@@...@" form.
bool ManPages_isFileLink(std::string_view link) {
    return link.starts_with("\\FI") || link.starts_with("\\SC");
}

// Finds the next link at or after `from`, puts its target in `link` and returns the position to go
// on from. That position lies beyond the "@", so a loop over the text advances even when the link
// is empty. "@Pitch_2 is" gives "Pitch_2" and stops at the blank; "@@Pitch|pitch analysis@" gives
// "Pitch" and goes on after the last "@".
std::optional<size_t> ManPages_extractLink(std::string_view text, size_t from, std::string &link) {
    size_t at = from;
    for (;;) {
        at = text.find('@', at);
        if (at == std::string_view::npos)
            return std::nullopt;
        // An "@" with a backslash one or two places before it is ordinary text, as in "\@" or
        // "\x@". The tests on `at` keep the index from going below the start of the text.
        if ((at >= 1 && text[at - 1] == '\\') || (at >= 2 && text[at - 2] == '\\')) {
            at++;
            continue;
        }
        break;
    }
    size_t end, next;
    if (at + 1 < text.size() && text[at + 1] == '@') {
        const size_t start = at + 2;
        end = text.find_first_of("@|", start);
        if (end == std::string_view::npos)
            end = text.size();
        size_t close = end;
        // The text after "|" is skipped up to the closing "@". Without a closing "@" the link runs
        // to the end of the text, and so does the position returned.
        if (close < text.size() && text[close] == '|')
            close = text.find('@', close);
        next = close == std::string_view::npos || close >= text.size() ? text.size() : close + 1;
        if (end - start > longestLink)
            return linkTooLong(text);
        link.assign(text.substr(start, end - start));
        return next;
    }
    end = at + 1;
    while (end < text.size() && isWordCharacter(text[end]))
        end++;
    if (end - (at + 1) > longestLink)
        return linkTooLong(text);
    link.assign(text.substr(at + 1, end - (at + 1)));
    return end;
}

// Sorting comes first, because the links are stored as page numbers and bisect needs the title
// order. The old link lists are emptied, since their numbers belong to the previous order.
void ManPages_grind(ManPages &me) {
    std::sort(me.pages.begin(), me.pages.end(),
              [](const auto &a, const auto &b) { return compareTitles(a->title, b->title) < 0; });
    for (auto &page : me.pages) {
        page->linksHither.clear();
        page->linksThither.clear();
    }
    long dangling = 0;
    for (long ipage = 1; ipage <= me.numberOfPages(); ipage++) {
        ManPage &page = me.page(ipage);
        for (const ManPage_Paragraph &paragraph : page.paragraphs) {
            if (!paragraph.text)
                continue;
            forEachPageLink(paragraph.text, [&](const std::string &link) {
                const long target = lookUpSorted(me, link);
                if (target == 0) {
                    Melder_info("Page \"{}\" contains a dangling link to \"{}\".", page.title, link);
                    dangling++;
                    return;
                }
                // Repeated links to one page count once. Both lists are filled together, so this
                // one test keeps duplicates out of linksHither too; a page that links to itself
                // appears in both of its own lists.
                if (std::find(page.linksThither.begin(), page.linksThither.end(), target) != page.linksThither.end())
                    return;
                page.linksThither.push_back(target);
                me.page(target).linksHither.push_back(ipage);
            });
            // An over-long link costs only the rest of its own paragraph: flushing the error here
            // lets the walk continue, and the links found before it stay recorded.
            if (Melder_hasError())
                Melder_flushError();
        }
    }
    if (dangling > 0)
        Melder_warning("(ManPages::grind:) {} dangling links encountered. See console window.", dangling);
    me.ground = true;
    me.haveTitles_ = false;
}

long ManPages_lookUp(ManPages &me, const std::string &title) {
    if (!me.ground)
        ManPages_grind(me);
    return lookUpSorted(me, title);
}

// Compares every title exactly, without the second try in the other case that ManPages_lookUp
// makes. Grinding first makes the number returned a position in the sorted list.
long ManPages_lookUp_caseSensitive(ManPages &me, const std::string &title) {
    if (!me.ground)
        ManPages_grind(me);
    for (long i = 1; i <= me.numberOfPages(); i++)
        if (me.page(i).title == title)
            return i;
    return 0;
}

// The title at index i belongs to page i + 1. The list is rebuilt in place after pages were added
// or ground, so a reference kept from an earlier call then shows the new contents.
const std::vector<std::string> &ManPages_getTitles(ManPages &me) {
    if (!me.ground)
        ManPages_grind(me);
    if (!me.haveTitles_) {
        me.titles_.clear();
        for (const auto &page : me.pages)
            me.titles_.push_back(page->title);
        me.haveTitles_ = true;
    }
    return me.titles_;
}

// Counts the pages that link here without being linked back: with links hither from 2, 5 and 7 and
// a link thither to 5, the result is 2.
long ManPages_uniqueLinksHither(const ManPages &me, long pageNumber) {
    const ManPage &page = me.page(pageNumber);
    return std::count_if(page.linksHither.begin(), page.linksHither.end(), [&](long hither) {
        return std::find(page.linksThither.begin(), page.linksThither.end(), hither) == page.linksThither.end();
    });
}

// ---- search ----

double ManPages_scorePageForWord(const ManPages &me, long pageNumber, std::string_view word) {
    // 1 is neutral in the product that ManPages_search forms, so empty words have no influence.
    if (word.empty())
        return 1.0;
    const ManPage &page = me.page(pageNumber);
    double score = lowerCase(page.title).find(word) != std::string::npos ? 300.0 : 0.0;
    for (const ManPage_Paragraph &paragraph : page.paragraphs) {
        if (!paragraph.text)
            continue;
        const std::string text = lowerCase(paragraph.text);
        const size_t first = text.find(word);
        if (first == std::string::npos)
            continue;
        score += 10.0;
        if (text.find(word, first + word.size()) != std::string::npos)
            score += 1.0;
    }
    return score;
}

// Returns page numbers, best score first, at most ManPages_maximumNumberOfMatches of them. Only
// the first 199 bytes of the query count. An empty query gives every page the score 1, and so
// yields the first pages in title order.
std::vector<long> ManPages_search(ManPages &me, std::string_view query) {
    if (!me.ground)
        ManPages_grind(me);
    std::string words(query.substr(0, 199));
    for (char &c : words)
        c = c == '\n' ? ' ' : lower(c);
    // These are views into `words`, which must not change while they are in use. Two blanks in a
    // row, or one at the end, produce an empty word.
    std::vector<std::string_view> wordList;
    for (size_t start = 0;;) {
        const size_t blank = words.find(' ', start);
        wordList.push_back(std::string_view(words).substr(start, blank == std::string::npos ? blank : blank - start));
        if (blank == std::string::npos)
            break;
        start = blank + 1;
    }
    std::vector<float> scores(static_cast<size_t>(me.numberOfPages()));
    for (long ipage = 1; ipage <= me.numberOfPages(); ipage++) {
        float score = 1.0f;
        // Multiplying means that a page lacking any one of the words drops to 0 and is left out. A
        // page scoring 310 for one word and 20 for another gets 6200.
        for (const std::string_view word : wordList)
            score *= static_cast<float>(ManPages_scorePageForWord(me, ipage, word));
        scores[static_cast<size_t>(ipage - 1)] = score;
    }
    std::vector<long> matches;
    while (static_cast<long>(matches.size()) < ManPages_maximumNumberOfMatches) {
        const auto best = std::max_element(scores.begin(), scores.end());  // the first of equal maxima
        if (best == scores.end() || !(*best > 0.0f))
            break;
        // Setting the score to 0 takes the page out of the next round; adding 1 turns the index
        // into a page number.
        matches.push_back(best - scores.begin() + 1);
        *best = 0.0f;
    }
    return matches;
}

// ---- ".man" files ----

long ManPages_hasPage(const ManPages &me, std::string_view title) {
    for (long i = 1; i <= me.numberOfPages(); i++)
        if (me.page(i).title == title)
            return i;
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') {
        std::string upper(title);
        upper[0] = flipCase(upper[0]);
        for (long i = 1; i <= me.numberOfPages(); i++)
            if (me.page(i).title == upper)
                return i;
    }
    return 0;
}

// "Sound: To Pitch..." becomes "Sound__To_Pitch___.man". Different links can therefore share a
// file name, and a slash in a link never makes a directory part.
std::string ManPages_fileNameOfLink(std::string_view link) {
    std::string name;
    for (const char c : link)
        name += isLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '_' ? c : '_';
    return name + ".man";
}

namespace {

// The number of ManPages_readPage calls now in progress. It lives outside the function because the
// recursion passes through readLinks.
int theFileDepth = 0;

/// Checks that a sound file or script that a link names can be found; warns when it cannot.
void checkLinkedFile(const ManPages &me, std::string_view path, const char *what) {
    if (path.size() + me.rootDirectory.size() + 1 > ManPages_maximumPathLength) {
        Melder_warning("Cannot find {} \"{:.{}}\": the path is longer than {} characters.", what, path.data(),
                       static_cast<int>(path.size()), ManPages_maximumPathLength);
        return;
    }
    const MelderFile file = MelderDir_relativePathToFile(MelderDir{me.rootDirectory}, path);
    if (!MelderFile_exists(file))
        Melder_warning("Cannot find {} \"{}\".", what, MelderFile_messageName(file));
}

/// Opens the file of a linked page: the link made a file name, or that name with its first letter in upper case.
Stream openLinkedFile(const ManPages &me, std::string_view link, MelderFile &file) {
    std::string name = ManPages_fileNameOfLink(link);
    if (name.size() + me.rootDirectory.size() + 1 > ManPages_maximumPathLength) {
        Melder_error("Cannot read the page \"{:.{}}\": its file name would be longer than {} characters.", link.data(),
                     static_cast<int>(link.size()), ManPages_maximumPathLength);
        return nullptr;
    }
    file = MelderDir_getFile(MelderDir{me.rootDirectory}, name);
    if (Stream stream = Melder_fopen(file, "rb"))
        return stream;
    // The first failure is dropped, so that only the second attempt decides and `file` names the
    // file tried last. The name is never empty, as it ends in ".man".
    Melder_clearError();
    if (name[0] >= 'a' && name[0] <= 'z')
        name[0] = flipCase(name[0]);
    file = MelderDir_getFile(MelderDir{me.rootDirectory}, name);
    return Melder_fopen(file, "rb");
}

// Handles the links in order of appearance; a linked page is read completely, with its own links,
// before the next link of this text is looked at. Its stream stays open all that time, so a chain
// of pages holds one open file per level.
bool readLinks(ManPages &me, std::string_view text) {
    std::string link;
    size_t position = 0;
    while (const std::optional<size_t> next = ManPages_extractLink(text, position, link)) {
        position = *next;
        if (link.starts_with("\\FI")) {
            checkLinkedFile(me, std::string_view(link).substr(3), "sound file");
        } else if (link.starts_with("\\SC")) {
            std::string_view rest = std::string_view(link).substr(3);
            std::string_view name;
            // A quoted script name may contain blanks: from "my script.txt" 5 the name is my
            // script.txt. Without quotes the name ends at the first blank; what follows the name
            // is not checked.
            if (rest.starts_with('"')) {
                const size_t quote = rest.find('"', 1);
                name = rest.substr(1, quote == std::string_view::npos ? std::string_view::npos : quote - 1);
            } else {
                name = rest.substr(0, rest.find(' '));
            }
            checkLinkedFile(me, name, "script");
            me.executable = true;
        } else if (!ManPages_hasPage(me, link)) {  // a page that is in already needs no file
            MelderFile file;
            Stream stream = openLinkedFile(me, link, file);
            if (!stream)
                return false;
            // Each level adds its own file name to the error, so the message shows the chain of
            // pages that led to the failure.
            if (!ManPages_readPage(me, stream.get()))
                return Melder_error("File \"{}\".", MelderFile_messageName(file));
        }
    }
    // The loop also ends on an over-long link, and only the pending error tells that from the end
    // of the text.
    return !Melder_hasError();
}

}  // namespace

bool ManPages_readPage(ManPages &me, FILE *stream) {
    if (theFileDepth >= deepestFileChain)
        return Melder_error("The pages link to each other through more than {} files.", deepestFileChain);
    theFileDepth++;
    // Lowers the depth on every way out. It stands after the increment, so a call refused for its
    // depth does not lower a count it never raised.
    struct Leave {
        ~Leave() { theFileDepth--; }
    } leave;
    TextReader reader(stream, -1);
    std::string title = reader.texgets();
    if (reader.failed())
        return Melder_error("Cannot find page title.");
    if (ManPages_hasPage(me, title))
        return true;
    // The page joins the list, with its title, before its links are read. That ends circles: if A
    // links to B and B to A, ManPages_hasPage finds A the second time. The reference to the page
    // survives growth of the list, since the list holds pointers.
    me.pages.push_back(std::make_unique<ManPage>());
    ManPage &page = *me.pages.back();
    page.title = std::move(title);
    page.author = reader.texgets();
    if (reader.failed())
        return Melder_error("Cannot find author.");
    page.date = static_cast<long>(reader.texgetu4());
    if (reader.failed())
        return Melder_error("Cannot find date.");
    page.recordingTime = reader.texgetr8();
    if (reader.failed())
        return Melder_error("Cannot find recording time.");
    for (;;) {
        const long type = reader.texgete1(ManPage_TYPE_names);
        if (reader.failed()) {
            // The end of the file is the normal end of the paragraphs and is recognized by the
            // wording of the reader's error, so this test depends on that message containing "end
            // of file".
            if (Melder_getError().find("end of file") == std::string::npos)
                return false;
            Melder_clearError();
            break;
        }
        if (type < 1)
            return Melder_error("Cannot find paragraph type.");
        std::string text = reader.texgets();
        if (reader.failed())
            return Melder_error("Cannot find text.");
        // Each string has its own allocation, because the paragraph keeps a pointer to its
        // characters; strings stored directly in the vector could move when it grows.
        page.ownedTexts.push_back(std::make_unique<std::string>(std::move(text)));
        const std::string &kept = *page.ownedTexts.back();
        page.ownedParagraphs.push_back({static_cast<ManPage_TYPE>(type), kept.c_str()});
        if (static_cast<ManPage_TYPE>(type) == ManPage_TYPE::script)
            me.executable = true;
        if (!readLinks(me, kept))
            return false;
    }
    // Done after the last paragraph is in, as a growing vector may move its elements and a view
    // taken earlier would point to the old place.
    page.paragraphs = page.ownedParagraphs;
    return true;
}

void ManPages::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    if (!v.isReading() || v.form() != FieldVisitor::Form::text) {
        Melder_error("A manual can only be read from \".man\" text files.");
        v.fail();
        return;
    }
    // The cast relies on the test above, which lets only the text form through.
    FILE *stream = static_cast<TextReader &>(v).stream();
    dynamic = true;
    pages.clear();
    // Must be set before the page is read, since linked pages, sound files and scripts are looked
    // up relative to this directory.
    rootDirectory = MelderFile_getParentDir(Data_fileBeingRead()).path;
    if (!ManPages_readPage(*this, stream)) {
        v.fail();
        return;
    }
    std::clearerr(stream);  // the pages run to the end of the file, which is no early end here
}
