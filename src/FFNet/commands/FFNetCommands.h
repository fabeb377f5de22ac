#pragma once

// The commands of the neural nets: the "Neural nets" submenu of the New menu, and the actions of FFNet alone and
// together with Pattern, Activation, Categories, Eigen, PCA and Matrix.

void lirbo_FFNet_addNewCommands();
void lirbo_FFNet_addActions();
