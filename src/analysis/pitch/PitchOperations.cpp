/*
 * Corrects, fills, detrends, smooths and compares pitch contours by way of each frame's first
 * candidate. The functions that return a Pitch leave their input alone and build a new one on the
 * same sampling; Pitch_stepToCandidate instead reorders candidates in place, and Pitch_difference
 * only reports. Pitch_subtractLinearFit and Pitch_smooth both start from Pitch_interpolate to get
 * a contour without inner gaps, and then use the voicing of the original Pitch to set its unvoiced
 * frames back to 0 Hz.
 */
#include "analysis/pitch/PitchOperations.h"

#include "analysis/pitch/PitchMatrix.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/num/FFT.h"

#include <algorithm>
#include <cmath>

namespace {

// The raw value, which may be 0 or lie above the ceiling, so voicing has to be tested separately.
double firstFrequency(const Pitch &me, long i) {
    return me.frame[i].candidate[1].frequency;
}

/// A Pitch on my frames with one candidate per frame and room for two.
Owned<Pitch> oneCandidateCopy(const Pitch &me, double ceiling) {
    return Pitch_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, ceiling, 2);
}

}  // namespace

// Shifts each voiced frame by whole octaves until it lies within about half an octave of the
// previous corrected one, then moves the whole contour so that the average shift is small. After
// 200 Hz, a frame of 95 Hz is below 141.42 and becomes 190 Hz.
Owned<Pitch> Pitch_killOctaveJumps(const Pitch &me) {
    auto thee = oneCandidateCopy(me, me.ceiling);
    if (!thee)
        return nullptr;
    long numberOfVoicedFrames = 0, octaves = 0;
    double last = 0.0;
    for (long i = 1; i <= me.nx; ++i) {
        Pitch_Candidate &result = thee->frame[i].candidate[1];
        result.strength = me.frame[i].candidate[1].strength;
        if (!Pitch_isVoiced_i(me, i))
            continue;
        double f = firstFrequency(me, i);
        // The first voiced frame has no predecessor; compared with last = 0, it would be halved
        // down to 0.
        if (numberOfVoicedFrames++ > 0) {
            while (f < 0.7071 * last) {
                f *= 2.0;
                ++octaves;
            }
            while (f > 1.4142 * last) {
                f *= 0.5;
                --octaves;
            }
        }
        result.frequency = last = f;
    }
    // Doubled frequencies can pass the old ceiling and would then count as unvoiced.
    thee->ceiling *= 2.0;
    auto shiftAll = [&](double factor) {
        for (Pitch_Frame &frame : thee->frame)
            frame.candidate[1].frequency *= factor;
    };
    // `octaves` sums the shifts of all voiced frames. For 100, 200, 200, 200, 200 Hz the loop
    // above gives five times 100 Hz and octaves = -4; as -4 < -2, everything is doubled to 200 Hz
    // and octaves becomes 1. The first frame was the outlier, not the other four.
    while (octaves > numberOfVoicedFrames / 2) {
        shiftAll(0.5);
        octaves -= numberOfVoicedFrames;
    }
    while (octaves < -(numberOfVoicedFrames / 2)) {
        shiftAll(2.0);
        octaves += numberOfVoicedFrames;
    }
    return thee;
}

// Fills unvoiced frames linearly between their voiced neighbours: with 100 Hz in frame 3 and 140
// Hz in frame 7, frame 4 gets (100 * 3 + 140 * 1) / 4 = 110 Hz. Frames before the first or after
// the last voiced one have an index of 0 on one side and stay at 0 Hz.
Owned<Pitch> Pitch_interpolate(const Pitch &me) {
    auto thee = oneCandidateCopy(me, me.ceiling);
    if (!thee)
        return nullptr;
    // The nearest voiced frame at or before every frame, found in one pass; the next one in the same pass backwards.
    Array<long> previousVoiced(me.nx), nextVoiced(me.nx);
    long previous = 0;
    for (long i = 1; i <= me.nx; ++i)
        previousVoiced[i] = previous = Pitch_isVoiced_i(me, i) ? i : previous;
    long next = 0;
    for (long i = me.nx; i >= 1; --i)
        nextVoiced[i] = next = Pitch_isVoiced_i(me, i) ? i : next;
    for (long i = 1; i <= me.nx; ++i) {
        Pitch_Candidate &result = thee->frame[i].candidate[1];
        result.strength = 0.9;
        const long left = previousVoiced[i], right = nextVoiced[i];
        if (left == i)
            result.frequency = firstFrequency(me, i);
        else if (left > 0 && right > 0)
            result.frequency =
                (firstFrequency(me, left) * (right - i) + firstFrequency(me, right) * (i - left)) / (right - left);
    }
    return thee;
}

// Fits a least-squares line to the interpolated contour in the given unit and subtracts its slope
// only, so the level at the middle of the stretch is kept. Filled-in frames take part in the fit.
Owned<Pitch> Pitch_subtractLinearFit(const Pitch &me, Pitch_Unit unit) {
    auto thee = Pitch_interpolate(me);
    if (!thee)
        return nullptr;
    // After interpolation there is at most one voiced stretch, so i1..i2 covers it entirely.
    long i1 = 1;
    while (i1 <= thee->nx && !Pitch_isVoiced_i(*thee, i1))
        ++i1;
    long i2 = i1;
    while (i2 < thee->nx && Pitch_isVoiced_i(*thee, i2 + 1))
        ++i2;
    if (i1 > thee->nx || i2 - i1 + 1 < 3)
        return thee;
    const int code = static_cast<int>(unit);
    auto valueInUnit = [&](long i) {
        return FunctionClass_standardToUnit(classPitch, firstFrequency(*thee, i), Pitch_LEVEL_FREQUENCY, code);
    };
    double sum = 0.0;
    for (long i = i1; i <= i2; ++i)
        sum += valueInUnit(i);
    const double mean = sum / (i2 - i1 + 1);
    // The mean time of the stretch: for frames 3..7 this is x1 + 4 dx, the time of frame 5.
    // Centring on it makes the slope a simple quotient.
    const double tm = thee->x1 + (0.5 * (i1 + i2) - 1.0) * thee->dx;
    double sumOfProducts = 0.0, sumOfSquares = 0.0;
    for (long i = i1; i <= i2; ++i) {
        const double dt = Sampled_getXFromIndex(*thee, i) - tm;
        sumOfProducts += dt * (valueInUnit(i) - mean);
        sumOfSquares += dt * dt;
    }
    const double slope = sumOfProducts / sumOfSquares;
    for (long i = i1; i <= i2; ++i) {
        Pitch_Candidate &result = thee->frame[i].candidate[1];
        if (!Pitch_isVoiced_i(me, i)) {
            result.frequency = 0.0;
            continue;
        }
        const double detrended = valueInUnit(i) - (Sampled_getXFromIndex(*thee, i) - tm) * slope;
        result.frequency = FunctionClass_unitToStandard(classPitch, detrended, Pitch_LEVEL_FREQUENCY, code);
    }
    return thee;
}

namespace {

/// The contour of the voiced frames first..last, extended at each end by nx frames of its end value: 3 nx values.
Array<double> extendedContour(const Matrix &frequencies, long first, long last) {
    const long nx = frequencies.nx;
    Array<double> contour(3 * nx);
    for (long i = 1; i <= nx; ++i)
        if (frequencies.z[1][i] != 0.0f)
            contour[i + nx] = frequencies.z[1][i];
    // The margins keep the zeros outside the voiced part from pulling its ends down during
    // smoothing. With nx = 100, first = 11 and last = 90, values 1..110 repeat frame 11 and values
    // 191..300 repeat frame 90.
    std::fill(&contour[1], &contour[nx + first - 1] + 1, frequencies.z[1][first]);
    if (nx + last + 1 <= 3 * nx)
        std::fill(&contour[nx + last + 1], &contour[3 * nx] + 1, frequencies.z[1][last]);
    return contour;
}

/// Multiplies every bin k (from 0) of the spectrum of the values by exp(-(k df / bandwidth)^2), df being the bin
/// width of a transform of `length` steps of dx; in place, with the transform padded to a power of two.
[[nodiscard]] bool gaussianLowPass(Array<double> &values, double dx, double bandwidth) {
    long n = 2;
    while (n < values.size())
        n *= 2;
    Array<double> data(n);
    std::copy(values.begin(), values.end(), data.begin());
    NUMfft_Table table;
    if (!NUMfft_Table_init(table, n))
        return false;
    NUMfft_forward(table, data);
    // For 300 values at dx = 0.01 s, n is 512 and df about 0.195 Hz. The gain falls to 1/e at the
    // bandwidth.
    const double df = 1.0 / (n * dx);
    auto gain = [&](long k) {
        const double relative = k * df / bandwidth;
        return std::exp(-relative * relative);
    };
    // The packed spectrum has bin 0 in data[1], the two parts of bin k in data[2k] and data[2k +
    // 1], and bin n/2 alone in data[n].
    data[1] *= gain(0);
    for (long k = 1; 2 * k + 1 <= n; ++k) {
        data[2 * k] *= gain(k);
        data[2 * k + 1] *= gain(k);
    }
    data[n] *= gain(n / 2);
    NUMfft_backward(table, data);
    // A forward and a backward transform together multiply by n, which is divided out here.
    for (long i = 1; i <= values.size(); ++i)
        values[i] = data[i] / n;
    return true;
}

}  // namespace

Owned<Pitch> Pitch_smooth(const Pitch &me, double bandwidth) {
    // A zero bandwidth would make the gain of bin 0 the undefined quotient 0 / 0.
    if (bandwidth == 0.0 || std::isnan(bandwidth))
        return Melder_error("(Pitch_smooth:) The bandwidth should not be zero.");
    auto interpolated = Pitch_interpolate(me);
    auto frequencies = interpolated ? Pitch_to_Matrix(*interpolated) : nullptr;
    if (!frequencies)
        return nullptr;
    const long nx = me.nx;
    long first = 1, last = nx;
    while (first <= nx && frequencies->z[1][first] == 0.0f)
        ++first;
    while (last >= 1 && frequencies->z[1][last] == 0.0f)
        --last;
    // Without voiced frames, first is nx + 1; there is no end value to extend, and the result
    // stays unvoiced.
    if (first <= nx) {
        Array<double> contour = extendedContour(*frequencies, first, last);
        if (!gaussianLowPass(contour, me.dx, bandwidth))
            return nullptr;
        // The frames themselves are the middle third of the extended contour, hence i + nx.
        for (long i = 1; i <= nx; ++i)
            frequencies->z[1][i] = Pitch_isVoiced_i(me, i) ? static_cast<float>(contour[i + nx]) : 0.0f;
    }
    auto thee = Matrix_to_Pitch(*frequencies);
    if (!thee)
        return nullptr;
    // Matrix_to_Pitch sets its own fixed ceiling, which would change which frames count as voiced.
    thee->ceiling = me.ceiling;
    return thee;
}

// Replaces the path in each voiced frame of the window by the candidate closest to factor times
// its frequency, if one lies strictly within the precision and below the ceiling. At 200 Hz with
// factor 2 and precision 0.1, candidates between 360 and 440 Hz qualify, and 390 beats 420. With
// precision 0 nothing qualifies.
void Pitch_stepToCandidate(Pitch &me, double factor, double precision, double tmin, double tmax) {
    Melder_assert(precision >= 0.0 && precision < 1.0);
    long imin, imax;
    if (Sampled_windowToIndexRange(me, tmin, tmax, imin, imax) == 0)
        return;
    for (long i = imin; i <= imax; ++i) {
        if (!Pitch_isVoiced_i(me, i))
            continue;
        Pitch_Frame &frame = me.frame[i];
        const double target = firstFrequency(me, i) * factor;
        const double low = (1.0 - precision) * target, high = std::min((1.0 + precision) * target, me.ceiling);
        double smallestDistance = me.ceiling;
        long best = 0;
        for (long k = 2; k <= frame.nCandidates; ++k) {
            const double f = frame.candidate[k].frequency;
            if (f > low && f < high && std::fabs(f - target) < smallestDistance) {
                smallestDistance = std::fabs(f - target);
                best = k;
            }
        }
        // Swapping keeps the old first candidate available in the frame.
        if (best > 0)
            std::swap(frame.candidate[1], frame.candidate[best]);
    }
}

void Pitch_difference(const Pitch &me, const Pitch &thee) {
    // Frames are compared by index, so the sampling must match exactly for equal indices to mean
    // equal times.
    if (me.nx != thee.nx || me.x1 != thee.x1 || me.dx != thee.dx) {
        Melder_error("Pitch_difference: these Pitches are not aligned.");
        return Melder_flushError();
    }
    // Mapping frequencies above each Pitch's own ceiling to 0 lets the cases below test for 0
    // alone; two unvoiced frames then compare equal and are not reported.
    auto voicedFrequency = [](const Pitch &pitch, long i) {
        const double f = firstFrequency(pitch, i);
        return f == 0.0 || f > pitch.ceiling ? 0.0 : f;
    };
    long unvoicedToVoiced = 0, voicedToUnvoiced = 0, downward = 0, upward = 0;
    for (long i = 1; i <= me.nx; ++i) {
        const double f1 = voicedFrequency(me, i), f2 = voicedFrequency(thee, i);
        const double t = Sampled_getXFromIndex(me, i);
        if (f1 == 0.0 && f2 != 0.0) {
            ++unvoicedToVoiced;
            Melder_casual("Frame {} time {:f}: unvoiced to voiced.", i, t);
        } else if (f1 != 0.0 && f2 == 0.0) {
            ++voicedToUnvoiced;
            Melder_casual("Frame {} time {:f}: voiced to unvoiced.", i, t);
        } else if (f2 < f1) {
            // There is no threshold: any change between voiced frames counts, even from 200 to
            // 199.9 Hz.
            ++downward;
            Melder_casual("Frame {} time {:f}: downward frequency jump from {:.5g} Hz to {:.5g} Hz.", i, t, f1, f2);
        } else if (f2 > f1) {
            ++upward;
            Melder_casual("Frame {} time {:f}: upward frequency jump from {:.5g} Hz to {:.5g} Hz.", i, t, f1, f2);
        }
    }
    Melder_information("Difference between two Pitches:\n\nUnvoiced to voiced: {} frames.\nVoiced to unvoiced: {} "
                       "frames.\nDownward frequency jump: {} frames.\nUpward frequency jump: {} frames.",
                       unvoicedToVoiced, voicedToUnvoiced, downward, upward);
}
