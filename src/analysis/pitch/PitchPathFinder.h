#pragma once

// The choice of one candidate per frame of a `Pitch`: the one on the best-scoring path through all frames, found by
// dynamic programming over local scores and transition costs, and moved to the first place of its frame.

#include "analysis/pitch/Pitch.h"

/// Reorders the candidates of every frame so that the first lies on the best path, and stores `ceiling`. A candidate
/// scores its strength, less octaveCost per octave below the ceiling; the unvoiced choice scores voicingThreshold,
/// and up to 2 more in frames whose intensity is below silenceThreshold. A transition costs octaveJumpCost per octave
/// between voiced candidates and voicedUnvoicedCost between a voiced and an unvoiced one, both per 10 ms of time step.
/// With pullFormants, candidates up to twice the ceiling take part in the path, but frames that end up there are made
/// unvoiced. Frequencies, strengths and intensities are not changed. False after a message if memory runs out; the
/// candidates are then untouched.
[[nodiscard]] bool Pitch_pathFinder(Pitch &me, double silenceThreshold, double voicingThreshold, double octaveCost,
                                    double octaveJumpCost, double voicedUnvoicedCost, double ceiling,
                                    bool pullFormants);
