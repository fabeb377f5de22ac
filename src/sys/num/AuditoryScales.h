#pragma once

// Conversions between hertz and the perceptual scales, and the shapes of the filters of the filter banks. Each
// conversion gives `NUMundefined` for an argument below 0 unless it says otherwise; an undefined argument gives an
// undefined result.

/// 7 ln(f/650 + √(1 + (f/650)²)), in bark.
double NUMhertzToBark(double hertz);
/// 650 sinh(z/7), in hertz.
double NUMbarkToHertz(double bark);
/// The same two formulas, as the filter banks use them.
double NUMhertzToBark2(double hertz);
double NUMbarkToHertz2(double bark);

/// 550 ln(1 + f/550): the mel scale of pitch units and scripts.
double NUMhertzToMel(double hertz);
double NUMmelToHertz(double mel);
/// 2595 log10(1 + f/700): the mel scale of the mel filter banks.
double NUMhertzToMel2(double hertz);
double NUMmelToHertz2(double mel);

/// 12 log2(f/100): semitones re 100 Hz; undefined for f ≤ 0.
double NUMhertzToSemitones(double hertz);
/// 100 · 2^(s/12), for any s.
double NUMsemitonesToHertz(double semitones);

/// The equivalent rectangular bandwidth at f, 6.23e-6 f² + 0.09339 f + 28.52 Hz, for any f.
double NUMerb(double hertz);
/// The ERB rate 11.17 ln((f + 312)/(f + 14680)) + 43.
double NUMhertzToErb(double hertz);
double NUMerbToHertz(double erb);

/// 30 ((61/60)^phon − 1) difference limens.
double NUMphonToDifferenceLimens(double phon);
double NUMdifferenceLimensToPhon(double differenceLimens);

/// The loudness level in phon of a component of sound pressure p (Pa) at z bark; undefined for p ≤ 0 or z < 0; never
/// below 0.
double NUMsoundPressureToPhon(double soundPressure, double bark);

/// The triangle that rises from 0 at fl to 1 at fc and falls to 0 at fh, at f; 0 outside (fl, fh).
double NUMtriangularFilterAmplitude(double fl, double fc, double fh, double f);
/// 1 / (1 + ((fc² − f²) / (f · bw))²): a resonance at fc with bandwidth bw, at f.
double NUMformantFilterAmplitude(double fc, double bw, double f);
/// 10^(0.7 − 0.75 d − 1.75 √(0.196 + d²)) with d = zc − z − 0.215: the filter centred at zc bark, at z bark.
double NUMsekeyHansonFilterAmplitude(double zc, double z);
