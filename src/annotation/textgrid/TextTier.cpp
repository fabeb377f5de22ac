/*
 * Implements a point tier whose points carry an optional text, adding the text to what the general
 * tier code does. Reading, checking and insertion go through the AnyTier functions, which are
 * given the point class, so only the handling of the mark is found here.
 */
#include "annotation/textgrid/TextTier.h"

#include "annotation/textgrid/LabelText.h"
#include "sys/melder/Error.h"

constinit const ClassRecord classTextPoint = ClassRecord::of<TextPoint, AnyPoint>();
constinit const ClassRecord classTextTier = ClassRecord::of<TextTier, AnyTier>();

void TextPoint::visitFields(FieldVisitor &v) {
    AnyPoint::visitFields(v);
    visitLabelText(v, "mark", mark);
}

void TextTier::visitFields(FieldVisitor &v) {
    Function::visitFields(v);
    // Files of version 1 hold a second text after each point's mark, which is dropped.
    const bool secondText = v.isReading() && v.version() == 1;
    // The callback runs for each point after its own fields. It does nothing when writing or for
    // other versions, so a point then consists of a time and a mark.
    AnyTier_visitPoints<TextPoint>(*this, v, [secondText](FieldVisitor &visitor) {
        if (secondText) {
            OptionalText dropped;
            visitor.s2("mark", dropped);
        }
    });
}

bool TextTier::isConsistent() const {
    return AnyTier::isConsistent() && AnyTier_pointsAreConsistent(*this, classTextPoint);
}

namespace {

/// A point with a copy of the mark (absent stays absent).
[[nodiscard]] Owned<TextPoint> TextPoint_create(double time, OptionalText mark) {
    auto me = Thing_new<TextPoint>();
    me->time = time;
    me->mark = std::move(mark);
    return me;
}

}  // namespace

void TextPoint_setText(TextPoint &me, OptionalText text) {
    me.mark = std::move(text);
}

Owned<TextTier> TextTier_create(double xmin, double xmax) {
    auto me = Thing_new<TextTier>();
    Function_init(*me, xmin, xmax);
    return me;
}

void TextTier_addPoint(TextTier &me, double time, OptionalText mark) {
    // Ownership of the new point passes to AnyTier_addPoint, which also decides its place.
    AnyTier_addPoint(me, TextPoint_create(time, std::move(mark)));
}

void TextTier_removeText(TextTier &me) {
    for (long i = 1; i <= me.numberOfPoints(); ++i)
        me.point(i).mark.reset();
}
