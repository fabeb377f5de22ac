/*
 * Registers the menu rows of text tiers: one function adds the file reader, the other the actions
 * on selected tiers. Rows are registered in call order, and a header call opens the group that the
 * following add calls fill. The callbacks hold little logic; they pass dialog values to the
 * TextTier functions, mostly through templates that visit the selected tiers.
 */
#include "fon/TextTierCommands.h"

#include "annotation/textgrid/TextGridConversions.h"
#include "annotation/textgrid/TextGridFiles.h"
#include "fon/StandardSets.h"
#include "fon/TextGridCommands.h"
#include "shell/Commands.h"
#include "sys/melder/Error.h"

#include <cmath>

#include <string>

using namespace commands;

void lirbo_TextTier_addReadCommands() {
    const MenuRows read("Objects", "Read");
    read.header("Read from special tier file...");
    read.add("Read TextTier from Xwaves...", 1, readFile("Read TextTier from Xwaves", TextTier_readFromXwaves));
}

void lirbo_TextTier_addActions() {
    const ActionRows tiers{{&classTextTier, 0}};
    tiers.add("TextTier help", 0, helpPage("TextTier"));
    tiers.header("Query -          ");
    lirbo_addTierQueries(classTextTier);
    tiers.header("Modify -          ");
    lirbo_addPointRemovalCommands(classTextTier);
    tiers.add("Add point...", 1,
              modifyEach<TextTier>(dialog("TextTier: Add point", help("TextTier: Add point..."),
                                          real("Time (s)", "0.5"), sentence("Text", "")),
                                   [](TextTier &me, double time, const std::string &text) {
                                       // This test comes before TextTier_addPoint, so a refused
                                       // time leaves the tier untouched. It refuses infinities as
                                       // well as NaN.
                                       if (!std::isfinite(time))  // it would have no place in the order
                                           return static_cast<bool>(
                                               Melder_error("Cannot add a point at an undefined time."));
                                       TextTier_addPoint(me, time, text);
                                       return true;
                                   }));
    tiers.header("Analyse");
    tiers.add("Get points...", 0,
              withDialog(dialog("Get points", noHelp(), sentence("Text", "")), [](const std::string &text) {
                  // Gives one result per selected tier, named after the searched text. A failure
                  // leaves the loop at once, before the selection update, with the results of
                  // earlier tiers already handed to publish.
                  for (long position : selected<TextTier>())
                      if (!publish(TextTier_getPoints(objectAt<TextTier>(position), text), text))
                          return false;
                  // The comma runs the update for its effect only; the lambda's result is true.
                  return lirbo_updateSelection(), true;
              }));
    tiers.header("Collect");
    tiers.add("Into TextGrid", 0, lirbo_TextGrid_intoTextGridCommand());
    tiers.header("Convert");
    tiers.add("Down to PointProcess", 0,
              convertEach<TextTier>([](const TextTier &me) { return AnyTier_downto_PointProcess(me); }));
    tiers.add("Down to TableOfReal (any)", 0, convertEach(TextTier_downto_TableOfReal_any));
    tiers.add("Down to TableOfReal...", 0,
              convertEach<TextTier>(
                  dialog("TextTier: Down to TableOfReal", noHelp(), sentence("Label", "")),
                  [](const TextTier &me, const std::string &label) { return TextTier_downto_TableOfReal(me, label); }));
}
