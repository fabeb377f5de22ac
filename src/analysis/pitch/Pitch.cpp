/*
 * Holds a pitch contour as frames of candidates, reads and writes it, and answers questions about
 * it in several units. The first candidate of a frame is its current value, and `valueAtSample`
 * alone combines it with the ceiling to decide whether the frame is voiced. The statistics hand a
 * level and a unit number to the general Sampled routines and screen some of the results
 * afterwards, while the slope and the report build on those queries. Frames and candidates count
 * from 1, and each frame must have at least one candidate.
 */
#include "analysis/pitch/Pitch.h"

#include "sound/SampledStatistics.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/AuditoryScales.h"
#include "sys/num/Quantiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Constant initialisation puts this record in place before any dynamic initialiser runs, so the
// registration of the units below can refer to it.
constinit const ClassRecord classPitch = ClassRecord::of<Pitch, Sampled>();

namespace {

// These two factors are each other's inverse, one for each direction of the conversion; changing
// one alone would break the round trip.
constexpr double semitonesPerLn = 12.0 / std::numbers::ln2;
constexpr double lnPerSemitone = 0.057762265046662105;  // ln 2 / 12

// An octave above the reference gives 12 and an octave below it -12 (50 Hz re 100 Hz), so a
// negative result is an ordinary value. Only frequencies at or below 0, which have no logarithm,
// are undefined.
double semitonesRe(double hertz, double reference) {
    return hertz <= 0.0 ? NUMundefined : semitonesPerLn * std::log(hertz / reference);
}

// Translates between the stored quantities, hertz for the frequency level and a correlation-like
// strength for the other, and the units a caller can ask for. It has no state, so one constant
// object serves every Pitch.
class PitchUnits : public FunctionUnits {
public:
    // A new unit needs a higher limit here as well as a case in each switch below.
    int getMaximumUnit(long ilevel) const override { return ilevel == Pitch_LEVEL_FREQUENCY ? 8 : 2; }

    std::string unitText(long ilevel, int unit, unsigned flags) const override {
        const bool isShort = flags & Pitch_UNIT_TEXT_SHORT, graphical = flags & Pitch_UNIT_TEXT_GRAPHICAL,
                   menu = flags & Pitch_UNIT_TEXT_MENU;
        if (ilevel == Pitch_LEVEL_FREQUENCY) {
            switch (static_cast<Pitch_Unit>(unit)) {
            case Pitch_Unit::hertz: return menu ? "Hertz" : "Hz";
            case Pitch_Unit::hertzLogarithmic:
                return menu ? "Hertz (logarithmic)" : isShort && graphical ? "%%Hz%" : "Hz";
            case Pitch_Unit::mel: return "mel";
            case Pitch_Unit::logHertz: return menu ? "logHertz" : "logHz";
            case Pitch_Unit::semitones1: return semitoneText(isShort, graphical, "1 Hz", "1");
            case Pitch_Unit::semitones100: return semitoneText(isShort, graphical, "100 Hz", "100");
            case Pitch_Unit::semitones200: return semitoneText(isShort, graphical, "200 Hz", "200");
            case Pitch_Unit::semitones440: return semitoneText(isShort, graphical, "440 Hz", "a");
            case Pitch_Unit::erb: return isShort ? "erb" : "ERB";
            }
            // Reached only for a number that matches none of the enumerators, which the cast from
            // int lets through.
            return "unknown";
        }
        // The other two strength units are plain ratios without a dimension, hence the empty text.
        if (ilevel == Pitch_LEVEL_STRENGTH)
            return unit == static_cast<int>(Pitch_StrengthUnit::harmonicsNoiseDb) ? "dB" : "";
        return "unknown";
    }

    // `logHertz` converts to the same numbers as `hertzLogarithmic` but is not reported as
    // logarithmic here; the two differ only in this answer and in their texts.
    bool isLogarithmicUnit(long ilevel, int unit) const override {
        return ilevel == Pitch_LEVEL_FREQUENCY && unit == static_cast<int>(Pitch_Unit::hertzLogarithmic);
    }

    double convertToUnit(double value, long ilevel, int unit) const override {
        if (ilevel == Pitch_LEVEL_FREQUENCY) {
            switch (static_cast<Pitch_Unit>(unit)) {
            case Pitch_Unit::hertz: return value;
            case Pitch_Unit::hertzLogarithmic:
            // 100 Hz becomes 2 in both units.
            case Pitch_Unit::logHertz: return value <= 0.0 ? NUMundefined : std::log10(value);
            case Pitch_Unit::mel: return NUMhertzToMel(value);
            case Pitch_Unit::semitones1: return semitonesRe(value, 1.0);
            case Pitch_Unit::semitones100: return semitonesRe(value, 100.0);
            case Pitch_Unit::semitones200: return semitonesRe(value, 200.0);
            case Pitch_Unit::semitones440: return semitonesRe(value, 440.0);
            case Pitch_Unit::erb: return NUMhertzToErb(value);
            }
            return NUMundefined;
        }
        // Any level other than the frequency is taken as strength, so the unit number is read by
        // the other enumeration from here on.
        switch (static_cast<Pitch_StrengthUnit>(unit)) {
        case Pitch_StrengthUnit::autocorrelation: return value;
        case Pitch_StrengthUnit::noiseHarmonicsRatio:
            // A strength r counts as the harmonic share of the signal: 0.8 gives 0.2 / 0.8 = 0.25.
            // The limits prevent a division by 0 near r = 0 and a zero or negative ratio for r at
            // or above 1.
            return value <= 1e-15 ? 1e15 : value > 0.999999999999999 ? 1e-15 : (1.0 - value) / value;
        case Pitch_StrengthUnit::harmonicsNoiseDb:
            // The same ratio turned over, in decibels: 0.5 gives 0 dB and 0.99 about 20 dB. The
            // limits of 150 dB continue the formula, as 10 × log10(1e-15) = -150, and keep the
            // logarithm away from 0 and from a division by 0.
            return value <= 1e-15              ? -150.0
                   : value > 0.999999999999999 ? 150.0
                                               : 10.0 * std::log10(value / (1.0 - value));
        }
        return NUMundefined;
    }

    // The inverse of `convertToUnit` for frequencies only; strengths have no way back and come out
    // undefined.
    double convertFromUnit(double value, long ilevel, int unit) const override {
        if (ilevel != Pitch_LEVEL_FREQUENCY)
            return NUMundefined;
        switch (static_cast<Pitch_Unit>(unit)) {
        case Pitch_Unit::hertz: return value;
        case Pitch_Unit::hertzLogarithmic:
        case Pitch_Unit::logHertz: return std::pow(10.0, value);
        case Pitch_Unit::mel: return NUMmelToHertz(value);
        case Pitch_Unit::semitones1: return std::exp(value * lnPerSemitone);
        // 12 semitones give 100 × exp(ln 2) = 200 Hz. Any finite number of semitones is accepted,
        // negative ones included.
        case Pitch_Unit::semitones100: return 100.0 * std::exp(value * lnPerSemitone);
        case Pitch_Unit::semitones200: return 200.0 * std::exp(value * lnPerSemitone);
        case Pitch_Unit::semitones440: return 440.0 * std::exp(value * lnPerSemitone);
        case Pitch_Unit::erb: return NUMerbToHertz(value);
        }
        return NUMundefined;
    }

private:
    // The short form looks the same whether or not graphical text is asked for: the 200 Hz scale
    // gives "st__200_" in both cases.
    static std::string semitoneText(bool isShort, bool graphical, const char *reference, const char *shortReference) {
        if (isShort)
            return std::string("st__") + shortReference + "_";
        return std::string(graphical ? "semitones %%re% " : "semitones re ") + reference;
    }
};

// Must stay above the registration that follows: objects of one source file are initialised in the
// order of their definitions. `valueAtSample` uses this object directly as well.
const PitchUnits thePitchUnits;
// The units belong to the class whether or not the library's initialiser has run.
const bool thePitchUnitsAreRegistered = (FunctionClass_setUnits(classPitch, thePitchUnits), true);

/// Hertz, mel and ERB have no values at or below 0 Hz; the logarithmic and semitone scales take any value.
double withoutNonPositive(double value, Pitch_Unit unit) {
    // Semitones and logarithms must pass unchanged: -5 semitones re 100 Hz is a real pitch of
    // about 75 Hz.
    const bool positiveScale = unit == Pitch_Unit::hertz || unit == Pitch_Unit::mel || unit == Pitch_Unit::erb;
    return positiveScale && value <= 0.0 ? NUMundefined : value;
}

// The Sampled routines take the unit as a plain int, to which a scoped enumeration does not
// convert by itself.
int code(Pitch_Unit unit) {
    return static_cast<int>(unit);
}

}  // namespace

// Serves reading and writing alike, so the order of the calls is the order in the file. The count
// has to come before the candidates, because it tells how many there are.
void Pitch_Frame::visitFields(FieldVisitor &v) {
    if (v.version() < 0) {  // binary files with the old header had the count first
        v.i2("nCandidates", nCandidates);
        v.r4("intensity", intensity);
    } else {
        v.r4("intensity", intensity);
        v.i4("nCandidates", nCandidates);
    }
    // Other code takes candidate[1] without looking at the count, so a frame without candidates
    // must not get in. The test stands before the candidates are read, so that a bad count is
    // never used as their number, and after `failed()`, so that a count that was not properly read
    // is not blamed.
    if (v.isReading() && !v.failed() && nCandidates < 1) {
        Melder_error("A Pitch frame should have at least one candidate, not {}.", nCandidates);
        return v.fail();
    }
    v.structs("candidate", candidate, nCandidates);
}

// The Sampled part goes first because it supplies nx, the number of frames. Each frame then visits
// its own fields.
void Pitch::visitFields(FieldVisitor &v) {
    Sampled::visitFields(v);
    v.r8("ceiling", ceiling);
    v.i2("maxnCandidates", maxnCandidates);
    v.structs("frame", frame, nx);
}

// The lower bound protects every use of candidate[1]; the upper one holds the frames to the
// maximum stored in the object. The check stops at the first frame that breaks either.
bool Pitch::isConsistent() const {
    if (!Sampled::isConsistent())
        return false;
    for (long iframe = 1; iframe <= nx; ++iframe) {
        const Pitch_Frame &f = frame[iframe];
        if (f.nCandidates < 1 || f.nCandidates > maxnCandidates)
            return Melder_error("Frame {} of the Pitch has {} candidates, which should be between 1 and {}.", iframe,
                                f.nCandidates, maxnCandidates);
    }
    return true;
}

double Pitch::valueAtSample(long iframe, long ilevel, int unit) const {
    const Pitch_Candidate &first = frame[iframe].candidate[1];
    // Both bounds are exclusive: with a ceiling of 600 Hz, a candidate at 600 is voiceless and one
    // at 599 is voiced. The test precedes the choice of level, so a voiceless frame has no
    // strength either. Written as a negation, it also sends a frequency that is not a number to
    // undefined.
    if (!(first.frequency > 0.0 && first.frequency < ceiling))
        return NUMundefined;
    return thePitchUnits.convertToUnit(ilevel == Pitch_LEVEL_STRENGTH ? first.strength : first.frequency, ilevel, unit);
}

Owned<Pitch> Pitch_create(double tmin, double tmax, long nt, double dt, double t1, double ceiling,
                          long maxnCandidates) {
    auto me = Thing_new<Pitch>();
    // The count is tested first, so no allocation is tried for fewer than one frame.
    if (nt < 1 || !me->frame.allocate(nt))
        return Melder_error("Pitch not created.");
    Sampled_init(*me, tmin, tmax, nt, dt, t1);
    me->ceiling = ceiling;
    me->maxnCandidates = maxnCandidates;
    // Each frame starts with one candidate, whatever the maximum, so that candidate[1] exists at
    // once; code that finds more must initialise the frame again with its own number.
    for (Pitch_Frame &frame : me->frame)
        Pitch_Frame_init(frame, 1);
    return me;
}

// Replaces the whole array, so earlier candidates are lost, and keeps the count in step with it.
// The maximum of the owning Pitch is not adjusted: a frame given more candidates than that makes
// `isConsistent` fail.
void Pitch_Frame_init(Pitch_Frame &me, long nCandidates) {
    me.candidate = Array<Pitch_Candidate>(nCandidates);
    me.nCandidates = nCandidates;
}

// No candidate is touched, because voicing is decided at each query. Lowering the ceiling from 600
// to 300 Hz makes a frame at 400 Hz voiceless, and raising it again brings the frame back.
void Pitch_setCeiling(Pitch &me, double ceiling) {
    me.ceiling = ceiling;
}

// Counted from the frames themselves, so the result can be lower than the stored `maxnCandidates`;
// it is 0 without frames.
long Pitch_getMaxnCandidates(const Pitch &me) {
    long result = 0;
    for (const Pitch_Frame &frame : me.frame)
        result = std::max(result, frame.nCandidates);
    return result;
}

// Hertz is the unit to test with, since its conversion returns the value as it is and so cannot
// make a voiced frame undefined.
bool Pitch_isVoiced_i(const Pitch &me, long iframe) {
    return NUMdefined(Sampled_getValueAtIndex(me, iframe, Pitch_LEVEL_FREQUENCY, code(Pitch_Unit::hertz)));
}

bool Pitch_isVoiced_t(const Pitch &me, double time) {
    return NUMdefined(Sampled_getValueAtX(me, time, Pitch_LEVEL_FREQUENCY, code(Pitch_Unit::hertz), false));
}

double Pitch_getValueAtTime(const Pitch &me, double time, Pitch_Unit unit, bool interpolate) {
    return Sampled_getValueAtX(me, time, Pitch_LEVEL_FREQUENCY, code(unit), interpolate);
}

long Pitch_countVoicedFrames(const Pitch &me) {
    return Sampled_countDefinedSamples(me, Pitch_LEVEL_FREQUENCY, code(Pitch_Unit::hertz));
}

double Pitch_getMean(const Pitch &me, double tmin, double tmax, Pitch_Unit unit) {
    return Sampled_getMean(me, tmin, tmax, Pitch_LEVEL_FREQUENCY, code(unit), true);
}

// Level and unit type belong together: both enumerations end up as plain ints, so a strength unit
// passed with the frequency level would be read as a frequency unit without any complaint.
double Pitch_getMeanStrength(const Pitch &me, double tmin, double tmax, Pitch_StrengthUnit unit) {
    return Sampled_getMean(me, tmin, tmax, Pitch_LEVEL_STRENGTH, static_cast<int>(unit), true);
}

double Pitch_getStandardDeviation(const Pitch &me, double tmin, double tmax, Pitch_Unit unit) {
    return Sampled_getStandardDeviation(me, tmin, tmax, Pitch_LEVEL_FREQUENCY, code(unit), true);
}

// The result is screened in the unit asked for, so a hertz, mel or ERB quantile at or below 0 is
// reported as undefined.
double Pitch_getQuantile(const Pitch &me, double tmin, double tmax, double quantile, Pitch_Unit unit) {
    return withoutNonPositive(Sampled_getQuantile(me, tmin, tmax, quantile, Pitch_LEVEL_FREQUENCY, code(unit)), unit);
}

namespace {

using SampledExtremumFinder = SampledExtremum (*)(const Sampled &, double, double, long, int, bool);

/// The extremum that `find` gives in the unit, undefined where the unit has no value for it.
SampledExtremum extremum(const Pitch &me, double tmin, double tmax, Pitch_Unit unit, bool interpolate,
                         SampledExtremumFinder find) {
    SampledExtremum result = find(me, tmin, tmax, Pitch_LEVEL_FREQUENCY, code(unit), interpolate);
    // Only the value is screened. The position stays as found, so a time can come back together
    // with an undefined value.
    result.value = withoutNonPositive(result.value, unit);
    return result;
}

}  // namespace

// Gets both results from a single search; asking for the value and the time separately runs that
// search twice.
void Pitch_getMaximumAndTime(const Pitch &me, double tmin, double tmax, Pitch_Unit unit, bool interpolate,
                             double &value, double &time) {
    const SampledExtremum maximum = extremum(me, tmin, tmax, unit, interpolate, Sampled_getMaximumAndX);
    value = maximum.value;
    time = maximum.x;
}

double Pitch_getMaximum(const Pitch &me, double tmin, double tmax, Pitch_Unit unit, bool interpolate) {
    return extremum(me, tmin, tmax, unit, interpolate, Sampled_getMaximumAndX).value;
}

double Pitch_getTimeOfMaximum(const Pitch &me, double tmin, double tmax, Pitch_Unit unit, bool interpolate) {
    return extremum(me, tmin, tmax, unit, interpolate, Sampled_getMaximumAndX).x;
}

void Pitch_getMinimumAndTime(const Pitch &me, double tmin, double tmax, Pitch_Unit unit, bool interpolate,
                             double &value, double &time) {
    const SampledExtremum minimum = extremum(me, tmin, tmax, unit, interpolate, Sampled_getMinimumAndX);
    value = minimum.value;
    time = minimum.x;
}

double Pitch_getMinimum(const Pitch &me, double tmin, double tmax, Pitch_Unit unit, bool interpolate) {
    return extremum(me, tmin, tmax, unit, interpolate, Sampled_getMinimumAndX).value;
}

double Pitch_getTimeOfMinimum(const Pitch &me, double tmin, double tmax, Pitch_Unit unit, bool interpolate) {
    return extremum(me, tmin, tmax, unit, interpolate, Sampled_getMinimumAndX).x;
}

// Finds the next run of voiced frames and gives its edges, half a frame beyond the centres of the
// first and last one: with a step of 0.01 s, voiced frames centred on 0.10 to 0.14 give
// 0.095..0.145. If `after` lies inside a run, the interval begins there and not at the start of
// the run. Passing the last `tright` as the next `after` walks through the runs one by one.
bool Pitch_getVoicedIntervalAfter(const Pitch &me, double after, double &tleft, double &tright) {
    long ileft = Sampled_getIndexAtOrAfterX(me, after);
    if (ileft > me.nx)
        return false;
    // A time before the first frame can give an index below 1.
    ileft = std::max(ileft, 1L);
    while (ileft <= me.nx && !Pitch_isVoiced_i(me, ileft))
        ++ileft;
    if (ileft > me.nx)
        return false;
    // Ends one past the last voiced frame, hence the iright - 1 below. It has moved at least once,
    // since frame ileft is voiced.
    long iright = ileft;
    while (iright <= me.nx && Pitch_isVoiced_i(me, iright))
        ++iright;
    tleft = Sampled_getXFromIndex(me, ileft) - 0.5 * me.dx;
    tright = Sampled_getXFromIndex(me, iright - 1) + 0.5 * me.dx;
    // An interval that would begin in the last half frame of the domain does not count. The two
    // outputs are already written by now, so a false result does not mean they are untouched.
    if (tleft >= me.xmax - 0.5 * me.dx)
        return false;
    tleft = std::max(tleft, me.xmin);
    tright = std::min(tright, me.xmax);
    return true;
}

// Adds up the absolute steps between successive voiced frames and divides by the time from the
// first to the last of them. Voiceless gaps are bridged: the step across a gap counts, and so does
// its duration. Returns the number of voiced frames; below 2 there is no step, and all five slopes
// stay undefined.
long Pitch_getMeanAbsoluteSlope(const Pitch &me, double &hertz, double &mel, double &semitones, double &erb,
                                double &withoutOctaveJumps) {
    hertz = mel = semitones = erb = withoutOctaveJumps = NUMundefined;
    long numberOfVoicedFrames = 0, first = 0, last = 0;
    for (long i = 1; i <= me.nx; ++i)
        if (Pitch_isVoiced_i(me, i)) {
            ++numberOfVoicedFrames;
            if (first == 0)
                first = i;
            last = i;
        }
    if (numberOfVoicedFrames < 2)
        return numberOfVoicedFrames;
    double sumHertz = 0.0, sumMel = 0.0, sumSemitones = 0.0, sumErb = 0.0, sumRobust = 0.0;
    double previous = me.frame[first].candidate[1].frequency;
    for (long i = first + 1; i <= last; ++i) {
        if (!Pitch_isVoiced_i(me, i))
            continue;
        const double f = me.frame[i].candidate[1].frequency;
        sumHertz += std::fabs(f - previous);
        sumMel += std::fabs(NUMhertzToMel(f) - NUMhertzToMel(previous));
        const double semitoneStep = std::fabs(NUMhertzToSemitones(f) - NUMhertzToSemitones(previous));
        sumSemitones += semitoneStep;
        sumErb += std::fabs(NUMhertzToErb(f) - NUMhertzToErb(previous));
        // The remainder is folded to the nearest whole octave, so it lies between 0 and 6: a step
        // of 13 semitones counts as 1, one of 11 also as 1, and one of 7 as 5.
        double folded = std::fmod(semitoneStep, 12.0);  // whole octaves are jumps, not slope
        if (folded > 6.0)
            folded = 12.0 - folded;
        sumRobust += folded;
        previous = f;
    }
    // Not 0, because two voiced frames make `last` greater than `first`. Voiced frames 1, 2 and 5
    // at 100, 110 and 104 Hz with a step of 0.01 s give (10 + 6) / 0.04 = 400 Hz/s.
    const double span = (last - first) * me.dx;
    hertz = sumHertz / span;
    mel = sumMel / span;
    semitones = sumSemitones / span;
    erb = sumErb / span;
    withoutOctaveJumps = sumRobust / span;
    return numberOfVoicedFrames;
}

// This and the next four functions run the whole computation and keep one result. The place of
// `slope` in the call selects the scale; as all five outputs are doubles, the compiler would not
// notice a wrong order.
long Pitch_getMeanAbsSlope_hertz(const Pitch &me, double &slope) {
    double mel, semitones, erb, noOctave;
    return Pitch_getMeanAbsoluteSlope(me, slope, mel, semitones, erb, noOctave);
}

long Pitch_getMeanAbsSlope_mel(const Pitch &me, double &slope) {
    double hertz, semitones, erb, noOctave;
    return Pitch_getMeanAbsoluteSlope(me, hertz, slope, semitones, erb, noOctave);
}

long Pitch_getMeanAbsSlope_semitones(const Pitch &me, double &slope) {
    double hertz, mel, erb, noOctave;
    return Pitch_getMeanAbsoluteSlope(me, hertz, mel, slope, erb, noOctave);
}

long Pitch_getMeanAbsSlope_erb(const Pitch &me, double &slope) {
    double hertz, mel, semitones, noOctave;
    return Pitch_getMeanAbsoluteSlope(me, hertz, mel, semitones, slope, noOctave);
}

// The slope is in semitones per second, with the steps folded to the nearest octave.
long Pitch_getMeanAbsSlope_noOctave(const Pitch &me, double &slope) {
    double hertz, mel, semitones, erb;
    return Pitch_getMeanAbsoluteSlope(me, hertz, mel, semitones, erb, slope);
}

namespace {

/// " Hz = ... Mel = ... semitones above 100 Hz = ... ERB" after a frequency, with the given formatter.
std::string onFourScales(double hertz, std::string (*format)(double)) {
    return format(hertz) + " Hz = " + format(NUMhertzToMel(hertz)) + " Mel = " + format(NUMhertzToSemitones(hertz)) +
           " semitones above 100 Hz = " + format(NUMhertzToErb(hertz)) + " ERB";
}

/// The difference between two frequencies on the four scales, each times `factor`.
std::string differenceOnFourScales(double high, double low, double factor) {
    // Each frequency is converted before subtracting, because the mel and ERB scales are not
    // proportional to hertz, and converting the difference itself would give another number.
    return Melder_half(factor * (high - low)) +
           " Hz = " + Melder_half(factor * (NUMhertzToMel(high) - NUMhertzToMel(low))) +
           " Mel = " + Melder_half(factor * (NUMhertzToSemitones(high) - NUMhertzToSemitones(low))) +
           " semitones = " + Melder_half(factor * (NUMhertzToErb(high) - NUMhertzToErb(low))) + " ERB";
}

}  // namespace

void Pitch::info() const {
    Data::info();
    Melder_info("Time domain:\n   Starting time: {} s\n   Finishing time: {} s\n   Total duration: {} s",
                Melder_double(xmin), Melder_double(xmax), Melder_double(xmax - xmin));
    // Sorted values of the voiced frames, the form in which the quantiles below need them.
    const Array<double> voiced = Sampled_getSortedValues(*this, Pitch_LEVEL_FREQUENCY, code(Pitch_Unit::hertz));
    const long n = voiced.size();
    Melder_info("Time sampling:\n   Number of frames: {} ({} voiced)\n   Time step: {} seconds\n   First frame at: {} "
                "seconds\nCeiling at: {} Hertz",
                nx, n, Melder_double(dx), Melder_double(x1), Melder_double(ceiling));
    // Without voiced frames there is nothing to estimate, so the report ends after the sampling
    // data.
    if (n < 1)
        return;
    // In a normal distribution the 16% and 84% points lie about one standard deviation from the
    // median, which makes their distances below comparable to one.
    const double q10 = NUMquantile_d(voiced, 0.10), q16 = NUMquantile_d(voiced, 0.16),
                 q50 = NUMquantile_d(voiced, 0.50), q84 = NUMquantile_d(voiced, 0.84),
                 q90 = NUMquantile_d(voiced, 0.90);
    Melder_info("\nEstimated quantiles:");
    Melder_info("   10% = {}", onFourScales(q10, Melder_single));
    Melder_info("   16% = {}", onFourScales(q16, Melder_single));
    Melder_info("   50% = {}", onFourScales(q50, Melder_single));
    Melder_info("   84% = {}", onFourScales(q84, Melder_single));
    Melder_info("   90% = {}", onFourScales(q90, Melder_single));
    if (n >= 2) {
        // Widens the spreads for small samples: a factor of 1.41 for 2 frames, 1.005 for 100. The
        // 1.0 forces a floating-point division, and the guard on n keeps the divisor from being 0.
        const double correction = std::sqrt(n / (n - 1.0));
        Melder_info("\nEstimated spreading:");
        Melder_info("   84%-median = {}", differenceOnFourScales(q84, q50, correction));
        Melder_info("   median-16% = {}", differenceOnFourScales(q50, q16, correction));
        Melder_info("   90%-10% = {}", differenceOnFourScales(q90, q10, correction));
    }
    const double minimum = Pitch_getMinimum(*this, xmin, xmax, Pitch_Unit::hertz, false);
    const double maximum = Pitch_getMaximum(*this, xmin, xmax, Pitch_Unit::hertz, false);
    Melder_info("\nMinimum {}", onFourScales(minimum, Melder_single));
    Melder_info("Maximum {}", onFourScales(maximum, Melder_single));
    Melder_info("Range {} Hz = {} Mel = {} semitones = {} ERB", Melder_half(maximum - minimum),
                Melder_single(NUMhertzToMel(maximum) - NUMhertzToMel(minimum)),
                Melder_half(NUMhertzToSemitones(maximum) - NUMhertzToSemitones(minimum)),
                Melder_half(NUMhertzToErb(maximum) - NUMhertzToErb(minimum)));
    // Each mean is asked for in its own unit instead of being converted from the hertz mean,
    // because the scales are not linear: 100 and 400 Hz average to 250 Hz, but in semitones to 12
    // above 100 Hz, which is 200 Hz.
    Melder_info("Average: {} Hz = {} Mel = {} semitones above 100 Hz = {} ERB",
                Melder_single(Pitch_getMean(*this, xmin, xmax, Pitch_Unit::hertz)),
                Melder_single(Pitch_getMean(*this, xmin, xmax, Pitch_Unit::mel)),
                Melder_single(Pitch_getMean(*this, xmin, xmax, Pitch_Unit::semitones100)),
                Melder_single(Pitch_getMean(*this, xmin, xmax, Pitch_Unit::erb)));
    // A standard deviation and a slope both take at least two voiced frames.
    if (n < 2)
        return;
    Melder_info("Standard deviation: {} Hz = {} Mel = {} semitones = {} ERB",
                Melder_half(Pitch_getStandardDeviation(*this, xmin, xmax, Pitch_Unit::hertz)),
                Melder_half(Pitch_getStandardDeviation(*this, xmin, xmax, Pitch_Unit::mel)),
                Melder_half(Pitch_getStandardDeviation(*this, xmin, xmax, Pitch_Unit::semitones100)),
                Melder_half(Pitch_getStandardDeviation(*this, xmin, xmax, Pitch_Unit::erb)));
    double hertz, mel, semitones, erb, withoutOctaveJumps;
    Pitch_getMeanAbsoluteSlope(*this, hertz, mel, semitones, erb, withoutOctaveJumps);
    Melder_info("\nMean absolute slope: {} Hz/s = {} Mel/s = {} semitones/s = {} ERB/s", Melder_half(hertz),
                Melder_half(mel), Melder_half(semitones), Melder_half(erb));
    Melder_info("Mean absolute slope without octave jumps: {} semitones/s", Melder_half(withoutOctaveJumps));
}
