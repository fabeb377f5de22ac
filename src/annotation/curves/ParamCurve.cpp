/*
 * Keeps a curve in the plane as two sounds, one for x and one for y, that share a stretch of time.
 * The curve owns copies of both sounds, and its domain is their overlap, set at creation or after
 * reading the older file form. Drawing evaluates both sounds at common times by interpolation, so
 * their sampling may differ.
 */
#include "annotation/curves/ParamCurve.h"

#include "graphics/Graphics.h"
#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/Interpolation.h"

#include <algorithm>
#include <cmath>
#include <vector>

constinit const ClassRecord classParamCurve = ClassRecord::of<ParamCurve, Function>();

// A deep copy, so that the two curves never share a sound; a missing sound stays missing.
ParamCurve::ParamCurve(const ParamCurve &other)
    : Function(other), x(other.x ? Owned<Sound>(new Sound(*other.x)) : nullptr),
      y(other.y ? Owned<Sound>(new Sound(*other.y)) : nullptr) {}

void ParamCurve::visitFields(FieldVisitor &v) {
    if (v.form() == FieldVisitor::Form::none) {
        Function::visitFields(v);
        v.object("x", x);
        v.object("y", y);
        return;
    }
    Data::visitFields(v);  // NOLINT(bugprone-parent-virtual-call): the older form stores no domain
    // The older form stores the sounds' fields directly, so the objects have to exist before their
    // fields can be read into them.
    if (v.isReading()) {
        x = Thing_new<Sound>();
        y = Thing_new<Sound>();
    }
    if (!x || !y) {
        Melder_error("This ParamCurve has no sounds.");
        return v.fail();
    }
    x->visitFields(v);
    y->visitFields(v);
    if (v.isReading() && !v.failed()) {
        // The file does not hold the curve's own domain: it is the overlap of the sounds'.
        xmin = std::max(x->xmin, y->xmin);
        xmax = std::min(x->xmax, y->xmax);
    }
}

bool ParamCurve::isConsistent() const {
    if (!Function::isConsistent())
        return false;
    if (!x || !y || !x->isConsistent() || !y->isConsistent())
        return Melder_error("A ParamCurve needs two sounds.");
    if (x->xmax <= y->xmin || x->xmin >= y->xmax)
        return Melder_error("Domains do not overlap.");
    return true;
}

namespace {

// The limits start the wrong way round so that the first sample replaces both.
struct Range {
    double minimum = 1e300, maximum = -1e300;
};

// Looks at the first channel only, the one that is drawn.
Range rangeOf(const Sound &s) {
    Range range;
    for (long i = 1; i <= s.nx; i++) {
        range.minimum = std::min(range.minimum, static_cast<double>(s.z[1][i]));
        range.maximum = std::max(range.maximum, static_cast<double>(s.z[1][i]));
    }
    return range;
}

}  // namespace

void ParamCurve::info() const {
    const Range rx = rangeOf(*x), ry = rangeOf(*y);
    Melder_information(
        "domain:\n   start: {:.8g}\n   end: {:.8g}\nx:\n   minimum: {:.8g}\n   maximum: {:.8g}\n   sampling: nx = "
        "{}, dx = {:.8g} (rate {:.8g}), x1 = {:.8g}\ny:\n   minimum: {:.8g}\n   maximum: {:.8g}\n   sampling: ny "
        "= {}, dy = {:.8g} (rate {:.8g}), y1 = {:.8g}",
        xmin, xmax, rx.minimum, rx.maximum, x->nx, x->dx, 1.0 / x->dx, x->x1, ry.minimum, ry.maximum, y->nx, y->dx,
        1.0 / y->dx, y->x1);
}

Owned<ParamCurve> ParamCurve_create(const Sound &x, const Sound &y) {
    if (x.xmax <= y.xmin || x.xmin >= y.xmax)
        return Melder_error("Domains do not overlap.\nParamCurve not created.");
    auto me = Thing_new<ParamCurve>();
    me->x = Owned<Sound>(new Sound(x));
    me->y = Owned<Sound>(new Sound(y));
    // Sounds on 0..2 and 1..3 give a curve on 1..2.
    me->xmin = std::max(x.xmin, y.xmin);
    me->xmax = std::min(x.xmax, y.xmax);
    return me;
}

void ParamCurve_draw(const ParamCurve &me, Graphics &g, double t1, double t2, double timeStep, double x1, double x2,
                     double y1, double y2, bool garnish) {
    const Sound &sx = *me.x, &sy = *me.y;
    // The default range runs from the later of the first samples to the earlier of the last ones,
    // not over the domain, so that neither sound is evaluated outside its samples.
    if (t2 <= t1) {
        t1 = std::max(sx.x1, sy.x1);
        t2 = std::min(sx.x1 + (sx.nx - 1) * sx.dx, sy.x1 + (sy.nx - 1) * sy.dx);
    }
    // An empty range becomes that of the samples. A constant sound would still give a window
    // without width, so a value of 3 is shown in 2..4.
    auto widen = [](const Sound &s, double &lo, double &hi) {
        if (hi > lo)
            return;
        const Range range = rangeOf(s);
        lo = range.minimum;
        hi = range.maximum;
        if (hi == lo) {
            lo -= 1.0;
            hi += 1.0;
        }
    };
    // A range of the data's own extremes does not cut: the interpolated curve may overshoot the samples by a hair.
    const bool rangeGiven = x2 > x1 || y2 > y1;
    widen(sx, x1, x2);
    widen(sy, y1, y2);
    if (timeStep <= 0.0)
        timeStep = std::min(sx.dx, sy.dx);
    // Rounded up, with the last point put exactly at t2: a span of 1 in steps of 0.3 gives n = 4
    // and the times 0, 0.3, 0.6, 0.9 and 1, from t1.
    const double steps = std::ceil((t2 - t1) / timeStep);
    // The negated test also catches a step count that is not a number. A negative one arises when
    // the sample ranges of the sounds do not overlap; the upper limit bounds the memory for the
    // points.
    if (!(steps >= 0.0) || steps > 1e8)
        return;
    const long n = static_cast<long>(steps);
    std::vector<float> xs(static_cast<size_t>(n + 1)), ys(static_cast<size_t>(n + 1));
    for (long i = 0; i <= n; i++) {
        const double t = i == n ? t2 : t1 + i * timeStep;
        // The time is converted to a fractional index for each sound separately, as they can
        // differ in first sample and sampling period.
        xs[static_cast<size_t>(i)] =
            static_cast<float>(NUMinterpolate_sinc_f(sx.z[1], Sampled_getIndexFromX(sx, t), 50));
        ys[static_cast<size_t>(i)] =
            static_cast<float>(NUMinterpolate_sinc_f(sy.z[1], Sampled_getIndexFromX(sy, t), 50));
    }
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, x1, x2, y1, y2);
    if (rangeGiven) {
        // Clipping lasts as long as this object, so the polyline has to be drawn within the same
        // block.
        const Graphics_ClipToWindow clip(g);
        Graphics_polyline(g, xs, ys);
    } else {
        Graphics_polyline(g, xs, ys);
    }
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_marksLeft(g, 2, true, true, false);
    }
}
