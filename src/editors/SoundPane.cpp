// The sound pane: its sound, its drawing, its preference and its View menu item.

#include "editors/SoundPane.h"

#include "editors/FunctionEditor.h"
#include "editors/FunctionEditorInternal.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "gui/EditorRows.h"
#include "gui/GuiList.h"
#include "gui/GuiMenu.h"
#include "sound/Matrix.h"
#include "sound/Sound.h"
#include "sound/SoundEditing.h"
#include "sound/Vector.h"
#include "sound/files/LongSound.h"
#include "sys/melder/Error.h"
#include "sys/melder/Resources.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Draws the samples of one Sound or LongSound as a stack of channel bands, and hands out parts of
// that sound. show() decides which of the two pointers is set, and the other methods branch on
// them. draw() first settles whether there is anything to draw; then, channel by channel, it takes
// a range from channelRange, lets drawValueLabels adjust it and passes the result to drawSamples.
// The autoscaling flag lives in each pane, while the variable below carries the last choice over
// to panes that take their preferences later.
bool theAutoscaling = true;

void drawCentredText(Graphics &g, const char *text) {
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, 0.5, 0.5, text);
}

/// Whether the cursor's value lies within `mm` of y, vertically.
bool cursorNear(Graphics &g, bool cursorVisible, double cursorValue, double y, double mm) {
    // The difference is converted in the current world window, so the channel's window must be set
    // before the call. A cursor value that is not finite hides no label.
    return cursorVisible && std::isfinite(cursorValue) && std::fabs(Graphics_verticalWcToMm(g, cursorValue - y)) < mm;
}

// Writes the new state both to the pane and to the shared default, so other open panes keep their
// own setting until they take their preferences again.
void flipAutoscaling(FunctionEditor &me) {
    SoundPane &pane = *me.soundPane();
    pane.autoscaling = !pane.autoscaling;
    theAutoscaling = pane.autoscaling;
    if (pane.autoscalingToggle)
        GuiToggle_setState(pane.autoscalingToggle, pane.autoscaling, false);
    FunctionEditor_redraw(&me);
}

// The rows are built once and serve every editor that installs them, so nothing here captures a
// pane: the command and the toggle's place are found through soundPane(), which must not be null.
// The initial false is corrected by viewMenuItems() after installation.
commands::EditorRows<FunctionEditor> makeViewRows() {
    using namespace commands;
    EditorRows<FunctionEditor> rows;
    rows.menu("View")
        .add("Sound autoscaling", toggle(false), flipAutoscaling)
        .entryIn([](FunctionEditor &me) -> GuiWidget *& { return me.soundPane()->autoscalingToggle; })
        .separator("-- sound view --");
    return rows;
}

}  // namespace

SoundPane::SoundPane(FunctionEditor &owner) : editor(owner) {}

// Defined here, where Sound is a complete type, because the header only forward-declares it and
// ownSound is destroyed with the pane.
SoundPane::~SoundPane() = default;

void SoundPane::registerPreferences() {
    FunctionEditor_addFlagPreference("FunctionEditor.sound.autoscaling", theAutoscaling);
}

void SoundPane::takePreferences() {
    autoscaling = theAutoscaling;
}

bool SoundPane::show(Data *data, bool copy) {
    // Both pointers are cleared before the copy goes, so neither is left pointing into it. Null
    // data, or data of another type, fails both casts and leaves the pane empty.
    sound = nullptr, longSound = nullptr;
    ownSound.reset();
    if (auto *asLongSound = dynamic_cast<LongSound *>(data)) {
        longSound = asLongSound;
    } else if (auto *asSound = dynamic_cast<Sound *>(data)) {
        if (copy) {
            // If the copy fails, `sound` is still null, so the pane stays empty rather than
            // showing the caller's object.
            ownSound = Data_copy(*asSound);
            if (!ownSound)
                return false;
            asSound = ownSound.get();
        }
        sound = asSound;
    }
    return true;
}

Owned<Sound> SoundPane::extract(double t1, double t2) const {
    if (longSound) {
        // With a domain of 0..2 s, a request for -1..0.5 becomes 0..0.5, while 3..4 becomes 3..2
        // and is refused below. The negated comparison also refuses a NaN time.
        const double start = std::max(t1, longSound->xmin), end = std::min(t2, longSound->xmax);
        if (!(start < end))
            return nullptr;  // the part lies beyond the file: reading "all" of it would be wrong
        return LongSound_extractPart(*longSound, start, end, true);
    }
    if (sound) {
        const double start = std::max(t1, sound->xmin), end = std::min(t2, sound->xmax);
        if (!(start < end))
            return nullptr;
        return Sound_extractPart(*sound, start, end, Sound_WINDOW::rectangular, 1.0, true);
    }
    return nullptr;
}

namespace {

/// The vertical range of one channel: the range given (-1..+1 for a long sound), or with autoscaling the channel's
/// extremes in the window (samples first..last of a sound); -1..+1 when these do not make a range.
std::pair<double, double> channelRange(const SoundPane &pane, const FunctionEditor &editor, int channel, long first,
                                       long last, double globalMinimum, double globalMaximum) {
    double minimum = pane.longSound ? -1.0 : globalMinimum, maximum = pane.longSound ? 1.0 : globalMaximum;
    if (pane.autoscaling) {
        if (pane.longSound) {
            LongSound_getWindowExtrema(*pane.longSound, editor.windowStart, editor.windowEnd, channel, minimum,
                                       maximum);
        } else {
            // The range starts inverted: if no cell narrows it, minimum stays above maximum and
            // the test below falls back to -1..+1.
            minimum = 1e300, maximum = -1e300;
            (void)Matrix_getExtremaInCells(*pane.sound, first, last, channel, channel, minimum, maximum);
        }
    }
    // Equal extremes pass this test on purpose: drawValueLabels widens the range of a constant
    // channel.
    if (!(std::isfinite(minimum) && std::isfinite(maximum)) || minimum > maximum)
        minimum = -1.0, maximum = 1.0;
    return {minimum, maximum};
}

/// Sets the channel's window and writes its values in the left margin: the extremes, or the one value of a constant
/// channel (whose range becomes one below to one above it), and 0 with a dotted line where the range holds it. A value
/// that the cursor's value would cover is left out.
void drawValueLabels(FunctionEditor *me, Graphics &g, bool cursorShown, double cursorValue, double &minimum,
                     double &maximum) {
    Graphics_setWindow(g, me->windowStart, me->windowEnd, minimum, maximum);
    Graphics_setColour(g, Graphics_BLACK);
    // Remembered before the range is widened, because afterwards the two values differ and the
    // channel would no longer look constant.
    const bool constant = minimum == maximum;
    if (constant) {
        const double value = minimum;
        // These are the caller's variables, so the frame and the samples use the widened range as
        // well. A channel constant at 0.2 is drawn in -0.8..1.2, halfway up its band, and the
        // window never has zero height.
        minimum = value - 1.0, maximum = value + 1.0;
        Graphics_setWindow(g, me->windowStart, me->windowEnd, minimum, maximum);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
        Graphics_text(g, me->windowStart, value, Melder_format("{:.4g}", value));
    } else {
        if (!cursorNear(g, cursorShown, cursorValue, minimum, 5.0)) {
            Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::BOTTOM);
            Graphics_text(g, me->windowStart, minimum, Melder_format("{:.4g}", minimum));
        }
        if (!cursorNear(g, cursorShown, cursorValue, maximum, 5.0)) {
            Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::TOP);
            Graphics_text(g, me->windowStart, maximum, Melder_format("{:.4g}", maximum));
        }
    }
    // A channel constant at 0 gets the range -1..+1, which holds 0; without the test on `constant`
    // its label would be written twice.
    if (!constant && minimum < 0.0 && maximum > 0.0) {
        if (!cursorNear(g, cursorShown, cursorValue, 0.0, 3.0)) {
            Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
            Graphics_text(g, me->windowStart, 0.0, "0");
        }
        FunctionEditor_drawDottedLine(me, 0.0);
    }
}

/// The samples first..last of one channel, in the range minimum..maximum (of a long sound: times 32768).
void drawSamples(const SoundPane &pane, const FunctionEditor &editor, Graphics &g, int channel, long first, long last,
                 double minimum, double maximum) {
    if (const Sound *sound = pane.sound) {
        Graphics_setColour(g, Graphics_BLACK);
        // Channels and sample numbers count from 1, but the span counts from 0, hence first - 1
        // and last - 1 below. The times passed along remain those of the samples first and last.
        const auto samples = sound->z[channel];
        Graphics_function(g, std::span<const float>(samples.data(), static_cast<size_t>(sound->nx)), first - 1,
                          last - 1, Sampled_getXFromIndex(*sound, first), Sampled_getXFromIndex(*sound, last));
    } else {
        const LongSound *longSound = pane.longSound;
        // The buffer holds 16-bit integers, so the window is scaled instead of the samples: a
        // range of -0.5..0.5 becomes -16384..16384. This replaces the window set for the labels.
        Graphics_setWindow(g, editor.windowStart, editor.windowEnd, minimum * 32768.0, maximum * 32768.0);
        // Only imin..imax are in the buffer, so the visible range is clipped to them; fewer than
        // two remaining samples draw nothing.
        const long from = std::max(first, longSound->imin), to = std::min(last, longSound->imax);
        if (to > from) {
            // The channels are interleaved in the buffer, whose first frame is sample imin. With
            // imin = 1001, from = 1011 and two channels, channel 2 starts at 10 * 2 + 1 = 21.
            const size_t offset =
                static_cast<size_t>((from - longSound->imin) * longSound->numberOfChannels + (channel - 1));
            const std::span<const int16_t> all(longSound->buffer.data(), longSound->buffer.size());
            Graphics_function16(g, all.subspan(offset), longSound->numberOfChannels == 2, from, to,
                                Sampled_getXFromIndex(*longSound, from), Sampled_getXFromIndex(*longSound, to));
        }
    }
}

}  // namespace

void SoundPane::draw(double globalMinimum, double globalMaximum) {
    FunctionEditor *me = &editor;
    Graphics &g = *me->graphics;
    // Reading a long sound may fail; that failure is shown in the pane, and whatever the caller had pending stays.
    std::string pending = Melder_getError();
    // Cleared so that the Melder_hasError() test below sees only what happens during this drawing.
    Melder_clearError();
    bool fits = true;
    // Must come before the channels are drawn, because drawSamples reads the buffer and the limits
    // imin and imax.
    if (longSound)
        fits = LongSound_bufferWindow(*longSound, me->windowStart, me->windowEnd);
    const int numberOfChannels = sound       ? static_cast<int>(std::max(1L, sound->ny))
                                 : longSound ? longSound->numberOfChannels
                                             : 1;
    // There is a cursor only when the selection has zero length and lies within the window, edges
    // included.
    const bool cursorVisible = me->selectionStart == me->selectionEnd && me->selectionStart >= me->windowStart &&
                               me->selectionStart <= me->windowEnd;
    Graphics_setColour(g, Graphics_BLACK);
    long first = 0, last = 0;
    const long n = sound       ? Sampled_windowToIndexRange(*sound, me->windowStart, me->windowEnd, first, last)
                   : longSound ? Sampled_windowToIndexRange(*longSound, me->windowStart, me->windowEnd, first, last)
                               : 0;
    // Tested before `fits`, so that a failed read is reported as such and not as a window that is
    // too large.
    if (Melder_hasError()) {
        const bool memory = Melder_getError().find("memory") != std::string::npos;
        Melder_clearError();
        drawCentredText(g, memory ? "(out of memory)" : "(cannot read sound file)");
    } else if (!fits) {
        drawCentredText(g, "(window too large; zoom in to see the data)");
    } else if (n < 2) {
        // One sample makes no line. A pane without any sound also ends here, since n is then 0.
        drawCentredText(g, "(zoom out to see the data)");
    } else {
        const Graphics_ViewportScope whole(g);  // each channel draws in its band of it
        const Graphics_Viewport &pane = whole.kept();
        for (int channel = 1; channel <= numberOfChannels; channel++) {
            // Channel 1 gets the band next to y2 and the last channel the one next to y1. With two
            // channels in 0..1, channel 1 takes 0.5..1 and channel 2 takes 0..0.5.
            const double bandBottom = pane.y1 + (pane.y2 - pane.y1) * (numberOfChannels - channel) / numberOfChannels;
            const double bandTop = pane.y1 + (pane.y2 - pane.y1) * (numberOfChannels - channel + 1) / numberOfChannels;
            Graphics_setViewport(g, pane.x1, pane.x2, bandBottom, bandTop);
            auto [minimum, maximum] = channelRange(*this, *me, channel, first, last, globalMinimum, globalMaximum);
            // A sound with one channel is interpolated as a vector, one with more is read per
            // channel. The 0.0 for a long sound is a filler: the uses below also require `sound`.
            const double cursorValue =
                sound && cursorVisible && sound->ny <= 1 ? Vector_getValueAtX(*sound, me->cursor(), 3)
                : sound && cursorVisible                 ? Sampled_getValueAtX(*sound, me->cursor(), channel, 0, true)
                                                         : 0.0;
            drawValueLabels(me, g, cursorVisible && sound, cursorValue, minimum, maximum);
            Graphics_setColour(g, Graphics_CYAN);
            Graphics_insetRectangle(g, me->windowStart, me->windowEnd, minimum, maximum);
            Graphics_setColour(g, Graphics_BLACK);
            if (channel < numberOfChannels)
                Graphics_line(g, me->windowStart, minimum, me->windowEnd, minimum);
            if (sound && cursorVisible && std::isfinite(cursorValue))
                FunctionEditor_drawCursorValue(me, NumberFormat::significant(4), cursorValue);
            // Comes last in the band because, for a long sound, it changes the window, and the
            // frame and cursor value need the unscaled one.
            drawSamples(*this, *me, g, channel, first, last, minimum, maximum);
        }
    }
    // Reached after the messages as well as after the channels, so the pane has a frame in either
    // case.
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_rectangle(g, 0.0, 1.0, 0.0, 1.0);
    // Puts back the text saved at the start, so drawing neither loses nor adds to the caller's
    // errors.
    Melder_restoreError(std::move(pending));
}

void SoundPane::viewMenuItems() {
    static const commands::EditorRows<FunctionEditor> rows = makeViewRows();
    rows.install(editor);
    if (autoscalingToggle)
        GuiToggle_setState(autoscalingToggle, autoscaling, false);  // the toggle shows this pane's own setting
}
