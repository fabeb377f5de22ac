/*
 * Converts tiers between decibels and pascals, uses a pressure contour as a gain on a sound, and
 * samples a sound at pulse times. Both conversions run through one copying helper and differ only
 * in the function applied to each value. The copying form of the multiplication works on a
 * duplicate, so the caller's sound stays unchanged.
 */
#include "analysis/tiers/AmplitudeTier.h"

#include <cmath>

constinit const ClassRecord classAmplitudeTier = ClassRecord::of<AmplitudeTier, RealTier>();

Owned<AmplitudeTier> AmplitudeTier_create(double tmin, double tmax) {
    auto me = Thing_new<AmplitudeTier>();
    RealTier_init(*me, tmin, tmax);
    return me;
}

namespace {

constexpr double referencePressure = 2e-5;  // Pa, 0 dB

/// The tier given, with my times and `convert` of my values.
template <class Tier, class Convert>
Owned<Tier> convertedCopy(const RealTier &me, Owned<Tier> thee, Convert convert) {
    for (long i = 1; i <= me.numberOfPoints(); ++i)
        if (!RealTier_addPoint(*thee, me.point(i).time, convert(me.point(i).value)))
            return nullptr;
    return thee;
}

}  // namespace

Owned<AmplitudeTier> IntensityTier_to_AmplitudeTier(const IntensityTier &me) {
    // For example, 94 dB becomes 10^4.7 times 2e-5, about 1 Pa.
    return convertedCopy(me, AmplitudeTier_create(me.xmin, me.xmax),
                         [](double dB) { return std::pow(10.0, dB / 20.0) * referencePressure; });
}

Owned<IntensityTier> AmplitudeTier_to_IntensityTier(const AmplitudeTier &me, double threshold_dB) {
    const double threshold = std::pow(10.0, threshold_dB / 20.0) * referencePressure;
    return convertedCopy(me, IntensityTier_create(me.xmin, me.xmax), [&](double value) {
        const double magnitude = std::fabs(value);
        // The strict comparison keeps zero away from the logarithm: a value of 0, and also a NaN,
        // ends up as threshold_dB. The sign is lost, so 0.02 and -0.02 Pa both give 60 dB if the
        // threshold is lower.
        return magnitude > threshold ? 20.0 * std::log10(magnitude / referencePressure) : threshold_dB;
    });
}

void Sound_AmplitudeTier_multiply_inline(Sound &me, const AmplitudeTier &tier) {
    if (tier.numberOfPoints() == 0)
        return;
    ArrayView<float> sample = me.z[1];
    for (long i = 1; i <= me.nx; ++i)
        sample[i] = static_cast<float>(sample[i] * RealTier_getValueAtTime(tier, me.x1 + (i - 1) * me.dx));
}

Owned<Sound> Sound_AmplitudeTier_multiply(const Sound &me, const AmplitudeTier &tier) {
    auto thee = Data_copy(me);
    if (!thee)
        return nullptr;
    Sound_AmplitudeTier_multiply_inline(*thee, tier);
    // Scaling after the gain discards the tier's overall level: doubling every value of the tier
    // gives the same result. An empty tier skips the gain but not this step.
    Vector_scalePeak(*thee, 0.9);
    return thee;
}

Owned<AmplitudeTier> PointProcess_Sound_to_AmplitudeTier_point(const PointProcess &me, const Sound &sound) {
    long imin, imax;
    if (PointProcess_getWindowPoints(me, me.xmin, me.xmax, imin, imax) < 3)
        return nullptr;
    auto thee = AmplitudeTier_create(me.xmin, me.xmax);
    for (long i = imin; i <= imax; ++i) {
        const double value = Vector_getValueAtX(sound, me.t[i], 4);
        // A value that is not finite skips the insertion, so only a failed insertion discards the
        // tier. The result can therefore hold fewer points than there are pulses.
        if (std::isfinite(value) && !RealTier_addPoint(*thee, me.t[i], value))
            return nullptr;
    }
    return thee;
}
