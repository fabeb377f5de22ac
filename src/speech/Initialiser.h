#pragma once

/// Registers the speech-signal library once at start-up, after the statistics library, whose shared action sets it
/// uses: the classes that files name, the actions of each class in the order of their buttons, and the manual pages.
/// Without the manual pages only to measure what they cost at start-up.
void lirbo_LPC_init(bool withManualPages = true);

/// Makes the library's classes readable by name; the initialiser calls it, and tests that read files.
void Speech_initLibrary();

/// Registers the listening experiments last at start-up: `ExperimentMFC` and `ResultsMFC` readable by name, the
/// commands that run experiments and analyse their results, two commands of `Categories`, and the manual page
/// "ExperimentMFC".
void lirbo_Experiment_init(bool withManualPages = true);
