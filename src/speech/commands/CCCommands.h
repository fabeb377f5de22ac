#pragma once

#include "sys/Thing.h"

/// The actions that every kind of cepstral coefficients shares: painting, the level against time, the frame
/// sampling, the coefficients as a Matrix, and the distances of two of one kind for time warping.
void lirbo_CC_addCommonActions(const ClassRecord &klas);
/// The actions of selected MFCC objects: help, the shared set, and the conversion back to a MelFilter.
void lirbo_MFCC_addActions();
