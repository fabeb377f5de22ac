#pragma once

/// Registers the speech-signal library once at start-up, last, after the statistics library, whose shared action sets
/// it uses: the classes that files name, the actions of each class in the order of their buttons, with the listening
/// experiments' commands last (those that run experiments and analyse their results, and two of `Categories`), and
/// the manual pages, "ExperimentMFC" among them. Without the manual pages only to measure what they cost at start-up.
void lirbo_speech_init(bool withManualPages = true);
