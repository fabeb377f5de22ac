/*
 * Reads two kinds of corpus label files into a TextGrid, CGN syntax files and TIMIT label files,
 * and recognizes both from the start of a file. For CGN, CgnReader first finds the time domain and
 * then builds a sentence tier and a word tier per speaker, line by line, closing gaps with empty
 * intervals. For TIMIT, readTimit cuts each label out of one long interval with
 * IntervalTier_insertInterval and removes the unused end afterwards; a phone file gets a second
 * tier with the translated labels. The recognizers return null for a header that does not fit and
 * otherwise hand the file to the reader.
 */
#include "annotation/textgrid/CorpusLabelFiles.h"

#include "annotation/textgrid/TextGridEditing.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace {

// CGN syntax files

constexpr std::string_view xmlLine = "<?xml version=\"1.0\"?>", doctypeLine = "<!DOCTYPE ttext SYSTEM \"ttext.dtd\">",
                           sentenceStart = "  <tau ref=\"", wordStart = "    <tw ref=\"";
// The most characters allowed between "&" and ";"; without a limit, a stray "&" would pair with a
// semicolon far on in the text.
constexpr size_t longestEntity = 200;

// The views point into the line, so they may not outlive it. Runs of white space count as one
// separator, so the leading spaces of a line give no empty first word.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    size_t position = 0;
    const auto isWhite = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (position < line.size()) {
        while (position < line.size() && isWhite(line[position]))
            ++position;
        const size_t start = position;
        while (position < line.size() && !isWhite(line[position]))
            ++position;
        if (position > start)
            words.push_back(line.substr(start, position - start));
    }
    return words;
}

/// The longest number that begins at the fifth character of an attribute word such as tb="1.25"; 0 if there is none.
double attributeTime(std::string_view word) {
    // Also keeps the start pointer below from passing the end of a short word.
    if (word.size() <= 4)
        return 0.0;
    // Parsing stops at the closing quote, so tb="1.25" gives 1.25. The error result can be ignored
    // because a failed conversion leaves the 0 in place.
    double value = 0.0;
    (void)std::from_chars(word.data() + 4, word.data() + word.size(), value);
    return value;
}

/// Makes the gap before t on the tier an interval with an empty text.
bool fillGap(IntervalTier &tier, double t) {
    const long n = tier.numberOfIntervals();
    if (n > 0) {
        // With a last interval that ends at 1.5, t = 2.0 adds an empty one from 1.5 to 2.0, t =
        // 1.5 adds nothing and t = 1.2 is an overlap. The caller then adds its own interval from t
        // on, which keeps the tier contiguous.
        const double end = tier.interval(n).xmax;
        if (t < end)
            return Melder_error("Overlap on tier not allowed.");
        if (t > end)
            IntervalTier_addInterval(tier, end, t, std::string());
        return true;
    }
    // An empty tier is filled from time 0, where the domain of a CGN grid starts.
    if (t < 0.0)
        return Melder_error("Negative times not allowed.");
    if (t > 0.0)
        IntervalTier_addInterval(tier, 0.0, t, std::string());
    return true;
}

/// A new interval tier over the grid's domain without intervals.
IntervalTier &appendEmptyTier(TextGrid &grid, const std::string &name) {
    Owned<IntervalTier> tier = IntervalTier_create(grid.xmin, grid.xmax);
    // The new tier must be emptied, since fillGap and addInterval build it up from the left and
    // would take an existing interval for the last one read.
    Collection_removeAllItems(tier->intervals);
    Thing_setName(*tier, name);
    return static_cast<IntervalTier &>(Collection_insert(grid.tiers, std::move(tier), grid.numberOfTiers() + 1));
}

// Holds the state between lines: the word tier of the latest sentence and the phrase still being
// collected. It keeps a reference to the lines, which must outlive it, and gives its grid away at
// the end, so an object serves for one read.
class CgnReader {
public:
    explicit CgnReader(const std::vector<std::string> &lines) : lines_(lines) {}

    Owned<TextGrid> read() {
        grid_ = TextGrid_create(0.0, 0.0, "", "");
        // Must come before any tier is made, because appendEmptyTier copies the domain of the
        // grid.
        if (!findDomain())
            return nullptr;
        for (const std::string &line : lines_) {
            if (line.starts_with(sentenceStart) && !readSentence(line))
                return nullptr;
            if (line.starts_with(wordStart) && !readWord(line))
                return nullptr;
        }
        // A phrase is closed by the start of the next one, so the last phrase of the file still
        // waits for its text here.
        if (!finishPhrase())
            return nullptr;
        // Tiers end at their speaker's last interval, or have none at all if a speaker has no word
        // lines; both are extended with an empty interval up to the end of the grid.
        for (long itier = 1; itier <= grid_->numberOfTiers(); ++itier) {
            IntervalTier &tier = *grid_->intervalTier(itier);
            const long n = tier.numberOfIntervals();
            if (n == 0)
                IntervalTier_addInterval(tier, grid_->xmin, grid_->xmax, std::string());
            else if (grid_->xmax > tier.interval(n).xmax)
                IntervalTier_addInterval(tier, tier.interval(n).xmax, grid_->xmax, std::string());
        }
        return std::move(grid_);
    }

private:
    /// The latest end of a sentence, as another speaker may end after the last sentence line.
    bool findDomain() {
        for (const std::string &line : lines_) {
            if (!line.starts_with(sentenceStart))
                continue;
            const std::vector<std::string_view> words = wordsOf(line);
            if (words.size() < 7)
                return Melder_error("Too few strings in tau line.");
            // Word 4 is the end time: the words of the line are the tag, the reference, the
            // speaker, the begin and the end. An unreadable time counts as 0 and does not move the
            // maximum.
            grid_->xmax = std::max(grid_->xmax, attributeTime(words[4]));
        }
        // Written as a negation so that a value that is not a number would be refused too.
        if (!(grid_->xmax > 0.0))
            return Melder_error("Duration not greater than zero.");
        return true;
    }

    bool readSentence(const std::string &line) {
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.size() < 7)
            return Melder_error("Too few strings in tau line.");
        const std::string_view speakerWord = words[2];
        if (speakerWord.size() < 5 || !speakerWord.starts_with("s=\""))
            return Melder_error("Missing speaker name.");
        // Drops s=" in front and the quote at the end: s="N01" has 7 characters, of which 7 - 4 =
        // 3 remain. The length test above guarantees at least one.
        const std::string speaker(speakerWord.substr(3, speakerWord.size() - 4));
        long sentenceTier = 0;
        // Both tiers of a speaker have the same name, so the search has to stop at the first one,
        // the sentence tier; its word tier is always the next.
        for (long itier = 1; itier <= grid_->numberOfTiers() && sentenceTier == 0; ++itier)
            if (grid_->tier(itier).name == speaker)
                sentenceTier = itier;
        if (sentenceTier == 0) {
            appendEmptyTier(*grid_, speaker);
            appendEmptyTier(*grid_, speaker);
            // Two tiers have just been added at the end, so the sentence tier is the last but one.
            sentenceTier = grid_->numberOfTiers() - 1;
        }
        const double begin = attributeTime(words[3]), end = attributeTime(words[4]);
        if (!(end > begin))
            return Melder_error("Zero duration for sentence.");
        IntervalTier &sentences = *grid_->intervalTier(sentenceTier);
        if (!fillGap(sentences, begin))
            return false;
        // The text of a sentence is its sequence number, counted over all speakers in the order of
        // the file.
        IntervalTier_addInterval(sentences, begin, end, std::to_string(++numberOfSentences_));
        // Word lines name no speaker; they belong to the sentence line before them, so this choice
        // holds until the next sentence.
        wordTier_ = grid_->intervalTier(sentenceTier + 1);
        return true;
    }

    bool readWord(const std::string &line) {
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.size() < 7)
            return Melder_error("Too few strings in tw line.");
        if (words[2].size() < 6 || !words[2].starts_with("tb=\""))
            return Melder_error("Missing tb.");
        if (words[3].size() < 6 || !words[3].starts_with("te=\""))
            return Melder_error("Missing te.");
        const double begin = attributeTime(words[2]), end = attributeTime(words[3]);
        if (!(end > begin))
            return Melder_error("Zero duration for phrase.");
        const std::string_view wordWord = words[6];
        if (wordWord.size() < 6 || !wordWord.starts_with("w=\""))
            return Melder_error("Missing word.");
        // Takes off w=" in front and three characters at the end, the quote and the closing of the
        // tag: w="de"/> has 8 characters, of which 2 remain.
        const std::string_view word = wordWord.substr(3, wordWord.size() - 6);
        // Words with exactly the same times form one phrase: "New" and "York", both from 1.0 to
        // 1.6, become a single interval "New York". Only the directly preceding times are
        // compared.
        if (havePrevious_ && begin == previousBegin_ && end == previousEnd_) {
            phrase_ += ' ';
            phrase_ += word;
            return true;
        }
        // The old phrase must get its text before phrase_ and pending_ are overwritten.
        if (!finishPhrase())
            return false;
        phrase_ = word;
        if (!wordTier_)
            return Melder_error("Phrase outside sentence.");
        if (!fillGap(*wordTier_, begin))
            return false;
        // Added without a text, as further words may still join; finishPhrase fills it in.
        IntervalTier_addInterval(*wordTier_, begin, end, std::string());
        pending_ = &wordTier_->interval(wordTier_->numberOfIntervals());
        havePrevious_ = true;
        previousBegin_ = begin;
        previousEnd_ = end;
        return true;
    }

    bool finishPhrase() {
        if (!pending_)
            return true;
        // The entities are converted for the whole phrase at once, and an unknown one stops the
        // reading of the file.
        if (!sgmlEntitiesToGeneric(phrase_))
            return false;
        TextInterval_setText(*pending_, phrase_);
        pending_ = nullptr;
        return true;
    }

    const std::vector<std::string> &lines_;
    Owned<TextGrid> grid_;
    // Null until the first sentence line, which is how a word line before any sentence is noticed.
    IntervalTier *wordTier_ = nullptr;
    TextInterval *pending_ = nullptr;  ///< the phrase whose words are being collected
    std::string phrase_;
    // Tells whether the two times below are those of a real phrase; their initial zeros mean
    // nothing.
    bool havePrevious_ = false;
    double previousBegin_ = 0.0, previousEnd_ = 0.0;
    long numberOfSentences_ = 0;
};

// TIMIT label files

constexpr const char *timitFunction = "TextGrid_readFromTIMITLabelFile";
constexpr double timitSamplePeriod = 6.25e-05;  // s, at 16 kHz

// A label and the text for it in backslash notation. An empty text, as for "pau", is a valid
// translation and differs from a label that is not found.
struct TimitLabel {
    const char *label, *ipa;
};
constexpr std::array<TimitLabel, 57> timitLabels{{
    {"iy", "i"},     {"ih", "\\ic"},       {"eh", "\\ep"},      {"ey", "e"},        {"ae", "\\ae"},     {"aa", "\\as"},
    {"aw", "a\\hs"}, {"ay", "a\\ic"},      {"ah", "\\vt"},      {"ao", "\\ct"},     {"oy", "\\ct\\ic"}, {"ow", "o"},
    {"uh", "\\hs"},  {"uw", "u"},          {"ux", "\\u\""},     {"er", "\\er\\hr"}, {"ax", "\\sw"},     {"ix", "\\i-"},
    {"axr", "\\sr"}, {"ax-h", "\\sw\\ov"}, {"l", "l"},          {"r", "r"},         {"w", "w"},         {"y", "j"},
    {"hh", "h"},     {"hv", "\\hh"},       {"el", "l\\|v"},     {"m", "m"},         {"n", "n"},         {"ng", "\\ng"},
    {"em", "m\\|v"}, {"en", "n\\|v"},      {"eng", "\\ng\\|v"}, {"nx", "n^\\fh"},   {"s", "s"},         {"sh", "\\sh"},
    {"z", "z"},      {"zh", "\\zh"},       {"f", "f"},          {"th", "\\te"},     {"v", "v"},         {"dh", "\\dh"},
    {"jh", "d\\zh"}, {"ch", "t\\sh"},      {"b", "b"},          {"d", "d"},         {"g", "g"},         {"p", "p"},
    {"t", "t"},      {"k", "k"},           {"dx", "\\fh"},      {"q", "?"},         {"pau", ""},        {"epi", ""},
    {"h#", ""},      {"1", "1"},           {"2", "2"},
}};

const TimitLabel *findTimitLabel(std::string_view label) {
    for (const TimitLabel &row : timitLabels)
        if (label == row.label)
            return &row;
    return nullptr;
}

/// Two sample numbers and a label, from `position` on; the position moves past them.
struct TimitLine {
    long begin, end;
    std::string label;
};
std::optional<TimitLine> parseTimitLine(std::string_view text, size_t &position) {
    // Line ends count as white space too, so that a second call on a longer text can go on to its
    // next line.
    const auto isWhite = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    const auto item = [&]() -> std::string_view {
        while (position < text.size() && isWhite(text[position]))
            ++position;
        const size_t start = position;
        while (position < text.size() && !isWhite(text[position]))
            ++position;
        return text.substr(start, position - start);
    };
    const auto number = [](std::string_view word) -> std::optional<long> {
        // std::from_chars accepts a minus sign but no plus sign.
        if (word.starts_with('+'))
            word.remove_prefix(1);
        long value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be a number: "12a" is refused, not read as 12.
        if (error != std::errc() || end != word.data() + word.size())
            return {};
        return value;
    };
    // The declarators are evaluated from left to right, so the first item is the begin and the
    // second the end. The items are taken before any test, and words after the label are left
    // unread.
    const std::optional<long> begin = number(item()), end = number(item());
    const std::string_view label = item();
    if (!begin || !end || label.empty())
        return {};
    return TimitLine{*begin, *end, std::string(label)};
}

/// The last interval always reaches beyond the last label read, so that removing it at the end removes no label.
void makeRoomFor(TextGrid &grid, IntervalTier &tier, double end) {
    if (end < tier.xmax)
        return;
    // An end of 3600 s in a tier of 3600 s stretches the last interval, the tier and the grid to
    // 3601 s. Without this IntervalTier_insertInterval would refuse the label, or leave no
    // remainder behind it.
    const double beyond = end + 1.0;
    tier.interval(tier.numberOfIntervals()).xmax = beyond;
    tier.xmax = grid.xmax = beyond;
}

Owned<TextGrid> readTimit(const MelderFile &file, bool phoneFile) {
    Stream stream = Melder_fopen(file, "rb");
    if (!stream) {
        // The message about the file is replaced by one that names the reader.
        Melder_clearError();
        return Melder_error("{}: cannot open file.", timitFunction);
    }
    // One tier with one interval of an hour, from which the labels are cut; makeRoomFor lengthens
    // it for longer files.
    Owned<TextGrid> grid = TextGrid_create(0.0, 3600.0, "wrd", "");
    IntervalTier &tier = *grid->intervalTier(1);
    std::vector<std::string> lines;
    while (std::optional<std::string> line = MelderFile_readLine(stream.get()))
        lines.push_back(std::move(*line));
    if (lines.size() == 1 && lines[0].empty())
        lines.clear();  // an empty file holds no label line
    long lineNumber = 0;
    for (const std::string &line : lines) {
        ++lineNumber;
        size_t position = 0;
        const std::optional<TimitLine> label = parseTimitLine(line, position);
        if (!label)
            return Melder_error("{}: incorrect number of items.", timitFunction);
        if (label->begin < 0 || label->begin >= label->end)
            return Melder_error("{}: incorrect time at line {}.", timitFunction, lineNumber);
        // Sample numbers become seconds: 16000 gives 1.0.
        double begin = label->begin * timitSamplePeriod;
        const double end = label->end * timitSamplePeriod;
        const long n = tier.numberOfIntervals();
        // The last interval is the unused remainder, so the previous label is the one before it.
        // On the first line there is no such label yet, hence the test of the line number below.
        const double previousEnd = tier.interval(n > 1 ? n - 1 : 1).xmax;
        if (lineNumber > 1 && begin < previousEnd) {
            // After a label that ends at sample 1600, a line "1000 1500" is skipped, while "1000
            // 2400" is shortened to 1600..2400. This keeps labels from overlapping, which the
            // insertion could not handle.
            if (end <= previousEnd) {
                Melder_warning("{}: file \"{}\": Label at line {} lies within the previous label and is skipped",
                               timitFunction, MelderFile_messageName(file), lineNumber);
                continue;
            }
            begin = previousEnd;
            Melder_warning("{}: file \"{}\":Start time set to previous end time for label at line {}", timitFunction,
                           MelderFile_messageName(file), lineNumber);
        }
        const std::string text = label->label.starts_with("h#") ? std::string("h\\# ") : label->label;
        makeRoomFor(*grid, tier, end);
        if (!IntervalTier_insertInterval(tier, begin, end, text))
            return Melder_error("{}: cannot place the label at line {}.", timitFunction, lineNumber);
    }
    // A single interval means that no label was placed; removing it would leave a tier without
    // intervals.
    if (tier.numberOfIntervals() < 2)
        return Melder_error("{}: Empty TextGrid", timitFunction);
    // Takes away the unused remainder, after which the tier and the grid must end where the last
    // label ends.
    Collection_removeItem(tier.intervals, tier.numberOfIntervals());
    tier.xmax = grid->xmax = tier.interval(tier.numberOfIntervals()).xmax;
    if (phoneFile) {
        if (!TextGrid_addTier(*grid, tier))
            return nullptr;
        IntervalTier &ipa = *grid->intervalTier(2);
        // The second tier starts with the same intervals as the first, so that both can be walked
        // with one index and only the texts change.
        for (long i = 1; i <= ipa.numberOfIntervals(); ++i)
            TextInterval_setText(ipa.interval(i), timitLabelToIpa(tier.interval(i).text.value_or(std::string())));
        Thing_setName(ipa, std::string("ipa"));
        Thing_setName(tier, std::string("phn"));
    }
    return grid;
}

}  // namespace

// Turns accented vowels such as &euml; into a backslash, the letter and an accent sign: \e". Any
// other entity is an error. The result is built separately, so the text changes only when all
// entities are valid.
bool sgmlEntitiesToGeneric(std::string &text) {
    static constexpr std::array<std::pair<std::string_view, char>, 4> accents{
        {{"uml", '"'}, {"acute", '\''}, {"grave", '`'}, {"circ", '^'}}};
    std::string result;
    size_t position = 0;
    while (position < text.size()) {
        const char c = text[position++];
        if (c != '&') {
            result += c;
            continue;
        }
        // The position is already past the "&", so a semicolon found right there means an empty
        // name.
        const size_t semicolon = text.find(';', position);
        if (semicolon == position)
            return Melder_error("Empty SGML code.");
        if (semicolon == std::string::npos || semicolon - position > longestEntity)
            return Melder_error("Unfinished SGML code.");
        const std::string name = text.substr(position, semicolon - position);
        std::optional<char> accent;
        // The name is one vowel followed by an accent name: "eacute" is split into "e" and
        // "acute". A single letter cannot be both.
        if (name.size() > 1 && std::string_view("aeiouAEIOU").find(name[0]) != std::string_view::npos)
            for (const auto &[suffix, character] : accents)
                if (std::string_view(name).substr(1) == suffix)
                    accent = character;
        if (!accent)
            return Melder_error("Unknown SGML code &{};.", name);
        result += '\\';
        result += name[0];
        result += *accent;
        position = semicolon + 1;
    }
    text = std::move(result);
    return true;
}

Owned<TextGrid> TextGrid_readFromCgnSyntaxFile(const MelderFile &file) {
    Stream stream = Melder_fopen(file, "rb");
    if (!stream)
        return nullptr;
    const std::optional<std::string> first = MelderFile_readLine(stream.get()),
                                     second = MelderFile_readLine(stream.get());
    // A file that is too short gives an empty optional, which is unequal to any text and is
    // refused here as well.
    if (first != xmlLine || second != doctypeLine)
        return Melder_error("No CGN syntax file.");
    (void)MelderFile_readLine(stream.get());
    std::vector<std::string> lines;
    while (std::optional<std::string> line = MelderFile_readLine(stream.get()))
        lines.push_back(std::move(*line));
    return CgnReader(lines).read();
}

Owned<Data> TextGrid_recognizeCgnSyntaxFile(std::string_view header, const MelderFile &file) {
    // The shortest possible match: 21 characters, one line end and 35 characters make 57.
    if (header.size() < 57 || !header.starts_with(xmlLine))
        return nullptr;
    // The second line starts at index 22 after a single line-end character and at 23 after two.
    if (header.substr(22, doctypeLine.size()) != doctypeLine && header.substr(23, doctypeLine.size()) != doctypeLine)
        return nullptr;
    return TextGrid_readFromCgnSyntaxFile(file);
}

Owned<TextGrid> TextGrid_readFromTIMITLabelFile(const MelderFile &file, bool phoneFile) {
    Owned<TextGrid> grid = readTimit(file, phoneFile);
    if (!grid)
        return Melder_error("{}: Reading from file \"{}\" not performed.", timitFunction, MelderFile_messageName(file));
    return grid;
}

namespace {

/// Whether it is one of the 57 TIMIT labels.
bool isTimitPhoneLabel(std::string_view label) {
    return findTimitLabel(label) != nullptr;
}

}  // namespace

// Needs two good label lines that do not overlap, since the first alone says little about the kind
// of file.
Owned<Data> TextGrid_recognizeTIMITLabelFile(std::string_view header, const MelderFile &file) {
    if (header.size() < 12)
        return nullptr;
    const std::string_view firstLine = header.substr(0, header.find('\n'));
    size_t position = 0;
    const std::optional<TimitLine> first = parseTimitLine(firstLine, position);
    if (!first || first->begin < 0 || first->begin >= first->end)
        return nullptr;
    // The first line is the beginning of the header, so the position reached in it also holds in
    // the header, and reading goes on with the next line.
    const std::optional<TimitLine> second = parseTimitLine(header, position);
    if (!second || second->begin < first->end || second->begin >= second->end)
        return nullptr;
    // Must precede the word test: the phone labels have no capitals and would pass as words too.
    if (first->label == "h#" && isTimitPhoneLabel(second->label))
        return TextGrid_readFromTIMITLabelFile(file, true);
    if ((first->label == "h#" || isTimitWordLabel(first->label)) && isTimitWordLabel(second->label))
        return TextGrid_readFromTIMITLabelFile(file, false);
    return nullptr;
}

// Puts a new interval inside an existing one, which gives up that stretch of time. It fails,
// without changing the tier, if no interval is found at xmin or if the new one would reach into
// the next interval.
bool IntervalTier_insertInterval(IntervalTier &me, double xmin, double xmax, const OptionalText &text) {
    const long i = IntervalTier_getIntervalAtTime(me, xmin);
    if (i == 0 || xmax > me.interval(i).xmax)
        return false;
    TextInterval &interval = me.interval(i);
    if (xmin == interval.xmin) {
        if (xmax == interval.xmax) {
            TextInterval_setText(interval, text);
        } else {
            // At the left edge the old interval keeps its text and only starts later; the new one
            // takes its index and pushes it to the right.
            interval.xmin = xmax;
            Collection_insert(me.intervals, TextInterval_create(xmin, xmax, text), i);
        }
        return true;
    }
    const double oldEnd = interval.xmax;
    // Kept before the split, because the part to the right of the new interval gets the old text
    // as well.
    const OptionalText oldText = interval.text;
    interval.xmax = xmin;
    Collection_insert(me.intervals, TextInterval_create(xmin, xmax, text), i + 1);
    // Cutting 0.1..0.15 out of 0..3600 leaves 0..0.1, the new interval and 0.15..3600. If the new
    // one ends where the old one did, there is no third part.
    if (xmax < oldEnd)
        Collection_insert(me.intervals, TextInterval_create(xmax, oldEnd, oldText), i + 2);
    return true;
}

// A label outside the table comes back unchanged, so the caller cannot tell it from a translated
// one.
std::string timitLabelToIpa(std::string_view label) {
    const TimitLabel *row = findTimitLabel(label);
    return row ? std::string(row->ipa) : std::string(label);
}

// Refuses only the capitals A to Z; digits, punctuation and an empty label pass.
bool isTimitWordLabel(std::string_view label) {
    return std::none_of(label.begin(), label.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}
