#pragma once

// `Label`, the older annotation form: an ordered list of tiers, each a sorted list of labelled segments. It is read
// from object files, copied, compared, and turned into a TextGrid.

#include "annotation/textgrid/TextGrid.h"

extern const ClassRecord classAutosegment, classTier, classLabel;

/// A segment xmin..xmax; its label is its name. Files hold its domain only: inside a `Tier` the name travels as the
/// item's name.
struct Autosegment : Function {
    THING_CLASS(Autosegment)

    /// The domain; the inspector and comparisons also see the name.
    void visitFields(FieldVisitor &v) override;
};

/// Segments ordered by xmin, then by xmax; equal segments go after each other.
struct Tier : Sorted {
    THING_CLASS(Tier)
    Tier() : Sorted(&classAutosegment) {}

    int compare(const Thing &me, const Thing &thee) const override;
    /// The segments, put in order after reading.
    void visitFields(FieldVisitor &v) override;
};

struct Label : Ordered {
    THING_CLASS(Label)
    Label() : Ordered(&classTier) {}
};

/// A grid over tmin..tmax with an interval tier (without a name) for every tier of the label: an interval for every
/// segment, with its name as text, the first stretched to start at tmin and the last to end at tmax. Gaps and
/// overlaps between segments stay; a segment that starts where an earlier one starts is dropped. Fails when the domain
/// ends before the last segment of a tier starts, or starts after the first ends.
[[nodiscard]] Owned<TextGrid> Label_to_TextGrid(const Label &me, double tmin, double tmax);
/// Over the domain of the function (a sound).
[[nodiscard]] Owned<TextGrid> Label_Function_to_TextGrid(const Label &me, const Function &function);
