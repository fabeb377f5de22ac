#pragma once

// Pitch by subharmonic summation: the amplitude spectrum of each frame, reduced to its peaks and compressed onto a
// logarithmic frequency axis, is added to itself shifted down by the logarithms of 2, 3, 4, ... with geometrically
// decreasing weights; the peaks of that sum are the candidates.

#include "analysis/pitch/Pitch.h"
#include "sound/Sound.h"

/// The sound resampled to twice maximumFrequencyComponent, in Hamming windows of 2 / minimumPitch every timeStep;
/// pointsPerOctave points per octave from minimumPitch to maximumFrequencyComponent; maxnSubharmonics shifted copies
/// weighted compressionFactor^(m − 1). A candidate's strength becomes the correlation of the periods before and after
/// the frame's centre, unvoiced below 0.52. Refuses a minimum pitch not below the ceiling, a maximum frequency
/// component below the ceiling, a sound shorter than one window or with undefined samples, with "Sound_to_Pitch_shs:
/// not performed." after the reason.
[[nodiscard]] Owned<Pitch> Sound_to_Pitch_shs(const Sound &me, double timeStep, double minimumPitch,
                                              double maximumFrequencyComponent, double ceiling, long maxnSubharmonics,
                                              long maxnCandidates, double compressionFactor, long pointsPerOctave);
