#pragma once

/// The actions of selected Excitation objects: help, drawing, the peaks as formants, the loudness, the formula and the
/// conversion to a Matrix.
void lirbo_Excitation_addActions();
