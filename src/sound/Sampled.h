#pragma once

// `Sampled`, the base of every object whose values lie on a regular grid along x: sounds, matrices and the frame
// sequences of the analyses. Sample i (1..nx) lies at x1 + (i - 1) dx and stands for the stretch of one dx around it.

#include "sound/Function.h"
#include "sys/Array.h"
#include "sys/Numbers.h"

extern const ClassRecord classSampled;

/// Abstract. A file is refused unless nx >= 0, dx > 0 and dx and x1 are finite; nothing here enforces nx >= 1 or
/// that the samples lie inside the domain.
struct Sampled : Function {
    THING_CLASS(Sampled)
    long nx = 0;      ///< number of samples (or frames)
    double dx = 0.0;  ///< sample period (or time step)
    double x1 = 0.0;  ///< x of the centre of sample 1

    void visitFields(FieldVisitor &v) override;
    bool isConsistent() const override;
    std::optional<double> queryNx() const override { return static_cast<double>(nx); }
    std::optional<double> queryDx() const override { return dx; }
    std::optional<double> xOfColumn(long i) const override { return x1 + (i - 1) * dx; }
    /// `xOfColumn` of a stretch at once; a class below that overrides `xOfColumn` overrides this too.
    bool xOfColumns(ArrayView<double> values) const override;

    /// The value of sample isample (1..nx) at a level in a unit, or `NUMundefined`. `Sampled` has no values.
    virtual double valueAtSample(long isample, long ilevel, int unit) const;
};

void Sampled_init(Sampled &me, double xmin, double xmax, long nx, double dx, double x1);

// Conversions between x and index. None of them clips: an index outside 1..nx is a valid answer. A huge or NaN x
// gives an index far outside every range (`NUMfloor`), never an overflow.

inline double Sampled_getXFromIndex(const Sampled &me, double i) {
    return me.x1 + (i - 1) * me.dx;
}
/// The real-valued index.
inline double Sampled_getIndexFromX(const Sampled &me, double x) {
    return (x - me.x1) / me.dx + 1.0;
}
/// The last sample at or before x.
inline long Sampled_getIndexAtOrBeforeX(const Sampled &me, double x) {
    return NUMfloor((x - me.x1) / me.dx) + 1;
}
/// The first sample at or after x.
inline long Sampled_getIndexAtOrAfterX(const Sampled &me, double x) {
    return NUMceiling((x - me.x1) / me.dx) + 1;
}
/// The nearest sample; halfway goes to the later one.
inline long Sampled_getNearestIndexToX(const Sampled &me, double x) {
    return NUMfloor((x - me.x1) / me.dx + 1.5);
}
/// The samples whose x lies in the closed range xmin..xmax, clipped to 1..nx: their number, 0 if imax < imin.
long Sampled_windowToIndexRange(const Sampled &me, double xmin, double xmax, long &imin, long &imax);

/// The frames of a windowed analysis, centred in the stretch that the samples cover (nx dx): their number (at least
/// 1) and the centre of the first. Window and step must be positive (the callers check). Fails with "%s shorter than
/// window length." (the class name) if the window is longer than the samples.
[[nodiscard]] bool Sampled_layOutFrames(const Sampled &me, double windowDuration, double timeStep, long &numberOfFrames,
                                        double &firstTime);

/// Undefined outside 1..nx.
double Sampled_getValueAtIndex(const Sampled &me, long i, long ilevel, int unit);
/// The value at x: undefined outside xmin..xmax; the nearest sample, or with interpolation the straight line between
/// the two samples around x, holding the nearer value at the edges and next to undefined samples.
double Sampled_getValueAtX(const Sampled &me, double x, long ilevel, int unit, bool interpolate);
/// The number of samples 1..nx with a defined value.
long Sampled_countDefinedSamples(const Sampled &me, long ilevel, int unit);
/// The defined values, in ascending order.
Array<double> Sampled_getSortedValues(const Sampled &me, long ilevel, int unit);
