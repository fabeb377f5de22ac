#include "analysis/tiers/PitchConversions.h"

#include "sys/melder/Error.h"
#include "sys/melder/Memory.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

/// A stretch of time in which pulses are wanted.
struct Stretch {
    double from, to;
};

/// The pulses of a linear piece of the contour from (t1, f1) to (t2, f2), where the integral passes a whole number.
/// `before` is the part of a period that the integral holds at t1 (in 0..1, or 0.5 at the start), `after` that part
/// plus the piece's integral; the piece's pulses are numbered 1..floor(after).
struct Piece {
    double t1, t2, f1, f2, before, after;

    /// Periods up to which a remainder of the integral keeps all but its last ten bits, so that pulses counted back
    /// from t2 lie where the integral says.
    static constexpr double precise = 4294967296.0;

    Piece(double t1_, double t2_, double f1_, double f2_, double before_)
        : t1(t1_), t2(t2_), f1(f1_), f2(f2_), before(before_), after(before_ + 0.5 * (f1_ + f2_) * (t2_ - t1_)) {}

    double slope() const { return (f2 - f1) / (t2 - t1); }
    /// The integral of the contour from t1 to t, for t in t1..t2.
    double integralTo(double t) const {
        if (!(t > t1))
            return 0.0;
        return 0.5 * (t - t1) * (2.0 * f1 + slope() * (t - t1));
    }
    /// The part t1'..t2' of the piece, from the part of a period that the integral holds at t1' on.
    Piece part(double from, double to) const {
        const auto valueAt = [&](double t) { return t > t1 ? f1 + slope() * (t - t1) : f1; };
        const double integral = before + integralTo(from);
        return {from, to, valueAt(from), valueAt(to), integral - std::floor(integral)};
    }
    /// The time of pulse j.
    double timeOfPulse(double j) const {
        if (after < precise) {
            const double x = 2.0 * (after - j);
            return t2 - x / (f2 + std::sqrt(std::max(f2 * f2 - slope() * x, 0.0)));
        }
        const double c = 2.0 * (j - before);  // forward from t1, where a remainder would have lost its digits
        return t1 + c / (f1 + std::sqrt(std::max(f1 * f1 + slope() * c, 0.0)));
    }
};

/// The pulses of the tier that lie in the stretches (sorted, not overlapping, within the domain). Only those pulses
/// are placed: between the stretches the integral alone carries the phase, so that the work follows the stretches and
/// not the length of the domain. A piece of the contour so long that its pulses can no longer be counted exactly
/// starts counting anew at each stretch, from what its integral still tells of the phase there. Fails for a contour
/// whose integral is no finite number, and at once for more pulses than memory can hold.
Owned<PointProcess> pulsesIn(const PitchTier &me, const std::vector<Stretch> &stretches) {
    auto thee = PointProcess_create(me.xmin, me.xmax, 1000);
    const long n = me.numberOfPoints();
    if (n == 0)
        return thee;
    double numberOfPulses = 0.0;
    // Pulses from..to of the piece, after checking that they can be held.
    const auto place = [&](const Piece &piece, double from, double to) -> bool {
        numberOfPulses += to - from + 1.0;
        if (!Melder_canHold(numberOfPulses, sizeof(double)))
            return Melder_error("The pitch tier would give more pulses ({:.17g}) than memory can hold.",
                                numberOfPulses);
        for (double j = from; j <= to; j += 1.0)
            if (!PointProcess_addPoint(*thee, piece.timeOfPulse(j)))
                return false;
        return true;
    };
    const auto fail = [] { return Melder_error("(PitchTier_to_PointProcess:) Not performed."); };
    const auto notFinite = [&] {
        Melder_error("The pitch tier has a frequency that is undefined or too large.");
        return fail();
    };
    double area = 0.5;  // the first pulse comes half a period after the start
    size_t first = 0;   // the first stretch that may reach into the current piece
    for (long i = 0; i <= n; ++i) {
        const Piece piece(i == 0 ? me.xmin : me.point(i).time, i == n ? me.xmax : me.point(i + 1).time,
                          me.point(std::max(i, 1L)).value, me.point(i == n ? n : i + 1).value, area);
        if (!std::isfinite(piece.after))
            return notFinite();
        const double last = std::floor(piece.after);  // the number of pulses in the piece
        // With a negative frequency the integral goes back and forth, and a stretch does not bound its pulses.
        const bool monotonic = piece.f1 >= 0.0 && piece.f2 >= 0.0;
        double done = 0.0;  // the pulses of the piece placed so far
        while (first < stretches.size() && stretches[first].to < piece.t1)
            ++first;
        for (size_t s = first; last >= 1.0 && s < stretches.size() && stretches[s].from <= piece.t2; ++s) {
            const double from = std::max(stretches[s].from, piece.t1), to = std::min(stretches[s].to, piece.t2);
            if (piece.after >= Piece::precise) {
                const Piece part = piece.part(from, to);
                if (!std::isfinite(part.after))
                    return notFinite();
                if (part.after >= 1.0 && !place(part, 1.0, std::floor(part.after)))
                    return fail();
                continue;
            }
            double firstPulse = 1.0, lastPulse = last;
            if (monotonic) {
                // One pulse more on either side than the integral at the ends says, against rounding.
                firstPulse = std::max(done + 1.0, std::floor(area + piece.integralTo(from)));
                lastPulse = std::min(last, std::ceil(area + piece.integralTo(to)) + 1.0);
            }
            if (firstPulse <= lastPulse && !place(piece, firstPulse, lastPulse))
                return fail();
            done = std::max(done, lastPulse);
            if (!monotonic)
                break;
        }
        area = piece.after - (last >= 1.0 ? last : 0.0);
    }
    return thee;
}

/// The pulses of the tier for which `keep` holds, placed only in the stretches, which hold every time that `keep`
/// accepts.
template <class Keep>
Owned<PointProcess> keptPulses(const PitchTier &me, const std::vector<Stretch> &stretches, Keep keep) {
    auto thee = pulsesIn(me, stretches);
    if (!thee)
        return nullptr;
    thee->t.removeIf([&](double t) { return !keep(t); });
    thee->nt = thee->t.size();
    return thee;
}

/// Adds from..to to sorted stretches, joining it with the last when they meet.
void addStretch(std::vector<Stretch> &stretches, double from, double to) {
    if (!stretches.empty() && from <= stretches.back().to)
        stretches.back().to = std::max(stretches.back().to, to);
    else
        stretches.push_back({from, to});
}

/// Around the voiced frames of the Pitch, a frame wider on either side than the frames themselves.
std::vector<Stretch> voicedStretches(const Pitch &me) {
    std::vector<Stretch> stretches;
    for (long i = 1; i <= me.nx; ++i)
        if (Pitch_isVoiced_i(me, i)) {
            const double t = Sampled_getXFromIndex(me, i);
            addStretch(stretches, t - me.dx, t + me.dx);
        }
    return stretches;
}

/// Around the pairs of pulses at most maxT apart, which with half a period beyond them are the voiced stretches.
std::vector<Stretch> voicedStretches(const PointProcess &me, double maxT) {
    std::vector<Stretch> stretches;
    for (long i = 1; i < me.nt; ++i)
        if (me.t[i + 1] - me.t[i] <= maxT)
            addStretch(stretches, me.t[i] - maxT, me.t[i + 1] + maxT);
    return stretches;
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
    return pulsesIn(me, {{me.xmin, me.xmax}});
}

Owned<PointProcess> PitchTier_Pitch_to_PointProcess(const PitchTier &me, const Pitch &pitch) {
    auto thee = keptPulses(me, voicedStretches(pitch), [&](double t) { return Pitch_isVoiced_t(pitch, t); });
    if (!thee)
        return Melder_error("(Pitch_to_PointProcess:) Not performed.");
    return thee;
}

Owned<PointProcess> Pitch_to_PointProcess(const Pitch &me) {
    auto tier = Pitch_to_PitchTier(me);
    return tier ? PitchTier_Pitch_to_PointProcess(*tier, me) : nullptr;
}

Owned<PointProcess> PitchTier_Point_to_PointProcess(const PitchTier &me, const PointProcess &pulses, double maxT) {
    auto thee = keptPulses(me, voicedStretches(pulses, maxT),
                           [&](double t) { return PointProcess_isVoiced_t(pulses, t, maxT); });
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
