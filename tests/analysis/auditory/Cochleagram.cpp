#include "analysis/auditory/Cochleagram.h"

#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Owned<Sound> tone(double frequency, double xmin, double duration, double samplingFrequency = 8000.0) {
    auto me = Sound_createSimple(xmin, xmin + duration, samplingFrequency);
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = static_cast<float>(0.1 * std::sin(2.0 * NUMpi * frequency * Sampled_getXFromIndex(*me, i)));
    return me;
}

/// The place (Bark) of the largest value in the frame.
double peakPlace(const Cochleagram &me, long frame) {
    long best = 1;
    for (long iy = 2; iy <= me.ny; ++iy)
        if (me.z[iy][frame] > me.z[best][frame])
            best = iy;
    return Matrix_getYOfRow(me, best);
}

TEST(Cochleagram, DifferenceAndSlices) {
    auto a = Cochleagram_create(0.0, 1.0, 10, 0.1, 0.05, 0.1, 256);
    auto b = Cochleagram_create(0.0, 1.0, 10, 0.1, 0.05, 0.1, 256);
    ASSERT_TRUE(a && b);
    for (long it = 1; it <= 10; ++it)
        for (long iy = 1; iy <= 256; ++iy) {
            a->z[iy][it] = static_cast<float>(it);
            b->z[iy][it] = static_cast<float>(it + (it <= 5 ? 3 : 4));
        }
    EXPECT_NEAR(*Cochleagram_difference(*a, *b, 0.0, 0.0), std::sqrt((5 * 9.0 + 5 * 16.0) / 10), 1e-6);
    EXPECT_NEAR(*Cochleagram_difference(*a, *b, 0.0, 0.42), 3.0, 1e-6);  // frames 1 to 4

    Melder_clearError();
    EXPECT_FALSE(Cochleagram_difference(*a, *b, 0.01, 0.02));
    EXPECT_EQ(Melder_getError(), "Cochleagram_difference: window too short.\n");
    Melder_clearError();
    auto other = Cochleagram_create(0.0, 1.0, 10, 0.1, 0.05, 0.2, 128);
    EXPECT_FALSE(Cochleagram_difference(*a, *other, 0.0, 0.0));
    EXPECT_EQ(Melder_getError(), "Cochleagram_difference: unequal time sampling or number of frequencies.\n");
    Melder_clearError();

    for (const auto &[time, frame] : {std::pair{0.27, 3L}, std::pair{-5.0, 1L}, std::pair{9.0, 10L}}) {
        auto slice = Cochleagram_to_Excitation(*a, time);
        ASSERT_TRUE(slice);
        EXPECT_EQ(slice->nx, 256);
        EXPECT_EQ(slice->dx, 0.1);
        EXPECT_EQ(slice->z[1][17], frame);
    }
    auto back = Matrix_to_Cochleagram(*Cochleagram_to_Matrix(*a));
    EXPECT_TRUE(Data_equal(*back, *a));
}

TEST(Cochleagram, FilterBankFindsTheToneAtItsPlace) {
    // 1000 Hz lies at 7 asinh(1000 / 650) = 8.51 Bark; a domain that starts at 2 s counts its frames from there.
    for (bool hasSynapse : {false, true})
        for (double xmin : {0.0, 2.0}) {
            auto me = Sound_to_Cochleagram_synapse(*tone(1000.0, xmin, 0.3), 0.01, 0.5, hasSynapse, 5.05, 2500.0,
                                                   6580.0, 66.31);
            ASSERT_TRUE(me);
            EXPECT_EQ(me->ny, 51);
            EXPECT_EQ(me->nx, 30);
            EXPECT_NEAR(me->x1, xmin + 0.005, 1e-12);
            if (hasSynapse) {  // without, the frames average an oscillation
                EXPECT_NEAR(peakPlace(*me, 20), 8.51, 0.5) << xmin;
            }
        }
    // 0.1 Bark gives 256 places; one frame at most gives nothing.
    auto fine =
        Sound_to_Cochleagram_synapse(*tone(500.0, 0.0, 0.02, 4000.0), 0.005, 0.1, false, 5.05, 2500.0, 6580.0, 66.31);
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->ny, 256);
    EXPECT_FALSE(Sound_to_Cochleagram_synapse(*tone(500.0, 0.0, 0.01), 0.01, 0.1, true, 5.05, 2500.0, 6580.0, 66.31));
}

}  // namespace

namespace {

TEST(Cochleagram, ExcitationPatternsWithForwardMasking) {
    auto sound = tone(1000.0, 0.5, 0.5, 16000.0);
    auto plain = Sound_to_Cochleagram(*sound, 0.01, 0.1, 0.03, 0.0);
    auto masked = Sound_to_Cochleagram(*sound, 0.01, 0.1, 0.03, 0.03);
    ASSERT_TRUE(plain && masked);
    EXPECT_EQ(plain->ny, 256);
    EXPECT_EQ(plain->nx, 47);  // floor((0.5 - 0.03) / 0.01) + 1, with 0.47 / 0.01 just below 47
    EXPECT_NEAR(plain->x1, 0.5 + 0.5 * (0.5 - 46 * 0.01), 1e-9);  // centred in the samples
    EXPECT_NEAR(peakPlace(*plain, 20), 8.51, 0.2);                // bins of 31 Hz, and masking spreads upwards
    // Each frame adds its pattern to the damped sum of the ones before, times 1 - damping: on a steady tone the first
    // frame gets (1 - d) of its pattern, the k-th (1 - d^k) of it.
    const double d = std::exp(-0.01 / 0.03);
    for (long iy : {60L, 86L, 120L})
        for (long frame : {1L, 2L, 30L})
            EXPECT_NEAR(masked->z[iy][frame], plain->z[iy][frame] * (1.0 - std::pow(d, frame)), 1e-3) << iy;
    // A sound shorter than two frames gives nothing.
    EXPECT_FALSE(Sound_to_Cochleagram(*tone(1000.0, 0.0, 0.035), 0.01, 0.1, 0.03, 0.03));
}

}  // namespace
