#pragma once

// The commands of lists of texts, word lists and spelling checkers, with the fixed commands that make a list of texts
// from a folder or a text file.

/// "Create Strings as file list..." in the "New" menu.
void lirbo_Strings_addNewCommands();
/// "Read Strings from raw text file..." in the "Read" menu.
void lirbo_Strings_addReadCommands();
/// The actions of Strings, WordList and SpellingChecker, each alone.
void lirbo_Strings_addActions();
/// The actions of a SpellingChecker selected with a WordList, a SortedSetOfString or a Strings.
void lirbo_SpellingChecker_addPairActions();
