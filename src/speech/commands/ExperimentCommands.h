#pragma once

/// The commands of the listening experiments, in the order of their buttons: "Sort" and "Get enthropy" of Categories,
/// running an ExperimentMFC and extracting its results, and the queries, modification, conversions and collection of
/// ResultsMFC.
void lirbo_Experiment_addActions();
