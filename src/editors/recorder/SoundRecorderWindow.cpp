// The recorder's window: meters, sampling frequencies, progress bar and buttons; its File menu and saving.

#include "editors/recorder/SoundRecorder.h"

#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiLook.h"
#include "gui/GuiText.h"
#include "gui/UiFile.h"
#include "sound/Sound.h"
#include "sound/files/AudioFile.h"
#include "sound/files/SampleCodecs.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Messages.h"

#include <string>

namespace {

// The layout, in pixels from the top of the contents.
constexpr int margin = 10, meterWidth = 12, meterHeight = 150, meterSpacing = 12;
// The toggles must fit beside the meters. Seven rates are offered, so at 21 pixels apiece they
// take 147 pixels against the meters' 150; an eighth would run down into the row of the progress
// bar.
constexpr int sourceX = margin, meterX = 170, ratesX = 250, toggleHeight = 21;
// Two save buttons side by side fill the window exactly: 10 + 180 + 20 + 180 + 10 = 400, the width
// that layout() computes. Widening one of these means widening the window too.
constexpr int buttonWidth = 80, saveWidth = 180, saveSpacing = 20;

/// A push button's activation: runs `action` on the recorder, guarded against its closing meanwhile.
template <void (*action)(SoundRecorder *)>
void onButton(SoundRecorder *me) {
    // The test comes before the scope, so a recorder that has been given up is not entered again.
    if (me->isForgotten())
        return;
    // The scope has to last until the action returns. The Close button shows why: its action
    // closes the very recorder whose callback is still running.
    EditorScope scope(*me);
    action(me);
}

// A free function, because onButton takes a plain function pointer as its template argument and
// closeWindow is a member.
void closeRecorder(SoundRecorder *me) {
    me->closeWindow();
}

/// Return in a name field saves that channel, as its button does.
void onReturn(SoundRecorder *me) {
    if (me->isForgotten())
        return;
    EditorScope scope(*me);
    GuiWidget *focus = GuiText_getFocusedText();
    // When no text field is reported as focused, the one that the shell remembers decides; with no
    // shell either, `focus` stays null and the left channel is saved.
    if (!focus)
        focus = me->shell ? me->shell->textFocus : nullptr;
    // In a mono recorder `rightName` is null. Without the test of `focus` itself, a missing focus
    // would compare equal to it, and Return would end in SoundRecorder_saveRightToList, which does
    // nothing for one channel.
    if (focus && focus == me->rightName)
        SoundRecorder_saveRightToList(me);
    else
        SoundRecorder_saveLeftToList(me);
}

// Finds the rate by the toggle's place in `rateToggles`, which runs parallel to
// SoundRecorder_rates. The empty places of rates not offered hold null and cannot match.
void onRateToggle(SoundRecorder *me, GuiWidget *toggle) {
    if (me->isForgotten() || !toggle->set)
        return;  // switching a toggle off is the other one's business
    EditorScope scope(*me);
    for (size_t i = 0; i < me->rateToggles.size(); i++)
        if (me->rateToggles[i] == toggle && SoundRecorder_rates[i] != SoundRecorder_getSamplingFrequency())
            SoundRecorder_setSamplingFrequency(SoundRecorder_rates[i]);
    // SoundRecorder_setSamplingFrequency returns nothing, so a failure is known only from the
    // pending error. It is shown here, at the end of the user's action.
    if (Melder_hasError())
        Melder_flushError("Cannot change sampling frequency.");
    // An immediate pass brings the window into step with the rate, also when the change failed,
    // without waiting for the work procedure.
    SoundRecorder_poll(me);
}

GuiWidget *label(GuiWidget *parent, const char *text, int x, int y, int width) {
    GuiWidget *me = GuiWidget_createLabel(parent, "label");
    GuiWidget_place(me, {.x = x, .y = y, .width = width, .height = 20});
    GuiWidget_manage(me);
    GuiWidget_setText(me, text);
    return me;
}

// The callback keeps a bare pointer to the recorder and hands it to `action` unchecked. Callers
// therefore pass an instance of onButton, which does the checking. No height is given here; the
// layout reckons with GuiLook_getPushButtonHeight.
GuiWidget *button(SoundRecorder *me, const char *title, int x, int y, int width, void (*action)(SoundRecorder *)) {
    GuiWidget *button = GuiWidget_createPushButton(me->dialog, title);
    GuiWidget_place(button, {.x = x, .y = y, .width = width});
    GuiWidget_manage(button);
    GuiWidget_setActivateCallback(button, [me, action] { action(me); });
    return button;
}

// The text set here is a starting value that the user can edit. It is read afresh at each saving,
// as the name of the Sound, and at each showing of a write dialog, as the proposed file name.
GuiWidget *nameField(SoundRecorder *me, const char *name, const char *text, int x, int y) {
    GuiWidget *field = GuiText_create(me->dialog, name);
    GuiWidget_place(field, {.x = x, .y = y, .width = GuiText_widthOfColumns(10)});
    GuiText_setString(field, text);
    GuiWidget_manage(field);
    return field;
}

// The write commands, one handler for each file type and channel (-1: both channels, as a stereo file).

struct WriteCommand {
    const char *dialogTitle;
    const char *fixedName;  ///< the proposed file name, or null for the name field's text and the extension
};

// Works in two steps. Called without a sender, it shows the file dialog and writes nothing; called
// with a dialog or a text as sender, it takes the file from there and writes. Type and channel are
// template arguments, so every menu command has a handler, and thus a dialog, of its own.
template <int audioFileType, int channel>
bool menu_write(EditorCommand &command, const UiSender &sender) {
    auto *me = static_cast<SoundRecorder *>(command.editor);
    static constexpr const char *what = channel == -1 ? "stereo" : channel == 1 ? "right" : "left";
    if (sender.isNone()) {
        // The dialog is made once and kept with the command. Its title can stay as it is, because
        // the number of channels is fixed when the recorder is created.
        if (!command.dialog) {
            const std::string title =
                me->numberOfChannels == 1
                    ? std::string("Write to ") + Melder_audioFileTypeString(audioFileType) + " file"
                : channel == -1
                    ? std::string("Write to stereo ") + Melder_audioFileTypeString(audioFileType) + " file"
                    : std::string("Write ") + what + " to " + Melder_audioFileTypeString(audioFileType) + " file";
            command.dialog = UiOutfile_createForCommand(command, title, std::nullopt);
        }
        // Worked out at each showing, so that the proposal follows the name field: "left" in the
        // field gives "left" plus the extension of the file type. The stereo file belongs to
        // neither field and is proposed as "stereo".
        const std::string extension = Melder_audioFileTypeExtension(audioFileType);
        const std::string proposed = channel == -1
                                         ? "stereo" + extension
                                         : GuiText_getString(channel == 1 ? me->rightName : me->leftName) + extension;
        (void)UiOutfile_show(static_cast<UiOutfile &>(*command.dialog), proposed);
        // True means here that the dialog was shown, not that a file exists.
        return true;
    }
    // A text sender names the file directly, as a path that may be relative; otherwise the dialog
    // knows the file.
    const MelderFile file = sender.isText() ? Melder_relativePathToFile(sender.text)
                                            : UiFile_getFile(static_cast<UiFile &>(*sender.dialog));
    // NOLINTNEXTLINE(bugprone-branch-clone): channel is 0 in the left-channel commands
    return SoundRecorder_writeAudioFile(me, file, audioFileType, me->numberOfChannels == 1 ? 0 : channel);
}

// A named array, because a string literal cannot be a template argument of Editor_helpCommand.
constexpr char soundRecorderPage[] = "SoundRecorder";

// Copies one channel out of the interleaved buffer into a new Sound and publishes it under the
// text of that channel's field. `channel` is 0 or 1, and 1 requires a stereo recorder.
void saveToList(SoundRecorder *me, int channel) {
    // During recording the input is still filling the buffer, and `nsamp` gets its value only at
    // Stop.
    if (me->nsamp < 1 || me->recording)
        return;
    const double rate = SoundRecorder_getSamplingFrequency();
    // The Sound is made from a duration, not from a number of samples: 44100 frames at 22050 Hz
    // ask for 2 seconds.
    Owned<Sound> sound = Sound_createFromDuration(double(me->nsamp) / rate, rate);
    // Going through the duration involves rounding, and the loop below writes exactly `nsamp`
    // values, so a Sound of another length cannot be used. The error leaves `sound` null, and the
    // next test then handles both kinds of failure.
    if (sound && sound->nx != me->nsamp)
        sound = Melder_error("Cannot make a Sound of {} samples.", me->nsamp);
    if (!sound)
        return Melder_flushError("You can still save to file.");
    // Starts at the channel's first value and steps by the number of channels: the right channel
    // of a stereo recording is read from places 1, 3, 5 and so on, a mono one from 0, 1, 2.
    const int16_t *samples = me->buffer.get() + channel;
    const long width = me->numberOfChannels;
    // The Sound counts channels and samples from 1; `z` points at the first sample, so that the
    // loop can count from 0.
    float *z = &sound->z[1][1];
    // Dividing by 32768 keeps the values from -1.0 (for -32768) to just under 1.0 (for 32767).
    for (long i = 0; i < me->nsamp; i++)
        z[i] = float(samples[i * width] * (1.0 / 32768.0));
    Thing_setName(*sound, GuiText_getString(channel == 1 ? me->rightName : me->leftName));
    // Ownership passes on here; `sound` must not be used after this line.
    Editor_publish(me, std::move(sound));
}

}  // namespace

void SoundRecorder::buildMenus() {
    Editor::buildMenus();  // File only: a recorder has no Edit menu
    // The number of channels must be set before the menus are built, since it chooses the set of
    // commands. Mono gets one command for each file type, with channel 0; stereo gets left (0),
    // right (1) and both (-1).
    if (numberOfChannels == 1) {
        (void)Editor_addCommand(this, "File", "Write to WAV file...", 0, menu_write<Melder_WAV, 0>);
        (void)Editor_addCommand(this, "File", "Write to AIFC file...", 0, menu_write<Melder_AIFC, 0>);
        (void)Editor_addCommand(this, "File", "Write to NeXT/Sun file...", 0, menu_write<Melder_NEXT_SUN, 0>);
        (void)Editor_addCommand(this, "File", "Write to NIST file...", 0, menu_write<Melder_NIST, 0>);
        (void)Editor_addCommand(this, "File", "-- write --", 0, nullptr);
    } else {
        (void)Editor_addCommand(this, "File", "Write left channel to WAV file...", 0, menu_write<Melder_WAV, 0>);
        (void)Editor_addCommand(this, "File", "Write right channel to WAV file...", 0, menu_write<Melder_WAV, 1>);
        (void)Editor_addCommand(this, "File", "Write to stereo WAV file...", 0, menu_write<Melder_WAV, -1>);
        (void)Editor_addCommand(this, "File", "-- write wav --", 0, nullptr);
        (void)Editor_addCommand(this, "File", "Write left channel to AIFC file...", 0, menu_write<Melder_AIFC, 0>);
        (void)Editor_addCommand(this, "File", "Write right channel to AIFC file...", 0, menu_write<Melder_AIFC, 1>);
        (void)Editor_addCommand(this, "File", "Write to stereo AIFC file...", 0, menu_write<Melder_AIFC, -1>);
        (void)Editor_addCommand(this, "File", "-- write aifc --", 0, nullptr);
        (void)Editor_addCommand(this, "File", "Write left channel to NeXT/Sun file...", 0,
                                menu_write<Melder_NEXT_SUN, 0>);
        (void)Editor_addCommand(this, "File", "Write right channel to NeXT/Sun file...", 0,
                                menu_write<Melder_NEXT_SUN, 1>);
        (void)Editor_addCommand(this, "File", "Write to stereo NeXT/Sun file...", 0, menu_write<Melder_NEXT_SUN, -1>);
        (void)Editor_addCommand(this, "File", "-- write next/sun --", 0, nullptr);
        (void)Editor_addCommand(this, "File", "Write left channel to NIST file...", 0, menu_write<Melder_NIST, 0>);
        (void)Editor_addCommand(this, "File", "Write right channel to NIST file...", 0, menu_write<Melder_NIST, 1>);
        (void)Editor_addCommand(this, "File", "Write to stereo NIST file...", 0, menu_write<Melder_NIST, -1>);
        (void)Editor_addCommand(this, "File", "-- write nist --", 0, nullptr);
    }
    (void)Editor_addCommand(this, "Help", "SoundRecorder help", '?', Editor_helpCommand<soundRecorderPage>);
}

namespace {

/// Where the rows of the window lie, from the top of its contents.
struct Layout {
    // Apart from the width, these depend on the heights of the menu bar and the push buttons, so
    // they are computed at run time.
    int top, scaleY, buttonY, saveY, fieldY, width, height;
};
// Each row is reckoned from the one above, so a change of height moves everything below it. With a
// menu bar of M and buttons of B pixels, `top` is M + 10, `scaleY` M + 195, `buttonY` M + 225,
// `saveY` M + B + 245, `fieldY` M + 2B + 249 and the height M + 2B + 286.
Layout layout() {
    Layout me;
    me.top = GuiLook_getMenuBarHeight() + margin;
    // The 25 is the room for the heading above the meters; buildContents uses the same offset and
    // has to change along with it.
    me.scaleY = me.top + 25 + meterHeight + margin;
    me.buttonY = me.scaleY + 20 + margin;
    me.saveY = me.buttonY + GuiLook_getPushButtonHeight() + 2 * margin;
    me.fieldY = me.saveY + GuiLook_getPushButtonHeight() + 4;
    me.width = ratesX + 150;
    me.height = me.fieldY + 17 + 2 * margin;
    return me;
}

}  // namespace

// Needs no recorder: a mono window is as large as a stereo one. Size and contents both come from
// layout(), which keeps them in agreement.
void SoundRecorder_windowSize(int &width, int &height) {
    const Layout rows = layout();
    width = rows.width, height = rows.height;
}

// Creates the widgets from top to bottom and stores those that are needed later. In a mono
// recorder `rightMeter`, `rightButton` and `rightName` stay null, so code that uses them has to
// allow for that.
void SoundRecorder::buildContents() {
    const Layout rows = layout();
    const int top = rows.top, width = rows.width;
    const bool stereo = numberOfChannels == 2;

    label(dialog, "Input source:", sourceX, top + 30, 150);
    label(dialog, "(use the sound mixer", sourceX, top + 60, 150);
    label(dialog, "   of your system)", sourceX, top + 85, 150);

    label(dialog, "Meter", meterX, top, 60);
    auto meter = [this, top](int x) {
        GuiWidget *meter = GuiWidget_createDrawingArea(dialog, "meter");
        GuiWidget_place(meter, {.x = x, .y = top + 25, .width = meterWidth, .height = meterHeight});
        GuiWidget_manage(meter);
        return meter;
    };
    leftMeter = meter(meterX);
    // The second meter starts at 170 + 12 + 12 = 194 and ends at 206, clear of the frequencies at
    // 250.
    if (stereo)
        rightMeter = meter(meterX + meterWidth + meterSpacing);

    label(dialog, "Sampling frequency:", ratesX, top, 150);
    int y = top + 25;
    // `i` counts the rates and `y` the rows. A rate that is not offered leaves no gap in the
    // window, yet the toggles keep the index of their rate, on which onRateToggle relies.
    for (size_t i = 0; i < SoundRecorder_rates.size(); i++) {
        if (!SoundRecorder_offered[i])
            continue;
        // The title shows whole hertz, so 22254.54545 would read 22254; the rate that is set comes
        // from the table, with its fraction.
        const std::string title = Melder_integer(long(SoundRecorder_rates[i]));
        GuiWidget *toggle = GuiToggle_createRadio(dialog, title);
        GuiWidget_place(toggle, {.x = ratesX, .y = y, .width = 100, .height = 20});
        GuiWidget_manage(toggle);
        GuiWidget_addValueChangedCallback(toggle, [this, toggle] { onRateToggle(this, toggle); });
        rateToggles[i] = toggle;
        y += toggleHeight;
    }

    progressScale = GuiWidget_createScale(dialog, "scale");  // 0 to 1000
    GuiWidget_place(progressScale, {.x = margin, .y = rows.scaleY, .width = width - 2 * margin});
    GuiWidget_setText(progressScale, "");
    GuiWidget_manage(progressScale);
    GuiWidget_place(progressScale, {.height = 20});

    const int buttonY = rows.buttonY;
    recordButton = button(this, "Record", margin, buttonY, buttonWidth, onButton<SoundRecorder_record>);
    stopButton =
        button(this, "Stop", margin + (buttonWidth + 20), buttonY, buttonWidth, onButton<SoundRecorder_stopRecording>);
    playButton =
        button(this, "Play", margin + 2 * (buttonWidth + 20), buttonY, buttonWidth, onButton<SoundRecorder_play>);
    // Placed from the right edge: 400 - 10 - 80 = 310, while the other three start at 10, 110 and
    // 210.
    closeButton = button(this, "Close", width - margin - buttonWidth, buttonY, buttonWidth, onButton<closeRecorder>);

    leftButton = button(this, stereo ? "Save left channel to list:" : "Save to list:", margin, rows.saveY, saveWidth,
                        onButton<SoundRecorder_saveLeftToList>);
    leftName = nameField(this, "left", stereo ? "left" : "sound", margin + 20, rows.fieldY);
    if (stereo) {
        rightButton = button(this, "Save right channel to list:", margin + saveWidth + saveSpacing, rows.saveY,
                             saveWidth, onButton<SoundRecorder_saveRightToList>);
        rightName = nameField(this, "right", "right", margin + saveWidth + saveSpacing + 20, rows.fieldY);
    }
    // Return goes to the form's default button, which is never shown: it saves the channel whose field has the focus.
    GuiWidget *returnKey = GuiWidget_createPushButton(dialog, "save");
    // No onButton here, since onReturn checks the recorder and opens the scope itself.
    GuiWidget_setActivateCallback(returnKey, [this] { onReturn(this); });
    GuiDialog_setDefaultButton(dialog, returnKey);
}

void SoundRecorder_saveLeftToList(SoundRecorder *me) {
    saveToList(me, 0);
}

void SoundRecorder_saveRightToList(SoundRecorder *me) {
    // For a mono recorder channel 1 would start one value too far, read past the end of the
    // recording and take its name from a field that does not exist.
    if (me->numberOfChannels == 2)
        saveToList(me, 1);
}

bool SoundRecorder_writeAudioFile(SoundRecorder *me, const MelderFile &file, int audioFileType, int channel) {
    // The file functions get whole hertz here; a fraction in the sampling frequency is dropped.
    const long rate = long(SoundRecorder_getSamplingFrequency());
    const bool stereo = me->numberOfChannels == 2;
    bool ok;
    // Both channels lie in the buffer in the order left, right, so a stereo file takes the buffer
    // as it is. A mono recorder never comes here, not even with channel -1.
    if (stereo && channel == -1) {
        ok = Melder_writeAudioFile16(file, audioFileType, me->buffer.get(), rate, me->nsamp, 2);
    } else {
        OutputFile output(file);
        // An interleaved stereo buffer gives one of its channels (-1 left, -2 right); a mono one all its values.
        const int channels = stereo ? (channel == 1 ? -2 : -1) : 1;
        // The order matters: the header goes before the samples, and the commit comes last. A
        // failure in any step skips the rest, so the new file does not take the place of an old
        // one.
        ok = output && Melder_writeAudioFileHeader16(output.stream(), audioFileType, rate, me->nsamp, 1) &&
             Melder_writeShortToAudio(output.stream(), channels, Melder_audioFileTypeEncoding16(audioFileType),
                                      me->buffer.get(), me->nsamp) &&
             output.commit();
    }
    if (!ok)
        return Melder_error("Audio file not written.");
    return true;
}
