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

/// The pitch of the sound's first channel. A time step of 0 or less (or no finite number) means a quarter of
/// periodsPerWindow longest periods. The window is periodsPerWindow periods of the minimum pitch (twice as many for
/// AC_GAUSS). maxnCandidates (at least 2) includes the unvoiced candidate and is raised to ceiling / minimumPitch (but
/// not above 32767, which files can hold); the ceiling is lowered to the Nyquist frequency. The thresholds and costs
/// go to `Pitch_pathFinder`; voicingThreshold also sets the lowest correlation that is a candidate (half of it),
/// octaveCost the preference for high frequencies when the candidates are too many. A sound without any deviation
/// from its mean gives a Pitch of unvoiced frames. Null after a message: "For this Sound, the parameter 'minimum
/// pitch'\nmay not be less than %.8g Hz.", "Analysis window too short.", the frame layout's "Sound shorter than
/// window length.", or "Interrupted!".
[[nodiscard]] Owned<Pitch> Sound_to_Pitch_general(const Sound &me, double timeStep, double minimumPitch,
                                                  double periodsPerWindow, long maxnCandidates, Pitch_Method method,
                                                  double silenceThreshold, double voicingThreshold, double octaveCost,
                                                  double octaveJumpCost, double voicedUnvoicedCost, double ceiling);
/// Autocorrelation: AC_GAUSS if veryAccurate, else AC_HANNING.
[[nodiscard]] Owned<Pitch> Sound_to_Pitch_ac(const Sound &me, double timeStep, double minimumPitch,
                                             double periodsPerWindow, long maxnCandidates, bool veryAccurate,
                                             double silenceThreshold, double voicingThreshold, double octaveCost,
                                             double octaveJumpCost, double voicedUnvoicedCost, double ceiling);
/// Cross-correlation: FCC_ACCURATE if veryAccurate, else FCC_NORMAL.
[[nodiscard]] Owned<Pitch> Sound_to_Pitch_cc(const Sound &me, double timeStep, double minimumPitch,
                                             double periodsPerWindow, long maxnCandidates, bool veryAccurate,
                                             double silenceThreshold, double voicingThreshold, double octaveCost,
                                             double octaveJumpCost, double voicedUnvoicedCost, double ceiling);
/// The standard analysis: autocorrelation over 3 periods with a Hanning window, 15 candidates, silence threshold
/// 0.03, voicing threshold 0.45, octave cost 0.01, octave-jump cost 0.35, voiced/unvoiced cost 0.14, and the
/// maximum pitch as the ceiling.
[[nodiscard]] Owned<Pitch> Sound_to_Pitch(const Sound &me, double timeStep, double minimumPitch, double maximumPitch);
