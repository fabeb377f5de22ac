/*
 * Creates, thins out, shifts, scales and writes contours of (time, frequency) points, leaving
 * storage, interpolation and drawing to `RealTier`. Stylizing works on a linked list of original
 * point indices beside the tier, with an ordered set that yields the next point to drop; the tier
 * itself loses its points only once the choice is complete. The frequency edits go through the
 * points in place, and the two spreadsheet writers share one routine for the point lines.
 */
#include "analysis/tiers/PitchTier.h"

#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/num/AuditoryScales.h"

#include <cmath>
#include <set>
#include <utility>
#include <vector>

// Constant-initialized, so that initializers in other source files can already use it.
constinit const ClassRecord classPitchTier = ClassRecord::of<PitchTier, RealTier>();

Owned<PitchTier> PitchTier_create(double tmin, double tmax) {
    auto me = Thing_new<PitchTier>();
    RealTier_init(*me, tmin, tmax);
    return me;
}

void PitchTier_draw(const PitchTier &me, Graphics &g, double tmin, double tmax, double fmin, double fmax,
                    bool garnish) {
    RealTier_draw(me, g, tmin, tmax, fmin, fmax, garnish, "Frequency (Hz)");
}

Owned<PitchTier> PointProcess_upto_PitchTier(const PointProcess &me, double frequency) {
    return Thing_cast<PitchTier>(PointProcess_upto_RealTier(me, frequency, classPitchTier));
}

namespace {

/// The points that are left, linked in time order; the deviation of an interior point is from the line through its
/// neighbours.
struct Stylization {
    const PitchTier &tier;
    bool useSemitones;
    // The two extra slots let `remove` write its links without testing for an end.
    std::vector<long> previous, next;  ///< by the original index; 0 and n + 1 stand for none
    std::vector<double> deviation;
    /// The candidates for removal by deviation, and among equals by time, as the first of equals is taken.
    std::set<std::pair<double, long>> byDeviation;

    Stylization(const PitchTier &tier, bool useSemitones)
        : tier(tier), useSemitones(useSemitones), previous(tier.numberOfPoints() + 2), next(tier.numberOfPoints() + 2),
          deviation(tier.numberOfPoints() + 2, NUMundefined) {
        const long n = tier.numberOfPoints();
        for (long i = 1; i <= n; ++i) {
            previous[i] = i - 1;
            next[i] = i + 1;
        }
        for (long i = 2; i < n; ++i)
            update(i);
    }

    void update(long i) {
        // The old entry has to go before the deviation changes, since the stored deviation is part
        // of the key by which the set finds it.
        byDeviation.erase({deviation[i], i});
        const long left = previous[i], right = next[i], n = tier.numberOfPoints();
        deviation[i] = NUMundefined;
        // The first and last points have a neighbour on one side only and so never become
        // candidates.
        if (left < 1 || right > n)
            return;
        const RealPoint &l = tier.point(left), &p = tier.point(i), &r = tier.point(right);
        const double onLine = l.value + (r.value - l.value) * (p.time - l.time) / (r.time - l.time);
        // In semitones a point at 200 Hz where the line gives 100 Hz deviates by 12. A value of 0,
        // or one whose sign differs from the line's, gives an infinite or undefined logarithm, and
        // the test below then keeps the point.
        const double d = useSemitones ? std::fabs(12.0 * std::log(p.value / onLine) / std::numbers::ln2)
                                      : std::fabs(p.value - onLine);
        if (d < 1e300) {  // a deviation that is no number, or larger, is never the smallest
            deviation[i] = d;
            byDeviation.insert({d, i});
        }
    }

    // Links the neighbours of i to each other and measures both anew, as only their lines have
    // changed. No other deviation needs work, so a removal costs a few set operations instead of a
    // pass over all points.
    void remove(long i) {
        byDeviation.erase({deviation[i], i});
        const long left = previous[i], right = next[i];
        next[left] = right;
        previous[right] = left;
        if (left >= 1)
            update(left);
        if (right <= tier.numberOfPoints())
            update(right);
    }
};

}  // namespace

// Example in hertz, with 100, 101, 110, 100 at 0, 1, 2, 3 s and resolution 5: the interior points
// deviate by 4 and 9.5, so the second goes; the third is now measured against the line from 0 to 3
// s, deviates by 10, and stays.
void PitchTier_stylize(PitchTier &me, double resolution, bool useSemitones) {
    const long n = me.numberOfPoints();
    if (n < 3)
        return;
    Stylization stylization(me, useSemitones);
    std::vector<char> removed(n + 1, 0);
    while (!stylization.byDeviation.empty()) {
        // Copied, not bound by reference, because `remove` erases this entry from the set.
        const auto [smallest, i] = *stylization.byDeviation.begin();
        if (smallest > resolution)
            break;
        stylization.remove(i);
        removed[i] = 1;
    }
    // Removal waits until here because the loop above reads the tier by original index, and runs
    // backwards so that the indices still to come stay valid.
    for (long i = n; i >= 1; --i)
        if (removed[i])
            AnyTier_removePoint(me, i);
}

namespace {

std::string spreadsheetLines(const PitchTier &me) {
    std::string text;
    // Seventeen significant digits are enough to read back exactly the same double.
    for (long i = 1; i <= me.numberOfPoints(); ++i)
        text += Melder_format("{:.17g}\t{:.17g}\n", me.point(i).time, me.point(i).value);
    return text;
}

}  // namespace

bool PitchTier_writeToPitchTierSpreadsheetFile(const PitchTier &me, const MelderFile &file) {
    return MelderFile_writeText(file, Melder_format("\"ooTextFile\"\n\"PitchTier\"\n{:.17g} {:.17g} {}\n", me.xmin,
                                                    me.xmax, me.numberOfPoints()) +
                                          spreadsheetLines(me));
}

bool PitchTier_writeToHeaderlessSpreadsheetFile(const PitchTier &me, const MelderFile &file) {
    return MelderFile_writeText(file, spreadsheetLines(me));
}

bool PitchTier_shiftFrequency(PitchTier &me, double tmin, double tmax, double shift, Pitch_Unit unit) {
    for (long i = 1; i <= me.numberOfPoints(); ++i) {
        RealPoint &point = me.point(i);
        if (point.time < tmin || point.time > tmax)
            continue;
        // The shifted value on the unit's scale, which in hertz, mel and ERB must stay above 0.
        const double f = point.value;
        double onScale = 0.0, shifted = f;
        const char *notPositive = nullptr;
        switch (unit) {
        case Pitch_Unit::hertz:
            shifted = onScale = f + shift;
            notPositive = "Resulting frequency has to be greater than 0 Hz.";
            break;
        case Pitch_Unit::mel:
            onScale = NUMhertzToMel(f) + shift;
            shifted = NUMmelToHertz(onScale);
            notPositive = "Resulting frequency has to be greater than 0 mel.";
            break;
        // The shift is in powers of ten: 100 Hz shifted by 0.3 becomes 10^2.3, about 199.5 Hz. A
        // power cannot fall below 0, so neither this scale nor semitones sets a message.
        case Pitch_Unit::logHertz: shifted = std::pow(10.0, std::log10(f) + shift); break;
        case Pitch_Unit::semitones1: shifted = NUMsemitonesToHertz(NUMhertzToSemitones(f) + shift); break;
        case Pitch_Unit::erb:
            onScale = NUMhertzToErb(f) + shift;
            shifted = NUMerbToHertz(onScale);
            notPositive = "Resulting frequency has to be greater than 0 ERB.";
            break;
        default: break;
        }
        // Tested before the value is stored, so the failing point keeps its old frequency; the
        // negated comparison also catches a result that is not a number.
        if (notPositive && !(onScale > 0.0)) {
            Melder_error("{}", notPositive);
            return Melder_error("(PitchTier_shiftFrequency:) Not completed.");
        }
        point.value = shifted;
    }
    return true;
}

bool PitchTier_multiplyFrequencies(PitchTier &me, double tmin, double tmax, double factor) {
    // Written as a negation so that an undefined factor is refused too.
    if (!(factor > 0.0))
        return Melder_error("(PitchTier_multiplyFrequencies:) The factor should be greater than 0.");
    for (long i = 1; i <= me.numberOfPoints(); ++i) {
        RealPoint &point = me.point(i);
        if (point.time >= tmin && point.time <= tmax)
            point.value *= factor;
    }
    return true;
}
