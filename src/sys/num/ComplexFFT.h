#pragma once

// The discrete Fourier transform of complex data of any length n, X_k = Σ_j x_j e^(-2πi jk/n), j and k counted from
// 0, without normalisation. A length whose prime factors are all small is done in passes of radix 8, 4, 2, 3, 5 and the
// other primes up to `largestDirectRadix`; a length with a larger prime factor becomes a convolution of a length with
// factors 2, 3 and 5 only (the chirp z-transform), so that every length costs of the order of n log n.

#include "sys/Array.h"

#include <memory>
#include <vector>

/// The real and imaginary parts of complex values, each counted from 0.
struct SplitComplex {
    double *re, *im;
};

/// Prepared once for a length and reused for any number of transforms, one at a time.
class ComplexFFT {
public:
    static constexpr int largestDirectRadix = 31;

    ComplexFFT();
    /// Makes the tables for length `n` ≥ 1. Throws `OutOfMemory`.
    explicit ComplexFFT(long n);
    ComplexFFT(ComplexFFT &&) noexcept;
    ComplexFFT &operator=(ComplexFFT &&) noexcept;
    ~ComplexFFT();

    long size() const { return n_; }

    /// Where the caller puts the n input values before `forward`.
    SplitComplex input();

    /// Transforms the input and returns where the n results are, valid until the next transform. The input is lost.
    SplitComplex forward();

    /// Transforms the n values x[2j] + i·x[2j + 1], which are left as they are, and returns where the n results are,
    /// as `forward` does. The input is lost.
    SplitComplex forwardInterleaved(const double *x);

    /// The transform of the 2n real values x[0..2n − 1] from `forwardInterleaved` of them, in the half-complex layout:
    /// out[0] the 0-Hz value, out[2k − 1] and out[2k] the real and imaginary parts of frequency k = 1..n − 1, and
    /// out[2n − 1] the Nyquist value, with rotation[k] = e^(-2πi k / 2n) for k = 0..n/2. The last pass and the step to
    /// the real transform are done together where that pays. `out` may be x; x is lost.
    void forwardRealSpectrum(const double *x, const double *rotationRe, const double *rotationIm, double *out);

    /// Transforms the input as `forward` does and writes the results, conjugated, to x as x[2k] = Re X_k, x[2k + 1] =
    /// −Im X_k, doing the last pass and the copy together where it can. The input is lost.
    void forwardToInterleavedConjugate(double *x);

private:
    struct Pass {
        int radix;
        long count;          ///< the number of twiddle groups
        long stride;         ///< the number of interleaved transforms, the product of the earlier radices
        long twiddleOffset;  ///< into `twiddleRe_`, `twiddleIm_`: (radix − 1) rows of `count` values
        long rootOffset;     ///< into `rootRe_`, `rootIm_`: e^(-2πi m / radix) for m = 0..radix − 1
    };
    struct Chirp;

    /// The first `numberOfPasses` passes; the first reads `interleaved` if it is not null.
    void runPasses(const double *interleaved, long numberOfPasses);

    long n_ = 0;
    std::vector<Pass> passes_;
    Array<double> twiddleRe_, twiddleIm_;
    Array<double> rootRe_, rootIm_;
    Array<double> workSpace_;       ///< the two buffers of the passes, each a real and an imaginary part
    SplitComplex buffer_[2] = {};   ///< into `workSpace_`
    int result_ = 0;                ///< the buffer that holds the result after the passes
    std::unique_ptr<Chirp> chirp_;  ///< for a length with a large prime factor
};
