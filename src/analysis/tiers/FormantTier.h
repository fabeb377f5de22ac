#pragma once

// `FormantTier`, formant points at arbitrary times, each with up to ten frequencies and bandwidths: read as straight
// lines between the points, drawn as speckles, and used as a time-varying all-pole filter. `FormantToFormantTier.h`
// makes one from a Formant.

#include "analysis/tiers/AnyTier.h"
#include "analysis/tiers/PointProcess.h"
#include "graphics/Graphics.h"

extern const ClassRecord classFormantPoint, classFormantTier;

/// Formants 1..numberOfFormants are formant[0..numberOfFormants − 1], in hertz, with their bandwidths likewise.
struct FormantPoint : AnyPoint {
    THING_CLASS(FormantPoint)
    static constexpr long maximumNumberOfFormants = 10;
    long numberOfFormants = 0;
    Array<double> formant{0, maximumNumberOfFormants - 1};    ///< [0..9], the used ones first
    Array<double> bandwidth{0, maximumNumberOfFormants - 1};  ///< [0..9]

    /// The time, the count, and the used formants and bandwidths, labelled from 0; a count above 10 fails with
    /// "Number of "formant" (%ld) greater than 10.".
    void visitFields(FieldVisitor &v) override;
};

/// Its points are `FormantPoint`s.
struct FormantTier : AnyTier {
    THING_CLASS(FormantTier)
    FormantTier() : AnyTier(&classFormantPoint) {}

    /// The number of points, then each point; a file with two points at one time keeps the first.
    void visitFields(FieldVisitor &v) override;
    /// Refuses points that are not in strictly increasing time.
    bool isConsistent() const override;

    const FormantPoint &point(long i) const { return points.at<FormantPoint>(i); }
    FormantPoint &point(long i) { return points.at<FormantPoint>(i); }
};

/// A point without formants.
[[nodiscard]] Owned<FormantPoint> FormantPoint_create(double time);
/// Empty.
[[nodiscard]] Owned<FormantTier> FormantTier_create(double tmin, double tmax);

/// Formant k (from 1) at the time, in hertz: linear between the points around it, constant beyond the ends; a point
/// without formant k takes the other point's value. Undefined for an empty tier, k < 1, or where no point has it.
double FormantTier_getValueAtTime(const FormantTier &me, long formantNumber, double time);
/// The bandwidth likewise, in hertz; 0 for an empty tier.
double FormantTier_getBandwidthAtTime(const FormantTier &me, long formantNumber, double time);
/// The largest number of formants of any point; 0 without points.
long FormantTier_getMaxNumFormants(const FormantTier &me);

/// In the inner viewport over tmin..tmax (tmax <= tmin: the domain) by 0..fmax Hz, a dot of 1 mm for every formant
/// up to fmax of the points in the range; with the box, "Time (s)", "Frequency (Hz)" and marks if `garnish`.
void FormantTier_speckle(const FormantTier &me, Graphics &g, double tmin, double tmax, double fmax, bool garnish);
