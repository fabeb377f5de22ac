// Every command that needs no person, run as a script line runs it on small objects of every class it takes: with the
// defaults of its dialog, then with each number field in turn at 0, -1, a huge value, undefined and beyond 32 bits;
// and on the odd shapes that files may give objects (no rows, no points, a far-away domain). Each run ends in
// success with an empty error stack or in failure with a message; the sanitizer build runs the same sweep for crashes,
// undefined behaviour and leaks. The commands are read from the registries and the objects from the fixtures, so that
// a library joins by registering its commands and adding rows for its classes.

#include "main/Fixtures.h"
#include "main/SweepRows.h"
#include "main/WholeProgram.h"

#include "shell/Actions.h"
#include "shell/CommandCalls.h"
#include "shell/Commands.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectList.h"
#include "shell/Picture.h"
#include "sound/Sound.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int numberOfShards = 8;
constexpr int numberOfOddShapeShards = 48;  // each well inside the test time limit and 2 GB, also under the sanitizers

/// Whether the title asks a question, whose answer replaces the Info text. (Other commands may add to it: a path
/// search lists the cells that it could not reach.)
bool asks(const std::string &title) {
    for (const char *prefix : {"Get ", "Is ", "Count ", "Report "})
        if (title.starts_with(prefix))
            return true;
    return false;
}

/// Commands whose success leaves a failure on the error stack, for the script that runs them to stop at.
bool reportsThroughTheStack(const std::string &title) {
    return title == "Run script...";  // as the "execute" directive: the called script's failure stops the caller
}

/// Cases where a value merely asks for very long work, by title, field name and value, with the reason.
struct LongWork {
    std::string title, field, value, reason;
};
const std::vector<LongWork> &longWork() {
    static const std::vector<LongWork> cases = [] {
        std::vector<LongWork> all;
        const std::string huge = "9223372036854775807";
        for (const char *title :
             {"To Configuration (monotone mds)...", "To Configuration (i-spline mds)...",
              "To Configuration (interval mds)...", "To Configuration (ratio mds)...",
              "To Configuration (absolute mds)...", "To Configuration (kruskal)...", "To Configuration (indscal)..."}) {
            all.push_back({title, "Number of repetitions", huge, "that many scalings, one after the other"});
            all.push_back({title, "Maximum number of iterations", huge, "a scaling that need not converge"});
        }
        // Artword & Speaker (the title and field are also a spectrogram's, whose sound that many samples a second
        // would be refused at once): a synthesis of the whole tract for each of that many samples a second, which the
        // progress window can stop.
        all.push_back({"To Sound...", "Sampling frequency", "2147483648", "that many synthesis steps a second"});
        // A PitchTier's or PointProcess's glottal flow: every one of that many samples a second through the flow
        // model, hundreds of millions for the odd shapes' domains, which the progress window can stop.
        all.push_back(
            {"To Sound (phonation)...", "Sampling frequency", "2147483648", "that many flow samples a second"});
        // Every component of a Shepard tone along each of that many samples a second, which the progress window can
        // stop; its other sizes are refused at once.
        all.push_back({"Create Sound from Shepard tone...", "Sampling frequency", "2147483648",
                       "that many samples a second for each component"});
        // A sound resampled at that many samples a second: a billion samples or so for the fixtures, each a weighted
        // sum of a hundred, which a machine with the memory for them works out in minutes.
        all.push_back({"Resample...", "New sampling frequency", "2147483648", "that many samples a second"});
        // A Pitch's or PitchTier's sine at that many samples a second: close to a billion samples for the fixtures'
        // 0.4 seconds (3.4 GB), each through the tier and a sine, which takes most of a minute alone.
        all.push_back({"To Sound (sine)...", "Sampling frequency", "2147483648", "that many samples a second"});
        // A tone complex has as many components below its ceiling as its step allows, each summed at every sample:
        // 2^53 at the smallest step, as asked.
        all.push_back({"Create Sound from tone complex...", "Frequency step", "4.9e-324",
                       "that many components along every sample"});
        // Bands 1 Hz apart: thousands of envelopes, each correlated with each, which the progress window can stop.
        all.push_back({"To Harmonicity (gne)...", "Step", "1", "thousands of envelopes correlated pairwise"});
        return all;
    }();
    return cases;
}

/// Commands that still take endlessly (or ask for a giant object) when a size or count field is 2147483648, by title;
/// the sweep leaves that value out for them until their sizes from dialogs are bounded.
bool isSlowBeyond32Bits(const std::string &title) {
    static const std::set<std::string> titles{
        "To output Distributions...",  // OTGrammar: that many trials, one after the other
        "To output Distribution...",   // OTMulti: that many trials
        "To PairDistribution...",      // OTGrammar: that many trials
        "Salesperson...",              // Polygon: that many searches, one after the other, interruptible
    };
    return titles.contains(title);
}

bool isLongWork(const std::string &title, const std::string &field, const std::string &value) {
    if (value == "2147483648" && isSlowBeyond32Bits(title))
        return true;
    for (const LongWork &c : longWork())
        if (c.title == title && c.field == field &&
            (c.value == value || (c.value == "9223372036854775807" && value == "2147483648")))
            return true;
    return false;
}

class CommandSweep : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        (void)ensureProgram();
        limitMemory();
    }
    void SetUp() override { clearProgram(); }
    void TearDown() override { clearProgram(); }

    /// Fills the list with the row's selection, the objects of the shape's class in that shape.
    bool fill(const Row &row) {
        return fillSelection(row, unmade_, shape_ ? shape_->object.get() : nullptr, shapeClass_);
    }

    /// One run: a success with an empty error stack or a failure with a message.
    void run(const Row &row, const std::string &arguments) {
        clearProgram();
        if (!fill(row) || !selectionFits(row)) {
            unfit_.insert(row.where + ": " + row.title);
            return;
        }
        const std::string what =
            row.where + (shape_ ? " (" + shape_->what + ")" : "") + ": \"" + row.title + "\" " + arguments;
        // What an earlier command left in the Info text: a query's answer replaces it.
        const std::string earlier = "(an earlier line)\n";
        Melder_information("(an earlier line)");
        const bool succeeded = runQuietly(row, arguments, what);
        runs_++;
        const std::string &info = Melder_getInfo();
        EXPECT_FALSE(succeeded && asks(row.title) && info != earlier && info.starts_with(earlier))
            << what << "\nanswered below the earlier Info text instead of replacing it:\n"
            << info;
        if (succeeded && !reportsThroughTheStack(row.title))
            EXPECT_FALSE(Melder_hasError()) << what << "\nsucceeded with " << Melder_getError();
        else
            EXPECT_TRUE(Melder_hasError()) << what << "\nfailed without a message";
        if (!succeeded && std::getenv("LIRBO_SWEEP_LOG"))
            std::printf("refused: %s: %s", what.c_str(), Melder_getError().c_str());
        refusals_ += !succeeded;
        clearProgram();
    }

    /// The row with its defaults and with each number field at each hard value.
    void sweep(const Row &row) {
        const std::string home = ensureProgram();
        if (dynamic_cast<commands::WriteCommand *>(row.command.get())) {
            std::filesystem::create_directories(home + "/written");
            return run(row, home + "/written/file");
        }
        if (dynamic_cast<commands::ReadCommand *>(row.command.get()))
            return run(row, home + "/absent file");
        UiForm *form = formOf(*row.command);
        if (!form)
            return run(row, "");
        const std::vector<std::string> defaults = defaultTexts(*form);
        run(row, argumentLine(defaults));
        if (shape_ && !shape_->fieldByField)
            return;
        size_t index = 0;
        for (const Owned<UiField> &field : form->field) {
            if (field->type == UI_LABEL)
                continue;
            const bool isReal = field->type == UI_REAL || field->type == UI_POSITIVE;
            const bool isInteger = field->type == UI_INTEGER || field->type == UI_NATURAL;
            if (isReal || isInteger)
                for (const char *value : shape_ ? oddShapeNumberTexts(isReal) : hardNumberTexts(isReal)) {
                    if (isLongWork(row.title, field->name, value))
                        continue;
                    std::vector<std::string> texts = defaults;
                    texts[index] = value;
                    run(row, argumentLine(texts));
                }
            index++;
        }
    }

    /// Sweeps the row on each odd shape of each class of its selection in turn, the objects of the other classes as
    /// their fixtures.
    void sweepOddShapes(const Row &row) {
        std::set<const ClassRecord *> swept;
        for (const ClassRecord *klas : row.selection) {
            if (!swept.insert(klas).second)
                continue;
            shapeClass_ = klas;
            for (const OddShape &shape : oddShapes(*klas)) {
                shape_ = &shape;
                sweep(row);
            }
        }
        shape_ = nullptr;
        shapeClass_ = nullptr;
    }

    long runs_ = 0, refusals_ = 0;
    std::set<std::string> unmade_, unfit_;
    const OddShape *shape_ = nullptr;
    const ClassRecord *shapeClass_ = nullptr;
};

TEST_P(CommandSweep, EveryCommandEndsInAResultOrAMessage) {
    (void)ensureProgram();
    const std::vector<Row> rows = sweptRows();
    ASSERT_GT(rows.size(), 500u);
    long swept = 0;
    for (size_t i = size_t(GetParam()); i < rows.size(); i += numberOfShards) {
        sweep(rows[i]);
        swept++;
    }
    std::printf("%ld commands, %ld runs, %ld refused with a message\n", swept, runs_, refusals_);
    for (const std::string &klas : unmade_)
        std::printf("no fixture: %s\n", klas.c_str());
    for (const std::string &title : unfit_)
        std::printf("selection not satisfied: %s\n", title.c_str());
    EXPECT_TRUE(unmade_.empty());
}

/// The same on the odd shapes that files may give the objects, in shards of their own, since there are many shapes.
class OddShapeSweep : public CommandSweep {};

TEST_P(OddShapeSweep, EveryCommandOnOddShapesEndsInAResultOrAMessage) {
    (void)ensureProgram();
    const std::vector<Row> rows = sweptRows();
    long swept = 0;
    for (size_t i = size_t(GetParam()); i < rows.size(); i += numberOfOddShapeShards) {
        sweepOddShapes(rows[i]);
        swept++;
    }
    std::printf("%ld commands, %ld runs on odd shapes, %ld refused with a message\n", swept, runs_, refusals_);
}

INSTANTIATE_TEST_SUITE_P(Shards, CommandSweep, testing::Range(0, numberOfShards));
INSTANTIATE_TEST_SUITE_P(Shards, OddShapeSweep, testing::Range(0, numberOfOddShapeShards));

}  // namespace
