/*
 * Stores linear-prediction frames: their serialisation, consistency check, summary and creation. A
 * new LPC gets its time sampling and prediction order at once but its frames are empty; a caller
 * then sizes a frame with the frame initialiser before filling in coefficients. Reading follows
 * the order in which the fields are visited, because counts come before the arrays they measure,
 * and the limits that involve several fields are tested by the consistency check.
 */
#include "analysis/lpc/LPC.h"

#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <cmath>

constinit const ClassRecord classLPC = ClassRecord::of<LPC, Sampled>();

void LPC_Frame::visitFields(FieldVisitor &v) {
    v.i2("nCoefficients", nCoefficients);
    // The count has just been read and is about to become the upper bound of `a`, so a negative
    // one has to stop the reading here. The upper limit needs the prediction order, which a frame
    // does not know; `LPC::isConsistent` tests that.
    if (v.isReading() && !v.failed() && nCoefficients < 0) {
        Melder_error("An LPC frame cannot have {} coefficients.", nCoefficients);
        return v.fail();
    }
    v.vector("a", a, 1, nCoefficients);
    v.r4("gain", gain);
}

void LPC::visitFields(FieldVisitor &v) {
    // The base comes first because it supplies `nx`, the number of frames visited below.
    Sampled::visitFields(v);
    v.r8("samplingPeriod", samplingPeriod);
    v.i2("maxnCoefficients", maxnCoefficients);
    v.structs("frame", frame, nx);
}

bool LPC::isConsistent() const {
    if (!Sampled::isConsistent())
        return false;
    if (maxnCoefficients < 1)
        return Melder_error("The prediction order of an LPC should be at least 1, not {}.", maxnCoefficients);
    // The conversions divide by this period to get the sampling frequency; the negated form also
    // refuses NaN.
    if (!(samplingPeriod > 0.0 && std::isfinite(samplingPeriod)))
        return Melder_error("The sampling period of an LPC should be positive, not {:.8g}.", samplingPeriod);
    for (long i = 1; i <= nx; ++i) {
        const LPC_Frame &f = frame[i];
        // Code that sizes its work by the prediction order, such as the spectrogram conversion,
        // relies on this limit for all frames.
        if (f.nCoefficients < 0 || f.nCoefficients > maxnCoefficients)
            return Melder_error("Frame {} of the LPC has {} coefficients, which should be between 0 and {}.", i,
                                f.nCoefficients, maxnCoefficients);
    }
    return true;
}

void LPC::info() const {
    Melder_info("LPC info");
    Melder_info("Name: {}", name ? name->c_str() : "");
    Melder_info("Time domain: from {:.8g} to {:.8g} seconds.", xmin, xmax);
    Melder_info("Prediction order: {}", maxnCoefficients);
    Melder_info("Number of frames: {}", nx);
    Melder_info("Time step: {:.8g} seconds", dx);
    Melder_info("First frame at: {:.8g} seconds", x1);
}

Owned<LPC> LPC_create(double xmin, double xmax, long nt, double dt, double t1, long predictionOrder,
                      double samplingPeriod) {
    if (nt < 1)
        return Melder_error("An LPC needs at least one frame.");
    if (predictionOrder < 1)
        return Melder_error("The prediction order should be at least 1.");
    auto me = Thing_new<LPC>();
    // The frames are default-constructed, with no coefficients and a gain of 0.
    if (!me->frame.allocate(nt))
        return nullptr;
    Sampled_init(*me, xmin, xmax, nt, dt, t1);
    me->samplingPeriod = samplingPeriod;
    me->maxnCoefficients = predictionOrder;
    return me;
}

bool LPC_Frame_init(LPC_Frame &me, long n) {
    // The new array is made aside and moved in at the end, so a failed allocation leaves the frame
    // as it was. The bounds 1..0 make it empty, which is what n <= 0 yields. The gain is not
    // touched.
    Array<float> a(1, 0);
    if (n > 0 && !a.allocate(n))
        return false;
    me.a = std::move(a);
    me.nCoefficients = std::max(n, 0L);
    return true;
}
