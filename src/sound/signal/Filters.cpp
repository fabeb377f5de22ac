/*
 * Filters sounds recursively, in place or on a copy, and makes two analysis windows. The in-place
 * functions do the arithmetic; those returning a sound copy their input, call the in-place one on
 * the copy and pass on a null copy as null. The gammatone filter stands apart: it works on double
 * arrays, and its wrapper converts from and to the float samples. Resonators and copied emphasis
 * end by scaling the peak, so they don't preserve level.
 */
#include "sound/signal/Filters.h"

#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/num/Filters.h"

#include <cmath>
#include <complex>

namespace {

constexpr double formantPeak = 0.9, emphasisPeak = 0.99;
constexpr double formantDeemphasisFrequency = 50.0;

// The coefficient shared by emphasis and de-emphasis, so that they undo each other at equal
// frequencies. At 50 Hz and a step of 0.0001 s it is about 0.969.
double emphasisFactor(const Sound &me, double frequency) {
    return std::exp(-2.0 * NUMpi * frequency * me.dx);
}

void showGammatoneCoefficients(double F, double B, double T, double gain, const double (&a)[5], const double (&b)[9]) {
    MelderInfo_open();
    MelderInfo_writeLine("--gammatonefilter4--\nF = {}, B = {}, T = {}\nGain = {}", Melder_double(F), Melder_double(B),
                         Melder_double(T), Melder_double(gain));
    for (int k = 0; k <= 4; ++k)
        MelderInfo_writeLine("a[{}] = {}", std::to_string(k), Melder_double(a[k]));
    for (int k = 0; k <= 8; ++k)
        MelderInfo_writeLine("b[{}] = {}", std::to_string(k), Melder_double(b[k]));
    MelderInfo_close();
}

}  // namespace

bool Sound_filterThroughFormants(Sound &me, double tmin, double tmax, ArrayView<const float> formant,
                                 ArrayView<const float> bandwidth) {
    if (tmax <= tmin) {
        tmin = me.xmin;
        tmax = me.xmax;
    }
    long itmin, itmax;
    if (Sampled_windowToIndexRange(me, tmin, tmax, itmin, itmax) < 3)
        return Melder_error("Sound too short.");
    // A view into the sound's own samples: the filters below change these in place and leave those
    // outside the range alone.
    ArrayView<float> part = me.z[1].part(itmin, itmax);
    NUMdeemphasize_f(part, me.dx, formantDeemphasisFrequency);
    // The resonators work in cascade, each on the output of the one before. The bounds come from
    // the formants alone, so the bandwidths must cover the same indices.
    for (long i = formant.lo(); i <= formant.hi(); ++i)
        NUMfilterSecondOrderSection_fb(part, me.dx, formant[i], bandwidth[i]);
    // Scaling waits until the last resonator, since each of them changes the level.
    NUMscaleToAbsoluteMaximum_f(part, formantPeak);
    return true;
}

void Sound_filterWithOneFormantInline(Sound &me, double frequency, double bandwidth) {
    NUMfilterSecondOrderSection_fb(me.z[1], me.dx, frequency, bandwidth);
    NUMscaleToAbsoluteMaximum_f(me.z[1], formantPeak);
}

Owned<Sound> Sound_filterWithOneFormant(const Sound &me, double frequency, double bandwidth) {
    auto thee = Data_copy(me);
    if (thee)
        Sound_filterWithOneFormantInline(*thee, frequency, bandwidth);
    return thee;
}

void Sound_preEmphasizeInline(Sound &me, double frequency) {
    const double a = emphasisFactor(me, frequency);
    ArrayView<float> x = me.z[1];
    // Runs downwards because each step needs the original value of its left neighbour. With a =
    // 0.9 the samples 1, 1, 1 become 1, 0.1, 0.1; the first has no neighbour and stays.
    for (long i = me.nx; i >= 2; --i)
        x[i] = static_cast<float>(x[i] - a * x[i - 1]);
}

void Sound_deEmphasizeInline(Sound &me, double frequency) {
    const double a = emphasisFactor(me, frequency);
    ArrayView<float> x = me.z[1];
    // Runs upwards because each step needs the neighbour already restored: 1, 0.1, 0.1 becomes 1,
    // 1, 1 again with a = 0.9.
    for (long i = 2; i <= me.nx; ++i)
        x[i] = static_cast<float>(x[i] + a * x[i - 1]);
}

Owned<Sound> Sound_preEmphasize(const Sound &me, double frequency) {
    auto thee = Data_copy(me);
    if (thee) {
        Sound_preEmphasizeInline(*thee, frequency);
        // Because of this scaling, emphasis followed by de-emphasis through the copying functions
        // returns the shape of the sound but not its level.
        Vector_scalePeak(*thee, emphasisPeak);
    }
    return thee;
}

Owned<Sound> Sound_deEmphasize(const Sound &me, double frequency) {
    auto thee = Data_copy(me);
    if (thee) {
        Sound_deEmphasizeInline(*thee, frequency);
        Vector_scalePeak(*thee, emphasisPeak);
    }
    return thee;
}

Owned<Sound> Sound_createGaussianWindow(double duration, double samplingFrequency) {
    auto me = Sound_createFromDuration(duration, samplingFrequency);
    if (!me)
        return nullptr;
    // The subtracted edge is the value of the bell one step outside the window, at i = 0 and n +
    // 1, where the exponent is -48/4 = -12. The window would thus reach zero just beyond its ends,
    // and dividing by 1 - edge keeps the centre at 1.
    const double n = me->nx, edge = std::exp(-12.0);
    for (long i = 1; i <= me->nx; ++i) {
        const double centred = i - 0.5 * (n + 1);
        me->z[1][i] =
            static_cast<float>((std::exp(-48.0 * centred * centred / ((n + 1) * (n + 1))) - edge) / (1.0 - edge));
    }
    return me;
}

Owned<Sound> Sound_createHammingWindow(double duration, double samplingFrequency) {
    auto me = Sound_createFromDuration(duration, samplingFrequency);
    if (!me)
        return nullptr;
    // Five samples get 0.08, 0.54, 1, 0.54 and 0.08: the ends stay above zero.
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = static_cast<float>(0.54 - 0.46 * std::cos(2.0 * NUMpi * (i - 1) / (me->nx - 1)));
    return me;
}

void NUMgammatoneFilter4(ArrayView<const double> x, ArrayView<double> y, double centreFrequency, double bandwidth,
                         double samplingFrequency) {
    Melder_assert(x.size() > 0 && centreFrequency > 0 && bandwidth >= 0 && samplingFrequency > 0);
    const double T = 1.0 / samplingFrequency, theta = 2.0 * NUMpi * centreFrequency * T;
    const double r = std::exp(-2.0 * NUMpi * bandwidth * T);
    const double T4 = T * T * T * T;
    // The direct form, for the gain at the centre and for showing.
    constexpr double binomial[] = {1, 4, 6, 4, 1};
    // The loop that filters uses neither array; they are only for showGammatoneCoefficients.
    double a[5], b[9];
    for (int k = 0; k <= 4; ++k)
        a[k] = T4 * binomial[k] * (k % 2 ? -1.0 : 1.0) * std::pow(r, k) * std::cos(k * theta);
    const double c1 = std::cos(theta), c2 = std::cos(2 * theta), c3 = std::cos(3 * theta), c4 = std::cos(4 * theta);
    b[0] = 1.0;
    b[1] = -8.0 * r * c1;
    b[2] = r * r * (12.0 * c2 + 16.0);
    b[3] = std::pow(r, 3) * (-48.0 * c1 - 8.0 * c3);
    b[4] = std::pow(r, 4) * (2.0 * c4 + 32.0 * c2 + 36.0);
    b[5] = std::pow(r, 5) * (-48.0 * c1 - 8.0 * c3);
    b[6] = std::pow(r, 6) * (12.0 * c2 + 16.0);
    b[7] = -8.0 * std::pow(r, 7) * c1;
    b[8] = std::pow(r, 8);
    // The gain at the centre, from the poles themselves: the direct form's polynomials nearly vanish there at low
    // frequencies, so that evaluating them loses all precision.
    const std::complex<double> mirror = 1.0 - std::polar(r, -2.0 * theta);
    // The real part of the cascade is half the sum of its response and that of the mirrored poles.
    // At the centre frequency the first has distance 1 - r to its pole and the second the distance
    // held in mirror, each to the fourth power for the four sections.
    const double gain = T4 * std::abs(0.5 * (1.0 / std::pow(1.0 - r, 4) + 1.0 / std::pow(mirror, 4)));
    for (double &coefficient : a)
        coefficient /= gain;
    if (Melder_debug == -1)
        showGammatoneCoefficients(centreFrequency, bandwidth, T, gain, a, b);
    const std::complex<double> pole = std::polar(r, theta);
    std::complex<double> w1 = 0.0, w2 = 0.0, w3 = 0.0, w4 = 0.0;
    // The factor T4 is also in the gain, so it cancels, and the scale depends only on the poles.
    const double scale = T4 / gain;
    for (long i = x.lo(), j = y.lo(); i <= x.hi(); ++i, ++j) {
        // The order matters: each section takes the output its predecessor has just made for this
        // sample, and adds its own previous output turned and damped by the pole.
        w1 = x[i] + pole * w1;
        w2 = w1 + pole * w2;
        w3 = w2 + pole * w3;
        w4 = w3 + pole * w4;
        y[j] = scale * w4.real();
    }
}

Owned<Sound> Sound_filterByGammaToneFilter4(const Sound &me, double centreFrequency, double bandwidth) {
    // Tested here because NUMgammatoneFilter4 only asserts these conditions.
    if (centreFrequency <= 0.0 || bandwidth < 0.0)
        return nullptr;
    auto thee = Sound_create(me.xmin, me.xmax, me.nx, me.dx, me.x1);
    if (!thee)
        return nullptr;
    // The filter takes doubles, so the samples are copied over and rounded to float only once, at
    // the end.
    Array<double> x(me.nx), y(me.nx);
    std::copy(me.z[1].begin(), me.z[1].end(), x.begin());
    NUMgammatoneFilter4(x, y, centreFrequency, bandwidth, 1.0 / me.dx);
    for (long i = 1; i <= me.nx; ++i)
        thee->z[1][i] = static_cast<float>(y[i]);
    return thee;
}
