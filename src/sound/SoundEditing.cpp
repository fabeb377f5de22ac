/*
 * Edits sounds in place or builds new ones: scaling, windowing, cutting, joining, zeroing,
 * reversing and synthesis. Cutting and joining depend on Sound_create giving zeroed samples and
 * fill in only the stretches they have data for. Zeroing, reversing and cutting turn times into
 * sample indices and check for an empty range before any sample is touched. Zero crossings are
 * found by a sign test on neighbouring samples and then placed between them by linear
 * interpolation.
 */
#include "sound/SoundEditing.h"

#include "sys/melder/Error.h"
#include "sys/num/SpecialFunctions.h"

#include <cmath>

namespace {

constexpr double kaiser2Alpha = 20.2392088021787;

double windowValue(Sound_WINDOW shape, long i, long n) {
    // phase runs from 1 / n to 1, while centred is symmetric around 0: for n = 4 the phases are
    // 0.25 to 1 and the centred values -0.375 to 0.375.
    const double phase = static_cast<double>(i) / n;
    const double centred = (i - 0.5 * (n + 1)) / n;
    switch (shape) {
    case Sound_WINDOW::rectangular: return 1.0;
    case Sound_WINDOW::triangular: return 1.0 - std::fabs(2.0 * phase - 1.0);
    case Sound_WINDOW::parabolic: return 1.0 - (2.0 * phase - 1.0) * (2.0 * phase - 1.0);
    case Sound_WINDOW::hanning: return 0.5 * (1.0 - std::cos(2.0 * NUMpi * phase));
    case Sound_WINDOW::hamming: return 0.54 - 0.46 * std::cos(2.0 * NUMpi * phase);
    case Sound_WINDOW::gaussian1:
    case Sound_WINDOW::gaussian2:
    case Sound_WINDOW::gaussian3:
    case Sound_WINDOW::gaussian4:
    case Sound_WINDOW::gaussian5: {
        const double k = static_cast<int>(shape) - static_cast<int>(Sound_WINDOW::gaussian1) + 1;
        // The height of the bell at centred = ±0.5, the edges of the window. Subtracting it and
        // dividing by 1 - edge makes the curve 0 there and keeps it 1 in the middle.
        const double edge = std::exp(-3.0 * k * k);
        return (std::exp(-12.0 * k * k * centred * centred) - edge) / (1.0 - edge);
    }
    case Sound_WINDOW::kaiser1:
    case Sound_WINDOW::kaiser2: {
        const double alpha = shape == Sound_WINDOW::kaiser1 ? 2.0 * NUMpi : kaiser2Alpha;
        const double q = 2.0 * centred, root = 1.0 - q * q;
        return root <= 0.0 ? 0.0 : NUMbesselI0(alpha * std::sqrt(root)) / NUMbesselI0(alpha);
    }
    }
    return 1.0;
}

double zeroCrossingBetween(const Sound &me, long i) {
    const double x = Sampled_getXFromIndex(me, i), y = me.z[1][i], yNext = me.z[1][i + 1];
    return x + y * me.dx / (y - yNext);
}

// Reads sample i + 1, so i must lie in 1..nx - 1.
bool crosses(const Sound &me, long i) {
    return (me.z[1][i] >= 0.0f) != (me.z[1][i + 1] >= 0.0f);
}

}  // namespace

void Sound_scaleIntensity(Sound &me, double newIntensity_dB) {
    const double current = Sound_getIntensity_dB(me);
    if (!NUMdefined(current))
        return;
    // Divided by 20, not 10, because the factor applies to amplitudes: 20 dB more makes the
    // samples 10 times larger.
    const double factor = std::pow(10.0, (newIntensity_dB - current) / 20.0);
    for (float &value : me.z[1])
        value = static_cast<float>(value * factor);
}

void Sound_multiplyByWindow(Sound &me, Sound_WINDOW windowShape) {
    if (windowShape == Sound_WINDOW::rectangular)
        return;
    ArrayView<float> x = me.z[1];
    for (long i = 1; i <= me.nx; ++i)
        x[i] = static_cast<float>(x[i] * windowValue(windowShape, i, me.nx));
}

Owned<Sound> Sound_extractPart(const Sound &me, double t1, double t2, Sound_WINDOW windowShape, double relativeWidth,
                               bool preserveTimes) {
    if (t1 == t2) {
        t1 = me.xmin;
        t2 = me.xmax;
    }
    if (relativeWidth != 1.0) {
        const double margin = (relativeWidth - 1.0) * 0.5 * (t2 - t1);
        t1 -= margin;
        t2 += margin;
    }
    const long ix1 = Sampled_getIndexAtOrAfterX(me, t1), ix2 = Sampled_getIndexAtOrBeforeX(me, t2);
    if (ix2 < ix1) {
        Melder_error("Extracted Sound would contain no samples.");
        return Melder_error("(Sound_extractPart:) Not performed.");
    }
    // The samples stay on my grid: the new x1 is the time of column ix1, extrapolated if ix1 is
    // below 1.
    auto thee = Sound_create(t1, t2, ix2 - ix1 + 1, me.dx, me.x1 + (ix1 - 1) * me.dx);
    if (!thee)
        return Melder_error("(Sound_extractPart:) Not performed.");
    if (!preserveTimes) {
        thee->xmin = 0.0;
        thee->xmax -= t1;
        thee->x1 -= t1;
    }
    // Copies only where my samples exist; with ix1 = -1 my first sample lands in position 3 and
    // the two before it stay 0.
    for (long i = std::max(ix1, 1L); i <= std::min(ix2, me.nx); ++i)
        thee->z[1][i - ix1 + 1] = me.z[1][i];
    Sound_multiplyByWindow(*thee, windowShape);
    return thee;
}

Owned<Sound> Sounds_append(const Sound &me, double silenceDuration, const Sound &thee) {
    if (me.dx != thee.dx)
        return Melder_error("Sounds_append: sampling frequencies do not match.");
    // A negative silence would make the result shorter than the samples copied into it.
    const long silence = std::max(NUMround(silenceDuration / me.dx), 0L);
    const long nx = me.nx + silence + thee.nx;
    auto him = Sound_create(0.0, nx * me.dx, nx, me.dx, 0.5 * me.dx);
    if (!him)
        return nullptr;
    std::copy(me.z[1].begin(), me.z[1].end(), him->z[1].begin());
    std::copy(thee.z[1].begin(), thee.z[1].end(), him->z[1].begin() + me.nx + silence);
    return him;
}

void Sound_setPartToZero(Sound &me, double tmin, double tmax, bool roundTimesToNearestZeroCrossing) {
    Function_defaultRange(me, tmin, tmax);
    if (!Function_clipRange(me, tmin, tmax))
        return;  // outside the domain; the zero crossings would otherwise widen it to the whole sound
    // Only ends inside the domain move; one at the edge of the domain stays, so the samples up to
    // that edge are zeroed too.
    if (roundTimesToNearestZeroCrossing) {
        if (tmin > me.xmin)
            tmin = Sound_getNearestZeroCrossing(me, tmin);
        if (tmax < me.xmax)
            tmax = Sound_getNearestZeroCrossing(me, tmax);
    }
    if (!NUMdefined(tmin))
        tmin = me.xmin;
    if (!NUMdefined(tmax))
        tmax = me.xmax;
    long imin, imax;
    if (Sampled_windowToIndexRange(me, tmin, tmax, imin, imax) > 0)
        std::fill(&me.z[1][imin], &me.z[1][imax] + 1, 0.0f);
}

void Sound_reverse(Sound &me, double tmin, double tmax) {
    if (tmax <= tmin) {
        tmin = me.xmin;
        tmax = me.xmax;
    }
    long imin, imax;
    if (Sampled_windowToIndexRange(me, tmin, tmax, imin, imax) > 0)
        std::reverse(&me.z[1][imin], &me.z[1][imax] + 1);
}

double Sound_getNearestZeroCrossing(const Sound &me, double position) {
    const long left = Sampled_getIndexAtOrBeforeX(me, position), right = left + 1;
    if (left >= 1 && right <= me.nx && crosses(me, left))
        return zeroCrossingBetween(me, left);
    if (left > me.nx)
        return NUMundefined;
    double leftCrossing = NUMundefined, rightCrossing = NUMundefined;
    // The pair starting at left has been dealt with above, so the search goes down from the pair
    // before it.
    for (long i = std::min(left - 1, me.nx - 1); i >= 1; --i)
        if (crosses(me, i)) {
            leftCrossing = zeroCrossingBetween(me, i);
            break;
        }
    // False for a position more than a period before the first sample, which thus gets no
    // crossing, like one a period or more past the last.
    if (right >= 1)
        for (long i = std::max(left + 2, 2L); i <= me.nx; ++i)
            if (crosses(me, i - 1)) {
                rightCrossing = zeroCrossingBetween(me, i - 1);
                break;
            }
    if (!NUMdefined(leftCrossing))
        return rightCrossing;
    if (!NUMdefined(rightCrossing))
        return leftCrossing;
    // At equal distances the later crossing wins.
    return position - leftCrossing < rightCrossing - position ? leftCrossing : rightCrossing;
}

Owned<Sound> Sound_createFromToneComplex(double startingTime, double endTime, double samplingFrequency, int phase,
                                         double frequencyStep, double firstFrequency, double ceiling,
                                         long numberOfComponents) {
    if (frequencyStep == 0.0)
        return Melder_error("(Sound_createFromToneComplex:) Frequency step must not be zero.");
    if (firstFrequency <= 0.0)
        firstFrequency = frequencyStep;
    const double nyquistFrequency = 0.5 * samplingFrequency;
    // Components above half the sampling frequency would alias to lower ones.
    if (ceiling <= 0.0 || ceiling > nyquistFrequency)
        ceiling = nyquistFrequency;
    // With a first frequency and step of 100 Hz and a ceiling of 450 Hz this is floor(3.5) + 1 = 4
    // components, 100 to 400 Hz. With a positive step, a first frequency above the ceiling gives 0
    // or less, which the test below turns into an error.
    const long maximumNumberOfComponents = NUMfloor((ceiling - firstFrequency) / frequencyStep) + 1;
    if (numberOfComponents <= 0 || numberOfComponents > maximumNumberOfComponents)
        numberOfComponents = maximumNumberOfComponents;
    if (numberOfComponents < 1)
        return Melder_error("(Sound_createFromToneComplex:) Zero sine waves.");
    auto me = Sound_create(startingTime, endTime, NUMround((endTime - startingTime) * samplingFrequency),
                           1.0 / samplingFrequency, startingTime + 0.5 / samplingFrequency);
    if (!me)
        return nullptr;
    const double omegaStep = 2.0 * NUMpi * frequencyStep, firstOmega = 2.0 * NUMpi * firstFrequency;
    // Each sine or cosine is at most 1, so the sum of all components scaled by this stays within
    // 0.99.
    const double factor = 0.99 / numberOfComponents;
    for (long i = 1; i <= me->nx; ++i) {
        const double t = Sampled_getXFromIndex(*me, i);
        double value = 0.0;
        for (long k = 1; k <= numberOfComponents; ++k) {
            // Phases count from time 0, not from startingTime.
            const double argument = (k - 1) * omegaStep * t + firstOmega * t;
            value += phase == 0 ? std::sin(argument) : std::cos(argument);
        }
        me->z[1][i] = static_cast<float>(factor * value);
    }
    return me;
}
