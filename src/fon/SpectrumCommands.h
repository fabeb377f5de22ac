#pragma once

/// The actions of selected Spectrum objects: help, drawing against linear and logarithmic frequency, the queries of
/// the frequency axis, of bins, bands and moments, the formula, and the conversions to long-term spectra, a
/// spectrogram, a sound and a matrix. The phonetics initialiser registers them in the place of the Spectrum among its
/// classes.
void lirbo_Spectrum_addActions();
