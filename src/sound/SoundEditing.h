#pragma once

// Editing the samples of a sound: windows, parts, appending, zeroing, reversing, zero crossings, loudness, and the
// tone complexes made from sines.

#include "sound/Sound.h"

/// Scales the sound to the intensity, in dB; silence stays silent.
void Sound_scaleIntensity(Sound &me, double newIntensity_dB);
/// Multiplies the whole sound by the window. Triangular, parabolic, Hanning and Hamming have the phase i / n, so they
/// reach their end value at the last sample, not at the first; the Gaussians and Kaisers are symmetric.
void Sound_multiplyByWindow(Sound &me, Sound_WINDOW windowShape);
/// The part t1..t2 (equal times: the whole domain), widened around its centre by `relativeWidth`, with the samples
/// whose times lie inside it (zero beyond my samples), multiplied by the window. Its domain is the part, from 0 on
/// unless `preserveTimes`. Fails with "Extracted Sound would contain no samples.".
[[nodiscard]] Owned<Sound> Sound_extractPart(const Sound &me, double t1, double t2, Sound_WINDOW windowShape,
                                             double relativeWidth, bool preserveTimes);
/// My samples, round(silenceDuration / dx) zeros (none for a negative silence), then thy samples, from time 0. Fails
/// with "Sounds_append: sampling frequencies do not match.".
[[nodiscard]] Owned<Sound> Sounds_append(const Sound &me, double silenceDuration, const Sound &thee);
/// Zeroes the samples in tmin..tmax (an empty range: the whole domain), its ends optionally moved to the nearest zero
/// crossings (the domain's ends where there is none). A range wholly outside the domain changes nothing.
void Sound_setPartToZero(Sound &me, double tmin, double tmax, bool roundTimesToNearestZeroCrossing);
/// Reverses the order of the samples in tmin..tmax (an empty or reversed range: the whole domain).
void Sound_reverse(Sound &me, double tmin, double tmax);
/// The time of the zero crossing nearest to the position, linearly interpolated between the two samples whose signs
/// (counting 0 as positive) differ; undefined if there is none.
double Sound_getNearestZeroCrossing(const Sound &me, double position);

/// Sines (phase 0) or cosines (else) at firstFrequency, firstFrequency + frequencyStep, ... below the ceiling (0:
/// the Nyquist frequency), together at most 0.99 Pa. A first frequency of 0 or less is the step; a number of
/// components of 0 or less is all that fit. Fails with "(Sound_createFromToneComplex:) Frequency step must not be
/// zero." or "(Sound_createFromToneComplex:) Zero sine waves.".
[[nodiscard]] Owned<Sound> Sound_createFromToneComplex(double startingTime, double endTime, double samplingFrequency,
                                                       int phase, double frequencyStep, double firstFrequency,
                                                       double ceiling, long numberOfComponents);
