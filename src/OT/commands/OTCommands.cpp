/*
 * Ties menu entries to the functions that create, inspect, draw, evaluate and train two kinds of
 * constraint grammar, OTGrammar and OTMulti. An entry joins a condition on the selected objects, a
 * title and a handler, often built from a dialog and a worker whose parameters take the dialog's
 * values in field order. Workers run later, when a command is chosen. Two wrappers tell the
 * grammar's editors about changes: one after a modification that failed, the other after an
 * evaluation. Query workers check the numbers they receive before indexing, because the arrays of
 * a grammar count from 1. lirbo_OT_addNewCommands and lirbo_OT_addActions are the two entry
 * points.
 */
#include "OT/commands/OTCommands.h"

#include "OT/OTGrammar.h"
#include "OT/OTMulti.h"
#include "OT/Tableau.h"
#include "OT/editors/OTEditors.h"
#include "fon/TableOfRealCommands.h"
#include "gui/SettingsFields.h"
#include "shell/Commands.h"
#include "shell/ObjectList.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"

#include <string>
#include <vector>

using namespace commands;

namespace {

using Learning = OTLearningSettings;

// Shared by the menus of both grammar kinds, so that the section has the same heading in each.
constexpr const char *structureHeader = "Modify structure -";

/// The refusal of the grammar editors in a run without windows (a script from the command line).
constexpr const char *editingNeedsWindows = "Cannot edit from batch.";

/// The worker of a change that may fail half-way, learning keeping the rankings that it reached: the grammar's editors
/// are told also then.
template <class T, class W>
auto keepingWhatWasReached(W worker) {
    // The worker is captured by value, since the returned lambda is stored in a menu entry and
    // outlives this call. T has to be written out at the place of use, because it can't be deduced
    // from the worker; W can.
    return [worker](T &me, const auto &...values) {
        // The worker's outcome is reduced to success or failure here, so that whatever it changed
        // before a failure can still be announced below.
        const bool ok = commands::detail::succeeded([&] { return worker(me, values...); });
        // Only the failing path gives notice here. After a success this wrapper just returns true,
        // and the notice for a completed change is left to its caller.
        if (!ok)
            lirbo_dataChanged(me);
        // The failure is passed on after the notice, so the command still counts as failed
        // although the editors now show the partial result.
        return ok;
    };
}

/// The worker of a query or a conversion that evaluates the grammar: its disharmonies change, so that its editors are
/// told, also when the worker gives nothing.
template <class T, class W>
auto evaluating(W worker) {
    // The grammar comes in as a non-const reference although the command is a query: evaluating
    // writes new disharmonies into it.
    return [worker](T &me, const auto &...values) {
        // The answer is kept in a local variable because the notice has to come after the
        // evaluation. Telling the editors first would let them redraw the old disharmonies.
        auto answer = worker(me, values...);
        lirbo_dataChanged(me);
        // Returned as the worker gave it. An empty answer stays empty, and the notice above has
        // gone out all the same.
        return answer;
    };
}

// Tests the upper bound only; the callers here take the number from a "natural" field of their
// dialog. The return value tells whether the number may be used as an index.
bool checkConstraint(long constraint, long numberOfConstraints) {
    // Equality passes, because constraints are numbered from 1 up to and including the count. With
    // 5 constraints, 5 is accepted and 6 is refused.
    if (constraint > numberOfConstraints)
        return Melder_error("'Constraint number' should not exceed number of constraints.");
    return true;
}

// Has to succeed before anything is read from me.tableaus[tableau]; checkCandidate below relies on
// it for that reason.
bool checkTableau(const OTGrammar &me, long tableau) {
    if (tableau > me.numberOfTableaus)
        return Melder_error("'Tableau' should not exceed number of tableaus.");
    return true;
}

// Checks a pair of numbers, from the outside in: first the tableau, then the candidate within that
// tableau. One call is enough for a worker that is going to index both.
bool checkCandidate(const OTGrammar &me, long tableau, long candidate) {
    // Must come first, since the next test reads the candidate count out of this very tableau.
    // Without the early return, a tableau number that is too high would index past the array.
    if (!checkTableau(me, tableau))
        return false;
    // The limit differs per tableau. If tableau 1 has 2 candidates and tableau 2 has 4, then
    // candidate 3 is refused for the first and accepted for the second.
    if (candidate > me.tableaus[tableau].numberOfCandidates)
        return Melder_error("'Candidate' should not exceed number of candidates.");
    return true;
}

/// The queries of the constraints, the same for both kinds of grammar.
template <class T>
void addConstraintQueries(const ActionRows &one) {
    // T needs no more than numberOfConstraints and constraints with a name, a ranking and a
    // disharmony; both grammar kinds have these under the same names. There is no number to check
    // in this query, so it returns the count itself and not an optional.
    one.add("Get number of constraints", 1, query<T>([](const T &me) { return me.numberOfConstraints; }));
    // The return type is written out because the two returns differ in type, nullopt and a string,
    // from which a lambda can't deduce one. The other checked queries do the same.
    one.add("Get constraint...", 1,
            query<T>(dialog("Get constraint name", noHelp(), natural("Constraint number", "1")),
                     [](const T &me, long constraint) -> std::optional<std::string> {
                         if (!checkConstraint(constraint, me.numberOfConstraints))
                             return std::nullopt;
                         return me.constraints[constraint].name;
                     }));
    // Reads the stored ranking value, which is a separate field from the disharmony of the next
    // query. Evaluation changes the disharmony.
    one.add("Get ranking value...", 1,
            query<T>(dialog("Get ranking value", noHelp(), natural("Constraint number", "1")),
                     [](const T &me, long constraint) -> std::optional<double> {
                         if (!checkConstraint(constraint, me.numberOfConstraints))
                             return std::nullopt;
                         return me.constraints[constraint].ranking;
                     }));
    // Gives the disharmony as the last evaluation or "Set ranking..." left it. The grammar is
    // const here and no noise is drawn, so asking twice gives the same number.
    one.add("Get disharmony...", 1,
            query<T>(dialog("Get disharmony", noHelp(), natural("Constraint number", "1")),
                     [](const T &me, long constraint) -> std::optional<double> {
                         if (!checkConstraint(constraint, me.numberOfConstraints))
                             return std::nullopt;
                         return me.constraints[constraint].disharmony;
                     }));
}

// ---- New ----

const std::vector<std::string> tongueRootRankings{"Equal", "Random", "Infant", "Wolof"};
// These labels serve twice, as the choices in the dialog and as the name of the new grammar. They
// are indexed with the numeric value of the chosen enumerator, so their order has to follow that
// of OTGrammarMetricsRanking, counting from 0. tongueRootRankings is bound to its enumeration in
// the same way.
const std::vector<std::string> metricsRankings{"Equal", "Foot form high", "WSP high"};

// ---- OTGrammar ----

void addGrammarActions() {
    // The number beside the class is the count of selected objects that the row asks for, with 0
    // for any number. Queries go into the rows for one grammar, as they give a single answer;
    // drawing, learning and most conversions can be repeated over several grammars.
    const ActionRows any{{&classOTGrammar, 0}}, one{{&classOTGrammar, 1}};
    any.add("OTGrammar help", 0, helpPage("OTGrammar"));
    any.add("Edit", 0, edit<OTGrammar>(OTGrammarEditor_create, editingNeedsWindows));
    // Needs no notice to the editors: the drawing function takes the grammar as const and uses its
    // disharmonies as they stand.
    any.add("Draw tableau...", 0,
            drawEach<OTGrammar>(
                dialog("Draw tableau", help("OT learning"), sentence("Input string", "")),
                [](OTGrammar &me, Graphics &g, const std::string &input) { OTGrammar_drawTableau(me, g, input); }));
    // The writer is passed as it is, without a lambda, because its parameters (grammar, file) and
    // its bool result already have the shape that the command needs.
    one.add("Write to headerless spreadsheet file...", 0,
            writeFile<OTGrammar>("Write OTGrammar to spreadsheet", "txt", OTGrammar_writeToHeaderlessSpreadsheetFile));
    any.header(headers::phoneticsQuery);
    // Placed between the heading and the tableau queries, so the constraint queries come first in
    // this section.
    addConstraintQueries<OTGrammar>(one);
    one.add("Get number of tableaus", 1, query<OTGrammar>([](const OTGrammar &me) { return me.numberOfTableaus; }));
    one.add("Get input...", 1,
            query<OTGrammar>(dialog("Get input", noHelp(), natural("Tableau", "1")),
                             [](const OTGrammar &me, long tableau) -> std::optional<std::string> {
                                 if (!checkTableau(me, tableau))
                                     return std::nullopt;
                                 return me.tableaus[tableau].input;
                             }));
    one.add("Get number of candidates...", 1,
            query<OTGrammar>(dialog("Get number of candidates", noHelp(), natural("Tableau", "1")),
                             [](const OTGrammar &me, long tableau) -> std::optional<long> {
                                 if (!checkTableau(me, tableau))
                                     return std::nullopt;
                                 return me.tableaus[tableau].numberOfCandidates;
                             }));
    one.add("Get candidate...", 1,
            query<OTGrammar>(dialog("Get candidate", noHelp(), natural("Tableau", "1"), natural("Candidate", "1")),
                             [](const OTGrammar &me, long tableau, long candidate) -> std::optional<std::string> {
                                 if (!checkCandidate(me, tableau, candidate))
                                     return std::nullopt;
                                 return me.tableaus[tableau].candidates[candidate].output;
                             }));
    // Makes its own tests and doesn't use checkCandidate, because its dialog calls the fields
    // "Tableau number" and "Candidate number" and the messages quote those labels.
    one.add(
        "Get number of violations...", 1,
        query<OTGrammar>(dialog("Get number of violations", noHelp(), natural("Tableau number", "1"),
                                natural("Candidate number", "1"), natural("Constraint number", "1")),
                         [](const OTGrammar &me, long tableau, long candidate, long constraint) -> std::optional<int> {
                             // The order matters as in checkCandidate: the candidate test that
                             // follows already indexes this tableau.
                             if (tableau > me.numberOfTableaus)
                                 return Melder_error("'Tableau number' should not exceed number of tableaus.");
                             if (candidate > me.tableaus[tableau].numberOfCandidates)
                                 return Melder_error(
                                     "'Candidate number' should not exceed number of candidates for this tableau.");
                             if (!checkConstraint(constraint, me.numberOfConstraints))
                                 return std::nullopt;
                             // The constraint number indexes the marks of the candidate just as it
                             // indexes me.constraints, so a number means the same constraint here
                             // and in "Get constraint...".
                             return me.tableaus[tableau].candidates[candidate].marks[constraint];
                         }));
    one.header("-- parse --", 1);
    one.add("Get winner...", 1,
            query<OTGrammar>(dialog("Get winner", noHelp(), natural("Tableau", "1")),
                             [](const OTGrammar &me, long tableau) -> std::optional<long> {
                                 if (!checkTableau(me, tableau))
                                     return std::nullopt;
                                 // Takes the const grammar, so the winner is the one under the
                                 // current disharmonies. To get the winner under fresh noise, a
                                 // script has to run "Evaluate..." first.
                                 return OTGrammar_getWinner(me, tableau);
                             }));
    one.add("Get number of optimal candidates...", 1,
            query<OTGrammar>(dialog("Get number of optimal candidates", noHelp(), natural("Tableau", "1")),
                             [](const OTGrammar &me, long tableau) -> std::optional<long> {
                                 if (!checkTableau(me, tableau))
                                     return std::nullopt;
                                 return OTGrammar_getNumberOfOptimalCandidates(me, tableau);
                             }));
    // The optional keeps two cases apart: false means that the candidate isn't grammatical,
    // whereas an empty answer means that a number was out of range and nothing was tested.
    one.add("Is candidate grammatical...", 1,
            query<OTGrammar>(
                dialog("Is candidate grammatical?", noHelp(), natural("Tableau", "1"), natural("Candidate", "1")),
                [](const OTGrammar &me, long tableau, long candidate) -> std::optional<bool> {
                    if (!checkCandidate(me, tableau, candidate))
                        return std::nullopt;
                    return OTGrammar_isCandidateGrammatical(me, tableau, candidate);
                }));
    one.add("Is candidate singly grammatical...", 1,
            query<OTGrammar>(dialog("Is candidate singly grammatical?", noHelp(), natural("Tableau", "1"),
                                    natural("Candidate", "1")),
                             [](const OTGrammar &me, long tableau, long candidate) -> std::optional<bool> {
                                 if (!checkCandidate(me, tableau, candidate))
                                     return std::nullopt;
                                 return OTGrammar_isCandidateSinglyGrammatical(me, tableau, candidate);
                             }));
    one.add("Get interpretive parse...", 1,
            query<OTGrammar>(dialog("OTGrammar: Interpretive parse", noHelp(), sentence("Partial output", "")),
                             [](const OTGrammar &me, const std::string &partialOutput) -> std::optional<std::string> {
                                 // The parse comes back as a pair of numbers, not as texts: a
                                 // tableau and a candidate within it. They are looked up in the
                                 // same grammar right away, while they are still valid; removing
                                 // candidates or constraints later could make them point
                                 // elsewhere.
                                 const std::optional<OTGrammarCandidateRef> parse =
                                     OTGrammar_getInterpretiveParse(me, partialOutput);
                                 // Without a parse there are no numbers to look up, so the test
                                 // has to precede the formatting.
                                 if (!parse)
                                     return std::nullopt;
                                 // Both lines go into one answer, each with a number and its text.
                                 // A parse with tableau 2 and candidate 3 gives "Best input = 2: "
                                 // followed by that tableau's input, and on the next line "Best
                                 // output = 3: " followed by that candidate's output.
                                 return Melder_format("Best input = {}: {}\nBest output = {}: {}", parse->tableau,
                                                      me.tableaus[parse->tableau].input, parse->candidate,
                                                      me.tableaus[parse->tableau].candidates[parse->candidate].output);
                             }));
    // A text needs no range check, so the worker hands on what the grammar function returns and
    // leaves the return type to be deduced.
    one.add("Is partial output grammatical...", 1,
            query<OTGrammar>(dialog("Is partial output grammatical?", noHelp(), sentence("Partial output", "")),
                             [](const OTGrammar &me, const std::string &partialOutput) {
                                 return OTGrammar_isPartialOutputGrammatical(me, partialOutput);
                             }));
    one.add("Is partial output singly grammatical...", 1,
            query<OTGrammar>(dialog("Is partial output singly grammatical?", noHelp(), sentence("Partial output", "")),
                             [](const OTGrammar &me, const std::string &partialOutput) {
                                 return OTGrammar_isPartialOutputSinglyGrammatical(me, partialOutput);
                             }));
    // The last argument is the pattern for the name of the result, with the grammar's name in the
    // place of %s: a grammar called "NoCoda" gives "NoCoda_in".
    any.add("Generate inputs...", 0,
            convertEach<OTGrammar>(
                dialog("Generate inputs", help("OTGrammar: Generate inputs..."), natural("Number of trials", "1000")),
                evaluating<OTGrammar>([](OTGrammar &me, long trials) { return OTGrammar_generateInputs(me, trials); }),
                "%s_in"));
    any.add("Get inputs", 0, convertEach<OTGrammar>(OTGrammar_getInputs, "%s_in"));
    any.add("Measure typology", 0, convertEach<OTGrammar>(OTGrammar_measureTypology, "%s_out"));
    any.header("Evaluate");
    // Counts as a modification, unlike the commands below it that evaluate in order to give an
    // answer. It therefore goes through the wrapper for changes, and the new disharmonies are its
    // whole effect.
    one.add("Evaluate...", 0,
            modifyEach<OTGrammar>(dialog("OTGrammar: Evaluate", noHelp(), real("Evaluation noise", "2.0")),
                                  keepingWhatWasReached<OTGrammar>(OTGrammar_newDisharmonies)));
    // A query that changes the grammar: it evaluates with the given noise, so the disharmonies
    // afterwards are those of this evaluation. Asking again may give another output.
    one.add("Input to output...", 0,
            query<OTGrammar>(dialog("OTGrammar: Input to output", help("OTGrammar: Input to output..."),
                                    sentence("Input form", ""), real("Evaluation noise", "2.0")),
                             evaluating<OTGrammar>([](OTGrammar &me, const std::string &input, double noise) {
                                 return OTGrammar_inputToOutput(me, input, noise);
                             })));
    // The fields stand in the order trials, noise, input, and the worker's parameters have to
    // follow them. If the two numbers were swapped there, the code would still compile, as long
    // and double convert into each other: the defaults would then mean 2 trials with a noise of
    // 1000.
    one.add("Input to outputs...", 0,
            convertEach<OTGrammar>(
                dialog("OTGrammar: Input to outputs", help("OTGrammar: Input to outputs..."), natural("Trials", "1000"),
                       real("Evaluation noise", "2.0"), sentence("Input form", "")),
                evaluating<OTGrammar>([](OTGrammar &me, long trials, double noise, const std::string &input) {
                    // Here the values are put into the order that the grammar function expects,
                    // with the input first.
                    return OTGrammar_inputToOutputs(me, input, trials, noise);
                }),
                "%s_out"));
    // The function is used directly as the worker, so its parameters after the grammar have to
    // stay in the order of the fields: trials, then noise. If either order changes, a lambda has
    // to come in between, as in "Input to outputs...".
    any.add("To output Distributions...", 0,
            convertEach<OTGrammar>(dialog("OTGrammar: Compute output distributions",
                                          help("OTGrammar: To output Distributions..."),
                                          natural("Trials per input", "100000"), real("Evaluation noise", "2.0")),
                                   evaluating<OTGrammar>(OTGrammar_to_Distributions), "%s_out"));
    any.add("To PairDistribution...", 0,
            convertEach<OTGrammar>(dialog("OTGrammar: Compute output distributions", noHelp(),
                                          natural("Trials per input", "100000"), real("Evaluation noise", "2.0")),
                                   evaluating<OTGrammar>(OTGrammar_to_PairDistribution), "%s_out"));
    any.header("Modify ranking");
    // Ranking and disharmony are set independently of each other. With a ranking of 100 and a
    // disharmony of 90, the constraint counts as 90 in a tableau drawn before the next evaluation.
    any.add("Set ranking...", 0,
            modifyEach<OTGrammar>(dialog("OTGrammar: Set ranking", noHelp(), natural("Constraint", "1"),
                                         real("Ranking", "100.0"), real("Disharmony", "100.0")),
                                  keepingWhatWasReached<OTGrammar>(OTGrammar_setRanking)));
    any.add("Reset all rankings...", 0,
            modifyEach<OTGrammar>(dialog("OTGrammar: Reset all rankings", noHelp(), real("Ranking", "100.0")),
                                  keepingWhatWasReached<OTGrammar>(OTGrammar_reset)));
    // The labels are only text in the dialog and yield no value, so the worker receives the input,
    // the output and then the settings. settingsFields adds the learning fields at the end, and
    // withSettings packs their values into one Learning; both have to name the same list, here
    // OneDatum, or values and fields wouldn't match.
    any.add("Learn one...", 0,
            modifyEach<OTGrammar>(
                dialog("OTGrammar: Learn one", help("OTGrammar: Learn one..."), label("", "Underlying form:"),
                       sentence("Input string", ""), label("", "Adult surface form:"), sentence("Output string", ""),
                       settingsFields<Learning, Learning::OneDatum>()),
                keepingWhatWasReached<OTGrammar>(withSettings<Learning, Learning::OneDatum>(
                    [](OTGrammar &me, const std::string &input, const std::string &output, const Learning &settings) {
                        return OTGrammar_learnOne(me, input, output, settings, true, true);
                    }))));
    // Has one text instead of two, since the learner hears only a partial form. The settings again
    // come last, this time with the Chewed list in both places.
    any.add("Learn one from partial output...", 0,
            modifyEach<OTGrammar>(dialog("OTGrammar: Learn one from partial adult output", noHelp(),
                                         label("", "Partial adult surface form (e.g. overt form):"),
                                         sentence("Partial output", ""), settingsFields<Learning, Learning::Chewed>()),
                                  keepingWhatWasReached<OTGrammar>(withSettings<Learning, Learning::Chewed>(
                                      [](OTGrammar &me, const std::string &partialOutput, const Learning &settings) {
                                          return OTGrammar_learnOneFromPartialOutput(me, partialOutput, settings, true);
                                      }))));
    any.header(structureHeader);
    // The constraint is given by its name and not by its number, so one command can serve several
    // selected grammars in which the constraint has different positions.
    any.add("Remove constraint...", 1,
            modifyEach<OTGrammar>(dialog("OTGrammar: Remove constraint", noHelp(), sentence("Constraint name", "")),
                                  keepingWhatWasReached<OTGrammar>([](OTGrammar &me, const std::string &name) {
                                      return OTGrammar_removeConstraint(me, name);
                                  })));
    any.add("Remove harmonically bounded candidates...", 1,
            modifyEach<OTGrammar>(
                dialog("OTGrammar: Remove harmonically bounded candidates", noHelp(), boolean("Singly", false)),
                keepingWhatWasReached<OTGrammar>(OTGrammar_removeHarmonicallyBoundedCandidates)));
}

// ---- OTMulti ----

void addMultiActions() {
    // An OTMulti has no tableaus: its candidates form one list, and the partial forms in the
    // dialogs take the place of a tableau number in saying which of them compete.
    const ActionRows any{{&classOTMulti, 0}}, one{{&classOTMulti, 1}};
    any.add("Edit", 0, edit<OTMulti>(OTMultiEditor_create, editingNeedsWindows));
    any.add("Draw tableau...", 0,
            drawEach<OTMulti>(dialog("Draw tableau", help("OT learning"), sentence("Partial form 1", ""),
                                     sentence("Partial form 2", "")),
                              [](OTMulti &me, Graphics &g, const std::string &form1, const std::string &form2) {
                                  OTMulti_drawTableau(me, g, form1, form2);
                              }));
    any.header(headers::phoneticsQuery);
    addConstraintQueries<OTMulti>(one);
    one.add("Get number of candidates", 1, query<OTMulti>([](const OTMulti &me) { return me.numberOfCandidates; }));
    one.add("Get candidate...", 1,
            query<OTMulti>(dialog("Get candidate", noHelp(), natural("Candidate", "1")),
                           [](const OTMulti &me, long candidate) -> std::optional<std::string> {
                               if (candidate > me.numberOfCandidates)
                                   return Melder_error("'Candidate' should not exceed number of candidates.");
                               // The text is built into a string of its own, so the answer doesn't
                               // depend on the grammar's storage once the query has ended.
                               return std::string(me.textOf(candidate));
                           }));
    one.add("Get number of violations...", 1,
            query<OTMulti>(dialog("Get number of violations", noHelp(), natural("Candidate number", "1"),
                                  natural("Constraint number", "1")),
                           [](const OTMulti &me, long candidate, long constraint) -> std::optional<int> {
                               // One bound is enough before the candidate can be indexed, as there
                               // is a single candidate list. The constraint is checked separately
                               // and only matters for the marks.
                               if (candidate > me.numberOfCandidates)
                                   return Melder_error("'Candidate number' should not exceed number of candidates.");
                               if (!checkConstraint(constraint, me.numberOfConstraints))
                                   return std::nullopt;
                               return me.candidates[candidate].marks[constraint];
                           }));
    one.header("-- parse --", 1);
    one.add("Get winner...", 1,
            query<OTMulti>(
                dialog("OTMulti: Get winner", noHelp(), sentence("Partial form 1", ""), sentence("Partial form 2", "")),
                [](const OTMulti &me, const std::string &form1, const std::string &form2) -> std::optional<long> {
                    const long winner = OTMulti_getWinner(me, form1, form2);
                    // Candidates count from 1, so 0 is free to mean that there is no winner for
                    // these forms. It becomes an empty answer; otherwise a script could take 0 for
                    // a candidate number.
                    if (winner == 0)
                        return std::nullopt;
                    return winner;
                }));
    any.header("Evaluate");
    // Differs from "Get winner..." in that it first evaluates with new noise and gives a form,
    // where the other reads the current disharmonies and gives a number.
    one.add("Get output...", 0,
            query<OTMulti>(
                dialog("OTMulti: Generate optimal form", noHelp(), sentence("Partial form 1", ""),
                       sentence("Partial form 2", ""), real("Evaluation noise", "2.0")),
                evaluating<OTMulti>([](OTMulti &me, const std::string &form1, const std::string &form2, double noise) {
                    return OTMulti_generateOptimalForm(me, form1, form2, noise);
                })));
    // The dialog asks for the noise before the trials, while the generating function wants the
    // trials first. The worker's parameters follow the dialog, and the call inside turns them
    // round.
    one.add("Get outputs...", 0,
            convertEach<OTMulti>(dialog("OTMulti: Generate optimal forms", noHelp(), sentence("Partial form 1", ""),
                                        sentence("Partial form 2", ""), real("Evaluation noise", "2.0"),
                                        natural("Trials", "1000")),
                                 evaluating<OTMulti>([](OTMulti &me, const std::string &form1, const std::string &form2,
                                                        double noise, long trials) {
                                     return OTMulti_generateOptimalForms(me, form1, form2, trials, noise);
                                 }),
                                 "%s_out"));
    // Here the dialog has the trials before the noise, the reverse of "Get outputs...", so the
    // last two parameters of the worker are reversed as well. Copying one worker to the other
    // command would compile and mix up the numbers.
    any.add("To output Distribution...", 0,
            convertEach<OTMulti>(dialog("OTMulti: Compute output distribution", noHelp(),
                                        sentence("Partial form 1", ""), sentence("Partial form 2", ""),
                                        natural("Number of trials", "100000"), positive("Evaluation noise", "2.0")),
                                 evaluating<OTMulti>([](OTMulti &me, const std::string &form1, const std::string &form2,
                                                        long trials, double noise) {
                                     return OTMulti_to_Distribution(me, form1, form2, trials, noise);
                                 }),
                                 "%s_out"));
    any.header("Modify ranking");
    any.add("Set ranking...", 0,
            modifyEach<OTMulti>(dialog("OTMulti: Set ranking", noHelp(), natural("Constraint", "1"),
                                       real("Ranking", "100.0"), real("Disharmony", "100.0")),
                                keepingWhatWasReached<OTMulti>(OTMulti_setRanking)));
    any.add("Reset all rankings...", 0,
            modifyEach<OTMulti>(dialog("OTMulti: Reset all rankings", noHelp(), real("Ranking", "100.0")),
                                keepingWhatWasReached<OTMulti>(OTMulti_reset)));
    // The two partial forms come before the settings, without labels. MultiOneDatum has to be
    // named both for the fields and for the packing of their values.
    any.add("Learn one...", 0,
            modifyEach<OTMulti>(
                dialog("OTMulti: Learn one", noHelp(), sentence("Partial form 1", ""), sentence("Partial form 2", ""),
                       settingsFields<Learning, Learning::MultiOneDatum>()),
                keepingWhatWasReached<OTMulti>(withSettings<Learning, Learning::MultiOneDatum>(
                    [](OTMulti &me, const std::string &form1, const std::string &form2, const Learning &settings) {
                        return OTMulti_learnOne(me, form1, form2, settings);
                    }))));
    any.header(structureHeader);
    any.add("Remove constraint...", 1,
            modifyEach<OTMulti>(dialog("OTMulti: Remove constraint", noHelp(), sentence("Constraint name", "")),
                                keepingWhatWasReached<OTMulti>([](OTMulti &me, const std::string &name) {
                                    return OTMulti_removeConstraint(me, name);
                                })));
}

// ---- Grammars with data ----

/// Learning of the only selected grammar that may keep a history: `worker(grammar, &history, values...)` gives its
/// success; the history is listed under the grammar's name also when learning failed, and its editors are told.
template <class... V, class W>
CommandHandle learnKeepingHistory(Dialog<V...> dialog, W worker) {
    // The grammar is looked up when the command runs, not when it is registered, since the
    // selection is known only then. Inside this function, the name dialog means the parameter and
    // hides the function that builds dialogs.
    return withDialog(std::move(dialog), [worker](const V &...values) {
        OTGrammar &me = onlySelected<OTGrammar>();
        // Starts empty and is filled by the worker through the pointer. It may still be empty
        // afterwards, if no history was kept.
        Owned<OTHistory> history;
        // The result is held back instead of returned at once, because a failed run may have
        // changed rankings and left a history, and both still have to be dealt with.
        const bool learned = worker(me, &history, values...);
        lirbo_dataChanged(me);
        // Publishing stands to the left of && on purpose: with learned first, a failure would skip
        // it and the history would be lost. No history and successful learning give true; a
        // history that can't be published gives false even after successful learning. The move
        // hands the history over, so it can't be used below this line.
        const bool ok = (!history || publish(std::move(history), ownName(me))) && learned;
        // Runs whatever the outcome was, and after publishing, so that a newly listed history is
        // taken into account.
        lirbo_updateSelection();
        return ok;
    });
}

// These commands need a grammar together with other objects. The grammar arrives as the worker's
// parameter, and the worker fetches the other object itself with onlySelected. That works because
// the row asks for exactly one object of that class.
void addPairActions() {
    const ActionRows withDistributions{{&classOTGrammar, 1}, {&classDistributions, 1}};
    withDistributions.add(
        "Learn from partial outputs...", 0,
        learnKeepingHistory(dialog("OTGrammar & Distributions: Learn from partial outputs",
                                   help("OT learning 6. Shortcut to OT learning"), natural("Column number", "1"),
                                   settingsFields<Learning, Learning::ScheduledWithHistory>()),
                            withSettings<Learning, Learning::ScheduledWithHistory>(
                                [](OTGrammar &me, Owned<OTHistory> *history, long column, const Learning &settings) {
                                    // The history pointer comes right after the grammar, because
                                    // learnKeepingHistory passes it before the dialog's values;
                                    // withSettings leaves it and the column alone and packs only
                                    // what follows. The learning function wants the history last,
                                    // hence the different order in this call.
                                    return OTGrammar_Distributions_learnFromPartialOutputs(
                                        me, onlySelected<Distributions>(), column, settings, history);
                                })));
    // Although it only gives a number, this test evaluates the grammar over and over and leaves
    // other disharmonies behind, which is why the evaluating wrapper is used.
    withDistributions.add(
        "Get fraction correct...", 0,
        query<OTGrammar>(dialog("OTGrammar & Distributions: Get fraction correct...", noHelp(),
                                natural("Column number", "1"), real("Evaluation noise", "2.0"),
                                integer("Replications", "100000")),
                         evaluating<OTGrammar>([](OTGrammar &me, long column, double noise, long replications) {
                             return OTGrammar_Distributions_getFractionCorrect(me, onlySelected<Distributions>(),
                                                                               column, noise, replications);
                         })));
    const ActionRows withPairs{{&classOTGrammar, 1}, {&classPairDistribution, 1}};
    // Keeps no history, so the ordinary wrapper for changes is enough: if learning stops half-way,
    // the rankings reached so far remain and the editors are told.
    withPairs.add("Learn...", 0,
                  modifyEach<OTGrammar>(
                      dialog("OTGrammar & PairDistribution: Learn", help("OT learning 6. Shortcut to OT learning"),
                             settingsFields<Learning, Learning::Scheduled>()),
                      keepingWhatWasReached<OTGrammar>(
                          withSettings<Learning, Learning::Scheduled>([](OTGrammar &me, const Learning &settings) {
                              return OTGrammar_PairDistribution_learn(me, onlySelected<PairDistribution>(), settings);
                          }))));
    withPairs.add("Get fraction correct...", 0,
                  query<OTGrammar>(dialog("OTGrammar & PairDistribution: Get fraction correct...", noHelp(),
                                          real("Evaluation noise", "2.0"), integer("Replications", "100000")),
                                   evaluating<OTGrammar>([](OTGrammar &me, double noise, long replications) {
                                       return OTGrammar_PairDistribution_getFractionCorrect(
                                           me, onlySelected<PairDistribution>(), noise, replications);
                                   })));
    const ActionRows withStrings{{&classOTGrammar, 1}, {&classStrings, 1}};
    withStrings.add(
        "Inputs to outputs...", 0,
        convertEach<OTGrammar>(dialog("OTGrammar: Inputs to outputs", help("OTGrammar & Strings: Inputs to outputs..."),
                                      real("Evaluation noise", "2.0")),
                               evaluating<OTGrammar>([](OTGrammar &me, double noise) {
                                   return OTGrammar_inputsToOutputs(me, onlySelected<Strings>(), noise);
                               }),
                               "%s_out"));
    // The same course as learning from Distributions, but a Strings has no columns, so the worker
    // goes straight from the history pointer to the settings.
    withStrings.add("Learn from partial outputs...", 0,
                    learnKeepingHistory(dialog("OTGrammar: Learn from partial adult outputs", noHelp(),
                                               settingsFields<Learning, Learning::ChewedWithHistory>()),
                                        withSettings<Learning, Learning::ChewedWithHistory>(
                                            [](OTGrammar &me, Owned<OTHistory> *history, const Learning &settings) {
                                                return OTGrammar_learnFromPartialOutputs(me, onlySelected<Strings>(),
                                                                                         settings, history);
                                            })));
    // A count of 2 is what makes the indices 0 and 1 below valid.
    const ActionRows withTwoStrings{{&classOTGrammar, 1}, {&classStrings, 2}};
    withTwoStrings.add("Learn...", 0,
                       modifyEach<OTGrammar>(dialog("OTGrammar: Learn", help("OTGrammar & 2 Strings: Learn..."),
                                                    settingsFields<Learning, Learning::Chewed>()),
                                             keepingWhatWasReached<OTGrammar>(withSettings<Learning, Learning::Chewed>(
                                                 [](OTGrammar &me, const Learning &settings) {
                                                     // onlySelected can't serve with two objects of one
                                                     // class, so the worker asks for all selected Strings
                                                     // and gets their places in the object list, which
                                                     // objectAt turns into objects.
                                                     const std::vector<long> strings = selected<Strings>();
                                                     // The two lists aren't interchangeable: the first
                                                     // goes in as the first argument and the second as
                                                     // the next, so the order in which selected gives
                                                     // them decides which list has which part.
                                                     return OTGrammar_learn(me, objectAt<Strings>(strings[0]),
                                                                            objectAt<Strings>(strings[1]), settings);
                                                 }))));
    // OTMulti learns from pairs as OTGrammar does, but with its own list of settings,
    // MultiScheduled, and without a command that keeps a history.
    const ActionRows multiWithPairs{{&classOTMulti, 1}, {&classPairDistribution, 1}};
    multiWithPairs.add(
        "Learn...", 0,
        modifyEach<OTMulti>(
            dialog("OTMulti & PairDistribution: Learn", noHelp(), settingsFields<Learning, Learning::MultiScheduled>()),
            keepingWhatWasReached<OTMulti>(
                withSettings<Learning, Learning::MultiScheduled>([](OTMulti &me, const Learning &settings) {
                    return OTMulti_PairDistribution_learn(me, onlySelected<PairDistribution>(), settings);
                }))));
    const ActionRows multiWithStrings{{&classOTMulti, 1}, {&classStrings, 1}};
    multiWithStrings.add(
        "Get outputs...", 0,
        convertEach<OTMulti>(dialog("OTGrammar: Inputs to outputs", help("OTGrammar & Strings: Inputs to outputs..."),
                                    real("Evaluation noise", "2.0")),
                             evaluating<OTMulti>([](OTMulti &me, double noise) {
                                 // The Strings supplies the forms, so the dialog has to ask for
                                 // the noise only.
                                 return OTMulti_Strings_generateOptimalForms(me, onlySelected<Strings>(), noise);
                             }),
                             "%s_out"));
}

}  // namespace

// Fills the "New" menu, whose commands need no selection. Grammars without options are made by
// create under a fixed name; those with a dialog go through createNamed, which derives the name
// from the values chosen.
void lirbo_OT_addNewCommands() {
    const MenuRows menu("Objects", "New");
    menu.header("-- new optimality --");
    menu.header("Optimality Theory");
    menu.add("OT learning tutorial", 1, helpPage("OT learning"));
    menu.header("-- tableau grammars --", 1);
    menu.add("Create NoCoda grammar", 1, create(OTGrammar_createNoCodaGrammar, "NoCoda"));
    menu.add("Create place assimilation grammar", 1, create(OTGrammar_createPlaceAssimilationGrammar, "assimilation"));
    menu.add("Create place assimilation distribution", 1,
             create(OTGrammar_createPlaceAssimilationDistribution, "assimilation"));
    // The maker and the naming lambda receive the same values, so the lambda has to accept the
    // constraint set too, although it leaves it unused. A grammar made with the ranking "Infant"
    // is called "Infant".
    menu.add("Create tongue-root grammar...", 1,
             createNamed(dialog("Create tongue-root grammar", help("Create tongue-root grammar..."),
                                choice<OTGrammarTongueRootConstraints>("Constraint set", 1, {"Five", "Nine"}),
                                choice<OTGrammarTongueRootRanking>("Ranking", 3, tongueRootRankings)),
                         OTGrammar_createTongueRootGrammar,
                         [](OTGrammarTongueRootConstraints, OTGrammarTongueRootRanking ranking) {
                             // The enumerator's value is the index, without an offset: value 0
                             // gives "Equal" and value 3 gives "Wolof". A new ranking therefore
                             // needs its label at the same place in the list, or this would read
                             // past the end.
                             return tongueRootRankings[static_cast<size_t>(ranking)];
                         }));
    // The nine fields go to OTGrammar_createMetricsGrammar by position. Six of them are booleans,
    // so two neighbours in the wrong order would compile and build a different grammar without any
    // message.
    menu.add(
        "Create metrics grammar...", 1,
        createNamed(dialog("Create metrics grammar", noHelp(),
                           menuChoice<OTGrammarMetricsRanking>("Initial ranking", 1, metricsRankings),
                           menuChoice<OTGrammarTrochaicity>("Trochaicity constraint", 1, {"FtNonfinal", "Trochaic"}),
                           boolean("Include FootBimoraic", false), boolean("Include FootBisyllabic", false),
                           boolean("Include Peripheral", false),
                           menuChoice<OTGrammarNonfinality>("Nonfinality constraint", 1,
                                                            {"Nonfinal", "MainNonfinal", "HeadNonfinal"}),
                           boolean("Overt forms have secondary stress", true),
                           boolean("Include *Clash and *Lapse", false), boolean("Include codas", false)),
                    OTGrammar_createMetricsGrammar, [](OTGrammarMetricsRanking initialRanking, const auto &...) {
                        // Only the initial ranking decides the name; the parameter pack takes the
                        // other eight values and drops them. Two grammars with the same ranking
                        // but different options get the same name.
                        return metricsRankings[static_cast<size_t>(initialRanking)];
                    }));
}

// Registers what can be done with selected objects, in contrast to the creation commands above.
void lirbo_OT_addActions() {
    addGrammarActions();
    // An OTHistory, which the learning commands can leave in the list, gets the commands for
    // tables of real numbers and has none of its own here.
    lirbo_addTableOfRealCommands(classOTHistory);
    addMultiActions();
    addPairActions();
}
