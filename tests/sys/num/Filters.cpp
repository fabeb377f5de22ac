/*
 * Checks the in-place filters on float signals, first with small cases worked by hand, then by
 * undoing one filter with its inverse and by a closed-form impulse response. The functions ending
 * in `_a` take coefficients, while `_f` and `_fb` take a sampling period with a frequency, and a
 * bandwidth for the latter.
 */
#include "sys/num/Filters.h"

#include "sys/Numbers.h"

#include <gtest/gtest.h>

namespace {

using Signal = Array<float>;

TEST(Filters, WorkedExamples) {
    Signal impulse = Signal::of({1, 0, 0});
    // The second coefficient is subtracted: y[3] = 1.0 · y[2] − 0.5 · y[1] = 0.5.
    NUMfilterSecondOrderSection_a(impulse, 1.0, 0.5);
    EXPECT_EQ(impulse, Signal::of({1, 1, 0.5}));

    Signal deemphasized = Signal::of({1, 0, 0, 0});
    NUMdeemphasize_a(deemphasized, 0.5);
    EXPECT_EQ(deemphasized, Signal::of({1, 0.5, 0.25, 0.125}));

    Signal preemphasized = Signal::of({1, 2, 4});
    NUMpreemphasize_a(preemphasized, 0.5);
    // 4 − 0.5 · 2 = 3; using the new second sample would give 3.25.
    EXPECT_EQ(preemphasized, Signal::of({1, 1.5, 3}));  // from the samples as they were

    Signal scaled = Signal::of({-2, 1});
    // The largest absolute value is 2, so the factor is 0.5 / 2 = 0.25.
    NUMscaleToAbsoluteMaximum_f(scaled, 0.5);
    EXPECT_EQ(scaled, Signal::of({-0.5, 0.25}));
}

TEST(Filters, LeaveSignalsTooShortOrSilent) {
    for (Signal signal : {Signal(), Signal::of({3})}) {
        const Signal original = signal;
        NUMfilterSecondOrderSection_a(signal, 1.0, 0.5);
        NUMpreemphasize_a(signal, 0.9);
        NUMdeemphasize_a(signal, 0.9);
        EXPECT_EQ(signal, original);
    }
    Signal silence(5);
    // A silent signal has maximum 0, and dividing by it would turn the samples into NaN.
    NUMscaleToAbsoluteMaximum_f(silence, 1.0);
    EXPECT_EQ(silence, Signal(5));
}

TEST(Filters, DeemphasisUndoesPreemphasis) {
    Signal signal(1000);
    for (long i = 1; i <= 1000; i++)
        signal[i] = static_cast<float>(std::sin(0.05 * i) + 0.3 * std::cos(1.7 * i));
    const Signal original = signal;
    NUMpreemphasize_f(signal, 1.0 / 16000, 50.0);
    EXPECT_NE(signal, original);
    // The inverse needs the same period and frequency.
    NUMdeemphasize_f(signal, 1.0 / 16000, 50.0);
    for (long i = 1; i <= 1000; i++)
        ASSERT_NEAR(signal[i], original[i], 1e-5) << i;
}

TEST(Filters, ResonatorHasTheImpulseResponseOfItsPolePair) {
    const double dt = 1.0 / 10000, frequency = 500.0, bandwidth = 100.0;
    Signal signal(200);
    signal[1] = 1.0f;
    NUMfilterSecondOrderSection_fb(signal, dt, frequency, bandwidth);
    // Poles r e^{±iθ} give h[k] = r^k sin((k + 1) θ) / sin θ.
    const double r = std::exp(-NUMpi * bandwidth * dt), theta = 2 * NUMpi * frequency * dt;
    for (long k = 0; k < 200; k++)
        ASSERT_NEAR(signal[k + 1], std::pow(r, k) * std::sin((k + 1) * theta) / std::sin(theta), 1e-5) << k;
}

}  // namespace
