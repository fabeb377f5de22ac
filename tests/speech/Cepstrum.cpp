/*
 * Builds small cepstral objects from formulas, then checks their conversions, file forms, painting
 * and the distances that lead to a DTW. Coefficients are simple functions of frame and index, so
 * an expected value can be worked out from its position. The level c0 is kept apart from the
 * coefficients c[1] onwards, and several tests check that it enters a result only where it should.
 * Refusals are read back through takeError.
 */
#include "speech/cepstrum/Cepstrum.h"
#include "speech/cepstrum/CepstralDistances.h"

#include "SpeechTest.h"
#include "gui/SettingsFields.h"
#include "support/DrawingCatcher.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

/// Frames of 10 ms, each frame's coefficients c[k] = f(frame, k) for k = 0 (c0) to n.
template <class F>
Owned<MFCC> mfccOf(long nt, long n, F f) {
    // The frames are centred at 0.005, 0.015 s and so on; n is the maximum number of coefficients,
    // and a test may later give a frame fewer.
    auto me = MFCC_create(0.0, 0.01 * nt, nt, 0.01, 0.005, n, 100.0, 2000.0);
    for (long i = 1; i <= nt; ++i) {
        // Must come before the coefficients are stored, as it gives the frame its n places. It is
        // an EXPECT because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(CC_Frame_init(me->frame[i], n));
        me->frame[i].c0 = static_cast<float>(f(i, 0));
        for (long k = 1; k <= n; ++k)
            me->frame[i].c[k] = static_cast<float>(f(i, k));
    }
    return me;
}

struct CepstrumTest : SpeechTest {};

TEST_F(CepstrumTest, ConvertsPredictionToCepstrumAndBack) {
    auto lpc = LPC_create(0.0, 1.0, 1, 1.0, 0.5, 1, 1e-4);
    ASSERT_TRUE(LPC_Frame_init(lpc->frame[1], 1));
    // The prediction polynomial is 1 − z⁻¹/2, with a single pole at 0.5, so its cepstrum has the
    // closed form 0.5^k / k.
    lpc->frame[1].a[1] = -0.5f;
    lpc->frame[1].gain = 1.0f;
    auto lfcc = LPC_to_LFCC(*lpc, 6);
    ASSERT_TRUE(lfcc);
    // Half the sampling frequency that belongs to the sampling period of 1e-4 s.
    EXPECT_EQ(lfcc->fmax, 5000.0);
    EXPECT_EQ(lfcc->frame[1].c0, 0.0f);  // ln(1) / 2
    for (long k = 1; k <= 6; ++k)
        EXPECT_NEAR(lfcc->frame[1].c[k], std::pow(0.5, k) / k, 1e-7) << k;  // −ln(1 − z⁻¹/2) = Σ (z⁻¹/2)^k / k
    auto back = LFCC_to_LPC(*lfcc, 10);                                     // more than the maximum: the maximum
    ASSERT_TRUE(back);
    ASSERT_EQ(back->maxnCoefficients, 6);
    EXPECT_NEAR(back->frame[1].a[1], -0.5, 1e-7);
    // The six cepstral coefficients describe one pole, so the coefficients of higher order must
    // vanish on the way back.
    for (long k = 2; k <= 6; ++k)
        EXPECT_NEAR(back->frame[1].a[k], 0.0, 1e-7) << k;
    EXPECT_NEAR(back->frame[1].gain, 1.0, 1e-7);
    // Zero is not taken literally: the result has one coefficient, which is also the order of this
    // prediction.
    EXPECT_EQ(LPC_to_LFCC(*lpc, 0)->maximumNumberOfCoefficients, 1);
}

TEST_F(CepstrumTest, KeepsFramesInAllThreeFileFormsAndRefusesTooManyCoefficients) {
    auto mfcc = mfccOf(3, 4, [](long i, long k) { return i + 0.25 * k; });
    ASSERT_TRUE(CC_Frame_init(mfcc->frame[2], 0));  // a frame of the level alone
    auto cepstrumc = Cepstrumc_create(0.0, 1.0, 2, 0.5, 0.25, 3, 10000.0);
    // Only the first of the two frames is filled, so the file must also carry a frame left as it
    // was created.
    ASSERT_TRUE(Cepstrumc_Frame_init(cepstrumc->frame[1], 3));
    cepstrumc->frame[1].c[3] = 7.0f;
    auto cepstrum = Cepstrum_create(0.0, 0.01, 100);
    cepstrum->z[1][50] = 1.0f;
    TemporaryFolder folder;
    const MelderFile file{std::filesystem::path(folder.path()) / "object"};
    using Writer = bool (*)(Data &, const MelderFile &);
    // The nine writes reuse one file name, so each read must see the object written just before
    // it.
    for (Data *object : std::initializer_list<Data *>{mfcc.get(), cepstrumc.get(), cepstrum.get()})
        for (Writer write : {Data_writeToTextFile, Data_writeToShortTextFile, Data_writeToBinaryFile}) {
            ASSERT_TRUE(write(*object, file));
            auto back = Data_readFromFile(file);
            ASSERT_TRUE(back) << takeError();
            EXPECT_TRUE(Data_equal(*back, *object)) << Thing_className(*object);
        }
    // Lowers the maximum without touching the frames. Writing does not check this; reading does,
    // and names the first frame that breaks the rule.
    mfcc->maximumNumberOfCoefficients = 3;  // frame 1 holds 4
    ASSERT_TRUE(Data_writeToTextFile(*mfcc, file));
    EXPECT_FALSE(Data_readFromFile(file));
    EXPECT_NE(takeError().find("Frame 1 has 4 coefficients, more than the maximum of 3."), std::string::npos);
}

TEST_F(CepstrumTest, MakesMatricesWithoutTheLevel) {
    auto mfcc = mfccOf(2, 3, [](long i, long k) { return 10 * i + k; });
    // Frame 2 now has one coefficient where the matrix has three rows, which shows how missing
    // ones are filled.
    ASSERT_TRUE(CC_Frame_init(mfcc->frame[2], 1));
    mfcc->frame[2].c[1] = 5.0f;
    auto matrix = CC_to_Matrix(*mfcc);
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->ny, 3);
    // Rows are coefficients and columns are frames: 10 · 1 + 3 = 13. The level, 10 in frame 1, has
    // no row, hence three rows and not four.
    EXPECT_EQ(matrix->z[3][1], 13.0f);
    EXPECT_EQ(matrix->z[1][2], 5.0f);
    // A coefficient that the frame does not have becomes zero.
    EXPECT_EQ(matrix->z[2][2], 0.0f);
    // The range 0, 0 stands for all frames, so the short frame 2 decides; the range 1, 1 sees
    // frame 1 alone.
    EXPECT_EQ(CC_getMinimumNumberOfCoefficients(*mfcc, 0, 0), 1);
    EXPECT_EQ(CC_getMinimumNumberOfCoefficients(*mfcc, 1, 1), 3);
}

TEST_F(CepstrumTest, PaintsTheCellsAndNothingWithoutFrames) {
    struct CellCatcher : DrawingCatcher {
        int cellArrays = 0;
        // Counts the calls and draws nothing, so the test needs no canvas.
        void v_cellArrayOrImage(const Graphics_CellBlock &, int, int, int, int, int, int, int, int, bool) override {
            cellArrays++;
        }
    };
    auto mfcc = mfccOf(2, 3, [](long i, long k) { return 10 * i + k; });
    CellCatcher g;
    // Ranges of zero width still lead to one painted array.
    CC_paint(*mfcc, g, 0.0, 0.0, 0, 0, 0.0, 0.0, false);
    EXPECT_EQ(g.cellArrays, 1);
    // As a file may hold it: nothing is painted, and no failure is left behind.
    mfcc->nx = 0;
    // The frame array must shrink together with nx, so that the object stays consistent.
    mfcc->frame.resize(0);
    CellCatcher empty;
    CC_paint(*mfcc, empty, 0.0, 0.0, 0, 0, 0.0, 0.0, true);
    EXPECT_EQ(empty.cellArrays, 0);
    EXPECT_FALSE(Melder_hasError()) << Melder_getError();
}

TEST_F(CepstrumTest, WeighsCoefficientsEnergyAndRegressionsInTheDistances) {
    auto a = mfccOf(4, 2, [](long i, long k) { return k == 0 ? i : i * k; });
    auto b = mfccOf(5, 2, [](long i, long k) { return k == 0 ? 0.0 : i * k + 1.0; });
    auto cepstral = CCs_to_DTW(*a, *b, CepstralDistanceSettings{});
    ASSERT_TRUE(cepstral);
    // With the default settings only the coefficients count: (4 − 2)² + (7 − 4)² = 13. The levels
    // 2 and 0 differ but add nothing.
    EXPECT_NEAR(cepstral->z[2][3], std::sqrt(4.0 + 9.0), 1e-6);  // (2, 4) against (4, 7)
    CepstralDistanceSettings mixed{1.0, 3.0, 0.0, 0.0, 0.056};
    auto withEnergy = CCs_to_DTW(*a, *b, mixed);
    // The squared level difference (2 − 0)² has weight 3, and the sum is divided by the total
    // weight: (13 + 12) / 4 = 6.25, so the distance is 2.5.
    EXPECT_NEAR(withEnergy->z[2][3], std::sqrt((13.0 + 3.0 * 4.0) / 4.0), 1e-6);
    CepstralDistanceSettings matched = mixed;
    matched.matchStart = matched.matchEnd = true;
    auto same = CCs_to_DTW(*a, *a, matched);
    for (long i = 1; i <= 4; ++i)
        EXPECT_EQ(same->z[i][i], 0.0f);
    EXPECT_EQ(same->weightedDistance, 0.0);

    // A ramp c = 0.5 t (frames of 10 ms): a window of 0.056 s spans 5 frames, and the regression divides by
    // h² (w div 3 + 1) = 8 where Σ j² would be 10.
    auto ramp = mfccOf(10, 1, [](long i, long) { return 0.5 * i; });
    // Starts at index 0, since the slope of c0 is returned there, before those of the
    // coefficients.
    Array<double> values(0, 1);
    CC_getRegressionCoefficients(*ramp, 5, values, 5);
    // Over the offsets −2 to 2 the sum of j · c is 0.5 · 10 = 5; divided by 8 and by the frame
    // step of 0.01 s this gives 62.5.
    EXPECT_NEAR(values[1], 0.5 * 10.0 / 8.0 / 0.01, 1e-9);
    EXPECT_NEAR(values[0], 0.5 * 10.0 / 8.0 / 0.01, 1e-9);
    for (long edge : {1L, 2L, 8L, 10L}) {
        // The array still holds the slopes of frame 5 at first, so zeros must be written near the
        // ends, not just left in place.
        CC_getRegressionCoefficients(*ramp, edge, values, 5);
        EXPECT_EQ(values[1], 0.0) << edge;
    }
}

TEST_F(CepstrumTest, RefusesDistancesThatCannotBeComputed) {
    auto a = mfccOf(4, 2, [](long i, long k) { return i + k; });
    auto b = mfccOf(4, 3, [](long i, long k) { return i + k; });
    // Four weights (coefficients, level, and the regressions of both), then the window in seconds.
    // Apart from the first case, the candidate is the prototype itself, so that only the settings
    // can be at fault. The last two cases show that either regression weight alone brings the
    // window of 1.5 frames under test.
    const struct {
        CepstralDistanceSettings settings;
        const CC *candidate;
        const char *message;
    } cases[] = {
        {{}, b.get(), "CCs_to_DTW: CC orders must be equal.\n"},
        {{0.0, 0.0, 0.0, 0.0, 0.056}, a.get(), "CCs_to_DTW: at least one weight should be positive.\n"},
        {{1.0, -1.0, 0.0, 0.0, 0.056}, a.get(), "CCs_to_DTW: the weights should not be negative.\n"},
        {{1.0, 0.0, 0.0, 0.0, -0.1},
         a.get(),
         "CCs_to_DTW: the window for the regression coefficients should not be negative.\n"},
        {{1.0, 0.0, 1.0, 0.0, 0.015}, a.get(), "CCs_to_DTW: Time window for regression coefficients is too small.\n"},
        {{1.0, 0.0, 0.0, 1.0, 0.015}, a.get(), "CCs_to_DTW: Time window for regression coefficients is too small.\n"},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(CCs_to_DTW(*a, *c.candidate, c.settings));
        EXPECT_EQ(takeError(), c.message);
    }
}

TEST_F(CepstrumTest, TheDialogValuesReachTheDistancesAndThePath) {
    // The two dialogs differ only in their heading and in the window's unit.
    const auto ofCCs = commands::dialog("CC", commands::noHelp(), commands::settingsFields<CepstralDistanceSettings>());
    const auto ofCepstra =
        commands::dialog("Cepstrumc", commands::noHelp(),
                         commands::settingsFields<CepstralDistanceSettings, CepstralDistanceSettings::OfCepstra>());
    ASSERT_EQ(ofCCs.specs.size(), 10u);
    ASSERT_EQ(ofCepstra.specs.size(), 10u);
    EXPECT_EQ(ofCCs.specs[5].label, "Window for regression coefficients (s)");
    EXPECT_EQ(ofCepstra.specs[5].label, "Window for regression coefficients (seconds)");
    EXPECT_EQ(ofCCs.specs[9].defaultInteger, 1);  // "no restriction"

    // A candidate of other timing: the weights, the boundary conditions and the slope each change the distance.
    auto a = mfccOf(8, 2, [](long i, long k) { return k == 0 ? i : i * k; });
    auto b = mfccOf(12, 2, [](long i, long k) { return k == 0 ? 0.5 * i : (i % 5) * k + 1.0; });
    // Wraps the function so that it takes the dialog's values one by one, in the order of the
    // fields, and gathers them into the settings.
    const auto fromDialog = commands::withSettings<CepstralDistanceSettings>(CCs_to_DTW);
    auto plain = CCs_to_DTW(*a, *b, {});
    ASSERT_TRUE(plain);
    std::vector<double> seen{plain->weightedDistance};
    struct Case {
        double logEnergyWeight;
        bool matchStart, matchEnd;
        DTW_Slope slope;
    };
    for (const Case &c : {Case{2.0, false, false, DTW_Slope::none}, Case{0.0, true, true, DTW_Slope::none},
                          Case{0.0, true, true, DTW_Slope::oneHalfToTwo}}) {
        auto chosen = fromDialog(*a, *b, 1.0, c.logEnergyWeight, 0.0, 0.0, 0.056, c.matchStart, c.matchEnd, c.slope);
        // Fields not named here keep their defaults, which must act like the 1.0, 0.0, 0.0 and
        // 0.056 passed above for the results to be equal.
        auto direct = CCs_to_DTW(*a, *b,
                                 {.logEnergyWeight = c.logEnergyWeight,
                                  .matchStart = c.matchStart,
                                  .matchEnd = c.matchEnd,
                                  .slopeConstraint = c.slope});
        ASSERT_TRUE(chosen && direct) << takeError();
        EXPECT_EQ(chosen->weightedDistance, direct->weightedDistance);
        // A distance equal to an earlier one would mean that the changed setting had no effect, so
        // that a lost dialog value could go unnoticed.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), chosen->weightedDistance), 0) << static_cast<int>(c.slope);
        seen.push_back(chosen->weightedDistance);
    }
}

}  // namespace
