#pragma once

/// Registers the statistics library once at start-up, after the phonetics library, whose menu entries its own entries
/// follow: the classes that files name, the file types, the fixed menu commands, the actions of each class in the
/// order of their buttons, then the same of multidimensional scaling, and the manual pages. Without the manual pages
/// only to measure what they cost at start-up.
void lirbo_stats_init(bool withManualPages = true);
