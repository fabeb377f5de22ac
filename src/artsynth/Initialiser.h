#pragma once

/// Registers the articulatory-synthesis library once at start-up, after the optimality-theory library: the classes
/// that files name, the fixed menu commands, the actions of each class in the order of their buttons, and the manual
/// pages. Without the manual pages only to measure what they cost at start-up.
void lirbo_artsynth_init(bool withManualPages = true);
