#pragma once

// The registration functions of the speech-signal library's manual pages, made from the page files beside this header.
// Each adds the pages of one group to the program's manual; the library's initialiser calls them all.

#include "manual/ManPages.h"

/// Linear prediction: LPC and its analyses, the cepstral coefficients, LFCC and MFCC.
void ManPages_addLPCPages(ManPages &me);
