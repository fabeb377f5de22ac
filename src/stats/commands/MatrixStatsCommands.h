#pragma once

// The statistics library's commands of Matrix (drawings, transposing, solving), of Polygon (moving, turning,
// mirroring, drawing with labels) and of Excitation and Excitations (gathering, extracting, joining, converting).

void lirbo_Excitation_addStatisticsActions();
void lirbo_Excitations_addActions();
void lirbo_Matrix_addStatisticsActions();
void lirbo_Polygon_addStatisticsActions();
