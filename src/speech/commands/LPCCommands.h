#pragma once

/// The linear-prediction commands: those of Cepstrum, Cepstrumc, LFCC and LPC, the LPC analyses of Formant and Sound,
/// filtering a Sound with an LPC, and the MFCC analysis of a Sound. The Sound analyses follow "To Formant (sl)...",
/// which the phonetics commands must have registered before.
void lirbo_LPC_addActions();
