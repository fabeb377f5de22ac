#pragma once

// The intensity analysis: the power of a sound in frames, weighted by a Kaiser window long enough to smooth away
// the periods of the lowest pitch.

#include "analysis/intensity/Intensity.h"
#include "sound/Sound.h"

/// What an intensity analysis asks for; the member initialisers are the defaults of the command. The sound editors
/// take the floor of their pitch settings as the minimum pitch.
struct IntensitySettings {
    double minimumPitch = 100.0;  ///< Hz: the window is 6.4 / minimumPitch seconds, long enough to smooth its periods
    double timeStep = 0.0;        ///< s; 0 or less means 0.8 / minimumPitch, four frames a window
    bool subtractMean = true;     ///< remove the mean of the samples under each window first

    /// True if the analysis can be asked for these; otherwise false after "Minimum pitch must be a positive number,
    /// not ... Hz.".
    [[nodiscard]] bool check() const;
};

/// An `Intensity` over the sound's domain from its first channel. A frame of power below 1e-30 re 4e-10 Pa² is
/// -300 dB. Null after the message of `check` or "Sound should be at least 6.4 / minimumPitch long.", each followed
/// by "Intensity analysis not performed.".
[[nodiscard]] Owned<Intensity> Sound_to_Intensity(const Sound &me, const IntensitySettings &settings);
