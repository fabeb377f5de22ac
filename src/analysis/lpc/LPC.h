#pragma once

// `LPC`, a linear-prediction analysis of a sound: for each frame of a regular time sampling the coefficients of an
// all-pole model and the energy of its prediction error.
//
// Sign convention, throughout the program: the coefficients a[1..n] of a frame define the inverse filter
// A(z) = 1 + a[1] z^-1 + ... + a[n] z^-n, so that a sample is predicted as -(a[1] x[i-1] + ... + a[n] x[i-n]), and
// the model spectrum is gain / A.

#include "sound/Sampled.h"

extern const ClassRecord classLPC;

struct LPC_Frame {
    long nCoefficients = 0;  ///< 0 for an empty frame; below the order where an analysis stopped early
    Array<float> a;          ///< [1..nCoefficients]
    float gain = 0.0f;       ///< the energy of the prediction error: a sum of squares over the frame, not a mean

    void visitFields(FieldVisitor &v);
    bool operator==(const LPC_Frame &) const = default;
};

/// Frames at x1 + (i - 1) dx, i = 1..nx.
struct LPC : Sampled {
    THING_CLASS(LPC)
    double samplingPeriod = 0.0;  ///< of the sound that was analysed (s)
    long maxnCoefficients = 0;    ///< the prediction order: the most coefficients a frame may hold
    Array<LPC_Frame> frame;       ///< [1..nx]

    void visitFields(FieldVisitor &v) override;
    /// Refuses a prediction order below 1, frames with more coefficients than the order, and a sampling period that
    /// is not positive.
    bool isConsistent() const override;
    /// The name, time domain, prediction order and time sampling.
    void info() const override;
};

/// nt empty frames; null with a message for fewer than one frame or a prediction order below 1.
[[nodiscard]] Owned<LPC> LPC_create(double xmin, double xmax, long nt, double dt, double t1, long predictionOrder,
                                    double samplingPeriod);
/// n zero coefficients (none for n = 0).
[[nodiscard]] bool LPC_Frame_init(LPC_Frame &me, long n);
