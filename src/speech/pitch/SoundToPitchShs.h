#pragma once

// Pitch by subharmonic summation: the amplitude spectrum of each frame, reduced to its peaks and compressed onto a
// logarithmic frequency axis, is added to itself shifted down by the logarithms of 2, 3, 4, ... with geometrically
// decreasing weights; the peaks of that sum are the candidates.

#include "analysis/pitch/Pitch.h"
#include "sound/Sound.h"
#include "sys/Settings.h"

#include <tuple>

/// What a subharmonic-summation analysis is asked for; the member initialisers are the command's defaults.
struct ShsPitchSettings {
    double timeStep = 0.01;                     ///< s
    double minimumPitch = 50.0;                 ///< Hz: sets the window, 2 / minimumPitch
    long maxnCandidates = 15;                   ///< per frame
    double maximumFrequencyComponent = 1250.0;  ///< Hz: the sound is resampled to twice this
    long maxnSubharmonics = 15;                 ///< the number of shifted copies added
    double compressionFactor = 0.84;            ///< the weight of copy m is compressionFactor^(m − 1)
    double ceiling = 600.0;                     ///< Hz: candidates at or above it are unvoiced
    long pointsPerOctave = 48;                  ///< of the logarithmic frequency axis

    static auto declaration() {
        using S = ShsPitchSettings;
        return std::tuple(settings::positive(&S::timeStep, "Time step (s)"),
                          settings::positive(&S::minimumPitch, "Minimum pitch (Hz)"),
                          settings::natural(&S::maxnCandidates, "Max. number of candidates (Hz)"),
                          settings::label("Algorithm parameters"),
                          settings::positive(&S::maximumFrequencyComponent, "Maximum frequency component (Hz)"),
                          settings::natural(&S::maxnSubharmonics, "Max. number of subharmonics"),
                          settings::positive(&S::compressionFactor, "Compression factor (<=1)"),
                          settings::positive(&S::ceiling, "Ceiling (Hz)"),
                          settings::natural(&S::pointsPerOctave, "Number of points per octave"));
    }
    /// True if the analysis can be asked for these; otherwise false after the range's message, "Minimum pitch should
    /// be smaller than ceiling." or "Maximum frequency must be greaterequal ceiling.".
    [[nodiscard]] bool check() const;
};

/// The sound resampled to twice maximumFrequencyComponent, in Hamming windows of 2 / minimumPitch every timeStep;
/// pointsPerOctave points per octave from minimumPitch to maximumFrequencyComponent; maxnSubharmonics shifted copies
/// weighted compressionFactor^(m − 1). A candidate's strength becomes the correlation of the periods before and after
/// the frame's centre, unvoiced below 0.52. Refuses what `check` refuses, values that are not finite, a sound shorter
/// than one window or with undefined samples, with "Sound_to_Pitch_shs: not performed." after the reason.
[[nodiscard]] Owned<Pitch> Sound_to_Pitch_shs(const Sound &me, const ShsPitchSettings &settings);
