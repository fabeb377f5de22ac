#include "sys/num/FFT.h"

#include "sys/num/SimdVector.h"
#include "sys/num/UnitRoot.h"

// An even length n = 2h is transformed as the complex sequence z_j = x_2j + i x_(2j+1) of length h: with Z its
// transform and W = e^(-2πi/n), the even and odd samples have the transforms E_k = (Z_k + conj Z_(h−k)) / 2 and
// O_k = (Z_k − conj Z_(h−k)) / 2i, and X_k = E_k + W^k O_k, X_(h−k) = conj(E_k − W^k O_k). The backward transform runs
// the same steps in reverse, with the inverse complex transform taken as the conjugate of the forward transform of the
// conjugate. An odd length is transformed as complex data with zero imaginary parts.

bool NUMfft_Table_init(NUMfft_Table &me, long n) {
    me = NUMfft_Table();
    if (n < 1) {
        Melder_error("(Melder_calloc:) Can never allocate {} elements.", 3 * n);
        return Melder_error("(NUMvector:) Not created.");
    }
    try {
        NUMfft_Table table;
        table.n_ = n;
        if (n % 2 == 0) {
            const long h = n / 2;
            table.fft_ = ComplexFFT(h);
            table.rotationRe_ = Array<double>(0, h / 2);
            table.rotationIm_ = Array<double>(0, h / 2);
            for (long k = 0; k <= h / 2; ++k)
                NUMunitRoot(k, n, table.rotationRe_[k], table.rotationIm_[k]);
        } else if (n > 1) {
            table.fft_ = ComplexFFT(n);
        }
        table.work_ = Array<double>(0, n - 1);
        me = std::move(table);
        return true;
    } catch (const OutOfMemory &failure) {
        return Melder_error("{}", failure.what());
    }
}

namespace {

using Vector = SimdVector;
constexpr long lanes = SimdVector_lanes;

/// The reverse of the step from the complex to the real transform (`ComplexFFT::forwardRealSpectrum`), conjugated: from
/// the half-complex x to the conjugate of 2Z.
NUM_BOTH_VECTOR_WIDTHS void joinSpectrum(const double *x, long h, const double *rotationRe, const double *rotationIm,
                                         SplitComplex z) {
    z.re[0] = x[0] + x[2 * h - 1];
    z.im[0] = x[2 * h - 1] - x[0];
    // A = X_k and B = conj X_(h−k); the sum S = A + B and the turned difference U = i conj(W^k) (A − B).
    long k = 1;
    for (; 2 * (k + lanes) < h + 2; k += lanes) {
        const long c = h - k - (lanes - 1);
        Vector ar, ai, br, bi;
        SimdVector_loadInterleaved(x + 2 * k - 1, ar, ai);
        SimdVector_loadInterleaved(x + 2 * c - 1, br, bi);
        br = SimdVector_reverse(br);
        bi = -SimdVector_reverse(bi);
        const Vector sr = ar + br, si = ai + bi, dr = ar - br, di = ai - bi;
        const Vector wr = SimdVector_load(rotationRe + k), wi = SimdVector_load(rotationIm + k);
        const Vector ur = wi * dr - wr * di, ui = wr * dr + wi * di;
        SimdVector_store(z.re + k, sr + ur);
        SimdVector_store(z.im + k, -(si + ui));
        SimdVector_store(z.re + c, SimdVector_reverse(sr - ur));
        SimdVector_store(z.im + c, SimdVector_reverse(si - ui));
    }
    for (; 2 * k <= h; ++k) {
        const long c = h - k;
        const double ar = x[2 * k - 1], ai = x[2 * k], br = x[2 * c - 1], bi = -x[2 * c];
        const double sr = ar + br, si = ai + bi, dr = ar - br, di = ai - bi;
        const double wr = rotationRe[k], wi = rotationIm[k];
        const double ur = wi * dr - wr * di, ui = wr * dr + wi * di;
        z.re[k] = sr + ur;
        z.im[k] = -(si + ui);
        if (c != k) {
            z.re[c] = sr - ur;
            z.im[c] = si - ui;
        }
    }
}

}  // namespace

void NUMfft_Table::forward(double *x) {
    const long n = n_;
    if (n == 1)
        return;
    if (n % 2 == 1) {
        const SplitComplex z = fft_.input();
        for (long j = 0; j < n; ++j) {
            z.re[j] = x[j];
            z.im[j] = 0.0;
        }
        const SplitComplex spectrum = fft_.forward();
        x[0] = spectrum.re[0];
        for (long k = 1; 2 * k < n; ++k) {
            x[2 * k - 1] = spectrum.re[k];
            x[2 * k] = spectrum.im[k];
        }
        return;
    }
    fft_.forwardRealSpectrum(x, rotationRe_.data(), rotationIm_.data(), x);
}

void NUMfft_Table::backward(double *x) {
    const long n = n_;
    if (n == 1)
        return;
    const SplitComplex z = fft_.input();
    if (n % 2 == 1) {
        z.re[0] = x[0];
        z.im[0] = 0.0;
        for (long k = 1; 2 * k < n; ++k) {
            z.re[k] = z.re[n - k] = x[2 * k - 1];
            z.im[k] = -x[2 * k];
            z.im[n - k] = x[2 * k];
        }
        const SplitComplex signal = fft_.forward();
        for (long j = 0; j < n; ++j)
            x[j] = signal.re[j];
        return;
    }
    joinSpectrum(x, n / 2, rotationRe_.data(), rotationIm_.data(), z);
    fft_.forwardToInterleavedConjugate(x);
}

void NUMfft_forward(NUMfft_Table &me, ArrayView<double> data) {
    Melder_assert(data.size() == me.n_);
    me.forward(data.data());
}

void NUMfft_backward(NUMfft_Table &me, ArrayView<double> data) {
    Melder_assert(data.size() == me.n_);
    me.backward(data.data());
}

void NUMfft_forward(NUMfft_Table &me, ArrayView<float> data) {
    Melder_assert(data.size() == me.n_);
    std::copy(data.begin(), data.end(), me.work_.begin());
    me.forward(me.work_.data());
    std::transform(me.work_.begin(), me.work_.end(), data.begin(), [](double x) { return static_cast<float>(x); });
}

void NUMfft_backward(NUMfft_Table &me, ArrayView<float> data) {
    Melder_assert(data.size() == me.n_);
    std::copy(data.begin(), data.end(), me.work_.begin());
    me.backward(me.work_.data());
    std::transform(me.work_.begin(), me.work_.end(), data.begin(), [](double x) { return static_cast<float>(x); });
}

bool NUMforwardRealFFT_f(ArrayView<float> data) {
    NUMfft_Table table;
    if (!NUMfft_Table_init(table, data.size()))
        return false;
    NUMfft_forward(table, data);
    if (data.size() > 1)
        std::rotate(data.begin() + 1, data.end() - 1, data.end());
    return true;
}

bool NUMbackwardRealFFT_f(ArrayView<float> data) {
    NUMfft_Table table;
    if (!NUMfft_Table_init(table, data.size()))
        return false;
    if (data.size() > 1)
        std::rotate(data.begin() + 1, data.begin() + 2, data.end());
    NUMfft_backward(table, data);
    return true;
}

bool NUMrealFFT_f(ArrayView<float> data, int isign) {
    return isign == 1 ? NUMforwardRealFFT_f(data) : NUMbackwardRealFFT_f(data);
}
