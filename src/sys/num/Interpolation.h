#pragma once

// Values of sampled signals between their samples, and peaks and troughs refined to between the samples. The samples
// are y[1..nx], at the indices 1..nx.

#include "sys/Array.h"

// Interpolation depths: how many samples on each side of a position its value is computed from.
inline constexpr long NUM_VALUE_INTERPOLATE_NEAREST = 0;
inline constexpr long NUM_VALUE_INTERPOLATE_LINEAR = 1;
inline constexpr long NUM_VALUE_INTERPOLATE_CUBIC = 2;  ///< through four samples
inline constexpr long NUM_VALUE_INTERPOLATE_SINC70 = 70;
inline constexpr long NUM_VALUE_INTERPOLATE_SINC700 = 700;

// Peak-interpolation codes, the positions in the option list "None", "Parabolic", "Cubic", "Sinc70", "Sinc700".
inline constexpr long NUM_PEAK_INTERPOLATE_NONE = 0;
inline constexpr long NUM_PEAK_INTERPOLATE_PARABOLIC = 1;
inline constexpr long NUM_PEAK_INTERPOLATE_CUBIC = 2;
inline constexpr long NUM_PEAK_INTERPOLATE_SINC70 = 3;
inline constexpr long NUM_PEAK_INTERPOLATE_SINC700 = 4;

/// The value of the signal at the real index x. A depth of 0 or less gives the nearest sample, 1 linear
/// interpolation, 2 cubic interpolation through four samples, and 3 or more a sinc with a raised-cosine window over
/// that many samples on each side; the depth shrinks near the edges to the samples there are. Beyond the ends it is
/// the end sample, at a whole index that sample. Undefined for an empty array or a NaN index.
double NUMinterpolate_sinc_f(ArrayView<const float> y, double x, long maxDepth);
double NUMinterpolate_sinc_d(ArrayView<const double> y, double x, long maxDepth);
/// The weights that the sinc of depth 3 or more gives the samples midleft - depth + 1 .. midleft + depth around a
/// position a fraction 0 < f < 1 past sample midleft, where the depth is not cut short by an end: w[0..2 depth - 1].
void NUMsincWeights(double f, long depth, double *w);

/// The vertex of the parabola through three neighbouring samples y1, y2, y3: its offset from the middle one, in
/// samples, and its value; on a straight stretch (no curvature) the middle sample itself. Of floats, the difference of
/// the outer two is taken in single precision.
template <class T>
void NUMparabolicVertex(T y1, T y2, T y3, double &offset, double &top) {
    const double dy = 0.5 * (y3 - y1), d2y = 2.0 * y2 - y1 - y3;
    offset = d2y == 0.0 ? 0.0 : dy / d2y;
    top = d2y == 0.0 ? y2 : y2 + 0.5 * dy * dy / d2y;
}

/// The value of the maximum (isMaximum) or minimum near sample ixmid, refined with a peak-interpolation code;
/// ixmid_real receives its real index. At or beyond either end, or with code 0 or less, it is the sample itself.
/// Parabolic refinement fits a parabola through three samples (on a flat stretch: the sample itself); the other codes
/// search within one sample on either side by interpolation of depth 2 (cubic), 70 (sinc70) or 700 (the higher codes).
/// Undefined for an empty array.
double NUMimproveExtremum_f(ArrayView<const float> y, long ixmid, long interpolation, double *ixmid_real,
                            bool isMaximum);
double NUMimproveMaximum_f(ArrayView<const float> y, long ixmid, long interpolation, double *ixmid_real);
double NUMimproveMinimum_f(ArrayView<const float> y, long ixmid, long interpolation, double *ixmid_real);

/// The same on doubles, where code 2 refines with the sinc of depth 700, not with the cubic.
double NUMimproveExtremum_d(ArrayView<const double> y, long ixmid, long interpolation, double *ixmid_real,
                            bool isMaximum);
double NUMimproveMaximum_d(ArrayView<const double> y, long ixmid, long interpolation, double *ixmid_real);
double NUMimproveMinimum_d(ArrayView<const double> y, long ixmid, long interpolation, double *ixmid_real);

/// The maximum near sample ixmid of the sinc interpolation of depth 3 or more, as `NUMimproveMaximum_d` with the code
/// of that depth finds it, in fewer evaluations: Newton steps on central differences from the vertex of the parabola
/// through the three samples, which end within about 1e-7 samples of the maximum (Brent's search ends within about √eps
/// times the index). Where the steps do not settle on a maximum well inside a stretch between two samples (the
/// interpolation bends a little at each whole index, where its window moves on by one sample), where the maximum lies
/// within a tenth of a sample of ixmid and the interpolation rises again on the other side of ixmid (the two tops that
/// the bend may part, of which Brent's search may end on either), where the depth is cut short by an end within a
/// sample of ixmid, where ixmid is no maximum of its neighbours, or where it is subnormal, no number or infinite, it is
/// Brent's search of `NUMimproveMaximum_d`, to the last bit. At or beyond either end, it is the end sample. Undefined
/// for an empty array.
double NUMimproveSincMaximum_d(ArrayView<const double> y, long ixmid, long depth, double *ixmid_real);
