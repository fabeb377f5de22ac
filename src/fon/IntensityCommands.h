#pragma once

/// The actions of selected Intensity objects (help, drawing, the frame, extremum and statistics queries, the
/// formula, the peak, valley and frame tiers and the Matrix), and of an Intensity with a PointProcess.
void lirbo_Intensity_addActions();
