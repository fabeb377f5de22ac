// A query command in a script loop, with 1000 objects in the list against the same loop with 10: a command line
// finds its action by its title and the selection is counted once, so the length of the list should hardly count.

#include "Bench.h"

#include "shell/Commands.h"
#include "shell/Execute.h"
#include "shell/Interpreter.h"
#include "sys/SimpleString.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <memory>
#include <string>

namespace {

double SimpleDouble_getNumber(const SimpleDouble &me) {
    return me.number;
}

/// About as many actions as the program registers, so that looking for a title has something to look through.
void registerActions() {
    lirbo_removeAllActions();
    const commands::ActionRows numbers{{&classSimpleDouble, 0}}, oneNumber{{&classSimpleDouble, 1}};
    for (int i = 1; i <= 700; i++)
        numbers.add("Command " + std::to_string(i), 0, commands::plain([] { return true; }));
    oneNumber.add("Get number", 0, commands::query(SimpleDouble_getNumber));
    lirbo_sortActions();
}

/// A list of that many objects of which the last is selected, as after the command that made it.
void fillTheList(long numberOfObjects) {
    lirbo_removeAllObjects();
    for (long i = 1; i <= numberOfObjects; i++)
        (void)lirbo_newObject(std::make_unique<SimpleDouble>(), "number");
    lirbo_updateSelection();
    lirbo_deselectAll();
    lirbo_select(numberOfObjects);
    lirbo_updateButtons();
}

constexpr const char *script = "for i to 1000\n"
                               "   x = Get number\n"
                               "endfor\n";

void queryLoopWith1000ObjectsAgainst10(benchmark::State &state) {
    lirbo_installScripting();
    Melder_setInformationProcedure([](const std::string &, size_t) {});
    registerActions();
    auto interpreter = Interpreter_create({}, nullptr);
    bool ok = true;
    auto secondsWith = [&](long numberOfObjects) {
        fillTheList(numberOfObjects);
        return secondsFor([&] { ok = ok && Interpreter_run(*interpreter, script); });
    };
    reportFigure(state, 2.0, [&] {
        const double few = secondsWith(10), many = secondsWith(1000);
        if (!ok)
            Melder_flushError();
        return many / few;
    });
    lirbo_removeAllObjects();
    lirbo_removeAllActions();
    Melder_setInformationProcedure(nullptr);
}
LIRBO_BENCHMARK(queryLoopWith1000ObjectsAgainst10);

}  // namespace
