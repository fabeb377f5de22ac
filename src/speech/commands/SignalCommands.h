#pragma once

/// The Sound commands of the speech-signal tools: the gammatone and Shepard-tone generators, the spectral pitch
/// analyses, the gammatone filter, the gender change and the raw 16-bit files, with the CMU audio-file recogniser.
void lirbo_Sound_addSignalActions();
/// The phase commands of Spectrum, the length query of VocalTract, and appending to and writing stereo sound files.
void lirbo_Spectrum_addPhaseActions();
void lirbo_VocalTract_addActions();
void lirbo_LongSound_addFileActions();
