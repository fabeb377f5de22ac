#pragma once

// Changing a spectrum, and filtering a sound through its spectrum: band-pass and band-stop filters with raised-cosine
// flanks, filters by a formula, and the smoothing of the spectral envelope by liftering the cepstrum or by linear
// prediction. Frequencies and bandwidths are in hertz.

#include "analysis/spectrum/Spectrum.h"

#include <string_view>

/// Keeps fmin..fmax and zeroes the rest, in place: the gain rises from 0 at fmin − smoothing to 1 at fmin + smoothing
/// as 0.5 − 0.5 cos, and falls likewise from fmax − smoothing to fmax + smoothing. A band edge at or beyond an end of
/// the spectrum (fmin <= 0, fmax >= xmax) has no flank; fmax = 0 means xmax.
void Spectrum_passHannBand(Spectrum &me, double fmin, double fmax, double smoothing);
/// The complement: zeroes fmin..fmax and keeps the rest, in place.
void Spectrum_stopHannBand(Spectrum &me, double fmin, double fmax, double smoothing);

/// A copy of the sound whose first channel went through the fast spectrum, the band filter and back (the padding
/// dropped). Null after a message if a transform fails.
[[nodiscard]] Owned<Sound> Sound_filter_passHannBand(const Sound &me, double fmin, double fmax, double smoothing);
[[nodiscard]] Owned<Sound> Sound_filter_stopHannBand(const Sound &me, double fmin, double fmax, double smoothing);
/// The same with the formula run over the spectrum's cells: row 1 the real parts, row 2 the imaginary parts, x the
/// frequency. Null after the formula's message.
[[nodiscard]] Owned<Sound> Sound_filter_formula(const Sound &me, std::string_view formula);

/// The amplitude spectrum (imaginary parts 0) whose log power is that of me with its cepstrum weighted by
/// exp(−(bandwidth × quefrency)²). Null after "(Spectrum_cepstralSmoothing:) Not performed.".
[[nodiscard]] Owned<Spectrum> Spectrum_cepstralSmoothing(const Spectrum &me, double bandwidth);
/// The amplitude spectrum of the all-pole filter of order 2 × numberOfPeaks that Burg's method fits to the sound of
/// me pre-emphasised from preemphasisFrequency, its tilt undone. Null after a message for a spectrum of one bin or a
/// number of peaks below 1, or if a transform fails.
[[nodiscard]] Owned<Spectrum> Spectrum_LPCSmoothing(const Spectrum &me, long numberOfPeaks,
                                                    double preemphasisFrequency);
