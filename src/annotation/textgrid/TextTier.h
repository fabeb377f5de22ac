#pragma once

// `TextTier`, a point tier: instants in strictly increasing time, each with a text (its mark), which may be absent.
// It shares the searches, insertion and removal of every tier (`AnyTier`).

#include "analysis/tiers/AnyTier.h"

extern const ClassRecord classTextPoint, classTextTier;

struct TextPoint : AnyPoint {
    THING_CLASS(TextPoint)
    OptionalText mark;

    /// The time, then the mark. In binary files the mark has a 16-bit length, and a mark that does not fit fails the
    /// writing (rather than losing its end).
    void visitFields(FieldVisitor &v) override;
};

/// Its points are `TextPoint`s. A point may lie outside the domain.
struct TextTier : AnyTier {
    THING_CLASS(TextTier)
    TextTier() : AnyTier(&classTextPoint) {}

    /// The domain, the number of points, then each point's time and mark. A file of version 1 (as its class line
    /// says) holds a second text after every mark, which is read and dropped. Points are put in order as they are
    /// read; of two at one time the first stays.
    void visitFields(FieldVisitor &v) override;
    /// Refuses points that are not TextPoints in strictly increasing time.
    bool isConsistent() const override;

    const TextPoint &point(long i) const { return points.at<TextPoint>(i); }
    TextPoint &point(long i) { return points.at<TextPoint>(i); }
};

/// Replaces the mark by a copy.
void TextPoint_setText(TextPoint &me, OptionalText text);

/// An empty point tier over the domain, without a name.
[[nodiscard]] Owned<TextTier> TextTier_create(double xmin, double xmax);
/// Adds a point with a copy of the mark. A point at a time that the tier holds already is dropped silently, and the
/// old one stays.
void TextTier_addPoint(TextTier &me, double time, OptionalText mark);
/// Makes every mark absent.
void TextTier_removeText(TextTier &me);
