#pragma once

// `Excitation`, an excitation pattern: the loudness level along the basilar membrane, made from a spectrum by summing
// its energy in bands of the Bark scale, spreading it with a masking curve and converting it to phon.

#include "analysis/formant/Formant.h"
#include "analysis/spectrum/Spectrum.h"
#include "graphics/Graphics.h"
#include "sound/Matrix.h"
#include "sound/Vector.h"

extern const ClassRecord classExcitation;

/// x is place in Bark: nx bands of dx over 0..nx dx, the first centred at dx / 2; z[1][i] is the excitation in phon.
/// Its files are those of `Matrix`.
struct Excitation : Vector {
    THING_CLASS(Excitation)

    /// "Loudness %.2f sones.", then a line for each of the first 15 interior maxima, with their place in Bark, their
    /// frequency in hertz and their level in phon, refined by sinc interpolation.
    void info() const override;
};

/// 650 sinh(bark / 7), in hertz.
double Excitation_barkToHertz(double bark);
/// The loudness level in phon of a sound pressure (Pa) at a place (Bark): 0 for a pressure that is not positive and
/// for a level that comes out negative; low places need more level, 3 to 4 kHz less, places above 20 Bark more.
double Excitation_soundPressureToPhon(double soundPressure, double bark);

/// nf zeroed bands of df Bark over 0..nf df, the first centred at df / 2.
[[nodiscard]] Owned<Excitation> Excitation_create(double df, long nf);
/// Σ 2^((phon - 40) / 10) dx over the bands, in sones.
double Excitation_getLoudness(const Excitation &me);

/// The pattern over the bands of fmin..fmax Bark (fmax <= fmin: the whole domain) between minimum and maximum phon
/// (maximum <= minimum: the extremes of those bands, or 20 phon either side of a constant pattern); with garnish the
/// box, "Frequency (Bark)" with marks every 5 Bark and "Excitation (phon)" with marks every 20 phon.
void Excitation_draw(const Excitation &me, Graphics &g, double fmin, double fmax, double minimum, double maximum,
                     bool garnish);

/// A Matrix with the pattern's sampling and values.
[[nodiscard]] Owned<Matrix> Excitation_to_Matrix(const Excitation &me);
/// An Excitation of the first row of the matrix, on its x sampling.
[[nodiscard]] Owned<Excitation> Matrix_to_Excitation(const Matrix &me);

/// The excitation pattern of the spectrum in bands of dbark Bark over 25.6 Bark: the power of each band, spread over
/// the neighbouring bands by a masking curve of 15.81 + 7.5 z - 17.5 sqrt(1 + z²) dB, as a loudness level.
[[nodiscard]] Owned<Excitation> Spectrum_to_Excitation(const Spectrum &me, double dbark);

/// A Formant of one frame over 0..1 s with the first maxnFormants peaks of the pattern in order of place: each at the
/// parabolic vertex, in hertz, with as bandwidth the distance in hertz between the places where the pattern comes 3
/// phon below the peak (the ends of the pattern where it does not).
[[nodiscard]] Owned<Formant> Excitation_to_Formant(const Excitation &me, long maxnFormants);
