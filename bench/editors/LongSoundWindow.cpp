// A ten-second window on a two-hour LongSound with 50,000 labelled intervals draws in at most twice the time of a
// ten-second window on a one-minute file with intervals as dense: the editor reads and draws what the window shows.

#include "Bench.h"

#include "analysis/Speech.h"
#include "annotation/textgrid/TextGrid.h"
#include "annotation/textgrid/TextGridEditing.h"
#include "editors/FunctionEditor.h"
#include "editors/TextGridEditor.h"
#include "gui/GuiApp.h"
#include "sound/files/AudioFile.h"
#include "sound/files/LongSound.h"
#include "sound/files/SoundFiles.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr double intervalsPerSecond = 50000.0 / 7200.0;

/// A file of the speech repeated over the duration, and a grid of one tier with intervals at the density above.
struct Recording {
    std::string path;
    Owned<LongSound> sound;
    Owned<TextGrid> grid;

    Recording(const Sound &speech, double duration) {
        path = "/tmp/lirbo-bench-longsound-" + std::to_string(getpid()) + "-" + std::to_string(long(duration)) + ".wav";
        auto whole = Sound_createSimple(0.0, duration, 1.0 / speech.dx);
        for (long i = 1; i <= whole->nx; i++)
            whole->z[1][i] = speech.z[1][(i - 1) % speech.nx + 1];
        if (!Sounds_writeToAudioFile16(*whole, nullptr, {path}, Melder_WAV))
            return;
        whole.reset();
        sound = LongSound_open({path});
        grid = TextGrid_create(0.0, duration, "words", "");
        const long n = long(duration * intervalsPerSecond);
        for (long k = 1; k < n && grid; k++)
            (void)TextGrid_insertBoundary(*grid, 1, k * duration / n);
    }
    ~Recording() { std::remove(path.c_str()); }
};

/// Opens the editor on the recording and draws windows of ten seconds, each at a new place, so that nothing is
/// drawn from what the previous window left.
double secondsPerWindow(Recording &recording) {
    TextGridEditor *me =
        TextGridEditor_create(GuiApp_getApplicationShell(), "long", *recording.grid, recording.sound.get(), nullptr);
    if (!me)
        return 0.0;
    const double duration = recording.sound->xmax;
    double start = 0.0;
    const double seconds = secondsFor([&] {
        start += 13.7;
        if (start + 10.0 > duration)
            start = 0.0;
        me->windowStart = start, me->windowEnd = start + 10.0;
        me->selectionStart = me->selectionEnd = start + 5.0;
        FunctionEditor_marksChanged(me);
    });
    Editor_forget(me);
    GuiApp_processWaitingEvents();
    return seconds;
}

void longSoundWindow(benchmark::State &state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!GuiApp_getApplicationShell()) {
        static char name[] = "Lirbo";
        static char *argv[] = {name, nullptr};
        GuiApp_initialize("Lirbo", 1, argv);
    }
    Owned<Sound> speech = ::speech(60.0);
    if (!speech) {
        state.SkipWithError("the speech recordings of pocketsphinx-testdata are not installed");
        return;
    }
    Recording twoHours(*speech, 7200.0), oneMinute(*speech, 60.0);
    if (!twoHours.sound || !twoHours.grid || !oneMinute.sound || !oneMinute.grid) {
        state.SkipWithError("cannot write the long recordings");
        return;
    }
    reportFigure(state, 2.0, [&] { return secondsPerWindow(twoHours) / secondsPerWindow(oneMinute); });
}
LIRBO_BENCHMARK(longSoundWindow);

}  // namespace
