/*
 * Registers the commands for selected Strings and TextGrid objects. Most pair a dialog with a
 * worker: the values of the fields reach the worker or lambda in the order in which the dialog
 * lists them, so the two lists must change together. Commands that need more than one object at
 * once fetch the selection themselves, publish their result and then update the selection. The
 * title at the end of many calls names the command after which the new one is placed, which makes
 * the order of the calls matter.
 */
#include "stats/commands/StringsStatsCommands.h"

#include "annotation/strings/Strings.h"
#include "annotation/textgrid/TextGrid.h"
#include "annotation/textgrid/TextGridEditing.h"
#include "shell/Commands.h"
#include "stats/classification/Categories.h"
#include "stats/classification/OrderedOfString.h"
#include "stats/classification/Permutation.h"
#include "sys/melder/Error.h"

#include <string>
#include <vector>

using namespace commands;

void lirbo_Strings_addStatisticsActions() {
    const ActionRows any{{&classStrings, 0}}, one{{&classStrings, 1}};
    any.add("To Categories", 0, convertEach<Strings>(Strings_to_Categories));
    // All selected Strings go into one result, so the objects are gathered first; the list only
    // borrows them. When publishing fails, the command returns false before the selection is
    // updated.
    any.add("Append", 0, plain([] {
                BorrowedList<const Strings> list;
                for (long position : selected<Strings>())
                    list.push_back(&objectAt<Strings>(position));
                if (!publish(Strings_append(list), "appended"))
                    return false;
                return lirbo_updateSelection(), true;
            }));
    // The lambda is there to swap arguments: the dialog asks for the index first, while the worker
    // takes the text before the index.
    one.add("Set string...", 0,
            modifyEach<Strings>(
                dialog("Strings: Set string", noHelp(), natural("Index", "1"), sentence("String", "")),
                [](Strings &me, long index, const std::string &text) { return Strings_setString(me, text, index); }),
            "Genericize");
    any.add(
        "Change...", 0,
        convertEach<Strings>(
            dialog("Strings: Change", help("Strings: Change"), sentence("Search", "a"), sentence("Replace", "a"),
                   integer("Replace limit", "0 (=unlimited)"),
                   choice<bool>("Search and replace are:", 1, {"Literals", "Regular Expressions"})),
            [](const Strings &me, const std::string &search, const std::string &replace, long limit, bool isRegexp) {
                // The worker reports two counts through these references; the command needs
                // neither and drops them.
                long numberOfMatches = 0, numberOfStringMatches = 0;
                return Strings_change(me, search, replace, limit, numberOfMatches, numberOfStringMatches, isRegexp);
            }),
        "Set string...");
    any.add("Extract part...", 0,
            convertEach<Strings>(
                dialog("Strings: Extract part", noHelp(), natural("From index", "1"), natural("To index", "1")),
                Strings_extractPart),
            "Change...");
    any.add("To Permutation...", 0,
            convertEach<Strings>(dialog("Strings: To Permutation", noHelp(), boolean("Sort", true)),
                                 Strings_to_Permutation),
            "To Distributions");
    ActionRows{{&classStrings, 1}, {&classPermutation, 1}}.add(
        "Permute strings", 0, plain([] {
            // The row asks for one Strings, so the front position is the one meant. It is kept
            // because it gives both the object and the name for the result.
            const long position = selected<Strings>().front();
            if (!publish(
                    Strings_and_Permutation_permuteStrings(objectAt<Strings>(position), onlySelected<Permutation>()),
                    lirbo_getObjectName(position)))
                return false;
            return lirbo_updateSelection(), true;
        }));
}

void lirbo_TextGrid_addStatisticsActions() {
    const ActionRows any{{&classTextGrid, 0}}, one{{&classTextGrid, 1}};
    // The label field carries no value, so the lambda has two parameters for three fields.
    any.add("Extend time...", 1,
            modifyEach<TextGrid>(
                dialog("TextGrid: Extend time", noHelp(), label("", ""), positive("Extend domain by (s)", "1.0"),
                       choice<bool>("At", 1, {"End", "Start"})),
                [](TextGrid &me, double extension, bool atStart) { TextGrid_extendTime(me, extension, atStart); }),
            "Scale times...");
    one.add("Set tier name...", 1,
            modifyEach<TextGrid>(
                dialog("TextGrid: Set tier name", noHelp(), natural("Tier number:", "1"), sentence("Name", "")),
                [](TextGrid &me, long tier, const std::string &name) {
                    // With a 32-bit int, a tier number of 4294967297 would narrow to 1 and rename
                    // the wrong tier; comparing as long first rejects it. The cast to bool gives
                    // this return the same type as the one below, which a lambda without a
                    // declared return type needs.
                    if (tier > me.numberOfTiers())  // before the narrowing to the worker's int
                        return static_cast<bool>(
                            Melder_error("TextGrid_renameTier: Tier number ({}) should not be larger than the "
                                         "number of tiers ({}).",
                                         tier, me.numberOfTiers()));
                    return TextGrid_renameTier(me, static_cast<int>(tier), name);
                }),
            "Remove tier...");
}
