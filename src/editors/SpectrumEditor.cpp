// The spectrum editor: the density in dB, the horizontal cursor, playing bands, publishing bands and the band filters.

#include "editors/SpectrumEditor.h"

#include "analysis/spectrum/SpectralFiltering.h"
#include "editors/FunctionEditorInternal.h"
#include "graphics/Primitives.h"
#include "gui/EditorRows.h"
#include "gui/GuiGeometry.h"
#include "sound/audio/SoundAudio.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Resources.h"

#include <algorithm>

// Shows a spectrum with frequency on the axis that the base class uses for time, so windowStart,
// selectionStart and their counterparts are in Hz here. Publishing and playing go through
// Spectrum_band, which works on a copy; the two filter commands change the edited spectrum itself,
// with undo and a broadcast. The vertical range in dB is derived from the data by
// SpectrumEditor_updateRange, on creation and when the data change, and both draw() and click()
// rely on it.
constinit const ClassRecord classSpectrumEditor = ClassRecord::of<SpectrumEditor, FunctionEditor>();

namespace {

using namespace commands;

// Shared by all spectrum editors: filterBand stores the latest value here, and
// SpectrumEditor_create starts a new editor with it.
double theBandSmoothing = 100.0;

using Me = SpectrumEditor;

bool publishBand(Me &me) {
    Owned<Spectrum> band = Spectrum_band(me.spectrum(), me.selectionStart, me.selectionEnd);
    if (!band)
        return false;
    Editor_publish(&me, std::move(band));
    return true;
}

bool publishSound(Me &me) {
    Owned<Sound> sound = Spectrum_bandToSound(me.spectrum(), me.selectionStart, me.selectionEnd);
    if (!sound)
        return false;
    Editor_publish(&me, std::move(sound));
    return true;
}

// One body for both commands; the template argument picks the filter and the wording, and each
// instance fits a menu row as a plain function.
template <bool pass>
bool filterBand(Me &me, double bandSmoothing) {
    // Stored before the selection is tested, so the value typed is kept even when the command is
    // refused.
    me.bandSmoothing = theBandSmoothing = bandSmoothing;
    if (!(me.selectionEnd > me.selectionStart))
        return Melder_error("To apply band-{} filter, first make a selection.", pass ? "pass" : "stop");
    // Has to precede the filter, which overwrites the spectrum in place. It follows the test
    // above, so a refused command leaves no undo step.
    Editor_rememberForUndo(&me, pass ? "Pass band" : "Stop band");
    if (pass)
        Spectrum_passHannBand(me.spectrum(), me.selectionStart, me.selectionEnd, me.bandSmoothing);
    else
        Spectrum_stopHannBand(me.spectrum(), me.selectionStart, me.selectionEnd, me.bandSmoothing);
    FunctionEditor_redraw(&me);
    Editor_broadcastChange(&me);
    return true;
}

EditorRows<Me> makeRows() {
    EditorRows<Me> rows;
    rows.menu("File")
        .add("Publish band", {}, publishBand)
        .entryIn([](Me &me) -> GuiWidget *& { return me.publishBandButton; })
        .add("Publish band-filtered sound", {}, publishSound)
        .entryIn([](Me &me) -> GuiWidget *& { return me.publishSoundButton; })
        .separator("-- close --");
    // Fills the dialog's single field from this editor; the tuple holds one value per field, in
    // the order of the fields.
    const auto bandSmoothing = prefill([](Me &me) { return std::tuple(me.bandSmoothing); });
    rows.menu("Edit")
        .separator("-- edit band --")
        .add("Pass band...", {},
             dialog("Filter (pass Hann band)", help("Spectrum: Filter (pass Hann band)..."),
                    real("Band smoothing (Hz)", "100.0")),
             bandSmoothing, filterBand<true>)
        .add("Stop band...", {}, dialog("Filter (stop Hann band)", noHelp(), real("Band smoothing (Hz)", "100.0")),
             bandSmoothing, filterBand<false>);
    rows.menu("Help")
        .add("SpectrumEditor help", key('?'), manualPage("SpectrumEditor"))
        .add("Spectrum help", {}, manualPage("Spectrum"));
    return rows;
}

}  // namespace

void SpectrumEditor_prefs() {
    Resources_addDouble("SpectrumEditor.bandSmoothing", theBandSmoothing);
}

Owned<Spectrum> Spectrum_band(const Spectrum &me, double fmin, double fmax) {
    Owned<Spectrum> band = Data_copy(me);
    if (!band)
        return nullptr;
    // Bins of a range beyond the spectrum's ends are no bins: both runs are clipped to 1..nx.
    const long imin = std::clamp(Sampled_getIndexAtOrBeforeX(me, fmin), 0L, me.nx);
    const long imax = std::clamp(Sampled_getIndexAtOrAfterX(me, fmax), 1L, me.nx + 1);
    // With imin = 0 this loop does nothing, and with imax = nx + 1 the next one does nothing, so a
    // band wider than the spectrum keeps every bin.
    for (long i = 1; i <= imin; i++)
        band->z[1][i] = band->z[2][i] = 0.0f;
    for (long i = imax; i <= me.nx; i++)
        band->z[1][i] = band->z[2][i] = 0.0f;
    return band;
}

Owned<Sound> Spectrum_bandToSound(const Spectrum &me, double fmin, double fmax) {
    Owned<Spectrum> band = Spectrum_band(me, fmin, fmax);
    if (!band)
        return nullptr;
    return Spectrum_to_Sound(*band);
}

/// The dB range of the drawing: the highest level and 60 dB below it; -1000 .. +1000 for a silent spectrum.
static void SpectrumEditor_updateRange(SpectrumEditor *me) {
    double lowest, highest;
    // A highest level of 65 dB gives the range 5..65; the lowest level is not used. The silent
    // case still needs a range of some height, for the window in draw() and the scaling in
    // click().
    if (Spectrum_getExtremaDb(me->spectrum(), lowest, highest)) {
        me->maximum = highest;
        me->minimum = highest - 60.0;
    } else {
        me->minimum = -1000.0;
        me->maximum = 1000.0;
    }
}

void SpectrumEditor::buildMenus() {
    FunctionEditor::buildMenus();
    static const EditorRows<Me> rows = makeRows();
    rows.install(*this);
}

void SpectrumEditor::dataChanged() {
    // Done before the base class reacts, so that anything it draws already uses the new range.
    SpectrumEditor_updateRange(this);
    FunctionEditor::dataChanged();
}

void SpectrumEditor::draw() {
    Graphics &g = *graphics;
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_WHITE);
    Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_rectangle(g, 0.0, 1.0, 0.0, 1.0);
    Spectrum_drawInside(spectrum(), g, windowStart, windowEnd, minimum, maximum);
    // Set again so that the marks below are placed in Hz and dB, whatever window the curve's
    // drawing left behind.
    Graphics_setWindow(g, windowStart, windowEnd, minimum, maximum);
    FunctionEditor_drawValueMark(this, NumberFormat::fixed(1, " dB"), maximum, Graphics_VerticalAlignment::TOP);
    FunctionEditor_drawValueMark(this, NumberFormat::fixed(1, " dB"), minimum, Graphics_VerticalAlignment::BOTTOM);
    // The initial height of -1000 stays hidden even for a silent spectrum, whose minimum is also
    // -1000, because the comparison is strict.
    if (minimum < cursorHeight && cursorHeight < maximum)
        FunctionEditor_drawHorizontalLine(this, NumberFormat::fixed(1, " dB"), cursorHeight);
    Graphics_setColour(g, Graphics_BLACK);
    long first, last;
    // The buttons are updated with each drawing: a selection that contains no bin, such as one
    // between two neighbouring bins, has nothing to publish.
    const bool bins = Sampled_windowToIndexRange(spectrum(), selectionStart, selectionEnd, first, last) > 0;
    if (publishBandButton)
        GuiWidget_setSensitive(publishBandButton, bins);
    if (publishSoundButton)
        GuiWidget_setSensitive(publishSoundButton, bins);
}

void SpectrumEditor::play(double fmin, double fmax) {
    Owned<Sound> sound = Spectrum_bandToSound(spectrum(), fmin, fmax);
    if (!sound) {
        // play() returns nothing, so the error is dealt with here instead of being left pending
        // for a later command.
        Melder_flushError();
        return;
    }
    Sound_play(*sound);
}

bool SpectrumEditor::click(double f, double y, bool shift) {
    // y is a fraction of the height: in a range of 5..65 dB, 0.25 gives 20 dB. It is set before
    // the base class handles the click, so a redraw from there shows the new line.
    cursorHeight = minimum + y * (maximum - minimum);
    return FunctionEditor::click(f, y, shift);
}

SpectrumEditor *SpectrumEditor_create(GuiWidget *parent, std::string_view title, Spectrum &spectrum) {
    Owned<SpectrumEditor> editor = Thing_new<SpectrumEditor>();
    // Set before the window opens, since opening may already draw.
    editor->cursorHeight = -1000.0;
    editor->bandSmoothing = theBandSmoothing;
    SpectrumEditor *me = FunctionEditor_openWindow(std::move(editor), parent, title, &spectrum);
    if (!me)
        return nullptr;
    // Needs the data, which the editor has only once it is open; the redraw then shows the
    // spectrum in its proper range.
    SpectrumEditor_updateRange(me);
    FunctionEditor_redraw(me);
    return me;
}
