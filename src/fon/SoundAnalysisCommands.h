#pragma once

/// The "Analyse" part of a selected Sound's dynamic menu: the analyses that turn each selected Sound into a new
/// object. `lirbo_Sound_registerCommands` registers them after the Sound's own actions.
void lirbo_Sound_addAnalysisActions();
