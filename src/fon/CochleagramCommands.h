#pragma once

/// The actions of selected Cochleagram objects: help, the movie, the difference of two, painting, the formula, the
/// slice at a time as an Excitation, and the conversion to a Matrix.
void lirbo_Cochleagram_addActions();
