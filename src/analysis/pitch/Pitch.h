#pragma once

// `Pitch`, the result of a periodicity analysis: for each frame its relative intensity and a short list of pitch
// candidates, the first of which lies on the chosen path. Everything that reads the pitch of a frame reads the first
// candidate.

#include "graphics/Graphics.h"
#include "sound/Sampled.h"

extern const ClassRecord classPitch;

struct Pitch_Candidate {
    double frequency = 0.0;  ///< Hz; 0 for the unvoiced candidate
    double strength = 0.0;   ///< 0..1 from the analysis

    void visitFields(FieldVisitor &v) {
        v.r8("frequency", frequency);
        v.r8("strength", strength);
    }
    bool operator==(const Pitch_Candidate &) const = default;
};

struct Pitch_Frame {
    float intensity = 0.0f;  ///< 0..1: the frame's peak relative to the sound's
    long nCandidates = 0;
    Array<Pitch_Candidate> candidate;  ///< [1..nCandidates]

    void visitFields(FieldVisitor &v);
    bool operator==(const Pitch_Frame &) const = default;
};

/// The levels of a Pitch that the sampled statistics read.
inline constexpr long Pitch_LEVEL_FREQUENCY = 1;
inline constexpr long Pitch_LEVEL_STRENGTH = 2;

/// The units of level 1, with their codes.
enum class Pitch_Unit : int {
    hertz = 0,
    hertzLogarithmic = 1,  ///< the base-10 logarithm, shown in hertz on a logarithmic axis
    mel = 2,
    logHertz = 3,
    semitones1 = 4,  ///< semitones re 1 Hz
    semitones100 = 5,
    semitones200 = 6,
    semitones440 = 7,
    erb = 8,
};
/// The units of level 2.
enum class Pitch_StrengthUnit : int {
    autocorrelation = 0,
    noiseHarmonicsRatio = 1,
    harmonicsNoiseDb = 2,
};

/// Bits of the flags of the unit texts: the short form, text mark-up for drawing, the form of menus. For the semitone
/// units short wins over graphical.
inline constexpr unsigned Pitch_UNIT_TEXT_SHORT = 1, Pitch_UNIT_TEXT_GRAPHICAL = 2, Pitch_UNIT_TEXT_MENU = 4;

/// Frames at x1 + (i - 1) dx, i = 1..nx. A frame is voiced when its first candidate's frequency f has 0 < f < ceiling.
struct Pitch : Sampled {
    THING_CLASS(Pitch)
    double ceiling = 0.0;      ///< Hz; frequencies at or above it count as unvoiced
    long maxnCandidates = 0;   ///< the room for candidates that the analysis asked for
    Array<Pitch_Frame> frame;  ///< [1..nx]

    void visitFields(FieldVisitor &v) override;
    /// Refuses frames with no candidates or more than maxnCandidates.
    bool isConsistent() const override;
    /// The time domain and sampling, the ceiling, and for voiced frames their quantiles, spreading, extremes, means,
    /// standard deviations and mean absolute slopes.
    void info() const override;
    /// The first candidate's frequency (level 1) or strength (level 2) in the unit; undefined in unvoiced frames.
    double valueAtSample(long iframe, long ilevel, int unit) const override;
};

/// nt frames at t1 + (i - 1) dt, each with one candidate (frequency 0, strength 0) and intensity 0. Null with "Pitch
/// not created." if nt < 1 or memory runs out.
[[nodiscard]] Owned<Pitch> Pitch_create(double tmin, double tmax, long nt, double dt, double t1, double ceiling,
                                        long maxnCandidates);
/// Replaces the candidates by nCandidates zeroed ones.
void Pitch_Frame_init(Pitch_Frame &me, long nCandidates);
void Pitch_setCeiling(Pitch &me, double ceiling);
/// The largest nCandidates of all frames; 0 without frames.
long Pitch_getMaxnCandidates(const Pitch &me);

// Queries. Time ranges with tmax <= tmin mean the whole domain; values are in the unit asked for, undefined where no
// voiced frame is found.

/// Whether the frame (1..nx) is voiced; false outside the frames.
bool Pitch_isVoiced_i(const Pitch &me, long iframe);
/// Whether the nearest frame to the time is voiced; false outside the domain.
bool Pitch_isVoiced_t(const Pitch &me, double time);
/// The nearest frame's frequency, or the straight line towards the neighbouring frame (`Sampled_getValueAtX`).
double Pitch_getValueAtTime(const Pitch &me, double time, Pitch_Unit unit, bool interpolate);
long Pitch_countVoicedFrames(const Pitch &me);
/// The mean over the range with the frames interpolated linearly.
double Pitch_getMean(const Pitch &me, double tmin, double tmax, Pitch_Unit unit);
double Pitch_getMeanStrength(const Pitch &me, double tmin, double tmax, Pitch_StrengthUnit unit);
double Pitch_getStandardDeviation(const Pitch &me, double tmin, double tmax, Pitch_Unit unit);
/// Of the voiced frames whose times lie in the range. In hertz, mel and ERB a value not above 0 is undefined.
double Pitch_getQuantile(const Pitch &me, double tmin, double tmax, double quantile, Pitch_Unit unit);

/// The extremes, with their times (parabolic refinement if interpolate). In hertz, mel and ERB a value not above 0 is
/// undefined; its time is kept.
void Pitch_getMaximumAndTime(const Pitch &me, double tmin, double tmax, Pitch_Unit unit, bool interpolate,
                             double &value, double &time);
double Pitch_getMaximum(const Pitch &me, double tmin, double tmax, Pitch_Unit unit, bool interpolate);
double Pitch_getTimeOfMaximum(const Pitch &me, double tmin, double tmax, Pitch_Unit unit, bool interpolate);
void Pitch_getMinimumAndTime(const Pitch &me, double tmin, double tmax, Pitch_Unit unit, bool interpolate,
                             double &value, double &time);
double Pitch_getMinimum(const Pitch &me, double tmin, double tmax, Pitch_Unit unit, bool interpolate);
double Pitch_getTimeOfMinimum(const Pitch &me, double tmin, double tmax, Pitch_Unit unit, bool interpolate);

/// The next voiced stretch from the frame at or after `after` on: tleft and tright are the outer edges of its first
/// and last frames, clipped to the domain. False if no voiced frame follows, or it starts within half a frame of the
/// end.
bool Pitch_getVoicedIntervalAfter(const Pitch &me, double after, double &tleft, double &tright);

/// The mean absolute slopes between successive voiced frames, over the time from the first to the last voiced frame:
/// in Hz/s, mel/s, semitones/s, ERB/s, and in semitones/s with octave jumps folded away. Returns the number of voiced
/// frames; with fewer than two the outputs are undefined.
long Pitch_getMeanAbsoluteSlope(const Pitch &me, double &hertz, double &mel, double &semitones, double &erb,
                                double &withoutOctaveJumps);
long Pitch_getMeanAbsSlope_hertz(const Pitch &me, double &slope);
long Pitch_getMeanAbsSlope_mel(const Pitch &me, double &slope);
long Pitch_getMeanAbsSlope_semitones(const Pitch &me, double &slope);
long Pitch_getMeanAbsSlope_erb(const Pitch &me, double &slope);
long Pitch_getMeanAbsSlope_noOctave(const Pitch &me, double &slope);

/// The voiced stretches in the world window tmin..tmax by fmin..fmax (fmin, fmax in hertz for the logarithmic unit,
/// else in the unit) of the current viewport, as curves, or as speckles if `speckle`.
void Pitch_drawInside(const Pitch &me, Graphics &g, double tmin, double tmax, double fmin, double fmax, bool speckle,
                      Pitch_Unit unit);
/// The same in the inner viewport, with the box, "Time (s)" and "Pitch (unit)" and marks if `garnish`.
void Pitch_draw(const Pitch &me, Graphics &g, double tmin, double tmax, double fmin, double fmax, bool garnish,
                bool speckle, Pitch_Unit unit);
