// The manual as static HTML pages: one file a page, links between the files, the mark-up and symbols as HTML.

#include "manual/ManPages.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/text/Longchar.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char *monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

const char *monthName(long date) {
    const long month = date % 10000 / 100;
    return month >= 1 && month <= 12 ? monthNames[month - 1] : "";
}

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isFileNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '_';
}

/// A text as HTML character data or as the value of an attribute in double quotes.
void escape(std::string &out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

std::string escaped(std::string_view text) {
    std::string out;
    escape(out, text);
    return out;
}

/// The character of a symbol code as an HTML character reference, which needs no declared encoding; false, with
/// nothing written, for a code without a character.
bool writeCharacter(std::string &out, char first, char second) {
    const Longchar_Info &info = Longchar_getInfo(first, second);
    if (info.first != first || info.second != second || info.unicode == 0)
        return false;
    if (info.unicode < 128)
        escape(out, std::string(1, static_cast<char>(info.unicode)));
    else
        out += "&#" + std::to_string(static_cast<unsigned long>(info.unicode)) + ";";
    return true;
}

/// A title as HTML text without tags, for the head, the banner and the lists of links: each backslash code of a
/// symbol becomes that symbol's character, as the window draws it ("time\--F0" shows an en dash); an unknown code
/// stays as it is typed.
std::string titleAsHtml(std::string_view title) {
    std::string out;
    for (size_t i = 0; i < title.size(); i++) {
        if (title[i] == '\\' && i + 2 < title.size() && writeCharacter(out, title[i + 1], title[i + 2])) {
            i += 2;
            continue;
        }
        escape(out, title.substr(i, 1));
    }
    return out;
}

struct TypeTags {
    const char *open, *close;
    int spaces;  ///< the number of "&nbsp;" after the open tag
};

TypeTags tagsOf(ManPage_TYPE type) {
    using enum ManPage_TYPE;
    switch (type) {
    case intro:
    case normal:
    case prototype:
    case picture:
    case script: return {"<p>", "</p>", 0};
    case entry: return {"<h3>", "</h3>", 0};
    case list_item:
    case definition: return {"<dd>", "", 0};
    case tag: return {"<dt>", "", 0};
    case code: return {"<code>", "<br></code>", 0};
    case formula: return {"<table width=\"100%\"><tr><td align=middle>", "</table>", 0};
    case list_item1: return {"<dd>", "", 3};
    case list_item2: return {"<dd>", "", 6};
    case list_item3: return {"<dd>", "", 9};
    case tag1: return {"<dt>", "", 3};
    case tag2: return {"<dt>", "", 6};
    case tag3: return {"<dt>", "", 9};
    case definition1: return {"<dd>", "", 3};
    case definition2: return {"<dd>", "", 6};
    case definition3: return {"<dd>", "", 9};
    case code1: return {"<code>", "<br></code>", 3};
    case code2: return {"<code>", "<br></code>", 6};
    case code3: return {"<code>", "<br></code>", 9};
    case code4: return {"<code>", "<br></code>", 12};
    case code5: return {"<code>", "<br></code>", 15};
    case page_title: return {"", "", 0};
    }
    return {"", "", 0};
}

bool isCodeType(ManPage_TYPE type) {
    using enum ManPage_TYPE;
    return type == code || type == code1 || type == code2 || type == code3 || type == code4 || type == code5;
}

bool isListType(ManPage_TYPE type) {
    using enum ManPage_TYPE;
    switch (type) {
    case list_item:
    case list_item1:
    case list_item2:
    case list_item3:
    case tag:
    case tag1:
    case tag2:
    case tag3:
    case definition:
    case definition1:
    case definition2:
    case definition3: return true;
    default: return false;
    }
}

/// The file that a link goes to: that of the page that the manual finds for it; for a dangling link, the link made a
/// file name with its first letter in upper case.
std::string linkTarget(ManPages &me, std::string_view link) {
    if (const long found = ManPages_lookUp(me, std::string(link)))
        return ManPages_htmlFileName(me.page(found).title);
    if (link.empty())
        return "_";
    std::string name(1, link[0] >= 'a' && link[0] <= 'z' ? static_cast<char>(link[0] - 'a' + 'A') : link[0]);
    for (const char c : link.substr(1, 54))
        name += isFileNameCharacter(c) ? c : '_';
    return name + ".html";
}

/// A special symbol of the Symbol font, by its two characters.
bool writeSymbolFontCharacter(std::string &out, char first, char second) {
    struct Entry {
        const char *code;
        const char *text;
    };
    static constexpr Entry images[] = {
        {"al", "alpha"},   {"ga", "gamma"},  {"de", "delta"},   {"ep", "epsilon"}, {"te", "theta"},   {"io", "iota"},
        {"ka", "kappa"},   {"la", "lambda"}, {"nu", "nu"},      {"xi", "xi"},      {"on", "omicron"}, {"pi", "pi"},
        {"si", "sigma"},   {"ta", "tau"},    {"up", "upsilon"}, {"ci", "chi"},     {"ps", "psi"},     {"om", "omega"},
        {"be", "beta2"},   {"ze", "zeta2"},  {"et", "eta2"},    {"ro", "rho2"},    {"t2", "theta"},   {"Ga", "Gamma"},
        {"De", "Delta"},   {"Te", "Theta"},  {"La", "Lambda"},  {"Xi", "Xi"},      {"Pi", "Pi"},      {"Si", "Sigma"},
        {"Up", "Upsilon"}, {"Fi", "Phi"},    {"Ci", "Chi"},     {"Ps", "Psi"},     {"Om", "Omega"},   {"=~", "appeq"},
        {"Tt", "perp"},    {"<_", "leq"},    {"oo", "infty"},   {"di", "diamond"}, {">_", "geq"},     {"oc", "propto"},
        {"dd", "delta"},   {":-", "div"},    {"=/", "neq"},     {"=3", "ident"},   {"~~", "approx"},  {"ox", "otimes"},
        {"e=", "epsilon"}, {"Vr", "sqrt"},   {"su", "sum"},     {"in", "integ2"},
    };
    static constexpr Entry greek[] = {{"s2", "sigma2"}, {"fi", "phi"}, {"f2", "phi2"}, {"o2", "omega2"}};
    static constexpr Entry texts[] = {
        {"mu", "&#181;"},
        {"xx", "&#215;"},
        {"Al", "A"},
        {"Be", "B"},
        {"Ep", "E"},
        {"Et", "H"},
        {"Io", "I"},
        {"Ka", "K"},
        {"Mu", "M"},
        {"Nu", "N"},
        {"On", "O"},
        {"Ro", "P"},
        {"Ta", "T"},
        {"Ze", "Zeta"},
        {"tm", "<sup>TM</sup>"},
        {"TM", "<sup>TM</sup>"},
        {"'p", "'"},
        {"/d", "/"},
        {"\"p", "\""},
        {"fd", "<i>f</i>"},
        {"<>", "&lt;-&gt;"},
        {"<-", "&lt;-"},
        {"->", "-&gt;"},
        {"<=", "&lt;="},
        {"=>", "=&gt;"},
        {"eq", "&lt;=&gt;"},
        {"bu", "<b>o</b>"},
        {"O|", "&Oslash;"},
    };
    const char code[3] = {first, second, '\0'};
    // The Symbol-font characters that would be pictures of their own go out as the characters themselves, as the
    // window draws them: the program writes no picture files beside the pages.
    for (const Entry &entry : images)
        if (std::strcmp(entry.code, code) == 0)
            return writeCharacter(out, first, second);
    for (const Entry &entry : greek)
        if (std::strcmp(entry.code, code) == 0)
            return writeCharacter(out, first, second);
    for (const Entry &entry : texts)
        if (std::strcmp(entry.code, code) == 0) {
            out += entry.text;
            return true;
        }
    return false;
}

void writeText(ManPages &me, std::string &out, std::string_view text, bool codeLine = false);

void writeSpecialSymbol(std::string &out, char first, char second) {
    const Longchar_Info &info = Longchar_getInfo(first, second);
    const bool known = info.first == first && info.second == second;
    if (known && info.alphabet == Longchar_Alphabet::LATIN) {
        if (info.winEncoding > 126) {
            out += "&#" + std::to_string(info.winEncoding) + ";";
        } else if (info.winEncoding == 0) {
            out += '?';
        } else {
            escape(out, std::string(1, static_cast<char>(info.winEncoding)));
        }
        return;
    }
    if (known && (info.alphabet == Longchar_Alphabet::PHONETIC || info.alphabet == Longchar_Alphabet::DINGBATS)) {
        if (writeCharacter(out, first, second))  // rather than a picture that nobody writes
            return;
        out += "<sub><img src=\"symbols/";
        out += info.psName[0] == '/' ? info.psName + 1 : info.psName;
        out += ".xbm\"></sub>";
        return;
    }
    if (writeSymbolFontCharacter(out, first, second))
        return;
    out += '\\';
    escape(out, std::string{first, second});
}

/// The mark-up state of one paragraph.
struct Runs {
    bool italic = false, bold = false, code = false, sub = false, sup = false;
    bool italicWord = false, boldWord = false, codeWord = false, supChar = false, small = false;

    /// Before a character that cannot be part of a word: closes the runs of one word.
    void endWord(std::string &out) {
        if (italicWord)
            out += "</i>", italicWord = false;
        if (boldWord)
            out += "</b>", boldWord = false;
        if (codeWord)
            out += "</code>", codeWord = false;
    }
    /// After a character: closes a superscript of that one character, with the word runs opened inside it.
    void endSupChar(std::string &out) {
        if (supChar) {
            if (italicWord)
                out += "</i>", italicWord = false;
            if (boldWord)
                out += "</b>", boldWord = false;
            out += "</sup>";
            supChar = false;
        }
    }
    /// A mark-up character ('#', '$', '%', '^' or '_') followed by `next`: opens or closes its run. Returns the
    /// number of characters it takes, 1 or 2 (a doubled mark, or a bold-italic pair).
    size_t markUp(std::string &out, char c, char next);
    /// At the end of the paragraph: closes every run still open.
    void closeAll(std::string &out) const {
        if (italic || italicWord)
            out += "</i>";
        if (bold || boldWord)
            out += "</b>";
        if (code || codeWord)
            out += "</code>";
        if (sub)
            out += "</sub>";
        if (sup || supChar)
            out += "</sup>";
        if (small)
            out += "</font>";
    }
};

/// A mark that closes its open run, opens a run with its double ("##bold##"), or else opens a run of one word or
/// character ("#word"); returns how many characters of mark-up it took.
size_t toggle(std::string &out, char c, char next, bool &run, bool &single, const char *open, const char *close) {
    if (run) {
        out += close, run = false;
        return 1;
    }
    out += open;
    if (next == c) {
        run = true;
        return 2;
    }
    single = true;
    return 1;
}

size_t Runs::markUp(std::string &out, char c, char next) {
    switch (c) {
    case '#':
        if (!bold && next == '%') {
            out += "<b><i>", boldWord = italicWord = true;
            return 2;
        }
        return toggle(out, c, next, bold, boldWord, "<b>", "</b>");
    case '$': return toggle(out, c, next, code, codeWord, "<code>", "</code>");
    case '%':
        if (!italic && next == '#') {
            out += "<i><b>", italicWord = boldWord = true;
            return 2;
        }
        return toggle(out, c, next, italic, italicWord, "<i>", "</i>");
    case '^': return toggle(out, c, next, sup, supChar, "<sup>", "</sup>");
    default:  // '_': only a run, which closes the italic and bold words before it; a single one is itself
        if (sub) {
            out += "</sub>", sub = false;
            return 1;
        }
        if (next != '_') {
            out += '_';
            return 1;
        }
        if (italicWord)
            out += "</i>", italicWord = false;
        if (boldWord)
            out += "</b>", boldWord = false;
        out += "<sub>", sub = true;
        return 2;
    }
}

/// A link in a paragraph's text: "@word", or "@@target@" or "@@target|shown text@".
struct Link {
    std::string target, shown;
};

/// Reads the link that starts at `text[i]` (an "@") and moves `i` past it.
Link readLink(std::string_view text, size_t &i) {
    Link link;
    if (i + 1 < text.size() && text[i + 1] == '@') {
        size_t end = text.find_first_of("@|", i + 2);
        if (end == std::string_view::npos)
            end = text.size();
        link.target = text.substr(i + 2, end - (i + 2));
        link.shown = link.target;
        i = end;
        if (i < text.size() && text[i] == '|') {
            size_t close = text.find('@', i + 1);
            if (close == std::string_view::npos)
                close = text.size();
            link.shown = text.substr(i + 1, close - (i + 1));
            i = close;
        }
        if (i < text.size())
            i++;  // the closing "@"
    } else {
        size_t end = i + 1;
        while (end < text.size() && isWordCharacter(text[end]))
            end++;
        link.target = link.shown = text.substr(i + 1, end - (i + 1));
        i = end;
    }
    return link;
}

void writeLink(ManPages &me, std::string &out, const Link &link) {
    out += "<a href=\"";
    if (link.target.starts_with("\\FI"))
        escape(out, std::string_view(link.target).substr(3));
    else
        escape(out, linkTarget(me, link.target));
    out += "\">";
    writeText(me, out, link.shown);  // the shown text has the mark-up and symbols of the text around it
    out += "</a>";
}

/// Writes a paragraph's text. In a code line, which a browser would otherwise close up, a run of blanks keeps its
/// width and a tab goes on to the next column that is a multiple of 8, as the window shows it.
void writeText(ManPages &me, std::string &out, std::string_view text, bool codeLine) {
    size_t column = 0;  // of a code line: the characters shown so far
    bool table = false;
    size_t i = 0;
    if (!text.empty() && text[0] == '\t') {
        out += "<table border=0 cellpadding=0 cellspacing=0><tr><td width=100 align=middle>";
        table = true;
        i = 1;
    }
    while (i < text.size() && text[i] == ' ') {
        out += "&nbsp;";
        i++;
        column++;
    }
    Runs r;
    auto at = [&](size_t k) { return k < text.size() ? text[k] : '\0'; };
    while (i < text.size()) {
        const char c = text[i];
        if (!isWordCharacter(c))
            r.endWord(out);
        switch (c) {
        case '#':
        case '$':
        case '%':
        case '^':
        case '_': i += r.markUp(out, c, at(i + 1)); continue;
        case '}':
            if (r.small)
                out += "</font>", r.small = false;
            else
                out += '}';
            i++;
            continue;
        case '@': {
            const Link link = readLink(text, i);
            writeLink(me, out, link);
            column += link.shown.size();
            continue;
        }
        case '\\':
            if (at(i + 1) == 's' && at(i + 2) == '{') {
                out += "<font size=-1>", r.small = true;
                i += 3;
                continue;
            }
            if (i + 2 < text.size()) {
                writeSpecialSymbol(out, text[i + 1], text[i + 2]);
                i += 3;
                column++;
                r.endSupChar(out);
                continue;
            }
            break;
        case '\t':
            if (table) {
                out += "<td width=100 align=middle>";
                i++;
                continue;
            }
            if (codeLine) {
                for (const size_t stop = column / 8 * 8 + 8; column < stop; column++)
                    out += "&nbsp;";
                i++;
                continue;
            }
            break;
        case ' ':
            if (codeLine && i > 0 && text[i - 1] == ' ') {
                out += "&nbsp;";
                i++;
                column++;
                continue;
            }
            break;
        default: break;
        }
        escape(out, std::string_view(&text[i], 1));
        i++;
        column++;
        r.endSupChar(out);
    }
    r.closeAll(out);
    if (table)
        out += "</table>";
}

void writeParagraphs(ManPages &me, std::string &out, std::span<const ManPage_Paragraph> paragraphs) {
    enum class List { none, ul, dl } list = List::none;
    auto closeList = [&] {
        if (list == List::ul)
            out += "</ul>\n";
        else if (list == List::dl)
            out += "</dl>\n";
        list = List::none;
    };
    for (const ManPage_Paragraph &paragraph : paragraphs) {
        if (!paragraph.text) {
            out += "<p><font size=-2>[sorry, no pictures yet in the web version of this manual]</font></p>\n";
            continue;
        }
        std::string_view text = paragraph.text;
        TypeTags tags = tagsOf(paragraph.type);
        if (isListType(paragraph.type)) {
            if (list == List::none) {
                list = paragraph.type == ManPage_TYPE::list_item && text.starts_with("\\bu") ? List::ul : List::dl;
                out += list == List::ul ? "<ul>\n" : "<dl>\n";
            }
            if (list == List::ul) {
                tags = {"<li>", "", 0};
                if (paragraph.type == ManPage_TYPE::list_item && text.starts_with("\\bu "))
                    text.remove_prefix(3);
            }
        } else {
            closeList();
        }
        out += tags.open;
        for (int k = 0; k < tags.spaces; k++)
            out += "&nbsp;";
        out += "\n";
        writeText(me, out, text, isCodeType(paragraph.type));
        out += tags.close;
        out += "\n";
    }
    closeList();
}

}  // namespace

std::string ManPages_htmlFileName(std::string_view title) {
    std::string name;
    for (const char c : title.substr(0, 55))
        name += isFileNameCharacter(c) ? c : '_';
    if (name.empty())
        name = "_";
    return name + ".html";
}

std::string ManPages_pageAsHtml(ManPages &me, long pageNumber) {
    if (!me.ground)
        ManPages_grind(me);
    const ManPage &page = me.page(pageNumber);
    const std::string title = titleAsHtml(page.title);
    std::string out = "<html><head><meta name=\"robots\" content=\"index,follow\">\n<title>" + title +
                      "</title></head><body bgcolor=\"#FFFFFF\">\n\n";
    out += "<table border=0 cellpadding=0 cellspacing=0><tr><td bgcolor=\"#CCCC00\"><table border=4 cellpadding=9>"
           "<tr><td align=middle bgcolor=\"#000000\"><font face=\"Palatino,Times\" size=6 color=\"#999900\"><b>\n" +
           title + "\n</b></font></table></table>\n";
    writeParagraphs(me, out, page.paragraphs);
    if (ManPages_uniqueLinksHither(me, pageNumber) > 0) {
        if (!page.paragraphs.empty()) {
            const char *last = page.paragraphs.back().text;
            if (last && last[0] != '\0' && last[std::strlen(last) - 1] != ':')
                out += "<h3>Links to this page</h3>\n";
        }
        out += "<ul>\n";
        for (const long hither : page.linksHither) {
            if (std::find(page.linksThither.begin(), page.linksThither.end(), hither) != page.linksThither.end())
                continue;
            const std::string &other = me.page(hither).title;
            out += "<li><a href=\"" + escaped(ManPages_htmlFileName(other)) + "\">" + titleAsHtml(other) + "</a>\n";
        }
        out += "</ul>\n";
    }
    out += "<hr>\n<address>\n\t<p>&copy; " + escaped(page.author);
    if (page.date != 0)
        out += std::string(", ") + monthName(page.date) + " " + std::to_string(page.date % 100) + ", " +
               std::to_string(page.date / 10000);
    out += "</p>\n</address>\n</body>\n</html>\n";
    return out;
}

bool ManPages_writeOneToHtmlFile(ManPages &me, long pageNumber, const MelderFile &file) {
    if (pageNumber < 1 || pageNumber > me.numberOfPages())
        return Melder_error("Page {} not found.", pageNumber);
    return MelderFile_writeText(file, ManPages_pageAsHtml(me, pageNumber));
}

bool ManPages_writeAllToHtmlDir(ManPages &me, const MelderDir &dir) {
    if (!me.ground)
        ManPages_grind(me);
    for (long ipage = 1; ipage <= me.numberOfPages(); ipage++) {
        const std::string text = ManPages_pageAsHtml(me, ipage);
        const MelderFile file = MelderDir_getFile(dir, ManPages_htmlFileName(me.page(ipage).title));
        std::optional<std::string> old;
        if (MelderFile_exists(file))
            old = MelderFile_readText(file);
        Melder_clearError();
        if (old && *old == text)
            continue;
        if (!MelderFile_writeText(file, text))
            return false;
    }
    return true;
}
