#include "analysis/lpc/SoundToLPC.h"

#include "sound/signal/Filters.h"
#include "sound/signal/FrameOperations.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Progress.h"
#include "sys/num/Burg.h"

#include <algorithm>
#include <cmath>

namespace {

/// The work arrays of the frame methods, made once per analysis for the prediction order.
struct Workspace {
    long order = 0;
    Array<float> r, A, c, b, beta;                          // autocorrelation and covariance, in single precision
    Array<double> lags, matrix, lower, solution, previous;  // Marple
    NUMburg_workspace burg;

    explicit Workspace(long m)
        : order(m), r(0, m), A(m + 1), c(m + 1), b(m * (m + 1) / 2), beta(m), lags(0, m), matrix((m + 1) * (m + 1)),
          lower(m * (m + 1) / 2), solution(m), previous(m) {}
};

/// Takes the completed order c of m: a[1..c] from A[2..c+1], the rest 0.
bool finish(LPC_Frame &frame, ArrayView<const float> A, long completed, float gain) {
    const long m = frame.nCoefficients;
    for (long j = 1; j <= m; ++j)
        frame.a[j] = j <= completed ? A[j + 1] : 0.0f;
    frame.gain = gain;
    if (completed < m) {
        frame.a.resize(completed);
        frame.nCoefficients = completed;
        return false;
    }
    return true;
}

bool autocorrelation(ArrayView<const float> x, LPC_Frame &frame, Workspace &w) {
    const long n = x.size(), m = frame.nCoefficients;
    const ArrayView<const float> xs = x.part(x.lo(), x.hi());
    ArrayView<float> r = w.r.part(0, m, 0), A = w.A.part(1, m + 1);
    for (long k = 0; k <= m; ++k) {
        float sum = 0.0f;
        for (long j = 1; j <= n - k; ++j)
            sum += xs[j] * xs[j + k];
        r[k] = sum;
    }
    if (r[0] == 0.0f)
        return finish(frame, A, 0, 0.0f);
    A[1] = 1.0f;
    const float k1 = -r[1] / r[0];
    A[2] = k1;
    float E = r[0] + k1 * r[1];
    if (!(E > 0.0f) && m > 1)  // a perfectly predictable frame: the next order would divide by 0
        return finish(frame, A, 0, E);
    for (long i = 2; i <= m; ++i) {
        float s = 0.0f;
        for (long j = 1; j <= i; ++j)
            s += A[j] * r[i - j + 1];
        const float ki = -s / E;
        for (long j = 2; j <= i / 2 + 1; ++j) {
            const long jr = i - j + 2;
            if (jr == j) {
                A[j] += ki * A[j];
            } else {
                const float aj = A[j], ajr = A[jr];
                A[j] = aj + ki * ajr;
                A[jr] = ajr + ki * aj;
            }
        }
        A[i + 1] = ki;
        E += ki * s;
        if (!(E > 0.0f))
            return finish(frame, A, i - 1, E);
    }
    return finish(frame, A, m, E);
}

bool covariance(ArrayView<const float> x0, LPC_Frame &frame, Workspace &w) {
    const long n = x0.size(), m = frame.nCoefficients;
    const ArrayView<const float> x = x0.part(x0.lo(), x0.hi());
    ArrayView<float> A = w.A.part(1, m + 1), c = w.c.part(1, m + 1), beta = w.beta.part(1, m);
    ArrayView<float> b = w.b.part(1, m * (m + 1) / 2);
    std::fill(b.begin(), b.end(), 0.0f);
    float E = 0.0f, c1 = 0.0f, c2 = 0.0f;
    for (long i = m + 1; i <= n; ++i) {
        E += x[i] * x[i];
        c1 += x[i] * x[i - 1];
        c2 += x[i - 1] * x[i - 1];
    }
    c[1] = c1;
    c[2] = c2;
    if (E == 0.0f || !(c[2] > 0.0f))
        return finish(frame, A, 0, 0.0f);
    b[1] = 1.0f;
    beta[1] = c[2];
    A[1] = 1.0f;
    const float g1 = -c[1] / c[2];
    A[2] = g1;
    E += g1 * c[1];
    for (long k = 2; k <= m; ++k) {
        for (long j = 1; j <= k; ++j)
            c[k - j + 2] = c[k - j + 1] + x[m + 1 - k] * x[m - k + j] - x[n + 1 - k] * x[n - k + j];
        float sum = 0.0f;
        for (long i = m + 1; i <= n; ++i)
            sum += x[i] * x[i - k];
        c[1] = sum;
        const long row = k * (k - 1) / 2;
        b[k * (k + 1) / 2] = 1.0f;
        for (long p = 1; p <= k - 1; ++p) {
            if (beta[p] < 0.0f)
                return finish(frame, A, k - 1, E);
            if (beta[p] == 0.0f)
                continue;
            const long rowp = p * (p - 1) / 2;
            float gamma = 0.0f;
            for (long j = 1; j <= p; ++j)
                gamma += c[j + 1] * b[rowp + j];
            for (long j = 1; j <= p; ++j)
                b[row + j] -= gamma / beta[p] * b[rowp + j];
        }
        float betak = 0.0f;
        for (long j = 1; j <= k; ++j)
            betak += c[j + 1] * b[row + j];
        beta[k] = betak;
        if (!(betak > 0.0f))
            return finish(frame, A, k - 1, E);
        float s = 0.0f;
        for (long j = 1; j <= k; ++j)
            s += c[j] * A[j];
        const float gk = -s / betak;
        for (long j = 2; j <= k; ++j)
            A[j] += gk * b[row + j - 1];
        A[k + 1] = gk;
        E -= gk * gk * betak;
        if (!(E > 0.0f))
            return finish(frame, A, k - 1, E);
    }
    return finish(frame, A, m, E);
}

bool burg(ArrayView<const float> x, LPC_Frame &frame, Workspace &w) {
    const long m = frame.nCoefficients;
    float xms = 0.0f;
    const bool complete = NUMburg(x, frame.a.part(1, m), xms, w.burg);
    for (float &a : frame.a)
        a = -a;
    frame.gain = static_cast<float>(x.size() * static_cast<double>(xms));
    return complete;
}

/// Solves the normal equations of the forward and backward prediction errors of order p over the samples p+1..n,
/// R [1, a] = [error, 0...] with R[i][j] = F[i][j] + F[p-i][p-j] and F[i][j] = Σ x[k-i] x[k-j] (i, j = 0..p), by
/// Cholesky's method, in double precision: the coefficients in a[1..p] and the error; false where R[1..p][1..p] is
/// not positive definite.
bool solveForwardBackward(ArrayView<const float> x, long p, Workspace &w, ArrayView<double> a, double &error) {
    const long n = x.size(), size = p + 1;
    auto F = [&](long i, long j) -> double & { return w.matrix[i * size + j + 1]; };
    // The first row from the lagged sums over the whole frame, less the products that start before sample p + 1.
    for (long j = 0; j <= p; ++j) {
        double sum = w.lags[j];
        for (long k = j + 1; k <= p; ++k)
            sum -= static_cast<double>(x[k]) * x[k - j];
        F(0, j) = sum;
    }
    // Down each diagonal one product enters at the start and one leaves at the end.
    for (long i = 0; i < p; ++i)
        for (long j = i; j < p; ++j)
            F(i + 1, j + 1) =
                F(i, j) + static_cast<double>(x[p - i]) * x[p - j] - static_cast<double>(x[n - i]) * x[n - j];
    auto sym = [&](long i, long j) { return i <= j ? F(i, j) : F(j, i); };
    auto R = [&](long i, long j) { return sym(i, j) + sym(p - i, p - j); };
    // G, the lower Cholesky factor of R[1..p][1..p], packed by rows.
    auto G = [&](long i, long j) -> double & { return w.lower[i * (i - 1) / 2 + j]; };
    for (long i = 1; i <= p; ++i)
        for (long j = 1; j <= i; ++j)
            G(i, j) = R(i, j);
    for (long j = 1; j <= p; ++j) {
        double d = G(j, j);
        for (long k = 1; k < j; ++k)
            d -= G(j, k) * G(j, k);
        if (!(d > 0.0))
            return false;
        d = std::sqrt(d);
        G(j, j) = d;
        for (long i = j + 1; i <= p; ++i) {
            double s = G(i, j);
            for (long k = 1; k < j; ++k)
                s -= G(i, k) * G(j, k);
            G(i, j) = s / d;
        }
    }
    for (long i = 1; i <= p; ++i) {
        double s = -R(i, 0);
        for (long k = 1; k < i; ++k)
            s -= G(i, k) * a[k];
        a[i] = s / G(i, i);
    }
    for (long i = p; i >= 1; --i) {
        double s = a[i];
        for (long k = i + 1; k <= p; ++k)
            s -= G(k, i) * a[k];
        a[i] = s / G(i, i);
    }
    error = R(0, 0);
    for (long j = 1; j <= p; ++j)
        error += R(0, j) * a[j];
    return true;
}

/// Marple's stops, by the status codes of the published routine.
enum class MarpleStatus { complete = 1, illConditioned = 2, unstable = 3, smallError = 4, smallDecrease = 5 };

bool marple(ArrayView<const float> x0, LPC_Frame &frame, double tolerance1, double tolerance2, Workspace &w) {
    const long n = x0.size(), m = frame.nCoefficients;
    const ArrayView<const float> x = x0.part(x0.lo(), x0.hi());
    for (float &a : frame.a)
        a = 0.0f;
    for (long j = 0; j <= m; ++j) {
        double sum = 0.0;
        for (long k = j + 1; k <= n; ++k)
            sum += static_cast<double>(x[k]) * x[k - j];
        w.lags[j] = sum;
    }
    const double e0 = 2.0 * w.lags[0];
    auto keep = [&](long order, ArrayView<const double> a, double error, MarpleStatus status) {
        for (long j = 1; j <= order; ++j)
            frame.a[j] = static_cast<float>(a[j]);
        frame.a.resize(order);
        frame.nCoefficients = order;
        frame.gain = static_cast<float>(0.5 * error);
        return status == MarpleStatus::complete || status == MarpleStatus::smallError ||
               status == MarpleStatus::smallDecrease;
    };
    ArrayView<double> a = w.solution.part(1, m), previous = w.previous.part(1, m);
    if (e0 == 0.0 || n < 2)
        return keep(0, a, 0.0, MarpleStatus::complete);
    // The first order, whose stops are not tested.
    const double firstDenominator = e0 - static_cast<double>(x[1]) * x[1] - static_cast<double>(x[n]) * x[n];
    if (!(firstDenominator > 0.0))
        return keep(0, a, e0, MarpleStatus::illConditioned);
    a[1] = -2.0 * w.lags[1] / firstDenominator;
    double error = (1.0 - a[1] * a[1]) * firstDenominator;
    for (long p = 2; p <= m; ++p) {
        for (long j = 1; j < p; ++j)
            previous[j] = a[j];
        double newError;
        if (!solveForwardBackward(x0, p, w, a, newError))
            return keep(p - 1, previous, error, MarpleStatus::illConditioned);
        const double k = a[p];
        if (k * k >= 1.0)
            return keep(p, a, newError, MarpleStatus::unstable);
        const double start = newError / (1.0 - k * k);  // the error that the order update started from
        if (!(start > 0.0))
            return keep(p - 1, previous, error, MarpleStatus::illConditioned);
        error = newError;
        if (error < tolerance1 * e0)
            return keep(p, a, error, MarpleStatus::smallError);
        if (start - error < tolerance2 * start)
            return keep(p, a, error, MarpleStatus::smallDecrease);
    }
    return keep(m, a, error, MarpleStatus::complete);
}

bool analyseFrame(LPC_Method method, ArrayView<const float> x, LPC_Frame &frame, double tolerance1, double tolerance2,
                  Workspace &w) {
    switch (method) {
    case LPC_Method::autocorrelation: return autocorrelation(x, frame, w);
    case LPC_Method::covariance: return covariance(x, frame, w);
    case LPC_Method::burg: return burg(x, frame, w);
    case LPC_Method::marple: return marple(x, frame, tolerance1, tolerance2, w);
    }
    return false;
}

}  // namespace

bool LPC_Frame_autocorrelation(ArrayView<const float> x, LPC_Frame &frame) {
    Workspace w(frame.nCoefficients);
    return autocorrelation(x, frame, w);
}

bool LPC_Frame_covariance(ArrayView<const float> x, LPC_Frame &frame) {
    Workspace w(frame.nCoefficients);
    return covariance(x, frame, w);
}

bool LPC_Frame_burg(ArrayView<const float> x, LPC_Frame &frame) {
    Workspace w(frame.nCoefficients);
    return burg(x, frame, w);
}

bool LPC_Frame_marple(ArrayView<const float> x, LPC_Frame &frame, double tolerance1, double tolerance2) {
    Workspace w(frame.nCoefficients);
    return marple(x, frame, tolerance1, tolerance2, w);
}

Owned<LPC> Sound_to_LPC(const Sound &me, long predictionOrder, double analysisWidth, double timeStep,
                        double preEmphasisFrequency, LPC_Method method, double tolerance1, double tolerance2) {
    const double samplingFrequency = 1.0 / me.dx, windowDuration = 2.0 * analysisWidth;
    if (predictionOrder < 1 || predictionOrder > 32767)
        return Melder_error("Sound_to_LPC: the prediction order should be between 1 and 32767, not %ld.",
                            predictionOrder);
    if (!(windowDuration > 0.0 && std::isfinite(windowDuration)) || !(timeStep > 0.0 && std::isfinite(timeStep)))
        return Melder_error("Sound_to_LPC: the analysis width and the time step should be positive.");
    if (std::floor(windowDuration / me.dx) < predictionOrder + 1) {
        (void)Melder_error("Sound_to_LPC: Analysis window duration too short.\n");
        return Melder_error("For a prediction order of  %ld the analysis window duration has to be greater than %s "
                            "s.\n\nPlease increase the analysis window duration or lower the prediction order.",
                            predictionOrder, Melder_double((predictionOrder + 1) * me.dx).c_str());
    }
    for (long channel = 1; channel <= me.ny; ++channel)
        for (const float sample : me.z[channel])
            if (!std::isfinite(sample))
                return Melder_error("Sound_to_LPC: the sound contains undefined samples.");
    long numberOfFrames;
    double t1;
    if (!Sampled_layOutFrames(me, windowDuration, timeStep, numberOfFrames, t1))
        return nullptr;
    auto sound = Data_copy(me);
    auto frameSound = Sound_createFromDuration(windowDuration, samplingFrequency);
    auto window = Sound_createGaussianWindow(windowDuration, samplingFrequency);
    if (!sound || !frameSound || !window)
        return nullptr;
    auto thee = LPC_create(me.xmin, me.xmax, numberOfFrames, timeStep, t1, predictionOrder, me.dx);
    if (!thee)
        return nullptr;
    Workspace workspace(predictionOrder);
    ProgressScope progress;
    (void)Melder_progress(0.0, "LPC analysis");
    if (preEmphasisFrequency < samplingFrequency / 2.0)
        Sound_preEmphasizeInline(*sound, preEmphasisFrequency);
    const ArrayView<float> x = frameSound->z[1];
    const ArrayView<const float> windowShape = window->z[1];
    for (long i = 1; i <= numberOfFrames; ++i) {
        const double t = Sampled_getXFromIndex(*thee, i);
        LPC_Frame &frame = thee->frame[i];
        if (!LPC_Frame_init(frame, predictionOrder))
            return nullptr;
        Sound_copySamplesInto(*sound, *frameSound, t - windowDuration / 2.0);
        // The mean over the whole frame: with the frame's edges held, the area of the interpolated samples is the
        // plain sum of the samples times the sampling period.
        double sum = 0.0;
        for (long k = 1; k <= frameSound->nx; ++k)
            sum += x[k];
        const float mean = static_cast<float>(sum / frameSound->nx);
        for (long k = 1; k <= frameSound->nx; ++k)
            x[k] = (x[k] - mean) * windowShape[k];
        (void)analyseFrame(method, x, frame, tolerance1, tolerance2, workspace);
        if (i % 10 == 1 && !Melder_progress(static_cast<double>(i) / numberOfFrames,
                                            "Sound_to_LPC: LPC analysis of frame %ld out of %ld", i, numberOfFrames))
            return nullptr;
    }
    (void)Melder_progress(1.0, "");
    return thee;
}

Owned<LPC> Sound_to_LPC_autocorrelation(const Sound &me, long predictionOrder, double analysisWidth, double timeStep,
                                        double preEmphasisFrequency) {
    return Sound_to_LPC(me, predictionOrder, analysisWidth, timeStep, preEmphasisFrequency, LPC_Method::autocorrelation,
                        0.0, 0.0);
}

Owned<LPC> Sound_to_LPC_covariance(const Sound &me, long predictionOrder, double analysisWidth, double timeStep,
                                   double preEmphasisFrequency) {
    return Sound_to_LPC(me, predictionOrder, analysisWidth, timeStep, preEmphasisFrequency, LPC_Method::covariance, 0.0,
                        0.0);
}

Owned<LPC> Sound_to_LPC_burg(const Sound &me, long predictionOrder, double analysisWidth, double timeStep,
                             double preEmphasisFrequency) {
    return Sound_to_LPC(me, predictionOrder, analysisWidth, timeStep, preEmphasisFrequency, LPC_Method::burg, 0.0, 0.0);
}

Owned<LPC> Sound_to_LPC_marple(const Sound &me, long predictionOrder, double analysisWidth, double timeStep,
                               double preEmphasisFrequency, double tolerance1, double tolerance2) {
    return Sound_to_LPC(me, predictionOrder, analysisWidth, timeStep, preEmphasisFrequency, LPC_Method::marple,
                        tolerance1, tolerance2);
}
