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
    long n = numberOfPoints();
    v.i4("points: size", n);
    if (v.failed())
        return;
    if (!v.beginArray({"points"}, FieldType::struct_, {1, {1, n}, {}, &n})) {
        if (!v.failed()) {
            TextPoint prototype;
            v.beginGroup({"points"}, FieldVisitor::Group::structure);
            prototype.visitFields(v);
            v.endGroup();
        }
        return;
    }
    const bool secondText = v.isReading() && v.version() == 1;
    if (v.isReading()) {
        if (n < 0) {
            Melder_error("Found an impossible number of elements.");
            return v.fail();
        }
        Collection_removeAllItems(points);
    }
    for (long i = 1; i <= n && !v.failed(); ++i) {
        v.beginGroup({"points", i}, FieldVisitor::Group::structElement);
        if (v.isReading()) {
            auto newPoint = Thing_new<TextPoint>();
            newPoint->visitFields(v);
            if (secondText) {
                OptionalText dropped;
                v.s2("mark", dropped);
            }
            if (!v.failed())
                AnyTier_addPoint(*this, std::move(newPoint));
        } else {
            point(i).visitFields(v);
        }
        v.endGroup();
    }
}

bool TextTier::isConsistent() const {
    if (!AnyTier::isConsistent())
        return false;
    for (long i = 1; i <= numberOfPoints(); ++i) {
        if (!Thing_member(*points.item[i], classTextPoint))
            return Melder_error("Point %ld of the tier is not a TextPoint.", i);
        if (i > 1 && !(timeOfPoint(i) > timeOfPoint(i - 1)))
            return Melder_error("The points of the tier are not in order at point %ld.", i);
    }
    return true;
}

Owned<TextPoint> TextPoint_create(double time, OptionalText mark) {
    auto me = Thing_new<TextPoint>();
    me->time = time;
    me->mark = std::move(mark);
    return me;
}

void TextPoint_setText(TextPoint &me, OptionalText text) {
    me.mark = std::move(text);
}

Owned<TextTier> TextTier_create(double xmin, double xmax) {
    auto me = Thing_new<TextTier>();
    Function_init(*me, xmin, xmax);
    return me;
}

void TextTier_addPoint(TextTier &me, double time, OptionalText mark) {
    AnyTier_addPoint(me, TextPoint_create(time, std::move(mark)));
}

void TextTier_removeText(TextTier &me) {
    for (long i = 1; i <= me.numberOfPoints(); ++i)
        me.point(i).mark.reset();
}
