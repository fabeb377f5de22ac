#pragma once

/// The actions of selected Manipulation objects: help, playing and getting the resynthesis by overlap-add and by
/// linear prediction, extracting and replacing the parts, and writing without the sound.
void lirbo_Manipulation_addActions();
