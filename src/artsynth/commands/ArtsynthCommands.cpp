#include "artsynth/commands/ArtsynthCommands.h"

#include "artsynth/ArtwordSpeakerToSound.h"
#include "artsynth/VocalTractGeometry.h"
#include "shell/Commands.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <string>

using namespace commands;

namespace {

/// A drawing of the only selected `A` and `B` into the Picture.
template <class A, class B, class W>
CommandHandle drawPair(W worker) {
    return plain([worker] {
        const A &a = onlySelected<A>();
        const B &b = onlySelected<B>();
        beginDrawing();
        worker(a, b, pictureGraphics());
        endDrawing();
        return true;
    });
}

bool synthesise(double samplingFrequency, long oversampling, long width1, long width2, long width3, long pressure1,
                long pressure2, long pressure3, long velocity1, long velocity2, long velocity3) {
    const ArticulatorySynthesisSettings settings{.samplingFrequency = samplingFrequency,
                                                 .oversampling = oversampling,
                                                 .widthTubes = {width1, width2, width3},
                                                 .pressureTubes = {pressure1, pressure2, pressure3},
                                                 .velocityTubes = {velocity1, velocity2, velocity3}};
    if (!settings.check())
        return false;
    const Artword &artword = onlySelected<Artword>();
    const Speaker &speaker = onlySelected<Speaker>();
    auto result = Artword_Speaker_to_Sound(artword, speaker, settings);
    if (!result)
        return false;
    if (!publish(std::move(result->sound), commands::detail::combinedName(artword, speaker)))
        return false;
    constexpr const char *kinds[] = {"width", "pressure", "velocity"};
    const long *tubes[] = {settings.widthTubes.data(), settings.pressureTubes.data(), settings.velocityTubes.data()};
    for (size_t kind = 0; kind < 3; kind++)
        for (size_t k = 0; k < 3; k++) {
            auto &recording = result->recordings[3 * kind + k];
            if (recording && !publish(std::move(recording), Melder_format("{}{}", kinds[kind], tubes[kind][k])))
                return false;
        }
    return lirbo_updateSelection(), true;
}

}  // namespace

void lirbo_Artsynth_addNewCommands() {
    const MenuRows rows("Objects", "New");
    rows.header("Articulatory synthesis");
    rows.add("Articulatory synthesis tutorial", 1, helpPage("Articulatory synthesis"));
    rows.header("-- new articulatory synthesis -- ", 1);
    rows.add(
        "Create Articulation...", 1,
        create(dialog("Create a default Articulation", help("Articulatory synthesis"), word("Name", "articulation")),
               [](const std::string &) { return Art_create(); }));
    rows.add("Create Speaker...", 1,
             create(dialog("Create a Speaker", help("Create Speaker..."), word("Name", "speaker"),
                           optionMenu("Kind of speaker", 1, {"Female", "Male", "Child"}),
                           optionMenu("Number of tubes in glottis", 2, {"1", "2", "10"})),
                    [](const std::string &, long kind, long tubes) {
                        constexpr const char *kinds[] = {"Female", "Male", "Child"};
                        constexpr int masses[] = {1, 2, 10};
                        return Speaker_create(kinds[kind - 1], masses[tubes - 1]);
                    }));
    rows.add("Create Artword...", 1,
             create(dialog("Create an empty Artword", help("Create Artword..."), word("Name", "hallo"),
                           positive("Duration (seconds)", "1.0")),
                    [](const std::string &, double duration) { return Artword_create(duration); }));
}

void lirbo_Artsynth_addActions() {
    const ActionRows artwords{{&classArtword, 0}}, artword{{&classArtword, 1}};
    artwords.add("Artword help", 0, helpPage("Artword"));
    artwords.header("Info");
    artword.add("Get target...", 0,
                withDialog(dialog("Get one Artword target", noHelp(), real("Time (seconds)", "0.0"),
                                  enumeration("Muscle", Art_MUSCLE_names, Art_MUSCLE::Lungs)),
                           [](double time, Art_MUSCLE muscle) {
                               Melder_info("{:.16g}", Artword_getTarget(onlySelected<Artword>(), muscle, time));
                               return true;
                           }));
    artwords.header("Draw");
    artwords.add(
        "Draw...", 0,
        drawEach<Artword>(dialog("Draw one Artword tier", noHelp(),
                                 enumeration("Muscle", Art_MUSCLE_names, Art_MUSCLE::Lungs), boolean("Garnish", true)),
                          Artword_draw));
    artwords.header("Modify");
    artword.add("Set target...", 0,
                modifyEach<Artword>(dialog("Set one Artword target", noHelp(), real("Time (seconds)", "0.0"),
                                           real("Target value (0-1)", "0.0"),
                                           enumeration("Muscle", Art_MUSCLE_names, Art_MUSCLE::Lungs)),
                                    [](Artword &me, double time, double target, Art_MUSCLE muscle) -> bool {
                                        if (time < 0.0)
                                            return Melder_error("'Time' must not be less than 0.");
                                        if (!std::isfinite(time))
                                            return Melder_error("'Time' must be a finite number.");
                                        return Artword_setTarget(me, muscle, time, target);
                                    }));
    artwords.header("Analyse");
    artwords.add(
        "To Art (slice)...", 0,
        convertEach<Artword>(dialog("From Artword to Art", noHelp(), real("Time (seconds)", "0.0")), Artword_to_Art));

    const ActionRows artAndSpeaker{{&classArt, 1}, {&classSpeaker, 1}};
    artAndSpeaker.header("Draw");
    artAndSpeaker.add("Draw", 0, drawPair<Art, Speaker>(Art_Speaker_draw));
    artAndSpeaker.add("Fill inner contour", 0, drawPair<Art, Speaker>(Art_Speaker_fillInnerContour));
    artAndSpeaker.add("Draw mesh", 0, drawPair<Art, Speaker>(Art_Speaker_drawMesh));

    const ActionRows artwordAndSpeaker{{&classArtword, 1}, {&classSpeaker, 1}};
    artwordAndSpeaker.header("Draw");
    artwordAndSpeaker.add(
        "Draw...", 0,
        withDialog(dialog("Draw Artword & Speaker", noHelp(), natural("Number of steps", "5")), [](long steps) {
            const Artword &artword = onlySelected<Artword>();
            const Speaker &speaker = onlySelected<Speaker>();
            beginDrawing();
            Artword_Speaker_draw(artword, speaker, pictureGraphics(), steps);
            endDrawing();
            return true;
        }));
    artwordAndSpeaker.header("Synthesize");
    artwordAndSpeaker.add(
        "To Sound...", 0,
        withDialog(dialog("Articulatory synthesizer", help("Artword & Speaker: To Sound..."),
                          positive("Sampling frequency (Hz)", "22050"), natural("Oversampling factor", "25"),
                          integer("Width 1", "0"), integer("Width 2", "0"), integer("Width 3", "0"),
                          integer("Pressure 1", "0"), integer("Pressure 2", "0"), integer("Pressure 3", "0"),
                          integer("Velocity 1", "0"), integer("Velocity 2", "0"), integer("Velocity 3", "0")),
                   synthesise));

    ActionRows{{&classSpeaker, 0}}.add("Speaker help", 0, helpPage("Speaker"));
}
