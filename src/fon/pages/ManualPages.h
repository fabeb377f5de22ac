#pragma once

// The registration functions of the built-in manual pages, made from the page files beside this header. Each adds
// the pages of one group to the program's manual; the phonetics library's initialiser calls them all.

#include "manual/ManPages.h"

void ManPages_addManualPages(ManPages &me);
void ManPages_addGraphicsPages(ManPages &me);
void ManPages_addProgrammingPages(ManPages &me);
void ManPages_addScriptingPages(ManPages &me);
void ManPages_addFonGeneralPages(ManPages &me);
void ManPages_addFonObjectPages(ManPages &me);
void ManPages_addSamplingQueryPages(ManPages &me);
void ManPages_addSpectrumPages(ManPages &me);
void ManPages_addSoundPages(ManPages &me);
void ManPages_addPitchPages(ManPages &me);
void ManPages_addFormantPages(ManPages &me);
void ManPages_addTextGridPages(ManPages &me);
void ManPages_addSoundFilePages(ManPages &me);
void ManPages_addTermPages(ManPages &me);
void ManPages_addVoicePages(ManPages &me);
void ManPages_addStatisticsPages(ManPages &me);
void ManPages_addBibliographyPages(ManPages &me);
