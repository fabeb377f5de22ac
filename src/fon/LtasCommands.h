#pragma once

/// The actions of selected Ltas objects: help, drawing, the queries of the frequency axis, of levels, extremes,
/// means, slopes and peaks, the formula, trend lines, merging and the matrix. The phonetics initialiser registers
/// them in the place of the Ltas among its classes.
void lirbo_Ltas_addActions();
