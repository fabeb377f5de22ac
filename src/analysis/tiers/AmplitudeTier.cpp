#include "analysis/tiers/AmplitudeTier.h"

#include "analysis/pulses/PulseTrain.h"

#include <cmath>

constinit const ClassRecord classAmplitudeTier = ClassRecord::of<AmplitudeTier, RealTier>();

Owned<AmplitudeTier> AmplitudeTier_create(double tmin, double tmax) {
    auto me = Thing_new<AmplitudeTier>();
    RealTier_init(*me, tmin, tmax);
    return me;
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
        if (std::isfinite(value) && !RealTier_addPoint(*thee, me.t[i], value))
            return nullptr;
    }
    return thee;
}

Owned<Sound> AmplitudeTier_to_Sound(const AmplitudeTier &me, double samplingFrequency, long interpolationDepth) {
    auto thee = PulseTrain_createSound(me.xmin, me.xmax, samplingFrequency);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.numberOfPoints(); ++i)
        Sound_addBandLimitedPulse(*thee, me.point(i).time, me.point(i).value, interpolationDepth);
    return thee;
}
