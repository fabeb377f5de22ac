#pragma once

// The registration functions of the speech-signal library's manual pages, made from the page files beside this header.
// Each adds the pages of one group to the program's manual; the library's initialiser calls them all.

#include "manual/ManPages.h"

/// The SPINET pitch analysis, the spectrum of a filter-bank frame and the phases of a spectrum; the statistics
/// library's pages hold the other filter-bank, time-warping and signal-tool pages.
void ManPages_addSignalToolPages(ManPages &me);
/// Linear prediction: LPC and its analyses, the cepstral coefficients, LFCC and MFCC.
void ManPages_addLPCPages(ManPages &me);
/// Listening experiments: ExperimentMFC with a complete example experiment, the runner window and ResultsMFC.
void ManPages_addExperimentPages(ManPages &me);
