#pragma once

#include "shell/Command.h"

/// "Create TextGrid..." in the New menu.
void lirbo_TextGrid_addNewCommands();
/// The actions of selected TextGrids: help, writing, drawing, the queries of tiers, intervals, points and labels,
/// the modifications, and extracting and merging.
void lirbo_TextGrid_addActions();
/// The drawings of a TextGrid with a Pitch: the texts of one tier on the contour, or the contour above the tiers, in
/// five frequency scales, drawn or speckled.
void lirbo_TextGrid_addPitchActions();
/// The actions of a TextGrid with a Sound (drawing both, cutting the Sound at the intervals of a tier, making the
/// domains equal), with a LongSound (scaling its times) or with tiers (appending them).
void lirbo_TextGrid_addMultipleClassActions();
/// "Into TextGrid": a TextGrid named "grid" with copies of all selected tiers, in list order, over the union of
/// their domains. One command, which the tier classes register.
CommandHandle lirbo_TextGrid_intoTextGridCommand();
