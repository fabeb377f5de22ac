#pragma once

// The editor of a tier of real values (a pitch, intensity, duration or amplitude contour): the points as dots joined
// by straight lines over a value axis, optionally under a copy of a sound for orientation. Points are added at the
// cursor or at a typed time and value, removed, and dragged one at a time or as the selected group.

#include "analysis/tiers/RealTier.h"
#include "editors/FunctionEditor.h"
#include "editors/SoundPane.h"
#include "gui/EditorRows.h"
#include "sound/Sound.h"

extern const ClassRecord classRealTierEditor, classDurationTierEditor, classIntensityTierEditor, classPitchTierEditor,
    classAmplitudeTierEditor;

struct RealTierEditor : FunctionEditor {
    THING_CLASS(RealTierEditor)

    SoundPane wave{*this};          ///< a sound above the tier for orientation (with its own copy), or none
    double ymin = 0.0, ymax = 0.0;  ///< the value axis of the tier pane
    double ycursor = 0.0;           ///< the value cursor: the value of "Add point at cursor"

    RealTier &tier() const { return *static_cast<RealTier *>(data); }

    // Texts and ranges of the tier's quantity.
    virtual const char *quantityText() const { return "Y"; }
    virtual NumberFormat leftTickFormat() const { return NumberFormat::significant(6, {}, 5); }
    virtual NumberFormat rightTickFormat() const { return NumberFormat::significant(6, {}, 5); }
    virtual double defaultYmin() const { return 0.0; }
    virtual double defaultYmax() const { return 1.0; }
    virtual const char *setRangeTitle() const { return "Set range..."; }
    virtual const char *defaultYminText() const { return "0.0"; }
    virtual const char *defaultYmaxText() const { return "1.0"; }
    virtual const char *yminText() const { return "Minimum"; }
    virtual const char *ymaxText() const { return "Maximum"; }
    /// The subclass's Help items, which its rows add after those of the class.
    virtual void addHelpRows(const commands::EditorRows<RealTierEditor>::Menu & /*help*/) const {}

    void buildMenus() override;
    void viewMenuItems() override;
    /// Rescales the value axis, then what every time-axis editor does.
    void dataChanged() override;
    void draw() override;
    /// With a sound: plays it with a moving play cursor; without one nothing.
    void play(double tmin, double tmax) override;
    bool click(double t, double y, bool shift) override;
    SoundPane *soundPane() override { return &wave; }
};

struct DurationTierEditor : RealTierEditor {
    THING_CLASS(DurationTierEditor)
    const char *quantityText() const override { return "Relative duration"; }
    double defaultYmin() const override { return 0.25; }
    double defaultYmax() const override { return 3.0; }
    const char *setRangeTitle() const override { return "Set duration range..."; }
    const char *defaultYminText() const override { return "0.25"; }
    const char *defaultYmaxText() const override { return "3.0"; }
    const char *yminText() const override { return "Minimum duration"; }
    const char *ymaxText() const override { return "Maximum duration"; }
    void addHelpRows(const commands::EditorRows<RealTierEditor>::Menu &help) const override;
    /// Plays the sound without a moving play cursor.
    void play(double tmin, double tmax) override;
};

struct IntensityTierEditor : RealTierEditor {
    THING_CLASS(IntensityTierEditor)
    const char *quantityText() const override { return "Intensity (dB)"; }
    NumberFormat leftTickFormat() const override { return NumberFormat::significant(6, {}, 4); }
    NumberFormat rightTickFormat() const override { return NumberFormat::significant(6, " dB", 4); }
    double defaultYmin() const override { return 50.0; }
    double defaultYmax() const override { return 100.0; }
    const char *setRangeTitle() const override { return "Set intensity range..."; }
    const char *defaultYminText() const override { return "50.0"; }
    const char *defaultYmaxText() const override { return "100.0"; }
    const char *yminText() const override { return "Minimum intensity (dB)"; }
    const char *ymaxText() const override { return "Maximum intensity (dB)"; }
    void addHelpRows(const commands::EditorRows<RealTierEditor>::Menu &help) const override;
};

struct PitchTierEditor : RealTierEditor {
    THING_CLASS(PitchTierEditor)
    const char *quantityText() const override { return "Frequency (Hz)"; }
    NumberFormat rightTickFormat() const override { return NumberFormat::significant(6, " Hz", 5); }
    double defaultYmin() const override { return 50.0; }
    double defaultYmax() const override { return 600.0; }
    const char *setRangeTitle() const override { return "Set frequency range..."; }
    const char *defaultYminText() const override { return "50.0"; }
    const char *defaultYmaxText() const override { return "600.0"; }
    const char *yminText() const override { return "Minimum frequency (Hz)"; }
    const char *ymaxText() const override { return "Maximum frequency (Hz)"; }
    void addHelpRows(const commands::EditorRows<RealTierEditor>::Menu &help) const override;
    /// With a sound as every tier editor; without one the tier itself, as pulses.
    void play(double tmin, double tmax) override;
};

struct AmplitudeTierEditor : RealTierEditor {
    THING_CLASS(AmplitudeTierEditor)
    const char *quantityText() const override { return "Sound pressure (Pa)"; }
    NumberFormat leftTickFormat() const override { return NumberFormat::significant(6, {}, 4); }
    NumberFormat rightTickFormat() const override { return NumberFormat::significant(6, " Pa", 4); }
    double defaultYmin() const override { return -1.0; }
    double defaultYmax() const override { return 1.0; }
    const char *setRangeTitle() const override { return "Set amplitude range..."; }
    const char *defaultYminText() const override { return "-1.0"; }
    const char *defaultYmaxText() const override { return "+1.0"; }
    const char *yminText() const override { return "Minimum amplitude (Pa)"; }
    const char *ymaxText() const override { return "Maximum amplitude (Pa)"; }
    void addHelpRows(const commands::EditorRows<RealTierEditor>::Menu &help) const override;
};

/// Rescales the value axis to the points: an empty tier takes the class's default range; otherwise the points' range
/// widened by 20 % (by 1 when all values are equal), and the axis only widens to it, except that a negative minimum
/// always follows the points. A value cursor outside the axis goes to 0.618 of its height.
void RealTierEditor_updateScaling(RealTierEditor *me);

/// Makes the editor of that kind on the tier, with a sound above it or none; with `ownSound` the editor keeps its own
/// copy of the sound. Null with a message when the copy or the window cannot be made.
[[nodiscard]] RealTierEditor *DurationTierEditor_create(GuiWidget *parent, std::string_view title, RealTier &tier,
                                                        Sound *sound, bool ownSound);
[[nodiscard]] RealTierEditor *IntensityTierEditor_create(GuiWidget *parent, std::string_view title, RealTier &tier,
                                                         Sound *sound, bool ownSound);
[[nodiscard]] RealTierEditor *PitchTierEditor_create(GuiWidget *parent, std::string_view title, RealTier &tier,
                                                     Sound *sound, bool ownSound);
[[nodiscard]] RealTierEditor *AmplitudeTierEditor_create(GuiWidget *parent, std::string_view title, RealTier &tier,
                                                         Sound *sound, bool ownSound);
