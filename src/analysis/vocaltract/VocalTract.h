#pragma once

// `VocalTract`, an area function: the cross-sections of equally long tube sections from the glottis to the lips, and
// the transfer function of such a tube from the volume velocity at the glottis to that at the lips.

#include "analysis/spectrum/Spectrum.h"
#include "graphics/Graphics.h"
#include "sound/Vector.h"

extern const ClassRecord classVocalTract;

/// x is the distance from the glottis (m), from 0 to the tract length; section i (1..nx) has its centre at
/// (i − 0.5) dx; the values are its area (m²).
struct VocalTract : Vector {
    THING_CLASS(VocalTract)
    /// The tract length, the number of sections and their length.
    void info() const override;
};

/// numberOfSections sections of sectionLength metres, all of area 0; null after a message for no sections.
[[nodiscard]] Owned<VocalTract> VocalTract_create(long numberOfSections, double sectionLength);
/// The area function of one of the phones "x" (a uniform tube of 40 sections), "a", "pa" (an "a" closed at the lips)
/// and "ka" (closed at the velum), in sections of 5 mm. The other phones of the published table are not included.
/// Fails with "VocalTract_createFromMorv60: unknown phone %s".
[[nodiscard]] Owned<VocalTract> VocalTract_createFromMorv60(const std::string &phone);
/// The areas along the tract, with an automatic range.
void VocalTract_draw(const VocalTract &me, Graphics &g);
[[nodiscard]] Owned<Matrix> VocalTract_to_Matrix(const VocalTract &me);
/// The first row of the matrix as areas of nx sections of dx.
[[nodiscard]] Owned<VocalTract> Matrix_to_VocalTract(const Matrix &me);

/// The transfer function at one frequency (Hz), as U / |U|² of the glottal volume velocity U that gives a unit volume
/// velocity at the lips: through lossless sections, or with `internalDamping` through sections with wall and
/// viscous losses; glottalDamping is the glottal conductance relative to the first section, and `radiationDamping`
/// adds the radiation load at the lips.
void VocalTract_computeTransferFunction(ArrayView<const float> areas, double sectionLength, double frequency, float &re,
                                        float &im, double glottalDamping, bool radiationDamping, bool internalDamping);
/// The transfer function times 0.02 at numberOfFrequencies frequencies from just above 0 Hz to maximumFrequency.
/// Fails for fewer than 2 frequencies, and when a bin is not a finite number (a section without area, with internal
/// damping).
[[nodiscard]] Owned<Spectrum> VocalTract_to_Spectrum(const VocalTract &me, long numberOfFrequencies,
                                                     double maximumFrequency, double glottalDamping,
                                                     bool radiationDamping, bool internalDamping);
