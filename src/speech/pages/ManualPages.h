#pragma once

// The registration functions of the speech-signal library's manual pages, made from the page files beside this header.
// Each adds the pages of one group to the program's manual; the library's initialiser calls them all.

#include "manual/ManPages.h"

/// Filter banks: BarkFilter, MelFilter, FormantFilter, the analyses that make them, their drawings and queries.
void ManPages_addFilterBankPages(ManPages &me);
/// The subharmonic-summation and SPINET pitch analyses, gamma-tones, Shepard tones, gender change, phases and the
/// vocal tract.
void ManPages_addSignalToolPages(ManPages &me);
/// Dynamic time warping and the cepstral-coefficient objects.
void ManPages_addTimeWarpPages(ManPages &me);
/// Linear prediction: LPC and its analyses, the cepstral coefficients, LFCC and MFCC.
void ManPages_addLPCPages(ManPages &me);
/// Listening experiments: ExperimentMFC with a complete example experiment, the runner window and ResultsMFC.
void ManPages_addExperimentPages(ManPages &me);
