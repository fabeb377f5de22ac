#include "fon/StandardSets.h"

#include "shell/Commands.h"
#include "sound/Sampled.h"

using namespace commands;

void lirbo_addTimeDomainQueries(const ClassRecord &klas) {
    const ActionRows one{{&klas, 1}};
    one.header("Time domain", 1);
    one.add("Get starting time", 2, query<Function>([](const Function &me) { return me.xmin; }, "seconds"));
    one.add("Get finishing time", 2, query<Function>([](const Function &me) { return me.xmax; }, "seconds"));
    const CommandHandle duration = query<Function>([](const Function &me) { return me.xmax - me.xmin; }, "seconds");
    one.add("Get total duration", 2, duration);
    one.add("Get duration", hidden(2), duration);
}

void lirbo_addFrameSamplingQueries(const ClassRecord &klas) {
    lirbo_addTimeDomainQueries(klas);
    const ActionRows one{{&klas, 1}};
    one.header("Time sampling", 1);
    one.add("Get number of frames", 2, query<Sampled>([](const Sampled &me) { return me.nx; }, " frames"));
    const CommandHandle timeStep = query<Sampled>([](const Sampled &me) { return me.dx; }, "seconds");
    one.add("Get time step", 2, timeStep);
    one.add("Get frame length", hidden(2), timeStep);
    one.add("Get frame duration", hidden(2), timeStep);
    const CommandHandle timeFromFrame = query<Sampled>(
        dialog("Get time from frame number", help("Get time from frame number..."), natural("Frame number", "1")),
        [](const Sampled &me, long frame) { return Sampled_getXFromIndex(me, double(frame)); }, "seconds");
    one.add("Get time from frame number...", 2, timeFromFrame);
    one.add("Get time from frame...", hidden(2), timeFromFrame);
    const CommandHandle frameFromTime = query<Sampled>(
        dialog("Get frame number from time", help("Get frame number from time..."), real("Time (s)", "0.5")),
        Sampled_getIndexFromX);
    one.add("Get frame number from time...", 2, frameFromTime);
    one.add("Get frame from time...", hidden(2), frameFromTime);
}
