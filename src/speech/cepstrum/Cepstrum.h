#pragma once

// Cepstral coefficients, which describe the spectral envelope of each analysis frame by a few numbers: `Cepstrumc`
// (c0..cn a frame, with the sampling frequency) and `CC` (a level c0 and c1..cn a frame, with a frequency range),
// whose kinds are `MFCC` (mel-frequency coefficients, of a mel filter bank) and `LFCC` (linear-frequency coefficients,
// of linear prediction); and `Cepstrum`, one complex cepstrum over quefrency.

#include "analysis/lpc/LPC.h"
#include "sound/Matrix.h"

class Graphics;

extern const ClassRecord classCepstrumc, classCC, classMFCC, classLFCC, classCepstrum;

struct Cepstrumc_Frame {
    long nCoefficients = 0;  ///< the highest index of c; −1 for a frame without coefficients
    Array<float> c;          ///< [0..nCoefficients]; c[0] is the energy term

    void visitFields(FieldVisitor &v);
    bool operator==(const Cepstrumc_Frame &) const = default;
};

/// Frames at x1 + (i − 1) dx, i = 1..nx.
struct Cepstrumc : Sampled {
    THING_CLASS(Cepstrumc)
    double samplingFrequency = 0.0;  ///< of the analysed sound (Hz)
    long maxnCoefficients = 0;       ///< the most coefficients a frame may hold
    Array<Cepstrumc_Frame> frame;    ///< [1..nx]

    void visitFields(FieldVisitor &v) override;
    /// Refuses frames with more coefficients than the maximum.
    bool isConsistent() const override;
    void info() const override;
};

struct CC_Frame {
    long numberOfCoefficients = 0;
    float c0 = 0.0f;  ///< the level
    Array<float> c;   ///< [1..numberOfCoefficients]

    void visitFields(FieldVisitor &v);
    bool operator==(const CC_Frame &) const = default;
};

/// Frames at x1 + (i − 1) dx, i = 1..nx; made only as one of its kinds.
struct CC : Sampled {
    THING_CLASS(CC)
    double fmin = 0.0, fmax = 0.0;         ///< the analysis's frequency range: mel for MFCC, hertz for LFCC
    long maximumNumberOfCoefficients = 0;  ///< the most coefficients a frame may hold
    Array<CC_Frame> frame;                 ///< [1..nx]

    void visitFields(FieldVisitor &v) override;
    /// Refuses a negative maximum and frames with more coefficients than the maximum.
    bool isConsistent() const override;
    void info() const override;
};

struct MFCC : CC {
    THING_CLASS(MFCC)
};

struct LFCC : CC {
    THING_CLASS(LFCC)
};

/// One row of values over quefrency (s): ymin = ymax = y1 = 1.
struct Cepstrum : Matrix {
    THING_CLASS(Cepstrum)
    bool sharesMatrixLayout() const override { return true; }
};

/// nt frames without coefficients; null with a message for fewer than one frame.
[[nodiscard]] Owned<Cepstrumc> Cepstrumc_create(double tmin, double tmax, long nt, double dt, double t1,
                                                long maxnCoefficients, double samplingFrequency);
/// n + 1 zero coefficients c[0..n].
[[nodiscard]] bool Cepstrumc_Frame_init(Cepstrumc_Frame &me, long n);
/// nt frames without coefficients; null with a message for fewer than one frame or a negative maximum.
[[nodiscard]] Owned<MFCC> MFCC_create(double tmin, double tmax, long nt, double dt, double t1,
                                      long maximumNumberOfCoefficients, double fmin, double fmax);
/// n zero coefficients c[1..n].
[[nodiscard]] bool CC_Frame_init(CC_Frame &me, long n);
/// nq quefrencies of (qmax − qmin) / nq from qmin on, each in the centre of its stretch.
[[nodiscard]] Owned<Cepstrum> Cepstrum_create(double qmin, double qmax, long nq);

/// Rows 0..maxnCoefficients (y = k) of the coefficients c[k] per frame.
[[nodiscard]] Owned<Matrix> Cepstrumc_to_Matrix(const Cepstrumc &me);
/// Rows 1..maximumNumberOfCoefficients (y = k) of c[k] per frame, without c0; rows above a frame's count are 0.
[[nodiscard]] Owned<Matrix> CC_to_Matrix(const CC &me);
/// The fewest coefficients of the frames startFrame..endFrame (0 and 0: all), at most the maximum.
long CC_getMinimumNumberOfCoefficients(const CC &me, long startFrame, long endFrame);
/// The copy as a plain Matrix.
[[nodiscard]] Owned<Matrix> Cepstrum_to_Matrix(const Cepstrum &me);

// Between prediction and cepstrum, frame by frame: c0 = ln(gain) / 2, c[1] = −a[1], and the recursion of the
// complex cepstrum of a minimum-phase all-pole model.
/// numberOfCoefficients < 1 means the prediction order.
[[nodiscard]] Owned<LFCC> LPC_to_LFCC(const LPC &me, long numberOfCoefficients);
/// numberOfCoefficients < 1, or above the maximum, means the maximum.
[[nodiscard]] Owned<LPC> LFCC_to_LPC(const LFCC &me, long numberOfCoefficients);
[[nodiscard]] Owned<LPC> Cepstrumc_to_LPC(const Cepstrumc &me);

/// The coefficients fromCoefficient..toCoefficient (0: all) as grey cells from minimum to maximum (both 0: the
/// extremes), over a time range (empty: the whole domain); nothing without frames or coefficients.
void CC_paint(const CC &me, Graphics &g, double xmin, double xmax, long fromCoefficient, long toCoefficient,
              double minimum, double maximum, bool garnish);
/// c0 against time; an empty amplitude range is that of the values. With garnish the box, the time marks and
/// "c0".
void CC_drawC0(const CC &me, Graphics &g, double xmin, double xmax, double ymin, double ymax, bool garnish);
/// The values over a quefrency range (empty: the whole domain), clipped to the amplitude range (empty: the extremes).
void Cepstrum_draw(const Cepstrum &me, Graphics &g, double qmin, double qmax, double minimum, double maximum,
                   bool garnish);
