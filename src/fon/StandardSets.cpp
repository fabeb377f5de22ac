/*
 * Registers groups of rows for whichever class record the caller passes in. The callbacks see the
 * object through a base type (Function, Sampled, Vector or AnyTier), so the class must derive from
 * the one its group uses. The frame and tier groups begin by calling the time-domain group, so a
 * caller must not add that one separately as well. The queries ask for one selected object,
 * whereas the point removals accept any number and change the objects in place.
 */
#include "fon/StandardSets.h"

#include "analysis/tiers/AnyTier.h"
#include "fon/FormPieces.h"
#include "shell/Commands.h"
#include "sound/Sampled.h"
#include "sound/Vector.h"
#include "sys/Numbers.h"

#include <string>

using namespace commands;

// Reads nothing but xmin and xmax, which is why it can serve tiers as well as sampled classes.
void lirbo_addTimeDomainQueries(const ClassRecord &klas) {
    const ActionRows one{{&klas, 1}};
    one.header("Time domain", 1);
    one.add("Get starting time", 2, query<Function>([](const Function &me) { return me.xmin; }, "seconds"));
    one.add("Get finishing time", 2, query<Function>([](const Function &me) { return me.xmax; }, "seconds"));
    // The duration is the length of the domain, not its end: a domain from 0.5 to 2.0 seconds
    // lasts 1.5 seconds although it finishes at 2.0.
    const CommandHandle duration = query<Function>([](const Function &me) { return me.xmax - me.xmin; }, "seconds");
    one.add("Get total duration", 2, duration);
    one.add("Get duration", hidden(2), duration);
}

void lirbo_addFrameSamplingQueries(const ClassRecord &klas) {
    lirbo_addTimeDomainQueries(klas);
    const ActionRows one{{&klas, 1}};
    one.header("Time sampling", 1);
    one.add("Get number of frames", 2, query<Sampled>([](const Sampled &me) { return me.nx; }, " frames"));
    // Three titles share this handle, so "Get frame length" and "Get frame duration" answer the
    // distance dx between frames, not the length of an analysis window.
    const CommandHandle timeStep = query<Sampled>([](const Sampled &me) { return me.dx; }, "seconds");
    one.add("Get time step", 2, timeStep);
    one.add("Get frame length", hidden(2), timeStep);
    one.add("Get frame duration", hidden(2), timeStep);
    // The frame number is not compared with nx: the time is worked out from the sampling and needs
    // no stored value.
    const CommandHandle timeFromFrame = query<Sampled>(
        dialog("Get time from frame number", help("Get time from frame number..."), natural("Frame number", "1")),
        [](const Sampled &me, long frame) { return Sampled_getXFromIndex(me, double(frame)); }, "seconds");
    one.add("Get time from frame number...", 2, timeFromFrame);
    one.add("Get time from frame...", hidden(2), timeFromFrame);
    // The worker is used without rounding, so a time halfway between frames 3 and 4 is answered as
    // 3.5.
    const CommandHandle frameFromTime = query<Sampled>(
        dialog("Get frame number from time", help("Get frame number from time..."), real("Time (s)", "0.5")),
        Sampled_getIndexFromX);
    one.add("Get frame number from time...", 2, frameFromTime);
    one.add("Get frame from time...", hidden(2), frameFromTime);
}

void lirbo_addContourQueries(const ClassRecord &klas, const std::string &className, const char *unit) {
    const ActionRows one{{&klas, 1}};
    // Builds one of the four extremum queries. It captures by reference, which is fine because it
    // is called just within this function. Its parameter `query' hides the function of that name,
    // hence the qualified commands::query below.
    const auto extremum = [&](const std::string &query, double (*worker)(const Vector &, double, double, long),
                              const char *answerUnit) {
        // For the class name "Intensity" and the query "Get minimum" the title becomes "Intensity:
        // Get minimum" and the help page "Intensity: Get minimum...".
        const std::string title = className + ": " + query;
        // The inner lambda copies the worker pointer, since the command outlives both this call
        // and the parameters of the outer lambda; a capture by reference would dangle.
        return commands::query<Vector>(
            dialog(title, help(title + "..."), timeRangeInterpolationFields()),
            [worker](const Vector &me, double tmin, double tmax, long interpolation) {
                return worker(me, tmin, tmax, interpolation);
            },
            answerUnit);
    };
    one.header("-- get content --", 1);
    one.add(
        "Get value at time...", 1,
        query<Vector>(
            dialog(className + ": Get value", help(className + ": Get value at time..."), timeInterpolationFields()),
            [](const Vector &me, double time, long interpolation) {
                return Vector_getValueAtX(me, time, interpolation);
            },
            unit));
    one.add(
        "Get value in frame...", 1,
        query<Vector>(
            dialog("Get value in frame", help(className + ": Get value in frame..."), integer("Frame number", "10")),
            [](const Vector &me, long frame) {
                // The field is an integer and admits zero and negative numbers, so both ends are
                // tested before the array is read. With 200 frames, 0 and 201 give an undefined
                // value, while 1 and 200 read row 1, the one row of a contour.
                return frame < 1 || frame > me.nx ? NUMundefined : double(me.z[1][frame]);
            },
            unit));
    one.header("-- get extreme --", 1);
    one.add("Get minimum...", 1, extremum("Get minimum", Vector_getMinimum, unit));
    // The time queries answer in seconds whatever the unit of the contour's values.
    one.add("Get time of minimum...", 1, extremum("Get time of minimum", Vector_getXOfMinimum, "seconds"));
    one.add("Get maximum...", 1, extremum("Get maximum", Vector_getMaximum, unit));
    one.add("Get time of maximum...", 1, extremum("Get time of maximum", Vector_getXOfMaximum, "seconds"));
}

namespace {

/// A point index as an answer: "--undefined--" for a tier without points.
template <long (*search)(const AnyTier &, double)>
CommandHandle indexQuery(const char *title, const char *helpPage) {
    // The answer is a string because it must hold either a number or the undefined text. The empty
    // tier is tested first, so the search runs just on tiers with at least one point. As a
    // template argument the search function needs no capture.
    return query<AnyTier>(dialog(title, help(helpPage), real("Time (s)", "0.5")), [](const AnyTier &me, double time) {
        return me.numberOfPoints() == 0 ? std::string("--undefined--") : std::to_string(search(me, time));
    });
}

}  // namespace

// All rows take the tier as an AnyTier, so they depend on the number and times of the points and
// not on what a point carries.
void lirbo_addTierQueries(const ClassRecord &klas) {
    lirbo_addTimeDomainQueries(klas);
    const ActionRows one{{&klas, 1}};
    one.add("Get number of points", 1,
            query<AnyTier>([](const AnyTier &me) { return me.numberOfPoints(); }, " points"));
    one.add("Get low index from time...", 1,
            indexQuery<AnyTier_timeToLowIndex>("Get low index", "AnyTier: Get low index from time..."));
    one.add("Get high index from time...", 1,
            indexQuery<AnyTier_timeToHighIndex>("Get high index", "AnyTier: Get high index from time..."));
    one.add("Get nearest index from time...", 1,
            indexQuery<AnyTier_timeToNearestIndex>("Get nearest index", "AnyTier: Get nearest index from time..."));
    // A number past the last point gives an undefined time rather than an error: with 12 points,
    // 12 is answered and 13 is undefined. The lower end rests on the natural field.
    one.add("Get time from index...", 1,
            query<AnyTier>(
                dialog("Get time", noHelp(), natural("Point number", "10")),
                [](const AnyTier &me, long i) { return i > me.numberOfPoints() ? NUMundefined : me.timeOfPoint(i); },
                "seconds"));
}

// With several tiers selected, the one dialog applies to each of them. The same point number can
// therefore remove points at quite different times, whereas the two other commands choose by time.
void lirbo_addPointRemovalCommands(const ClassRecord &klas) {
    const ActionRows any{{&klas, 0}};
    any.add(
        "Remove point...", 1,
        modifyEach<AnyTier>(dialog("Remove one point", help("AnyTier: Remove point..."), natural("Point number", "1")),
                            AnyTier_removePoint));
    any.add(
        "Remove point near...", 1,
        modifyEach<AnyTier>(dialog("Remove one point", help("AnyTier: Remove point near..."), real("Time (s)", "0.5")),
                            AnyTier_removePointNear));
    any.add("Remove points between...", 1,
            modifyEach<AnyTier>(dialog("Remove points", help("AnyTier: Remove points between..."),
                                       real("left Time range (s)", "0.0"), real("right Time range (s)", "1.0")),
                                AnyTier_removePointsBetween));
}
