#include "main/Program.h"

#include "FFNet/Initialiser.h"
#include "OT/Initialiser.h"
#include "artsynth/Initialiser.h"
#include "fon/Initialiser.h"
#include "graphics/Graphics.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "shell/Actions.h"
#include "speech/Initialiser.h"
#include "stats/Initialiser.h"

#include <string>

std::span<const LibraryInitialiser> lirbo_libraries() {
    static const LibraryInitialiser libraries[] = {
        {"phonetics", [](bool pages) { lirbo_fon_init(pages); }},
        {"optimality theory", [](bool pages) { lirbo_OT_init(pages); }},
        {"articulatory synthesis", [](bool pages) { lirbo_artsynth_init(pages); }},
        {"statistics", [](bool pages) { lirbo_stats_init(pages); }},
        {"neural nets", [](bool pages) { lirbo_FFNet_init(pages); }},
        // Last: the experiments' entries follow the table commands.
        {"speech", [](bool pages) { lirbo_speech_init(pages); }},
    };
    return libraries;
}

void lirbo_initLibrary(const LibraryInitialiser &library, bool withManualPages) {
    const std::span<const LibraryInitialiser> libraries = lirbo_libraries();
    lirbo_setLibraryPlace(static_cast<int>(&library - libraries.data()) + 1);
    library.init(withManualPages);
}

void lirbo_initLibraries(bool withManualPages) {
    for (const LibraryInitialiser &library : lirbo_libraries())
        lirbo_initLibrary(library, withManualPages);
}

namespace {
void centred(Graphics &g, double y, int font, int size, int colour, const std::string &text) {
    Graphics_setFont(g, font);
    Graphics_setFontSize(g, size);
    Graphics_setColour(g, colour);
    Graphics_text(g, 0.5, y, text);
}
}  // namespace

void lirbo_drawAboutPicture(Graphics &g) {
    Graphics_setWindow(g, 0.0, 1.0, -0.08, 0.8);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    centred(g, 0.66, Graphics_TIMES, 45, Graphics_MAROON, "L\\s{IRBO}");
    centred(g, 0.55, Graphics_TIMES, 15, Graphics_MAROON, "analysing, annotating and synthesising speech");
    centred(g, 0.45, Graphics_TIMES, 15, Graphics_MAROON, "version " LIRBO_VERSION);
    centred(g, 0.33, Graphics_TIMES, 14, Graphics_BLACK, "free software for phonetic research");
    centred(g, 0.16, Graphics_HELVETICA, 10, Graphics_BLACK, "Written and maintained by the Lirbo developers");
    centred(g, 0.04, Graphics_HELVETICA, 10, Graphics_BLACK, "Phonetic symbols drawn from the Doulos SIL font");
    centred(g, -0.02, Graphics_HELVETICA, 10, Graphics_BLACK, "Special functions from the GNU Scientific Library");
}
