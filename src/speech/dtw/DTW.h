#pragma once

// `DTW`, dynamic time warping: the frame-by-frame distances between two time-sampled analyses of speech, a prototype
// (the rows) and a candidate (the columns), with the cheapest warping path through them and its weighted distance.

#include "annotation/curves/Polygon.h"
#include "sound/Matrix.h"
#include "sys/Settings.h"

#include <tuple>

class Graphics;
struct Spectrogram;

extern const ClassRecord classDTW;

/// A cell of the path: column x of the candidate, row y of the prototype.
struct DTW_State {
    long x = 0, y = 0;

    void visitFields(FieldVisitor &v);
    bool operator==(const DTW_State &) const = default;
};

/// The step codes that a path search keeps per cell: how the cell is reached from its predecessor.
enum class DTW_Step : unsigned char {
    unreachable = 0,  ///< no usable predecessor
    outsideBand = 1,  ///< outside the allowed rows of the band
    diagonal = 2,     ///< from (x − 1, y − 1)
    pathStart = 3,    ///< a path may begin here
    x = 4,            ///< from (x − 1, y)
    y = 6             ///< from (x, y − 1)
};

/// The slope constraints of a path search, by their codes: after a run of steps in one direction, how many diagonal
/// steps must follow.
enum class DTW_Slope : int {
    none = 1,                    ///< no restriction
    oneThirdToThree = 2,         ///< 1/3 < slope < 3
    oneHalfToTwo = 3,            ///< 1/2 < slope < 2
    twoThirdsToThreeHalves = 4,  ///< 2/3 < slope < 3/2
};
constexpr DTW_Slope firstChoice(DTW_Slope) {
    return DTW_Slope::none;
}

/// x is the candidate's time axis, y the prototype's; z[y][x] the distance between prototype frame y and candidate
/// frame x.
struct DTW : Matrix {
    THING_CLASS(DTW)
    double weightedDistance = 0.0;  ///< the path's cumulative cost over nx + ny; 0 until a path is found
    long pathLength = 0;            ///< 0 until a path is found; never more than nx + ny − 1
    Array<DTW_State> path;          ///< [1..pathLength], from start to end

    void visitFields(FieldVisitor &v) override;
    /// Refuses a path longer than nx + ny − 1, or one that leaves the matrix or takes a step other than one to the
    /// right, one up or one diagonally.
    bool isConsistent() const override;
    /// The domains and frame counts of both, the path length and the warped distance; for a square matrix also the
    /// mean distance along the diagonal.
    void info() const override;
};

/// Zero distances and no path; the prototype's sampling on y, the candidate's on x.
[[nodiscard]] Owned<DTW> DTW_create(double tminp, double tmaxp, long ntp, double dtp, double t1p, double tminc,
                                    double tmaxc, long ntc, double dtc, double t1c);

/// The cheapest path under the slope constraint, a diagonal step weighing twice; with matchStart the path begins in (1,
/// 1), with matchEnd it ends in (nx, ny), else in the cheapest row of the last column. Warns when the constraint cannot
/// follow the ratio of the durations. An interruption leaves the old path.
[[nodiscard]] bool DTW_findPath(DTW &me, bool matchStart, bool matchEnd, DTW_Slope slopeConstraint);
/// The cheapest path from (1, 1) to (nx, ny) inside a Sakoe-Chiba band of the adjustment window around the diagonal
/// (or around the line of the durations' slope when the window includes the end), with the steps weighted.
struct DtwBandSettings {
    double adjustmentWindowDuration = 0.1;  ///< s
    bool adjustmentWindowIncludesEnd = false;
    double xWeight = 1.0, yWeight = 1.0, diagonalWeight = 2.0;  ///< the costs of the three steps

    static auto declaration() {
        using S = DtwBandSettings;
        return std::tuple(settings::real(&S::adjustmentWindowDuration, "Adjustment window duration (s)"),
                          settings::boolean(&S::adjustmentWindowIncludesEnd, "Adjustment window includes end"),
                          settings::label("Directional weights"), settings::real(&S::xWeight, "X weight"),
                          settings::real(&S::yWeight, "Y weight"),
                          settings::real(&S::diagonalWeight, "Diagonal weight"));
    }
    [[nodiscard]] bool check() const { return settings::checkRanges(*this); }
};
[[nodiscard]] bool DTW_pathFinder_band(DTW &me, const DtwBandSettings &settings);

/// The prototype time of a candidate time along the path: of the lowest or the highest prototype frame that the
/// candidate's nearest frame is matched with. A time outside the domain, or of a frame off the path, is returned as
/// it is.
double DTW_getTimeAlongPath(const DTW &me, double t, bool lowest);
/// One more than the longest run of path steps in the direction `DTW_Step::x`, `DTW_Step::y` or `DTW_Step::diagonal`.
long DTW_getMaximumConsecutiveSteps(const DTW &me, DTW_Step direction);

/// The path as line segments between the cells' centres; a window range that is empty means the whole domain.
void DTW_drawPath(const DTW &me, Graphics &g, double xmin, double xmax, double ymin, double ymax, bool garnish);
/// The distances as grey cells from minimum (white) to maximum (black).
void DTW_paintDistances(const DTW &me, Graphics &g, double xmin, double xmax, double ymin, double ymax, double minimum,
                        double maximum, bool garnish);

/// A Matrix of the same sampling with a copy of the distances.
[[nodiscard]] Owned<Matrix> DTW_distancesToMatrix(const DTW &me);
/// The same DTW with prototype and candidate exchanged, and its path with them.
[[nodiscard]] Owned<DTW> DTW_swapAxes(const DTW &me);

/// The outline of the cells that a band of the adjustment window allows.
[[nodiscard]] Owned<Polygon> DTW_to_Polygon_band(const DTW &me, double adjustmentWindowDuration,
                                                 bool adjustmentWindowIncludesEnd);
/// The outline of the cells that paths allow in which `nonDiagonalSteps` steps are followed by at least
/// `diagonalSteps` diagonal ones (0 diagonal steps: no constraint).
[[nodiscard]] Owned<Polygon> DTW_to_Polygon_slopes(const DTW &me, long nonDiagonalSteps, long diagonalSteps);

/// The distances between the level spectra (10 log10 of the powers) of two Spectrograms of the same frequency bins,
/// the mean absolute difference of the bins, and the path; the first is the prototype.
[[nodiscard]] Owned<DTW> Spectrograms_to_DTW(const Spectrogram &prototype, const Spectrogram &candidate,
                                             bool matchStart, bool matchEnd, DTW_Slope slopeConstraint);
