#include "analysis/formant/SoundToFormant.h"

#include "analysis/series/Polynomial.h"
#include "analysis/series/Roots.h"
#include "sound/signal/Filters.h"
#include "sound/signal/Resample.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"
#include "sys/num/Burg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <optional>

namespace {

/// The highest prediction order of the split-Levinson analysis: its table of Chebyshev polynomials ends at degree 6.
constexpr long splitLevinsonMaximumOrder = 13;
/// The resampling precision, in samples on each side.
constexpr long resamplingPrecision = 50;
/// The bandwidth that the split-Levinson analysis gives every formant, in hertz.
constexpr double splitLevinsonBandwidth = 50.0;

/// What is fixed for the whole analysis, and the buffers that every frame reuses.
struct Plan {
    Formant_Method method = Formant_Method::burg;
    long order = 0;
    long nsampWindow = 0, halfnsampWindow = 0;
    double nyquist = 0.0, safetyMargin = 0.0;
    Array<double> window;       ///< [1..nsampWindow]
    Array<float> floatFrame;    ///< [1..nsampWindow], Burg
    Array<float> coefficients;  ///< [1..order], Burg
    NUMburg_workspace burg;
    Owned<Polynomial> polynomial;               ///< of degree order, Burg
    std::optional<PolynomialRootFinder> roots;  ///< of its roots, Burg
    Array<double> doubleFrame;                  ///< [1..nsampWindow], split Levinson
};

/// A Gaussian window that is 1 in the middle and 0 at the two points just outside its ends.
void planWindow(Plan &plan) {
    const long n = plan.nsampWindow;
    plan.window = Array<double>(n);
    const double imid = 0.5 * (n + 1), edge = std::exp(-12.0);
    for (long i = 1; i <= n; ++i)
        plan.window[i] = (std::exp(-48.0 * (i - imid) * (i - imid) / ((n + 1.0) * (n + 1.0))) - edge) / (1.0 - edge);
}

bool planBuffers(Plan &plan) {
    if (plan.method == Formant_Method::burg) {
        plan.floatFrame = Array<float>(plan.nsampWindow);
        plan.coefficients = Array<float>(plan.order);
        if (!(plan.polynomial = Polynomial_create(-1.0, 1.0, plan.order)))
            return false;
        plan.roots.emplace(plan.order);
    } else {
        plan.doubleFrame = Array<double>(plan.nsampWindow);
    }
    return true;
}

// Burg

/// Whether two real roots have the same sign: without a safety margin both are formants of the same frequency (0 Hz
/// or the Nyquist frequency), whose order is that in which the eigenvalue routine gives them.
bool hasRealRootsOfOneSign(const Roots &roots) {
    long positive = 0, negative = 0;
    for (long i = 1; i <= roots.max; ++i)
        if (roots.v[i].imag() == 0.0)
            ++(roots.v[i].real() >= 0.0 ? positive : negative);
    return positive > 1 || negative > 1;
}

/// The roots of x^order - a[1] x^(order-1) - ... - a[order], reflected into the unit circle, as formants.
bool frameToFormants_burg(Plan &plan, long n, Formant_Frame &frame) {
    float xms;
    (void)NUMburg(plan.floatFrame.part(1, n), plan.coefficients, xms, plan.burg);
    const long order = plan.order;
    Polynomial &polynomial = *plan.polynomial;
    for (long i = 1; i <= order; ++i)
        polynomial.coefficients[i] = -plan.coefficients[order - i + 1];
    polynomial.coefficients[order + 1] = 1.0;
    Roots *roots = plan.roots->solve(polynomial);
    Owned<Roots> eigenvalueRoots;
    if (roots && plan.safetyMargin <= 0.0 && hasRealRootsOfOneSign(*roots))
        roots = (eigenvalueRoots = Polynomial_to_Roots(polynomial)).get();
    if (!roots)
        return false;
    Roots_fixIntoUnitCircle(*roots);
    Melder_assert(frame.nFormants == 0);
    const double fmin = plan.safetyMargin, fmax = plan.nyquist - plan.safetyMargin;
    const long numberOfRoots = Roots_getNumberOfRoots(*roots);
    auto qualifies = [&](std::complex<double> z, double &frequency) {
        frequency = std::fabs(std::atan2(z.imag(), z.real())) * plan.nyquist / NUMpi;
        return z.imag() >= 0.0 && frequency >= fmin && frequency <= fmax;
    };
    long count = 0;
    for (long i = 1; i <= numberOfRoots; ++i) {
        double frequency;
        if (qualifies(roots->v[i], frequency))
            ++count;
    }
    Formant_Frame_init(frame, count);
    long k = 0;
    for (long i = 1; i <= numberOfRoots; ++i) {
        const std::complex<double> z = roots->v[i];
        double frequency;
        if (!qualifies(z, frequency))
            continue;
        frame.formant[++k] = {
            static_cast<float>(frequency),
            static_cast<float>(-std::log(z.real() * z.real() + z.imag() * z.imag()) * plan.nyquist / NUMpi)};
    }
    return !Melder_hasError();
}

// Split Levinson

constexpr long splitLevinsonSize = 33;  // indices 0..32
using SplitLevinsonArray = std::array<double, splitLevinsonSize>;

/// 1 and 2 T_k(c), k = 1..6, in the power basis of c, constant term first.
constexpr double chebyshev[7][7] = {
    {1, 0, 0, 0, 0, 0, 0},    {0, 2, 0, 0, 0, 0, 0},     {-2, 0, 4, 0, 0, 0, 0},     {0, -6, 0, 8, 0, 0, 0},
    {2, 0, -16, 0, 16, 0, 0}, {0, 10, 0, -40, 0, 32, 0}, {-2, 0, 36, 0, -96, 0, 64},
};

double horner(const double *b, long degree, double x) {
    double value = b[degree];
    for (long k = degree - 1; k >= 0; --k)
        value = value * x + b[k];
    return value;
}

/// The zero of b between left and right by bisection, until |b(mid)| <= 1e-5 or the interval cannot shrink any
/// further in double precision. False when the values at the ends do not differ in sign.
bool splitLevinson_bisect(const double *b, long degree, double left, double right, double &zero) {
    double fl = horner(b, degree, left);
    const double fr = horner(b, degree, right);
    if (!(fl * fr < 0.0)) {  // also refuses undefined values, which would never converge
        Melder_casual("There is no zero between {:.8g} and {:.8g}.\n   The function values are {:.8g} and {:.8g}, "
                      "respectively.",
                      left, right, fl, fr);
        return false;
    }
    double mid, fm;
    do {
        mid = 0.5 * (left + right);
        fm = horner(b, degree, mid);
        if (mid == left || mid == right)
            break;
        if (fm * fl > 0.0) {
            left = mid;
            fl = fm;
        } else {
            right = mid;
        }
    } while (std::fabs(fm) > 1e-5);
    zero = mid;
    return true;
}

/// The zeros of the symmetric polynomial q of degree i, as cosines between those of the previous degree.
bool splitLevinson_findZeros(const SplitLevinsonArray &q, long i, SplitLevinsonArray &u) {
    const long count = (i + 1) / 2;
    SplitLevinsonArray a{};
    for (long k = 0; k <= count; ++k)
        a[static_cast<size_t>(k)] = q[static_cast<size_t>(k)];
    if (i % 2 == 0)  // divide by (1 + z)
        for (long k = 1; k <= count; ++k)
            a[static_cast<size_t>(k)] -= a[static_cast<size_t>(k - 1)];
    double b[7];
    for (long j = 0; j <= count; ++j) {
        b[j] = chebyshev[count][j];
        for (long k = 0; k < count; ++k)
            b[j] += a[static_cast<size_t>(count - k)] * chebyshev[k][j];
    }
    SplitLevinsonArray newU{};
    newU[0] = 1.0;
    for (long k = 1; k <= count; ++k) {
        if (!splitLevinson_bisect(b, count, u[static_cast<size_t>(k - 1)], u[static_cast<size_t>(k)],
                                  newU[static_cast<size_t>(k)])) {
            Melder_casual("Degree {} not completed.", i);
            return false;
        }
    }
    newU[static_cast<size_t>(count + 1)] = -1.0;
    std::copy_n(newU.begin(), count + 2, u.begin());
    return true;
}

bool frameToFormants_splitLevinson(Plan &plan, long n, Formant_Frame &frame) {
    const long m = plan.order;
    const double *x = &plan.doubleFrame[1];
    SplitLevinsonArray r{}, p{}, pPrev{}, q{}, u{};
    for (long i = 0; i < m; ++i) {
        double sum = 0.0;
        for (long j = 0; j < n - i; ++j)
            sum += x[j] * x[j + i];
        r[static_cast<size_t>(i)] = sum;
    }
    if (!std::isfinite(r[0])) {  // undefined samples; the zeros would be undefined
        Formant_Frame_init(frame, 0);
        return false;
    }
    for (long i = 1; i < m; ++i)
        r[static_cast<size_t>(i)] /= r[0];
    r[0] = 1.0;
    pPrev[0] = 1.0;
    p[0] = p[1] = 1.0;
    double alpha = 0.5;
    bool ok = true;
    auto at = [](long k) { return static_cast<size_t>(k); };
    for (long i = 1; i < m; ++i) {
        double acc = r[0] + r[at(i)];
        for (long j = 1; j <= i / 2; ++j)
            acc += p[at(j)] * (2 * j == i ? r[at(j)] : r[at(j)] + r[at(i - j)]);
        const double tau = acc / alpha;
        alpha = acc;
        q[0] = 1.0;
        for (long k = (i + 1) / 2; k >= 1; --k)
            q[at(k)] = p[at(k)] + p[at(k - 1)] - tau * pPrev[at(k - 1)];
        if (i % 2 == 0)
            q[at(i / 2 + 1)] = q[at(i / 2)];
        if (i == 2) {
            u[0] = 1.0;
            u[1] = 0.5 - 0.5 * q[1];
            u[2] = -1.0;
        } else if (i >= 3 && !splitLevinson_findZeros(q, i, u)) {
            ok = false;
            break;
        }
        pPrev = p;
        p = q;
    }
    long count = 0;
    while (count + 1 <= m / 2 && u[at(count + 1)] != 0.0 && u[at(count + 1)] != -1.0)
        ++count;
    Formant_Frame_init(frame, count);
    for (long k = 1; k <= count; ++k)
        frame.formant[k] = {static_cast<float>(std::acos(u[at(k)]) * plan.nyquist / NUMpi),
                            static_cast<float>(splitLevinsonBandwidth)};
    return ok;
}

// The frames

/// The largest squared sample of the stretch.
double maximumIntensityOf(ArrayView<const float> x, long from, long to) {
    double maximum = 0.0;
    for (long i = from; i <= to; ++i) {
        const double square = static_cast<double>(x[i]) * x[i];
        if (square > maximum)
            maximum = square;
    }
    return maximum;
}

/// The samples from..to times the window from its first point on, into the frame buffer of the method.
void takeFrame(Plan &plan, ArrayView<const float> x, long from, long to) {
    const long n = to - from + 1;
    const float *samples = &x[from];
    const double *w = &plan.window[1];
    if (plan.method == Formant_Method::burg) {
        float *f = &plan.floatFrame[1];
        for (long j = 0; j < n; ++j)
            f[j] = static_cast<float>(samples[j] * w[j]);
    } else {
        double *f = &plan.doubleFrame[1];
        for (long j = 0; j < n; ++j)
            f[j] = samples[j] * w[j];
    }
}

}  // namespace

Owned<Formant> Sound_to_Formant(Sound &me, double timeStep, long predictionOrder, double windowLength,
                                Formant_Method method, double preEmphasisFrequency, double safetyMargin) {
    if (predictionOrder < 1)
        return Melder_error("(Sound_to_Formant:) The prediction order should be at least 1, not {}.", predictionOrder);
    if (method == Formant_Method::splitLevinson && predictionOrder > splitLevinsonMaximumOrder)
        return Melder_error("(Sound_to_Formant:) The split-Levinson method allows at most {:.1f} formants (prediction "
                            "order {}), not {:.1f}.",
                            0.5 * splitLevinsonMaximumOrder, splitLevinsonMaximumOrder, 0.5 * predictionOrder);
    Plan plan;
    plan.method = method;
    plan.order = predictionOrder;
    plan.nyquist = 0.5 / me.dx;
    plan.safetyMargin = safetyMargin;
    const double dt = timeStep > 0.0 ? timeStep : windowLength / 4.0;
    const double physicalDuration = me.nx * me.dx, dtWindow = 2.0 * windowLength;
    const double frameCount = std::floor((physicalDuration - dtWindow) / dt) + 1.0;
    long numberOfFrames = frameCount < 1.0 ? 0 : NUMtruncate(std::min(frameCount, 1e15));
    plan.nsampWindow = NUMtruncate(std::min(std::floor(dtWindow / me.dx), 1e15));
    plan.halfnsampWindow = plan.nsampWindow / 2;
    if (plan.nsampWindow < predictionOrder + 1)
        return Melder_error("(Sound_to_Formant:) Window too short.");
    double t1 = me.x1 + 0.5 * ((me.nx - 1) * me.dx - (numberOfFrames - 1) * dt);
    if (numberOfFrames < 1) {
        numberOfFrames = 1;
        t1 = me.x1 + 0.5 * physicalDuration;
        plan.nsampWindow = me.nx;
    }
    auto thee = Formant_create(me.xmin, me.xmax, numberOfFrames, dt, t1, (predictionOrder + 1) / 2);
    if (!thee)
        return nullptr;
    planWindow(plan);
    if (!planBuffers(plan))
        return nullptr;

    ProgressScope progress;
    (void)Melder_progress(0.0, "Formant analysis");
    Sound_preEmphasizeInline(me, preEmphasisFrequency);
    const ArrayView<const float> x = me.z[1];
    for (long iframe = 1; iframe <= numberOfFrames; ++iframe) {
        const double t = Sampled_getXFromIndex(*thee, iframe);
        const long leftSample = Sampled_getIndexAtOrBeforeX(me, t);
        const long startSample = std::max(leftSample + 1 - plan.halfnsampWindow, 1L);
        const long endSample = std::min(leftSample + plan.halfnsampWindow, me.nx);
        const double maximumIntensity = maximumIntensityOf(x, startSample, endSample);
        if (maximumIntensity == INFINITY) {
            Melder_error("Sound contains infinities.");
            break;
        }
        Formant_Frame &frame = thee->frame[iframe];
        frame.intensity = maximumIntensity;
        if (maximumIntensity == 0.0)
            continue;
        const long n = endSample - startSample + 1;
        takeFrame(plan, x, startSample, endSample);
        const bool ok = method == Formant_Method::burg ? frameToFormants_burg(plan, n, frame)
                                                       : frameToFormants_splitLevinson(plan, n, frame);
        if (!ok)
            Melder_casual("(Sound_to_Formant:) Analysis results of frame {} will be wrong.", iframe);
        if (!Melder_progress(static_cast<double>(iframe) / numberOfFrames, "Formant analysis: frame {}", iframe))
            break;
    }
    (void)Melder_progress(1.0, "");
    if (Melder_hasError())
        return Melder_error("(Sound_to_Formant:) Not performed.");
    Formant_sort(*thee);
    return thee;
}

namespace {

/// The core analysis on a copy of the sound, resampled to 2 × maximumFormant Hz unless maximumFormant is 0 or less or
/// (within a relative 1e-12) the sound's own Nyquist frequency. The caller's sound is not changed.
[[nodiscard]] Owned<Formant> Sound_to_Formant_general(const Sound &me, double timeStep, long predictionOrder,
                                                      double maximumFormant, double windowLength, Formant_Method method,
                                                      double preEmphasisFrequency, double safetyMargin) {
    const double nyquist = 0.5 / me.dx;
    Owned<Sound> work = maximumFormant <= 0.0 || std::fabs(maximumFormant / nyquist - 1.0) < 1e-12
                            ? Data_copy(me)
                            : Sound_resample(me, 2.0 * maximumFormant, resamplingPrecision);
    if (!work)
        return nullptr;
    return Sound_to_Formant(*work, timeStep, predictionOrder, windowLength, method, preEmphasisFrequency, safetyMargin);
}

/// trunc(2 × numberOfFormants), kept within what any window could hold (the analysis refuses it then).
long predictionOrderOf(double numberOfFormants) {
    const double order = 2.0 * numberOfFormants;
    return order >= 1e9 ? 1000000000L : order >= 0.0 ? NUMtruncate(order) : 0L;
}

}  // namespace

bool FormantSettings::check() const {
    if (!(numberOfFormants >= minimumNumberOfFormants && numberOfFormants <= maximumNumberOfFormants))
        return Melder_error("The number of formants must lie between 0.5 and 50.");
    return true;
}

namespace {

Owned<Formant> analyse(const Sound &me, const FormantSettings &settings, Formant_Method method, double safetyMargin) {
    return Sound_to_Formant_general(me, settings.timeStep, predictionOrderOf(settings.numberOfFormants),
                                    settings.maximumFormant, settings.windowLength, method, settings.preEmphasisFrom,
                                    safetyMargin);
}

}  // namespace

Owned<Formant> Sound_to_Formant_burg(const Sound &me, const FormantSettings &settings) {
    return analyse(me, settings, Formant_Method::burg, 50.0);
}

Owned<Formant> Sound_to_Formant_keepAll(const Sound &me, const FormantSettings &settings) {
    return analyse(me, settings, Formant_Method::burg, 0.0);
}

Owned<Formant> Sound_to_Formant_splitLevinson(const Sound &me, const FormantSettings &settings) {
    return analyse(me, settings, Formant_Method::splitLevinson, 50.0);
}
