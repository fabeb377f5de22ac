/*
 * Stores formant tracks as time frames with a varying number of formants each, and offers queries,
 * statistics, editing, tracking and drawing on them. Most time queries encode formant number and
 * quantity into a level and hand over to the general Sampled routines, which work on the values
 * that valueAtSample describes; the other functions walk the frames themselves and skip those
 * lacking the formant. Formulas run on a temporary matrix and are written back, while the tracker
 * fills a new object through a Viterbi search. Formants and frames count from 1.
 */
#include "analysis/formant/Formant.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "sound/MatrixFormula.h"
#include "sound/SampledStatistics.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/num/AuditoryScales.h"
#include "sys/num/Viterbi.h"

#include <algorithm>
#include <cmath>

constinit const ClassRecord classFormant = ClassRecord::of<Formant, Sampled>({.version = 1});

namespace {

// Names the units of the levels used by valueAtSample. Levels below 2 belong to no formant, so
// they have no unit text and no choice of unit.
class FormantUnits : public FunctionUnits {
public:
    int getMaximumUnit(long ilevel) const override { return ilevel >= 2 ? 1 : 0; }
    std::string unitText(long ilevel, int unit, unsigned) const override {
        if (ilevel < 2)
            return "";
        return unit == static_cast<int>(Formant_Unit::bark) ? "Bark" : "Hertz";
    }
};

const FormantUnits theFormantUnits;
// Exists only for its side effect: the comma expression registers the units during static
// initialization. It must stay below theFormantUnits, because objects in one file are initialized
// in order of definition.
const bool theFormantUnitsAreRegistered = (FunctionClass_setUnits(classFormant, theFormantUnits), true);

constexpr int code(Formant_Unit unit) {
    return static_cast<int>(unit);
}

/// The frequency of formant k of the frame, or 0 where the frame has fewer formants.
double frequencyOrZero(const Formant_Frame &frame, long formantNumber) {
    // Zero doubles as the mark for a missing formant, so callers that skip zeros also skip a
    // formant stored at 0 Hz.
    return formantNumber >= 1 && formantNumber <= frame.nFormants ? frame.formant[formantNumber].frequency : 0.0;
}

/// The frames whose times lie in the range (tmax <= tmin: the whole domain): their number.
long framesInRange(const Formant &me, double &tmin, double &tmax, long &itmin, long &itmax) {
    // Changes the caller's tmin and tmax, which the drawing functions then use as the limits of
    // their time axis.
    Function_defaultRange(me, tmin, tmax);
    return Sampled_windowToIndexRange(me, tmin, tmax, itmin, itmax);
}

}  // namespace

void Formant_Frame::visitFields(FieldVisitor &v) {
    // Data of version 0 has no intensity field, which is why it is visited only from version 1 on.
    // The count must be visited before the array, whose length it gives.
    if (v.version() >= 1)
        v.r8("intensity", intensity);
    v.i2("nFormants", nFormants);
    v.structs("formant", formant, nFormants);
}

void Formant::visitFields(FieldVisitor &v) {
    // The base fields come first because they include nx, the number of frames visited below.
    Sampled::visitFields(v);
    v.i2("maxnFormants", maxnFormants);
    v.structs("frame", frame, nx);
}

void Formant::info() const {
    Data::info();
    Melder_info("Time domain: from {:.15g} to {:.15g} seconds.\nNumber of frames: {}\nFrame duration: {:.15g} seconds\n"
                "First frame around: {:.15g} seconds.",
                xmin, xmax, nx, dx, x1);
}

double Formant::valueAtSample(long iframe, long ilevel, int unit) const {
    // Level 2k is the frequency of formant k and level 2k + 1 its bandwidth, so 6 and 7 both
    // belong to formant 3. Levels 0 and 1 give formant 0 and are undefined, as is a formant that
    // this frame lacks.
    const long formantNumber = ilevel / 2;
    const Formant_Frame &f = frame[iframe];
    if (formantNumber < 1 || formantNumber > f.nFormants)
        return NUMundefined;
    const double frequency = f.formant[formantNumber].frequency;
    if (ilevel % 2 == 0)
        return unit == code(Formant_Unit::hertz) ? frequency : NUMhertzToBark(frequency);
    const double bandwidth = f.formant[formantNumber].bandwidth;
    if (unit == code(Formant_Unit::hertz))
        return bandwidth;
    // The Bark scale is not linear, so a bandwidth is the difference between its two converted
    // edges. An edge at or below 0 Hz counts as 0 Bark: 300 Hz around 100 Hz has a lower edge of
    // -50 Hz, and the result is the Bark value of 250 Hz.
    const double lower = frequency - 0.5 * bandwidth;
    return NUMhertzToBark(frequency + 0.5 * bandwidth) - (lower > 0.0 ? NUMhertzToBark(lower) : 0.0);
}

// Needs at least one frame. The frames get empty arrays counting from 1; Formant_Frame_init must
// size a frame before formants are stored in it.
Owned<Formant> Formant_create(double tmin, double tmax, long nt, double dt, double t1, long maxnFormants) {
    auto me = Thing_new<Formant>();
    if (nt < 1 || !me->frame.allocate(nt))
        return Melder_error("Formant not created.");
    Sampled_init(*me, tmin, tmax, nt, dt, t1);
    me->maxnFormants = maxnFormants;
    for (Formant_Frame &f : me->frame)
        f.formant = Array<Formant_Formant>(1, 0);
    return me;
}

// Replaces the array, so formants already in the frame are lost; the intensity is left as it was.
void Formant_Frame_init(Formant_Frame &me, long nFormants) {
    me.formant = Array<Formant_Formant>(1, nFormants);
    me.nFormants = nFormants;
}

long Formant_getMinNumFormants(const Formant &me) {
    // A starting value above any realistic count; it comes back unchanged only if there are no
    // frames.
    long result = 100000000;
    for (const Formant_Frame &f : me.frame)
        result = std::min(result, f.nFormants);
    return result;
}

long Formant_getMaxNumFormants(const Formant &me) {
    long result = 0;
    for (const Formant_Frame &f : me.frame)
        result = std::max(result, f.nFormants);
    return result;
}

// A number beyond the formants of a frame needs no check here, since valueAtSample answers
// undefined for it.
double Formant_getValueAtTime(const Formant &me, long formantNumber, double time, Formant_Unit unit) {
    if (formantNumber < 1)
        return NUMundefined;
    return Sampled_getValueAtX(me, time, Formant_frequencyLevel(formantNumber), code(unit), true);
}

double Formant_getBandwidthAtTime(const Formant &me, long formantNumber, double time, Formant_Unit unit) {
    if (formantNumber < 1)
        return NUMundefined;
    // The bandwidth of a formant is the odd level right after its frequency.
    return Sampled_getValueAtX(me, time, Formant_frequencyLevel(formantNumber) + 1, code(unit), true);
}

double Formant_getMean(const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit) {
    if (formantNumber < 1)
        return NUMundefined;
    return Sampled_getMean(me, tmin, tmax, Formant_frequencyLevel(formantNumber), code(unit), true);
}

double Formant_getQuantile(const Formant &me, long formantNumber, double quantile, double tmin, double tmax,
                           Formant_Unit unit) {
    if (formantNumber < 1)
        return NUMundefined;
    return Sampled_getQuantile(me, tmin, tmax, quantile, Formant_frequencyLevel(formantNumber), code(unit));
}

namespace {

using SampledExtremumFinder = SampledExtremum (*)(const Sampled &, double, double, long, int, bool);

// Shared by the four queries below, which differ in the finder they pass and in the field they
// read. A value that is not positive becomes undefined, but x is left alone, so the time queries
// still return what the finder reported.
SampledExtremum extremum(const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit,
                         bool interpolate, SampledExtremumFinder find) {
    if (formantNumber < 1)
        return {};
    SampledExtremum result = find(me, tmin, tmax, Formant_frequencyLevel(formantNumber), code(unit), interpolate);
    if (result.value <= 0.0)
        result.value = NUMundefined;
    return result;
}

}  // namespace

double Formant_getMinimum(const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit,
                          bool interpolate) {
    return extremum(me, formantNumber, tmin, tmax, unit, interpolate, Sampled_getMinimumAndX).value;
}

double Formant_getTimeOfMinimum(const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit,
                                bool interpolate) {
    return extremum(me, formantNumber, tmin, tmax, unit, interpolate, Sampled_getMinimumAndX).x;
}

double Formant_getMaximum(const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit,
                          bool interpolate) {
    return extremum(me, formantNumber, tmin, tmax, unit, interpolate, Sampled_getMaximumAndX).value;
}

double Formant_getTimeOfMaximum(const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit,
                                bool interpolate) {
    return extremum(me, formantNumber, tmin, tmax, unit, interpolate, Sampled_getMaximumAndX).x;
}

double Formant_getStandardDeviation(const Formant &me, long formantNumber, double tmin, double tmax,
                                    Formant_Unit unit) {
    if (formantNumber < 1 || !NUMdefined(tmin) || !NUMdefined(tmax))
        return NUMundefined;
    long itmin, itmax;
    if (framesInRange(me, tmin, tmax, itmin, itmax) == 0)
        return NUMundefined;
    // The range has been resolved by now, so the mean and the deviations below refer to the same
    // stretch of time.
    const double mean = Formant_getMean(me, formantNumber, tmin, tmax, unit);
    double sum = 0.0;
    long n = 0;
    for (long iframe = itmin; iframe <= itmax; ++iframe) {
        const double frequency = frequencyOrZero(me.frame[iframe], formantNumber);
        if (frequency == 0.0)
            continue;
        const double value = unit == Formant_Unit::hertz ? frequency : NUMhertzToBark(frequency);
        sum += (value - mean) * (value - mean);
        ++n;
    }
    // Divides by n - 1, which is why one frame with the formant is not enough. For 500, 520 and
    // 540 Hz around a mean of 520 the sum is 800, and the root of 800 / 2 gives 20 Hz.
    return n > 1 ? std::sqrt(sum / (n - 1)) : NUMundefined;
}

// Undefined serves as "nothing found yet" during the search. If no frame in the range has the
// formant, both results become 0, so callers can recognize that case by fmin == fmax; a formant
// with a constant frequency also gives equal limits.
void Formant_getExtrema(const Formant &me, long formantNumber, double tmin, double tmax, double &fmin, double &fmax) {
    fmin = NUMundefined;
    fmax = NUMundefined;
    long itmin, itmax;
    if (formantNumber >= 1 && framesInRange(me, tmin, tmax, itmin, itmax) > 0) {
        for (long iframe = itmin; iframe <= itmax; ++iframe) {
            const double frequency = frequencyOrZero(me.frame[iframe], formantNumber);
            if (frequency == 0.0)
                continue;
            if (!NUMdefined(fmin) || frequency < fmin)
                fmin = frequency;
            if (!NUMdefined(fmax) || frequency > fmax)
                fmax = frequency;
        }
    }
    if (!NUMdefined(fmin)) {
        fmin = 0.0;
        fmax = 0.0;
    }
}

namespace {

/// The frequencies (or bandwidths) of every frame as rows of a Matrix, run through the expression, and back.
bool formula(Formant &me, std::string_view expression, bool bandwidths, const char *who) {
    const long n = Formant_getMaxNumFormants(me);
    if (n <= 0)
        return Melder_error("({}:) No formants available.", who);
    // Rows are formant numbers and columns are frames; the y sampling makes y equal to the formant
    // number in the expression.
    auto mat = Matrix_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, 0.5, n + 0.5, n, 1.0, 1.0);
    if (!mat)
        return false;
    for (long iframe = 1; iframe <= me.nx; ++iframe) {
        const Formant_Frame &f = me.frame[iframe];
        for (long k = 1; k <= f.nFormants; ++k)
            mat->z[k][iframe] = bandwidths ? f.formant[k].bandwidth : f.formant[k].frequency;
    }
    // Nothing has been written back yet, so a failing expression leaves the formants unchanged.
    // The second test also catches an error that was raised although the call reported success.
    if (!Matrix_formula(*mat, expression, nullptr) || Melder_hasError())
        return false;
    for (long iframe = 1; iframe <= me.nx; ++iframe) {
        Formant_Frame &f = me.frame[iframe];
        // Only formants that exist are written back; what the expression put into the cells of
        // missing ones is dropped. The order by frequency is not restored here, that is the task
        // of Formant_sort.
        for (long k = 1; k <= f.nFormants; ++k)
            (bandwidths ? f.formant[k].bandwidth : f.formant[k].frequency) = mat->z[k][iframe];
    }
    return true;
}

}  // namespace

bool Formant_formula_frequencies(Formant &me, std::string_view expression) {
    return formula(me, expression, false, "Formant_formula_frequencies");
}

bool Formant_formula_bandwidths(Formant &me, std::string_view expression) {
    return formula(me, expression, true, "Formant_formula_bandwidths");
}

Owned<Matrix> Formant_to_Matrix(const Formant &me, long formantNumber) {
    if (formantNumber < 1)
        return Melder_error("Formant number should be at least 1, not {}.", formantNumber);
    auto thee = Matrix_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, 1.0, 1.0, 1, 1.0, 1.0);
    if (!thee)
        return nullptr;
    // Frames without this formant get 0, so a number beyond every frame gives a row of zeros
    // rather than an error.
    for (long iframe = 1; iframe <= me.nx; ++iframe)
        thee->z[1][iframe] = static_cast<float>(frequencyOrZero(me.frame[iframe], formantNumber));
    return thee;
}

// A selection sort in each frame. Whole formants are swapped, so a bandwidth stays with its
// frequency: 1200, 500, 2500 Hz needs one swap, of the first two.
void Formant_sort(Formant &me) {
    for (Formant_Frame &f : me.frame) {
        for (long i = 1; i < f.nFormants; ++i) {
            long smallest = i;
            for (long j = i + 1; j <= f.nFormants; ++j)
                if (f.formant[j].frequency < f.formant[smallest].frequency)
                    smallest = j;
            if (smallest != i)
                std::swap(f.formant[i], f.formant[smallest]);
        }
    }
}

Owned<Formant> Formant_tracker(const Formant &me, long numberOfTracks, double referenceF1, double referenceF2,
                               double referenceF3, double referenceF4, double referenceF5, double frequencyCost,
                               double bandwidthCost, double transitionCost) {
    constexpr long maximumNumberOfTracks = 5;  // there are reference frequencies for five tracks
    if (numberOfTracks < 1 || numberOfTracks > maximumNumberOfTracks)
        return Melder_error("(Formant_tracker:) Number of tracks ({}) should be between 1 and {}.", numberOfTracks,
                            maximumNumberOfTracks);
    // Each track needs a formant in every frame, so the poorest frame limits the number of tracks.
    const long minimumNumberOfFormants = Formant_getMinNumFormants(me);
    if (numberOfTracks > minimumNumberOfFormants)
        return Melder_error("(Formant_tracker:) Number of tracks ({}) should not exceed minimum number of formants "
                            "({})",
                            numberOfTracks, minimumNumberOfFormants);
    auto thee = Formant_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, numberOfTracks);
    if (!thee)
        return nullptr;
    // The frames must have their full size before the search, because its last callback assigns to
    // formant[itrack] directly. Initializing a frame does not set its intensity, hence the
    // separate copy.
    for (long iframe = 1; iframe <= me.nx; ++iframe) {
        Formant_Frame_init(thee->frame[iframe], numberOfTracks);
        thee->frame[iframe].intensity = me.frame[iframe].intensity;
    }
    // Element 0 is a filler, so that tracks can index the array from 1.
    const double reference[1 + maximumNumberOfTracks] = {0.0,         referenceF1, referenceF2,
                                                         referenceF3, referenceF4, referenceF5};
    constexpr double impossible = 1e30;
    // A formant at 0 Hz ("keep all") would make the costs infinite or NaN; it counts as lying at 1 Hz.
    auto costFrequency = [](const Formant_Formant &f) { return std::max(static_cast<double>(f.frequency), 1.0); };
    // Every frame is searched with maxnFormants candidates; those a frame does not have are priced
    // at 1e30 by both cost functions, so that any real candidate is preferred.
    const bool ok = NUMviterbin(
        me.nx, me.maxnFormants, static_cast<int>(numberOfTracks),
        [&](long iframe, long icand, int itrack) {
            const Formant_Frame &f = me.frame[iframe];
            if (icand > f.nFormants)
                return impossible;
            const Formant_Formant &candidate = f.formant[icand];
            const double frequency = costFrequency(candidate);
            // The distance from the reference is priced per kilohertz and the bandwidth relative
            // to the frequency: with both costs 1, a formant at 600 Hz with bandwidth 60 Hz and
            // reference 550 Hz costs 0.05 + 0.1 = 0.15.
            return frequencyCost / 1000.0 * std::fabs(frequency - reference[itrack]) +
                   bandwidthCost * candidate.bandwidth / frequency;
        },
        [&](long iframe, long icand1, long icand2, int) {
            const Formant_Frame &previous = me.frame[iframe - 1], &current = me.frame[iframe];
            if (icand1 > previous.nFormants || icand2 > current.nFormants)
                return impossible;
            // Jumps are priced in octaves, up and down alike: going from 500 to 1000 Hz costs
            // transitionCost once, as does going from 1000 to 2000 Hz.
            return transitionCost * std::fabs(std::log2(costFrequency(previous.formant[icand1]) /
                                                        costFrequency(current.formant[icand2])));
        },
        [&](long iframe, long icand, int itrack) {
            const Formant_Frame &f = me.frame[iframe];
            // Guards the array should the path pass through a missing candidate; the track then
            // keeps its freshly initialized formant in this frame.
            if (icand <= f.nFormants)
                thee->frame[iframe].formant[itrack] = f.formant[icand];
        });
    if (!ok)
        return nullptr;
    return thee;
}

// Drawing

namespace {

void garnishFrequencyAxis(Graphics &g) {
    Graphics_drawInnerBox(g);
    Graphics_textBottom(g, true, "Time (s)");
    Graphics_textLeft(g, true, "Formant frequency (Hz)");
    Graphics_marksBottom(g, 2, true, true, false);
    Graphics_marksLeftEvery(g, 1.0, 1000.0, true, true, true);
}

}  // namespace

void Formant_drawTracks(const Formant &me, Graphics &g, double tmin, double tmax, double fmax, bool garnish) {
    long itmin, itmax;
    // The minimum is taken over all frames, not just the visible ones, so formant[itrack] exists
    // everywhere below and needs no check. One frame without formants anywhere means that no track
    // is drawn.
    const long ntrack = Formant_getMinNumFormants(me);
    if (framesInRange(me, tmin, tmax, itmin, itmax) == 0)
        return;
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, tmin, tmax, 0.0, fmax);
    for (long itrack = 1; itrack <= ntrack; ++itrack) {
        const Graphics_ClipToWindow clip(g);
        // Each line joins a frame to the next, so the last frame only serves as an end point and a
        // range with a single frame draws nothing.
        for (long iframe = itmin; iframe < itmax; ++iframe) {
            const double x1 = Sampled_getXFromIndex(me, iframe), x2 = Sampled_getXFromIndex(me, iframe + 1);
            Graphics_line(g, x1, me.frame[iframe].formant[itrack].frequency, x2,
                          me.frame[iframe + 1].formant[itrack].frequency);
        }
    }
    Graphics_restoreOuterViewport(g);
    if (garnish)
        garnishFrequencyAxis(g);
}

void Formant_drawSpeckles_inside(const Formant &me, Graphics &g, double tmin, double tmax, double fmin, double fmax,
                                 double suppress_dB, double dotSize_mm) {
    long itmin, itmax;
    Function_defaultRange(me, tmin, tmax);
    // Set before the early return, so that the caller has the right window for its axes even if no
    // frame lies in the range.
    Graphics_setWindow(g, tmin, tmax, fmin, fmax);
    if (Sampled_windowToIndexRange(me, tmin, tmax, itmin, itmax) == 0)
        return;
    double maximumIntensity = 0.0;
    for (long iframe = itmin; iframe <= itmax; ++iframe)
        maximumIntensity = std::max(maximumIntensity, me.frame[iframe].intensity);
    // Intensity counts as a power, so 30 dB puts the threshold at a thousandth of the maximum.
    // Without any intensity, or with suppression off, the threshold is 0 and frames of zero
    // intensity are drawn too.
    const double minimumIntensity =
        maximumIntensity != 0.0 && suppress_dB > 0.0 ? maximumIntensity / std::pow(10.0, suppress_dB / 10.0) : 0.0;
    for (long iframe = itmin; iframe <= itmax; ++iframe) {
        const Formant_Frame &f = me.frame[iframe];
        if (f.intensity < minimumIntensity)
            continue;
        const double x = Sampled_getXFromIndex(me, iframe);
        for (long k = 1; k <= f.nFormants; ++k) {
            const double frequency = f.formant[k].frequency;
            if (frequency >= fmin && frequency <= fmax)
                Graphics_paintCircleMm(g, x, frequency, dotSize_mm);
        }
    }
}

void Formant_drawSpeckles(const Formant &me, Graphics &g, double tmin, double tmax, double fmax, double suppress_dB,
                          bool garnish) {
    Function_defaultRange(me, tmin, tmax);
    Graphics_setInnerViewport(g);
    // The inside variant leaves the viewport to its caller, hence the calls around it.
    Formant_drawSpeckles_inside(me, g, tmin, tmax, 0.0, fmax, suppress_dB, 1.0);
    Graphics_restoreOuterViewport(g);
    if (garnish)
        garnishFrequencyAxis(g);
}

void Formant_scatterPlot(const Formant &me, Graphics &g, double tmin, double tmax, long formant1, double fmin1,
                         double fmax1, long formant2, double fmin2, double fmax2, double size_mm, std::string_view mark,
                         bool garnish) {
    long itmin, itmax;
    if (formant1 < 1 || formant2 < 1 || framesInRange(me, tmin, tmax, itmin, itmax) == 0)
        return;
    // Equal limits ask for automatic scaling over the time range, which framesInRange has already
    // resolved.
    if (fmin1 == fmax1)
        Formant_getExtrema(me, formant1, tmin, tmax, fmin1, fmax1);
    // Still equal means no data or a single frequency, from which no axis can be made. All these
    // returns come before the viewport is changed, so there is nothing to restore.
    if (fmin1 == fmax1)
        return;
    if (fmin2 == fmax2)
        Formant_getExtrema(me, formant2, tmin, tmax, fmin2, fmax2);
    if (fmin2 == fmax2)
        return;
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, fmin1, fmax1, fmin2, fmax2);
    for (long iframe = itmin; iframe <= itmax; ++iframe) {
        const Graphics_ClipToWindow clip(g);
        const Formant_Frame &f = me.frame[iframe];
        const double x = frequencyOrZero(f, formant1), y = frequencyOrZero(f, formant2);
        // A point needs both formants, so a frame lacking either one is left out.
        if (x == 0.0 || y == 0.0)
            continue;
        Graphics_drawMark(g, x, y, size_mm, mark);
    }
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_textBottom(g, true, Melder_format("%F_{} (Hz)", formant1));
        Graphics_textLeft(g, true, Melder_format("%F_{} (Hz)", formant2));
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_marksLeft(g, 2, true, true, false);
    }
}
