/*
 * Stores cepstral analyses, checks their counts, and converts them to matrices, to and from linear
 * prediction, and to pictures. Two frame layouts run side by side: a Cepstrumc frame keeps its
 * energy term in c[0] and marks an empty frame with a count of −1, while a CC frame has a separate
 * c0 and numbers c from 1. The conversions to and from prediction create the target object, size
 * each frame with its init function and then fill it, since the recursions write into arrays that
 * must already exist.
 */
#include "speech/cepstrum/Cepstrum.h"

#include "graphics/Graphics.h"
#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "sound/MatrixPictures.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <algorithm>
#include <cmath>

// constinit makes these records complete before any start-up code runs, so using them does not
// depend on the order in which source files are initialised.
constinit const ClassRecord classCepstrumc = ClassRecord::of<Cepstrumc, Sampled>();
constinit const ClassRecord classCC = ClassRecord::of<CC, Sampled>();
constinit const ClassRecord classMFCC = ClassRecord::of<MFCC, CC>();
constinit const ClassRecord classLFCC = ClassRecord::of<LFCC, CC>();
constinit const ClassRecord classCepstrum = ClassRecord::of<Cepstrum, Matrix>();

void Cepstrumc_Frame::visitFields(FieldVisitor &v) {
    v.i2("nCoefficients", nCoefficients);
    // The count is tested before it sizes the vector: −1 is valid and gives the empty range 0..−1,
    // while −2 and below make the reading fail.
    if (v.isReading() && !v.failed() && nCoefficients < -1) {
        Melder_error("A Cepstrumc frame cannot have {} coefficients.", nCoefficients);
        return v.fail();
    }
    v.vector("c", c, 0, nCoefficients);
}

void Cepstrumc::visitFields(FieldVisitor &v) {
    Sampled::visitFields(v);
    v.r8("samplingFrequency", samplingFrequency);
    v.i2("maxnCoefficients", maxnCoefficients);
    v.structs("frame", frame, nx);
}

bool Cepstrumc::isConsistent() const {
    if (!Sampled::isConsistent())
        return false;
    if (maxnCoefficients < 0)
        return Melder_error("A Cepstrumc cannot have {} coefficients.", maxnCoefficients);
    // A frame may hold fewer coefficients than the maximum but not more: Cepstrumc_to_Matrix makes
    // maximum + 1 rows and writes as many as the frame's own count demands.
    for (long i = 1; i <= nx; ++i)
        if (frame[i].nCoefficients > maxnCoefficients)
            return Melder_error("Frame {} of the Cepstrumc has {} coefficients, more than the maximum of {}.", i,
                                frame[i].nCoefficients, maxnCoefficients);
    return true;
}

void Cepstrumc::info() const {
    Melder_info("Cepstrumc info");
    Melder_info("Name: {}", name ? name->c_str() : "");
    Melder_info("Time domain: from {:.8g} to {:.8g} seconds.", xmin, xmax);
    Melder_info("number of coefficients: {}", maxnCoefficients);
    Melder_info("Number of frames: {}", nx);
    Melder_info("Time step: {:.8g} seconds", dx);
    Melder_info("First frame at: {:.8g} seconds", x1);
}

void CC_Frame::visitFields(FieldVisitor &v) {
    v.i4("numberOfCoefficients", numberOfCoefficients);
    // Zero is the lowest count here, because a CC frame without coefficients still has its c0.
    if (v.isReading() && !v.failed() && numberOfCoefficients < 0) {
        Melder_error("A frame of cepstral coefficients cannot have {} coefficients.", numberOfCoefficients);
        return v.fail();
    }
    v.r4("c0", c0);
    v.vector("c", c, 1, numberOfCoefficients);
}

void CC::visitFields(FieldVisitor &v) {
    Sampled::visitFields(v);
    v.r8("fmin", fmin);
    v.r8("fmax", fmax);
    v.i4("maximumNumberOfCoefficients", maximumNumberOfCoefficients);
    v.structs("frame", frame, nx);
}

bool CC::isConsistent() const {
    if (!Sampled::isConsistent())
        return false;
    if (maximumNumberOfCoefficients < 0)
        return Melder_error("An object of cepstral coefficients cannot have {} coefficients.",
                            maximumNumberOfCoefficients);
    for (long i = 1; i <= nx; ++i)
        if (frame[i].numberOfCoefficients > maximumNumberOfCoefficients)
            return Melder_error("Frame {} has {} coefficients, more than the maximum of {}.", i,
                                frame[i].numberOfCoefficients, maximumNumberOfCoefficients);
    return true;
}

void CC::info() const {
    Melder_info("CC info");
    Melder_info("Name: {}", name ? name->c_str() : "");
    Melder_info("Time domain: from {:.8g} to {:.8g} seconds.", xmin, xmax);
    Melder_info("Number of frames: {}", nx);
    Melder_info("Time step: {:.8g} seconds", dx);
    Melder_info("First frame at: {:.8g} seconds", x1);
    Melder_info("number of coefficients: {}", maximumNumberOfCoefficients);
    Melder_info("minimum frequency {:.8g}", fmin);
    Melder_info("maximum frequency {:.8g}", fmax);
}

Owned<Cepstrumc> Cepstrumc_create(double tmin, double tmax, long nt, double dt, double t1, long maxnCoefficients,
                                  double samplingFrequency) {
    if (nt < 1)
        return Melder_error("A Cepstrumc needs at least one frame.");
    auto me = Thing_new<Cepstrumc>();
    if (!me->frame.allocate(nt))
        return nullptr;
    Sampled_init(*me, tmin, tmax, nt, dt, t1);
    me->maxnCoefficients = maxnCoefficients;
    me->samplingFrequency = samplingFrequency;
    // A count of 0 would promise an element c[0], so −1 marks the frames as empty until
    // Cepstrumc_Frame_init gives them an array.
    for (long i = 1; i <= nt; ++i)
        me->frame[i].nCoefficients = -1;
    return me;
}

// Builds the new array aside and moves it in after the allocation has succeeded, so a failure
// leaves the frame as it was. An n of 3 gives the four elements c[0..3]; a negative n gives an
// empty frame with the count −1.
bool Cepstrumc_Frame_init(Cepstrumc_Frame &me, long n) {
    Array<float> c;
    if (n >= 0 && !c.allocate(0, n))
        return false;
    me.c = std::move(c);
    me.nCoefficients = std::max(n, -1L);
    return true;
}

namespace {

// The maximum is a bound for the frames and may be 0; the frames get their own arrays and counts
// later, from CC_Frame_init.
template <class T>
Owned<T> CC_create(double tmin, double tmax, long nt, double dt, double t1, long maximumNumberOfCoefficients,
                   double fmin, double fmax) {
    if (nt < 1)
        return Melder_error("Cepstral coefficients need at least one frame.");
    if (maximumNumberOfCoefficients < 0)
        return Melder_error("Cepstral coefficients cannot have {} coefficients.", maximumNumberOfCoefficients);
    auto me = Thing_new<T>();
    if (!me->frame.allocate(nt))
        return nullptr;
    Sampled_init(*me, tmin, tmax, nt, dt, t1);
    me->maximumNumberOfCoefficients = maximumNumberOfCoefficients;
    me->fmin = fmin;
    me->fmax = fmax;
    return me;
}

Owned<LFCC> LFCC_create(double tmin, double tmax, long nt, double dt, double t1, long maximumNumberOfCoefficients,
                        double fmin, double fmax) {
    return CC_create<LFCC>(tmin, tmax, nt, dt, t1, maximumNumberOfCoefficients, fmin, fmax);
}

}  // namespace

Owned<MFCC> MFCC_create(double tmin, double tmax, long nt, double dt, double t1, long maximumNumberOfCoefficients,
                        double fmin, double fmax) {
    return CC_create<MFCC>(tmin, tmax, nt, dt, t1, maximumNumberOfCoefficients, fmin, fmax);
}

// Replaces the coefficients as its Cepstrumc counterpart does, but with indices 1..n. c0 is left
// alone, and an n of 0 or less gives an empty array and a count of 0.
bool CC_Frame_init(CC_Frame &me, long n) {
    Array<float> c(1, 0);
    if (n > 0 && !c.allocate(n))
        return false;
    me.c = std::move(c);
    me.numberOfCoefficients = std::max(n, 0L);
    return true;
}

Owned<Cepstrum> Cepstrum_create(double qmin, double qmax, long nq) {
    auto me = Thing_new<Cepstrum>();
    const double dq = (qmax - qmin) / nq;
    if (!Matrix_init(*me, qmin, qmax, nq, dq, qmin + dq / 2.0, 1.0, 1.0, 1, 1.0, 1.0))
        return nullptr;
    return me;
}

// Row k + 1 holds coefficient k, at height k, because the energy term takes part as coefficient 0.
// Cells beyond a frame's own count stay as Matrix_create made them.
Owned<Matrix> Cepstrumc_to_Matrix(const Cepstrumc &me) {
    auto thee = Matrix_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, 0.0, me.maxnCoefficients, me.maxnCoefficients + 1,
                              1.0, 0.0);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i)
        for (long k = 0; k <= me.frame[i].nCoefficients; ++k)
            thee->z[k + 1][i] = me.frame[i].c[k];
    return thee;
}

// c0 is left out, so row k is coefficient k, and without any coefficient there would be no row.
Owned<Matrix> CC_to_Matrix(const CC &me) {
    if (me.maximumNumberOfCoefficients < 1)
        return Melder_error("Cepstral coefficients without coefficients cannot become a Matrix.");
    auto thee = Matrix_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, 1.0, me.maximumNumberOfCoefficients,
                              me.maximumNumberOfCoefficients, 1.0, 1.0);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i)
        for (long k = 1; k <= me.frame[i].numberOfCoefficients; ++k)
            thee->z[k][i] = me.frame[i].c[k];
    return thee;
}

// Two zeros stand for all frames. Other bounds are clipped to the existing frames, so −1..2 counts
// as 1..2; a range that holds no frame gives the maximum.
long CC_getMinimumNumberOfCoefficients(const CC &me, long startFrame, long endFrame) {
    if (startFrame == 0 && endFrame == 0)
        startFrame = 1, endFrame = me.nx;
    long minimum = me.maximumNumberOfCoefficients;
    for (long i = std::max(startFrame, 1L); i <= std::min(endFrame, me.nx); ++i)
        minimum = std::min(minimum, me.frame[i].numberOfCoefficients);
    return minimum;
}

Owned<Matrix> Cepstrum_to_Matrix(const Cepstrum &me) {
    return Matrix_copyAsMatrix(me);
}

namespace {

// Between prediction and cepstrum, frame by frame: c0 = ln(gain) / 2, c[1] = −a[1], and the recursion of the
// complex cepstrum of a minimum-phase all-pole model.

void LPC_Frame_into_CC_Frame(const LPC_Frame &me, CC_Frame &thee) {
    // The count in thee decides how far the recursion goes, so the frame must have been sized
    // beforehand. For a single pole with a[1] = −0.5 it gives c[1] = 0.5 and c[2] = 0.25 / 2 =
    // 0.125, the series 0.5^i / i.
    const long p = me.nCoefficients, n = thee.numberOfCoefficients;
    const auto &a = me.a;
    auto &c = thee.c;
    // Set before the early return, so that a frame without coefficients still carries its gain; a
    // gain of 1 gives 0.
    thee.c0 = static_cast<float>(0.5 * std::log(static_cast<double>(me.gain)));
    if (p < 1 || n < 1)
        return;
    c[1] = -a[1];
    for (long i = 2; i <= std::min(p, n); ++i) {
        double sum = 0.0;
        for (long k = 1; k <= i - 1; ++k)
            sum += static_cast<double>(a[k]) * c[i - k] * (i - k);
        c[i] = static_cast<float>(-a[i] - sum / i);
    }
    // Beyond the prediction order there is no a[i], so that term drops out and the sum stops at p,
    // which also keeps i − k at 1 or more. A cepstrum can thus be longer than the prediction it
    // comes from.
    for (long i = p + 1; i <= n; ++i) {
        double sum = 0.0;
        for (long k = 1; k <= p; ++k)
            sum += static_cast<double>(a[k]) * c[i - k] * (i - k);
        c[i] = static_cast<float>(-sum / i);
    }
}

/// a[1..n] of the cepstral coefficients c[1..n].
template <class Coefficient>
void cepstrumToPrediction(Coefficient c, long n, Array<float> &a) {
    if (n < 1)
        return;
    // The same recursion solved for a[i], in rising order since each step uses the earlier a[j].
    // With c[1] = 0.5 and c[2] = 0.125, a[1] = −0.5 and a[2] = −(0.25 − 0.25) / 2 = 0, which is
    // the single pole again.
    a[1] = -c(1);
    for (long i = 2; i <= n; ++i) {
        double sum = i * c(i);
        for (long j = 1; j <= i - 1; ++j)
            sum += static_cast<double>(a[j]) * c(i - j) * (i - j);
        a[i] = static_cast<float>(-sum / i);
    }
}

// Works on the coefficients that both frames have; further ones in thee keep what LPC_Frame_init
// gave them. The gain exp(2 c0) undoes c0 = ln(gain) / 2.
void CC_Frame_into_LPC_Frame(const CC_Frame &me, LPC_Frame &thee) {
    const long n = std::min(me.numberOfCoefficients, thee.nCoefficients);
    thee.gain = static_cast<float>(std::exp(2.0 * me.c0));
    cepstrumToPrediction([&](long k) { return static_cast<double>(me.c[k]); }, n, thee.a);
}

// Reads c[0] without a test, so the caller must pass a frame whose count is at least 0.
void Cepstrumc_Frame_into_LPC_Frame(const Cepstrumc_Frame &me, LPC_Frame &thee) {
    const long n = std::min(thee.nCoefficients, me.nCoefficients);
    thee.gain = static_cast<float>(std::exp(2.0 * me.c[0]));
    cepstrumToPrediction([&](long k) { return static_cast<double>(me.c[k]); }, n, thee.a);
}

}  // namespace

Owned<LFCC> LPC_to_LFCC(const LPC &me, long numberOfCoefficients) {
    if (numberOfCoefficients < 1)
        numberOfCoefficients = me.maxnCoefficients;
    // The upper frequency is half the sampling frequency: a period of 0.0001 s gives 5000 Hz.
    // LFCC_to_LPC derives the period from it again.
    auto thee = LFCC_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, numberOfCoefficients, 0.0, 0.5 / me.samplingPeriod);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i) {
        if (!CC_Frame_init(thee->frame[i], numberOfCoefficients))
            return nullptr;
        LPC_Frame_into_CC_Frame(me.frame[i], thee->frame[i]);
    }
    return thee;
}

Owned<LPC> LFCC_to_LPC(const LFCC &me, long numberOfCoefficients) {
    // Unlike in the other direction, a request above the maximum falls back to the maximum,
    // because computing a[i] takes c[i].
    if (numberOfCoefficients < 1 || numberOfCoefficients > me.maximumNumberOfCoefficients)
        numberOfCoefficients = me.maximumNumberOfCoefficients;
    // The sampling period becomes 0.5 / fmax, so an fmax of 0 would divide by zero; an undefined
    // value fails this test too.
    if (!(me.fmax > 0.0))
        return Melder_error("LFCC_to_LPC: the maximum frequency should be positive.");
    auto thee = LPC_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, numberOfCoefficients, 0.5 / me.fmax);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i) {
        if (!LPC_Frame_init(thee->frame[i], numberOfCoefficients))
            return nullptr;
        CC_Frame_into_LPC_Frame(me.frame[i], thee->frame[i]);
    }
    return thee;
}

Owned<LPC> Cepstrumc_to_LPC(const Cepstrumc &me) {
    if (!(me.samplingFrequency > 0.0))
        return Melder_error("Cepstrumc_to_LPC: the sampling frequency should be positive.");
    auto thee = LPC_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, std::max(me.maxnCoefficients, 1L),
                           1.0 / me.samplingFrequency);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i) {
        if (!LPC_Frame_init(thee->frame[i], std::max(me.frame[i].nCoefficients, 0L)))
            return nullptr;
        // An empty frame has no c[0] to read, so its LPC frame has 0 coefficients and otherwise
        // stays as LPC_Frame_init left it.
        if (me.frame[i].nCoefficients >= 0)
            Cepstrumc_Frame_into_LPC_Frame(me.frame[i], thee->frame[i]);
    }
    return thee;
}

void CC_paint(const CC &me, Graphics &g, double xmin, double xmax, long fromCoefficient, long toCoefficient,
              double minimum, double maximum, bool garnish) {
    if (me.nx < 1 || me.maximumNumberOfCoefficients < 1)
        return;  // no cells
    auto thee = CC_to_Matrix(me);
    if (!thee)
        return;
    if (fromCoefficient < 1 || toCoefficient < fromCoefficient || toCoefficient > me.maximumNumberOfCoefficients)
        fromCoefficient = 1, toCoefficient = me.maximumNumberOfCoefficients;
    if (xmin >= xmax)
        xmin = me.xmin, xmax = me.xmax;
    // Coefficient k fills the cell from k − 0.5 to k + 0.5, so the range 2..4 covers the heights
    // 1.5 to 4.5.
    Matrix_paintCells(*thee, g, xmin, xmax, fromCoefficient - 0.5, toCoefficient + 0.5, minimum, maximum);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_textBottom(g, true, "Time (s)");
        Graphics_marksLeft(g, 2, true, true, false);
        Graphics_textLeft(g, true, "Coefficients");
    }
}

namespace {

/// The values drawn as one curve from x1 to x2 in the inner viewport, clipped to ymin..ymax, which are the values'
/// extremes (widened by 1 when they coincide) when the range is empty.
void drawClippedCurve(Graphics &g, Array<float> &values, double x1, double x2, double wxmin, double wxmax, double ymin,
                      double ymax) {
    if (ymin >= ymax) {
        // The extremes need at least one value, which the callers ensure by returning early when
        // their window holds no sample.
        const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
        ymin = *lowest, ymax = *highest;
        if (ymin == ymax)
            ymin -= 1.0, ymax += 1.0;
    } else {
        // Values outside the range are moved to its edge, not skipped: in 0..1 a value of 1.7 is
        // drawn at 1. This changes the array, so callers hand over a copy.
        for (float &value : values)
            value = static_cast<float>(std::clamp(static_cast<double>(value), ymin, ymax));
    }
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, wxmin, wxmax, ymin, ymax);
    Graphics_function(g, std::span<const float>(values.data(), static_cast<size_t>(values.size())), 0,
                      values.size() - 1, x1, x2);
    Graphics_restoreOuterViewport(g);
}

}  // namespace

void CC_drawC0(const CC &me, Graphics &g, double xmin, double xmax, double ymin, double ymax, bool garnish) {
    if (xmin >= xmax)
        xmin = me.xmin, xmax = me.xmax;
    long imin = 0, imax = 0;
    if (Sampled_windowToIndexRange(me, xmin, xmax, imin, imax) == 0)
        return;
    Array<float> c0(imax - imin + 1);
    for (long i = imin; i <= imax; ++i)
        c0[i - imin + 1] = me.frame[i].c0;
    // The curve runs between the times of the first and last frames in the window, while the axis
    // spans the whole window, so margins can remain at both sides.
    drawClippedCurve(g, c0, Sampled_getXFromIndex(me, imin), Sampled_getXFromIndex(me, imax), xmin, xmax, ymin, ymax);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_textBottom(g, true, "Time (s)");
        Graphics_marksLeft(g, 2, true, true, false);
        Graphics_textLeft(g, true, "c0");
    }
}

void Cepstrum_draw(const Cepstrum &me, Graphics &g, double qmin, double qmax, double minimum, double maximum,
                   bool garnish) {
    if (qmin >= qmax)
        qmin = me.xmin, qmax = me.xmax;
    long imin = 0, imax = 0;
    // With no column in the window nothing is drawn, not even the box and the texts.
    if (Matrix_windowToColumnRange(me, qmin, qmax, imin, imax) == 0)
        return;
    Array<float> values(imax - imin + 1);
    for (long i = imin; i <= imax; ++i)
        values[i - imin + 1] = me.z[1][i];
    drawClippedCurve(g, values, Matrix_getXOfColumn(me, imin), Matrix_getXOfColumn(me, imax), qmin, qmax, minimum,
                     maximum);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_textBottom(g, true, "Quefrency");
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_textLeft(g, true, "Amplitude");
    }
}
