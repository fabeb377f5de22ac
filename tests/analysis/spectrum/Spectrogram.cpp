#include "analysis/spectrum/Spectrogram.h"

#include "sound/files/SoundFiles.h"
#include "support/DrawingCatcher.h"
#include "support/MemoryFile.h"
#include "support/Messages.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

struct SpectrogramTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

constexpr int gaussian = static_cast<int>(Spectrogram_Window::gaussian);

Owned<Sound> sine(double frequency, double duration, double samplingFrequency = 10000.0, double xmin = 0.0) {
    auto me = Sound_createSimple(xmin, xmin + duration, samplingFrequency);
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = static_cast<float>(std::sin(2.0 * NUMpi * frequency * (me->x1 + (i - 1) * me->dx)));
    return me;
}

Owned<Spectrogram> standard(const Sound &me, int windowShape = gaussian) {
    return Sound_to_Spectrogram(me,
                                {0.005, 5000.0, 0.002, 20.0, static_cast<Spectrogram_Window>(windowShape), 8.0, 8.0});
}

TEST_F(SpectrogramTest, LaysOutTheDefaultGridAt10kHz) {
    auto me = standard(*sine(1000.0, 1.0));
    ASSERT_TRUE(me);
    // A physical window of 10 ms (98 samples), frames 2 ms apart centred in the sound; the 20 Hz step is raised to
    // 354.49 / 8 = 44.31 Hz and then to one bin of the 256-point transform.
    EXPECT_EQ(me->nx, 496);  // floor ((1 - 0.01) / 0.002) + 1
    EXPECT_DOUBLE_EQ(me->dx, 0.002);
    EXPECT_NEAR(me->x1, 0.005, 1e-12);
    EXPECT_NEAR(me->x1 + 0.5 * (me->nx - 1) * me->dx, 0.5, 1e-12);
    EXPECT_EQ(me->ny, 128);
    EXPECT_DOUBLE_EQ(me->dy, 39.0625);
    EXPECT_EQ(me->y1, 0.0);
    EXPECT_EQ(me->ymin, 0.0);
    EXPECT_EQ(me->ymax, 5000.0);
    // The band nearest to 1000 Hz (centred at 1015.6 Hz) is the strongest of a middle frame; by Parseval, the bands
    // together hold nsampFFT / 2 times the mean square of the sine, since each frame is normalised by the window's
    // energy.
    const long frame = 250;
    long strongest = 1;
    double total = 0.0;
    for (long band = 1; band <= me->ny; ++band) {
        total += me->z[band][frame];
        if (me->z[band][frame] > me->z[strongest][frame])
            strongest = band;
    }
    EXPECT_EQ(strongest, 27);
    EXPECT_NEAR(total, 256.0 / 2.0 * 0.5, 0.1);
}

TEST_F(SpectrogramTest, NormalisesEveryWindowShapeByItsEnergy) {
    auto sound = sine(1234.0, 0.3);
    for (int shape = 0; shape <= 6; ++shape) {
        auto me = standard(*sound, shape);
        ASSERT_TRUE(me) << shape;
        double total = 0.0;
        for (long band = 1; band <= me->ny; ++band)
            total += me->z[band][me->nx / 2];
        // Σ |X_k|² over the one-sided bins is nsampFFT / 2 times Σ (x w)², which is half the window's energy.
        EXPECT_NEAR(total, 256.0 / 4.0, 0.03 * 64.0) << shape;
    }
}

TEST_F(SpectrogramTest, NeedsAWindowThatFitsInTheSound) {
    auto second = sine(500.0, 1.0);
    auto one = Sound_to_Spectrogram(*second, {0.5, 5000.0, 0.002, 20.0, Spectrogram_Window::gaussian, 8.0, 8.0});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->nx, 1);
    EXPECT_NEAR(one->x1, 0.5, 1e-12);
    EXPECT_FALSE(Sound_to_Spectrogram(*second, {0.6, 5000.0, 0.002, 20.0, Spectrogram_Window::gaussian, 8.0, 8.0}));
    EXPECT_EQ(Melder_getError(),
              "(Sound_to_Spectrogram:) Your sound is too short:\nit should be at least as long as two window "
              "lengths.\n");
    Melder_clearError();
    EXPECT_FALSE(Sound_to_Spectrogram(*second, {1.1, 5000.0, 0.002, 20.0, Spectrogram_Window::square, 8.0, 8.0}));
    EXPECT_NE(std::string(Melder_getError()).find("as long as one window length."), std::string::npos);
    Melder_clearError();

    auto window = sine(500.0, 0.01);  // exactly one physical window: one frame in the middle
    auto single = standard(*window);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->nx, 1);
    EXPECT_NEAR(single->x1, 0.005, 1e-12);

    auto oneSample = Sound_create(0.0, 0.0001, 1, 0.0001, 0.00005);
    EXPECT_FALSE(standard(*oneSample));
    Melder_clearError();
    // A window of a few samples has no room for the frame.
    EXPECT_FALSE(Sound_to_Spectrogram(*second, {0.0001, 5000.0, 0.002, 20.0, Spectrogram_Window::square, 8.0, 8.0}));
    EXPECT_NE(std::string(Melder_getError()).find("Your window is too short"), std::string::npos);
    Melder_clearError();
    // No band fits below the maximum frequency: null without a message.
    EXPECT_FALSE(Sound_to_Spectrogram(*second, {0.005, 10.0, 0.002, 20.0, Spectrogram_Window::gaussian, 8.0, 8.0}));
    EXPECT_EQ(Melder_getError(), std::string());
}

TEST_F(SpectrogramTest, AnalysesAnyDomainAndSilence) {
    auto late = sine(1000.0, 0.5, 10000.0, 10.0);
    auto me = standard(*late);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->xmin, 10.0);
    EXPECT_NEAR(me->x1 + 0.5 * (me->nx - 1) * me->dx, 10.25, 1e-9);
    auto early = standard(*sine(1000.0, 0.5));
    for (long band = 1; band <= me->ny; ++band)
        EXPECT_NEAR(me->z[band][7], early->z[band][7], 1e-4 * early->z[27][7]) << band;

    auto silence = Sound_createSimple(0.0, 0.1, 10000.0);
    auto quiet = standard(*silence);
    ASSERT_TRUE(quiet);
    EXPECT_EQ(Matrix_getSum(*quiet), 0.0);

    late->z[1][100] = static_cast<float>(NUMundefined);
    EXPECT_TRUE(standard(*late));  // a result, whatever it is worth
}

TEST_F(SpectrogramTest, PaintsLevelsWithPreemphasisAndCompressionWithoutChangingThePowers) {
    struct ImageCatcher : DrawingCatcher {
        double minimum = 0.0, maximum = 0.0;
        long ix1 = 0, ix2 = 0, iy1 = 0, iy2 = 0;
        std::vector<double> column;  ///< the levels of the first column painted
        void v_cellArrayOrImage(const Graphics_CellBlock &cells, int, int, int, int, int, int, int, int,
                                bool) override {
            minimum = cells.minimum;
            maximum = cells.maximum;
            ix1 = cells.ix1, ix2 = cells.ix2, iy1 = cells.iy1, iy2 = cells.iy2;
            column.clear();
            for (long row = cells.iy1; row <= cells.iy2; ++row)
                column.push_back(cells.value(row, cells.ix1));
        }
    };
    // Two frames of two bands of 500 Hz: band 2 lies at 1000 Hz, where pre-emphasis adds nothing.
    auto me = Spectrogram_create(0.0, 2.0, 2, 1.0, 0.5, 0.0, 1000.0, 2, 500.0, 250.0);
    me->z[1][1] = 4e-10f;  // 0 dB
    me->z[2][1] = 4e-8f;   // 20 dB
    me->z[1][2] = 4e-6f;   // 40 dB
    me->z[2][2] = 4e-4f;   // 60 dB
    auto before = Data_copy(*me);
    ImageCatcher g;
    Spectrogram_paint(*me, g, 0.0, 0.0, 0.0, 0.0, 100.0, true, 50.0, 6.0, 0.0);
    EXPECT_NEAR(g.maximum, 60.0, 1e-4);
    EXPECT_NEAR(g.minimum, 10.0, 1e-4);
    ASSERT_EQ(g.column.size(), 2u);
    EXPECT_NEAR(g.column[0], 0.0 - 6.0, 1e-4);  // band 1: an octave below 1000 Hz
    EXPECT_NEAR(g.column[1], 20.0, 1e-4);
    // Full compression lifts frame 1, whose peak is 20 dB, by 40 dB to the maximum of 60 dB.
    Spectrogram_paint(*me, g, 0.0, 0.0, 0.0, 0.0, 80.0, false, 50.0, 0.0, 1.0);
    EXPECT_NEAR(g.maximum, 80.0, 1e-4);
    EXPECT_NEAR(g.column[0], 0.0 + 60.0, 1e-4);
    EXPECT_NEAR(g.column[1], 20.0 + 60.0, 1e-4);
    EXPECT_TRUE(Data_equal(*me, *before));
    // Only the frame whose centre lies in 1.2..2 is painted.
    Spectrogram_paint(*me, g, 1.2, 2.0, 0.0, 0.0, 80.0, true, 50.0, 0.0, 0.0);
    EXPECT_EQ(g.ix1, 2);
    EXPECT_EQ(g.ix2, 2);

    // Silence: every level is 10 log10 (1e-30 / 4e-10) and the autoscaled maximum stays at 0 dB.
    auto silence = Spectrogram_create(0.0, 1.0, 3, 0.3, 0.2, 0.0, 1000.0, 2, 500.0, 250.0);
    ImageCatcher quiet;
    Spectrogram_paintWithGarnish(*silence, quiet, 0.0, 0.0, 0.0, 0.0, 100.0, true, 50.0, 0.0, 0.0, true);
    EXPECT_EQ(quiet.maximum, 0.0);
    EXPECT_NEAR(quiet.column[0], 10.0 * std::log10(1e-30 / 4e-10), 1e-3);
}

TEST_F(SpectrogramTest, ConvertsToAndFromSpectraSoundsAndMatrices) {
    auto me = Spectrogram_create(0.0, 1.0, 3, 0.25, 0.25, 0.0, 400.0, 2, 200.0, 100.0);
    for (long frame = 1; frame <= 3; ++frame) {
        me->z[1][frame] = static_cast<float>(frame);
        me->z[2][frame] = 4.0f;
    }
    struct Case {
        double time;
        long frame;
    };
    for (auto [time, frame] : {Case{0.0, 1}, Case{0.49, 1}, Case{0.5, 2}, Case{0.74, 2}, Case{0.76, 3}, Case{9.0, 3}}) {
        auto slice = Spectrogram_to_Spectrum(*me, time);
        ASSERT_TRUE(slice);
        EXPECT_EQ(slice->nx, 2);
        EXPECT_EQ(slice->x1, 100.0);
        EXPECT_EQ(slice->dx, 200.0);
        EXPECT_EQ(slice->xmax, 400.0);
        EXPECT_FLOAT_EQ(slice->z[1][1], std::sqrt(static_cast<float>(frame))) << time;
        EXPECT_FLOAT_EQ(slice->z[1][2], 2.0f);
        EXPECT_EQ(slice->z[2][1], 0.0f);
    }
    me->z[2][2] = -1.0f;
    EXPECT_FALSE(Spectrogram_to_Spectrum(*me, 0.5));
    EXPECT_EQ(Melder_getError(), "Negative values in spectrogram.\n(Spectrogram_to_Spectrum:) Not performed.\n");
    Melder_clearError();

    auto spectrum = Spectrum_create(300.0, 4);
    spectrum->z[1][2] = 3.0f;
    spectrum->z[2][2] = 4.0f;
    auto column = Spectrum_to_Spectrogram(*spectrum);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->nx, 1);
    EXPECT_EQ(column->x1, 0.5);
    EXPECT_EQ(column->ny, 4);
    EXPECT_EQ(column->dy, 100.0);
    EXPECT_EQ(column->z[2][1], 25.0f);

    auto matrix = Spectrogram_to_Matrix(*me);
    EXPECT_EQ(&matrix->classRecord(), &classMatrix);
    auto back = Matrix_to_Spectrogram(*matrix);
    EXPECT_TRUE(Data_equal(*back, *me));
}

TEST_F(SpectrogramTest, SynthesisesSinesAtTheBandCentres) {
    // One band of power 0.25 at 100 Hz in frames 0.1 s apart: a sine of amplitude 0.5 between the first and the last
    // frame centre, silence outside.
    auto me = Spectrogram_create(0.0, 1.0, 9, 0.1, 0.1, 0.0, 200.0, 1, 200.0, 100.0);
    for (long frame = 1; frame <= 9; ++frame)
        me->z[1][frame] = 0.25f;
    auto sound = Spectrogram_to_Sound(*me, 8000.0);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->nx, 8000);
    EXPECT_EQ(sound->z[1][400], 0.0f);  // at 0.0499 s
    for (long i = 1000; i <= 7000; i += 77) {
        const double t = sound->x1 + (i - 1) * sound->dx;
        EXPECT_NEAR(sound->z[1][i], 0.5 * std::sin(2.0 * NUMpi * 100.0 * t), 1e-6) << i;
    }
    EXPECT_EQ(sound->z[1][7300], 0.0f);  // after the last frame
    EXPECT_FALSE(Spectrogram_to_Sound(*me, 0.0));
    Melder_clearError();
}

TEST_F(SpectrogramTest, TellsItsGrids) {
    auto me = Spectrogram_create(0.0, 1.0, 3, 0.25, 0.25, 0.0, 400.0, 2, 200.0, 100.0);
    const messages::Silenced<messages::Information> quietInfo;
    Thing_info(*me);
    EXPECT_EQ(Melder_getInfo(), "Starting time: 0 seconds\nFinishing time: 1 seconds (duration: 1 seconds)\nNumber "
                                "of time slices (frames): 3\nTime step (frame distance): 0.25 seconds\nFirst time "
                                "slice (frame centre) at: 0.25 seconds\nMinimum frequency: 0 Hertz\nMaximum "
                                "frequency: 400 Hertz\nNumber of frequency bands (bins): 2\nFrequency step (bin "
                                "width): 200 Hertz\nFirst frequency band around (bin centre at): 100 Hertz\n");
    EXPECT_TRUE(readsBackEqualFromBinary(*me));
}

TEST_F(SpectrogramTest, KeepsTheEnergyOfSpeech) {
    const std::filesystem::path file =
        "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0870.wav";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "needs pocketsphinx-testdata";
    auto me = Sound_readFromSoundFile({file});
    ASSERT_TRUE(me);
    double sumOfSquares = 0.0;
    for (float x : me->z[1])
        sumOfSquares += static_cast<double>(x) * x;
    // Parseval, for the spectrum of the whole recording, and the exact way back.
    auto spectrum = Sound_to_Spectrum(*me, true);
    EXPECT_NEAR(Spectrum_getBandEnergy(*spectrum, 0.0, 0.0), sumOfSquares * me->dx, 1e-4 * sumOfSquares * me->dx);
    auto back = Spectrum_to_Sound(*spectrum);
    double largestError = 0.0;
    for (long i = 1; i <= me->nx; ++i)
        largestError = std::max(largestError, std::fabs(static_cast<double>(back->z[1][i]) - me->z[1][i]));
    EXPECT_LT(largestError, 1e-5);
    // Up to the Nyquist frequency the bands of a frame hold nsampFFT / 2 times the windowed mean square, and the
    // overlapping frames together cover the recording evenly.
    auto spectrogram = Sound_to_Spectrogram(*me, {0.005, 0.0, 0.002, 20.0, Spectrogram_Window::gaussian, 8.0, 8.0});
    ASSERT_TRUE(spectrogram);
    const double nsampFFT = 1.0 / (spectrogram->dy * me->dx);
    EXPECT_NEAR(Matrix_getSum(*spectrogram) / spectrogram->nx, 0.5 * nsampFFT * sumOfSquares / me->nx,
                0.03 * 0.5 * nsampFFT * sumOfSquares / me->nx);
}

}  // namespace

namespace {

TEST(SpectrogramSettings, CheckRefusesStepsThatComeOutZero) {
    const char *const message = "(Sound_to_Spectrogram:) The time step and the frequency step should be positive.\n";
    const struct {
        SpectrogramSettings settings;
        bool accepted;
    } cases[] = {
        {{}, true},
        {{.timeStep = 0.0, .frequencyStep = 0.0}, true},  // the oversampling limits give the steps
        {{.windowLength = 0.0, .timeStep = 0.0}, false},
        {{.timeStep = 0.0, .maximumTimeOversampling = INFINITY}, false},
        {{.frequencyStep = 0.0, .maximumFrequencyOversampling = INFINITY}, false},
        {{.timeStep = NAN}, false},  // an undefined step is no step
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.settings.check(), c.accepted) << c.settings.windowLength << " " << c.settings.timeStep;
        EXPECT_EQ(Melder_getError(), c.accepted ? "" : message);
        Melder_clearError();
    }
}

}  // namespace
