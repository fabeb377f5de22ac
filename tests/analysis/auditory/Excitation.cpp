/*
 * Checks excitation patterns against values worked out by hand: the conversion of sound pressure
 * to phon, the loudness and Info text of a pattern, and the turning of its peaks into formants.
 * The patterns have 256 bands of 0.1 Bark, filled with a flat level on which single bands are then
 * raised.
 */
#include "analysis/auditory/Excitation.h"

#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

TEST(Excitation, SoundPressureToPhon) {
    struct Case {
        double pressure, bark, phon;
    };
    // The level is 20 log10(pressure / 2e-5), so 0.02 gives 60 dB; the other terms depend on the
    // place in Bark. A pressure of 0 or below expects 0.
    for (const Case c : {
             Case{2e-5, 10.0, 5.0 * std::exp(-std::pow(10.0 / 3.6 - 5.0, 2))},  // 0.036
             Case{0.02, 10.0, 60.0 + 5.0 * std::exp(-std::pow(10.0 / 3.6 - 5.0, 2))},
             Case{0.02, 4.0, 60.0 - 120.0 * 120.0 / 2500.0 + 5.0 * std::exp(-std::pow(4.0 / 3.6 - 5.0, 2))},
             Case{0.02, 22.0, 60.0 + 5.0 * std::exp(-std::pow(22.0 / 3.6 - 5.0, 2)) - 2.0}, Case{0.0, 10.0, 0.0},
             Case{-1.0, 10.0, 0.0}, Case{1e-6, 10.0, 0.0},  // negative levels become 0
         })
        EXPECT_NEAR(Excitation_soundPressureToPhon(c.pressure, c.bark), c.phon, 1e-9) << c.pressure << " " << c.bark;
    EXPECT_NEAR(Excitation_soundPressureToPhon(0.02, 4.0), 54.24, 0.005);
    EXPECT_NEAR(Excitation_barkToHertz(7.0), 650.0 * std::sinh(1.0), 1e-9);
}

TEST(Excitation, LoudnessAndInfo) {
    auto me = Excitation_create(0.1, 256);
    ASSERT_TRUE(me);
    // The first band is centred half a band above 0.
    EXPECT_EQ(me->x1, 0.05);
    EXPECT_NEAR(me->xmax, 25.6, 1e-12);
    for (float &phon : me->z[1])
        phon = 40.0f;
    // At 40 phon a band counts as 1 sone per Bark: 256 * 0.1 * 1 = 25.6.
    EXPECT_NEAR(Excitation_getLoudness(*me), 25.6, 1e-9);

    // One symmetric peak of 60 phon at band 100, whose place is 9.95 Bark.
    me->z[1][99] = 50.0f;
    me->z[1][100] = 60.0f;
    me->z[1][101] = 50.0f;
    Melder_clearInfo();
    Thing_info(*me);
    char expected[200];
    std::snprintf(expected, sizeof expected, "Loudness %.2f sones.\nMaximum at 9.95 Bark, %ld Hertz, ",
                  Excitation_getLoudness(*me), static_cast<long>(650.0 * std::sinh(9.95 / 7.0)));
    // Only the beginning is compared, since the text goes on after the hertz value.
    EXPECT_EQ(Melder_getInfo().substr(0, std::strlen(expected)), expected);
}

}  // namespace

namespace {

TEST(Excitation, PeaksAsFormants) {
    auto me = Excitation_create(0.1, 256);
    for (float &phon : me->z[1])
        phon = 50.0f;
    me->z[1][49] = me->z[1][51] = 58.0f;
    me->z[1][50] = 60.0f;
    me->z[1][200] = 70.0f;  // a second peak, of one band
    // The 20 is an upper limit: two peaks give two formants.
    auto formant = Excitation_to_Formant(*me, 20);
    ASSERT_TRUE(formant);
    ASSERT_EQ(formant->frame[1].nFormants, 2);
    // Symmetric: the vertex at band 50 (4.95 Bark), 3 phon down at bands 48.875 and 51.125 by linear interpolation.
    EXPECT_NEAR(formant->frame[1].formant[1].frequency, Excitation_barkToHertz(4.95), 1e-3);
    // The level falls to 57 between 50 at band 48 and 58 at band 49, hence at 48.875, or 0.05 +
    // 47.875 * 0.1 = 4.8375 Bark.
    EXPECT_NEAR(formant->frame[1].formant[1].bandwidth, Excitation_barkToHertz(5.0625) - Excitation_barkToHertz(4.8375),
                1e-3);
    auto first = Excitation_to_Formant(*me, 1);
    EXPECT_EQ(first->frame[1].nFormants, 1);
}

}  // namespace
