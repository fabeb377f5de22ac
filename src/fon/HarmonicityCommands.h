#pragma once

/// The actions of selected Harmonicity objects: help, drawing, the frame, extremum and statistics queries, the
/// formula and the conversion to a Matrix.
void lirbo_Harmonicity_addActions();
