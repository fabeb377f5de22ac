#pragma once

// The candidate lists of pitch frames as the spectral pitch analyses fill them: a few of the strongest peaks besides
// the unvoiced candidate, with the strengths scaled to a voicing value at the end.

#include "analysis/pitch/Pitch.h"

/// Empties the candidate list, with room for maxnCandidates.
void Pitch_Frame_clearCandidates(Pitch_Frame &me, long maxnCandidates);
/// Appends the candidate while the frame has fewer than maxnCandidates; otherwise it replaces the weakest voiced
/// candidate (the first of equals) unless it is weaker still. The unvoiced candidate is never replaced.
void Pitch_Frame_addPitch(Pitch_Frame &me, double frequency, double strength, long maxnCandidates);
/// The strongest voiced candidate (the first of equals); candidate 1 if the frame has no voiced one.
Pitch_Candidate Pitch_Frame_getPitch(const Pitch_Frame &me);
/// Scales the strengths so that the strongest becomes `maximum`, and moves it to the front; when maximum lies below
/// the unvoiced criterion the first unvoiced candidate (if any) goes to the front instead.
void Pitch_Frame_resizeStrengths(Pitch_Frame &me, double maximum, double unvoicedCriterion);
