// With ten seconds of speech and every pane showing (waveform, spectrogram, pitch, intensity, formants, pulses), a
// cursor move repaints in at most a tenth of the time of the first drawing, which computes the analyses.

#include "Bench.h"

#include "analysis/Speech.h"
#include "editors/FunctionEditor.h"
#include "editors/SoundEditor.h"
#include "gui/GuiApp.h"

#include <cstdlib>

namespace {

SoundEditor *openAndDraw(Sound &speech) {
    SoundEditor *me = SoundEditor_create(GuiApp_getApplicationShell(), "speech", &speech);
    if (me)
        FunctionEditor_redraw(me);
    return me;
}

void soundEditorCursorMove(benchmark::State &state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!GuiApp_getApplicationShell()) {
        static char name[] = "Lirbo";
        static char *argv[] = {name, nullptr};
        GuiApp_initialize("Lirbo", 1, argv);
    }
    Owned<Sound> speech = ::speech(10.0);
    if (!speech) {
        state.SkipWithError("the speech recordings of pocketsphinx-testdata are not installed");
        return;
    }
    AnalysisPanePreferences &analyses = AnalysisPanes::preferences();
    analyses.spectrogram.show = analyses.pitch.show = analyses.intensity.show = analyses.formant.show =
        analyses.pulses.show = 1;
    SoundEditor *moved = openAndDraw(*speech);
    if (!moved) {
        state.SkipWithError("the sound editor did not open");
        return;
    }
    double cursor = 1.0;
    reportRatio(
        state, 0.1,
        [&] {
            cursor = cursor >= 9.0 ? 1.0 : cursor + 0.01;
            moved->selectionStart = moved->selectionEnd = cursor;
            FunctionEditor_marksChanged(moved);
        },
        [&] {
            if (SoundEditor *fresh = openAndDraw(*speech))
                Editor_forget(fresh);
        });
    Editor_forget(moved);
    GuiApp_processWaitingEvents();
}
LIRBO_BENCHMARK(soundEditorCursorMove);

}  // namespace
