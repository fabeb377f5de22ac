/*
 * Registers the commands of AffineTransform and Procrustes and the two that compute such a
 * transform from a pair of Configurations. What the two transform classes share is registered by
 * one helper, called with the class record in question; its handlers see the object as an
 * AffineTransform in both cases. The element queries check the upper bounds against the size of
 * the transform before reading it. The remaining commands are conversions that make new objects.
 */
#include "stats/commands/ProcrustesCommands.h"

#include "shell/Commands.h"
#include "stats/commands/Reports.h"
#include "stats/scaling/Procrustes.h"
#include "sys/melder/Error.h"

using namespace commands;

namespace {

/// The queries of the transformation and the translation, and "Invert", for `klas` (AffineTransform or Procrustes).
void lirbo_AffineTransform_addCommonActions(const ClassRecord &klas) {
    // The queries need a single object to answer for, while "Invert" works on any number, so two
    // row sets are used.
    const ActionRows any{{&klas, 0}}, one{{&klas, 1}};
    any.header(headers::query);
    one.add("Get transformation element...", 1,
            withDialog(dialog("AffineTransform: Get transformation element", help("Procrustes"),
                              natural("Row number", "1"), natural("Column number", "1")),
                       [](long row, long column) -> bool {
                           const AffineTransform &me = onlySelected<AffineTransform>();
                           // Natural numbers exclude values below 1, so only the upper bound is
                           // left to check. Row and column are both held against n because the
                           // matrix is square, with indexes 1 to n: for n = 2, row 3 is refused
                           // and [2][2] is the last element.
                           if (row > me.n)
                               return Melder_error("Row number must not exceed number of rows.");
                           if (column > me.n)
                               return Melder_error("Column number must not exceed number of columns.");
                           answer(me.r[row][column], {});
                           return true;
                       }),
            headers::query);
    one.add("Get translation element...", 1,
            withDialog(dialog("AffineTransform: Get translation element", help("Procrustes"), natural("Index", "1")),
                       [](long index) -> bool {
                           const AffineTransform &me = onlySelected<AffineTransform>();
                           // The translation has one element for each dimension, numbered from 1
                           // to n, so the same n limits the index.
                           if (index > me.n)
                               return Melder_error("Index must not exceed number of elements.");
                           answer(me.t[index], {});
                           return true;
                       }),
            headers::query);
    // The inverse is computed from the AffineTransform part for both classes, and "a" gives
    // "a_inverse".
    any.add("Invert", 0, convertEach<AffineTransform>(AffineTransform_invert, "%s_inverse"));
}

}  // namespace

// Needs exactly one Configuration and one object of the given class. The handler takes the second
// object as an AffineTransform, so a klas passed here has to be that class or one derived from it.
void lirbo_AffineTransform_addConfigurationCommand(const ClassRecord &klas) {
    ActionRows{{&classConfiguration, 1}, {&klas, 1}}.add(
        "To Configuration", 0,
        convertPairNamed<Configuration, AffineTransform>(Configuration_and_AffineTransform_to_Configuration,
                                                         resultsOwnName));
}

void lirbo_AffineTransform_addActions() {
    ActionRows{{&classAffineTransform, 0}}.add("AffineTransform help", 0, helpPage("AffineTransform"));
    lirbo_AffineTransform_addCommonActions(classAffineTransform);
}

void lirbo_Procrustes_addActions() {
    const ActionRows any{{&classProcrustes, 0}}, one{{&classProcrustes, 1}};
    any.add("Procrustes help", 0, helpPage("Procrustes"));
    // The shared commands come first because they add the query header, after which "Get scale" is
    // placed.
    lirbo_AffineTransform_addCommonActions(classProcrustes);
    // The scale s is read from the Procrustes itself, so this query is not among the shared ones.
    one.add("Get scale", 1, query<Procrustes>([](const Procrustes &me) { return me.s; }), headers::query);
    // Both extractions use functions written for AffineTransform, but are registered for
    // Procrustes alone.
    any.add("Extract transformation matrix", 0, convertEach<Procrustes>(AffineTransform_extractMatrix));
    any.add("Extract translation vector", 0, convertEach<Procrustes>(AffineTransform_extractTranslationVector));
}

// The header is shown for any number of Configurations, the commands below it only for exactly
// two, since a transform maps one onto the other.
void lirbo_Configuration_addMatchCommands() {
    const ActionRows any{{&classConfiguration, 0}}, two{{&classConfiguration, 2}};
    any.header("Match configurations - ");
    // The name puts the second object first: with "a" and "b" selected in list order, the result
    // is "b_to_a". The naming function gets the dialog's flag as well but has no use for it.
    two.add("To Procrustes...", 1,
            convertTwoNamed<Configuration>(
                dialog("Configuration & Configuration: To Procrustes",
                       help("Configuration & Configuration: To Procrustes..."), boolean("Orthogonal transform", false)),
                Configurations_to_Procrustes,
                [](const std::string &x, const std::string &y, bool) { return y + "_to_" + x; }));
    two.add("To AffineTransform (congruence)...", 1,
            convertTwoNamed<Configuration>(dialog("Configurations: To AffineTransform (congruence)",
                                                  help("Configurations: To AffineTransform (congruence)..."),
                                                  natural("Maximum number of iterations", "50"),
                                                  positive("Tolerance", "1e-6")),
                                           Configurations_to_AffineTransform_congruence, resultsOwnName));
}
