#pragma once

// `Artword`, an articulation over time: for every muscle a list of targets (time, value) between which the activity
// is interpolated linearly.

#include "artsynth/Art.h"

class Graphics;

/// The targets of one muscle, times strictly increasing. The lists grow as targets are added.
struct ArtwordData {
    Array<double> targets;          ///< [1..numberOfTargets()]: activities
    Array<double> times;            ///< [1..numberOfTargets()]: seconds
    mutable long iTargetCache = 1;  ///< the interval of the last interpolation, where the next search starts

    long numberOfTargets() const { return times.size(); }
    bool operator==(const ArtwordData &other) const { return targets == other.targets && times == other.times; }
};

extern const ClassRecord classArtword;

struct Artword : Data {
    THING_CLASS(Artword)
    double totalTime = 0.0;                          ///< s
    std::array<ArtwordData, Art_MUSCLE_count> data;  ///< [0..29] by `Art_MUSCLE`; entry 0 has no targets

    /// "totalTime", the heading "data []:", then for each muscle from "_" to "Buccinator" the heading
    /// "data [Muscle]:", "numberOfTargets" (16 bits in binary files) and the vectors "targets" and "times".
    void visitFields(FieldVisitor &v) override;
    /// A finite positive duration; for the muscles 1 to 29 at least two targets, finite, at strictly increasing
    /// times of which the last is not before `totalTime`; no more targets than files can count.
    bool isConsistent() const override;
};

/// The largest number of targets that a muscle can have in a file.
constexpr long Artword_maximumNumberOfTargets = 32767;

/// For every muscle two targets of activity 0, at 0 and at `totalTime` seconds; null with a message for a duration
/// that is not finite and positive.
[[nodiscard]] Owned<Artword> Artword_create(double totalTime);
/// Puts a target at `time`, clamped to [0, totalTime]; at the time of an existing target only its value changes, so
/// that a time of 0 or `totalTime` replaces the first or last value. False with a message for a time or value that
/// is not finite, and when the muscle already has as many targets as a file can hold.
[[nodiscard]] bool Artword_setTarget(Artword &me, Art_MUSCLE muscle, double time, double target);
/// The activity of the muscle at `time`, linear between targets and extrapolated beyond the first and the last.
/// Successive calls at slowly increasing times cost constant time.
double Artword_getTarget(const Artword &me, Art_MUSCLE muscle, double time);
/// Removes target `iTarget` (1-based, within the list); the first and the last target are not removed but set to 0.
void Artword_removeTarget(Artword &me, Art_MUSCLE muscle, long iTarget);
/// Sets every muscle 1 to 29 of the Art to its activity at `time`; entry 0 is left as it is.
void Artword_intoArt(const Artword &me, Art &art, double time);
/// The muscle's targets as a polyline, time 0 to `totalTime` against activity -1 to 1 in the inner viewport; with
/// garnish a box, marks, the muscle's name above and "Time (s)" below.
void Artword_draw(const Artword &me, Graphics &g, Art_MUSCLE muscle, bool garnish);
/// A new Art filled by `Artword_intoArt` at `time`.
Owned<Art> Artword_to_Art(const Artword &me, double time);
