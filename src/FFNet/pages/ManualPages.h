#pragma once

// The registration functions of the neural-net library's manual pages, made from the page files beside this header.
// Each adds the pages of one group to the program's manual; the library's initialiser calls them all.

#include "manual/ManPages.h"

/// Feedforward neural networks: the tutorial, the FFNet commands, the iris data set and the sources.
void ManPages_addFFNetPages(ManPages &me);
