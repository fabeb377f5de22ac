#pragma once

// The articulatory synthesiser: an Artword spoken by a Speaker, as the air in the tube network is stepped through
// time with walls that move as masses on springs.

#include "artsynth/Artword.h"
#include "artsynth/Speaker.h"
#include "sound/Sound.h"
#include "sys/Settings.h"

#include <array>
#include <tuple>

struct ArticulatorySynthesisSettings {
    static constexpr size_t numberOfRecordings = 3;  ///< of each kind
    double samplingFrequency = 22050.0;              ///< Hz
    long oversampling = 25;                          ///< time steps per sample
    /// The tubes (1 to 89) whose width, pressure and particle velocity are recorded; any other number records nothing.
    std::array<long, numberOfRecordings> widthTubes{}, pressureTubes{}, velocityTubes{};

    static auto declaration() {
        using S = ArticulatorySynthesisSettings;
        using settings::integer;
        return std::tuple(settings::positive(&S::samplingFrequency, "Sampling frequency (Hz)", {.decimals = 0}),
                          settings::natural(&S::oversampling, "Oversampling factor"),
                          integer(&S::widthTubes, 0, "Width 1"), integer(&S::widthTubes, 1, "Width 2"),
                          integer(&S::widthTubes, 2, "Width 3"), integer(&S::pressureTubes, 0, "Pressure 1"),
                          integer(&S::pressureTubes, 1, "Pressure 2"), integer(&S::pressureTubes, 2, "Pressure 3"),
                          integer(&S::velocityTubes, 0, "Velocity 1"), integer(&S::velocityTubes, 1, "Velocity 2"),
                          integer(&S::velocityTubes, 2, "Velocity 3"));
    }
    /// "The sampling frequency must be positive and finite.", "The oversampling factor must be at least 1.", ...
    [[nodiscard]] bool check() const;
};

/// The sound and the recordings asked for, in the order width 1-3, pressure 1-3, velocity 1-3 (null where none).
struct ArticulatorySynthesis {
    Owned<Sound> sound;
    std::array<Owned<Sound>, 3 * ArticulatorySynthesisSettings::numberOfRecordings> recordings;
};

/// The radiated sound: the change of the flow out of the mouth and the nostrils plus the volume swept by the walls,
/// floor(totalTime × samplingFrequency + 0.5) samples. Tells the starting and ending volume of air in the casual
/// messages. Fails with a message on an interruption, on a speaker without a glottis of 1, 2 or 10 masses, and when
/// the scheme diverges because the time step is too long for the shortest tube (advising a higher oversampling).
[[nodiscard]] std::optional<ArticulatorySynthesis>
Artword_Speaker_to_Sound(const Artword &artword, const Speaker &speaker, const ArticulatorySynthesisSettings &settings);
