// Every analysis of the Sound's Analyse menu, and every query, drawing and conversion of what it makes, on sounds that
// analyses find hard (the command sweep runs every command on ordinary objects): each run ends in a result with an
// empty error stack or in a failure with a message.

#include "main/WholeProgram.h"

#include "shell/Actions.h"
#include "shell/Commands.h"
#include "shell/ObjectList.h"
#include "shell/Picture.h"
#include "sound/Sound.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double samplingFrequency = 16000.0;

/// Speech-like: a 130 Hz buzz with falling harmonics, plus a little noise, on `channels` channels.
Owned<Sound> speechLike(double xmin, double duration, long channels = 1) {
    const long n = std::lround(duration * samplingFrequency);
    auto me = Thing_new<Sound>();
    EXPECT_TRUE(Matrix_init(*me, xmin, xmin + duration, n, 1.0 / samplingFrequency, xmin + 0.5 / samplingFrequency, 1.0,
                            double(channels), channels, 1.0, 1.0));
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.01);
    for (long channel = 1; channel <= channels; channel++)
        for (long i = 1; i <= n; i++) {
            const double t = (i - 0.5) / samplingFrequency;
            double value = noise(random);
            for (int harmonic = 1; harmonic <= 20; harmonic++)
                value += 0.1 / harmonic * std::sin(2.0 * M_PI * 130.0 * harmonic * t + channel);
            me->z[channel][i] = float(value / channel);
        }
    return me;
}

struct BadSound {
    const char *name;
    std::function<Owned<Sound>()> make;
};

void PrintTo(const BadSound &sound, std::ostream *out) {
    *out << sound.name;
}

const std::vector<BadSound> &badSounds() {
    static const std::vector<BadSound> sounds{
        {"silence", [] { return Sound_createFromDuration(0.5, samplingFrequency); }},
        {"oneSample",
         [] {
             return Sound_create(0.0, 1.0 / samplingFrequency, 1, 1.0 / samplingFrequency, 0.5 / samplingFrequency);
         }},
        {"tenMilliseconds", [] { return speechLike(0.0, 0.010); }},
        {"undefinedSample",
         [] {
             Owned<Sound> me = speechLike(0.0, 0.3);
             me->z[1][me->nx / 2] = std::numeric_limits<float>::quiet_NaN();
             return me;
         }},
        {"lateDomain", [] { return speechLike(3.7, 0.3); }},
        {"stereo", [] { return speechLike(0.0, 0.3, 2); }},
    };
    return sounds;
}

/// The arguments of a script line that leave every field of the command's dialog at its default; empty without one.
std::string defaultArguments(Command &command) {
    UiForm *form = formOf(command);
    return form ? argumentLine(defaultTexts(*form)) : std::string();
}

bool isLabel(const Action &action) {
    if (action.command || action.depth != 0 || action.title.empty() || action.title[0] == '-')
        return false;
    const size_t last = action.title.find_last_not_of(' ');
    return action.title[last] != '-';  // a submenu title ends in a hyphen
}

/// Rows that wait for a person or play sound, which a sweep cannot answer.
bool needsPersonOrSpeakers(const std::string &title) {
    for (const char *prefix : {"Play", "Edit", "View", "Hum", "Record"})
        if (title.starts_with(prefix))
            return true;
    return false;
}

/// The titles of the Analyse menu of a selected Sound, in menu order.
std::vector<std::string> analyseTitles() {
    std::vector<std::string> titles;
    bool inside = false;
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++) {
        const Action &action = *lirbo_getAction(i);
        if (action.classes[0].klas != &classSound || action.classes[1].klas)
            continue;
        if (isLabel(action)) {
            if (inside)
                break;
            inside = action.title == "Analyse";
        } else if (inside && action.command && !needsPersonOrSpeakers(action.title)) {
            titles.push_back(action.title);
        }
    }
    return titles;
}

/// The executable rows for the current selection that ask, draw or convert.
std::vector<std::string> followUpTitles() {
    std::vector<std::string> titles;
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++) {
        const Action &action = *lirbo_getAction(i);
        if (!action.executable || needsPersonOrSpeakers(action.title))
            continue;
        for (const char *prefix : {"Get ", "Count ", "Draw", "Paint", "Speckle", "To ", "Down to "})
            if (action.title.starts_with(prefix)) {
                titles.push_back(action.title);
                break;
            }
    }
    return titles;
}

class HardSounds : public testing::TestWithParam<BadSound> {
protected:
    static void SetUpTestSuite() { (void)ensureProgram(); }
    void SetUp() override { clearProgram(); }
    void TearDown() override { clearProgram(); }
    void select(std::initializer_list<long> positions) {
        lirbo_deselectAll();
        for (long position : positions)
            lirbo_select(position);
        lirbo_updateButtons();
    }

    /// Runs the row with its defaults on the selection: a result with an empty stack, or a failure with a message.
    /// True on success.
    bool runWithDefaults(const std::string &title, const std::string &context) {
        long position = 0;
        for (long i = 1; i <= lirbo_getNumberOfActions() && !position; i++)
            if (lirbo_getAction(i)->executable && lirbo_getAction(i)->title == title)
                position = i;
        if (!position) {
            ADD_FAILURE() << context << ": no row \"" << title << "\"";
            return false;
        }
        const std::string arguments = defaultArguments(*lirbo_getAction(position)->command);
        watchdog().start(context + ": " + title + " " + arguments);
        const std::optional<bool> outcome = lirbo_doAction(title, arguments);
        watchdog().stop();
        const bool succeeded = outcome.value_or(false);
        runs_++;
        if (!succeeded && std::getenv("LIRBO_SWEEP_LOG"))
            std::printf("refused: %s: %s: %s\n", context.c_str(), title.c_str(), Melder_getError().c_str());
        refusals_ += !succeeded;
        if (succeeded)
            EXPECT_FALSE(Melder_hasError()) << context << ": \"" << title << "\" succeeded with " << Melder_getError();
        else
            EXPECT_TRUE(Melder_hasError())
                << context << ": \"" << title << " " << arguments << "\" failed without a message";
        Melder_clearError();
        return succeeded;
    }

    long runs_ = 0, refusals_ = 0;
};

TEST_P(HardSounds, EveryAnalysisAndWhatItMakesGiveAResultOrAMessage) {
    const std::vector<std::string> analyses = analyseTitles();
    ASSERT_GE(analyses.size(), 10u);
    for (const std::string &analysis : analyses) {
        lirbo_removeAllObjects();
        Owned<Sound> sound = GetParam().make();
        ASSERT_TRUE(sound);
        ASSERT_TRUE(lirbo_newObject(std::move(sound), GetParam().name));
        select({1});
        const std::string context = std::string(GetParam().name) + ": " + analysis;
        if (!runWithDefaults(analysis, context))
            continue;
        const long made = lirbo_numberOfObjects();
        for (long object = 2; object <= made; object++) {
            select({object});
            const std::string objectContext = context + " > " + lirbo_object(object).fullName;
            for (const std::string &followUp : followUpTitles()) {
                select({object});
                (void)runWithDefaults(followUp, objectContext);
                while (lirbo_numberOfObjects() > made)  // the conversions' results
                    lirbo_removeObject(lirbo_numberOfObjects());
            }
        }
    }
    std::printf("%ld runs, %ld refused with a message\n", runs_, refusals_);
}

INSTANTIATE_TEST_SUITE_P(Sounds, HardSounds, testing::ValuesIn(badSounds()),
                         [](const testing::TestParamInfo<BadSound> &info) { return std::string(info.param.name); });

}  // namespace
