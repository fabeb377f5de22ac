#pragma once

/// "Read IntervalTier from Xwaves..." in the Read menu, under "Read from special tier file...".
void lirbo_IntervalTier_addReadCommands();
/// The actions of selected IntervalTiers: help, collecting into a TextGrid, and the times of intervals with a text as
/// pulses or as a table.
void lirbo_IntervalTier_addActions();
/// With a PointProcess: moving the pulses at the starts or ends of intervals into them; with TextTiers: collecting.
void lirbo_IntervalTier_addMultipleClassActions();
