#pragma once

// The statistics library's commands of Strings (labels as Categories, appending, changing, extracting, permuting)
// and of TextGrid (extending the time domain, naming a tier).

void lirbo_Strings_addStatisticsActions();
void lirbo_TextGrid_addStatisticsActions();
