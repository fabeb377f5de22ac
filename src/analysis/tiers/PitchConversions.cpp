#include "analysis/tiers/PitchConversions.h"

#include "sys/melder/Error.h"

#include <cmath>

namespace {

/// The tier's value at each of the given times, on the given domain.
template <class Times>
Owned<PitchTier> valuesAtTimes(const PitchTier &me, double tmin, double tmax, long n, Times timeOf) {
    auto thee = PitchTier_create(tmin, tmax);
    for (long i = 1; i <= n; ++i) {
        const double t = timeOf(i);
        if (!RealTier_addPoint(*thee, t, RealTier_getValueAtTime(me, t)))
            return nullptr;
    }
    return thee;
}

/// The pulses of the tier for which `keep` holds.
template <class Keep>
Owned<PointProcess> keptPulses(const PitchTier &me, Keep keep) {
    auto thee = PitchTier_to_PointProcess(me);
    if (!thee)
        return nullptr;
    thee->t.removeIf([&](double t) { return !keep(t); });
    thee->nt = thee->t.size();
    return thee;
}

}  // namespace

Owned<PitchTier> Pitch_to_PitchTier(const Pitch &me) {
    auto thee = PitchTier_create(me.xmin, me.xmax);
    for (long i = 1; i <= me.nx; ++i) {
        const double frequency = me.frame[i].candidate[1].frequency;
        if (frequency != 0.0 && frequency < me.ceiling &&
            !RealTier_addPoint(*thee, Sampled_getXFromIndex(me, i), frequency))
            return Melder_error("(Pitch_to_PitchTier: ) Not performed.");
    }
    return thee;
}

Owned<PitchTier> PointProcess_to_PitchTier(const PointProcess &me, double maximumInterval) {
    auto thee = PitchTier_create(me.xmin, me.xmax);
    for (long i = 1; i < me.nt; ++i) {
        const double interval = me.t[i + 1] - me.t[i];
        if (interval <= maximumInterval && !RealTier_addPoint(*thee, me.t[i] + 0.5 * interval, 1.0 / interval))
            return Melder_error("(PointProcess_to_PitchTier:) Not performed.");
    }
    return thee;
}

Owned<PitchTier> PitchTier_PointProcess_to_PitchTier(const PitchTier &me, const PointProcess &pulses) {
    if (me.numberOfPoints() == 0)
        return Melder_error("No pitch points.");
    return valuesAtTimes(me, pulses.xmin, pulses.xmax, pulses.nt, [&](long i) { return pulses.t[i]; });
}

Owned<PitchTier> Pitch_PointProcess_to_PitchTier(const Pitch &me, const PointProcess &pulses) {
    auto tier = Pitch_to_PitchTier(me);
    return tier ? PitchTier_PointProcess_to_PitchTier(*tier, pulses) : nullptr;
}

Owned<PitchTier> PitchTier_AnyTier_to_PitchTier(const PitchTier &me, const AnyTier &tier) {
    if (me.numberOfPoints() == 0)
        return Melder_error("No pitch points.");
    auto thee = valuesAtTimes(me, std::min(me.xmin, tier.xmin), std::max(me.xmax, tier.xmax), tier.numberOfPoints(),
                              [&](long i) { return tier.timeOfPoint(i); });
    if (!thee)
        return Melder_error("(Pitch_AnyTier_to_PitchTier:) Not performed.");
    return thee;
}

Owned<PitchTier> Pitch_AnyTier_to_PitchTier(const Pitch &me, const AnyTier &tier, Pitch_CheckMethod checkMethod) {
    if (checkMethod == Pitch_CheckMethod::interpolateContour) {
        auto contour = Pitch_to_PitchTier(me);
        auto thee = contour ? PitchTier_AnyTier_to_PitchTier(*contour, tier) : nullptr;
        if (!thee)
            return Melder_error("(Pitch_AnyTier_to_PitchTier:) Not performed.");
        return thee;
    }
    auto thee = PitchTier_create(std::min(me.xmin, tier.xmin), std::max(me.xmax, tier.xmax));
    for (long i = 1; i <= tier.numberOfPoints(); ++i) {
        const double t = tier.timeOfPoint(i), frequency = Pitch_getValueAtTime(me, t, Pitch_Unit::hertz, true);
        if (!NUMdefined(frequency) && checkMethod == Pitch_CheckMethod::fail) {
            Melder_error("No periodicity at time {:.8g}.", t);
            return Melder_error("(Pitch_AnyTier_to_PitchTier:) Not performed.");
        }
        if (!RealTier_addPoint(*thee, t, frequency))
            return Melder_error("(Pitch_AnyTier_to_PitchTier:) Not performed.");
    }
    return thee;
}

Owned<Pitch> Pitch_PitchTier_to_Pitch(const Pitch &me, const PitchTier &tier) {
    if (tier.numberOfPoints() == 0)
        return Melder_error("No pitch points.");
    auto thee = Data_copy(me);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= thee->nx; ++i) {
        Pitch_Frame &frame = thee->frame[i];
        Pitch_Candidate &first = frame.candidate[1];
        if (first.frequency > 0.0 && first.frequency <= thee->ceiling)
            first.frequency = RealTier_getValueAtTime(tier, Sampled_getXFromIndex(*thee, i));
        first.strength = 0.9;
        frame.candidate.resize(1);
        frame.nCandidates = 1;
    }
    return thee;
}

Owned<PointProcess> PitchTier_to_PointProcess(const PitchTier &me) {
    auto thee = PointProcess_create(me.xmin, me.xmax, 1000);
    const long n = me.numberOfPoints();
    if (n == 0)
        return thee;
    double area = 0.5;  // the first pulse comes half a period after the start
    for (long i = 0; i <= n; ++i) {
        const double t1 = i == 0 ? me.xmin : me.point(i).time, t2 = i == n ? me.xmax : me.point(i + 1).time;
        const double f1 = me.point(std::max(i, 1L)).value, f2 = me.point(i == n ? n : i + 1).value;
        area += 0.5 * (f1 + f2) * (t2 - t1);
        if (!std::isfinite(area)) {
            Melder_error("The pitch tier has a frequency that is undefined or too large.");
            return Melder_error("(PitchTier_to_PointProcess:) Not performed.");
        }
        while (area >= 1.0) {
            area -= 1.0;
            // The time before t2 at which the integral of the line from f1 to f2 up to t2 equals the area left.
            const double x = 2.0 * area, slope = (f2 - f1) / (t2 - t1);
            const double discriminant = std::max(f2 * f2 - slope * x, 0.0);
            if (!PointProcess_addPoint(*thee, t2 - x / (f2 + std::sqrt(discriminant))))
                return Melder_error("(PitchTier_to_PointProcess:) Not performed.");
        }
    }
    return thee;
}

Owned<PointProcess> PitchTier_Pitch_to_PointProcess(const PitchTier &me, const Pitch &pitch) {
    auto thee = keptPulses(me, [&](double t) { return Pitch_isVoiced_t(pitch, t); });
    if (!thee)
        return Melder_error("(Pitch_to_PointProcess:) Not performed.");
    return thee;
}

Owned<PointProcess> Pitch_to_PointProcess(const Pitch &me) {
    auto tier = Pitch_to_PitchTier(me);
    return tier ? PitchTier_Pitch_to_PointProcess(*tier, me) : nullptr;
}

Owned<PointProcess> PitchTier_Point_to_PointProcess(const PitchTier &me, const PointProcess &pulses, double maxT) {
    auto thee = keptPulses(me, [&](double t) { return PointProcess_isVoiced_t(pulses, t, maxT); });
    if (!thee)
        return Melder_error("(Pitch_to_PointProcess:) Not performed.");
    return thee;
}

bool PointProcess_isVoiced_t(const PointProcess &me, double t, double maxT) {
    const long i = PointProcess_getNearestIndex(me, t);
    if (i == 0)
        return false;
    const double ti = me.t[i];
    const bool leftCounts = i >= 2 && ti - me.t[i - 1] <= maxT;
    const bool rightCounts = i < me.nt && me.t[i + 1] - ti <= maxT;
    if ((leftCounts && t <= ti) || (rightCounts && t >= ti))
        return true;
    // Within half a period beyond a pulse that ends or starts a voiced stretch.
    return (leftCounts && t < 1.5 * ti - 0.5 * me.t[i - 1]) || (rightCounts && t > 1.5 * ti - 0.5 * me.t[i + 1]);
}
