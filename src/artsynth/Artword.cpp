/*
 * Turns sparse muscle targets into a continuous activity curve. Each muscle has two parallel
 * 1-based lists, times and targets, which creation, insertion and removal change together.
 * `Artword_getTarget` interpolates in them, `Artword_intoArt` calls it for a whole Art, and a
 * cached interval index links successive calls. Most code covers muscles from `Art_MUSCLE_first`
 * on, but the file format also includes entry 0.
 */
#include "artsynth/Artword.h"

#include "graphics/Graphics.h"
#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "sys/melder/Error.h"
#include "sys/oo/FieldVisitor.h"

#include <cmath>
#include <vector>

// Constant initialisation makes the record usable by static initialisers in other translation
// units, whatever their order.
constinit const ClassRecord classArtword = ClassRecord::of<Artword, Data>();

void Artword::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.r8("totalTime", totalTime);
    v.beginGroup({"data"}, FieldVisitor::Group::structArray);
    for (int muscle = 0; muscle < Art_MUSCLE_count && !v.failed(); muscle++) {
        ArtwordData &entry = data[static_cast<size_t>(muscle)];
        long numberOfTargets = entry.numberOfTargets();
        // The count is written as 16 bits, so a longer list is refused before its group begins.
        if (!v.isReading() && v.form() != FieldVisitor::Form::none &&
            numberOfTargets > Artword_maximumNumberOfTargets) {
            Melder_error("Cannot write {} targets of {}: a file holds at most {}.", numberOfTargets,
                         Art_MUSCLE_name(muscle), Artword_maximumNumberOfTargets);
            return v.fail();
        }
        v.beginGroup({Art_muscleLabel(1, muscle)}, FieldVisitor::Group::structElement);
        // When reading, this replaces the old list's length with the count from the file, which
        // then sizes both vectors.
        v.i2("numberOfTargets", numberOfTargets);
        if (v.isReading() && !v.failed() && numberOfTargets < 0) {
            Melder_error("{} cannot have {} targets.", Art_MUSCLE_name(muscle), numberOfTargets);
            return v.fail();
        }
        v.vector("targets", entry.targets, 1, numberOfTargets);
        v.vector("times", entry.times, 1, numberOfTargets);
        // The cache is not part of the file, and the lists may just have been replaced.
        entry.iTargetCache = 1;
        v.endGroup();
    }
    v.endGroup();
}

bool Artword::isConsistent() const {
    if (!std::isfinite(totalTime) || totalTime <= 0.0)
        return false;
    for (int muscle = Art_MUSCLE_first; muscle <= Art_MUSCLE_last; muscle++) {
        const ArtwordData &entry = data[static_cast<size_t>(muscle)];
        const long n = entry.numberOfTargets();
        // This comes before the element loop, which indexes both lists up to n.
        if (n < 2 || n > Artword_maximumNumberOfTargets || entry.targets.size() != n)
            return false;
        for (long i = 1; i <= n; i++) {
            if (!std::isfinite(entry.times[i]) || !std::isfinite(entry.targets[i]))
                return false;
            // Strict increase keeps `tb - ta` in `Artword_getTarget` above zero.
            if (i > 1 && !(entry.times[i] > entry.times[i - 1]))
                return false;
        }
        if (entry.times[n] < totalTime)
            return false;
    }
    return true;
}

Owned<Artword> Artword_create(double totalTime) {
    if (!std::isfinite(totalTime) || totalTime <= 0.0)
        return Melder_error("The duration of an Artword must be positive and finite, not {}.", totalTime);
    auto me = Thing_new<Artword>();
    me->totalTime = totalTime;
    for (int muscle = Art_MUSCLE_first; muscle <= Art_MUSCLE_last; muscle++) {
        ArtwordData &entry = me->data[static_cast<size_t>(muscle)];
        entry.targets = Array<double>::of({0.0, 0.0});
        entry.times = Array<double>::of({0.0, totalTime});
    }
    return me;
}

bool Artword_setTarget(Artword &me, Art_MUSCLE muscle, double time, double target) {
    // Must precede the clamp, which would let a NaN through and turn an infinite time into 0 or
    // `totalTime`.
    if (!std::isfinite(time) || !std::isfinite(target))  // such a target could not be read back from a file
        return Melder_error("A target needs a finite time and value, not {} s and {}.", time, target);
    ArtwordData &entry = me.data[static_cast<size_t>(muscle)];
    time = std::min(std::max(time, 0.0), me.totalTime);
    const long n = entry.numberOfTargets();
    long insert = 1;
    // Finds the first target not before `time`. With times 0, 0.5 and 1, a time of 0.3 stops at 2,
    // and insertion there gives 0, 0.3, 0.5, 1.
    while (insert <= n && entry.times[insert] < time)
        insert++;
    if (insert <= n && entry.times[insert] == time) {
        entry.targets[insert] = target;
        return true;
    }
    // Tested only after the search for an equal time, so a full list still accepts new values for
    // existing targets.
    if (n >= Artword_maximumNumberOfTargets)
        return Melder_error("{} already has {} targets, which is the most that a file can hold.",
                            Art_MUSCLE_name(static_cast<int>(muscle)), n);
    entry.times.insert(insert, time);
    entry.targets.insert(insert, target);
    return true;
}

double Artword_getTarget(const Artword &me, Art_MUSCLE muscle, double time) {
    const ArtwordData &entry = me.data[static_cast<size_t>(muscle)];
    const long n = entry.numberOfTargets();
    if (n < 2)
        return n == 1 ? entry.targets[1] : 0.0;  // only entry 0, which no computation asks for
    // The cached index may be stale after an edit; the clamp guarantees that both i and i + 1
    // exist.
    long i = std::min(std::max(entry.iTargetCache, 1L), n - 1);
    while (i < n - 1 && time > entry.times[i + 1])
        i++;
    while (i > 1 && time < entry.times[i])
        i--;
    entry.iTargetCache = i;
    // With times 0, 0.5, 1 and targets 0, 1, 0, a time of 0.75 selects i = 2 and gives 1 - 0.25 /
    // 0.5 = 0.5. A time of 1.25 stays in that interval and extrapolates to -0.5.
    const double ta = entry.times[i], ya = entry.targets[i];
    const double tb = entry.times[i + 1], yb = entry.targets[i + 1];
    return ya + (yb - ya) * (time - ta) / (tb - ta);
}

void Artword_removeTarget(Artword &me, Art_MUSCLE muscle, long iTarget) {
    ArtwordData &entry = me.data[static_cast<size_t>(muscle)];
    const long n = entry.numberOfTargets();
    // The end targets keep their times, so the list still spans the whole duration and never drops
    // below two targets.
    if (iTarget == 1 || iTarget == n) {
        entry.targets[iTarget] = 0.0;
    } else {
        entry.times.remove(iTarget);
        entry.targets.remove(iTarget);
    }
    entry.iTargetCache = 1;
}

void Artword_intoArt(const Artword &me, Art &art, double time) {
    for (int muscle = Art_MUSCLE_first; muscle <= Art_MUSCLE_last; muscle++)
        art.art[static_cast<size_t>(muscle)] = Artword_getTarget(me, static_cast<Art_MUSCLE>(muscle), time);
}

Owned<Art> Artword_to_Art(const Artword &me, double time) {
    auto art = Art_create();
    Artword_intoArt(me, *art, time);
    return art;
}

void Artword_draw(const Artword &me, Graphics &g, Art_MUSCLE muscle, bool garnish) {
    const ArtwordData &entry = me.data[static_cast<size_t>(muscle)];
    const long n = entry.numberOfTargets();
    std::vector<float> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    // Straight segments between the targets match the linear interpolation of `Artword_getTarget`.
    // The lists count from 1, the vectors from 0.
    for (long i = 1; i <= n; i++) {
        x[static_cast<size_t>(i - 1)] = static_cast<float>(entry.times[i]);
        y[static_cast<size_t>(i - 1)] = static_cast<float>(entry.targets[i]);
    }
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, 0.0, me.totalTime, -1.0, 1.0);
    Graphics_polyline(g, x, y);
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_marksLeft(g, 3, true, true, true);
        Graphics_textTop(g, false, Art_MUSCLE_name(static_cast<int>(muscle)));
        Graphics_textBottom(g, true, "Time (s)");
    }
}
