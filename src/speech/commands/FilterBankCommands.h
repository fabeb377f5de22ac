#pragma once

#include "sys/Thing.h"

/// The actions that every filter bank shares: the matrix drawings, the frequency scales, the frame and frequency
/// queries, the intensity equalisation, the conversions to an Intensity and a Matrix, and the copying of frames into
/// a TableOfReal.
void lirbo_FilterBank_addCommonActions(const ClassRecord &klas);
/// The actions of selected BarkFilter, MelFilter and FormantFilter objects.
void lirbo_FilterBanks_addActions();
/// The filter-bank analyses of selected Sounds, after "To Cochleagram...", and of a Sound with a Pitch.
void lirbo_Sound_addFilterBankActions();

/// "Project..." of a PCA or Discriminant with a filter bank: its frames in the directions of the eigenvectors.
void lirbo_FilterBank_addEigenProjections();

/// TableOfReal & Matrix "Copy columns into rows...": columns of the matrix into rows of the table, in place.
void lirbo_TableOfReal_addMatrixColumnsCommand();
