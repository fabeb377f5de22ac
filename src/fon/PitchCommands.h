#pragma once

/// The actions of selected Pitch objects: help, drawing and speckling in five frequency scales, the queries, the
/// formula, and the conversions to pulses, a PitchTier and a Matrix. The phonetics initialiser registers them in the
/// place of the Pitch among its classes.
void lirbo_Pitch_addActions();
