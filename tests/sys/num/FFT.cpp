/*
 * Compares the real and complex transforms with sums written straight from the definition in long
 * double. The helpers give random input from given seeds, a table of one turn of cosines and
 * sines, and the reference sums; the tests build a table or transform for a length, run it and
 * compare cells. Real data sit in one-based arrays in half-complex order, complex data in
 * zero-based separate real and imaginary arrays. Forward and backward are both unscaled, so a
 * round trip multiplies by n.
 */
#include "sys/num/FFT.h"

#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace {

// Gives `n` values uniform in [-1, 1); the same seed gives the same signal again, so a failure can
// be repeated.
Array<double> randomSignal(long n, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    Array<double> x(n);
    for (double &value : x)
        value = uniform(generator);
    return x;
}

/// cos and sin of 2πm/n for m = 0..n − 1, in long double.
struct Circle {
    std::vector<long double> cosine, sine;
    explicit Circle(long n) : cosine(n), sine(n) {
        for (long m = 0; m < n; ++m) {
            // Since m < n the angle stays below 2π, which keeps the argument of the cosine and
            // sine small.
            const long double angle = 2.0L * std::numbers::pi_v<long double> * m / n;
            cosine[m] = std::cos(angle);
            sine[m] = std::sin(angle);
        }
    }
};

/// The half-complex spectrum by the definition, summed in long double.
std::vector<long double> directSpectrum(const Array<double> &x) {
    const long n = x.size();
    const Circle circle(n);
    // Cell 0 stays unused, so that the indices match those of the one-based arrays under test.
    std::vector<long double> spectrum(n + 1);
    for (long k = 0; 2 * k <= n; ++k) {
        long double re = 0.0L, im = 0.0L;
        for (long j = 0; j < n; ++j) {
            // The angle 2πjk/n repeats whenever jk grows by n, so the remainder finds it in the
            // table without rounding.
            re += x[j + 1] * circle.cosine[(j * k) % n];
            im -= x[j + 1] * circle.sine[(j * k) % n];
        }
        // Bin 0 and, for even n, bin n/2 are real and take one cell; the others take two. For n =
        // 4 the order is re0, re1, im1, re2; for n = 5 it is re0, re1, im1, re2, im2.
        if (k == 0)
            spectrum[1] = re;
        else if (2 * k == n)
            spectrum[n] = re;
        else {
            spectrum[2 * k] = re;
            spectrum[2 * k + 1] = im;
        }
    }
    return spectrum;
}

/// The backward transform by its definition: the real signal whose spectrum the half-complex data describe.
std::vector<long double> directSignal(const Array<double> &data) {
    const long n = data.size();
    const Circle circle(n);
    std::vector<long double> x(n + 1);
    for (long j = 0; j < n; ++j) {
        long double sum = data[1];
        // A bin k strictly between 0 and n/2 also stands for its conjugate at n − k, hence the
        // factor 2 and the real sum.
        for (long k = 1; 2 * k < n; ++k)
            sum += 2.0L * (data[2 * k] * circle.cosine[(j * k) % n] - data[2 * k + 1] * circle.sine[(j * k) % n]);
        // For even n the last cell is bin n/2, whose cosine is 1 at even j and −1 at odd j.
        if (n % 2 == 0)
            sum += j % 2 == 0 ? data[n] : -data[n];
        x[j + 1] = sum;
    }
    return x;
}

NUMfft_Table tableOf(long n) {
    NUMfft_Table table;
    // ASSERT_TRUE would not compile here, because it returns without a value from a function that
    // must return a table.
    EXPECT_TRUE(NUMfft_Table_init(table, n));
    return table;
}

// Lengths with every kind of pass: radices 8, 4, 2, 3, 5, the direct odd primes, and large primes.
const long lengths[] = {1,  2,  3,  4,  5,  6,  7,   8,   9,   10,  11,  12,  13,  15,  16,   17,   18,   30,
                        31, 37, 49, 64, 74, 97, 100, 105, 128, 210, 254, 256, 330, 512, 1009, 1024, 2018, 2310};

/// `n` complex values with parts uniform in [-1, 1), the same for each length.
std::vector<std::complex<double>> randomComplexSignal(long n) {
    std::mt19937 generator(static_cast<unsigned>(n));
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<std::complex<double>> x(n);
    // The braces evaluate their parts from left to right, so the real part takes the earlier
    // random number.
    for (auto &value : x)
        value = {uniform(generator), uniform(generator)};
    return x;
}

/// Puts the signal into the transform's input.
void fill(const SplitComplex &input, const std::vector<std::complex<double>> &x) {
    // The structure is const, but the arrays it refers to are written; they must have room for the
    // whole signal.
    for (long j = 0; j < std::ssize(x); ++j) {
        input.re[j] = x[j].real();
        input.im[j] = x[j].imag();
    }
}

/// Bin `k` of the forward transform of `x`, summed by the definition in long double.
std::complex<long double> binByDefinition(const std::vector<std::complex<double>> &x, const Circle &circle, long k) {
    const long n = std::ssize(x);
    std::complex<long double> sum = 0.0L;
    // Multiplies by e^{−2πijk/n}, hence the minus before the sine. For n = 2^20 the product jk
    // comes near 2^40, so `long` must have 64 bits.
    for (long j = 0; j < n; ++j)
        sum += std::complex<long double>(x[j].real(), x[j].imag()) *
               std::complex<long double>(circle.cosine[(j * k) % n], -circle.sine[(j * k) % n]);
    return sum;
}

}  // namespace

TEST(FFT, TransformsOneTwoThreeFourIntoTheHalfComplexOrder) {
    NUMfft_Table table = tableOf(4);
    Array<double> data = Array<double>::of({1.0, 2.0, 3.0, 4.0});
    NUMfft_forward(table, data);
    // Bin 0 is 1 + 2 + 3 + 4 = 10, bin 1 is (1 − 3) + (4 − 2)i = −2 + 2i, and bin 2 is 1 − 2 + 3 −
    // 4 = −2.
    EXPECT_EQ(data, Array<double>::of({10.0, -2.0, 2.0, -2.0}));
    NUMfft_backward(table, data);
    EXPECT_EQ(data, Array<double>::of({4.0, 8.0, 12.0, 16.0}));

    Array<float> floats = Array<float>::of({1.0f, 2.0f, 3.0f, 4.0f});
    ASSERT_TRUE(NUMforwardRealFFT_f(floats));
    EXPECT_EQ(floats, Array<float>::of({10.0f, -2.0f, -2.0f, 2.0f}));  // the Nyquist value in cell 2
    // The direction −1 expects the order that the forward call left, with the Nyquist value in
    // cell 2.
    ASSERT_TRUE(NUMrealFFT_f(floats, -1));
    EXPECT_EQ(floats, Array<float>::of({4.0f, 8.0f, 12.0f, 16.0f}));
}

TEST(FFT, LeavesOneValueAndSumsAndSubtractsTwo) {
    NUMfft_Table one = tableOf(1);
    Array<double> single = Array<double>::of({-3.5});
    NUMfft_forward(one, single);
    NUMfft_backward(one, single);
    EXPECT_EQ(single[1], -3.5);

    NUMfft_Table two = tableOf(2);
    Array<double> pair = Array<double>::of({5.0, 2.0});
    NUMfft_forward(two, pair);
    // The sum 5 + 2 and the difference 5 − 2, both real.
    EXPECT_EQ(pair, Array<double>::of({7.0, 3.0}));
}

TEST(FFT, AgreesWithTheDefinitionForEveryKindOfLength) {
    for (long n : lengths) {
        const Array<double> x = randomSignal(n, static_cast<unsigned>(n));
        const std::vector<long double> expected = directSpectrum(x);
        NUMfft_Table table = tableOf(n);
        Array<double> data = x;
        NUMfft_forward(table, data);
        // Lets the error grow as √n log n: about 3e-12 for n = 1024.
        const double tolerance = 1e-14 * std::sqrt(static_cast<double>(n)) * std::log2(n + 1.0) + 1e-15;
        for (long i = 1; i <= n; ++i)
            ASSERT_NEAR(data[i], static_cast<double>(expected[i]), tolerance) << "n = " << n << ", cell " << i;
    }
}

TEST(FFT, BackwardIsTheAdjointOfForward) {
    for (long n : lengths) {
        // Any n real numbers form a valid half-complex spectrum, so random cells can go straight
        // into the backward transform.
        const Array<double> spectrum = randomSignal(n, 1000 + static_cast<unsigned>(n));
        const std::vector<long double> expected = directSignal(spectrum);
        NUMfft_Table table = tableOf(n);
        Array<double> data = spectrum;
        NUMfft_backward(table, data);
        const double tolerance = 1e-14 * std::sqrt(static_cast<double>(n)) * std::log2(n + 1.0) + 1e-15;
        for (long i = 1; i <= n; ++i)
            ASSERT_NEAR(data[i], static_cast<double>(expected[i]), tolerance) << "n = " << n << ", sample " << i;

        // Backward after forward multiplies by n, with the same table used again.
        Array<double> roundTrip = spectrum;
        NUMfft_forward(table, roundTrip);
        NUMfft_backward(table, roundTrip);
        for (long i = 1; i <= n; ++i)
            ASSERT_NEAR(roundTrip[i], n * spectrum[i], 1e-13 * n) << "n = " << n;
    }
}

TEST(FFT, TransformsALargePrimeLengthAsExactlyAsASmoothOne) {
    // 10007 is prime, so it goes through the convolution; a pure cosine must come out as one line.
    const long n = 10007, frequency = 1234;
    Array<double> x(n);
    for (long j = 0; j < n; ++j)
        x[j + 1] = std::cos(2.0 * std::numbers::pi * static_cast<double>((frequency * j) % n) / n);
    NUMfft_Table table = tableOf(n);
    NUMfft_forward(table, x);
    for (long i = 1; i <= n; ++i) {
        // A cosine of amplitude 1 puts n/2 in the real part of its bin: cell 2 · 1234 = 2468 holds
        // 5003.5, and the other cells hold 0.
        const double expected = i == 2 * frequency ? 0.5 * n : 0.0;
        ASSERT_NEAR(x[i], expected, 1e-10) << i;
    }
}

TEST(FFT, TransformsFloatsInDoublePrecision) {
    for (long n : {7L, 18L, 30L, 1009L, 1024L}) {
        const Array<double> x = randomSignal(n, 7);
        Array<float> floats(n);
        for (long i = 1; i <= n; ++i)
            floats[i] = static_cast<float>(x[i]);
        // Widens the rounded floats, not the original doubles, so both transforms start from
        // exactly equal numbers.
        Array<double> doubles(n);
        for (long i = 1; i <= n; ++i)
            doubles[i] = floats[i];
        NUMfft_Table table = tableOf(n);
        NUMfft_forward(table, floats);
        NUMfft_forward(table, doubles);
        // Exact equality requires the float version to compute in double and to round once, at the
        // end.
        for (long i = 1; i <= n; ++i)
            ASSERT_EQ(floats[i], static_cast<float>(doubles[i])) << "n = " << n;

        // The convenience pair moves the last cell to the second and back.
        Array<float> rotated(n);
        for (long i = 1; i <= n; ++i)
            rotated[i] = static_cast<float>(x[i]);
        ASSERT_TRUE(NUMrealFFT_f(rotated, 1));
        EXPECT_EQ(rotated[1], floats[1]);
        // For odd n the last cell is an imaginary part rather than the Nyquist value, but it moves
        // to cell 2 just the same.
        EXPECT_EQ(rotated[2], floats[n]);
        for (long i = 3; i <= n; ++i)
            ASSERT_EQ(rotated[i], floats[i - 1]);
        ASSERT_TRUE(NUMbackwardRealFFT_f(rotated));
        for (long i = 1; i <= n; ++i)
            ASSERT_NEAR(rotated[i], n * static_cast<float>(x[i]), 1e-5 * n);
    }
}

TEST(FFT, RefusesAnEmptyLength) {
    NUMfft_Table table;
    EXPECT_FALSE(NUMfft_Table_init(table, 0));
    // The failure also sets the global error, which is cleared here so that it doesn't reach later
    // checks.
    EXPECT_TRUE(Melder_hasError());
    Melder_clearError();
    EXPECT_EQ(table.n(), 0);
    Array<float> nothing;
    EXPECT_FALSE(NUMforwardRealFFT_f(nothing));
    Melder_clearError();
}

TEST(ComplexFFT, TransformsComplexDataOfAnyLength) {
    for (long n : {1L, 8L, 12L, 40L, 63L, 64L, 77L, 120L, 289L, 401L, 1000L}) {
        const std::vector<std::complex<double>> x = randomComplexSignal(n);
        const Circle circle(n);
        ComplexFFT fft(n);
        // The second round shows that a transform can be used again. The input is filled anew, so
        // the test doesn't depend on its surviving the first.
        for (int repetition = 0; repetition < 2; ++repetition) {
            fill(fft.input(), x);
            const SplitComplex output = fft.forward();
            for (long k = 0; k < n; ++k) {
                const std::complex<long double> sum = binByDefinition(x, circle, k);
                ASSERT_NEAR(output.re[k], static_cast<double>(sum.real()), 1e-12) << "n = " << n << ", k = " << k;
                ASSERT_NEAR(output.im[k], static_cast<double>(sum.imag()), 1e-12) << "n = " << n << ", k = " << k;
            }
        }
    }
}

TEST(ComplexFFT, AgreesWithTheDefinitionForLongLengths) {
    // Long transforms take longer passes than short ones; some bins of each, summed by the definition, must agree.
    for (long n : {131072L, 393216L, 1048576L}) {
        const std::vector<std::complex<double>> x = randomComplexSignal(n);
        const Circle circle(n);
        ComplexFFT fft(n);
        fill(fft.input(), x);
        const SplitComplex output = fft.forward();
        // Summing all bins would take about n² = 10^12 terms for the longest length, so the test
        // picks bins at both ends, around the middle and near a third.
        for (long k : {0L, 1L, 2L, 15L, 16L, 17L, 4097L, n / 2 - 1, n / 2, n / 3 + 5, n - 16, n - 1}) {
            const std::complex<long double> sum = binByDefinition(x, circle, k);
            ASSERT_NEAR(output.re[k], static_cast<double>(sum.real()), 1e-11) << "n = " << n << ", k = " << k;
            ASSERT_NEAR(output.im[k], static_cast<double>(sum.imag()), 1e-11) << "n = " << n << ", k = " << k;
        }
    }
}

TEST(FFT, ReturnsALongSignalAfterForwardAndBackward) {
    const long n = 1L << 19;
    const Array<double> signal = randomSignal(n, 7);
    NUMfft_Table table = tableOf(n);
    Array<double> data = signal;
    NUMfft_forward(table, data);
    NUMfft_backward(table, data);
    // The values reach 2^19 = 524288, so this absolute tolerance is about 2e-15 relative to the
    // largest.
    for (long i = 1; i <= n; ++i)
        ASSERT_NEAR(data[i], n * signal[i], 1e-9) << "sample " << i;
}
