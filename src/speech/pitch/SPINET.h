#pragma once

// The spatial pitch network: a gammatone filter bank equally spaced in ERB rate, its output per frame sharpened by
// lateral excitation and inhibition across the filters, and the harmonics of that pattern summed on a logarithmic
// frequency axis into pitch candidates.

#include "analysis/pitch/Pitch.h"
#include "sound/Sound.h"
#include "speech/pitch/Sampled2.h"
#include "sys/Settings.h"

#include <tuple>

extern const ClassRecord classSPINET;

/// x is time (frames), y the filter position in ERB rate.
struct SPINET : Sampled2 {
    THING_CLASS(SPINET)
    long gamma = 4;                        ///< the order of the gammatones
    double excitationErbProportion = 0.0;  ///< the width of the lateral excitation, relative to a filter's bandwidth
    double inhibitionErbProportion = 0.0;  ///< the width of the lateral inhibition
    Array2D<double> y;                     ///< [1..ny][1..nx]: the weighted output of each filter per frame
    Array2D<double> s;                     ///< [1..ny][1..nx]: the output after excitation and inhibition, ≥ 0

    void visitFields(FieldVisitor &v) override;
    /// The extremes of y ("power") and of s ("rectified").
    void info() const override;
};

/// nt frames by numberOfFilters filters from the ERB rate of minimumFrequency to that of maximumFrequency, each filter
/// centred in its band of (e2 − e1) / numberOfFilters; all outputs 0. Null with a message for no frames or filters.
[[nodiscard]] Owned<SPINET> SPINET_create(double tmin, double tmax, long nt, double dt, double t1,
                                          double minimumFrequency, double maximumFrequency, long numberOfFilters,
                                          double excitationErbProportion, double inhibitionErbProportion);

/// The filter bank's output in frames of windowDuration every timeStep (a step below the sampling period becomes
/// the sampling period, a maximum frequency above the Nyquist frequency the Nyquist frequency), and the network's
/// response. Each filter convolves the whole sound with a gammatone of 0.1 s. Fails with "Sound_to_SPINET: not
/// performed." after the reason.
[[nodiscard]] Owned<SPINET> Sound_to_SPINET(const Sound &me, double timeStep, double windowDuration,
                                            double minimumFrequency, double maximumFrequency, long numberOfFilters,
                                            double excitationErbProportion, double inhibitionErbProportion);
/// The most harmonics summed, one for each multiple of the lowest filter's frequency up to the highest: 20 octaves,
/// twice the range of hearing.
inline constexpr long SPINET_maximumNumberOfHarmonics = 1L << 20;

/// Candidates from the harmonic sums of the network's response, weighted 1 − harmonicFallOffSlope · log2 m for
/// harmonic m; strengths relative to the strongest peak of all frames, unvoiced below 0.45. A response that is 0
/// everywhere gives unvoiced frames. Null after "SPINET_to_Pitch: frequency range too small." (fewer than 2 points on
/// the logarithmic axis) or "... too large" (more than `SPINET_maximumNumberOfHarmonics`), among others.
[[nodiscard]] Owned<Pitch> SPINET_to_Pitch(const SPINET &me, double harmonicFallOffSlope, double ceiling,
                                           long maxnCandidates);
/// What the pitch analysis by the network is asked for; the member initialisers are the command's defaults.
struct SpinetPitchSettings {
    double timeStep = 0.005;           ///< s
    double windowDuration = 0.040;     ///< s
    double minimumFrequency = 70.0;    ///< Hz: of the lowest filter
    double maximumFrequency = 5000.0;  ///< Hz: of the highest filter
    long numberOfFilters = 250;
    double ceiling = 500.0;  ///< Hz
    long maxnCandidates = 15;

    static auto declaration() {
        using S = SpinetPitchSettings;
        return std::tuple(settings::positive(&S::timeStep, "Time step (s)"),
                          settings::positive(&S::windowDuration, "Analysis window duration (s)", {.decimals = 3}),
                          settings::label("Gammatone filter bank"),
                          settings::positive(&S::minimumFrequency, "Minimum filter frequency (Hz)"),
                          settings::positive(&S::maximumFrequency, "Maximum filter frequency (Hz)"),
                          settings::natural(&S::numberOfFilters, "Number of filters"),
                          settings::positive(&S::ceiling, "Ceiling (Hz)"),
                          settings::natural(&S::maxnCandidates, "Max. number of candidates"));
    }
    /// True if the analysis can be asked for these; otherwise false after the range's message or "Maximum frequency
    /// must be larger than minimum frequency.".
    [[nodiscard]] bool check() const;
};

/// `Sound_to_SPINET` with proportions 0.4 and 0.6, then `SPINET_to_Pitch` with a fall-off of 0.15.
[[nodiscard]] Owned<Pitch> Sound_to_Pitch_SPINET(const Sound &me, const SpinetPitchSettings &settings);
