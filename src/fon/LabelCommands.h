#pragma once

/// The hint on a selected Label, and its conversion together with a Sound.
void lirbo_Label_addActions();
void lirbo_Label_addMultipleClassActions();
