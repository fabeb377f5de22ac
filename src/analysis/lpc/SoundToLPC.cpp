#include "analysis/lpc/SoundToLPC.h"

#include "sound/Vector.h"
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
    Array<float> r, A, c, b, beta;  // autocorrelation and covariance, in single precision
    Array<double> f, fNew, cVector, dVector, yc, yd, forwardSums, backwardSums;  // Marple
    NUMburg_workspace burg;

    /// Only the arrays of the method.
    Workspace(long m, LPC_Method method) {
        if (method == LPC_Method::autocorrelation || method == LPC_Method::covariance)
            A = Array<float>(m + 1);
        if (method == LPC_Method::autocorrelation)
            r = Array<float>(0, m);
        if (method == LPC_Method::covariance) {
            c = Array<float>(m + 1);
            b = Array<float>(m * (m + 1) / 2);
            beta = Array<float>(m);
        }
        if (method == LPC_Method::marple)
            for (Array<double> *vector : {&f, &fNew, &cVector, &dVector, &yc, &yd, &forwardSums, &backwardSums})
                *vector = Array<double>(0, m);
    }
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
    if (E == 0.0f)
        return finish(frame, A, 0, 0.0f);
    if (!(c[2] > 0.0f))  // only the last sample is not zero: the first order would divide by 0
        return finish(frame, A, 0, E);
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

/// Marple's stops, by the status codes of the published routine.
enum class MarpleStatus { complete = 1, illConditioned = 2, unstable = 3, smallError = 4, smallDecrease = 5 };

/// The forward and backward prediction errors of order p are minimised together over the samples p+1..n: the normal
/// matrix R_p = Σ_k (φ(k) φ(k)' + J φ(k) φ(k)' J), φ(k) = (x[k], ..., x[k-p]), is symmetric and persymmetric, and
/// R_p (1, a) = (E_p, 0, ..., 0). From order p - 1 to p:
/// - time update: the top-left block of R_p is T = R_(p-1) - u u' - v v', with u = (x[p], ..., x[1]) and
///   v = (x[n-p+1], ..., x[n]) the rows that leave the sums; with c = R_(p-1)^-1 u and d = R_(p-1)^-1 v known, the
///   matrix-inversion lemma gives T's forward solution f' and error E' in O(p);
/// - order update: R_p (f', 0) = (E', 0, ..., Δ) and by persymmetry R_p (0, J f') = (Δ, 0, ..., E'), so with the
///   reflection coefficient k = -Δ / E' the solution is (f', 0) + k (0, J f') and E_p = (1 - k²) E';
/// - c and d of order p follow from R_p^-1 = [0, 0; 0, J T^-1 J] + f f' / E_p, since the new u and v extend the old.
/// In double precision. Order 0 has E_0 = 2 Σ x²; order 1 is not tested against the tolerances.
bool marple(ArrayView<const float> x0, LPC_Frame &frame, double tolerance1, double tolerance2, Workspace &w) {
    const long n = x0.size(), m = frame.nCoefficients;
    const ArrayView<const float> x = x0.part(x0.lo(), x0.hi());
    ArrayView<double> f = w.f.part(0, m, 0), fNew = w.fNew.part(0, m, 0), c = w.cVector.part(0, m, 0),
                      d = w.dVector.part(0, m, 0), yc = w.yc.part(0, m, 0), yd = w.yd.part(0, m, 0),
                      forward = w.forwardSums.part(0, m, 0), backward = w.backwardSums.part(0, m, 0);
    for (float &a : frame.a)
        a = 0.0f;
    auto keep = [&](long order, ArrayView<const double> solution, double error, MarpleStatus status) {
        for (long j = 1; j <= order; ++j)
            frame.a[j] = static_cast<float>(solution[j]);
        frame.a.resize(order);
        frame.nCoefficients = order;
        frame.gain = static_cast<float>(0.5 * error);
        return status == MarpleStatus::complete || status == MarpleStatus::smallError ||
               status == MarpleStatus::smallDecrease;
    };
    double energy = 0.0;
    for (long k = 1; k <= n; ++k)
        energy += static_cast<double>(x[k]) * x[k];
    const double e0 = 2.0 * energy;
    if (e0 == 0.0)
        return keep(0, f, 0.0, MarpleStatus::complete);
    // forward[i] = Σ_{k=p+1..n} x[k] x[k-i] and backward[i] = Σ_{k=1..n-p} x[k] x[k+i], for order p; R_p's first
    // row is their sum.
    forward[0] = backward[0] = energy;
    f[0] = 1.0;
    double error = e0;
    c[0] = x[1] / e0;
    d[0] = x[n] / e0;
    auto u = [&](long p, long j) -> double { return x[p - j]; };          // j = 0..p-1
    auto v = [&](long p, long j) -> double { return x[n - p + 1 + j]; };  // j = 0..p-1
    for (long p = 1; p <= m; ++p) {
        if (p + 1 > n)
            return keep(p - 1, f, error, MarpleStatus::illConditioned);  // no sample left to predict
        for (long i = 0; i < p; ++i) {
            forward[i] -= static_cast<double>(x[p]) * x[p - i];
            backward[i] -= static_cast<double>(x[n - p + 1]) * x[n - p + 1 + i];
        }
        double lagged = 0.0;
        for (long k = p + 1; k <= n; ++k)
            lagged += static_cast<double>(x[k]) * x[k - p];
        forward[p] = backward[p] = lagged;
        // The time update.
        double uc = 0.0, ud = 0.0, vd = 0.0;
        for (long j = 0; j < p; ++j) {
            uc += u(p, j) * c[j];
            ud += u(p, j) * d[j];
            vd += v(p, j) * d[j];
        }
        const double m11 = 1.0 - uc, m12 = -ud, m22 = 1.0 - vd, det = m11 * m22 - m12 * m12;
        if (!(det > 0.0))
            return keep(p - 1, f, error, MarpleStatus::illConditioned);
        auto solve = [&](double r1, double r2, double &s1, double &s2) {
            s1 = (m22 * r1 - m12 * r2) / det;
            s2 = (m11 * r2 - m12 * r1) / det;
        };
        double s1, s2;
        solve(c[0], d[0], s1, s2);
        const double h0 = f[0] / error + c[0] * s1 + d[0] * s2;
        if (!(h0 > 0.0))
            return keep(p - 1, f, error, MarpleStatus::illConditioned);
        const double startError = 1.0 / h0;  // E', from which the order update starts
        for (long j = 0; j < p; ++j)
            fNew[j] = (f[j] / error + c[j] * s1 + d[j] * s2) * startError;
        fNew[0] = 1.0;
        fNew[p] = 0.0;
        // The order update.
        double delta = 0.0;
        for (long j = 0; j < p; ++j)
            delta += (forward[p - j] + backward[p - j]) * fNew[j];
        const double k = -delta / startError;
        // Keep the time-updated solution for the vectors below; f becomes the new order's.
        for (long j = 0; j <= p; ++j)
            f[j] = fNew[j] + k * fNew[p - j];
        f[0] = 1.0;
        const double previousError = startError;
        error = (1.0 - k * k) * startError;
        if (k * k >= 1.0)
            return keep(p, f, error, MarpleStatus::unstable);
        if (p > 1) {
            if (error < tolerance1 * e0)
                return keep(p, f, error, MarpleStatus::smallError);
            if (previousError - error < tolerance2 * previousError)
                return keep(p, f, error, MarpleStatus::smallDecrease);
        }
        if (p == m)
            break;
        // c and d for order p: R_p^-1 applied to (x[p+1], u) and to (x[n-p], v).
        double cJu = 0.0, dJu = 0.0, cJv = 0.0, dJv = 0.0;
        for (long j = 0; j < p; ++j) {
            cJu += c[j] * u(p, p - 1 - j);
            dJu += d[j] * u(p, p - 1 - j);
            cJv += c[j] * v(p, p - 1 - j);
            dJv += d[j] * v(p, p - 1 - j);
        }
        double t1, t2, t3, t4;
        solve(cJu, dJu, t1, t2);
        solve(cJv, dJv, t3, t4);
        for (long j = 0; j < p; ++j) {  // T^-1 J u and T^-1 J v
            yc[j] = c[p - 1 - j] + c[j] * t1 + d[j] * t2;
            yd[j] = d[p - 1 - j] + c[j] * t3 + d[j] * t4;
        }
        double fu = f[0] * x[p + 1], fv = f[0] * x[n - p];
        for (long j = 1; j <= p; ++j) {
            fu += f[j] * u(p, j - 1);
            fv += f[j] * v(p, j - 1);
        }
        c[0] = f[0] * fu / error;
        d[0] = f[0] * fv / error;
        for (long j = 1; j <= p; ++j) {
            c[j] = yc[p - j] + f[j] * fu / error;
            d[j] = yd[p - j] + f[j] * fv / error;
        }
    }
    return keep(m, f, error, MarpleStatus::complete);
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
    Workspace w(frame.nCoefficients, LPC_Method::autocorrelation);
    return autocorrelation(x, frame, w);
}

bool LPC_Frame_covariance(ArrayView<const float> x, LPC_Frame &frame) {
    Workspace w(frame.nCoefficients, LPC_Method::covariance);
    return covariance(x, frame, w);
}

bool LPC_Frame_burg(ArrayView<const float> x, LPC_Frame &frame) {
    Workspace w(frame.nCoefficients, LPC_Method::burg);
    return burg(x, frame, w);
}

bool LPC_Frame_marple(ArrayView<const float> x, LPC_Frame &frame, double tolerance1, double tolerance2) {
    Workspace w(frame.nCoefficients, LPC_Method::marple);
    return marple(x, frame, tolerance1, tolerance2, w);
}

Owned<LPC> Sound_to_LPC(const Sound &me, long predictionOrder, double analysisWidth, double timeStep,
                        double preEmphasisFrequency, LPC_Method method, double tolerance1, double tolerance2) {
    const double samplingFrequency = 1.0 / me.dx, windowDuration = 2.0 * analysisWidth;
    if (predictionOrder < 1 || predictionOrder > 32767)
        return Melder_error("Sound_to_LPC: the prediction order should be between 1 and 32767, not {}.",
                            predictionOrder);
    if (!(windowDuration > 0.0 && std::isfinite(windowDuration)) || !(timeStep > 0.0 && std::isfinite(timeStep)))
        return Melder_error("Sound_to_LPC: the analysis width and the time step should be positive.");
    if (std::floor(windowDuration / me.dx) < predictionOrder + 1) {
        (void)Melder_error("Sound_to_LPC: Analysis window duration too short.\n");
        return Melder_error("For a prediction order of  {} the analysis window duration has to be greater than {} "
                            "s.\n\nPlease increase the analysis window duration or lower the prediction order.",
                            predictionOrder, Melder_double((predictionOrder + 1) * me.dx));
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
    Workspace workspace(predictionOrder, method);
    ProgressScope progress;
    (void)Melder_progress(0.0, "LPC analysis");
    if (preEmphasisFrequency < samplingFrequency / 2.0)
        Sound_preEmphasizeInline(*sound, preEmphasisFrequency);
    const ArrayView<float> x = frameSound->z[1];
    const ArrayView<const float> windowShape = window->z[1];
    // Where the samples fill the frame's domain exactly, the mean over that domain is the plain mean of the samples (to
    // rounding), which is far quicker; where they overrun it by part of a sample (a window that is not a whole number
    // of sampling periods long, as at 22050 Hz), only the part within the domain counts.
    const bool samplesFillFrame = std::fabs(frameSound->nx * me.dx - windowDuration) <= 1e-9 * windowDuration;
    for (long i = 1; i <= numberOfFrames; ++i) {
        const double t = Sampled_getXFromIndex(*thee, i);
        LPC_Frame &frame = thee->frame[i];
        if (!LPC_Frame_init(frame, predictionOrder))
            return nullptr;
        Sound_copySamplesInto(*sound, *frameSound, t - windowDuration / 2.0);
        if (samplesFillFrame) {
            double sum = 0.0;
            for (long k = 1; k <= frameSound->nx; ++k)
                sum += x[k];
            const float mean = static_cast<float>(sum / frameSound->nx);
            for (long k = 1; k <= frameSound->nx; ++k)
                x[k] = (x[k] - mean) * windowShape[k];
        } else {
            Vector_subtractMean(*frameSound);
            for (long k = 1; k <= frameSound->nx; ++k)
                x[k] *= windowShape[k];
        }
        (void)analyseFrame(method, x, frame, tolerance1, tolerance2, workspace);
        if (i % 10 == 1 && !Melder_progress(static_cast<double>(i) / numberOfFrames,
                                            "Sound_to_LPC: LPC analysis of frame {} out of {}", i, numberOfFrames))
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
