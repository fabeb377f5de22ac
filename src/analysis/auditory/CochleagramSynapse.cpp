/*
 * Simulates how a sound moves one place of the basilar membrane after another, and stores each
 * place as a row of a cochleagram. For each band the sound is convolved with that place's impulse
 * response, the result is optionally overwritten in place by a synapse model, and the samples are
 * then reduced to one value per frame. Places do not influence each other; only the finished row
 * outlives its iteration. Fewer than two frames, a failed creation or convolution, or a stopped
 * progress gives null, and the partial result is dropped.
 */
#include "analysis/auditory/Cochleagram.h"

#include "sound/signal/Convolution.h"
#include "sys/melder/Error.h"
#include "sys/melder/Progress.h"

#include <algorithm>
#include <cmath>

namespace {

/// The bands cover 25.6 Bark.
constexpr double barkRange = 25.6;

/// The basilar-membrane impulse response of the place with best frequency f, 50 periods long (at least a sample).
Owned<Sound> impulseResponse(double f, double samplingFrequency) {
    const double duration = 50.0 / f;
    auto me = Sound_create(0.0, duration, std::max(NUMround(duration * samplingFrequency), 1L), 1.0 / samplingFrequency,
                           0.5 / samplingFrequency);
    if (!me)
        return nullptr;
    const double khz = f / 1000.0;
    // Samples up to the delay keep the value they were created with, so the response starts late:
    // at 1000 Hz after 0.0006 + 0.00195 s = 2.55 ms, with a decay constant of 1 ms.
    const double delay = 0.0006 + 0.00195 * std::pow(khz, -0.725), decay = 0.001 * std::pow(khz, -0.663);
    for (long j = 1; j <= me->nx; ++j) {
        const double t = Sampled_getXFromIndex(*me, j) - delay;
        if (t <= 0.0)
            continue;
        const double u = t / decay;
        me->z[1][j] = static_cast<float>(u * u * u * std::exp(-u) * std::cos(2.0 * NUMpi * f * t));
    }
    return me;
}

/// The rates of the hair-cell transmitter, per second.
struct SynapseRates {
    double replenishment, loss, return_, reprocessing;
};

/// Replaces the basilar signal by the transmitter in the cleft, times 50000.
void runSynapse(Sound &basilar, const SynapseRates &rates) {
    const double T = basilar.dx, y = rates.replenishment, l = rates.loss, r = rates.return_, x = rates.reprocessing;
    const double k0 = 2000.0 * 5.0 / 305.0;  // the resting permeability
    const double a1 = 1.0 - std::exp(-2000.0 * T), ay = 1.0 - std::exp(-y * T), ax = 1.0 - std::exp(-x * T);
    const double leak = 1.0 - std::exp(-(l + r) * T), el = l * leak / (l + r), er = r * leak / (l + r);
    // The steady state of the rate equations for a zero sample, so that silence causes no onset of
    // its own: q k0 = c (l + r), x w = r c and y (1 - q) = l c. The divisions need x and l + r to
    // be nonzero.
    double c = y * k0 / (l * k0 + y * (l + r)), q = c * (l + r) / k0, w = c * r / x;
    for (float &sample : basilar.z[1]) {
        const double s = 10.0 * sample + 5.0;
        const double k = s > 0.0 ? a1 * s / (s + 300.0) : 0.0;
        const double replenish = q < 1.0 ? (1.0 - q) * ay : 0.0;
        // All flows are computed from the old stores before any store changes. What leaves one
        // store enters another, so q + c + w changes only by replenishment and loss.
        const double eject = k * q, reuptake = er * c, loss = el * c, reprocess = ax * w;
        q += replenish - eject + reprocess;
        c += eject - loss - reuptake;
        w += reuptake - reprocess;
        sample = static_cast<float>(50000.0 * c);
    }
}

/// The value of frame `frame` (from 1) of timeStep from tmin, from the signal of one place.
double frameValue(const Sound &b, double tmin, double timeStep, long frame) {
    long first, last;
    const long n = Sampled_windowToIndexRange(b, tmin + (frame - 1) * timeStep, tmin + frame * timeStep, first, last);
    if (n < 1)
        return 0.0;
    const auto y = b.z[1];
    if (n <= 2)
        return n == 1 ? y[first] : 0.5 * (y[first] + y[last]);
    // The weights fall to zero at distance h, half a frame in samples: a step of 10 ms at 10 kHz
    // gives h = 50. Dividing by the Gaussian's area, sqrt(pi / 6) h, keeps a constant signal
    // nearly unchanged, except near the ends, where skipped samples lower the sum.
    const double h = timeStep / b.dx / 2.0, floorOfGauss = std::exp(-6.0);
    const long middle = (first + last) / 2, H = static_cast<long>(h);
    double sum = 0.0;
    for (long s = middle - H; s <= middle + H; ++s) {
        if (s < 1 || s > b.nx)
            continue;  // counts as silence
        const double distance = static_cast<double>(s - middle) / h;
        sum += (std::exp(-6.0 * distance * distance) - floorOfGauss) / (1.0 - floorOfGauss) * y[s];
    }
    return sum / (std::sqrt(NUMpi / 6.0) * h);
}

}  // namespace

Owned<Cochleagram> Sound_to_Cochleagram_synapse(const Sound &me, double timeStep, double frequencyResolution,
                                                bool hasSynapse, double replenishmentRate, double lossRate,
                                                double returnRate, double reprocessingRate) {
    const double T = me.dx, duration = me.xmax - me.xmin;
    if (timeStep < T)
        timeStep = T;
    const long numberOfFrames = NUMfloor(duration / timeStep + 0.5);
    const long nf = NUMfloor(barkRange / frequencyResolution + 0.5);
    if (numberOfFrames < 2)
        return nullptr;
    auto thee = Cochleagram_create(me.xmin, me.xmax, numberOfFrames, timeStep, me.xmin + 0.5 * timeStep,
                                   frequencyResolution, nf);
    if (!thee)
        return nullptr;
    const SynapseRates rates{replenishmentRate, lossRate, returnRate, reprocessingRate};
    ProgressScope progress;
    for (long i = 1; i <= nf; ++i) {
        // The centre of band i. Low places have the longest responses: at a resolution of 0.1 the
        // first lies at 0.05 Bark, about 4.6 Hz, and its response lasts almost 11 s.
        const double f = Excitation_barkToHertz((i - 0.5) * frequencyResolution);
        if (!Melder_progress((i - 0.5) / nf, "Place {} of {}: {:.0f} Hz", i, nf, f))
            return nullptr;
        auto response = impulseResponse(f, 1.0 / T);
        if (!response)
            return nullptr;
        auto basilar = Sounds_convolve(me, *response);
        if (!basilar)
            return nullptr;
        response.reset();
        if (hasSynapse)
            runSynapse(*basilar, rates);
        auto row = thee->z[i];
        // The exact comparison also catches smaller steps, which were raised to T above; samples
        // are then copied without averaging.
        if (timeStep == T) {
            for (long k = 1; k <= numberOfFrames; ++k)
                row[k] = k <= basilar->nx ? basilar->z[1][k] : 0.0f;
        } else {
            for (long k = 1; k <= numberOfFrames; ++k)
                row[k] = static_cast<float>(frameValue(*basilar, me.xmin, timeStep, k));
        }
    }
    return thee;
}
