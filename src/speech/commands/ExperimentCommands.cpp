/*
 * Registers the commands that sort and measure Categories, run listening experiments and handle
 * their results. Running opens a window for the experiment; "Extract results" then turns the
 * experiment into a ResultsMFC, whose own commands lead on to Categories or a Table.
 */
#include "speech/commands/ExperimentCommands.h"

#include "shell/Commands.h"
#include "speech/editors/RunnerMFC.h"
#include "speech/experiment/ExperimentMFC.h"
#include "stats/classification/Categories.h"
#include "sys/melder/Error.h"

#include <string>
#include <vector>

using namespace commands;

namespace {

// Without windows it stops before touching the selection. For a selected experiment it creates the
// runner, then announces the changed data, then installs the runner as the editor at that
// position. A failed creation returns early, so neither of the later steps happens.
bool runExperiment() {
    if (!haveWindows("Cannot run an ExperimentMFC from batch."))
        return false;
    GuiWidget *parent = Commands_dialogParent();
    return forEachSelected<ExperimentMFC>([parent](long position, ExperimentMFC &me) {
        RunnerMFC *runner = RunnerMFC_create(parent, lirbo_object(position).fullName, me);
        if (!runner)
            return false;
        lirbo_dataChanged(me);
        return lirbo_installEditor(runner, position);
    });
}

/// A query of one trial's text; a trial beyond the results is refused.
CommandHandle trialQuery(const char *title, std::string TrialMFC::*text) {
    return withDialog(dialog(title, noHelp(), natural("Trial", "1")), [text](long trial) {
        const ResultsMFC &me = onlySelected<ResultsMFC>();
        // Only the upper bound needs a test, as a natural field starts at 1. With no trials at
        // all, trial 1 is already refused. The cast gives both return statements the type bool,
        // which a lambda without a declared return type requires.
        if (trial > me.numberOfTrials)
            return static_cast<bool>(Melder_error("Trial {} does not exist (maximum {}).", trial, me.numberOfTrials));
        answer(me.result[trial].*text, {});
        return true;
    });
}

}  // namespace

void lirbo_Experiment_addActions() {
    ActionRows{{&classCategories, 0}}.add("Sort", 0, modifyEach<Categories>(Categories_sort));
    ActionRows{{&classCategories, 1}}.add("Get enthropy", 0, query<Categories>(Categories_getEntropy, "bits"));

    const ActionRows oneExperiment{{&classExperimentMFC, 1}}, experiments{{&classExperimentMFC, 0}};
    oneExperiment.add("Run", 0, plain(runExperiment));
    experiments.add("Extract results", 0, convertEach<ExperimentMFC>(ExperimentMFC_extractResults));

    const ActionRows results{{&classResultsMFC, 0}}, oneResults{{&classResultsMFC, 1}},
        twoResults{{&classResultsMFC, 2}};
    results.header(headers::phoneticsQuery);
    oneResults.add("Get number of trials", 1,
                   query<ResultsMFC>([](const ResultsMFC &me) { return std::to_string(me.numberOfTrials); }));
    oneResults.add("Get stimulus...", 1, trialQuery("ResultsMFC: Get stimulus", &TrialMFC::stimulus));
    oneResults.add("Get response...", 1, trialQuery("ResultsMFC: Get response", &TrialMFC::response));
    results.header("Modify");
    // The new object is named after the second of the pair: from "first" and "second" comes
    // "second_shared".
    twoResults.add(
        "Remove unshared stimuli", 0,
        convertTwoNamed<ResultsMFC>(ResultsMFC_removeUnsharedStimuli,
                                    [](const std::string &, const std::string &second) { return second + "_shared"; }));
    results.header("Convert");
    results.add("To Categories (stimuli)", 0, convertEach<ResultsMFC>(ResultsMFC_to_Categories_stimuli));
    results.add("To Categories (responses)", 0, convertEach<ResultsMFC>(ResultsMFC_to_Categories_responses));
    results.header("Collect");
    results.add("Collect to Table", 0, convertAll<ResultsMFC>(ResultsMFCs_to_Table, "allResults"));
}
