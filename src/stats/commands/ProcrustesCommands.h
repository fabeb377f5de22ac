#pragma once

// The commands of affine transforms and Procrustes transforms, and those that make them from two Configurations.

#include "sys/Thing.h"

/// "To Configuration" of one Configuration with one `klas`.
void lirbo_AffineTransform_addConfigurationCommand(const ClassRecord &klas);
void lirbo_AffineTransform_addActions();
void lirbo_Procrustes_addActions();
/// "Match configurations - " with "To Procrustes..." and "To AffineTransform (congruence)..." of two Configurations.
void lirbo_Configuration_addMatchCommands();
