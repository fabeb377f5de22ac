/*
 * Orders labelled segments by time and turns tiers of them into interval tiers of a TextGrid. The
 * conversion takes the first and last segment of a tier by position, so it depends on the order
 * that the tier's comparison defines and that reading restores.
 */
#include "annotation/label/Label.h"

#include "sys/melder/Error.h"

#include <algorithm>

constinit const ClassRecord classAutosegment = ClassRecord::of<Autosegment, Function>();
constinit const ClassRecord classTier = ClassRecord::of<Tier, Sorted>();
constinit const ClassRecord classLabel = ClassRecord::of<Label, Ordered>();

void Autosegment::visitFields(FieldVisitor &v) {
    Function::visitFields(v);
    // Outside the file forms the name is an ordinary field.
    if (v.form() == FieldVisitor::Form::none)
        v.s2("name", name);
}

int Tier::compare(const Thing &me, const Thing &thee) const {
    const auto &mine = static_cast<const Autosegment &>(me), &thine = static_cast<const Autosegment &>(thee);
    if (mine.xmin != thine.xmin)
        return mine.xmin < thine.xmin ? -1 : 1;
    if (mine.xmax != thine.xmax)
        return mine.xmax < thine.xmax ? -1 : 1;
    return 0;
}

void Tier::visitFields(FieldVisitor &v) {
    Sorted::visitFields(v);
    // The comparison casts and dereferences the items, so the list has to be consistent before it
    // is sorted. The stable sort leaves equal segments in file order.
    if (v.isReading() && !v.failed() && isConsistent())
        std::stable_sort(item.begin(), item.end(),
                         [this](const Owned<Thing> &a, const Owned<Thing> &b) { return compare(*a, *b) < 0; });
}

Owned<TextGrid> Label_to_TextGrid(const Label &me, double tmin, double tmax) {
    Owned<TextGrid> thee = TextGrid_create(tmin, tmax, "", "");
    for (long itier = 1; itier <= me.size(); ++itier) {
        const Tier &tier = me.at<Tier>(itier);
        Owned<IntervalTier> intervalTier = IntervalTier_create(tmin, tmax);
        // The new tier is emptied first, so that it holds intervals from segments alone.
        Collection_removeAllItems(intervalTier->intervals);
        const long m = tier.size();
        for (long j = 1; j <= m; ++j) {
            const Autosegment &segment = tier.at<Autosegment>(j);
            // On a domain of 0 to 1, segments 0.1 to 0.5 and 0.5 to 0.9 become 0 to 0.5 and 0.5 to
            // 1. A lone segment is both first and last and fills the domain.
            const double start = j == 1 ? tmin : segment.xmin, end = j == m ? tmax : segment.xmax;
            if (start > end)  // the domain ends before the segment starts, or starts after it ends
                return Melder_error(
                    "Segment {} of tier {} ({:.8g} to {:.8g} s) does not fit in the domain {:.8g} to {:.8g} s.", j,
                    itier, segment.xmin, segment.xmax, tmin, tmax);
            IntervalTier_addInterval(*intervalTier, start, end, segment.name);
        }
        Collection_insert(thee->tiers, std::move(intervalTier), thee->numberOfTiers() + 1);
    }
    return thee;
}

Owned<TextGrid> Label_Function_to_TextGrid(const Label &me, const Function &function) {
    return Label_to_TextGrid(me, function.xmin, function.xmax);
}
