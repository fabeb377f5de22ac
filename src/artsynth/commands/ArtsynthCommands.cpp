/*
 * Connects the synthesiser to the menus: it registers the commands that create objects and the
 * actions on selected Arts, Artwords, Speakers and VocalTracts. Most rows pair a dialog with a
 * function, and the dialog's fields arrive as the function's arguments in the order in which they
 * are declared. The helpers in the unnamed namespace serve rows that need more than one call, such
 * as publishing several results or filling a form from the selection. Both registration functions
 * only describe the rows; the callbacks look up the selected objects when they run.
 */
#include "artsynth/commands/ArtsynthCommands.h"

#include "analysis/vocaltract/VocalTract.h"
#include "artsynth/ArtwordSpeakerToSound.h"
#include "artsynth/Delta.h"
#include "artsynth/VocalTractGeometry.h"
#include "artsynth/editors/ArtwordEditor.h"
#include "fon/FormPieces.h"
#include "gui/SettingsFields.h"
#include "gui/UiForm.h"
#include "shell/Commands.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <array>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace commands;

namespace {

/// The sound and the recordings asked for, each recording named after its kind and tube.
bool synthesise(const Artword &artword, const Speaker &speaker, const ArticulatorySynthesisSettings &settings) {
    // The sound is published first and the recordings after it, and the selection is updated once
    // at the end. A failure stops at once, which leaves the objects published before it in place.
    auto result = Artword_Speaker_to_Sound(artword, speaker, settings);
    if (!result)
        return false;
    if (!publish(std::move(result->sound), commands::detail::combinedName(artword, speaker)))
        return false;
    constexpr const char *kinds[] = {"width", "pressure", "velocity"};
    const long *tubes[] = {settings.widthTubes.data(), settings.pressureTubes.data(), settings.velocityTubes.data()};
    for (size_t kind = 0; kind < 3; kind++)
        for (size_t k = 0; k < 3; k++) {
            // The recordings lie in rows of three per kind, in the order of kinds and tubes: slot
            // 4 is the second pressure recording, and with 12 as its tube it is named
            // "pressure12". Slots without a recording are skipped. All three lists have to keep
            // the same order.
            auto &recording = result->recordings[3 * kind + k];
            if (recording && !publish(std::move(recording), Melder_format("{}{}", kinds[kind], tubes[kind][k])))
                return false;
        }
    return lirbo_updateSelection(), true;
}

/// The dialog of an Art: one field for each muscle from "Lungs" to "Buccinator".
template <size_t... muscle>
auto artDialog(std::index_sequence<muscle...>) {
    // The index sequence counts from 0 and the muscles from 1, hence the added 1. The pack expands
    // to one field per muscle in ascending order, which is the order in which editArt gets the
    // values back.
    return dialog("Edit Art", noHelp(), real(Art_MUSCLE_name(static_cast<int>(muscle) + 1), "0.0")...);
}

// Works in three parts: the dialog, a function that fills it from the selected Art, and one that
// writes the values back. The filling finds each field by its muscle name, so the names must be
// the same ones that artDialog used.
CommandHandle editArt() {
    return commands::settings(
        artDialog(std::make_index_sequence<Art_MUSCLE_last>()),
        [](UiForm &form) {
            const Art &art = onlySelected<Art>();
            for (int muscle = Art_MUSCLE_first; muscle <= Art_MUSCLE_last; muscle++)
                UiForm_setReal(form, Art_MUSCLE_name(muscle), art.art[static_cast<size_t>(muscle)]);
        },
        [](auto... activities) -> bool {
            // Tested before anything is written, so that in batch the Art stays as it was.
            if (!haveWindows("Cannot edit an Art from batch."))
                return false;
            // Value 0 belongs to muscle 1, so the loop below subtracts 1. The values overwrite
            // those of the selected Art itself; no new object is made.
            const std::array<double, Art_MUSCLE_last> values{activities...};
            Art &art = onlySelected<Art>();
            for (int muscle = Art_MUSCLE_first; muscle <= Art_MUSCLE_last; muscle++)
                art.art[static_cast<size_t>(muscle)] = values[static_cast<size_t>(muscle - 1)];
            return lirbo_updateSelection(), true;
        });
}

/// The movie window, playing the selected Sound or, without one, silence.
bool playMovie(const Sound *sound) {
    // Without a window nothing is played. The window has to remain for as long as the playing goes
    // on, which is longer than this call.
    Graphics *g = movieGraphics("Artword & Speaker movie", 300, 300);
    if (!g)
        return false;
    return Artword_Speaker_movie(onlySelected<Artword>(), onlySelected<Speaker>(), sound, *g);
}

/// The choices of the "Create Speaker..." dialog, and of "Create Vocal Tract from phone...", in menu order.
constexpr const char *speakerKinds[] = {"Female", "Male", "Child"};
// Menu choices count from 1 and these arrays from 0, so the callbacks subtract 1: the default
// choice 2 gives glottalMasses[1], which is 2 masses, and choice 3 gives 10. The order here must
// stay that of the menu texts in the dialog.
constexpr int glottalMasses[] = {1, 2, 10};
constexpr const char *phones[] = {"a", "e", "i",  "o",  "u",  "y1", "y2", "y3", "jery", "p",  "t",
                                  "k", "x", "pa", "ta", "ka", "pi", "ti", "ki", "pu",   "tu", "ku"};

// The length is deduced from the array, so a choice added to an array appears in its menu without
// a count to adjust.
template <size_t n>
std::vector<std::string> menuItems(const char *const (&items)[n]) {
    return {std::begin(items), std::end(items)};
}

Owned<VocalTract> toVocalTract(const Art &art, const Speaker &speaker) {
    // The number of areas decides the number of sections. Missing areas or a failed creation end
    // in a null result, which the caller has to expect.
    auto areas = Art_Speaker_vocalTractAreas(art, speaker);
    if (!areas)
        return nullptr;
    auto me = VocalTract_create(static_cast<long>(areas->size()), 0.001);
    if (!me)
        return nullptr;
    // Row 1 of the matrix holds the areas; its columns count from 1, so area 0 goes to column 1.
    // Each area is narrowed from its own type to float.
    for (size_t i = 0; i < areas->size(); i++)
        me->z[1][static_cast<long>(i) + 1] = static_cast<float>((*areas)[i]);
    return me;
}

}  // namespace

// The rows are added in the order of these calls, so each header has to come directly before the
// rows it introduces.
void lirbo_Artsynth_addNewCommands() {
    const MenuRows rows("Objects", "New");
    rows.header("Articulatory synthesis");
    rows.add("Articulatory synthesis tutorial", 1, helpPage("Articulatory synthesis"));
    rows.header("-- new articulatory synthesis -- ", 1);
    // The callback receives the Name field as its first argument, like those of the Speaker and
    // the Artword below, and makes no use of it itself. The phone dialog has no such field, so its
    // callback starts with the menu choice.
    rows.add(
        "Create Articulation...", 1,
        create(dialog("Create a default Articulation", help("Articulatory synthesis"), word("Name", "articulation")),
               [](const std::string &) { return Art_create(); }));
    rows.add("Create Speaker...", 1,
             create(dialog("Create a Speaker", help("Create Speaker..."), word("Name", "speaker"),
                           optionMenu("Kind of speaker", 1, menuItems(speakerKinds)),
                           optionMenu("Number of tubes in glottis", 2, {"1", "2", "10"})),
                    [](const std::string &, long kind, long tubes) {
                        // The kind is handed over as text, and Speaker_create compares it exactly.
                        // A changed spelling in speakerKinds would therefore silently select other
                        // values there.
                        return Speaker_create(speakerKinds[kind - 1], glottalMasses[tubes - 1]);
                    }));
    rows.add("Create Artword...", 1,
             create(dialog("Create an empty Artword", help("Create Artword..."), word("Name", "hallo"),
                           positive("Duration (seconds)", "1.0")),
                    [](const std::string &, double duration) { return Artword_create(duration); }));
    rows.header("-- new vocal tract --", 1);
    rows.add("Create Vocal Tract from phone...", 1,
             create(dialog("Create Vocal Tract from phone", help("Create Vocal Tract from phone..."),
                           optionMenu("Phone", 1, menuItems(phones))),
                    [](long phone) { return VocalTract_createFromMorv60(phones[phone - 1]); }));
}

void lirbo_Artsynth_addActions() {
    ActionRows{{&classArt, 1}}.add("Edit", 0, editArt());

    // Two sets of rows for one class: count 0 for the rows that may loop over Artwords, such as
    // "Draw...", and count 1 for editing, asking and setting a target. The headers go into the
    // first set even where the row below belongs to the second, as with "Info" and "Get
    // target...", so the order of the calls holds them together.
    const ActionRows artwords{{&classArtword, 0}}, artword{{&classArtword, 1}};
    artwords.add("Artword help", 0, helpPage("Artword"));
    artword.add("Edit", 0, edit<Artword>(ArtwordEditor_create, "Cannot edit an Artword from batch."));
    artwords.header("Info");
    artword.add("Get target...", 0,
                query<Artword>(dialog("Get one Artword target", noHelp(), real("Time (seconds)", "0.0"),
                                      enumeration("Muscle", Art_MUSCLE_names, Art_MUSCLE::Lungs)),
                               [](const Artword &me, double time, Art_MUSCLE muscle) {
                                   // The dialog asks for the time before the muscle, but
                                   // Artword_getTarget takes the muscle first. Sixteen significant
                                   // digits are written, with trailing zeros dropped: 0.5 comes
                                   // out as "0.5".
                                   return Melder_format("{:.16g}", Artword_getTarget(me, muscle, time));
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
                                        // Time 0, the default of the dialog, is accepted. A
                                        // negative time is refused before the Artword is touched.
                                        if (time < 0.0)
                                            return Melder_error("'Time' must not be less than 0.");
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
    artAndSpeaker.header("Synthesize");
    // Goes through the helper above, since the areas have to be copied into a new VocalTract; the
    // drawing rows can pass their functions directly.
    artAndSpeaker.add("To VocalTract", 0, convertPair<Art, Speaker>(toVocalTract));

    const ActionRows artwordAndSpeaker{{&classArtword, 1}, {&classSpeaker, 1}};
    // A null Sound makes the movie run over silence of the Artword's duration. The row for a
    // selection with a Sound, further down, passes that Sound instead.
    artwordAndSpeaker.add("Movie", 0, plain([] { return playMovie(nullptr); }));
    artwordAndSpeaker.header("Draw");
    artwordAndSpeaker.add("Draw...", 0,
                          drawPair<Artword, Speaker>(
                              checked(dialog("Draw Artword & Speaker", noHelp(), natural("Number of steps", "5")),
                                      [](long steps) -> bool {
                                          // The limit is checked before any drawing starts: 1000
                                          // steps pass, 1001 give the message. The default of 5
                                          // draws 6 outlines.
                                          if (steps > Artword_Speaker_maximumNumberOfSteps)
                                              return Melder_error("The number of steps should be at most {}, not {}.",
                                                                  Artword_Speaker_maximumNumberOfSteps, steps);
                                          return true;
                                      }),
                              Artword_Speaker_draw));
    artwordAndSpeaker.header("Synthesize");
    artwordAndSpeaker.add(
        "To Sound...", 0,
        withDialog(dialog("Articulatory synthesizer", help("Artword & Speaker: To Sound..."),
                          settingsFields<ArticulatorySynthesisSettings>()),
                   [synthesis = withSettings<ArticulatorySynthesisSettings>(synthesise)](const auto &...values) {
                       const Artword &artword = onlySelected<Artword>();
                       return synthesis(artword, onlySelected<Speaker>(), values...);
                   }));

    ActionRows{{&classArtword, 1}, {&classSpeaker, 1}, {&classSound, 1}}.add(
        "Movie", 0, plain([] { return playMovie(&onlySelected<Sound>()); }));

    ActionRows{{&classSpeaker, 0}}.add("Speaker help", 0, helpPage("Speaker"));

    // These rows need nothing but VocalTracts in the selection, so they also serve tracts made
    // from a phone or from an Art and a Speaker.
    const ActionRows tracts{{&classVocalTract, 0}};
    tracts.add("VocalTract help", 0, helpPage("VocalTract"));
    tracts.header("Draw");
    tracts.add("Draw", 0, drawEach<VocalTract>(VocalTract_draw));
    tracts.header("Analyse");
    tracts.add(
        "To Spectrum...", 0,
        convertEach<VocalTract>(dialog("From Vocal Tract to Spectrum", noHelp(), label("", "Compute transfer function"),
                                       natural("Number of frequencies", "4097"),
                                       positive("Maximum frequency (Hz)", "5000"), real("Glottal damping", "0.1"),
                                       boolean("Radiation damping", true), boolean("Internal damping", true)),
                                VocalTract_to_Spectrum));
    tracts.header("Modify");
    tracts.add(
        "Formula...", 0,
        applyFormulaToSelection(dialog(
            "VocalTract Formula", help("Matrix: Formula..."),
            label("", "`x' is the distance form the glottis in metres, `col' is the section number, `self' is in m^2"),
            label("", "x := x1;   for col := 1 to ncol do { self [col] := `formula' ; x := x + dx }"),
            text("formula", "0"))));
    tracts.header("Hack");
    tracts.add("To Matrix", 0, convertEach<VocalTract>(VocalTract_to_Matrix));
}
