#pragma once

// The registration functions of the optimality-theory library's manual pages, made from the page files beside this
// header. Each adds the pages of one group to the program's manual; the library's initialiser calls them all.

#include "OT/pages/ManualPictures.h"
#include "manual/ManPages.h"

/// The optimality-theory chapter: the learning tutorial, the grammar class, its editor and commands, literature.
void ManPages_addOTPages(ManPages &me);
