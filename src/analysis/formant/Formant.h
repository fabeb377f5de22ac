#pragma once

// `Formant`, the result of a formant analysis: for each frame of a regular time sampling the loudness of the frame
// and a short list of resonances, each a frequency and a bandwidth in hertz. Frames may hold different numbers of
// formants. The queries go through the sampled statistics: the frequency of formant k is level 2k, its bandwidth
// level 2k + 1.

#include "graphics/Graphics.h"
#include "sound/Matrix.h"
#include "sound/Sampled.h"

#include <string_view>

extern const ClassRecord classFormant;

struct Formant_Formant {
    float frequency = 0.0f;  ///< Hz
    float bandwidth = 0.0f;  ///< Hz

    void visitFields(FieldVisitor &v) {
        v.r4("frequency", frequency);
        v.r4("bandwidth", bandwidth);
    }
    bool operator==(const Formant_Formant &) const = default;
};

struct Formant_Frame {
    double intensity = 0.0;  ///< the largest squared sample inside the analysis window; 0 for a silent frame
    long nFormants = 0;
    Array<Formant_Formant> formant;  ///< [1..nFormants]

    /// Files without a version have no intensity; it stays 0.
    void visitFields(FieldVisitor &v);
    bool operator==(const Formant_Frame &) const = default;
};

/// The unit codes of the frequency and bandwidth levels.
enum class Formant_Unit : int {
    hertz = 0,
    bark = 1,
};

/// The level of the frequency of formant k; the bandwidth is the next one.
constexpr long Formant_frequencyLevel(long formantNumber) {
    return 2 * formantNumber;
}

/// Frames at x1 + (i - 1) dx, i = 1..nx.
struct Formant : Sampled {
    THING_CLASS(Formant)
    long maxnFormants = 0;       ///< the number of formants the frames were analysed for; the tracker's candidates
    Array<Formant_Frame> frame;  ///< [1..nx]

    void visitFields(FieldVisitor &v) override;
    /// The time domain, the number of frames, the frame duration and the time of the first frame.
    void info() const override;
    /// Level 2k: the frequency of formant k, in hertz (unit 0) or bark (unit 1); level 2k + 1: its bandwidth, in
    /// bark as bark(F + B/2) - bark(F - B/2), the second term 0 unless F - B/2 > 0. Undefined for levels below 2 and
    /// formants that the frame does not have.
    double valueAtSample(long iframe, long ilevel, int unit) const override;
};

/// nt empty frames at t1 + (i - 1) dt. Null with "Formant not created." if nt < 1 or memory runs out.
[[nodiscard]] Owned<Formant> Formant_create(double tmin, double tmax, long nt, double dt, double t1, long maxnFormants);
/// Replaces the frame's formants by nFormants zeroed ones.
void Formant_Frame_init(Formant_Frame &me, long nFormants);

/// The smallest number of formants of any frame; 100000000 without frames.
long Formant_getMinNumFormants(const Formant &me);
/// The largest number of formants of any frame; 0 without frames.
long Formant_getMaxNumFormants(const Formant &me);

// Queries of formant k (1, 2, ...) over tmin..tmax (tmax <= tmin: the whole domain), in a unit. A formant number
// below 1, a range without frames or frames without that formant give the undefined value.

/// Linear between the frames (`Sampled_getValueAtX`).
double Formant_getValueAtTime(const Formant &me, long formantNumber, double time, Formant_Unit unit);
double Formant_getBandwidthAtTime(const Formant &me, long formantNumber, double time, Formant_Unit unit);
/// The mean of the frequency, the frames interpolated linearly.
double Formant_getMean(const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit);
/// Of the frequencies of the frames whose times lie in the range.
double Formant_getQuantile(const Formant &me, long formantNumber, double quantile, double tmin, double tmax,
                           Formant_Unit unit);
/// The extremes of the frequency with their times (parabolic refinement if interpolate); a value at or below 0 is
/// undefined, its time kept.
double Formant_getMinimum(const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit,
                          bool interpolate);
double Formant_getTimeOfMinimum(const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit,
                                bool interpolate);
double Formant_getMaximum(const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit,
                          bool interpolate);
double Formant_getTimeOfMaximum(const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit,
                                bool interpolate);
/// The spread of the non-zero frequencies of the frames in the range around the interpolated mean, with n - 1 in the
/// denominator; undefined for fewer than two such frames.
double Formant_getStandardDeviation(const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit);
/// The smallest and largest non-zero frequency of formant k in the frames in the range, in hertz; both 0 when there
/// is none or the formant number is below 1.
void Formant_getExtrema(const Formant &me, long formantNumber, double tmin, double tmax, double &fmin, double &fmax);

/// Runs the expression over a Matrix with the formant numbers as rows and the frames as columns, holding the
/// frequencies (0 where a frame has fewer formants), and copies the cells back into the formants that exist. Fails
/// with "(Formant_formula_frequencies:) No formants available." when no frame has formants; a failing formula leaves
/// the Formant unchanged.
[[nodiscard]] bool Formant_formula_frequencies(Formant &me, std::string_view expression);
/// The same with the bandwidths.
[[nodiscard]] bool Formant_formula_bandwidths(Formant &me, std::string_view expression);

/// A one-row Matrix on the Formant's time sampling with the frequency of formant k in each frame (0 where the frame
/// has fewer). Fails for a formant number below 1.
[[nodiscard]] Owned<Matrix> Formant_to_Matrix(const Formant &me, long formantNumber);

/// Sorts the formants of every frame by increasing frequency (the first of equals stays first).
void Formant_sort(Formant &me);

/// A Formant of numberOfTracks formants in every frame, chosen from each frame's formants by the least total cost:
/// (frequencyCost / 1000) |F - reference| + bandwidthCost B / F for each track, and transitionCost |log2(F' / F)|
/// between frames, with F taken as at least 1 Hz. The reference frequencies are those of tracks 1..5. Fails with
/// "(Formant_tracker:) Number of tracks (%d) should not exceed minimum number of formants (%ld)" and for a number of
/// tracks outside 1..5.
[[nodiscard]] Owned<Formant> Formant_tracker(const Formant &me, long numberOfTracks, double referenceF1,
                                             double referenceF2, double referenceF3, double referenceF4,
                                             double referenceF5, double frequencyCost, double bandwidthCost,
                                             double transitionCost);

// Drawing, in seconds and hertz; tmax <= tmin means the whole domain.

/// In the inner viewport (0..fmax Hz), a line for each of the first `Formant_getMinNumFormants` formants between
/// successive frames. Garnish: the box, "Time (s)", "Formant frequency (Hz)", marks every 1000 Hz with dotted lines.
void Formant_drawTracks(const Formant &me, Graphics &g, double tmin, double tmax, double fmax, bool garnish);
/// In the current viewport, over fmin..fmax Hz: a dot of dotSize_mm for every formant in the frequency range of the
/// frames whose intensity lies within suppress_dB of the loudest frame in the time range (all frames if 0).
void Formant_drawSpeckles_inside(const Formant &me, Graphics &g, double tmin, double tmax, double fmin, double fmax,
                                 double suppress_dB, double dotSize_mm);
/// The speckles of 1 mm in the inner viewport over 0..fmax Hz, with the garnish of the tracks.
void Formant_drawSpeckles(const Formant &me, Graphics &g, double tmin, double tmax, double fmax, double suppress_dB,
                          bool garnish);
/// The mark (".", "+", "x", "o" or a text) at (F_k1, F_k2) for every frame with both formants non-zero, in the window
/// fmin1..fmax1 by fmin2..fmax2 (equal ends: the extremes of that formant). Nothing for a formant number below 1.
void Formant_scatterPlot(const Formant &me, Graphics &g, double tmin, double tmax, long formant1, double fmin1,
                         double fmax1, long formant2, double fmin2, double fmax2, double size_mm, std::string_view mark,
                         bool garnish);
