#pragma once

/// The actions of selected Pitch objects: help, playing, drawing and speckling in five frequency scales, the queries
/// (also of two Pitches), the formula, and the conversions to pulses, sounds, other Pitches, a PitchTier and a Matrix.
/// The phonetics initialiser registers them in the place of the Pitch among its classes.
void lirbo_Pitch_addActions();
/// The actions of a Pitch with an Intensity (the phonetogram), with a PitchTier, with pulses (and a Sound: the voice
/// report) and with a Sound.
void lirbo_Pitch_addPairActions();
/// "To PitchTier..." of a Pitch with a TextTier: the contour at the tier's points; after the drawings of a Pitch with a
/// TextGrid.
void lirbo_Pitch_addTextTierActions();
