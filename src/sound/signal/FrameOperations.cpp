/*
 * Multiplies, copies and measures stretches of samples in channel 1 alone. Times become sample
 * numbers by rounding to the nearest index, which may fall outside 1..nx, so the operations that
 * take times clamp, zero-fill or shorten before they read. Sums are gathered in double, although
 * the samples are floats.
 */
#include "sound/signal/FrameOperations.h"

#include <cmath>

namespace {

/// The samples nearest to the two times, clamped into 1..nx.
IndexRange nearestSamples(const Sound &me, double fromTime, double toTime) {
    // Each end is clamped on one side only, so a stretch wholly outside comes out empty: with nx =
    // 100, indices 120 and 130 give 120..100.
    return {std::max(Sampled_getNearestIndexToX(me, fromTime), 1L),
            std::min(Sampled_getNearestIndexToX(me, toTime), me.nx)};
}

}  // namespace

long Sounds_multiplyInPlace(Sound &me, const Sound &thee) {
    const long n = std::min(me.nx, thee.nx);
    for (long i = 1; i <= n; ++i)
        me.z[1][i] *= thee.z[1][i];
    return n;
}

void Sound_copySamplesInto(const Sound &me, Sound &thee, double time) {
    const long i0 = Sampled_getNearestIndexToX(me, time);
    for (long k = 1; k <= thee.nx; ++k) {
        // With i0 = -1, k = 1 and 2 get zeros and k = 3 reads my sample 1.
        const long i = i0 + k - 1;
        thee.z[1][k] = i >= 1 && i <= me.nx ? me.z[1][i] : 0.0f;
    }
}

double Sound_power(const Sound &me) {
    double sum = 0.0;
    for (const float value : me.z[1])
        sum += static_cast<double>(value) * value;
    return std::sqrt(sum) * me.dx / (me.xmax - me.xmin);
}

double Sound_localMean(const Sound &me, double fromTime, double toTime) {
    if (fromTime > toTime)
        return 0.0;
    const IndexRange samples = nearestSamples(me, fromTime, toTime);
    if (samples.empty())
        return 0.0;  // wholly outside the sound
    double sum = 0.0;
    for (long i = samples.lo; i <= samples.hi; ++i)
        sum += me.z[1][i];
    return sum / samples.size();
}

double Sound_localPeak(const Sound &me, double fromTime, double toTime, double reference) {
    double peak = -1e38;
    if (fromTime > toTime)
        return peak;
    const IndexRange samples = nearestSamples(me, fromTime, toTime);
    for (long i = samples.lo; i <= samples.hi; ++i)
        peak = std::max(peak, std::fabs(me.z[1][i] - reference));
    return peak;
}

double Sound_correlateParts(const Sound &me, double t1, double t2, double duration) {
    // Once ordered, only the first stretch is tested against the sound's start and only the second
    // against its end.
    if (t1 > t2)
        std::swap(t1, t2);
    long i1 = Sampled_getNearestIndexToX(me, t1), i2 = Sampled_getNearestIndexToX(me, t2);
    const long i3 = Sampled_getNearestIndexToX(me, t2 + duration);
    long h = 0, g = 0;
    if (i1 < 1)
        h = 1 - i1;
    if (i3 > me.nx)
        g = i3 - me.nx;
    // Both starts move by the same h, which keeps their distance: i1 = -2 gives h = 3, and with g
    // = 2 a duration of 100.5 sampling periods leaves 95 samples.
    i1 += h;
    i2 += h;
    // Rounding of the three times may leave the later stretch one sample too long.
    const long n = std::min(NUMtruncate(duration / me.dx - h - g), me.nx - i2 + 1);
    if (n < 1)
        return 0.0;
    ArrayView<const float> x = me.z[1];
    double mean1 = 0.0, mean2 = 0.0;
    for (long k = 0; k < n; ++k) {
        mean1 += x[i1 + k];
        mean2 += x[i2 + k];
    }
    mean1 /= n;
    mean2 /= n;
    double s11 = 0.0, s22 = 0.0, s12 = 0.0;
    for (long k = 0; k < n; ++k) {
        const double d1 = x[i1 + k] - mean1, d2 = x[i2 + k] - mean2;
        s11 += d1 * d1;
        s22 += d2 * d2;
        s12 += d1 * d2;
    }
    // A constant stretch makes the product 0, which must not become a divisor.
    return s11 * s22 > 0.0 ? s12 / std::sqrt(s11 * s22) : 0.0;
}
