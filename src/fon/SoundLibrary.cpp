#include "fon/SoundLibrary.h"

#include "editors/AnalysisPanes.h"
#include "editors/FunctionEditor.h"
#include "editors/SoundEditor.h"
#include "editors/SoundPane.h"
#include "editors/recorder/SoundRecorder.h"
#include "fon/LongSoundCommands.h"
#include "fon/SoundAnalysisCommands.h"
#include "fon/SoundCommands.h"
#include "fon/SoundRecorderCommands.h"
#include "shell/Actions.h"
#include "shell/Commands.h"
#include "sound/audio/MelderAudio.h"
#include "sound/audio/SoundHooks.h"
#include "sound/files/LongSound.h"
#include "sound/files/SoundFiles.h"
#include "sys/Data.h"
#include "sys/melder/Error.h"

#include <string_view>

namespace {

// The recognisers of the files that are not object files, by the first bytes of the file (at most 512).

bool startsWith(std::string_view header, size_t offset, std::string_view word) {
    return header.size() >= offset + word.size() && header.substr(offset, word.size()) == word;
}

/// An empty file is recognised only to stop the search with its message.
Owned<Data> recognizeEmptyFile(std::string_view header, const MelderFile &file) {
    if (!header.empty())
        return nullptr;
    return Melder_error("File {:.200} is empty", MelderFile_messageName(file));
}

Owned<Data> recognizeSoundFile(std::string_view header, const MelderFile &file) {
    if (header.size() < 16)
        return nullptr;
    const bool isSoundFile =
        (startsWith(header, 0, "FORM") && startsWith(header, 8, "AIF")) ||
        (startsWith(header, 0, "RIFF") && (startsWith(header, 8, "WAVE") || startsWith(header, 8, "CDDA"))) ||
        startsWith(header, 0, ".snd") || startsWith(header, 0, "NIST_1A");
    return isSoundFile ? Sound_readFromSoundFile(file) : nullptr;
}

/// Sesam files have no mark of their own: their name tells.
Owned<Data> recognizeSesamFile(std::string_view header, const MelderFile &file) {
    const std::string name = MelderFile_name(file);
    if (header.size() < 512 || (name.find(".sdf") == std::string::npos && name.find(".SDF") == std::string::npos))
        return nullptr;
    return Sound_readFromSesamFile(file);
}

Owned<Data> recognizeBellLabsFile(std::string_view header, const MelderFile &file) {
    if (header.size() < 16 || !startsWith(header, 0, "SIG\n"))
        return nullptr;
    return Sound_readFromBellLabsFile(file);
}

Owned<Data> recognizeKayFile(std::string_view header, const MelderFile &file) {
    if (header.size() < 13 || !startsWith(header, 0, "FORMDS16"))
        return nullptr;
    return Sound_readFromKayFile(file);
}

void addMenuCommands() {
    lirbo_Sound_addRecordCommands();
    lirbo_Sound_addNewCommands();
    commands::MenuRows("Objects", "Read").header("-- read sound --");
    lirbo_LongSound_addReadCommands();
    lirbo_Sound_addReadCommands();
    lirbo_Sound_addGoodiesCommands();
    commands::MenuRows("Objects", "Preferences").header("-- sound prefs --");
    lirbo_Sound_addInputPreferencesCommand();
    lirbo_Sound_addPreferencesCommands();
    lirbo_LongSound_addPreferencesCommands();
}

}  // namespace

void lirbo_Sound_registerCommands() {
    Data_recognizeFileType(recognizeEmptyFile);
    Data_recognizeFileType(recognizeSoundFile);
    Data_recognizeFileType(recognizeSesamFile);
    Data_recognizeFileType(recognizeBellLabsFile);
    Data_recognizeFileType(recognizeKayFile);

    MelderAudio_prefs();
    SoundEditor_prefs();
    SoundRecorder_prefs();
    FunctionEditor_prefs();
    SoundPane::registerPreferences();
    AnalysisPanes::registerPreferences();
    LongSound_prefs();

    Sound_installAudioHooks();
    // A script that plays waits for each sound, so that its next line hears the sound's end.
    MelderAudio_setScriptIsRunningProcedure(lirbo_menusAreHidden);

    addMenuCommands();

    lirbo_LongSound_addActions();
    lirbo_Sound_addActions();
    // The analyses of sounds come before the writers of long sounds and sounds together.
    lirbo_Sound_addAnalysisActions();
    lirbo_Sound_addLongSoundAndSoundActions();
}
