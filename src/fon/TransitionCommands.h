#pragma once

// The commands of Markov transitions, of distributions (the table commands, for a Distributions as a table) and of
// polygons.

void lirbo_Transition_addActions();
/// "Distributions help", then the TableOfReal command set for Distributions.
void lirbo_Distributions_addActions();
void lirbo_Polygon_addActions();
