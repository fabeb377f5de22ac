/*
 * Makes tiers of dB values from intensity contours or pulses, and applies such a tier to a sound
 * as a gain. The contour conversions are thin wrappers round general `RealTier` routines. Reading
 * a contour at pulses takes two steps: the contour becomes a tier with a point per frame, and that
 * tier is then evaluated at each pulse.
 */
#include "analysis/tiers/IntensityTier.h"

#include "sys/melder/Error.h"

#include <cmath>

constinit const ClassRecord classIntensityTier = ClassRecord::of<IntensityTier, RealTier>();

Owned<IntensityTier> IntensityTier_create(double tmin, double tmax) {
    auto me = Thing_new<IntensityTier>();
    RealTier_init(*me, tmin, tmax);
    return me;
}

Owned<IntensityTier> PointProcess_upto_IntensityTier(const PointProcess &me, double value) {
    // The class record passed in and the class in the cast must agree; the same holds for the
    // three conversions below.
    return Thing_cast<IntensityTier>(PointProcess_upto_RealTier(me, value, classIntensityTier));
}

Owned<IntensityTier> Intensity_downto_IntensityTier(const Intensity &me) {
    return Thing_cast<IntensityTier>(Vector_to_RealTier(me, classIntensityTier));
}

Owned<IntensityTier> Intensity_to_IntensityTier_peaks(const Intensity &me) {
    return Thing_cast<IntensityTier>(Vector_to_RealTier_peaks(me, classIntensityTier));
}

Owned<IntensityTier> Intensity_to_IntensityTier_valleys(const Intensity &me) {
    return Thing_cast<IntensityTier>(Vector_to_RealTier_valleys(me, classIntensityTier));
}

Owned<IntensityTier> IntensityTier_PointProcess_to_IntensityTier(const IntensityTier &me, const PointProcess &pulses) {
    // Checked up front, since an empty tier has no value to give at a pulse.
    if (me.numberOfPoints() == 0)
        return Melder_error("No intensity points.");
    auto thee = IntensityTier_create(pulses.xmin, pulses.xmax);
    for (long i = 1; i <= pulses.nt; ++i) {
        const double time = pulses.t[i];
        // With points of 60 dB at 0.1 s and 70 dB at 0.3 s, a pulse at 0.2 s gets 65 dB.
        if (!RealTier_addPoint(*thee, time, RealTier_getValueAtTime(me, time)))
            return nullptr;
    }
    return thee;
}

Owned<IntensityTier> Intensity_PointProcess_to_IntensityTier(const Intensity &me, const PointProcess &pulses) {
    auto tier = Intensity_downto_IntensityTier(me);
    if (!tier)
        return nullptr;
    return IntensityTier_PointProcess_to_IntensityTier(*tier, pulses);
}

namespace {

/// Multiplies each sample of the first channel by 10^(v/20), v the tier's value (dB) at the sample's time: 0 dB
/// leaves it alone, 6.02 dB doubles it. Nothing for an empty tier.
void Sound_IntensityTier_multiply_inline(Sound &me, const IntensityTier &tier) {
    if (tier.numberOfPoints() == 0)
        return;
    for (long i = 1; i <= me.nx; ++i) {
        const double value = RealTier_getValueAtTime(tier, me.x1 + (i - 1) * me.dx);
        // The value acts as a relative gain, not as a level to reach: -20 dB multiplies the sample
        // by 0.1, and 60 dB multiplies it by 1000.
        me.z[1][i] = static_cast<float>(me.z[1][i] * std::pow(10.0, value / 20.0));
    }
}

}  // namespace

Owned<Sound> Sound_IntensityTier_multiply(const Sound &me, const IntensityTier &tier, bool scale) {
    auto thee = Data_copy(me);
    if (!thee)
        return nullptr;
    Sound_IntensityTier_multiply_inline(*thee, tier);
    // Because the peak is set after the gain, adding the same number of dB to every point does not
    // change the scaled result, apart from rounding.
    if (scale)
        Vector_scalePeak(*thee, 0.9);
    return thee;
}
