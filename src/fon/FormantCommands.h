#pragma once

/// The actions of selected Formant objects: help, drawing, the frame queries and the formant queries, sorting and the
/// formulas, the tracker and the conversions to a FormantTier and a Matrix.
void lirbo_Formant_addActions();
/// The actions of a Formant with a PointProcess ("To FormantTier") and with a Sound ("Filter", "Filter (no scale)").
void lirbo_Formant_addPairActions();
