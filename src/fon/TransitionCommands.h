#pragma once

// The commands of Markov transitions, and of distributions (the table commands, for a Distributions as a table).

void lirbo_Transition_addActions();
/// "Distributions help", then the TableOfReal command set for Distributions.
void lirbo_Distributions_addActions();
