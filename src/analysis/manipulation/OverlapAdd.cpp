#include "analysis/manipulation/OverlapAdd.h"

#include "sys/melder/Error.h"
#include "sys/num/Random.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

/// A voiceless stretch gets pieces this far apart (in seconds), at random between the two.
constexpr double shortestRandomPeriod = 0.008, longestRandomPeriod = 0.012;
/// The inverse mapping of the duration tier takes this many halvings per piece.
constexpr int bisectionSteps = 15;
/// The halvings that find where the output of a long stretch of source time enters or leaves the result.
constexpr int farBisectionSteps = 1100;
/// A result whose end lies this close to the sound's own end ends exactly there.
constexpr double durationSnap = 1e-12;

/// The samples from the first at or after tmin to the one before the first at or after tmax, clipped to 1..nx.
struct Stretch {
    long first, last;
    long size() const { return last - first + 1; }
};

Stretch stretchOf(const Sound &me, double tmin, double tmax) {
    return {std::max(Sampled_getIndexAtOrAfterX(me, tmin), 1L),
            std::min(Sampled_getIndexAtOrAfterX(me, tmax) - 1, me.nx)};
}

/// Adds source[i] × weight(i - first) to target[i + offset] for the samples of the stretch.
template <class Weight>
void addWeighted(const Sound &me, Stretch stretch, Sound &thee, long offset, Weight weight) {
    const auto source = me.z[1];
    auto target = thee.z[1];
    const long first = std::max(stretch.first, 1 - offset), last = std::min(stretch.last, thee.nx - offset);
    for (long i = first; i <= last; ++i)
        target[i + offset] += static_cast<float>(source[i] * weight(i - stretch.first));
}

/// The output time of every source time, the integral of the duration tier from its first point, kept as running
/// sums at the points so that an area costs one bisection instead of a walk over the points.
class DurationMap {
public:
    explicit DurationMap(const RealTier &tier) {
        const long n = tier.numberOfPoints();
        times.resize(n);
        values.resize(n);
        cumulative.resize(n);
        for (long i = 1; i <= n; ++i) {
            times[i - 1] = tier.point(i).time;
            values[i - 1] = tier.point(i).value;
            cumulative[i - 1] =
                i == 1 ? 0.0
                       : cumulative[i - 2] + (times[i - 1] - times[i - 2]) * 0.5 * (values[i - 2] + values[i - 1]);
        }
    }

    /// The integral from the first point to t (negative before it), the tier being constant beyond its ends.
    double integral(double t) const {
        if (t <= times.front())
            return (t - times.front()) * values.front();
        if (t >= times.back())
            return cumulative.back() + (t - times.back()) * values.back();
        const size_t high = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
        const size_t low = high - 1;  // times[low] <= t < times[high]
        const double value = values[low] + (values[high] - values[low]) * (t - times[low]) / (times[high] - times[low]);
        return cumulative[low] + (t - times[low]) * 0.5 * (values[low] + value);
    }

    /// The output duration of the source stretch a..b.
    double area(double a, double b) const { return integral(b) - integral(a); }

    /// The source time s in a..b at which the output time, reckoned from a, reaches `elapsed`, found in that many
    /// halvings of a..b.
    double inverse(double a, double b, double elapsed, int steps = bisectionSteps) const {
        const double atA = integral(a);
        double lo = a, hi = b;
        for (int step = 1; step <= steps; ++step) {
            const double mid = 0.5 * (lo + hi);
            if (elapsed > integral(mid) - atA)
                lo = mid;
            else
                hi = mid;
        }
        return 0.5 * (lo + hi);
    }

private:
    std::vector<double> times, values, cumulative;
};

/// Refuses what would make the walk endless or the result meaningless.
bool checkTiers(const PitchTier *pitch, const RealTier &duration) {
    for (long i = 1; i <= duration.numberOfPoints(); ++i) {
        const RealPoint &point = duration.point(i);
        if (!std::isfinite(point.time) || !std::isfinite(point.value))
            return Melder_error("The duration tier holds a value that is no finite number.");
        if (point.value < 0.0)
            return Melder_error("Relative durations must not be negative.");
    }
    if (pitch)
        for (long i = 1; i <= pitch->numberOfPoints(); ++i) {
            const RealPoint &point = pitch->point(i);
            if (!std::isfinite(point.time) || !std::isfinite(point.value))
                return Melder_error("The pitch tier holds a value that is no finite number.");
            if (point.value <= 0.0)
                return Melder_error("Pitch values must be greater than 0 Hz.");
        }
    return true;
}

/// The output side of the walk: pieces land at output times from `start` on, as long as they lie before `end`.
struct Resynthesis {
    const Sound &sound;
    const PointProcess &pulses;
    const PitchTier *pitch;
    const DurationMap &map;
    double maxT;
    Sound &result;

    double pitchAt(double t) const { return RealTier_getValueAtTime(*pitch, t); }

    /// Random pieces for the source stretch a..b, whose output starts at m. A piece reaches at most one period to
    /// either side, so that only the part of the stretch whose output lies near the result's domain gets pieces: a
    /// sound far from its pulses would otherwise take one piece every 10 ms of the time between them.
    bool voiceless(double a, double b, double m) const {
        const double reach = 2.0 * longestRandomPeriod, length = map.area(a, b);
        if (m + length < result.xmin - reach || m > result.xmax + reach)
            return true;
        if (m < result.xmin - reach) {  // halvings down to the last bit of a far-away time
            const double elapsed = result.xmin - reach - m;
            a = map.inverse(a, b, elapsed, farBisectionSteps);
            m += elapsed;
        }
        if (m + map.area(a, b) > result.xmax + reach)
            b = map.inverse(a, b, result.xmax + reach - m, farBisectionSteps);
        const double shortened = map.area(a, b);
        double period = NUMrandomUniform(shortestRandomPeriod, longestRandomPeriod);
        for (double o = m + 0.5 * period; o < m + shortened;) {
            const double s = map.inverse(a, b, o - m);
            Sound_overlapAdd_copyBell(sound, s, period, period, result, o);
            period = NUMrandomUniform(shortestRandomPeriod, longestRandomPeriod);
            if (!(o + period > o))
                return Melder_error("The output lies too far from time 0 for its voiceless stretches.");
            o += period;
        }
        return true;
    }

    /// Pieces one period of the pitch tier apart for the source stretch b..e, whose output starts at a, the first
    /// piece `half` after it. A pitch above the sampling frequency lays one piece on each sample, not many.
    bool voiced(double b, double e, double start, double half) const {
        const double length = map.area(b, e);
        for (double o = start + half; o < start + length;) {
            const double s = map.inverse(b, e, o - start);
            const double period = 1.0 / pitchAt(s);
            Sound_overlapAdd_copyBell2(sound, pulses, PointProcess_getNearestIndex(pulses, s), period, period, result,
                                       o, maxT);
            const double step = std::max(period, result.dx);
            if (!(o + step > o))
                return Melder_error("The pitch is too high to be resynthesized.");
            o += step;
        }
        return true;
    }
};

}  // namespace

void Sound_overlapAdd_copyRise(const Sound &me, double tmin, double tmax, Sound &thee, double tmaxTarget) {
    const Stretch stretch = stretchOf(me, tmin, tmax);
    if (stretch.last < stretch.first)
        return;
    const double n = static_cast<double>(stretch.size());
    const long j0 = Sampled_getIndexAtOrAfterX(thee, tmaxTarget);
    addWeighted(me, stretch, thee, j0 - stretch.last - 1,
                [n](long k) { return 0.5 * (1.0 - std::cos(NUMpi * (k + 0.5) / n)); });
}

void Sound_overlapAdd_copyFall(const Sound &me, double tmin, double tmax, Sound &thee, double tminTarget) {
    const Stretch stretch = stretchOf(me, tmin, tmax);
    if (stretch.last < stretch.first)
        return;
    const double n = static_cast<double>(stretch.size());
    const long j0 = Sampled_getIndexAtOrAfterX(thee, tminTarget);
    addWeighted(me, stretch, thee, j0 - stretch.first,
                [n](long k) { return 0.5 * (1.0 + std::cos(NUMpi * (k + 0.5) / n)); });
}

void Sound_overlapAdd_copyBell(const Sound &me, double tmid, double leftWidth, double rightWidth, Sound &thee,
                               double tmidTarget) {
    Sound_overlapAdd_copyRise(me, tmid - leftWidth, tmid, thee, tmidTarget);
    Sound_overlapAdd_copyFall(me, tmid, tmid + rightWidth, thee, tmidTarget);
}

void Sound_overlapAdd_copyBell2(const Sound &me, const PointProcess &sourcePulses, long isource, double leftWidth,
                                double rightWidth, Sound &thee, double tmidTarget, double maxT) {
    const auto &t = sourcePulses.t;
    const double tmid = t[isource];
    if (isource > 1) {
        const double period = t[isource] - t[isource - 1];
        if (period <= maxT && period < leftWidth)
            leftWidth = period;
    }
    if (isource < sourcePulses.nt) {
        const double period = t[isource + 1] - t[isource];
        if (period <= maxT && period < rightWidth)
            rightWidth = period;
    }
    Sound_overlapAdd_copyBell(me, tmid, leftWidth, rightWidth, thee, tmidTarget);
}

void Sound_overlapAdd_copyFlat(const Sound &me, double tmin, double tmax, Sound &thee, double tminTarget) {
    const Stretch stretch = stretchOf(me, tmin, tmax);
    if (stretch.last < stretch.first)
        return;
    const long offset = Sampled_getIndexAtOrAfterX(thee, tminTarget) - stretch.first;
    const auto source = me.z[1];
    auto target = thee.z[1];
    const long first = std::max(stretch.first, 1 - offset), last = std::min(stretch.last, thee.nx - offset);
    for (long i = first; i <= last; ++i)
        target[i + offset] = source[i];
}

Owned<Sound> Sound_PointProcess_PointProcess_to_Sound(const Sound &me, const PointProcess &source,
                                                      const PointProcess &target, double maxT) {
    if (source.nt < 2 || target.nt < 2)
        return Data_copy(me);
    auto thee = Sound_create(me.xmin, me.xmax, me.nx, me.dx, me.x1);
    if (!thee)
        return nullptr;
    const long n = target.nt;
    for (long k = 1; k <= n; ++k) {
        const double tmid = target.t[k];
        const double tleft = k == 1 ? me.xmin : target.t[k - 1];
        const double tright = k == n ? me.xmax : target.t[k + 1];
        double leftWidth = tmid - tleft, rightWidth = tright - tmid;
        const bool leftVoiced = k > 1 && leftWidth <= maxT, rightVoiced = k < n && rightWidth <= maxT;
        const long isource = PointProcess_getNearestIndex(source, tmid);
        if (!leftVoiced)
            leftWidth = rightWidth;
        if (!rightVoiced)
            rightWidth = leftWidth;
        if (leftVoiced && rightVoiced) {
            Sound_overlapAdd_copyBell2(me, source, isource, leftWidth, rightWidth, *thee, tmid, maxT);
        } else if (rightVoiced) {  // the start of a voiced stretch
            Sound_overlapAdd_copyBell2(me, source, isource, leftWidth, rightWidth, *thee, tmid, maxT);
            const double start = k == 1 ? tleft : 0.5 * (tleft + tmid), end = tmid - leftWidth;
            Sound_overlapAdd_copyFlat(me, start, end, *thee, start);
            Sound_overlapAdd_copyFall(me, end, tmid, *thee, end);
        } else if (leftVoiced) {  // the end of a voiced stretch
            Sound_overlapAdd_copyBell2(me, source, isource, leftWidth, rightWidth, *thee, tmid, maxT);
            const double start = tmid + rightWidth, end = k == n ? tright : 0.5 * (tmid + tright);
            Sound_overlapAdd_copyRise(me, tmid, start, *thee, start);
            Sound_overlapAdd_copyFlat(me, start, end, *thee, start);
        } else {
            const double start = k == 1 ? tleft : 0.5 * (tleft + tmid);
            const double end = k == n ? tright : 0.5 * (tmid + tright);
            Sound_overlapAdd_copyFlat(me, start, end, *thee, start);
        }
    }
    return thee;
}

Owned<Sound> Sound_PointProcess_PitchTier_DurationTier_to_Sound(const Sound &me, const PointProcess &pulses,
                                                                const PitchTier *pitch, const DurationTier &duration,
                                                                double maxT) {
    if (duration.numberOfPoints() == 0)
        return Melder_error("No duration points.");
    if (!checkTiers(pitch, duration))
        return nullptr;
    // Far from time 0 the pieces would land on one time, and the walk through the output would stand still.
    if (!Function_checkStep(me, me.dx, "sampling period"))
        return nullptr;
    const DurationMap map(duration);

    // The result is as long as the duration tier makes the whole sound.
    double xmax = me.xmin + RealTier_getArea(duration, me.xmin, me.xmax);
    if (std::fabs(xmax - me.xmax) < durationSnap)
        xmax = me.xmax;
    const long nx = NUMfloor((xmax - me.x1) / me.dx) + 1;
    if (!std::isfinite(xmax) || nx < 1)
        return Melder_error("The duration tier leaves no samples to resynthesize.");
    auto thee = Sound_create(me.xmin, xmax, nx, me.dx, me.x1);
    if (!thee)
        return nullptr;

    const Resynthesis resynthesis{me, pulses, pitch, map, maxT, *thee};
    double e = me.xmin;  // the source time at which the next voiceless stretch begins
    double shift = 0.0;  // output time minus source time at e
    if (pitch && pitch->numberOfPoints() > 0) {
        const auto &t = pulses.t;
        for (long i = 1; i <= pulses.nt;) {
            const double f = t[i], half = 0.5 / resynthesis.pitchAt(f), b = f - half;
            if (!resynthesis.voiceless(e, b, e + shift))
                return nullptr;
            shift += map.area(e, b) - (b - e);

            for (++i; i <= pulses.nt && t[i] - t[i - 1] <= maxT; ++i) {
            }
            const double u = t[i - 1], end = u + 0.5 / resynthesis.pitchAt(u);
            if (!resynthesis.voiced(b, end, b + shift, half))
                return nullptr;
            shift += map.area(b, end) - (end - b);
            e = end;
        }
    }
    if (!resynthesis.voiceless(e, me.xmax, e + shift))
        return nullptr;
    return thee;
}
