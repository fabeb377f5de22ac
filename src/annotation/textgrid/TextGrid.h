#pragma once

// `TextGrid`: a stretch of time annotated with any number of named tiers, each an `IntervalTier` or a `TextTier`, in
// any mix. A tier's name is its object name; names need not be unique.

#include "annotation/textgrid/IntervalTier.h"
#include "annotation/textgrid/TextTier.h"

extern const ClassRecord classTextGrid;

struct TextGrid : Function {
    THING_CLASS(TextGrid)
    /// Tier 1 is the top tier. Each is an `IntervalTier` or a `TextTier`.
    Ordered tiers{&classFunction};

    /// The domain, then whether the tiers exist and, if so, the tiers with their class names and names. A file whose
    /// tiers are absent gives a grid without tiers.
    void visitFields(FieldVisitor &v) override;
    /// Also that every tier is an IntervalTier or a TextTier (a file with another class there is damaged).
    bool isConsistent() const override;
    /// The numbers of interval tiers, point tiers, intervals and points.
    void info() const override;

    long numberOfTiers() const { return tiers.size(); }
    Function &tier(long i) const { return tiers.at<Function>(i); }
    /// Null for a tier of the other kind.
    IntervalTier *intervalTier(long i) const;
    TextTier *textTier(long i) const;
};

/// Whether the tier is an interval tier (of exactly that class).
bool TextGrid_isIntervalTier(const Function &tier);
/// Whether the tier is a point tier.
bool TextGrid_isTextTier(const Function &tier);

/// A grid over xmin..xmax (not checked, so that a grid may start inverted and be widened by its first tier) with an
/// interval tier for every word of `tierNames` (words are separated by blanks), of which the tiers whose names are
/// words of `pointTierNames` are point tiers instead. No words: no tiers.
[[nodiscard]] Owned<TextGrid> TextGrid_create(double xmin, double xmax, std::string_view tierNames,
                                              std::string_view pointTierNames);
