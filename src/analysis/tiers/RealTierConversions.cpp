/*
 * Makes tiers from the samples of a vector, and changes the values or the set of points of a tier
 * that exists. The conversions start from an empty tier on the vector's domain and return null as
 * soon as a point is refused. The interpolation builds its result in a copy and swaps it in at the
 * very end, whereas the formula writes into its target point by point, so a failed formula can
 * leave a tier half changed.
 */
#include "analysis/tiers/RealTierConversions.h"

#include "formula/Formula.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The object comes from the class record, so the result really is a `klas` and not a plain
// `RealTier`. The assertion covers both things the cast and the call rely on: descent from
// `RealTier` and a non-null `create`.
Owned<RealTier> emptyTier(const Function &domain, const ClassRecord &klas) {
    Melder_assert(Thing_isSubclass(klas, classRealTier) && klas.create);
    auto thee = Thing_cast<RealTier>(klas.create());
    RealTier_init(*thee, domain.xmin, domain.xmax);
    return thee;
}

// The comparison is strict on the right side only, which makes a plateau count once: for 1, 3, 3,
// 2 sample 2 fails on 3 > 3 and sample 3 passes. Fewer than three samples give an empty tier.
Owned<RealTier> extrema(const Vector &me, const ClassRecord &klas, bool peaks) {
    auto thee = emptyTier(me, klas);
    constexpr long parabolic = 1;
    const ArrayView<const float> z = me.z[1];
    for (long i = 2; i < me.nx; ++i) {
        const bool isExtremum = peaks ? z[i - 1] <= z[i] && z[i] > z[i + 1] : z[i - 1] >= z[i] && z[i] < z[i + 1];
        if (!isExtremum)
            continue;
        // The window reaches half a sample beyond the neighbours of sample i, so that just those
        // three samples lie in it. With x1 = 0.5, dx = 1 and i = 3 it is 1.0 to 4.0, around the
        // samples at 1.5, 2.5 and 3.5.
        const double from = me.x1 + (i - 2.5) * me.dx, to = me.x1 + (i + 0.5) * me.dx;
        const SampledExtremum extremum =
            peaks ? Vector_getMaximumAndX(me, from, to, parabolic) : Vector_getMinimumAndX(me, from, to, parabolic);
        if (!RealTier_addPoint(*thee, extremum.x, extremum.value))
            return nullptr;
    }
    return thee;
}

}  // namespace

Owned<RealTier> Vector_to_RealTier(const Vector &me, const ClassRecord &klas) {
    auto thee = emptyTier(me, klas);
    for (long i = 1; i <= me.nx; ++i)
        if (!RealTier_addPoint(*thee, me.x1 + (i - 1) * me.dx, me.z[1][i]))
            return nullptr;
    return thee;
}

Owned<RealTier> Vector_to_RealTier_peaks(const Vector &me, const ClassRecord &klas) {
    return extrema(me, klas, true);
}

Owned<RealTier> Vector_to_RealTier_valleys(const Vector &me, const ClassRecord &klas) {
    return extrema(me, klas, false);
}

bool RealTier_interpolateQuadratically(RealTier &me, long pointsPerParabola, bool logarithmic) {
    if (pointsPerParabola < 0)
        return Melder_error("The number of points per parabola should not be negative.");
    const long n = me.numberOfPoints();
    if (logarithmic)
        for (long i = 1; i <= n; ++i)
            if (!(me.point(i).value > 0.0))
                return Melder_error("Cannot interpolate logarithmically: the value of point {} is not positive.", i);
    auto thee = Data_copy(me);
    if (!thee)
        return false;
    /* The tier keeps its points, and the new ones join them in the order in which they are made, a point at a time
       that is there already being dropped. That is the set the points of `all` give when sorted by time and then
       by that order, the first at each time kept; appended in time order, no point has to move. */
    struct Candidate {
        double time, value;
        // Breaks ties in time. The old points get 1..n and the new ones higher numbers, so an old
        // point wins from a new one at the same time.
        long order;
    };
    std::vector<Candidate> all;
    const long k = pointsPerParabola;
    // Counted in floating point, so that a huge k cannot overflow before the check. Three points
    // with k = 2 give 3 + 2 * 5 = 13; the `max` keeps an empty tier at 0 instead of a negative
    // count.
    const double count = n + std::max(n - 1, 0L) * (2.0 * k + 1.0);
    if (!(count <= RealTier_maximumNumberOfPoints))
        return Melder_error("Cannot add {} points to the tier; a tier can have at most {} points.",
                            Melder_bigInteger(count - n), Melder_bigInteger(RealTier_maximumNumberOfPoints));
    all.reserve(static_cast<size_t>(count));
    for (long i = 1; i <= n; ++i)
        all.push_back({me.point(i).time, me.point(i).value, i});
    for (long i = 1; i < n; ++i) {
        const RealPoint &left = me.point(i), &right = me.point(i + 1);
        const double tl = left.time, tr = right.time;
        double vl = left.value, vr = right.value;
        if (logarithmic) {
            vl = std::log(vl);
            vr = std::log(vr);
        }
        // Dividing a half into k + 1 steps keeps the k new points strictly inside it, apart from
        // rounding. From (0, 100) to (1, 200) with k = 1, the midpoint is (0.5, 150) and dt is
        // 0.25; the new points are 100 + 50 * 0.25 = 112.5 at 0.25 and 200 - 50 * 0.25 = 187.5 at
        // 0.75.
        const double tmid = 0.5 * (tl + tr), vmid = 0.5 * (vl + vr), dt = (tmid - tl) / (k + 1);
        const auto add = [&](double t, double v) {
            all.push_back({t, logarithmic ? std::exp(v) : v, static_cast<long>(all.size()) + 1});
        };
        for (long j = 1; j <= k; ++j) {
            const double t = tl + j * dt, relative = (t - tl) / (tmid - tl);
            add(t, vl + (vmid - vl) * relative * relative);
        }
        add(tmid, vmid);
        for (long j = 1; j <= k; ++j) {
            const double t = tmid + j * dt, relative = (tr - t) / (tr - tmid);
            add(t, vr + (vmid - vr) * relative * relative);
        }
    }
    std::sort(all.begin(), all.end(), [](const Candidate &a, const Candidate &b) {
        return a.time < b.time || (a.time == b.time && a.order < b.order);
    });
    Collection_removeAllItems(thee->points);
    for (size_t i = 0; i < all.size(); ++i)
        if ((i == 0 || all[i].time != all[i - 1].time) && !RealTier_addPoint(*thee, all[i].time, all[i].value))
            return false;
    Thing_swap(me, *thee);
    return true;
}

// The expression is compiled before the loop, so one that does not compile changes nothing. With a
// separate target the formula keeps reading the untouched values of `me`.
bool RealTier_formula(RealTier &me, std::string_view expression, RealTier *target) {
    RealTier &result = target ? *target : me;
    Melder_assert(result.numberOfPoints() >= me.numberOfPoints());
    auto formula = Formula_compile(nullptr, &me, expression, FormulaType::NUMERIC, true);
    if (!formula)
        return false;
    for (long i = 1; i <= me.numberOfPoints(); ++i) {
        double value = 0.0;
        if (!Formula_run(*formula, 0, i, &value, nullptr))
            return false;
        result.point(i).value = value;
    }
    return true;
}
