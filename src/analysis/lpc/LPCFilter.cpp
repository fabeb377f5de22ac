/*
 * Runs a sound through the time-varying all-pole filters of an LPC, or undoes this to get the
 * prediction error. Both directions write into a copy of the input, channel by channel, and pick
 * for each sample the frame nearest in time. Synthesis takes up to three passes per channel, which
 * must keep their order: the recursion reads early samples that the second pass sets to 0, and the
 * gain comes last so that it stays out of the recursion.
 */
#include "analysis/lpc/LPCFilter.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <cmath>

namespace {

double amplitude(const LPC &me, long k) {
    return std::sqrt(std::max(static_cast<double>(me.frame[k].gain), 0.0));
}

}  // namespace

Owned<Sound> LPC_and_Sound_filter(const LPC &me, const Sound &source, bool useGain) {
    if (me.samplingPeriod != source.dx)
        Melder_warning("LPC_and_Sound_filter: Sampling frequencies are not the same.");
    if (me.xmin != source.xmin || me.xmax != source.xmax)
        Melder_warning("LPC_and_Sound_filter: Time domains of source and filter do not match.");
    auto thee = Data_copy(source);
    if (!thee)
        return nullptr;
    const long n = thee->nx;
    for (long channel = 1; channel <= thee->ny; ++channel) {
        ArrayView<float> y = thee->z[channel];
        // Runs in place and upwards, because y[i - j] must already be output when sample i needs
        // it.
        for (long i = 1; i <= n; ++i) {
            const long iframe = Sampled_getNearestIndexToX(me, Sampled_getXFromIndex(*thee, i));
            if (iframe < 1)
                continue;
            if (iframe > me.nx)
                break;
            const LPC_Frame &frame = me.frame[iframe];
            // Near the start there are fewer past samples than coefficients: at i = 3 with 10
            // coefficients only y[2] and y[1] are used.
            const long m = std::min(frame.nCoefficients, i - 1);
            double sum = 0.0;
            for (long j = 1; j <= m; ++j)
                sum += frame.a[j] * y[i - j];
            y[i] = static_cast<float>(y[i] - sum);
        }
        for (long i = 1; i <= n; ++i) {
            const long iframe = Sampled_getNearestIndexToX(me, Sampled_getXFromIndex(*thee, i));
            if (iframe < 1 || iframe > me.nx)
                y[i] = 0.0f;
        }
        if (!useGain)
            continue;
        for (long i = 1; i <= n; ++i) {
            // The sample's position in frames, counted from 1: with x1 = 0.1, dx = 0.01 and a
            // sample at 0.1025, r = 1.25, so frame 1 weighs 0.75 and frame 2 weighs 0.25.
            const double r = (Sampled_getXFromIndex(*thee, i) - me.x1) / me.dx + 1.0;
            const long k = NUMfloor(r);
            const double phi = r - k;
            double gain = 0.0;
            // Beyond either end the missing neighbour counts as amplitude 0, so frame[0] and
            // frame[nx + 1] are not read.
            if (k < 0 || k > me.nx)
                gain = 0.0;
            else if (k == 0)
                gain = amplitude(me, 1) * phi;
            else if (k == me.nx)
                gain = amplitude(me, me.nx) * (1.0 - phi);
            else
                gain = amplitude(me, k) * (1.0 - phi) + amplitude(me, k + 1) * phi;
            y[i] = static_cast<float>(y[i] * gain);
        }
    }
    return thee;
}

Owned<Sound> LPC_and_Sound_filterInverse(const LPC &me, const Sound &sound) {
    if (me.samplingPeriod != sound.dx)
        Melder_warning("LPC_and_Sound_filterInverse: Sampling frequencies are not the same.");
    if (me.xmin != sound.xmin || me.xmax != sound.xmax)
        return Melder_error("LPC_and_Sound_filterInverse: Domains of LPC and Sound are not equal.");
    auto thee = Data_copy(sound);
    if (!thee)
        return nullptr;
    for (long channel = 1; channel <= sound.ny; ++channel) {
        // The past comes from the unfiltered input, so overwriting e does not disturb later sums.
        ArrayView<const float> x = sound.z[channel];
        ArrayView<float> e = thee->z[channel];
        for (long i = 1; i <= sound.nx; ++i) {
            const long iframe = Sampled_getNearestIndexToX(me, Sampled_getXFromIndex(sound, i));
            if (iframe < 1 || iframe > me.nx) {
                e[i] = 0.0f;
                continue;
            }
            const LPC_Frame &frame = me.frame[iframe];
            const long m = std::min(frame.nCoefficients, i - 1);
            double sum = x[i];
            for (long j = 1; j <= m; ++j)
                sum += frame.a[j] * x[i - j];
            e[i] = static_cast<float>(sum);
        }
    }
    return thee;
}
