#pragma once

// The Fourier transform of real data of any length n ≥ 1, in place, in half-complex order. After a forward transform of
// data[1..n] = x_0 .. x_(n−1):
//     data[1] = Σ_j x_j, the value at frequency 0;
//     data[2k] = Σ_j x_j cos(2πjk/n) and data[2k + 1] = −Σ_j x_j sin(2πjk/n), for k = 1..(n − 1)/2;
//     data[n] = Σ_j (−1)^j x_j, the value at the Nyquist frequency, if n is even.
// That is the sign of e^(-2πi jk/n). The backward transform is the exact adjoint without normalisation, so that
// backward(forward(x)) = n·x.

#include "sys/Array.h"
#include "sys/num/ComplexFFT.h"

/// The tables and work space of the transforms of one length, made once and reused; one transform at a time.
class NUMfft_Table {
public:
    /// Of length 0; give it a length with `NUMfft_Table_init` before use.
    NUMfft_Table() = default;

    /// The transform length.
    long n() const { return n_; }

private:
    friend bool NUMfft_Table_init(NUMfft_Table &, long);
    friend void NUMfft_forward(NUMfft_Table &, ArrayView<double>);
    friend void NUMfft_forward(NUMfft_Table &, ArrayView<float>);
    friend void NUMfft_backward(NUMfft_Table &, ArrayView<double>);
    friend void NUMfft_backward(NUMfft_Table &, ArrayView<float>);

    void forward(double *data);
    void backward(double *data);

    long n_ = 0;
    ComplexFFT fft_;                         ///< of length n/2 for even n, of n for odd n
    Array<double> rotationRe_, rotationIm_;  ///< e^(-2πi k/n), k = 0..n/4, for even n
    Array<double> work_;                     ///< for float data
};

/// Prepares the table for length `n`. False after a message if n < 1 or memory runs out; the table is then of length 0.
[[nodiscard]] bool NUMfft_Table_init(NUMfft_Table &table, long n);

// The forward transform of data[1..n] and the backward transform of half-complex data[1..n], in place; the data hold
// as many values as the table's length (whatever their lower index). Float data are transformed in double precision.
void NUMfft_forward(NUMfft_Table &table, ArrayView<double> data);
void NUMfft_forward(NUMfft_Table &table, ArrayView<float> data);
void NUMfft_backward(NUMfft_Table &table, ArrayView<double> data);
void NUMfft_backward(NUMfft_Table &table, ArrayView<float> data);

// The transforms of float data with a table of their own, and the Nyquist value moved from the end to data[2]: for
// even n, data[1] is frequency 0, data[2] the Nyquist value, data[3], data[4] the real and imaginary parts at
// frequency 1, and so on. For odd n the same rotation moves the imaginary part of the highest frequency to data[2].

/// False after a message if the table cannot be made; the data are then unchanged.
[[nodiscard]] bool NUMforwardRealFFT_f(ArrayView<float> data);
/// Undoes the rotation, then transforms backward. False after a message if the table cannot be made.
[[nodiscard]] bool NUMbackwardRealFFT_f(ArrayView<float> data);
/// `NUMforwardRealFFT_f` if isign is 1, else `NUMbackwardRealFFT_f`.
[[nodiscard]] bool NUMrealFFT_f(ArrayView<float> data, int isign);
