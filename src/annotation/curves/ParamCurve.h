#pragma once

// `ParamCurve`, a curve in the plane given by two sampled signals over a common time domain: x(t) and y(t), for
// instance two formant tracks or two articulator positions.

#include "sound/Function.h"
#include "sound/Sound.h"

class Graphics;

extern const ClassRecord classParamCurve;

/// The domain is the overlap of the domains of the two sounds.
struct ParamCurve : Function {
    THING_CLASS(ParamCurve)
    Owned<Sound> x, y;

    ParamCurve() = default;
    ParamCurve(const ParamCurve &other);

    /// Files hold the fields of x, then those of y, but not the curve's domain, which reading sets to their overlap.
    void visitFields(FieldVisitor &v) override;
    /// Refuses missing sounds and sounds whose domains do not overlap.
    bool isConsistent() const override;
    /// Replaces the Info text by the domain and the range and sampling of both sounds.
    void info() const override;
};

/// A curve of copies of the sounds; fails with "Domains do not overlap." and "ParamCurve not created." unless the two
/// domains overlap (touching is not enough).
[[nodiscard]] Owned<ParamCurve> ParamCurve_create(const Sound &x, const Sound &y);
/// The points (x(t), y(t)) from t1 to t2 every `timeStep` seconds (the last point at t2 exactly), interpolated with
/// windowed sincs of depth 50, as one line. A time range whose end is not after its start becomes the overlap of the
/// sample times; a value range whose ends are in the wrong order the range of the sound's samples (widened by 1 when
/// it is constant); a time step of 0 or less the smaller of the two sampling periods. With `garnish`, the box and
/// two marks on the left and the bottom.
void ParamCurve_draw(const ParamCurve &me, Graphics &g, double t1, double t2, double timeStep, double x1, double x2,
                     double y1, double y2, bool garnish);
