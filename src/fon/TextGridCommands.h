#pragma once

#include "gui/Command.h"

/// "Create TextGrid..." in the New menu.
void lirbo_TextGrid_addNewCommands();
/// The rows of a selected Sound that make a TextGrid or a TextTier over its domain, or chain Sounds with a TextGrid
/// of their names ("Concatenate recoverably"); after the Sound's own rows, among which they take their places.
void lirbo_TextGrid_addSoundActions();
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
