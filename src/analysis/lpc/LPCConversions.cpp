/*
 * Converts linear-prediction frames to polynomials, formants, spectra and matrices, and formants
 * back to coefficients. The way to formants leads through the roots of a frame's polynomial: they
 * are reflected into the unit circle, filtered by frequency and turned into frequencies and
 * bandwidths. The way to spectra transforms the inverse filter A and takes its reciprocal, with a
 * work plan that the spectrogram shares among its frames. The whole-object functions create the
 * result on the time sampling of the source and then fill it frame by frame; a null result means
 * failure or cancellation.
 */
#include "analysis/lpc/LPCConversions.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"
#include "sys/num/FFT.h"

#include <algorithm>
#include <cmath>

Owned<Polynomial> LPC_Frame_to_Polynomial(const LPC_Frame &me) {
    const long n = me.nCoefficients;
    auto thee = Polynomial_create(-1.0, 1.0, n);
    if (!thee)
        return nullptr;
    // Polynomial coefficients run from the constant term upwards, so the order is reversed. For a
    // = {-1.8, 0.81} they become 0.81, -1.8, 1, that is x² - 1.8x + 0.81, with a double root at
    // 0.9.
    for (long i = 1; i <= n; ++i)
        thee->coefficients[i] = me.a[n - i + 1];
    thee->coefficients[n + 1] = 1.0;
    return thee;
}

Owned<Polynomial> LPC_to_Polynomial(const LPC &me, double t) {
    // Truncation picks the frame at or before t: with x1 = 0.1 and dx = 0.01, t = 0.125 gives 3.5
    // and so frame 3. A time before the first frame gives an index below 1 and no polynomial.
    const long i = NUMtruncate((t - me.x1) / me.dx + 1.0);
    if (i < 1 || i > me.nx)
        return nullptr;
    return LPC_Frame_to_Polynomial(me.frame[i]);
}

bool Roots_into_FormantFrame(const Roots &roots, Formant_Frame &frame, double samplingFrequency, double margin) {
    const double fmax = samplingFrequency / 2.0 - margin;
    // The absolute value matters for a negative real root whose imaginary part is -0.0: its angle
    // is -π, which should still count as half the sampling frequency.
    auto frequencyOf = [&](std::complex<double> z) {
        return std::fabs(std::atan2(z.imag(), z.real())) * samplingFrequency / (2.0 * NUMpi);
    };
    // Complex roots come in conjugate pairs, and dropping the negative half counts each pair once.
    // Real roots lie at 0 Hz or at half the sampling frequency, so any positive margin removes
    // them.
    auto kept = [&](std::complex<double> z) {
        if (z.imag() < 0.0)
            return false;
        const double f = frequencyOf(z);
        return f >= margin && f <= fmax;
    };
    long n = 0;
    // Counting and filling are separate passes because the frame is sized in between; both must
    // use the same test, or k would not end at n.
    for (long i = 1; i <= roots.max; ++i)
        n += kept(roots.v[i]);
    Formant_Frame_init(frame, n);
    long k = 0;
    for (long i = 1; i <= roots.max; ++i) {
        const std::complex<double> z = roots.v[i];
        if (!kept(z))
            continue;
        ++k;
        frame.formant[k].frequency = static_cast<float>(frequencyOf(z));
        // At 10000 Hz a root of modulus 0.9 and angle π/5 gives 1000 Hz with a bandwidth of about
        // 335 Hz. A modulus above 1 would give a negative bandwidth, so callers reflect the roots
        // first.
        frame.formant[k].bandwidth = static_cast<float>(-std::log(std::abs(z)) * samplingFrequency / NUMpi);
    }
    return !Melder_hasError();
}

bool LPC_Frame_to_FormantFrame(const LPC_Frame &me, Formant_Frame &frame, double samplingPeriod, double margin) {
    frame.intensity = me.gain;
    // Emptied before anything can fail, so that an early return leaves no formants behind.
    Formant_Frame_init(frame, 0);
    if (me.nCoefficients == 0)
        return true;
    Owned<Polynomial> polynomial = LPC_Frame_to_Polynomial(me);
    if (!polynomial)
        return false;
    Owned<Roots> roots = Polynomial_to_Roots(*polynomial);
    if (!roots)
        return false;
    // Has to precede the conversion to formants, which takes the bandwidth from -ln|z|.
    Roots_fixIntoUnitCircle(*roots);
    return Roots_into_FormantFrame(*roots, frame, 1.0 / samplingPeriod, margin);
}

Owned<Formant> LPC_to_Formant(const LPC &me, double margin) {
    const double samplingFrequency = 1.0 / me.samplingPeriod;
    const long n = me.maxnCoefficients;
    if (n > 99)
        return Melder_error("LPC_to_Formant: We cannot find the roots of a polynomial of order > 99.");
    // The band kept runs from margin to half the sampling frequency minus margin; at a quarter of
    // the sampling frequency it shrinks to a single point. At 10000 Hz the margin must therefore
    // stay below 2500 Hz.
    if (margin >= samplingFrequency / 4.0)
        return Melder_error("LPC_to_Formant: Margin must be smaller than {}", Melder_double(samplingFrequency / 4.0));
    // One formant per conjugate pair, rounded up for a real root left over: order 10 gives 5,
    // order 11 gives 6.
    auto thee = Formant_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, (n + 1) / 2);
    if (!thee)
        return nullptr;
    ProgressScope progress;
    (void)Melder_progress(0.0, "LPC to Formant");
    long failures = 0;
    for (long i = 1; i <= me.nx; ++i) {
        if (!LPC_Frame_to_FormantFrame(me.frame[i], thee->frame[i], me.samplingPeriod, margin)) {
            // A pending message aborts the whole conversion, whereas a failure without one just
            // counts the frame as suspect.
            if (Melder_hasError())
                return nullptr;  // only memory can fail with a message here
            ++failures;
        }
        // Up to order 20 progress is reported at frames 1, 11, 21 and so on; above that, where
        // finding roots takes longer, at each frame. A false result means the user cancelled.
        if ((n > 20 || i % 10 == 1) &&
            !Melder_progress(static_cast<double>(i) / me.nx, "LPC to Formant: frame {} out of {}", i, me.nx))
            return nullptr;
    }
    // The formants were stored in the order of the roots, which need not be that of frequency.
    Formant_sort(*thee);
    (void)Melder_progress(1.0, "");
    if (failures > 0)
        Melder_warning("LPC_to_Formant: {} formant frames out of {} suspect.", failures, me.nx);
    return thee;
}

bool FormantFrame_to_LPC_Frame(const Formant_Frame &frame, LPC_Frame &me, double samplingPeriod) {
    const long N = frame.nFormants;
    if (N < 1)
        return true;
    const double T = samplingPeriod;
    // The range starts at -1 so that p[i - 2] exists for i = 1. The recursion relies on p[-1] and
    // the elements above the current degree being 0.
    Array<double> p(-1, 2 * N);
    p[0] = 1.0;
    long degree = 2;
    for (long k = 1; k <= N; ++k) {
        const double F = frame.formant[k].frequency, B = frame.formant[k].bandwidth;
        if (F > 2.0 / T)
            continue;
        // The inverse of the root formulas: 1000 Hz with a bandwidth of 335 Hz at T = 0.0001 s
        // gives r of about 0.9, c1 of about -1.456 and c2 of about 0.81.
        const double r = std::exp(-NUMpi * B * T), c1 = -2.0 * r * std::cos(2.0 * NUMpi * F * T), c2 = r * r;
        // Multiplies the product so far by 1 + c1 z^-1 + c2 z^-2 in place. Going down keeps p[i -
        // 1] and p[i - 2] at their old values until they have been used; going up would multiply
        // them in twice.
        for (long i = std::min(degree, 2 * N); i >= 1; --i)
            p[i] += c1 * p[i - 1] + c2 * p[i - 2];
        degree += 2;
    }
    // The frame must have been sized beforehand, since this copies no more coefficients than it
    // already holds.
    for (long i = 1; i <= std::min(me.nCoefficients, 2 * N); ++i)
        me.a[i] = static_cast<float>(p[i]);
    me.gain = static_cast<float>(frame.intensity);
    return true;
}

Owned<LPC> Formant_to_LPC(const Formant &me, double samplingPeriod) {
    // Frames analysed with all roots kept may hold more formants than the Formant's maximum.
    const long order = 2 * std::max({me.maxnFormants, Formant_getMaxNumFormants(me), 1L});
    auto thee = LPC_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, order, samplingPeriod);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i) {
        if (!LPC_Frame_init(thee->frame[i], 2 * me.frame[i].nFormants) ||
            !FormantFrame_to_LPC_Frame(me.frame[i], thee->frame[i], samplingPeriod))
            return nullptr;
    }
    return thee;
}

namespace {

/// The transform table and work space for spectra of one size, reused from frame to frame.
struct SpectrumPlan {
    NUMfft_Table table;
    Array<float> w;

    [[nodiscard]] bool prepare(long nfft) {
        // Table and buffer are remade together when the size changes, so w always matches the
        // table it is transformed with.
        if (table.n() != nfft) {
            if (!NUMfft_Table_init(table, nfft))
                return false;
            w = Array<float>(nfft);
        }
        return true;
    }
};

bool frameIntoSpectrum(const LPC_Frame &me, Spectrum &spectrum, double bandwidthReduction, double deEmphasisFrequency,
                       SpectrumPlan &plan) {
    // The inverse of the size used when spectra are created: 257 bins belong to 512 points.
    const long nb = spectrum.nx, nfft = 2 * (nb - 1);
    const double fmax = spectrum.xmax, df = spectrum.dx;
    double scale = 1.0 / std::sqrt(2.0 * fmax * df);
    if (me.nCoefficients == 0) {
        for (long k = 1; k <= nb; ++k)
            spectrum.z[1][k] = spectrum.z[2][k] = 0.0f;
        return true;
    }
    // One more than the order, for the leading 1 of A. De-emphasis lengthens the sequence by
    // another element: with 512 points up to 512 elements fit without it, but 511 are refused with
    // it.
    long ndata = me.nCoefficients + 1;
    if (ndata >= nfft - 1 && (deEmphasisFrequency < fmax || ndata > nfft))
        return Melder_error("LPC_Frame_into_Spectrum: Spectrum size not large enough.");
    if (!plan.prepare(nfft))
        return false;
    ArrayView<float> w = plan.w;
    // The buffer still holds the previous frame's transform; the zeros also pad A to the full FFT
    // length and provide the element that de-emphasis extends into.
    std::fill(w.begin(), w.end(), 0.0f);
    w[1] = 1.0f;
    for (long i = 2; i <= ndata; ++i)
        w[i] = me.a[i - 1];
    // Multiplies A by 1 - factor z^-1, which the reciprocal below turns into a de-emphasis of the
    // spectrum. It goes downwards so that w[i - 1] is still the old value: with a factor of 0.9,
    // the sequence 1, -0.5 becomes 1, -1.4, 0.45.
    if (deEmphasisFrequency < fmax) {
        ndata += 1;
        const double factor = std::exp(-2.0 * NUMpi * deEmphasisFrequency / fmax);
        for (long i = ndata; i >= 2; --i)
            w[i] = static_cast<float>(w[i] - factor * w[i - 1]);
    }
    // Scaling the coefficient of z^-k by g^k multiplies the radius of all poles by g. As nfft * df
    // is the sampling frequency, a reduction of 50 Hz turns a bandwidth of 335 Hz into 285 Hz.
    // Coming after the de-emphasis, it moves that pole too.
    if (bandwidthReduction > 0.0) {
        const double g = std::exp(NUMpi * bandwidthReduction / (nfft * df));
        double power = 1.0;
        for (long i = 2; i <= ndata; ++i) {
            power *= g;
            w[i] = static_cast<float>(w[i] * power);
        }
    }
    NUMfft_forward(plan.table, w);  // w[1] at 0 Hz, w[2k], w[2k + 1] at bin k, w[nfft] at fmax
    // A gain of 0 or less leaves the scale alone, so the spectrum then has the shape and level of
    // unit gain.
    if (me.gain > 0.0f)
        scale *= std::sqrt(static_cast<double>(me.gain));
    // The transform is real at 0 Hz and at fmax, so these two bins need a plain reciprocal.
    spectrum.z[1][1] = static_cast<float>(scale / w[1]);
    spectrum.z[2][1] = 0.0f;
    for (long k = 2; k <= nfft / 2; ++k) {
        // The complex reciprocal: 1 / (u + iv) = (u - iv) / (u² + v²), hence the minus sign in the
        // imaginary part.
        const double u = w[2 * k - 2], v = w[2 * k - 1], q = scale / (u * u + v * v);
        spectrum.z[1][k] = static_cast<float>(u * q);
        spectrum.z[2][k] = static_cast<float>(-v * q);
    }
    spectrum.z[1][nb] = static_cast<float>(scale / w[nfft]);
    spectrum.z[2][nb] = 0.0f;
    return true;
}

/// The number of points: 512 without a resolution, else doubled from 2 until the bins are no wider than the
/// resolution and there are more points than coefficients; the resolution becomes that of 512 points when it was 0.
long chooseFFTSize(double samplingFrequency, double &minimumFrequencyResolution, long numberOfCoefficients) {
    long nfft = 2;
    if (minimumFrequencyResolution <= 0.0) {
        nfft = 512;
        minimumFrequencyResolution = samplingFrequency / 512.0;
    }
    // At 10000 Hz a resolution of 20 Hz needs 512 points (19.5 Hz a bin; 256 would give 39 Hz),
    // and 600 coefficients raise that to 1024. The upper limit ends the doubling for extremely
    // small resolutions.
    while ((samplingFrequency / nfft > minimumFrequencyResolution || nfft <= numberOfCoefficients) && nfft < (1L << 40))
        nfft *= 2;
    return nfft;
}

}  // namespace

bool LPC_Frame_into_Spectrum(const LPC_Frame &me, Spectrum &spectrum, double bandwidthReduction,
                             double deEmphasisFrequency) {
    // A plan for this one call; a loop over frames should share one through `frameIntoSpectrum`
    // instead, as the spectrogram does.
    SpectrumPlan plan;
    return frameIntoSpectrum(me, spectrum, bandwidthReduction, deEmphasisFrequency, plan);
}

Owned<Spectrum> LPC_to_Spectrum(const LPC &me, double t, double minimumFrequencyResolution, double bandwidthReduction,
                                double deEmphasisFrequency) {
    if (me.nx < 1)
        return Melder_error("LPC_to_Spectrum: the LPC has no frames.");
    const double samplingFrequency = 1.0 / me.samplingPeriod;
    // A time outside the frames takes the first or last one, unlike `LPC_to_Polynomial`, which
    // gives null. The clamp needs nx >= 1, hence the check above.
    const long iframe = std::clamp(Sampled_getNearestIndexToX(me, t), 1L, me.nx);
    const long nfft = chooseFFTSize(samplingFrequency, minimumFrequencyResolution, me.frame[iframe].nCoefficients);
    auto thee = Spectrum_create(samplingFrequency / 2.0, nfft / 2 + 1);
    if (!thee || !LPC_Frame_into_Spectrum(me.frame[iframe], *thee, bandwidthReduction, deEmphasisFrequency))
        return nullptr;
    return thee;
}

Owned<Spectrogram> LPC_to_Spectrogram(const LPC &me, double minimumFrequencyResolution, double bandwidthReduction,
                                      double deEmphasisFrequency) {
    const double samplingFrequency = 1.0 / me.samplingPeriod;
    const long nfft = chooseFFTSize(samplingFrequency, minimumFrequencyResolution, me.maxnCoefficients);
    const long nb = nfft / 2 + 1;
    auto thee = Spectrogram_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, 0.0, samplingFrequency / 2.0, nb,
                                   samplingFrequency / nfft, 0.0);
    // Every frame has at most maxnCoefficients coefficients, so each gets the same size of spectrum, made once.
    auto spectrum = Spectrum_create(samplingFrequency / 2.0, nb);
    if (!thee || !spectrum)
        return nullptr;
    SpectrumPlan plan;
    for (long i = 1; i <= me.nx; ++i) {
        if (!frameIntoSpectrum(me.frame[i], *spectrum, bandwidthReduction, deEmphasisFrequency, plan))
            return nullptr;
        // Rows are frequencies and columns are frames. The shared spectrum must be copied out
        // here, because the next frame overwrites it.
        for (long k = 1; k <= nb; ++k) {
            const double re = spectrum->z[1][k], im = spectrum->z[2][k];
            thee->z[k][i] = static_cast<float>(re * re + im * im);
        }
    }
    return thee;
}

Owned<Matrix> LPC_to_Matrix(const LPC &me) {
    auto thee =
        Matrix_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, 1.0, me.maxnCoefficients, me.maxnCoefficients, 1.0, 1.0);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i) {
        const LPC_Frame &frame = me.frame[i];
        for (long j = 1; j <= std::min(frame.nCoefficients, me.maxnCoefficients); ++j)
            thee->z[j][i] = frame.a[j];
    }
    return thee;
}

void LPC_drawGain(const LPC &me, Graphics &g, double tmin, double tmax, double gmin, double gmax, bool garnish) {
    Function_defaultRange(me, tmin, tmax);
    long itmin, itmax;
    if (Sampled_windowToIndexRange(me, tmin, tmax, itmin, itmax) == 0)
        return;
    if (gmax <= gmin) {
        // Starting values for the search; they rely on `NUMundefined` comparing greater than any
        // gain, so that the first frame replaces both.
        gmin = NUMundefined;
        gmax = -NUMundefined;
        for (long i = itmin; i <= itmax; ++i) {
            gmin = std::min(gmin, static_cast<double>(me.frame[i].gain));
            gmax = std::max(gmax, static_cast<double>(me.frame[i].gain));
        }
        // Equal gains would give a window of no height: a constant gain of 2 is drawn in the band
        // 0 to 2.5.
        if (gmax == gmin) {
            gmin = 0.0;
            gmax += 0.5;
        }
    }
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, tmin, tmax, gmin, gmax);
    {
        // The enclosing block ends the clipping before the outer viewport is restored and the
        // marks are drawn outside the window.
        const Graphics_ClipToWindow clip(g);
        for (long i = itmin; i <= itmax; ++i)
            Graphics_paintCircleMm(g, Sampled_getXFromIndex(me, i), me.frame[i].gain, 1.0);
    }
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_textBottom(g, true, "Time (seconds)");
        Graphics_textLeft(g, true, "Gain");
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_marksLeft(g, 2, true, true, false);
    }
}

void LPC_drawPoles(const LPC &me, Graphics &g, double t, bool garnish) {
    Owned<Polynomial> polynomial = LPC_to_Polynomial(me, t);
    if (!polynomial)
        return;
    // The roots are drawn as found, without the reflection used for formants, so a pole outside
    // the unit circle stays there.
    Owned<Roots> roots = Polynomial_to_Roots(*polynomial);
    if (!roots)
        return;
    Roots_draw(*roots, g, -1.0, 1.0, -1.0, 1.0, "+", 12, garnish);
}
