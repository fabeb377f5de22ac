/*
 * Opens the recorder window, puts what it records in the object list, and sets the buffer size for
 * recording. Both record commands go through openRecorder, which keeps at most one window and its
 * channel count in the two variables below. A finished recording comes back through the publish
 * callback, and the destroy callback clears the pointer.
 */
#include "fon/SoundRecorderCommands.h"

#include "editors/recorder/SoundRecorder.h"
#include "shell/Commands.h"
#include "sys/melder/Error.h"

using namespace commands;

namespace {

// The one recorder, and the number of channels that it records; its destroy callback forgets it.
SoundRecorder *theRecorder = nullptr;
// Has meaning only while theRecorder is not null; closing the window leaves the old count here.
int theRecorderChannels = 0;

void publishRecording(Editor &, Owned<Data> sound) {
    // The callback returns nothing, so a failure has to be shown here.
    if (!lirbo_newObject(std::move(sound)))
        return Melder_flushError();
    lirbo_updateSelection();
}

bool openRecorder(int numberOfChannels) {
    if (theRecorder) {
        if (theRecorderChannels == numberOfChannels) {
            Editor_raise(theRecorder);
            return lirbo_updateSelection(), true;
        }
        Editor_forget(theRecorder);  // its window closes, and its destroy callback forgets it
        // If the creation below fails, the pointer must not still refer to the closed window.
        theRecorder = nullptr;
    }
    SoundRecorder *me = SoundRecorder_create(Commands_dialogParent(), numberOfChannels);
    if (!me)
        return false;
    // The comparison keeps the end of an earlier window from clearing the pointer to a newer one.
    Editor_setDestroyCallback(me, [](Editor &editor) {
        if (theRecorder == &editor)
            theRecorder = nullptr;
    });
    Editor_setPublishCallback(me, publishRecording);
    theRecorder = me;
    theRecorderChannels = numberOfChannels;
    return lirbo_updateSelection(), true;
}

}  // namespace

SoundRecorder *lirbo_Sound_openRecorder() {
    return theRecorder;
}

void lirbo_Sound_addRecordCommands() {
    const MenuRows newMenu("Objects", "New");
    newMenu.add("Record mono Sound...", 0, plain([] { return openRecorder(1); }));
    newMenu.add("Record stereo Sound...", 0, plain([] { return openRecorder(2); }));
}

void lirbo_Sound_addInputPreferencesCommand() {
    MenuRows("Objects", "Preferences")
        .add("Sound input prefs...", 0,
             settings(
                 dialog("Sound input preferences", help("SoundRecorder"), natural("Buffer size (MB)", "20")),
                 [](UiForm &form) { UiForm_setInteger(form, "Buffer size", SoundRecorder_getBufferSizePref()); },
                 [](long megabytes) -> bool {
                     // Tested while still a long, before the narrowing to int: 1000 is accepted,
                     // 1001 is refused and the preference keeps its value.
                     if (megabytes > 1000)
                         return Melder_error("Buffer size cannot exceed 1000 megabytes.");
                     SoundRecorder_setBufferSizePref(int(megabytes));
                     return lirbo_updateSelection(), true;
                 }));
}
