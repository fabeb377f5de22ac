#include "sys/num/ComplexFFT.h"

#include "sys/num/SimdVector.h"
#include "sys/num/UnitRoot.h"

#include <cmath>
#include <type_traits>

// The passes are Stockham's: each reads one buffer and writes the other, so that the result comes out in natural order
// without a permutation. A pass of radix R over `count` twiddle groups of `stride` interleaved transforms maps
//     x[q + stride·(p + k·count)], k = 0..R − 1,   to   y[q + stride·(R·p + j)] = w^(jp) Σ_k x·e^(-2πi jk/R),
// with w = e^(-2πi / (R·count)), for p = 0..count − 1 and q = 0..stride − 1. The innermost loop runs over q, or over p
// when there is one transform, so that it reads consecutive values.

namespace {

using Vector = SimdVector;
constexpr long lanes = SimdVector_lanes;

/// The DFT of R values, with the forward sign; T is double or Vector.
template <int R>
struct Butterfly;

template <>
struct Butterfly<2> {
    template <class T>
    [[gnu::always_inline]] static void apply(const T *ar, const T *ai, T *yr, T *yi) {
        yr[0] = ar[0] + ar[1];
        yi[0] = ai[0] + ai[1];
        yr[1] = ar[0] - ar[1];
        yi[1] = ai[0] - ai[1];
    }
};

template <>
struct Butterfly<3> {
    template <class T>
    [[gnu::always_inline]] static void apply(const T *ar, const T *ai, T *yr, T *yi) {
        constexpr double sin60 = 0.86602540378443864676;
        const T sumr = ar[1] + ar[2], sumi = ai[1] + ai[2];
        const T midr = ar[0] - 0.5 * sumr, midi = ai[0] - 0.5 * sumi;
        const T difr = sin60 * (ar[1] - ar[2]), difi = sin60 * (ai[1] - ai[2]);
        yr[0] = ar[0] + sumr;
        yi[0] = ai[0] + sumi;
        yr[1] = midr + difi;
        yi[1] = midi - difr;
        yr[2] = midr - difi;
        yi[2] = midi + difr;
    }
};

template <>
struct Butterfly<4> {
    template <class T>
    [[gnu::always_inline]] static void apply(const T *ar, const T *ai, T *yr, T *yi) {
        const T t0r = ar[0] + ar[2], t0i = ai[0] + ai[2];
        const T t1r = ar[0] - ar[2], t1i = ai[0] - ai[2];
        const T t2r = ar[1] + ar[3], t2i = ai[1] + ai[3];
        const T t3r = ai[1] - ai[3], t3i = ar[3] - ar[1];  // −i (b − d)
        yr[0] = t0r + t2r;
        yi[0] = t0i + t2i;
        yr[1] = t1r + t3r;
        yi[1] = t1i + t3i;
        yr[2] = t0r - t2r;
        yi[2] = t0i - t2i;
        yr[3] = t1r - t3r;
        yi[3] = t1i - t3i;
    }
};

template <>
struct Butterfly<8> {
    template <class T>
    [[gnu::always_inline]] static void apply(const T *ar, const T *ai, T *yr, T *yi) {
        constexpr double half = 0.70710678118654752440;  // √½
        // Two halves of radix 2, the second turned by e^(-2πi k/8), then radix 4 on each: even and odd outputs.
        T br[4], bi[4], cr[4], ci[4], er[4], ei[4], or_[4], oi[4];
        for (int k = 0; k < 4; ++k) {
            br[k] = ar[k] + ar[k + 4];
            bi[k] = ai[k] + ai[k + 4];
        }
        const T d0r = ar[0] - ar[4], d0i = ai[0] - ai[4], d1r = ar[1] - ar[5], d1i = ai[1] - ai[5];
        const T d2r = ar[2] - ar[6], d2i = ai[2] - ai[6], d3r = ar[3] - ar[7], d3i = ai[3] - ai[7];
        cr[0] = d0r;
        ci[0] = d0i;
        cr[1] = half * (d1r + d1i);
        ci[1] = half * (d1i - d1r);
        cr[2] = d2i;
        ci[2] = -d2r;
        cr[3] = half * (d3i - d3r);
        ci[3] = -half * (d3r + d3i);
        Butterfly<4>::apply(br, bi, er, ei);
        Butterfly<4>::apply(cr, ci, or_, oi);
        for (long m = 0; m < 4; ++m) {
            yr[2 * m] = er[m];
            yi[2 * m] = ei[m];
            yr[2 * m + 1] = or_[m];
            yi[2 * m + 1] = oi[m];
        }
    }
};

template <>
struct Butterfly<5> {
    template <class T>
    [[gnu::always_inline]] static void apply(const T *ar, const T *ai, T *yr, T *yi) {
        constexpr double c1 = 0.30901699437494742410, c2 = -0.80901699437494742410;  // cos 72°, cos 144°
        constexpr double s1 = 0.95105651629515357212, s2 = 0.58778525229247312917;   // sin 72°, sin 144°
        const T t1r = ar[1] + ar[4], t1i = ai[1] + ai[4], t2r = ar[2] + ar[3], t2i = ai[2] + ai[3];
        const T t3r = ar[1] - ar[4], t3i = ai[1] - ai[4], t4r = ar[2] - ar[3], t4i = ai[2] - ai[3];
        const T m1r = ar[0] + c1 * t1r + c2 * t2r, m1i = ai[0] + c1 * t1i + c2 * t2i;
        const T m2r = ar[0] + c2 * t1r + c1 * t2r, m2i = ai[0] + c2 * t1i + c1 * t2i;
        const T n1r = s1 * t3r + s2 * t4r, n1i = s1 * t3i + s2 * t4i;
        const T n2r = s2 * t3r - s1 * t4r, n2i = s2 * t3i - s1 * t4i;
        yr[0] = ar[0] + t1r + t2r;
        yi[0] = ai[0] + t1i + t2i;
        yr[1] = m1r + n1i;
        yi[1] = m1i - n1r;
        yr[4] = m1r - n1i;
        yi[4] = m1i + n1r;
        yr[2] = m2r + n2i;
        yi[2] = m2i - n2r;
        yr[3] = m2r - n2i;
        yi[3] = m2i + n2r;
    }
};

struct PassData {
    long count, stride;
    const double *xr, *xi;
    const double *interleaved;  ///< for the first pass, the input as x_0.re, x_0.im, x_1.re, ... instead of xr, xi
    double *yr, *yi;
    const double *wr, *wi;  ///< row j − 1 holds w^(jp) for p = 0..count − 1
};

/// One butterfly of the first pass, in which the twiddle factors change from one butterfly to the next.
template <int R, bool fromInterleaved>
[[gnu::always_inline]] inline void firstButterfly(const PassData &d, long p) {
    const long count = d.count;
    double ar[R], ai[R], br[R], bi[R];
    for (int k = 0; k < R; ++k) {
        if constexpr (fromInterleaved) {
            ar[k] = d.interleaved[2 * (p + k * count)];
            ai[k] = d.interleaved[2 * (p + k * count) + 1];
        } else {
            ar[k] = d.xr[p + k * count];
            ai[k] = d.xi[p + k * count];
        }
    }
    Butterfly<R>::apply(ar, ai, br, bi);
    d.yr[R * p] = br[0];
    d.yi[R * p] = bi[0];
    for (int j = 1; j < R; ++j) {
        const double wr = d.wr[(j - 1) * count + p], wi = d.wi[(j - 1) * count + p];
        d.yr[R * p + j] = br[j] * wr - bi[j] * wi;
        d.yi[R * p + j] = br[j] * wi + bi[j] * wr;
    }
}

/// Writes lane l of the four vectors y[0..3] to out[l·distance + 0..3].
[[gnu::always_inline]] inline void storeTransposed(double *out, long distance, const Vector *y) {
    const Vector t0 = __builtin_shufflevector(y[0], y[1], 0, 4, 2, 6);
    const Vector t1 = __builtin_shufflevector(y[0], y[1], 1, 5, 3, 7);
    const Vector t2 = __builtin_shufflevector(y[2], y[3], 0, 4, 2, 6);
    const Vector t3 = __builtin_shufflevector(y[2], y[3], 1, 5, 3, 7);
    SimdVector_store(out, __builtin_shufflevector(t0, t2, 0, 1, 4, 5));
    SimdVector_store(out + distance, __builtin_shufflevector(t1, t3, 0, 1, 4, 5));
    SimdVector_store(out + 2 * distance, __builtin_shufflevector(t0, t2, 2, 3, 6, 7));
    SimdVector_store(out + 3 * distance, __builtin_shufflevector(t1, t3, 2, 3, 6, 7));
}

/// Writes the values of four consecutive butterflies, whose outputs j are the vectors y[j], to their places R·p + j.
template <int R>
[[gnu::always_inline]] inline void storeInterleaved(double *out, const Vector *y) {
    if constexpr (R == 2) {
        SimdVector_storeInterleaved(out, y[0], y[1]);
    } else if constexpr (R == 4) {
        storeTransposed(out, 4, y);
    } else if constexpr (R == 8) {
        for (int j = 0; j < R; j += 4)
            storeTransposed(out + j, R, y + j);
    } else {
        for (int lane = 0; lane < lanes; ++lane)
            for (int j = 0; j < R; ++j)
                out[R * lane + j] = y[j][lane];
    }
}

template <int R, bool fromInterleaved>
[[gnu::always_inline]] inline void firstPass(const PassData &d) {
    const long count = d.count;
    long p = 0;
    for (; p + lanes <= count; p += lanes) {
        Vector ar[R], ai[R], br[R], bi[R];
        for (int k = 0; k < R; ++k) {
            if constexpr (fromInterleaved) {
                SimdVector_loadInterleaved(d.interleaved + 2 * (p + k * count), ar[k], ai[k]);
            } else {
                ar[k] = SimdVector_load(d.xr + p + k * count);
                ai[k] = SimdVector_load(d.xi + p + k * count);
            }
        }
        Butterfly<R>::apply(ar, ai, br, bi);
        for (int j = 1; j < R; ++j) {
            const Vector wr = SimdVector_load(d.wr + (j - 1) * count + p),
                         wi = SimdVector_load(d.wi + (j - 1) * count + p);
            const Vector yr = br[j] * wr - bi[j] * wi, yi = br[j] * wi + bi[j] * wr;
            br[j] = yr;
            bi[j] = yi;
        }
        storeInterleaved<R>(d.yr + R * p, br);
        storeInterleaved<R>(d.yi + R * p, bi);
    }
    for (; p < count; ++p)
        firstButterfly<R, fromInterleaved>(d, p);
}

/// The butterflies of the twiddle group p, for the transforms q = from..stride − 1, `T` of them at a time; a stride
/// known when compiling (`fixedStride`, else 0) lets the few vectors of a short group be done without a loop.
template <int R, class T, bool twiddled, long fixedStride = 0>
[[gnu::always_inline]] inline long laterGroup(const PassData &d, long p, long from) {
    // NOLINTNEXTLINE(bugprone-sizeof-expression): T is a double or a vector of them
    constexpr long step = sizeof(T) / sizeof(double);
    const long count = d.count, stride = fixedStride > 0 ? fixedStride : d.stride, distance = count * stride;
    const double *xr = d.xr + stride * p, *xi = d.xi + stride * p;
    double *yr = d.yr + stride * R * p, *yi = d.yi + stride * R * p;
    T wr[R], wi[R];
    if (twiddled)
        for (int j = 1; j < R; ++j) {
            wr[j] = T{} + d.wr[(j - 1) * count + p];
            wi[j] = T{} + d.wi[(j - 1) * count + p];
        }
    long q = from;
    for (; q + step <= stride; q += step) {
        T ar[R], ai[R], br[R], bi[R];
        for (int k = 0; k < R; ++k) {
            if constexpr (step == 1) {
                ar[k] = xr[q + k * distance];
                ai[k] = xi[q + k * distance];
            } else {
                ar[k] = SimdVector_load(xr + q + k * distance);
                ai[k] = SimdVector_load(xi + q + k * distance);
            }
        }
        Butterfly<R>::apply(ar, ai, br, bi);
        for (int j = 0; j < R; ++j) {
            T outr = br[j], outi = bi[j];
            if (twiddled && j > 0) {
                outr = br[j] * wr[j] - bi[j] * wi[j];
                outi = br[j] * wi[j] + bi[j] * wr[j];
            }
            if constexpr (step == 1) {
                yr[q + j * stride] = outr;
                yi[q + j * stride] = outi;
            } else {
                SimdVector_store(yr + q + j * stride, outr);
                SimdVector_store(yi + q + j * stride, outi);
            }
        }
    }
    return q;
}

template <int R>
[[gnu::always_inline]] inline void laterPass(const PassData &d) {
    if (d.stride == 8) {  // the second pass after one of radix 8: two vectors a group
        laterGroup<R, Vector, false, 8>(d, 0, 0);
        for (long p = 1; p < d.count; ++p)
            laterGroup<R, Vector, true, 8>(d, p, 0);
        return;
    }
    laterGroup<R, double, false>(d, 0, laterGroup<R, Vector, false>(d, 0, 0));
    for (long p = 1; p < d.count; ++p)
        laterGroup<R, double, true>(d, p, laterGroup<R, Vector, true>(d, p, 0));
}

template <int R>
[[gnu::always_inline]] inline void pass(const PassData &d) {
    if (d.stride > 1)
        laterPass<R>(d);
    else if (d.interleaved)
        firstPass<R, true>(d);
    else
        firstPass<R, false>(d);
}

/// X_k and X_c of the real transform, c = h − k, from Z_k and Z_c of the complex one (see `splitSpectrum`), written
/// to their half-complex places: lanes of T are consecutive k from k, and so reversed for c, which are c..c + 3 from
/// the lowest. T is double or Vector.
template <class T>
[[gnu::always_inline]] inline void splitPair(T zkr, T zki, T zcr, T zci, const double *rotationRe,
                                             const double *rotationIm, long k, long c, double *x) {
    const T er = 0.5 * (zkr + zcr), ei = 0.5 * (zki - zci);
    const T oddr = 0.5 * (zki + zci), oddi = -0.5 * (zkr - zcr);
    if constexpr (std::is_same_v<T, double>) {
        const double wr = rotationRe[k], wi = rotationIm[k];
        const double tr = wr * oddr - wi * oddi, ti = wr * oddi + wi * oddr;
        x[2 * k - 1] = er + tr;
        x[2 * k] = ei + ti;
        if (c != k) {
            x[2 * c - 1] = er - tr;
            x[2 * c] = ti - ei;
        }
    } else {
        const Vector wr = SimdVector_load(rotationRe + k), wi = SimdVector_load(rotationIm + k);
        const Vector tr = wr * oddr - wi * oddi, ti = wr * oddi + wi * oddr;
        SimdVector_storeInterleaved(x + 2 * k - 1, er + tr, ei + ti);
        SimdVector_storeInterleavedReversed(x + 2 * c - 1, er - tr, ti - ei);
    }
}

/// From the transform Z of h complex values to the half-complex transform x of the 2h real values whose even and odd
/// samples they are: with W^k = rotation[k] for k = 0..h/2, E_k = (Z_k + conj Z_(h−k)) / 2 and O_k = (Z_k − conj
/// Z_(h−k)) / 2i, X_k = E_k + W^k O_k and X_(h−k) = conj(E_k − W^k O_k).
NUM_BOTH_VECTOR_WIDTHS void splitSpectrum(SplitComplex spectrum, long h, const double *rotationRe,
                                          const double *rotationIm, double *x) {
    const double *zr = spectrum.re, *zi = spectrum.im;
    x[0] = zr[0] + zi[0];
    x[2 * h - 1] = zr[0] - zi[0];
    long k = 1;
    for (; 2 * (k + lanes) < h + 2; k += lanes) {
        const long c = h - k - (lanes - 1);  // the lowest of the mirrored indices, which the lanes take in reverse
        splitPair(SimdVector_load(zr + k), SimdVector_load(zi + k), SimdVector_reverse(SimdVector_load(zr + c)),
                  SimdVector_reverse(SimdVector_load(zi + c)), rotationRe, rotationIm, k, c, x);
    }
    for (; 2 * k <= h; ++k)
        splitPair(zr[k], zi[k], zr[h - k], zi[h - k], rotationRe, rotationIm, k, h - k, x);
}

/// The outputs of the butterfly of a last pass (one twiddle group, no twiddles) at the transforms q.. of the `stride`
/// interleaved ones, `T` of them at a time.
template <int R, class T>
[[gnu::always_inline]] inline void lastButterfly(const double *xr, const double *xi, long stride, long q, T *br,
                                                 T *bi) {
    T ar[R], ai[R];
    for (int k = 0; k < R; ++k) {
        if constexpr (std::is_same_v<T, double>) {
            ar[k] = xr[q + k * stride];
            ai[k] = xi[q + k * stride];
        } else {
            ar[k] = SimdVector_load(xr + q + k * stride);
            ai[k] = SimdVector_load(xi + q + k * stride);
        }
    }
    Butterfly<R>::apply(ar, ai, br, bi);
}

/// The last pass, whose output j of butterfly q is Z_(q + stride·j), and `splitSpectrum` of its outputs together: the
/// butterflies q and stride − q give the pairs Z_k and Z_(h−k), h = R·stride, so that Z is never stored. The values are
/// those of the pass and the step apart.
template <int R>
[[gnu::always_inline]] inline void lastPassToRealSpectrum(const double *xr, const double *xi, long stride,
                                                          const double *rotationRe, const double *rotationIm,
                                                          double *x) {
    const long h = R * stride;
    {
        double br[R], bi[R];
        lastButterfly<R>(xr, xi, stride, 0, br, bi);
        x[0] = br[0] + bi[0];
        x[2 * h - 1] = br[0] - bi[0];
        for (int j = 1; 2 * j <= R; ++j)
            splitPair(br[j], bi[j], br[R - j], bi[R - j], rotationRe, rotationIm, stride * j, h - stride * j, x);
    }
    // Output j of butterfly q pairs with output R − 1 − j of butterfly stride − q; those with j < R/2 have k < h/2.
    long q = 1;
    for (; 2 * (q + lanes) <= stride; q += lanes) {
        const long m = stride - q - (lanes - 1);  // the lowest of the mirrored butterflies
        Vector br[R], bi[R], mr[R], mi[R];
        lastButterfly<R>(xr, xi, stride, q, br, bi);
        lastButterfly<R>(xr, xi, stride, m, mr, mi);
        for (int j = 0; 2 * j < R; ++j) {
            const long k = q + stride * j, mk = m + stride * j;
            splitPair(br[j], bi[j], SimdVector_reverse(mr[R - 1 - j]), SimdVector_reverse(mi[R - 1 - j]), rotationRe,
                      rotationIm, k, h - k - (lanes - 1), x);
            splitPair(mr[j], mi[j], SimdVector_reverse(br[R - 1 - j]), SimdVector_reverse(bi[R - 1 - j]), rotationRe,
                      rotationIm, mk, h - mk - (lanes - 1), x);
        }
    }
    for (; 2 * q <= stride; ++q) {
        const long m = stride - q;
        double br[R], bi[R], mr[R], mi[R];
        lastButterfly<R>(xr, xi, stride, q, br, bi);
        lastButterfly<R>(xr, xi, stride, m, mr, mi);
        for (int j = 0; 2 * j < R; ++j) {
            const long k = q + stride * j;
            splitPair(br[j], bi[j], mr[R - 1 - j], mi[R - 1 - j], rotationRe, rotationIm, k, h - k, x);
            if (m != q) {
                const long mk = m + stride * j;
                splitPair(mr[j], mi[j], br[R - 1 - j], bi[R - 1 - j], rotationRe, rotationIm, mk, h - mk, x);
            }
        }
    }
}

/// The last pass, writing output j of butterfly q, Z_(q + stride·j), conjugated and interleaved to x: the values are
/// those of the pass and the copy apart.
template <int R>
[[gnu::always_inline]] inline void lastPassToInterleavedConjugate(const double *xr, const double *xi, long stride,
                                                                  double *x) {
    long q = 0;
    for (; q + lanes <= stride; q += lanes) {
        Vector br[R], bi[R];
        lastButterfly<R>(xr, xi, stride, q, br, bi);
        for (int j = 0; j < R; ++j)
            SimdVector_storeInterleaved(x + 2 * (q + stride * j), br[j], -bi[j]);
    }
    for (; q < stride; ++q) {
        double br[R], bi[R];
        lastButterfly<R>(xr, xi, stride, q, br, bi);
        for (int j = 0; j < R; ++j) {
            x[2 * (q + stride * j)] = br[j];
            x[2 * (q + stride * j) + 1] = -bi[j];
        }
    }
}

/// A prime radix above 5, as a plain sum over the inputs.
void generalPass(const PassData &d, int radix, const double *rootRe, const double *rootIm) {
    const long count = d.count, stride = d.stride, distance = count * stride;
    double ar[ComplexFFT::largestDirectRadix], ai[ComplexFFT::largestDirectRadix];
    for (long p = 0; p < count; ++p) {
        for (long q = 0; q < stride; ++q) {
            for (int k = 0; k < radix; ++k) {
                ar[k] = d.xr[q + stride * p + k * distance];
                ai[k] = d.xi[q + stride * p + k * distance];
            }
            for (int j = 0; j < radix; ++j) {
                double sumr = ar[0], sumi = ai[0];
                int m = 0;
                for (int k = 1; k < radix; ++k) {
                    m += j;
                    if (m >= radix)
                        m -= radix;
                    sumr += ar[k] * rootRe[m] - ai[k] * rootIm[m];
                    sumi += ar[k] * rootIm[m] + ai[k] * rootRe[m];
                }
                const long out = q + stride * (radix * p + j);
                if (j == 0 || p == 0) {
                    d.yr[out] = sumr;
                    d.yi[out] = sumi;
                } else {
                    const double wr = d.wr[(j - 1) * count + p], wi = d.wi[(j - 1) * count + p];
                    d.yr[out] = sumr * wr - sumi * wi;
                    d.yi[out] = sumr * wi + sumi * wr;
                }
            }
        }
    }
}

/// The radices of the passes, or an empty list if `n` has a prime factor above `largestDirectRadix`.
std::vector<int> radices(long n) {
    std::vector<int> result;
    // Radix 8 at most, also for long transforms: the sixteen values of a radix-16 butterfly lie a power of two apart
    // and compete for the same few cache sets, which costs more than the pass that they save.
    while (n % 8 == 0) {
        result.push_back(8);
        n /= 8;
    }
    while (n % 4 == 0) {
        result.push_back(4);
        n /= 4;
    }
    if (n % 2 == 0) {
        result.push_back(2);
        n /= 2;
    }
    for (int p = 3; p <= ComplexFFT::largestDirectRadix; p += 2)
        while (n % p == 0) {
            result.push_back(p);
            n /= p;
        }
    if (n != 1)
        result.clear();
    return result;
}

/// The smallest length of at least `n` that has no prime factor above 5.
long smoothLength(long n) {
    long best = 1;
    while (best < n)
        best *= 2;
    for (long power5 = 1; power5 < 2 * n; power5 *= 5)
        for (long power35 = power5; power35 < 2 * n; power35 *= 3) {
            long length = power35;
            while (length < n)
                length *= 2;
            best = std::min(best, length);
        }
    return best;
}

}  // namespace

/// The chirp z-transform: with c_j = e^(-πi j²/n), X_k = c_k Σ_j (x_j c_j) conj(c_(k−j)), a cyclic convolution that
/// is done by transforms of a length of at least 2n − 1.
struct ComplexFFT::Chirp {
    ComplexFFT inner;
    Array<double> re, im;              ///< c_j, j = 0..n − 1
    Array<double> kernelRe, kernelIm;  ///< the transform of conj(c) wrapped around, divided by the inner length

    explicit Chirp(long n) : inner(smoothLength(2 * n - 1)), re(0, n - 1), im(0, n - 1) {
        long squareModulo = 0;  // j² mod 2n, kept small so that no length overflows it
        for (long j = 0; j < n; ++j) {
            NUMunitRoot(squareModulo, 2 * n, re[j], im[j]);
            squareModulo = (squareModulo + 2 * j + 1) % (2 * n);
        }
        const long length = inner.size();
        SplitComplex b = inner.input();
        std::fill(b.re, b.re + length, 0.0);
        std::fill(b.im, b.im + length, 0.0);
        for (long j = 0; j < n; ++j) {
            b.re[j] = re[j];
            b.im[j] = -im[j];
            if (j > 0) {
                b.re[length - j] = re[j];
                b.im[length - j] = -im[j];
            }
        }
        const SplitComplex spectrum = inner.forward();
        kernelRe = Array<double>(0, length - 1);
        kernelIm = Array<double>(0, length - 1);
        for (long k = 0; k < length; ++k) {
            kernelRe[k] = spectrum.re[k] / static_cast<double>(length);
            kernelIm[k] = spectrum.im[k] / static_cast<double>(length);
        }
    }

    SplitComplex forward(long n) {
        const long length = inner.size();
        const double *__restrict cr = re.data(), *__restrict ci = im.data();
        SplitComplex a = inner.input();
        for (long j = 0; j < n; ++j) {
            const double xr = a.re[j], xi = a.im[j];
            a.re[j] = xr * cr[j] - xi * ci[j];
            a.im[j] = xr * ci[j] + xi * cr[j];
        }
        std::fill(a.re + n, a.re + length, 0.0);
        std::fill(a.im + n, a.im + length, 0.0);

        // The inverse transform is the conjugate of the forward transform of the conjugate.
        const SplitComplex spectrum = inner.forward();
        const SplitComplex product = inner.input();
        const double *__restrict kr = kernelRe.data(), *__restrict ki = kernelIm.data();
        for (long k = 0; k < length; ++k) {
            const double sr = spectrum.re[k], si = spectrum.im[k];
            product.re[k] = sr * kr[k] - si * ki[k];
            product.im[k] = -(sr * ki[k] + si * kr[k]);
        }
        const SplitComplex result = inner.forward();
        for (long k = 0; k < n; ++k) {
            const double yr = result.re[k], yi = -result.im[k];
            result.re[k] = yr * cr[k] - yi * ci[k];
            result.im[k] = yr * ci[k] + yi * cr[k];
        }
        return result;
    }
};

ComplexFFT::ComplexFFT() = default;
ComplexFFT::ComplexFFT(ComplexFFT &&) noexcept = default;
ComplexFFT &ComplexFFT::operator=(ComplexFFT &&) noexcept = default;
ComplexFFT::~ComplexFFT() = default;

ComplexFFT::ComplexFFT(long n) : n_(n) {
    Melder_assert(n >= 1);
    const std::vector<int> radixList = radices(n);
    if (radixList.empty() && n > 1) {
        chirp_ = std::make_unique<Chirp>(n);
        return;
    }
    long twiddleCount = 0, rootCount = 0, remaining = n;
    for (int radix : radixList) {
        remaining /= radix;
        twiddleCount += (radix - 1) * remaining;
        if (radix % 2 == 1 && radix > 5)
            rootCount += radix;
    }
    twiddleRe_ = Array<double>(0, twiddleCount - 1);
    twiddleIm_ = Array<double>(0, twiddleCount - 1);
    rootRe_ = Array<double>(0, rootCount - 1);
    rootIm_ = Array<double>(0, rootCount - 1);
    long stride = 1, twiddleOffset = 0, rootOffset = 0;
    remaining = n;
    for (int radix : radixList) {
        const long count = remaining / radix;
        passes_.push_back({radix, count, stride, twiddleOffset, rootOffset});
        for (int j = 1; j < radix; ++j)
            for (long p = 0; p < count; ++p, ++twiddleOffset)
                NUMunitRoot(j * p, remaining, twiddleRe_[twiddleOffset], twiddleIm_[twiddleOffset]);
        if (radix % 2 == 1 && radix > 5)
            for (int m = 0; m < radix; ++m, ++rootOffset)
                NUMunitRoot(m, radix, rootRe_[rootOffset], rootIm_[rootOffset]);
        stride *= radix;
        remaining = count;
    }
    // The four parts start at different places within a page, else the power-of-two distances between the values of
    // a butterfly would make all their parts compete for the same few cache sets.
    constexpr long shift = 72;  // values, 576 bytes
    const long part = n + shift;
    workSpace_ = Array<double>(0, 4 * part - 1);
    for (long i = 0; i < 2; ++i)
        buffer_[i] = {workSpace_.data() + 2 * i * part, workSpace_.data() + (2 * i + 1) * part};
    result_ = static_cast<int>(passes_.size() % 2);
}

SplitComplex ComplexFFT::input() {
    if (chirp_)
        return chirp_->inner.input();
    return buffer_[0];
}

SplitComplex ComplexFFT::forward() {
    if (chirp_)
        return chirp_->forward(n_);
    runPasses(nullptr, static_cast<long>(passes_.size()));
    return buffer_[result_];
}

SplitComplex ComplexFFT::forwardInterleaved(const double *x) {
    const int firstRadix = passes_.empty() ? 0 : passes_[0].radix;
    if (firstRadix == 0 || (firstRadix > 5 && firstRadix != 8)) {
        const SplitComplex z = input();
        for (long j = 0; j < n_; ++j) {
            z.re[j] = x[2 * j];
            z.im[j] = x[2 * j + 1];
        }
        return forward();
    }
    runPasses(x, static_cast<long>(passes_.size()));
    return buffer_[result_];
}

NUM_BOTH_VECTOR_WIDTHS void ComplexFFT::runPasses(const double *interleaved, long numberOfPasses) {
    int from = 0;
    for (long i = 0; i < numberOfPasses; ++i) {
        const Pass &pass = passes_[static_cast<size_t>(i)];
        const SplitComplex x = buffer_[from], y = buffer_[1 - from];
        const PassData d{pass.count,
                         pass.stride,
                         x.re,
                         x.im,
                         interleaved,
                         y.re,
                         y.im,
                         twiddleRe_.data() + pass.twiddleOffset,
                         twiddleIm_.data() + pass.twiddleOffset};
        switch (pass.radix) {
        case 2: ::pass<2>(d); break;
        case 3: ::pass<3>(d); break;
        case 4: ::pass<4>(d); break;
        case 5: ::pass<5>(d); break;
        case 8: ::pass<8>(d); break;
        default: generalPass(d, pass.radix, rootRe_.data() + pass.rootOffset, rootIm_.data() + pass.rootOffset);
        }
        from = 1 - from;
        interleaved = nullptr;  // the later passes read the buffers
    }
}

NUM_BOTH_VECTOR_WIDTHS void ComplexFFT::forwardRealSpectrum(const double *x, const double *rotationRe,
                                                            const double *rotationIm, double *out) {
    const long count = static_cast<long>(passes_.size());
    const int firstRadix = count >= 2 ? passes_.front().radix : 0, lastRadix = count >= 2 ? passes_.back().radix : 0;
    const long stride = count >= 2 ? passes_.back().stride : 0;
    // A last pass of radix 8 joined with the step reads sixteen rows a power of two apart, which compete for the cache
    // sets and cost more than the stores that the join saves; a short pass has too few butterflies for the mirrored
    // ones to come four at a time.
    const bool joins =
        (firstRadix <= 5 || firstRadix == 8) && (lastRadix == 2 || lastRadix == 4) && stride >= 8 * lanes;
    if (!joins) {
        splitSpectrum(forwardInterleaved(x), n_, rotationRe, rotationIm, out);
        return;
    }
    runPasses(x, count - 1);
    const SplitComplex z = buffer_[(count - 1) % 2];
    switch (lastRadix) {
    case 2: lastPassToRealSpectrum<2>(z.re, z.im, stride, rotationRe, rotationIm, out); break;
    case 4: lastPassToRealSpectrum<4>(z.re, z.im, stride, rotationRe, rotationIm, out); break;
    }
}

NUM_BOTH_VECTOR_WIDTHS void ComplexFFT::forwardToInterleavedConjugate(double *x) {
    const long count = static_cast<long>(passes_.size());
    const int lastRadix = count >= 2 ? passes_.back().radix : 0;
    if (lastRadix != 2 && lastRadix != 3 && lastRadix != 4 && lastRadix != 5 && lastRadix != 8) {
        const SplitComplex z = forward();
        for (long j = 0; j < n_; ++j) {
            x[2 * j] = z.re[j];
            x[2 * j + 1] = -z.im[j];
        }
        return;
    }
    runPasses(nullptr, count - 1);
    const SplitComplex z = buffer_[(count - 1) % 2];
    const long stride = passes_.back().stride;
    switch (lastRadix) {
    case 2: lastPassToInterleavedConjugate<2>(z.re, z.im, stride, x); break;
    case 3: lastPassToInterleavedConjugate<3>(z.re, z.im, stride, x); break;
    case 4: lastPassToInterleavedConjugate<4>(z.re, z.im, stride, x); break;
    case 5: lastPassToInterleavedConjugate<5>(z.re, z.im, stride, x); break;
    case 8: lastPassToInterleavedConjugate<8>(z.re, z.im, stride, x); break;
    }
}
