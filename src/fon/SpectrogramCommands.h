#pragma once

/// The actions of selected Spectrogram objects: help, the movie, the frame-sampling queries and the power at a time
/// and frequency, painting, the slice, synthesis, the formula and the matrix. The phonetics initialiser registers them
/// in the place of the Spectrogram among its classes.
void lirbo_Spectrogram_addActions();
