#pragma once

// Filter banks: a sound as a time series of band energies. For every analysis frame the power spectrum of a windowed
// stretch is weighted by a set of auditory or formant-like filters, and the weighted sums, in dB, form one column of
// a matrix: `BarkFilter` (bark scale, Sekey-Hanson filters), `MelFilter` (mel scale, triangles) and `FormantFilter`
// (hertz, resonances whose bandwidth follows the pitch). A MelFilter converts to mel-frequency cepstral coefficients
// by a cosine transform, and back.

#include "analysis/intensity/Intensity.h"
#include "analysis/pitch/Pitch.h"
#include "annotation/table/TableOfReal.h"
#include "sound/Sound.h"
#include "speech/cepstrum/Cepstrum.h"
#include "sys/Settings.h"

#include <string>
#include <tuple>

class Graphics;

extern const ClassRecord classFilterBank, classBarkFilter, classMelFilter, classFormantFilter;

/// The frequency scales of the filter banks, by their codes.
enum class FilterBank_Scale : int { hertz = 1, bark = 2, mel = 3 };

/// x is time (nx frames of dx from x1), y the position of the filters in the bank's own frequency scale (ny filters
/// of dy from y1), z[filter][frame] the filter's output in dB.
struct FilterBank : Matrix {
    THING_CLASS(FilterBank)
    virtual FilterBank_Scale frequencyScale() const { return FilterBank_Scale::hertz; }
    bool sharesMatrixLayout() const override { return true; }
};

struct BarkFilter : FilterBank {
    THING_CLASS(BarkFilter)
    FilterBank_Scale frequencyScale() const override { return FilterBank_Scale::bark; }
};

struct MelFilter : FilterBank {
    THING_CLASS(MelFilter)
    FilterBank_Scale frequencyScale() const override { return FilterBank_Scale::mel; }
};

struct FormantFilter : FilterBank {
    THING_CLASS(FormantFilter)
};

[[nodiscard]] Owned<BarkFilter> BarkFilter_create(double tmin, double tmax, long nt, double dt, double t1, double fmin,
                                                  double fmax, long nf, double df, double f1);
[[nodiscard]] Owned<MelFilter> MelFilter_create(double tmin, double tmax, long nt, double dt, double t1, double fmin,
                                                double fmax, long nf, double df, double f1);
[[nodiscard]] Owned<FormantFilter> FormantFilter_create(double tmin, double tmax, long nt, double dt, double t1,
                                                        double fmin, double fmax, long nf, double df, double f1);

/// (Σ w²) / (n − 1) of the Gaussian window of n samples, in closed form: the power of the window, by which the
/// filter outputs are referred to 4e-10 Pa².
double gaussianWindowPowerFactor(long n);

// The analyses frame by frame with a Gaussian window of twice the analysis width (s). A filter position, maximum or
// distance of 0 or less takes its default; they fail with the message of the parameter that cannot be computed.

/// The scales of the filter banks in bark and in mel: the unit, the defaults of the first filter and of the distance
/// between filters, and how the dialog shows the maximum frequency's default of 0.
struct BarkScale {
    static constexpr const char *unit = "bark";
    static constexpr double firstFilter = 1.0, filterDistance = 1.0;
    static constexpr settings::Shown maximumShown{.decimals = 0};  ///< "0"
};
struct MelScale {
    static constexpr const char *unit = "mel";
    static constexpr double firstFilter = 100.0, filterDistance = 100.0;
    static constexpr settings::Shown maximumShown{};  ///< "0.0"
};

/// A filter-bank analysis on a scale: filters from firstFilter to maximumFrequency (in bark 0 is 1 bark, in mel the mel
/// of 100 Hz; 0 is the Nyquist frequency), filterDistance apart (0: 1 bark, 100 mel). The member initialisers are the
/// command's defaults.
template <class Scale>
struct ScaleFilterSettings {
    double analysisWidth = 0.015;                   ///< s
    double timeStep = 0.005;                        ///< s
    double firstFilter = Scale::firstFilter;        ///< in the unit of the scale
    double filterDistance = Scale::filterDistance;  ///< in the unit of the scale
    double maximumFrequency = 0.0;                  ///< in the unit of the scale

    static auto declaration() {
        using S = ScaleFilterSettings;
        static const std::string unit = std::string(" (") + Scale::unit + ")";
        static const std::string first = "Position of first filter" + unit,
                                 distance = "Distance between filters" + unit, maximum = "Maximum frequency" + unit;
        return std::tuple(settings::positive(&S::analysisWidth, "Analysis window duration (s)"),
                          settings::positive(&S::timeStep, "Time step (s)"), settings::label("Filter bank parameters"),
                          settings::positive(&S::firstFilter, first), settings::positive(&S::filterDistance, distance),
                          settings::real(&S::maximumFrequency, maximum, Scale::maximumShown));
    }
    [[nodiscard]] bool check() const { return settings::checkRanges(*this); }
};
using BarkFilterSettings = ScaleFilterSettings<BarkScale>;
using MelFilterSettings = ScaleFilterSettings<MelScale>;

/// The same in hertz (0: 100 Hz; the Nyquist frequency; half the median pitch), with filters whose bandwidth is the
/// pitch of the frame times relativeBandwidth (0: 1.1); the pitch is analysed between minimumPitch and maximumPitch
/// when no Pitch is given.
struct FormantFilterSettings {
    double analysisWidth = 0.015;   ///< s
    double timeStep = 0.005;        ///< s
    double firstFilter = 100.0;     ///< Hz
    double filterDistance = 50.0;   ///< Hz
    double maximumFrequency = 0.0;  ///< Hz
    double relativeBandwidth = 1.1;
    double minimumPitch = 75.0;   ///< Hz
    double maximumPitch = 600.0;  ///< Hz

    /// The dialog that goes with a Pitch: without the pitch range.
    struct WithPitch {
        static auto declaration() {
            using S = FormantFilterSettings;
            return std::tuple(settings::positive(&S::analysisWidth, "Analysis window duration (s)"),
                              settings::positive(&S::timeStep, "Time step (s)"),
                              settings::label("Filter bank parameters"),
                              settings::positive(&S::firstFilter, "Position of first filter (Hz)"),
                              settings::positive(&S::filterDistance, "Distance between filters (Hz)"),
                              settings::real(&S::maximumFrequency, "Maximum frequency", {.decimals = 0}),
                              settings::positive(&S::relativeBandwidth, "Relative bandwidth"));
        }
    };
    static auto declaration() {
        using S = FormantFilterSettings;
        return std::tuple_cat(WithPitch::declaration(),
                              std::tuple(settings::label("Pitch analysis"),
                                         settings::real(&S::minimumPitch, "Minimum pitch (Hz)"),
                                         settings::real(&S::maximumPitch, "Maximum pitch (Hz)")));
    }
    [[nodiscard]] bool check() const { return settings::checkRanges(*this); }
};

[[nodiscard]] Owned<BarkFilter> Sound_to_BarkFilter(const Sound &me, const BarkFilterSettings &settings);
[[nodiscard]] Owned<MelFilter> Sound_to_MelFilters(const Sound &me, const MelFilterSettings &settings);
[[nodiscard]] Owned<FormantFilter> Sound_and_Pitch_to_FormantFilters(const Sound &me, const Pitch &pitch,
                                                                     const FormantFilterSettings &settings);
/// The same with the pitch of the sound, analysed with the time step between minimumPitch and maximumPitch.
[[nodiscard]] Owned<FormantFilter> Sound_to_FormantFilter(const Sound &me, const FormantFilterSettings &settings);

/// c[k] = Σ_j z[j] cos(π k (j − 0.5) / N) for k = 1..numberOfCoefficients, and c0 the mean level of the N filters.
[[nodiscard]] Owned<MFCC> MelFilter_to_MFCC(const MelFilter &me, long numberOfCoefficients);
/// The filters at firstFilter + (j − 1) filterDistance mel up to the MFCC's highest frequency, from the coefficients
/// fromCoefficient..toCoefficient (0: from c0; 0: to the last).
[[nodiscard]] Owned<MelFilter> MFCC_to_MelFilter(const MFCC &me, long fromCoefficient, long toCoefficient,
                                                 double firstFilter, double filterDistance);
[[nodiscard]] Owned<MFCC> Sound_to_MFCC(const Sound &me, long numberOfCoefficients, const MelFilterSettings &settings);

/// A frequency from one scale to another; undefined for a scale code outside 1..3 or a negative frequency.
double FilterBank_convertFrequency(double value, FilterBank_Scale fromScale, FilterBank_Scale toScale);

[[nodiscard]] Owned<Matrix> FilterBank_to_Matrix(const FilterBank &me);
/// The summed power of the filters of each frame, in dB.
[[nodiscard]] Owned<Intensity> FilterBank_to_Intensity(const FilterBank &me);
/// Shifts the levels of every frame so that its summed power is `intensity` dB.
void FilterBank_equalizeIntensities(FilterBank &me, double intensity);

/// Columns firstColumn..lastColumn (0 and 0: all) of the matrix as rows from firstRow (0: 1) on, each row's values
/// from column startColumn on.
[[nodiscard]] bool TableOfReal_matrixColumnsIntoRows(TableOfReal &me, const Matrix &matrix, long firstColumn,
                                                     long lastColumn, long firstRow, long startColumn);

// Drawing.

/// The filters fromFilter..toFilter (0: all) as functions of frequency in the scale `frequencyScale` over zmin..zmax
/// (empty: the bank's range), in dB or linear over ymin..ymax (empty: −60..0 dB or 0..1).
void BarkFilter_drawSekeyHansonFilterFunctions(const BarkFilter &me, Graphics &g, FilterBank_Scale frequencyScale,
                                               long fromFilter, long toFilter, double zmin, double zmax, bool dbScale,
                                               double ymin, double ymax, bool garnish);
void MelFilter_drawFilterFunctions(const MelFilter &me, Graphics &g, FilterBank_Scale frequencyScale, long fromFilter,
                                   long toFilter, double zmin, double zmax, bool dbScale, double ymin, double ymax,
                                   bool garnish);
void FormantFilter_drawFilterFunctions(const FormantFilter &me, Graphics &g, double bandwidth,
                                       FilterBank_Scale frequencyScale, long fromFilter, long toFilter, double zmin,
                                       double zmax, bool dbScale, double ymin, double ymax, bool garnish);
/// One frequency scale against another.
void FilterBank_drawFrequencyScales(const FilterBank &me, Graphics &g, FilterBank_Scale horizontalScale, double xmin,
                                    double xmax, FilterBank_Scale verticalScale, double ymin, double ymax,
                                    bool garnish);
/// The frame nearest the time as a curve over the filters fmin..fmax, within minimum..maximum.
void FilterBank_drawSpectrumSlice(const FilterBank &me, Graphics &g, double t, double fmin, double fmax, double minimum,
                                  double maximum, const char *xLabel, bool garnish);
