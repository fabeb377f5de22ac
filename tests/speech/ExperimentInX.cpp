// A listener in a real X server (tests/support/in-x-server runs these): real clicks in the runner window take an
// experiment of five trials with a break after every two through its pauses to its end, while each trial's stimulus
// plays into a sound server of the test's own.

#include "ExperimentFiles.h"

#include "fon/Initialiser.h"
#include "gui/GuiApp.h"
#include "shell/Actions.h"
#include "sound/audio/MelderAudio.h"
#include "speech/Initialiser.h"
#include "speech/editors/RunnerMFC.h"
#include "stats/Initialiser.h"
#include "support/InXServer.h"
#include "support/SoundServer.h"
#include "support/WidgetLayer.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

using inXServer::qtWidget;
using inXServer::waitFor;

namespace {

class ExperimentInX : public testing::Test {
protected:
    void SetUp() override {
        if (!inXServer::isRunning())
            GTEST_SKIP() << inXServer::skipReason;
        if (!SoundServer::isInstalled())
            GTEST_SKIP() << "no pulseaudio and parec on this machine";
        ensureWidgetLayer(LIRBO_TEST_PLATFORM);
        if (lirbo_getNumberOfActions() == 0) {
            lirbo_fon_init(false);  // the sound files' readers
            lirbo_stats_init(false);
            lirbo_speech_init(false);
        }
        MelderAudio_setWorkProcedures(GuiApp_addWorkProc, GuiApp_removeWorkProc);
        MelderAudio_setMaximumAsynchronicity(MelderAudio_ASYNCHRONOUS);
    }
    void TearDown() override {
        Editor_forget(runner);  // before its experiment goes
        MelderAudio_setWorkProcedures(nullptr, nullptr);
        Melder_clearError();
    }
    /// Clicks at world coordinates (x, y) of the runner's unit square, with the real mouse.
    void click(double x, double y) {
        QWidget *widget = qtWidget(runner->drawingArea);
        const int margin = RunnerMFC::margin, width = widget->width(), height = widget->height();
        const QPoint p =
            widget->mapToGlobal(QPoint(static_cast<int>(std::lround(margin + x * (width - 2 * margin))),
                                       static_cast<int>(std::lround(margin + (1.0 - y) * (height - 2 * margin)))));
        const double ratio = widget->devicePixelRatioF();
        const long px = std::lround(p.x() * ratio), py = std::lround(p.y() * ratio);
        // First beside the point, since a synchronous move to where the pointer already is would wait for ever.
        const std::string beside = std::to_string(px + 3) + " " + std::to_string(py + 3),
                          at = std::to_string(px) + " " + std::to_string(py);
        ASSERT_EQ(std::system(
                      ("(xdotool mousemove " + beside + " sleep 0.05 mousemove --sync " + at + " click 1) &").c_str()),
                  0);
    }
    /// Clicks, waits until the click has changed the run, and then until the stimulus (if any) has played.
    bool clickAndWait(double x, double y, const std::function<bool()> &changed) {
        click(x, y);
        const bool ok = waitFor(changed);
        waitFor([] { return !MelderAudio_isPlaying(); });
        for (int i = 0; i < 400; i++) {  // so that the next press is no double click
            GuiApp_processWaitingEvents();
            usleep(2000);
        }
        return ok;
    }
    /// With LIRBO_SCREENSHOTS naming a folder, the window as the listener sees it.
    void screenshot(const std::string &name) const {
        if (const char *folder = std::getenv("LIRBO_SCREENSHOTS"))
            QGuiApplication::primaryScreen()
                ->grabWindow(qtWidget(runner->drawingArea)->window()->winId())
                .save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    }
    Owned<ExperimentMFC> me;
    RunnerMFC *runner = nullptr;
};

TEST_F(ExperimentInX, ClicksRunFiveTrialsWithPausesAfterTheSecondAndFourthAndTheStimuliAreHeard) {
    SoundServer server;
    ASSERT_TRUE(server.isReady()) << "the sound server did not start";
    TemporaryFolder folder;
    ExperimentText text;
    text.stimuli.clear();
    for (int i = 0; i < 5; i++) {
        const std::string name = "tone" + std::to_string(300 + 100 * i);
        ASSERT_TRUE(writeTone(folder, name + ".wav", 300.0 + 100.0 * i));
        text.stimuli.push_back(name);
    }
    text.breakAfterEvery = 2;
    me = readExperiment(folder, text);
    ASSERT_TRUE(me) << Melder_getError();
    runner = RunnerMFC_create(GuiApp_getApplicationShell(), "ExperimentMFC five", *me);
    ASSERT_TRUE(runner) << Melder_getError();
    QWidget *window = qtWidget(runner->drawingArea)->window();
    ASSERT_TRUE(waitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    usleep(200000);
    GuiApp_processWaitingEvents();
    ASSERT_EQ(me->numberOfTrials, 5);

    const double low = 0.25, high = 0.75, buttons = 0.5, elsewhere = 0.9;  // the buttons of ExperimentText
    /// Which trial each click begins, and the tone that it should play.
    auto heard = [&](const std::function<void()> &begin) {
        server.startListening();
        begin();
        return listenForTone(server.stopListening(), 3000);
    };
    const char *answers[] = {"low", "high", "low", "low", "high"};
    std::vector<bool> pausedAfter;
    for (long t = 1; t <= 5; t++) {
        // The trial begins: with the first click, after a pause with a click, else with the answer to the one before.
        const HeardTone tone = heard([&] {
            if (t == 1 || me->pausing) {
                const bool begun = clickAndWait(0.5, elsewhere, [&] { return me->trial == t && !me->pausing; });
                EXPECT_TRUE(begun) << t;
            }
        });
        if (t == 1 || t == 3 || t == 5) {
            EXPECT_GT(tone.loudSamples, 4000) << "trial " << t;
            EXPECT_NEAR(tone.frequency, 200.0 + 100.0 * t, 40.0) << "trial " << t;
        }
        ASSERT_EQ(me->trial, t);
        if (t == 1)
            screenshot("experiment-trial");
        const bool answerLow = std::string(answers[t - 1]) == "low";
        const HeardTone next = heard([&] {
            EXPECT_TRUE(clickAndWait(answerLow ? low : high, buttons, [&] { return me->trial > t || me->pausing; }))
                << t;
        });
        pausedAfter.push_back(me->pausing);
        if (t < 5 && !me->pausing) {  // the answer began the next trial, whose stimulus is heard
            EXPECT_GT(next.loudSamples, 4000) << "trial " << t + 1;
            EXPECT_NEAR(next.frequency, 300.0 + 100.0 * t, 40.0) << "trial " << t + 1;
        }
    }
    EXPECT_EQ(pausedAfter, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(me->trial, 6);  // the end text
    Owned<ResultsMFC> results = ExperimentMFC_extractResults(*me);
    ASSERT_TRUE(results) << Melder_getError();
    Owned<Categories> responses = ResultsMFC_to_Categories_responses(*results);
    ASSERT_EQ(responses->size(), 5);
    for (long t = 1; t <= 5; t++) {
        EXPECT_EQ(responses->text(t), answers[t - 1]) << t;
        EXPECT_EQ(results->result[t].stimulus, "tone" + std::to_string(200 + 100 * t)) << t;
    }
}

}  // namespace
