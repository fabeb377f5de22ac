#pragma once

// The simple filters of sounds: formant resonators, pre-emphasis and de-emphasis, the fourth-order gammatone filter,
// and the analysis windows that come with them. Frequencies and bandwidths are in hertz.

#include "sound/Sound.h"

/// De-emphasises the samples in tmin..tmax (an empty range: the whole sound) from 50 Hz, filters them through the
/// resonators, and scales their peak to 0.9, in place. Fails with "Sound too short." for fewer than three samples.
[[nodiscard]] bool Sound_filterThroughFormants(Sound &me, double tmin, double tmax, ArrayView<const float> formant,
                                               ArrayView<const float> bandwidth);
/// One resonator over the whole sound, then its peak scaled to 0.9.
void Sound_filterWithOneFormantInline(Sound &me, double frequency, double bandwidth);
[[nodiscard]] Owned<Sound> Sound_filterWithOneFormant(const Sound &me, double frequency, double bandwidth);

/// x[i] -= a x[i - 1] from the last sample down, a = exp(-2π frequency dx).
void Sound_preEmphasizeInline(Sound &me, double frequency);
/// x[i] += a x[i - 1] from the second sample up, the inverse.
void Sound_deEmphasizeInline(Sound &me, double frequency);
/// Copies emphasised from the frequency on, their peaks scaled to 0.99.
[[nodiscard]] Owned<Sound> Sound_preEmphasize(const Sound &me, double frequency);
[[nodiscard]] Owned<Sound> Sound_deEmphasize(const Sound &me, double frequency);

/// A Gaussian window (exp(-48 (i - (n + 1)/2)² / (n + 1)²) - e^-12) / (1 - e^-12) as a sound of the duration.
[[nodiscard]] Owned<Sound> Sound_createGaussianWindow(double duration, double samplingFrequency);
/// A Hamming window 0.54 - 0.46 cos(2π (i - 1) / (n - 1)) as a sound of the duration.
[[nodiscard]] Owned<Sound> Sound_createHammingWindow(double duration, double samplingFrequency);

/// The fourth-order gammatone filter of y from x (both [1..n], from rest), with gain 1 at the centre frequency: the
/// real part of four cascaded complex one-pole sections 1 / (1 - r e^(iθ) z⁻¹), θ = 2π F / fs, r = exp(-2π B / fs).
/// (Expanded into one eighth-order recursion, and its gain computed from that, this filter is unstable and far
/// from gain 1 at low frequencies.) With `Melder_debug` -1 the
/// equivalent direct-form coefficients are shown in the Info window.
void NUMgammatoneFilter4(ArrayView<const double> x, ArrayView<double> y, double centreFrequency, double bandwidth,
                         double samplingFrequency);
/// My samples through the gammatone filter, on my grid; null without a message for a centre frequency of 0 or less
/// or a negative bandwidth.
[[nodiscard]] Owned<Sound> Sound_filterByGammaToneFilter4(const Sound &me, double centreFrequency, double bandwidth);
