#pragma once

// The periodicity analysis: for a regular sequence of frames, the pitch candidates of short-term autocorrelation or
// cross-correlation, and the frame's relative intensity; then the path finder chooses one candidate per frame.

#include "analysis/pitch/Pitch.h"
#include "sound/Sound.h"

/// The methods, with their codes.
enum class Pitch_Method : int {
    AC_HANNING = 0,    ///< autocorrelation with a Hanning window
    AC_GAUSS = 1,      ///< autocorrelation with a Gaussian window twice as long
    FCC_NORMAL = 2,    ///< forward cross-correlation
    FCC_ACCURATE = 3,  ///< forward cross-correlation, refined by a sinc of depth 700
};

/// Everything that a periodicity analysis is asked for. The member initialisers are the defaults of the analysis
/// commands; the sound editors start from the same except for the ceiling (`editorCeiling`).
struct PitchSettings {
    static constexpr double defaultCeiling = 600.0;  ///< Hz: the commands' pitch ceiling
    static constexpr double editorCeiling = 500.0;   ///< Hz: the editors' pitch ceiling, which suits speech
    static constexpr double acPeriodsPerWindow = 3.0, ccPeriodsPerWindow = 1.0;

    double timeStep = 0.0;  ///< s; 0 or less (or no finite number) means a quarter of the window asked for
    double floor = 75.0;    ///< Hz: the lowest pitch, which sets the window length
    double periodsPerWindow = acPeriodsPerWindow;  ///< of the floor (twice as many for AC_GAUSS)
    long maximumNumberOfCandidates = 15;           ///< at least 2, the unvoiced candidate included
    Pitch_Method method = Pitch_Method::AC_HANNING;
    double silenceThreshold = 0.03;    ///< of the global peak: quieter frames are unvoiced
    double voicingThreshold = 0.45;    ///< correlation: weaker frames are unvoiced
    double octaveCost = 0.01;          ///< per octave: the preference for high frequencies
    double octaveJumpCost = 0.35;      ///< per octave: the penalty for a jump between frames
    double voicedUnvoicedCost = 0.14;  ///< the penalty for a change of voicing between frames
    double ceiling = defaultCeiling;   ///< Hz: candidates at or above it are unvoiced

    /// Autocorrelation over 3 periods: AC_GAUSS if veryAccurate, else AC_HANNING.
    static PitchSettings ac(bool veryAccurate);
    /// Cross-correlation over 1 period: FCC_ACCURATE if veryAccurate, else FCC_NORMAL.
    static PitchSettings cc(bool veryAccurate);

    /// True if the analysis can be asked for these; otherwise false after "Maximum number of candidates must be
    /// greater than 1." or "The pitch ceiling must lie above the pitch floor.".
    [[nodiscard]] bool check() const;
    /// The part of `check` that the analysis itself cannot do without: the number of candidates.
    [[nodiscard]] bool checkCandidates() const;
};

/// The pitch of the sound's first channel. The window is periodsPerWindow periods of the floor (twice as many for
/// AC_GAUSS). maximumNumberOfCandidates is raised to ceiling / floor (but not above 32767, which files can hold); the
/// ceiling is lowered to the Nyquist frequency. The thresholds and costs go to `Pitch_pathFinder`; voicingThreshold
/// also sets the lowest correlation that is a candidate (half of it), octaveCost the preference for high frequencies
/// when the candidates are too many. A sound without any deviation from its mean gives a Pitch of unvoiced frames.
/// Commands check the settings first; the analysis refuses only what `checkCandidates` refuses. Null after a message:
/// that one, "For this Sound, the parameter 'minimum pitch'\nmay not be less than %.8g Hz.", "Analysis window too
/// short.", the frame layout's "Sound shorter than window length.", or "Interrupted!".
[[nodiscard]] Owned<Pitch> Sound_to_Pitch_general(const Sound &me, const PitchSettings &settings);
/// The standard analysis: the default `PitchSettings` with this time step, floor and ceiling.
[[nodiscard]] Owned<Pitch> Sound_to_Pitch(const Sound &me, double timeStep, double minimumPitch, double maximumPitch);
