#pragma once

// The formant analysis: the sound is resampled so that its Nyquist frequency is the highest formant wanted, cut into
// overlapping Gaussian-windowed frames, and each frame is modelled by an all-pole filter whose resonances become the
// frame's formants. Burg's method gives the filter, whose polynomial roots give frequencies and bandwidths; the
// split-Levinson recursion gives frequencies only (every bandwidth 50 Hz).

#include "analysis/formant/Formant.h"
#include "sound/Sound.h"

/// The frame analyses, with their codes.
enum class Formant_Method : int {
    burg = 1,
    splitLevinson = 2,
};

/// The core analysis of a work sound, which it pre-emphasises in place from preEmphasisFrequency (Hz), so it is
/// always a private copy. The frames are timeStep apart (0 or less: windowLength / 4) and centred in the sound; each
/// is analysed over 2 × windowLength seconds (the whole sound for a sound shorter than that, in one frame) for
/// (predictionOrder + 1) / 2 formants. Burg keeps the roots between safetyMargin and the Nyquist frequency minus
/// safetyMargin (Hz, both included); split Levinson allows prediction orders up to 13. The formants of every frame
/// are sorted by frequency. Null after "(Sound_to_Formant:) Window too short.", "Sound contains infinities.", a
/// refused order, or an interruption, each followed by "(Sound_to_Formant:) Not performed." where frames were made.
[[nodiscard]] Owned<Formant> Sound_to_Formant(Sound &workSound, double timeStep, long predictionOrder,
                                              double windowLength, Formant_Method method, double preEmphasisFrequency,
                                              double safetyMargin);

/// What the three formant commands ask for; the member initialisers are their defaults, which the sound editors
/// share.
struct FormantSettings {
    /// The numbers of formants that the editors accept; the commands take any natural number, which the analysis
    /// refuses when no window can hold it.
    static constexpr double minimumNumberOfFormants = 0.5, maximumNumberOfFormants = 50.0;

    double timeStep = 0.0;           ///< s; 0 or less means a quarter of the window length
    double numberOfFormants = 5.0;   ///< a half counts: the prediction order is trunc(2 × this)
    double maximumFormant = 5500.0;  ///< Hz: the ceiling of the formants (that of an adult female); 0: no resampling
    double windowLength = 0.025;     ///< s: the effective length; the Gaussian window is twice as long
    double preEmphasisFrom = 50.0;   ///< Hz: the frequency above which the spectrum is raised by 6 dB/octave

    /// True if the editors can ask for these; otherwise false after "The number of formants must lie between 0.5 and
    /// 50.".
    [[nodiscard]] bool check() const;
};

/// Burg's method with prediction order trunc(2 × numberOfFormants) and a margin of 50 Hz.
[[nodiscard]] Owned<Formant> Sound_to_Formant_burg(const Sound &me, const FormantSettings &settings);
/// As `Sound_to_Formant_burg` without a margin, so that formants at 0 Hz and at the Nyquist frequency can occur.
[[nodiscard]] Owned<Formant> Sound_to_Formant_keepAll(const Sound &me, const FormantSettings &settings);
/// The split-Levinson method; at most 6.5 formants (prediction order 13).
[[nodiscard]] Owned<Formant> Sound_to_Formant_splitLevinson(const Sound &me, const FormantSettings &settings);
