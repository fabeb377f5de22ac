#pragma once

// `Cochleagram`, an auditory spectrogram: loudness level by place along the basilar membrane and time, made from
// short-term excitation patterns with forward masking, or from a bank of basilar-membrane filters followed by a model
// of the hair-cell synapse.

#include "analysis/auditory/Excitation.h"
#include "graphics/Graphics.h"
#include "sound/Matrix.h"
#include "sound/Sound.h"

#include <optional>

extern const ClassRecord classCochleagram;

/// x is time (frames), y place in Bark: ny bands of dy over 0..ny dy, the first centred at dy / 2. z[place][frame]
/// is in phon for the short-term analysis, the filter output for the filter-bank analysis. Its files are those of
/// `Matrix`.
struct Cochleagram : Matrix {
    THING_CLASS(Cochleagram)
    bool sharesMatrixLayout() const override { return true; }
};

/// Zeroed: nt frames of dt from t1 over tmin..tmax, nf places of df Bark.
[[nodiscard]] Owned<Cochleagram> Cochleagram_create(double tmin, double tmax, long nt, double dt, double t1, double df,
                                                    long nf);

/// Grey contours at 25, 30, .. 80 phon of the frames in tmin..tmax (tmax <= tmin: the whole domain), with every
/// local maximum along place raised by 10 phon together with its two neighbours, so that the peaks stand out; with
/// garnish the box, "Time (s)" and "Place (Bark)" with marks every 5 Bark.
void Cochleagram_paint(const Cochleagram &me, Graphics &g, double tmin, double tmax, bool garnish);

/// The root-mean-square difference in phon over the frames in tmin..tmax (tmax <= tmin: the whole domain) and all
/// places. Empty after "Cochleagram_difference: unequal time sampling or number of frequencies." or
/// "Cochleagram_difference: window too short.".
[[nodiscard]] std::optional<double> Cochleagram_difference(const Cochleagram &me, const Cochleagram &thee, double tmin,
                                                           double tmax);

/// The pattern of the frame nearest to the time, the first or the last frame beyond the ends.
[[nodiscard]] Owned<Excitation> Cochleagram_to_Excitation(const Cochleagram &me, double t);
[[nodiscard]] Owned<Matrix> Cochleagram_to_Matrix(const Cochleagram &me);
/// The matrix's time sampling and rows, placed over 0..ny dy.
[[nodiscard]] Owned<Cochleagram> Matrix_to_Cochleagram(const Matrix &me);

/// Short-term excitation patterns: frames of timeStep, each a Hann window of windowLength, its spectrum turned into an
/// excitation pattern of frequencyResolution Bark, added to the pattern before it damped by exp(-timeStep /
/// forwardMaskingTime) (no memory for a time of 0 or less), and all finally scaled by 1 minus that factor. Null
/// without a message for fewer than two frames.
[[nodiscard]] Owned<Cochleagram> Sound_to_Cochleagram(const Sound &me, double timeStep, double frequencyResolution,
                                                      double windowLength, double forwardMaskingTime);

/// A bank of basilar-membrane filters, one every frequencyResolution Bark, followed with hasSynapse by a model of the
/// hair-cell transmitter with the four rates (per second), whose output is scaled by 50000; frames of timeStep (at
/// least one sample) from the sound's start, each a Gaussian-weighted mean of its samples. Null without a message for
/// fewer than two frames.
[[nodiscard]] Owned<Cochleagram> Sound_to_Cochleagram_synapse(const Sound &me, double timeStep,
                                                              double frequencyResolution, bool hasSynapse,
                                                              double replenishmentRate, double lossRate,
                                                              double returnRate, double reprocessingRate);
