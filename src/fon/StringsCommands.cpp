/*
 * Registers the commands that create, read, query and convert Strings, WordList and
 * SpellingChecker objects. Two entry functions add to the New and Read menus of the Objects
 * window; the other two attach actions to selected classes. The conversions form a chain: a
 * Strings becomes a WordList, a WordList becomes a SpellingChecker, and extraction leads back to
 * the word list. The pair actions put a changed word list or user dictionary back into an existing
 * checker. Workers either receive the object from their wrapper or fetch it with onlySelected,
 * which relies on the selection counts given in the row.
 */
#include "fon/StringsCommands.h"

#include "annotation/stats/Distributions.h"
#include "annotation/strings/SpellingChecker.h"
#include "annotation/strings/Strings.h"
#include "annotation/strings/WordList.h"
#include "gui/UiForm.h"
#include "shell/Commands.h"
#include "sys/files/MelderFile.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <string>
#include <utility>

using namespace commands;

void lirbo_Strings_addNewCommands() {
    // The dialog yields two strings, since labels give no value; the worker ignores the name and
    // uses the path. The static cast after this is not checked at run time, so it holds as long as
    // create() with a dialog returns a FormCommand.
    CommandHandle fileList =
        create(dialog("Create Strings as file list", help("Create Strings as file list..."),
                      sentence("Name", "fileList"), label("", "Path:"), text("path", "/home/me/sounds/*.aifc")),
               [](const std::string &, const std::string &path) { return Strings_createAsFileList(path); });
    // The first showing, and only that one, offers the sound files in the folder that is current by then.
    std::static_pointer_cast<FormCommand>(fileList)->setBeforeShowing([shown = false](UiForm &form) mutable {
        // exchange returns the old flag and sets it in one step: false on the first showing, which
        // goes on, and true later, which returns and leaves the path field alone. The flag lives
        // inside the lambda, which must be mutable for this.
        if (std::exchange(shown, true))
            return;
        // The folder is read at showing time, not at registration, so a change of folder in
        // between counts.
        std::string folder = Melder_getDefaultDir().path;
        if (!folder.ends_with('/'))
            folder += '/';
        UiForm_setString(form, "path", folder + "*.wav");
    });
    MenuRows("Objects", "New").add("Create Strings as file list...", 0, fileList);
}

void lirbo_Strings_addReadCommands() {
    MenuRows("Objects", "Read")
        .add("Read Strings from raw text file...", 0,
             readFile("Read Strings from raw text file", Strings_readFromRawTextFile));
}

namespace {

void addStringsActions() {
    // The number beside a class is how many objects must be selected: 0 stands for any number, 1
    // and 2 for exactly that many.
    const ActionRows any{{&classStrings, 0}}, one{{&classStrings, 1}}, two{{&classStrings, 2}};
    any.add("Strings help", 0, helpPage("Strings"));
    one.add("Write to raw text file...", 0,
            writeFile<Strings>("Write Strings to text file", "txt", Strings_writeToRawTextFile));
    any.header("Query");
    two.add("Equal?", 0, plain([] {
                // The vector holds positions in the object list, not objects. Reading both[0] and
                // both[1] without a size test depends on this row being registered for exactly two
                // Strings.
                const std::vector<long> both = selected<Strings>();
                Melder_information("{}", Data_equal(objectAt<Strings>(both[0]), objectAt<Strings>(both[1])) ? 1 : 0);
                return true;
            }));
    one.add("Get number of strings", 0, query<Strings>([](const Strings &me) { return me.numberOfStrings; }));
    // An index past the end and an entry without a value both give an empty answer, so the caller
    // cannot tell them apart. In a list of 3, index 4 never reaches the array.
    one.add("Get string...", 0,
            query<Strings>(dialog("Get string", noHelp(), natural("Index", "1")), [](const Strings &me, long index) {
                return index <= me.numberOfStrings ? me.strings[index].value_or(std::string()) : std::string();
            }));
    any.header("Modify");
    // Randomize, Sort and Genericize change the selected objects themselves; a user who needs the
    // old order must copy the object beforehand.
    any.add("Randomize", 0, modifyEach<Strings>(Strings_randomize));
    any.add("Sort", 0, modifyEach<Strings>(Strings_sort));
    any.add("Genericize", 0, modifyEach<Strings>(Strings_genericize));
    any.header("Analyze");
    any.add("To Distributions", 0, convertEach<Strings>(Strings_to_Distributions));
    any.header("Synthesize");
    any.add("To WordList", 0, convertEach<Strings>(Strings_to_WordList));
}

void addWordListActions() {
    const ActionRows any{{&classWordList, 0}}, one{{&classWordList, 1}};
    any.header("Query");
    one.add("Has word...", 0,
            query<WordList>(dialog("Does word occur in list?", help("WordList"), sentence("Word", "")),
                            [](const WordList &me, const std::string &word) {
                                // The cast makes the answer a number, 1 or 0, which scripts can
                                // use in a condition.
                                return static_cast<long>(WordList_hasWord(me, word));
                            }));
    any.header("Analyze");
    any.add("To Strings", 0, convertEach<WordList>(WordList_to_Strings));
    any.header("Synthesize");
    // The creating function takes the word list as its one argument and so serves directly as the
    // converter.
    any.add("Up to SpellingChecker", 0, convertEach<WordList>(SpellingChecker_create));
}

/// The dialog always shows the settings of the selected checker; OK stores the twelve values back (texts as copies,
/// empty ones empty rather than absent).
CommandHandle editCommand() {
    // The first callback fills the form by field name, the second receives the values by position.
    // A new setting therefore needs a field here, a line in the filler, a parameter at the
    // matching place and an assignment. Neighbours of the same type, such as the two caps settings
    // or the last three texts, can be swapped without a compile error.
    return settings(
        dialog("Edit spelling checker", help("SpellingChecker"), label("", "-- Syntax --"),
               sentence("Forbidden strings", ""), boolean("Check matching parentheses", false),
               sentence("Separating characters", ""), boolean("Allow all parenthesized", false),
               label("", "-- Capitals --"), boolean("Allow all names", false), sentence("Name prefixes", ""),
               boolean("Allow all abbreviations", false), label("", "-- Capitalization --"),
               boolean("Allow caps sentence-initially", false), boolean("Allow caps after colon", false),
               label("", "-- Word parts --"), sentence("Allow all words containing", ""),
               sentence("Allow all words starting with", ""), sentence("Allow all words ending in", "")),
        [](UiForm &form) {
            const SpellingChecker &me = onlySelected<SpellingChecker>();
            // A form field holds plain text and cannot show an absent value, so an absent one
            // appears as an empty field.
            auto text = [](const OptionalText &t) { return t.value_or(std::string()); };
            // The names here must equal those in the dialog letter for letter, as they are the
            // keys by which the form finds its fields.
            UiForm_setString(form, "Forbidden strings", text(me.forbiddenStrings));
            // Boolean fields are filled through the integer setter, with 0 for off and 1 for on.
            UiForm_setInteger(form, "Check matching parentheses", me.checkMatchingParentheses);
            UiForm_setString(form, "Separating characters", text(me.separatingCharacters));
            UiForm_setInteger(form, "Allow all parenthesized", me.allowAllParenthesized);
            UiForm_setInteger(form, "Allow all names", me.allowAllNames);
            UiForm_setString(form, "Name prefixes", text(me.namePrefixes));
            UiForm_setInteger(form, "Allow all abbreviations", me.allowAllAbbreviations);
            UiForm_setInteger(form, "Allow caps sentence-initially", me.allowCapsSentenceInitially);
            UiForm_setInteger(form, "Allow caps after colon", me.allowCapsAfterColon);
            UiForm_setString(form, "Allow all words containing", text(me.allowAllWordsContaining));
            UiForm_setString(form, "Allow all words starting with", text(me.allowAllWordsStartingWith));
            UiForm_setString(form, "Allow all words ending in", text(me.allowAllWordsEndingIn));
        },
        [](const std::string &forbidden, bool parentheses, const std::string &separators, bool parenthesized,
           bool names, const std::string &prefixes, bool abbreviations, bool capsInitially, bool capsAfterColon,
           const std::string &containing, const std::string &startingWith, const std::string &endingIn) {
            // The checker is fetched again rather than kept from the filling step, so the values
            // go to the one selected when OK is given.
            SpellingChecker &me = onlySelected<SpellingChecker>();
            me.forbiddenStrings = forbidden;
            me.checkMatchingParentheses = parentheses;
            me.separatingCharacters = separators;
            me.allowAllParenthesized = parenthesized;
            me.allowAllNames = names;
            me.namePrefixes = prefixes;
            me.allowAllAbbreviations = abbreviations;
            me.allowCapsSentenceInitially = capsInitially;
            me.allowCapsAfterColon = capsAfterColon;
            me.allowAllWordsContaining = containing;
            me.allowAllWordsStartingWith = startingWith;
            me.allowAllWordsEndingIn = endingIn;
            // Comes after the last assignment so that whoever is told sees the complete new
            // settings rather than a mixture.
            lirbo_dataChanged(me);
            return true;
        });
}

void addSpellingCheckerActions() {
    const ActionRows any{{&classSpellingChecker, 0}}, one{{&classSpellingChecker, 1}};
    one.add("Edit...", 0, editCommand());
    any.header("Query");
    one.add("Is word allowed...", 0,
            query<SpellingChecker>(dialog("Is word allowed?", help("SpellingChecker"), sentence("Word", "")),
                                   [](const SpellingChecker &me, const std::string &word) {
                                       // The answer starts with a digit and adds the wording for
                                       // human readers, so it is a string and not a number.
                                       return std::string(SpellingChecker_isWordAllowed(me, word) ? "1 (allowed)"
                                                                                                  : "0 (not allowed)");
                                   }));
    one.add("Next not allowed word...", 0,
            withDialog(dialog("Next not allowed word?", help("SpellingChecker"), label("", "Sentence:"),
                              text("sentence", ""), integer("Starting character", "0")),
                       [](const std::string &sentence, long start) {
                           // The start is an offset counted from 0, and the end of the sentence
                           // itself is allowed: for "the cat", with size 7, the values 0 to 7
                           // pass, while -1 and 8 are refused. The casts to bool give all returns
                           // of this lambda one type, which its deduced return type requires.
                           if (start < 0)
                               return static_cast<bool>(Melder_error("Starting character should be 0 or positive."));
                           if (start > static_cast<long>(sentence.size()))
                               return static_cast<bool>(
                                   Melder_error("Starting character should not exceed end of sentence."));
                           // The search returns an optional word; when no further word is
                           // disallowed, the answer is an empty text.
                           const auto word =
                               SpellingChecker_findNextDisallowedWord(onlySelected<SpellingChecker>(), sentence, start);
                           Melder_information("{}", word.value_or(std::string()));
                           return true;
                       }));
    any.header("Modify");
    // The word goes into the user dictionary of every selected checker, not into its word list.
    any.add("Add new word...", 0,
            modifyEach<SpellingChecker>(
                dialog("Add word to user dictionary", help("SpellingChecker"), sentence("New word", "")),
                [](SpellingChecker &me, const std::string &word) { SpellingChecker_addToUserDictionary(me, word); }));
    any.header("Analyze");
    // The return type is spelled out because the error and the extracted list have different types
    // and must both convert to an owned WordList. The test comes first because a checker can exist
    // without a word list.
    any.add("Extract WordList", 0, convertEach<SpellingChecker>([](const SpellingChecker &me) -> Owned<WordList> {
                if (!me.wordList)
                    return Melder_error("This spelling checker does not contain a word list.");
                return SpellingChecker_extractWordList(me);
            }));
    any.add("Extract user dictionary", 0, convertEach<SpellingChecker>(SpellingChecker_extractUserDictionary));
}

}  // namespace

// The calls are independent, as each helper registers rows for its own class.
void lirbo_Strings_addActions() {
    addSpellingCheckerActions();
    addStringsActions();
    addWordListActions();
}

void lirbo_SpellingChecker_addPairActions() {
    // Both classes must be selected, one object of each. The objects are then found by type, so
    // the order in which the user selected them does not matter.
    ActionRows{{&classSpellingChecker, 1}, {&classWordList, 1}}.add(
        "Replace WordList", 0, plain([] {
            SpellingChecker_replaceWordList(onlySelected<SpellingChecker>(), onlySelected<WordList>());
            return true;
        }));
    ActionRows{{&classSpellingChecker, 1}, {&classSortedSetOfString, 1}}.add(
        "Replace user dictionary", 0, plain([] {
            // The checker is taken by non-const reference because it is changed in place; the
            // change is announced after the dictionary has been replaced.
            SpellingChecker &me = onlySelected<SpellingChecker>();
            SpellingChecker_replaceUserDictionary(me, onlySelected<SortedSetOfString>());
            lirbo_dataChanged(me);
            return true;
        }));
    // This pair has no direct replacement, since the checker takes a WordList and not a Strings.
    // The row just shows the route: "To WordList" first, then "Replace WordList" with the result.
    ActionRows{{&classSpellingChecker, 1}, {&classStrings, 1}}.add(
        "Replace word list?", 0,
        hint("To replace the checker's word list\nby the contents of a Strings object:\n1. select the Strings;\n"
             "2. convert to a WordList object;\n3. select the SpellingChecker and the WordList;\n4. choose Replace."));
}
