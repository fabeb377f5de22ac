#pragma once

/// The actions of selected DTW objects: help, drawing the path and the distances, the queries of the path, the path
/// searches in place, the allowed regions as polygons, the distances as a Matrix, and the swap of the axes.
void lirbo_DTW_addActions();
/// "To DTW..." of two selected Spectrograms, after their "To Spectrum (slice)...".
void lirbo_Spectrogram_addDTWActions();
