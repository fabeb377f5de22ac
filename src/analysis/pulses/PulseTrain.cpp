/*
 * Turns pulse times into sampled sound by adding a short waveform per pulse to a zeroed sound. The
 * waveform is either a band-limited pulse or the derivative of a glottal flow with a decaying
 * tail. A Pitch or PitchTier is first converted to pulses, while an AmplitudeTier supplies times
 * and heights directly. Humming passes a finished pulse sound through a fixed set of formants. The
 * playing functions build the sound for the whole domain and only then play the range asked for.
 */
#include "analysis/pulses/PulseTrain.h"

#include "analysis/tiers/PitchConversions.h"
#include "sound/audio/SoundAudio.h"
#include "sound/signal/Filters.h"
#include "sys/melder/Error.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The height of a pulse without adaptation, and the peak to which the phonation is scaled.
// Overlapping band-limited pulses add up and may exceed it, as the pulse train is not scaled
// afterwards.
constexpr double pulsePeak = 0.9;

// Paired by position with the bandwidths below; the count 6 is repeated where both are passed to
// the filter.
constexpr std::array<float, 6> humFrequencies{600.0f, 1400.0f, 2400.0f, 3400.0f, 4500.0f, 5500.0f};
constexpr std::array<float, 6> humBandwidths{50.0f, 100.0f, 200.0f, 300.0f, 400.0f, 500.0f};

// Samples count from 1, and the index is not checked against the length.
double sampleTime(const Sound &me, long i) {
    return me.x1 + (i - 1) * me.dx;
}

/// The zeroed sound of floor((xmax - xmin) samplingFrequency) + 1 samples, centred in xmin..xmax. Null with a message
/// when it cannot be made.
[[nodiscard]] Owned<Sound> PulseTrain_createSound(double xmin, double xmax, double samplingFrequency) {
    // Counted as a double and checked before it becomes an integer. From 0 to 1 s at 44100 Hz this
    // gives 44101 samples, and the centring puts the first at 0 and the last at 1 s.
    const double numberOfSamples = std::floor((xmax - xmin) * samplingFrequency) + 1.0;
    if (!Sound_checkNumberOfSamples(numberOfSamples))
        return nullptr;
    const long n = NUMtruncate(numberOfSamples);
    const double dx = 1.0 / samplingFrequency;
    return Sound_create(xmin, xmax, n, dx, 0.5 * (xmin + xmax) - 0.5 * (n - 1) * dx);
}

}  // namespace

// Adds a sinc, tapered by a raised cosine, to what the samples already hold, so that neighbouring
// pulses can overlap. The centre is the exact time t and need not fall on a sample.
void Sound_addBandLimitedPulse(Sound &me, double t, double amplitude, long interpolationDepth) {
    const long mid = Sampled_getNearestIndexToX(me, t);
    const long begin = std::max(1L, mid - interpolationDepth), end = std::min(me.nx, mid + interpolationDepth);
    // A pulse further outside the sound than the depth reaches contributes nothing.
    if (end < begin)
        return;
    ArrayView<float> sample = me.z[1];
    // sin (angle + pi) = -sin (angle): the sine is computed once and changes sign from sample to sample.
    double angle = NUMpi * (sampleTime(me, begin) - t) / me.dx;
    double halfAmpSinAngle = 0.5 * amplitude * std::sin(angle);
    // The taper would reach 0 one sample past each end. Near an edge the two sides differ: a depth
    // of 50 around sample 10 gives 10 on the left and 51 on the right.
    const double leftHalfWidth = mid - begin + 1, rightHalfWidth = end - mid + 1;
    for (long j = begin; j <= end; ++j) {
        // At the centre sin (angle) / angle tends to 1; the full amplitude is added directly to
        // avoid 0 / 0.
        if (std::fabs(angle) < 1e-6)
            sample[j] += static_cast<float>(amplitude);
        else if (angle < 0.0)
            sample[j] += static_cast<float>(halfAmpSinAngle * (1.0 + std::cos(angle / leftHalfWidth)) / angle);
        else
            sample[j] += static_cast<float>(halfAmpSinAngle * (1.0 + std::cos(angle / rightHalfWidth)) / angle);
        angle += NUMpi;
        halfAmpSinAngle = -halfAmpSinAngle;
    }
}

Owned<Sound> PointProcess_to_Sound_pulseTrain(const PointProcess &me, double samplingFrequency, double adaptationFactor,
                                              double adaptationTime, long interpolationDepth) {
    auto thee = PulseTrain_createSound(me.xmin, me.xmax, samplingFrequency);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nt; ++i) {
        const double t = me.t[i];
        double amplitude = pulsePeak;
        // A pulse that follows silence starts softer. With a factor of 0.7, a run of close pulses
        // begins at 0.441, then 0.63, then 0.9. The checks on i come first, because they keep the
        // indices i - 2 and i - 1 from falling below 1.
        if (i <= 2 || t - adaptationTime > me.t[i - 2]) {
            amplitude *= adaptationFactor;
            if (i == 1 || t - adaptationTime > me.t[i - 1])
                amplitude *= adaptationFactor;
        }
        Sound_addBandLimitedPulse(*thee, t, amplitude, interpolationDepth);
    }
    return thee;
}

namespace {

/// The flow x^power1 - x^power2 of the glottal model and its derivative, on the open phase 0..1.
struct GlottalFlow {
    // For positive powers the flow is 0 at both ends of the open phase, and positive in between
    // when power1 is the smaller.
    double power1, power2;

    double flow(double x) const { return std::pow(x, power1) - std::pow(x, power2); }
    double derivative(double x) const {
        return power1 * std::pow(x, power1 - 1.0) - power2 * std::pow(x, power2 - 1.0);
    }
    /// The point of the open phase at which the flow is cut off: the point past the flow's maximum from which the
    /// derivative would bring the remaining flow to zero in the collision phase (both relative to the open phase).
    double closingPoint(double relativeCollisionPhase) const {
        // The lower bound is the flow's maximum, where the derivative is 0: for powers 3 and 4 it
        // is 0.75. From there to 1 the ratio of flow to rate of fall drops from very large to 0,
        // so halving the interval closes in on the point wanted. For a relative collision phase of
        // 0.15 that point is 0.9: flow 0.0729, derivative -0.486.
        double lower = std::pow(power1 / power2, 1.0 / (power2 - power1)), upper = 1.0, x = 0.5 * (lower + upper);
        for (int step = 1; step <= 50; ++step) {
            x = 0.5 * (lower + upper);
            if (-flow(x) / derivative(x) > relativeCollisionPhase)
                lower = x;
            else
                upper = x;
        }
        return x;
    }
};

/// The period of pulse i: the interval to the previous pulse, else to the next, when it lies in 0..maximumPeriod; an
/// interval of 0 (two pulses at one time) is no period.
double periodOfPulse(const PointProcess &me, long i, double maximumPeriod) {
    // With a maximum of 0.02 s, pulses at 0.10, 0.11 and 0.50 s all get 0.01 s: the first from its
    // successor, the second from its predecessor, and the last as half the maximum.
    auto admissible = [&](double period) { return period > 0.0 && period <= maximumPeriod; };
    if (i >= 2 && admissible(me.t[i] - me.t[i - 1]))
        return me.t[i] - me.t[i - 1];
    if (i < me.nt && admissible(me.t[i + 1] - me.t[i]))
        return me.t[i + 1] - me.t[i];
    return 0.5 * maximumPeriod;
}

}  // namespace

Owned<Sound> PointProcess_to_Sound_phonation(const PointProcess &me, double samplingFrequency, double adaptationFactor,
                                             double maximumPeriod, double openPhase, double collisionPhase,
                                             double power1, double power2) {
    // Equal powers would make the flow 0 everywhere and the divisor of `a` below 0 as well.
    if (power1 == power2)
        return Melder_error("Power 1 and power 2 should differ.");
    auto thee = PulseTrain_createSound(me.xmin, me.xmax, samplingFrequency);
    if (!thee)
        return nullptr;
    const GlottalFlow model{power1, power2};
    // Takes the sign of power2 - power1, as does the flow, so for positive powers their product is
    // positive whichever is larger: 3 and 4 give 8, 4 and 3 give -8.
    const double a = (1.0 + power1 + power2) / (power2 - power1);
    // The part of the period from opening to closing. An open phase of 0.7 and a collision phase
    // of 0.105 have a ratio of 0.15, which for powers 3 and 4 gives 0.7 * 0.9 = 0.63. Without a
    // collision phase the flow runs on to its natural end.
    const double te = collisionPhase <= 0.0 ? openPhase : openPhase * model.closingPoint(collisionPhase / openPhase);
    const double dx = thee->dx;
    ArrayView<float> sample = thee->z[1];
    for (long i = 1; i <= me.nt; ++i) {
        const double t = me.t[i];
        const long j = Sampled_getNearestIndexToX(*thee, t);
        const double period = periodOfPulse(me, i, maximumPeriod);
        const double K = openPhase * period;  // the time scale of the flow
        // Dividing by the time scale makes the derivative larger for shorter periods: half the
        // period doubles it.
        double amplitude = a / K;
        if (i <= 2 || me.t[i - 1] - maximumPeriod > me.t[i - 2]) {
            amplitude *= adaptationFactor;
            if (i == 1 || me.t[i] - maximumPeriod > me.t[i - 1])
                amplitude *= adaptationFactor;
        }
        // The open phase: the flow's derivative from the opening at t - M up to the pulse.
        const double M = te * period, opening = t - M;
        // The pulse marks the closing, so the open phase is written backwards in time from it,
        // clipped to the sound.
        const long kmin = std::max(1L, j - NUMfloor(M / dx)), kmax = std::min(j, thee->nx);
        for (long k = kmin; k <= kmax; ++k) {
            const double phase = (sampleTime(*thee, k) - opening) / K;
            // Rounding to samples can put the first one at or before the opening; such a phase
            // must not reach the powers in the derivative.
            if (phase > 0.0)
                sample[k] += static_cast<float>(amplitude * model.derivative(phase));
        }
        // The collision: the flow left at the closing decays exponentially at the rate at which it was falling.
        const double q = M / K, flow = amplitude * K * model.flow(q);
        // Without a collision phase q is 1 and the flow there is 0, so no tail is added.
        if (flow > 0.0) {
            const double derivative = amplitude * model.derivative(q);
            // The time in which the flow would reach 0 if it kept falling at this rate, which
            // comes to about collisionPhase * period. The negated test below also turns away a
            // value that is not a number.
            const double tau = -flow / derivative;
            if (!(tau > 0.0) || !std::isfinite(tau))
                continue;
            const double decay = std::exp(-dx / tau);
            // After 20 time constants the tail has shrunk to about 2e-9 of its start, so it is cut
            // there.
            const long first = std::max(j + 1, 1L), last = std::min(thee->nx, j + NUMfloor(20.0 * tau / dx));
            if (last < first)
                continue;
            // The tail continues from the derivative at the closing. If the pulse lies before the
            // sound, the power makes up for the skipped samples: for j = -3 the first sample
            // written is 1, four steps on.
            double value = derivative * std::pow(decay, static_cast<double>(first - j));
            for (long m = first; m <= last; ++m) {
                sample[m] += static_cast<float>(value);
                value *= decay;
            }
        }
    }
    // Scaling comes last, once all pulses and tails have been summed, so the individual amplitudes
    // matter only relative to each other.
    Vector_scalePeak(*thee, pulsePeak);
    return thee;
}

namespace {

/// Filters the sound over tmin..tmax (tmax <= tmin: the whole sound) through formants at 600, 1400, 2400, 3400, 4500
/// and 5500 Hz with bandwidths 50, 100, 200, 300, 400 and 500 Hz (`Sound_filterThroughFormants`).
[[nodiscard]] bool Sound_filterThroughHumFormants(Sound &me, double tmin, double tmax) {
    return Sound_filterThroughFormants(me, tmin, tmax, ArrayView<const float>(humFrequencies.data(), 6),
                                       ArrayView<const float>(humBandwidths.data(), 6));
}

// Spans the whole domain of the pulses, whichever part is to be heard, and passes on null when the
// sound cannot be made.
Owned<Sound> playbackPulseTrain(const PointProcess &me) {
    return PointProcess_to_Sound_pulseTrain(me, PulsePlayback::samplingFrequency, PulsePlayback::adaptationFactor,
                                            PulsePlayback::adaptationTime, PulsePlayback::interpolationDepth);
}

/// Plays the sound over tmin..tmax, the whole domain when tmax <= tmin.
void playRange(const Sound &me, double tmin, double tmax) {
    Function_defaultRange(me, tmin, tmax);
    Sound_playPart(me, tmin, tmax);
}

}  // namespace

// Because the pulses before tmin are synthesised too, adaptation does not start anew at the
// beginning of the part played.
bool PointProcess_playPart(const PointProcess &me, double tmin, double tmax) {
    auto sound = playbackPulseTrain(me);
    if (!sound)
        return false;
    playRange(*sound, tmin, tmax);
    return true;
}

bool PointProcess_play(const PointProcess &me) {
    return PointProcess_playPart(me, me.xmin, me.xmax);
}

bool PointProcess_hum(const PointProcess &me, double tmin, double tmax) {
    auto sound = playbackPulseTrain(me);
    // The filter changes the sound in place, over the same range that is then played.
    if (!sound || !Sound_filterThroughHumFormants(*sound, tmin, tmax))
        return false;
    playRange(*sound, tmin, tmax);
    return true;
}

Owned<Sound> PointProcess_to_Sound_hum(const PointProcess &me) {
    auto sound = playbackPulseTrain(me);
    // The empty range 0..0 stands for the whole sound.
    if (!sound || !Sound_filterThroughHumFormants(*sound, 0.0, 0.0))
        return nullptr;
    return sound;
}

namespace {

/// The sound that `make` makes from the tier's pulses, hummed over the whole sound when `hum`.
template <class Make>
Owned<Sound> fromPitchTierPulses(const PitchTier &me, bool hum, Make make) {
    // The pulses exist only during this call, so `make` has to finish its sound before returning.
    auto pulses = PitchTier_to_PointProcess(me);
    if (!pulses)
        return nullptr;
    auto sound = make(*pulses);
    if (!sound || (hum && !Sound_filterThroughHumFormants(*sound, 0.0, 0.0)))
        return nullptr;
    return sound;
}

}  // namespace

Owned<Sound> PitchTier_to_Sound_pulseTrain(const PitchTier &me, double samplingFrequency, double adaptationFactor,
                                           double adaptationTime, long interpolationDepth, bool hum) {
    // The parameters are captured by reference, which works because the callback runs before this
    // function returns.
    return fromPitchTierPulses(me, hum, [&](const PointProcess &pulses) {
        return PointProcess_to_Sound_pulseTrain(pulses, samplingFrequency, adaptationFactor, adaptationTime,
                                                interpolationDepth);
    });
}

Owned<Sound> PitchTier_to_Sound_phonation(const PitchTier &me, double samplingFrequency, double adaptationFactor,
                                          double maximumPeriod, double openPhase, double collisionPhase, double power1,
                                          double power2, bool hum) {
    return fromPitchTierPulses(me, hum, [&](const PointProcess &pulses) {
        return PointProcess_to_Sound_phonation(pulses, samplingFrequency, adaptationFactor, maximumPeriod, openPhase,
                                               collisionPhase, power1, power2);
    });
}

// The hum filter goes over the whole sound here, and the range limits only the playing.
bool PitchTier_playPart(const PitchTier &me, double tmin, double tmax, bool hum) {
    auto sound = PitchTier_to_Sound_pulseTrain(me, PulsePlayback::samplingFrequency, PulsePlayback::adaptationFactor,
                                               PulsePlayback::adaptationTime, PulsePlayback::interpolationDepth, hum);
    if (!sound)
        return false;
    playRange(*sound, tmin, tmax);
    return true;
}

bool PitchTier_playPulses(const PitchTier &me) {
    return PitchTier_playPart(me, me.xmin, me.xmax, false);
}

bool PitchTier_hum(const PitchTier &me) {
    return PitchTier_playPart(me, me.xmin, me.xmax, true);
}

// The range limits only the filtering: the sound returned covers the whole domain, and without
// `hum` the two times have no effect.
Owned<Sound> Pitch_to_Sound(const Pitch &me, double tmin, double tmax, bool hum) {
    auto pulses = Pitch_to_PointProcess(me);
    Owned<Sound> sound = pulses ? playbackPulseTrain(*pulses) : nullptr;
    if (!sound || (hum && !Sound_filterThroughHumFormants(*sound, tmin, tmax)))
        return Melder_error("Pitch_to_Sound: not performed.");
    return sound;
}

bool Pitch_play(const Pitch &me, double tmin, double tmax) {
    auto sound = Pitch_to_Sound(me, tmin, tmax, false);
    // On failure `Pitch_to_Sound` has already given its message, and this one follows it.
    if (!sound)
        return Melder_error("Pitch_play: not played.");
    playRange(*sound, tmin, tmax);
    return true;
}

bool Pitch_hum(const Pitch &me, double tmin, double tmax) {
    auto sound = Pitch_to_Sound(me, tmin, tmax, true);
    if (!sound)
        return Melder_error("Pitch_hum: not played.");
    playRange(*sound, tmin, tmax);
    return true;
}

// The tier's values serve directly as pulse heights, without adaptation or scaling to a peak: a
// value of 0.5 at a sample's time adds 0.5 to that sample.
Owned<Sound> AmplitudeTier_to_Sound(const AmplitudeTier &me, double samplingFrequency, long interpolationDepth) {
    auto thee = PulseTrain_createSound(me.xmin, me.xmax, samplingFrequency);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.numberOfPoints(); ++i)
        Sound_addBandLimitedPulse(*thee, me.point(i).time, me.point(i).value, interpolationDepth);
    return thee;
}
