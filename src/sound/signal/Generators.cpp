/*
 * Synthesizes two kinds of test sound sample by sample into channel 1 and scales the peak to just
 * below full scale, which is optional for the gammatone. The gammatone is evaluated in closed form
 * at each sample, while the Shepard complex adds up gliding sines whose phases are accumulated.
 */
#include "sound/signal/Generators.h"

#include "sys/melder/Error.h"
#include "sys/melder/Progress.h"

#include <cmath>

namespace {

constexpr double largestSample = 0.99996948;  // just below the largest 16-bit value

}  // namespace

Owned<Sound> Sound_createFromGammaTone(double xmin, double xmax, double samplingFrequency, long gamma, double frequency,
                                       double bandwidth, double initialPhase, double addition, bool scale) {
    auto me = Sound_createSimple(xmin, xmax, samplingFrequency);
    if (!me)
        return nullptr;
    for (long i = 1; i <= me->nx; ++i) {
        // The half-sample offset keeps t above 0, as the division and the logarithm below need; t
        // runs from the sound's start, whatever xmin is.
        const double t = (i - 0.5) * me->dx;
        const double momentaryFrequency = frequency + addition / (2.0 * NUMpi * t);
        // The frequency is the derivative of the cosine's phase over 2π. With frequency = 1000 and
        // addition = -200π it is 1000 - 100 / t, so samples up to t = 0.1 are skipped.
        if (momentaryFrequency > 0.0 && momentaryFrequency < 0.5 * samplingFrequency)
            me->z[1][i] =
                static_cast<float>(std::pow(t, gamma - 1) * std::exp(-2.0 * NUMpi * bandwidth * t) *
                                   std::cos(2.0 * NUMpi * frequency * t + addition * std::log(t) + initialPhase));
    }
    if (scale)
        Vector_scalePeak(*me, largestSample);
    return me;
}

Owned<Sound> Sound_createShepardToneComplex(double xmin, double xmax, double samplingFrequency, double lowestFrequency,
                                            long numberOfComponents, double frequencyChange_st, double amplitudeRange,
                                            double octaveShiftFraction) {
    const long n = numberOfComponents;
    const double highestFrequency = lowestFrequency * std::pow(2.0, n);
    if (0.5 * samplingFrequency < highestFrequency)
        return Melder_error("{}: The highest frequency you want to generate is above the Nyquist frequency. Choose a "
                            "larger value for \"Sampling frequency\", or lower values for \"Number of components\" "
                            "or \"Lowest frequency\".",
                            "Sound_createShepardToneComplex");
    if (octaveShiftFraction < 0.0 || octaveShiftFraction >= 1.0)
        return Melder_error("{}: Octave offset fraction must be greater or equal zero and smaller than one.",
                            "Sound_createShepardToneComplex");
    const double range = std::fabs(amplitudeRange), rate = frequencyChange_st / 12.0;
    // At 4 semitones per second an octave takes 3 s, and 5 components cycle in 15 s. Without a
    // glide, 1e38 puts the wrap out of reach.
    const double octaveTime = frequencyChange_st != 0.0 ? 12.0 / std::fabs(frequencyChange_st) : 1e38;
    const double cycleTime = frequencyChange_st != 0.0 ? n * octaveTime : 1e38;
    auto me = Sound_createSimple(xmin, xmax, samplingFrequency);
    if (!me)
        return nullptr;
    const bool rising = frequencyChange_st >= 0.0;
    ProgressScope scope;
    for (long i = 1; i <= n; ++i) {
        const double k0 = rising ? i - 1 + octaveShiftFraction : i - octaveShiftFraction;
        const double restart = rising ? 0.0 : n;
        // Rising with n = 5, 3 s per octave and k0 = 3, the component reaches the top at 6 s,
        // restarts at 0 and is back at 3 after 15 s.
        const double swapTime = rising ? (n - k0) * octaveTime : k0 * octaveTime;
        double phase = 0.0, firstPhase = 0.0;
        for (long j = 1; j <= me->nx; ++j) {
            if (j % 65536 == 0 &&
                !Melder_progress((i - 1 + static_cast<double>(j) / static_cast<double>(me->nx)) / (n + 1.0),
                                 "Component {} out of {}", i, n))
                return nullptr;
            const double tau = std::fmod(Sampled_getXFromIndex(*me, j), cycleTime);
            const double k = tau <= swapTime ? k0 + rate * tau : restart + rate * (tau - swapTime);
            const double f = lowestFrequency * std::pow(2.0, k);
            // Both k = 0 and k = n give -range dB, so the jump between them leaves the loudness
            // unchanged; k = n / 2 gives 0 dB.
            const double level_dB = -range + range * (1.0 - std::cos(2.0 * NUMpi * k / n)) / 2.0;
            const double amplitude = std::pow(10.0, level_dB / 20.0);
            // Summing the phase step by step keeps the sine continuous while f glides or wraps;
            // subtracting the first phase starts each component at 0.
            phase += 2.0 * NUMpi * f * me->dx;
            if (j == 1)
                firstPhase = phase;
            me->z[1][j] = static_cast<float>(me->z[1][j] + amplitude * std::sin(phase - firstPhase));
        }
    }
    Vector_scalePeak(*me, largestSample);
    return me;
}
