#pragma once

// The commands of sounds: creating, reading and writing them, playing and drawing them, their queries and changes in
// place, and the conversions, filters and combinations that make new objects from them.

#include "gui/Command.h"
#include "gui/Editor.h"
#include "sound/audio/MelderAudio.h"

/// The fixed commands of the "New" menu ("Record Sound (fixed time)...", hidden; the submenu "Sound" with "Create
/// Sound..." and "Create Sound from tone complex...").
void lirbo_Sound_addNewCommands();
/// "Read two Sounds from stereo file..." and the submenu "Read from special sound file" of the "Read" menu.
void lirbo_Sound_addReadCommands();
/// "Stop playing sound" in the "Goodies" menu, with Escape.
void lirbo_Sound_addGoodiesCommands();
/// "Sound output prefs..." in the "Preferences" menu.
void lirbo_Sound_addPreferencesCommands();

/// The actions of Sound up to its analyses: writing, help, playing, drawing, the queries, the changes in place, and
/// the annotations, conversions, filters and combinations.
void lirbo_Sound_addActions();
/// The writers of long sounds and sounds selected together (after all actions of Sound).
void lirbo_Sound_addLongSoundAndSoundActions();

/// The writer of every selected Sound and LongSound, one after another in list order, into one new 16-bit file of
/// the audio-file type (1 to 5); one command per type, shared by all the classes that offer it.
CommandHandle lirbo_Sound_concatenatingWriter(int audioFileType);
/// The publish callback of the editors of a sound (also that of a TextGrid shown with a Sound): the object enters the
/// list under its own name and becomes the selection; a Spectrum named "slice" (a spectral slice) then opens at once
/// in a SpectrumEditor of its own. A failure is shown at once.
void lirbo_Sound_publishFromEditor(Editor &editor, Owned<Data> object);
/// The help command "Annotation tutorial", shared by Sound and LongSound.
CommandHandle lirbo_Sound_annotationTutorial();

/// Plays several selections one after another: while one of these lives, a maximum asynchronicity of 3 (which would
/// let each sound cut off the one before) is lowered to 2, which waits for each sound and lets Escape stop it. With
/// one object selected, or a lower maximum, nothing changes.
class [[nodiscard]] SoundsOneAfterAnother {
public:
    SoundsOneAfterAnother();
    ~SoundsOneAfterAnother();
    SoundsOneAfterAnother(const SoundsOneAfterAnother &) = delete;
    SoundsOneAfterAnother &operator=(const SoundsOneAfterAnother &) = delete;

private:
    bool lowered_ = false;
};
