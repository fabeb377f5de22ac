/*
 * Checks two ways of finding pitch in a spectrum, subharmonic summation and SPINET, and the
 * candidate lists in which a pitch frame keeps its results. Sounds with a known fundamental come
 * from harmonics, and the frames found must lie within 2 percent of it. Other tests set the axis
 * of a SPINET by hand to reach limits that a normal analysis does not. Candidate lists count from
 * 1, and a candidate of 0 Hz stands for "unvoiced". A refused analysis returns null, and takeError
 * then yields the message.
 */
#include "speech/pitch/PitchCandidates.h"
#include "speech/pitch/SPINET.h"
#include "speech/pitch/SoundToPitchShs.h"

#include "SpeechTest.h"
#include "sys/melder/Error.h"
#include "sys/num/AuditoryScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

/// Harmonics fromHarmonic..toHarmonic of f0, each of amplitude 0.1.
Owned<Sound> harmonics(double f0, long fromHarmonic, long toHarmonic, double duration = 0.5,
                       double samplingFrequency = 16000.0) {
    // Each harmonic starts at phase 0, and with at most ten of them the sum stays within -1 and 1.
    auto me = Sound_createFromDuration(duration, samplingFrequency);
    for (long i = 1; i <= me->nx; ++i) {
        const double t = (i - 0.5) * me->dx;
        double value = 0.0;
        for (long h = fromHarmonic; h <= toHarmonic; ++h)
            value += 0.1 * std::sin(2.0 * NUMpi * h * f0 * t);
        me->z[1][i] = static_cast<float>(value);
    }
    return me;
}

/// The frequency of the first candidate of the frames in the middle half, which must all be voiced.
void expectVoicedAt(const Pitch &pitch, double f0, double tolerance) {
    // The outer quarters are left out, as the windows there meet the edges of the sound. The pitch
    // needs at least four frames, because nx / 4 would otherwise be 0, which is no frame number.
    // An unvoiced frame has 0 Hz and fails any tolerance smaller than f0.
    long voiced = 0;
    for (long i = pitch.nx / 4; i <= 3 * pitch.nx / 4; ++i) {
        EXPECT_NEAR(pitch.frame[i].candidate[1].frequency, f0, tolerance) << "frame " << i;
        voiced += pitch.frame[i].candidate[1].frequency > 0.0;
    }
    EXPECT_GT(voiced, 0);
}

struct SpectralPitchTest : SpeechTest {};

TEST_F(SpectralPitchTest, SubharmonicSummationFindsAMissingFundamental) {
    // Partials at 400, 600, 800 and 1000 Hz, without any energy at 200 Hz itself.
    auto sound = harmonics(200.0, 2, 5);
    auto pitch = Sound_to_Pitch_shs(*sound, {});
    ASSERT_TRUE(pitch) << takeError();
    // The strongest candidate is the fundamental. The voicing value correlates successive periods at 2500 Hz with
    // the lag rounded to a sample, which for a period of 12.5 samples leaves it near 0.5, below the criterion.
    for (long i = pitch->nx / 4; i <= 3 * pitch->nx / 4; ++i)
        EXPECT_NEAR(Pitch_Frame_getPitch(pitch->frame[i]).frequency, 200.0, 0.02 * 200.0) << "frame " << i;
    // The limit on the number of candidates holds for all frames, those at the edges included.
    for (long i = 1; i <= pitch->nx; ++i)
        EXPECT_LE(pitch->frame[i].nCandidates, 15);
}

TEST_F(SpectralPitchTest, SubharmonicsBeyondTheAxisAddNothing) {
    // From 50 to 1250 Hz, 48 points an octave: the 24th copy (the 23rd subharmonic) is the last whose shift lies on the
    // axis, so that every larger count, up to those that no plan could hold, gives the same candidates.
    auto sound = harmonics(200.0, 2, 5);
    // Copy h is shifted by 48 * log2(h) points. For h = 24 that is 220.1, which still lies on the
    // axis of 48 * log2(1250 / 50) = 222.9 points; for h = 25 it is the full 222.9.
    auto reaching = Sound_to_Pitch_shs(*sound, {.maxnSubharmonics = 23});
    ASSERT_TRUE(reaching) << takeError();
    // One more than reaches the axis, one more than a 32-bit integer holds, and the largest long,
    // to which nothing can be added without overflow.
    for (long count : {24L, 2147483648L, std::numeric_limits<long>::max()}) {
        auto beyond = Sound_to_Pitch_shs(*sound, {.maxnSubharmonics = count});
        ASSERT_TRUE(beyond) << takeError();
        EXPECT_TRUE(Data_equal(*reaching, *beyond)) << count;
    }
    // Fifteen subharmonics reach only 48 * log2(16) = 192 points. The different result shows that
    // the count does matter within the axis, so that the equalities above mean something.
    auto fewer = Sound_to_Pitch_shs(*sound, {.maxnSubharmonics = 15});
    ASSERT_TRUE(fewer) << takeError();
    EXPECT_FALSE(Data_equal(*reaching, *fewer));
}

TEST_F(SpectralPitchTest, SpinetFindsTheFundamentalOfAToneComplex) {
    auto sound = harmonics(200.0, 1, 10);
    auto pitch = Sound_to_Pitch_SPINET(*sound, {});
    ASSERT_TRUE(pitch) << takeError();
    expectVoicedAt(*pitch, 200.0, 0.02 * 200.0);
}

TEST_F(SpectralPitchTest, SilenceIsUnvoiced) {
    auto silence = Sound_createFromDuration(0.3, 16000.0);
    auto shs = Sound_to_Pitch_shs(*silence, {});
    ASSERT_TRUE(shs) << takeError();
    // Silence has no peak to scale by, yet each frame must have a proper unvoiced first candidate
    // and an intensity of exactly 0.
    for (long i = 1; i <= shs->nx; ++i) {
        EXPECT_EQ(shs->frame[i].candidate[1].frequency, 0.0);
        EXPECT_EQ(shs->frame[i].intensity, 0.0f);
    }
    auto spinet = Sound_to_SPINET(*silence, 0.005, 0.04, 70.0, 5000.0, 50, 0.4, 0.6);
    ASSERT_TRUE(spinet) << takeError();
    auto pitch = SPINET_to_Pitch(*spinet, 0.15, 500.0, 15);
    ASSERT_TRUE(pitch) << takeError();
    for (long i = 1; i <= pitch->nx; ++i)
        EXPECT_EQ(pitch->frame[i].nCandidates, 1);  // as created
}

TEST_F(SpectralPitchTest, RefusesWhatItCannotAnalyse) {
    auto sound = harmonics(200.0, 1, 3, 0.3);
    struct Case {
        double minimumPitch, maximumComponent, ceiling;
        const char *message;
    };
    // Both cases lie at a border: a minimum pitch equal to the ceiling is already refused, and so
    // is a maximum component 1 Hz below the ceiling.
    for (const Case &c : {Case{600.0, 1250.0, 600.0, "Minimum pitch should be smaller than ceiling."},
                          Case{50.0, 599.0, 600.0, "Maximum frequency must be greaterequal ceiling."}}) {
        EXPECT_FALSE(Sound_to_Pitch_shs(
            *sound,
            {.minimumPitch = c.minimumPitch, .maximumFrequencyComponent = c.maximumComponent, .ceiling = c.ceiling}));
        const std::string stack = takeError();
        EXPECT_NE(stack.find(c.message), std::string::npos) << stack;
        EXPECT_NE(stack.find("Sound_to_Pitch_shs: not performed."), std::string::npos) << stack;
    }
    // A maximum component equal to the ceiling is still accepted.
    EXPECT_TRUE(Sound_to_Pitch_shs(*sound, {.maximumFrequencyComponent = 600.0})) << takeError();
    auto brief = harmonics(200.0, 1, 3, 0.02);
    EXPECT_FALSE(Sound_to_Pitch_shs(*brief, {}));
    EXPECT_FALSE(takeError().empty());
    // This spoils the sound for good, so the cases that need a usable one come before it.
    sound->z[1][100] = std::nanf("");
    EXPECT_FALSE(Sound_to_Pitch_shs(*sound, {}));
    EXPECT_FALSE(Sound_to_SPINET(*sound, 0.005, 0.04, 70.0, 5000.0, 50, 0.4, 0.6));
    EXPECT_NE(takeError().find("undefined"), std::string::npos);

    // Ten filters within a single hertz, from 200 to 201 Hz.
    auto narrow = SPINET_create(0.0, 1.0, 10, 0.1, 0.05, 200.0, 201.0, 10, 0.4, 0.6);
    ASSERT_TRUE(narrow);
    EXPECT_FALSE(SPINET_to_Pitch(*narrow, 0.15, 500.0, 15));
    EXPECT_NE(takeError().find("SPINET_to_Pitch: frequency range too small."), std::string::npos);
    auto wide = SPINET_create(0.0, 1.0, 10, 0.1, 0.05, 200.0, 2000.0, 10, 0.4, 0.6);
    // A ceiling of 150 Hz leaves no filter to look at, as the lowest is centred at 200 Hz.
    EXPECT_FALSE(SPINET_to_Pitch(*wide, 0.15, 150.0, 15));
    EXPECT_NE(takeError().find("ceiling is smaller than centre frequency of lowest filter"), std::string::npos);
}

TEST_F(SpectralPitchTest, SubharmonicSummationRefusesAWindowLongerThanAnySound) {
    auto sound = harmonics(200.0, 1, 3, 0.3);
    // The period 1 / minimumPitch overflows to infinity for the first value, is finite but beyond
    // any count of samples for the second, and is 1 s for the third, which is simply longer than
    // the sound of 0.3 s. All three have to end in an ordinary error.
    for (double minimumPitch : {std::numeric_limits<double>::denorm_min(), 1e-300, 1.0}) {
        EXPECT_FALSE(Sound_to_Pitch_shs(*sound, {.minimumPitch = minimumPitch}));
        EXPECT_NE(takeError().find("Sound_to_Pitch_shs: not performed."), std::string::npos) << minimumPitch;
    }
}

TEST_F(SpectralPitchTest, SpinetRefusesFiltersSpanningMoreOctavesThanItsHarmonicsCanSum) {
    // Filters from 0 ERB up to just below 43 ERB, which a file may hold: from 0.52 Hz to 2.2e19 Hz, 4e19 harmonics.
    auto farApart = SPINET_create(0.0, 1.0, 10, 0.1, 0.05, 200.0, 2000.0, 10, 0.4, 0.6);
    ASSERT_TRUE(farApart);
    farApart->y1 = 0.0;
    // There are ny - 1 steps between the first filter and the last; nextafter puts the last one a
    // single representable step under 43 ERB.
    farApart->dy = std::nextafter(43.0, 0.0) / static_cast<double>(farApart->ny - 1);
    EXPECT_FALSE(SPINET_to_Pitch(*farApart, 0.15, 500.0, 15));
    EXPECT_NE(takeError().find("SPINET_to_Pitch: frequency range too large"), std::string::npos);
    // Up to 43 ERB from its usual lowest filter: 2^20 harmonics are still summed, and the pitch is found.
    auto sound = harmonics(200.0, 1, 3, 0.3);
    auto spinet = Sound_to_SPINET(*sound, 0.005, 0.04, 70.0, 5000.0, 50, 0.4, 0.6);
    ASSERT_TRUE(spinet);
    const double lowest = NUMerbToHertz(spinet->y1);
    // Spaces the filters so that the highest lies at the lowest frequency times the maximum number
    // of harmonics, exactly the largest span that is accepted. The first filter stays where it
    // was.
    spinet->dy = (NUMhertzToErb(lowest * SPINET_maximumNumberOfHarmonics) - spinet->y1) / (spinet->ny - 1);
    EXPECT_TRUE(SPINET_to_Pitch(*spinet, 0.15, 500.0, 15)) << takeError();
    // A spacing wider by one ten-thousandth is enough to cross the limit.
    spinet->dy *= 1.0001;
    EXPECT_FALSE(SPINET_to_Pitch(*spinet, 0.15, 500.0, 15));
    EXPECT_NE(takeError().find("SPINET_to_Pitch: frequency range too large"), std::string::npos);
}

TEST_F(SpectralPitchTest, AFullFrameKeepsItsStrongestCandidates) {
    Pitch_Frame frame;
    // Room for three candidates, which the next three calls fill: unvoiced with strength 0, 100 Hz
    // with 0.5 and 200 Hz with 0.8. The unvoiced one keeps its place although it is the weakest.
    Pitch_Frame_clearCandidates(frame, 3);
    Pitch_Frame_addPitch(frame, 0.0, 0.0, 3);
    Pitch_Frame_addPitch(frame, 100.0, 0.5, 3);
    Pitch_Frame_addPitch(frame, 200.0, 0.8, 3);
    Pitch_Frame_addPitch(frame, 300.0, 0.1, 3);  // weaker than every voiced one: dropped
    ASSERT_EQ(frame.nCandidates, 3);
    EXPECT_EQ(frame.candidate[1].frequency, 0.0);
    EXPECT_EQ(frame.candidate[2].frequency, 100.0);
    // The newcomer's 0.6 beats 0.5, the weakest voiced strength, and takes over that slot, number
    // 2.
    Pitch_Frame_addPitch(frame, 400.0, 0.6, 3);  // replaces 100 Hz, never the unvoiced one
    EXPECT_EQ(frame.candidate[1].frequency, 0.0);
    EXPECT_EQ(frame.candidate[2].frequency, 400.0);
    EXPECT_EQ(Pitch_Frame_getPitch(frame).frequency, 200.0);

    // All strengths are scaled so that the strongest becomes 0.9, a factor of 0.9 / 0.8 = 1.125,
    // which takes 400 Hz from 0.6 to 0.675. As 0.9 exceeds the criterion of 0.52, the strongest
    // voiced candidate moves to the front.
    Pitch_Frame_resizeStrengths(frame, 0.9, 0.52);
    EXPECT_EQ(frame.candidate[1].frequency, 200.0);
    EXPECT_DOUBLE_EQ(frame.candidate[1].strength, 0.9);
    EXPECT_DOUBLE_EQ(frame.candidate[2].strength, 0.9 * 0.6 / 0.8);
    Pitch_Frame_resizeStrengths(frame, 0.3, 0.52);  // below the criterion: unvoiced first
    EXPECT_EQ(frame.candidate[1].frequency, 0.0);
}

TEST_F(SpectralPitchTest, SpinetHasOneRowAFilterAndARectifiedResponse) {
    auto sound = harmonics(200.0, 1, 10, 0.2);
    auto spinet = Sound_to_SPINET(*sound, 0.01, 0.04, 70.0, 5000.0, 20, 0.4, 0.6);
    ASSERT_TRUE(spinet) << takeError();
    EXPECT_EQ(spinet->ny, 20);
    // The rows are spaced in ERB, and the first filter is centred on the minimum frequency itself,
    // not half a step above it.
    EXPECT_DOUBLE_EQ(spinet->y1, NUMhertzToErb(70.0));
    for (long i = 1; i <= spinet->ny; ++i)
        for (long j = 1; j <= spinet->nx; ++j)
            EXPECT_GE(spinet->s[i][j], 0.0);
}

}  // namespace
