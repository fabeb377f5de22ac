// The spectrogram viewer's drawing.

#include "editors/SpectrogramEditor.h"

#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sys/melder/Format.h"

#include <cmath>

// Draws a spectrogram as an image over time, with a frequency grid and the ends of the selection
// on top. The drawing switches between world windows: unit coordinates for the background, time by
// frequency for the image and selection, and 0..1 by frequency for the grid. The top frequency is
// read from the data at each drawing.
constinit const ClassRecord classSpectrogramEditor = ClassRecord::of<SpectrogramEditor, FunctionEditor>();

void SpectrogramEditor::draw() {
    Graphics &g = *graphics;
    const Spectrogram &me = spectrogram();
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_WHITE);
    Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_rectangle(g, 0.0, 1.0, 0.0, 1.0);

    maximumFrequency = me.ymax;
    // The negated comparison also catches NaN. Returning here leaves a white, framed area.
    if (!(maximumFrequency > 0.0) || !std::isfinite(maximumFrequency))
        return;  // nothing above 0 Hz to show
    Graphics_setWindow(g, windowStart, windowEnd, 0.0, maximumFrequency);
    Spectrogram_paint(me, g, windowStart, windowEnd, 0.0, 0.0, 0.0, true, 60.0, 6.0, 0.0);

    // With 0..1 horizontally, the grid spans the full width and its labels sit just left of it,
    // whatever times are visible.
    Graphics_setWindow(g, 0.0, 1.0, 0.0, maximumFrequency);
    Graphics_setColour(g, Graphics_RED);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
    // A grid with more lines than the area has pixels would only take time.
    const double pixels =
        std::abs(Graphics_worldToDevice(g, 0.0, 0.0).y - Graphics_worldToDevice(g, 0.0, maximumFrequency).y);
    // A top of 5500 Hz gives 5 lines, 1000 to 5000 Hz; 800 Hz gives none. The count is compared as
    // a double, so a huge one is rejected before the cast to long.
    const double numberOfLines = std::floor(maximumFrequency / 1000.0);
    if (numberOfLines <= pixels)
        for (long k = 1; k <= static_cast<long>(numberOfLines); k++) {
            const double f = 1000.0 * k;
            Graphics_line(g, 0.0, f, 1.0, f);
            Graphics_text(g, -0.01, f, Melder_format("{} Hz", static_cast<long>(f)));
        }
    Graphics_setWindow(g, windowStart, windowEnd, 0.0, maximumFrequency);
    // An end exactly on the window's edge gets no line.
    if (selectionStart > windowStart && selectionStart < windowEnd)
        Graphics_line(g, selectionStart, 0.0, selectionStart, maximumFrequency);
    if (selectionEnd > windowStart && selectionEnd < windowEnd)
        Graphics_line(g, selectionEnd, 0.0, selectionEnd, maximumFrequency);
    Graphics_setColour(g, Graphics_BLACK);
}

SpectrogramEditor *SpectrogramEditor_create(GuiWidget *parent, std::string_view title, Spectrogram &spectrogram) {
    SpectrogramEditor *me = FunctionEditor_openWindow(Thing_new<SpectrogramEditor>(), parent, title, &spectrogram);
    if (!me)
        return nullptr;
    // Holds until the next draw(), which replaces it by the spectrogram's own maximum.
    me->maximumFrequency = 10000.0;
    return me;
}
