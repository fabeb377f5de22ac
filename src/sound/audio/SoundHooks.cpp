/*
 * Keeps two sounds between calls, the latest recording and the latest sound read from a file. A
 * bare pointer, which owns nothing, remembers which of them was recorded or played last. The
 * installed procedures share this state, so one that drops a sound clears the pointer first if it
 * points there.
 */
#include "sound/audio/SoundHooks.h"

#include "sound/audio/MelderAudio.h"
#include "sound/audio/SoundAudio.h"
#include "sys/Data.h"
#include "sys/files/MelderFile.h"
#include "sys/melder/Messages.h"

namespace {

Owned<Sound> theRecordedSound;
Owned<Sound> theFileSound;
const Sound *theLastPlayedSound = nullptr;  // one of the two above, or none

bool record(double duration) {
    // Must come before the reset, or the pointer would outlive its sound. If recording then fails,
    // `publishPlayed` finds nothing, or still the file sound.
    if (theLastPlayedSound == theRecordedSound.get())
        theLastPlayedSound = nullptr;
    theRecordedSound.reset();
    MelderAudio_stopPlayback(false);
    theRecordedSound = Sound_record(1, 1.0, 0.5, 44100.0, duration);
    if (!theRecordedSound)
        return false;
    theLastPlayedSound = theRecordedSound.get();
    return true;
}

bool playFile(const std::string &fileName) {
    if (theLastPlayedSound == theFileSound.get())
        theLastPlayedSound = nullptr;
    theFileSound.reset();
    Owned<Data> object = Data_readFromFile(MelderFile{fileName});
    if (!object || !Thing_member(*object, classSound))
        return false;
    theFileSound = Thing_cast<Sound>(std::move(object));
    theLastPlayedSound = theFileSound.get();
    Sound_play(*theFileSound);
    return true;
}

void play() {
    if (!theRecordedSound)
        return;
    Sound_play(*theRecordedSound);
    theLastPlayedSound = theRecordedSound.get();
}

bool publishPlayed() {
    if (!theLastPlayedSound)
        return false;
    // A copy is published, so the hooks keep their own sound.
    Owned<Sound> copy = Data_copy(*theLastPlayedSound);
    return copy && Melder_publish(std::move(copy));
}

}  // namespace

void Sound_installAudioHooks() {
    Melder_setRecordProcedure(record);
    Melder_setRecordFromFileProcedure(playFile);
    Melder_setPlayProcedure(play);
    Melder_setPublishPlayedProcedure(publishPlayed);
}
