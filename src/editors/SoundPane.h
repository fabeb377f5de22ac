#pragma once

// The sound pane of the time-axis editors: the samples of a Sound (in memory) or of a LongSound (read in buffers)
// over the editor's window, one band per channel, each scaled to its own extremes in the window ("Sound
// autoscaling") or to a range that the editor gives, with the value at the cursor in the left margin. The pane
// belongs to the editor that shows it (the sound, TextGrid and tier editors) and brings its own View menu item.

#include "sys/Thing.h"

#include <string_view>

struct Data;
struct FunctionEditor;
struct GuiWidget;
struct LongSound;
struct Sound;

struct SoundPane {
    FunctionEditor &editor;
    Sound *sound = nullptr;          ///< the sound shown, null when none; the pane's own copy when `ownSound` holds it
    LongSound *longSound = nullptr;  ///< the long sound shown, not owned; null when none
    Owned<Sound> ownSound;           ///< the copy that `sound` points to, when the pane keeps one
    bool autoscaling = true;         ///< each channel to its extremes in the window
    GuiWidget *autoscalingToggle = nullptr;

    explicit SoundPane(FunctionEditor &owner);
    SoundPane(const SoundPane &) = delete;
    SoundPane &operator=(const SoundPane &) = delete;
    ~SoundPane();

    /// A sound or a long sound to show.
    bool present() const { return sound || longSound; }
    /// Shows `data` when it is a Sound or a LongSound (a Sound as the pane's own copy with `copy`), nothing else.
    /// False with a message when the copy cannot be made.
    [[nodiscard]] bool show(Data *data, bool copy);
    /// Takes "Sound autoscaling" from its preference.
    void takePreferences();

    /// The part t1..t2 of the sound or long sound, with its times, clipped to its domain; null when there is no sound
    /// or the clipped part is empty (no message), or when reading fails (with a message).
    Owned<Sound> extract(double t1, double t2) const;
    /// Draws the pane in the current viewport; globalMinimum..globalMaximum is a sound's vertical range without
    /// autoscaling. Pending errors are left as they were.
    void draw(double globalMinimum, double globalMaximum);
    /// Adds "Sound autoscaling" and a separator to the View menu.
    void viewMenuItems();

    /// Registers "FunctionEditor.sound.autoscaling"; start-up calls it once.
    static void registerPreferences();
};
