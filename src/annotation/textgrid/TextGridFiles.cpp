/*
 * Turns a TextGrid into one time-ordered text and back, and builds single tiers from label lines.
 * Writing goes through a sorted list of entries that refer to items by tier and item number;
 * reading first creates all tiers from the head of the file and then hands each entry to the tier
 * whose number it starts with. The label files share one path: skip to the '#' line, split each
 * line into three items, then fill a point tier or an interval tier. Inner readers return null
 * after putting a message on the error stack, and the public functions add the closing line.
 */
#include "annotation/textgrid/TextGridFiles.h"

#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/oo/TextReader.h"
#include "sys/oo/TextWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// The header without its two quotes, because it is compared with a text that texgets has read,
// while the file itself holds the quotes.
constexpr std::string_view headerText = TextGrid_chronologicalHeader.substr(1, TextGrid_chronologicalHeader.size() - 2);

/// One interval or point, for the order of the entries.
struct Entry {
    // The sort key: the start of an interval or the time of a point.
    double time;
    long tier, item;
};

// Collects the items tier by tier and then sorts them by time. With intervals starting at 0 and
// 0.5 on tier 1 and a point at 0.5 on tier 2, the result as tier and item is 1/1, 1/2, 2/1.
std::vector<Entry> entriesInOrder(const TextGrid &me) {
    std::vector<Entry> entries;
    for (long itier = 1; itier <= me.numberOfTiers(); ++itier) {
        if (const IntervalTier *tier = me.intervalTier(itier))
            for (long i = 1; i <= tier->numberOfIntervals(); ++i)
                entries.push_back({tier->interval(i).xmin, itier, i});
        else if (const TextTier *pointTier = me.textTier(itier))
            for (long i = 1; i <= pointTier->numberOfPoints(); ++i)
                entries.push_back({pointTier->point(i).time, itier, i});
    }
    // The items of a tier are in time order already, and keep it among themselves.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        // Times are compared exactly, without a tolerance, so the tier number decides only between
        // identical values.
        return a.time < b.time || (a.time == b.time && a.tier < b.tier);
    });
    return entries;
}

/// Reads the fields of `Function` alone.
void readDomain(Function &me, TextReader &reader) {
    // The qualified call bypasses the virtual override, which for a grid or tier would go on to
    // read its contents; here those come later as separate entries.
    me.Function::visitFields(reader);
}

Owned<TextGrid> readChronological(FILE *stream) {
    TextReader reader(stream, 0);
    const std::string header = reader.texgets();
    if (reader.failed() || header != headerText)
        return Melder_error("Not a chronological TextGrid text file.");
    auto me = Thing_new<TextGrid>();
    readDomain(*me, reader);
    const long numberOfTiers = reader.texgeti4();
    if (reader.failed())
        return nullptr;
    for (long itier = 1; itier <= numberOfTiers; ++itier) {
        const std::string klas = reader.texgets();
        if (reader.failed())
            return nullptr;
        Owned<Function> tier;
        if (klas == "IntervalTier")
            tier = Thing_new<IntervalTier>();
        else if (klas == "TextTier")
            tier = Thing_new<TextTier>();
        else
            return Melder_error("Unknown tier class \"{}\".", klas);
        // The collection takes ownership first, and the name and domain are then filled in through
        // the reference, in the order in which the writer puts them.
        Function &added = static_cast<Function &>(Collection_insert(me->tiers, std::move(tier), itier));
        added.name = reader.texgets();
        readDomain(added, reader);
        if (reader.failed())
            return nullptr;
    }
    // Kept so that the message of the expected end of file can be taken off again without losing
    // errors that were there before.
    const std::string before = Melder_getError();
    for (;;) {
        const long itier = reader.texgeti4();
        if (reader.failed()) {
            // Only an end of file at the place of a tier number ends the grid normally. An end in
            // the middle of an entry fails in the branches below, and so does something other than
            // a number here.
            if (Melder_getError().find("Early end of file") == std::string::npos)
                return nullptr;
            Melder_restoreError(before);
            break;
        }
        // This must come before the tier is looked up, since the number comes straight from the
        // file.
        if (itier < 1 || itier > me->numberOfTiers())
            return Melder_error("Wrong tier number {}.", itier);
        if (IntervalTier *tier = me->intervalTier(itier)) {
            auto interval = Thing_new<TextInterval>();
            interval->visitFields(reader);
            if (reader.failed())
                return nullptr;
            (void)Collection_addItem(tier->intervals, std::move(interval));
        } else {
            // The loop above creates only two classes of tier, so a tier that is not an interval
            // tier is a text tier.
            auto point = Thing_new<TextPoint>();
            point->visitFields(reader);
            if (reader.failed())
                return nullptr;
            AnyTier_addPoint(*me->textTier(itier), std::move(point));
        }
    }
    // Intervals were appended in file order without a check, so the grid as a whole is judged only
    // here, after the last entry.
    if (!me->isConsistent())
        return nullptr;
    return me;
}

/// A label line of xwaves: a time, a number and a word, separated by white space.
struct XwavesLabel {
    // The number between time and word is checked by parseLabel but not kept.
    double time;
    std::string word;
};

// The white space of the "C" locale, independent of the locale that is set.
bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

/// The next item of the line from `position` on, or nothing at its end.
std::optional<std::string_view> nextItem(std::string_view line, size_t &position) {
    // In "0.5 121 ah" the first call returns "0.5" and leaves the position at 3, the second
    // returns "121" and leaves it at 7. The result is a view into the line and lives no longer
    // than it.
    while (position < line.size() && isWhite(line[position]))
        ++position;
    if (position >= line.size())
        return {};
    const size_t start = position;
    while (position < line.size() && !isWhite(line[position]))
        ++position;
    return line.substr(start, position - start);
}

/// The leading number of an item, as `%lf` or `%ld` would read it.
template <class T>
std::optional<T> leadingNumber(std::string_view item) {
    // from_chars accepts a minus sign but no plus sign.
    if (item.starts_with('+'))
        item.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    // The whole item has to be a number: "12" gives 12, but "12ms" gives nothing.
    if (error != std::errc() || end != item.data() + item.size())
        return {};
    return value;
}

/// Fails with a message for a line that does not hold a time, a number and a word, or whose time is no number.
std::optional<XwavesLabel> parseLabel(const std::string &line) {
    size_t position = 0;
    // The three initialisers run from left to right, each going on where the one before stopped.
    // Items after the third are ignored; an empty line yields no item and is refused below.
    const auto time = nextItem(line, position), number = nextItem(line, position), word = nextItem(line, position);
    const std::optional<double> seconds = time ? leadingNumber<double>(*time) : std::nullopt;
    if (!seconds || !number || !leadingNumber<long>(*number) || !word)
        return Melder_error("Line too short: \"{}\".", line);
    // from_chars also accepts "inf" and "nan", which would upset the order of times in a tier.
    if (!std::isfinite(*seconds))
        return Melder_error("Line with an undefined time: \"{}\".", line);
    return XwavesLabel{*seconds, std::string(*word)};
}

/// The stream after the header, or null after "No '#' line.".
Stream openAfterHeader(const MelderFile &file) {
    Stream stream = Melder_fopen(file, "rb");
    if (!stream)
        return nullptr;
    for (;;) {
        const std::optional<std::string> line = MelderFile_readLine(stream.get());
        if (!line)
            return Melder_error("No '#' line.");
        // The '#' has to be the first character of its line. The stream is returned positioned at
        // the line after it, the first label.
        if (line->starts_with('#'))
            return stream;
    }
}

Owned<TextTier> readXwavesPoints(const MelderFile &file) {
    Stream stream = openAfterHeader(file);
    if (!stream)
        return nullptr;
    Owned<TextTier> me = TextTier_create(0.0, 100.0);
    while (const std::optional<std::string> line = MelderFile_readLine(stream.get())) {
        const std::optional<XwavesLabel> label = parseLabel(*line);
        if (!label)
            return nullptr;
        // Labels may come in any order here, unlike those for intervals.
        TextTier_addPoint(*me, label->time, label->word);
    }
    if (const long n = me->numberOfPoints(); n > 0) {
        // Points at -0.5 and 2 give the domain -1.5..3; points at 0.2 and 2 give 0..3.
        if (me->timeOfPoint(1) < 0.0)
            me->xmin = me->timeOfPoint(1) - 1.0;
        me->xmax = me->timeOfPoint(n) + 1.0;
    }
    return me;
}

// Labels "a" at 0.3 and "b" at 0.7 first cut the initial interval 0..100 down to 0..0.3 with text
// "a", then add 0.3..0.7 with text "b", and the tier ends at 0.7.
Owned<IntervalTier> readXwavesIntervals(const MelderFile &file) {
    Stream stream = openAfterHeader(file);
    if (!stream)
        return nullptr;
    Owned<IntervalTier> me = IntervalTier_create(0.0, 100.0);
    double previous = 0.0;
    while (const std::optional<std::string> line = MelderFile_readLine(stream.get())) {
        const std::optional<XwavesLabel> label = parseLabel(*line);
        if (!label)
            return nullptr;
        // As the previous time starts at 0, a negative first label is refused here too.
        if (label->time < previous)
            return Melder_error("Time {} comes before the previous label's time {}.", Melder_double(label->time),
                                Melder_double(previous));
        // True until a label later than 0 has been read. A label at 0 leaves the interval's end
        // alone, and the next label replaces its text.
        if (previous == 0.0) {
            TextInterval &first = me->interval(1);
            if (label->time > 0.0)
                first.xmax = label->time;
            TextInterval_setText(first, label->word);
        } else if (label->time > previous) {
            IntervalTier_addInterval(*me, previous, label->time, label->word);
        }
        previous = label->time;
    }
    // Makes the last interval and the tier end together. With no label later than 0, the tier
    // keeps 0..100.
    if (previous > 0.0) {
        me->interval(me->numberOfIntervals()).xmax = previous;
        me->xmax = previous;
    }
    return me;
}

}  // namespace

// The complete text is built in memory before the output is opened.
bool TextGrid_writeToChronologicalTextFile(const TextGrid &me, const MelderFile &file) {
    std::string text(TextGrid_chronologicalHeader);
    text += "\n" + Melder_double(me.xmin) + " " + Melder_double(me.xmax) + "   ! Time domain.";
    text += "\n" + std::to_string(me.numberOfTiers()) + "   ! Number of tiers.";
    for (long itier = 1; itier <= me.numberOfTiers(); ++itier) {
        const Function &tier = me.tier(itier);
        // The class name is what readChronological compares with "IntervalTier" and "TextTier" to
        // choose the tier to create.
        text += "\n" + TextWriter::quoted(std::string(Thing_className(tier))) + " " + TextWriter::quoted(tier.name) +
                " " + Melder_double(tier.xmin) + " " + Melder_double(tier.xmax);
    }
    for (const Entry &entry : entriesInOrder(me)) {
        text += "\n" + std::to_string(entry.tier) + " ";
        if (const IntervalTier *tier = me.intervalTier(entry.tier)) {
            const TextInterval &interval = tier->interval(entry.item);
            text += Melder_double(interval.xmin) + " " + Melder_double(interval.xmax) + " \n" +
                    TextWriter::quoted(interval.text);
        } else {
            const TextPoint &point = me.textTier(entry.tier)->point(entry.item);
            text += Melder_double(point.time) + " \n" + TextWriter::quoted(point.mark);
        }
    }
    OutputFile output(file);
    if (!output)
        return false;
    output.write(text);
    return output.commit();
}

Owned<TextGrid> TextGrid_readFromChronologicalTextFile(const MelderFile &file) {
    Owned<TextGrid> me;
    if (Stream stream = Melder_fopen(file, "rb"))
        me = readChronological(stream.get());
    // A file that cannot be opened and one that cannot be read both arrive here with a null grid,
    // so both get this line after the specific message.
    if (!me)
        return Melder_error("(TextGrid_readFromChronologicalTextFile:) File {} not read.",
                            MelderFile_messageName(file));
    return me;
}

// Null without a new message means that the header is a different one; after a matching header,
// null comes with the reader's messages.
Owned<Data> TextGrid_recognizeChronologicalTextFile(std::string_view header, const MelderFile &file) {
    if (!header.starts_with(TextGrid_chronologicalHeader))
        return nullptr;
    return TextGrid_readFromChronologicalTextFile(file);
}

Owned<TextTier> TextTier_readFromXwaves(const MelderFile &file) {
    Owned<TextTier> me = readXwavesPoints(file);
    if (!me)
        return Melder_error("(TextTier_readFromXwaves:) Not read.");
    return me;
}

Owned<IntervalTier> IntervalTier_readFromXwaves(const MelderFile &file) {
    Owned<IntervalTier> me = readXwavesIntervals(file);
    if (!me)
        return Melder_error("(IntervalTier_readFromXwaves:) Not read.");
    return me;
}
