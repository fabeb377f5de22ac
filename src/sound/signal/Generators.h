#pragma once

// Test signals: gammatones and Shepard tone complexes.

#include "sound/Sound.h"

/// t^(gamma - 1) exp(-2π bandwidth t) cos(2π frequency t + addition ln t + initialPhase) at t = (i - 0.5) dx, where
/// the momentary frequency frequency + addition / (2π t) lies strictly between 0 and the Nyquist frequency, else 0;
/// with `scale` its peak becomes 0.99996948.
[[nodiscard]] Owned<Sound> Sound_createFromGammaTone(double xmin, double xmax, double samplingFrequency, long gamma,
                                                     double frequency, double bandwidth, double initialPhase,
                                                     double addition, bool scale);
/// Octave-spaced components from the lowest frequency that glide by `frequencyChange` semitones per second and wrap
/// around, loudest in the middle of the range and `amplitudeRange` dB softer at its ends; the peak is 0.99996948.
/// Fails if the highest component lies above the Nyquist frequency, unless 0 <= octaveShiftFraction < 1, and on an
/// interruption: the components are made one after the other, showing their progress.
[[nodiscard]] Owned<Sound> Sound_createShepardToneComplex(double xmin, double xmax, double samplingFrequency,
                                                          double lowestFrequency, long numberOfComponents,
                                                          double frequencyChange_st, double amplitudeRange,
                                                          double octaveShiftFraction);
