#pragma once

// An LPC seen in other forms: the prediction polynomial of a frame and its roots, formants from those roots and
// coefficients back from formants, all-pole spectra of one frame or of all frames, a matrix of the coefficients, and
// pictures of the gain and of the poles. The model spectrum of a frame is sqrt(gain) / A.

#include "analysis/formant/Formant.h"
#include "analysis/lpc/LPC.h"
#include "analysis/series/Polynomial.h"
#include "analysis/series/Roots.h"
#include "analysis/spectrum/Spectrogram.h"
#include "analysis/spectrum/Spectrum.h"
#include "graphics/Graphics.h"
#include "sound/Matrix.h"

/// x^n + a[1] x^(n-1) + ... + a[n] on [-1, 1] (n = nCoefficients): its roots are the poles of the model.
[[nodiscard]] Owned<Polynomial> LPC_Frame_to_Polynomial(const LPC_Frame &me);
/// The polynomial of the frame at or before t; null without a message if there is none.
[[nodiscard]] Owned<Polynomial> LPC_to_Polynomial(const LPC &me, double t);

/// The roots with a non-negative imaginary part whose frequency |arg z| fs / 2π lies within margin..fs/2 - margin
/// (Hz) become the formants, in root order, with bandwidth -ln|z| fs / π.
[[nodiscard]] bool Roots_into_FormantFrame(const Roots &roots, Formant_Frame &frame, double samplingFrequency,
                                           double margin);
/// The formants of the roots of the frame's polynomial, reflected into the unit circle; the intensity is the gain. A
/// frame without coefficients gives no formants; false (no formants) when the roots cannot be found.
bool LPC_Frame_to_FormantFrame(const LPC_Frame &me, Formant_Frame &frame, double samplingPeriod, double margin);
/// Formants of every frame, sorted by frequency. Fails for an order above 99 and for a margin of a quarter of the
/// sampling frequency or more; frames whose roots cannot be found are left empty and counted in a warning.
[[nodiscard]] Owned<Formant> LPC_to_Formant(const LPC &me, double margin);

/// The coefficients of the product of the formants' resonators 1 - 2 r cos(2π F T) z^-1 + r^2 z^-2, r = exp(-π B T),
/// for the formants up to 2 / T (Hz); the gain is the intensity. No formants: the LPC frame stays as it is.
bool FormantFrame_to_LPC_Frame(const Formant_Frame &frame, LPC_Frame &me, double samplingPeriod);
/// An LPC of order twice the most formants of any frame (at least the Formant's maximum), on its time sampling.
[[nodiscard]] Owned<LPC> Formant_to_LPC(const Formant &me, double samplingPeriod);

/// The all-pole spectrum of the frame into the bins of an existing spectrum (0 to fmax Hz in nb bins, an FFT of
/// 2 (nb - 1) points), with de-emphasis from deEmphasisFrequency (Hz; at or above fmax: none) and poles moved
/// outwards to narrow every bandwidth by bandwidthReduction (Hz). A frame without coefficients gives zeros. Fails
/// with "LPC_Frame_into_Spectrum: Spectrum size not large enough." when the coefficients do not fit.
[[nodiscard]] bool LPC_Frame_into_Spectrum(const LPC_Frame &me, Spectrum &spectrum, double bandwidthReduction,
                                           double deEmphasisFrequency);
/// The spectrum of the frame nearest t, with bins no wider than minimumFrequencyResolution (Hz; 0 or less: 512
/// points) and more points than coefficients. Fails for an LPC without frames.
[[nodiscard]] Owned<Spectrum> LPC_to_Spectrum(const LPC &me, double t, double minimumFrequencyResolution,
                                              double bandwidthReduction, double deEmphasisFrequency);
/// The power spectra of all frames.
[[nodiscard]] Owned<Spectrogram> LPC_to_Spectrogram(const LPC &me, double minimumFrequencyResolution,
                                                    double bandwidthReduction, double deEmphasisFrequency);

/// maxnCoefficients rows (y = 1..order) by the frames: a[j] of each frame, 0 beyond its number of coefficients.
[[nodiscard]] Owned<Matrix> LPC_to_Matrix(const LPC &me);

/// A 1-mm dot at the gain of every frame in tmin..tmax (empty: the domain), in the band gmin..gmax (empty: that of
/// the gains).
void LPC_drawGain(const LPC &me, Graphics &g, double tmin, double tmax, double gmin, double gmax, bool garnish);
/// The roots of the polynomial of the frame at or before t as "+" in the unit square.
void LPC_drawPoles(const LPC &me, Graphics &g, double t, bool garnish);
