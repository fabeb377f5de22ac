#pragma once

// The editor of a spectrum: its power spectral density in dB over a frequency axis, which takes the place of the
// time axis of the other editors. The window and the selection are frequency ranges; playing a range plays the sound
// made from that band, and the Edit commands filter the spectrum with Hann-shaped pass or stop bands.

#include "analysis/spectrum/Spectrum.h"
#include "editors/FunctionEditor.h"

extern const ClassRecord classSpectrumEditor;

struct SpectrumEditor : FunctionEditor {
    THING_CLASS(SpectrumEditor)

    double minimum = 0.0, maximum = 0.0;  ///< dB/Hz: the range drawn
    double cursorHeight = -1000.0;        ///< dB/Hz: the horizontal cursor line, shown only inside the range
    double bandSmoothing = 100.0;         ///< Hz: the width of the Hann flanks of the band filters
    GuiWidget *publishBandButton = nullptr, *publishSoundButton = nullptr;

    Spectrum &spectrum() const { return *static_cast<Spectrum *>(data); }

    const char *domainLabel() const override { return "Frequency domain:"; }
    NumberFormat shortFormat() const override { return NumberFormat::fixed(0); }
    NumberFormat longFormat() const override { return NumberFormat::fixed(2); }
    const char *unitsText() const override { return "Hertz"; }
    std::string totalDurationText(double width) const override {
        return Melder_format("Total bandwidth {:.2f} Hertz", width);
    }
    std::string visiblePartText(double width) const override { return Melder_format("Window {:.2f} Hertz", width); }
    std::string selectionText(double width) const override { return Melder_format("{:.2f} Hz", width); }

    void buildMenus() override;
    /// Takes the new dB range, then what every editor does.
    void dataChanged() override;
    void draw() override;
    /// Plays the band fmin..fmax as a sound, without a moving play cursor.
    void play(double fmin, double fmax) override;
    /// Moves the horizontal cursor line to the height clicked, then the frequency cursor and selection.
    bool click(double f, double y, bool shift) override;
};

/// Registers "SpectrumEditor.bandSmoothing"; start-up calls it once.
void SpectrumEditor_prefs();

/// Makes the editor on the spectrum itself; null with a message when the window cannot be made.
[[nodiscard]] SpectrumEditor *SpectrumEditor_create(GuiWidget *parent, std::string_view title, Spectrum &spectrum);

/// A copy of the spectrum in which only the bins strictly between the bin at or before fmin and the bin at or after
/// fmax keep their values; the others are zero (ranges beyond the bins zero nothing beyond them). Null when the copy
/// fails.
[[nodiscard]] Owned<Spectrum> Spectrum_band(const Spectrum &me, double fmin, double fmax);
/// The sound of that band; null with a message on failure.
[[nodiscard]] Owned<Sound> Spectrum_bandToSound(const Spectrum &me, double fmin, double fmax);
