/*
 * Holds the tiers of a grid in one ordered collection and tells the two kinds apart by their class
 * records. The typed accessors, the consistency check and the counts all rest on that test.
 * Reading and writing follow the same sequence of visitor calls, so a change in their order
 * changes the file format for both. A new grid first gets interval tiers only, some of which are
 * then replaced by point tiers.
 */
#include "annotation/textgrid/TextGrid.h"

#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <vector>

constinit const ClassRecord classTextGrid = ClassRecord::of<TextGrid, Function>();

namespace {

/// The words of a text, separated by blanks; runs of blanks give no empty words.
std::vector<std::string_view> wordsOf(std::string_view text) {
    // The words are views into the caller's text and are valid only as long as that text. Only the
    // blank separates: "  a  bc " gives "a" and "bc", but a tab is part of a word.
    std::vector<std::string_view> words;
    size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && text[position] == ' ')
            ++position;
        const size_t start = position;
        while (position < text.size() && text[position] != ' ')
            ++position;
        // After trailing blanks both positions are at the end of the text, and there is no word to
        // add.
        if (position > start)
            words.push_back(text.substr(start, position - start));
    }
    return words;
}

const char *plural(long count) {
    return count == 1 ? "" : "s";
}

}  // namespace

void TextGrid::visitFields(FieldVisitor &v) {
    Function::visitFields(v);
    if (v.failed() || !v.beginObjectField({"tiers"}, classOrdered, &tiers))
        return;
    bool exists = true;
    v.existence({"tiers"}, exists);
    // A failed visitor may not have delivered a usable `exists`, so this test precedes its use.
    if (v.failed())
        return;
    if (!exists) {
        // The object read into may hold tiers already; they go, so that an absent field leaves
        // none behind.
        if (v.isReading())
            Collection_removeAllItems(tiers);
        return;
    }
    if (!v.enterObject())
        return;
    v.beginGroup({"tiers"}, FieldVisitor::Group::object);
    tiers.visitFields(v);
    v.endGroup();
    v.leaveObject();
}

bool TextGrid::isConsistent() const {
    if (!Function::isConsistent() || !tiers.isConsistent())
        return false;
    for (long i = 1; i <= numberOfTiers(); ++i)
        if (!TextGrid_isIntervalTier(tier(i)) && !TextGrid_isTextTier(tier(i)))
            return Melder_error("Tier {} is a {}, not an IntervalTier or a TextTier.", i, Thing_className(tier(i)));
    return true;
}

void TextGrid::info() const {
    Function::info();
    long intervalTiers = 0, pointTiers = 0, intervals = 0, points = 0;
    for (long i = 1; i <= numberOfTiers(); ++i) {
        if (const IntervalTier *tier = intervalTier(i)) {
            ++intervalTiers;
            intervals += tier->numberOfIntervals();
        } else if (const TextTier *pointTier = textTier(i)) {
            ++pointTiers;
            points += pointTier->numberOfPoints();
        }
    }
    Melder_info("{} interval tier{}", intervalTiers, plural(intervalTiers));
    Melder_info("{} point tier{}", pointTiers, plural(pointTiers));
    Melder_info("{} interval{}", intervals, plural(intervals));
    Melder_info("{} point{}", points, plural(points));
}

IntervalTier *TextGrid::intervalTier(long i) const {
    Function &it = tier(i);
    // The exact class test is what makes the cast valid. The tier stays owned by the grid.
    return TextGrid_isIntervalTier(it) ? static_cast<IntervalTier *>(&it) : nullptr;
}

TextTier *TextGrid::textTier(long i) const {
    Function &it = tier(i);
    return TextGrid_isTextTier(it) ? static_cast<TextTier *>(&it) : nullptr;
}

bool TextGrid_isIntervalTier(const Function &tier) {
    // Compares addresses of class records, so a class derived from IntervalTier does not count as
    // one.
    return &tier.classRecord() == &classIntervalTier;
}

bool TextGrid_isTextTier(const Function &tier) {
    return &tier.classRecord() == &classTextTier;
}

Owned<TextGrid> TextGrid_create(double xmin, double xmax, std::string_view tierNames, std::string_view pointTierNames) {
    auto me = Thing_new<TextGrid>();
    Function_init(*me, xmin, xmax);
    for (std::string_view name : wordsOf(tierNames)) {
        Owned<IntervalTier> tier = IntervalTier_create(xmin, xmax);
        Thing_setName(*tier, std::string(name));
        Collection_insert(me->tiers, std::move(tier), me->numberOfTiers() + 1);
    }
    // Every tier with a listed name is replaced, and a name that no tier has is ignored: "a b a"
    // with "a" gives a point tier, an interval tier and a point tier.
    for (std::string_view name : wordsOf(pointTierNames))
        for (long i = 1; i <= me->numberOfTiers(); ++i)
            if (me->tier(i).name && *me->tier(i).name == name) {
                Owned<TextTier> pointTier = TextTier_create(xmin, xmax);
                Thing_setName(*pointTier, std::string(name));
                // Assigning to the slot, rather than removing and inserting, keeps the tier
                // numbers while the loop runs over them.
                me->tiers.item[i] = std::move(pointTier);
            }
    return me;
}
