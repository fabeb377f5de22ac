/*
 * Walks a recording as a flat row of floats, in which a record is an opcode, an argument count and
 * that many arguments, and turns it back into the drawing calls it came from. Graphics_play finds
 * the bounds of a record and has it validated before playRecord reads arguments by index, so
 * playRecord has no length checks of its own. The calls go through the ordinary drawing functions,
 * so the target applies its own window, clipping and recording. The first record that fails ends
 * the replay, and what was drawn before it stays.
 */
#include "graphics/Play.h"

#include "graphics/CellArray.h"
#include "graphics/Primitives.h"
#include "graphics/Recording.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sys/ScopeGuard.h"
#include "sys/melder/Error.h"

#include <cmath>

/// Plays one valid record; false for an opcode whose operation this build lacks.
static bool playRecord(Graphics &thee, int opcode, std::span<const float> a) {
    // The codes of valid records are small whole numbers; any other value is no code, which is 0 here.
    auto i = [&](size_t k) { return std::isfinite(a[k]) && std::abs(a[k]) < 1e9f ? static_cast<int>(a[k]) : 0; };
    // Flags are stored as floats, and whatever differs from zero counts as true, NaN included.
    auto on = [&](size_t k) { return a[k] != 0.0f; };
    switch (opcode) {
    case Graphics_SET_VIEWPORT: Graphics_setViewport(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_SET_INNER: Graphics_setInnerViewport(thee); break;
    case Graphics_UNSET_INNER: Graphics_restoreOuterViewport(thee); break;
    case Graphics_SET_WINDOW: Graphics_setWindow(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_TEXT: Graphics_text(thee, a[0], a[1], Graphics_recordedText(a)); break;
    case Graphics_POLYLINE:
    case Graphics_FILL_AREA: {
        // The layout is n, then n x values, then n y values: with a[0] = 3, x is a[1..3] and y is
        // a[4..6]. The conversion and both subspans need a[0] to be a count that the arguments
        // really hold.
        const size_t n = static_cast<size_t>(a[0]);
        (opcode == Graphics_POLYLINE ? Graphics_polyline : Graphics_fillArea)(thee, a.subspan(1, n),
                                                                              a.subspan(1 + n, n));
        break;
    }
    case Graphics_LINE: Graphics_line(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_ARROW: Graphics_arrow(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_FUNCTION: {
        const long n = static_cast<long>(a[0]);
        // The samples follow the count and the two x ends, and are numbered from 0 again, so a
        // piece recorded from the middle of a long function plays as samples 0..n-1 between its
        // own ends.
        Graphics_function(thee, a.subspan(3), 0, n - 1, a[1], a[2]);
        break;
    }
    case Graphics_RECTANGLE: Graphics_rectangle(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_PAINT_RECTANGLE: Graphics_paintRectangle(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_CIRCLE: Graphics_circle(thee, a[0], a[1], a[2]); break;
    case Graphics_PAINT_CIRCLE: Graphics_paintCircle(thee, a[0], a[1], a[2]); break;
    case Graphics_ARC: Graphics_arc(thee, a[0], a[1], a[2], a[3], a[4]); break;
    case Graphics_ARC_ARROW: Graphics_arcArrow(thee, a[0], a[1], a[2], a[3], a[4], on(5), on(6)); break;
    case Graphics_HIGHLIGHT: Graphics_highlight(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_SET_FONT: {
        const int font = i(0);
        Graphics_setFont(thee, font >= Graphics_HELVETICA && font <= Graphics_PALATINO ? font : Graphics_HELVETICA);
        break;
    }
    case Graphics_SET_FONT_SIZE:
        // The range is tested on the float itself, so NaN fails and gives size 10; a fraction
        // within the range is cut off.
        Graphics_setFontSize(thee, a[0] >= Graphics_minimumFontSize && a[0] <= Graphics_maximumFontSize ? i(0) : 10);
        break;
    case Graphics_SET_FONT_STYLE:
        Graphics_setFontStyle(thee, static_cast<Graphics_FontStyle>(a[0] >= 0.0f && a[0] <= 4.0f ? i(0) : 0));
        break;
    case Graphics_SET_TEXT_ALIGNMENT:
        // The two codes are judged apart: a vertical code out of range becomes 0 and leaves the
        // horizontal one as recorded. The test comes before the cast, so the enumerations receive
        // only codes within the tested ranges.
        Graphics_setTextAlignment(thee,
                                  static_cast<Graphics_HorizontalAlignment>(a[0] >= -1.0f && a[0] <= 2.0f ? i(0) : 0),
                                  static_cast<Graphics_VerticalAlignment>(a[1] >= -1.0f && a[1] <= 3.0f ? i(1) : 0));
        break;
    case Graphics_SET_TEXT_ROTATION: Graphics_setTextRotation(thee, a[0]); break;
    case Graphics_SET_LINE_TYPE: Graphics_setLineType(thee, a[0] >= 0.0f && a[0] <= 2.0f ? i(0) : 0); break;
    case Graphics_SET_LINE_WIDTH: Graphics_setLineWidth(thee, a[0]); break;
    case Graphics_SET_COLOUR: {
        // NaN fails both comparisons, so it draws black like a code out of range.
        const bool known = a[0] >= 0.0f && a[0] < Graphics_NUMBER_OF_COLOURS;
        Graphics_setColour(thee, known ? i(0) : Graphics_BLACK);
        break;
    }
    case Graphics_SET_GREY: Graphics_setGrey(thee, a[0]); break;
    case Graphics_MARK_GROUP: Graphics_markGroup(thee); break;
    case Graphics_ELLIPSE: Graphics_ellipse(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_PAINT_ELLIPSE: Graphics_paintEllipse(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_CIRCLE_MM: Graphics_circleMm(thee, a[0], a[1], a[2]); break;
    case Graphics_PAINT_CIRCLE_MM: Graphics_paintCircleMm(thee, a[0], a[1], a[2]); break;
    case Graphics_UNHIGHLIGHT: Graphics_unhighlight(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_XOR_ON: {
        const bool known = a[0] >= 0.0f && a[0] < Graphics_NUMBER_OF_COLOURS;
        Graphics_xorOn(thee, known ? i(0) : Graphics_BLACK);
        break;
    }
    case Graphics_XOR_OFF: Graphics_xorOff(thee); break;
    case Graphics_RECTANGLE_MM: Graphics_rectangleMm(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_PAINT_RECTANGLE_MM: Graphics_paintRectangleMm(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_SET_WS_WINDOW: Graphics_setWsWindow(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_SET_WRAP_WIDTH: Graphics_setWrapWidth(thee, a[0]); break;
    case Graphics_SET_SECOND_INDENT: Graphics_setSecondIndent(thee, a[0]); break;
    case Graphics_SET_PERCENT_SIGN_IS_ITALIC: Graphics_setPercentSignIsItalic(thee, on(0)); break;
    case Graphics_SET_NUMBER_SIGN_IS_BOLD: Graphics_setNumberSignIsBold(thee, on(0)); break;
    case Graphics_SET_CIRCUMFLEX_IS_SUPERSCRIPT: Graphics_setCircumflexIsSuperscript(thee, on(0)); break;
    case Graphics_SET_UNDERSCORE_IS_SUBSCRIPT: Graphics_setUnderscoreIsSubscript(thee, on(0)); break;
    case Graphics_SET_DOLLAR_SIGN_IS_CODE: Graphics_setDollarSignIsCode(thee, on(0)); break;
    case Graphics_SET_AT_SIGN_IS_LINK: Graphics_setAtSignIsLink(thee, on(0)); break;
    case Graphics_BUTTON: Graphics_button(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_ROUNDED_RECTANGLE: Graphics_roundedRectangle(thee, a[0], a[1], a[2], a[3], a[4]); break;
    case Graphics_PAINT_ROUNDED_RECTANGLE: Graphics_paintRoundedRectangle(thee, a[0], a[1], a[2], a[3], a[4]); break;
    case Graphics_ARC2: Graphics_arc2(thee, a[0], a[1], a[2], a[3], a[4]); break;
    case Graphics_INSET_RECTANGLE: Graphics_insetRectangle(thee, a[0], a[1], a[2], a[3]); break;
    case Graphics_HIGHLIGHT2: Graphics_highlight2(thee, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
    case Graphics_UNHIGHLIGHT2: Graphics_unhighlight2(thee, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
    case Graphics_CELL_ARRAY:
    case Graphics_IMAGE_FROM_BYTES:
    case Graphics_CELL_ARRAY_FROM_BYTES:
    case Graphics_IMAGE: Graphics_playCellArrayOrImage(thee, opcode, a); break;
    default: return false;
    }
    return true;
}

void Graphics_play(Graphics &me, Graphics &thee) {
    if (me.record.empty())
        return;
    // Needed above all when thee is me: recording the replayed calls would append to the vector
    // being read and could move its storage while `arguments` still points into it.
    const ScopedValue<bool> noRecording(me.recording, false);
    const Graphics_Record &r = me.record;  // unchanged while my recording is off
    const long irecord = static_cast<long>(r.size());
    // A record has at least its two head values, so a single float left at the end stops the loop
    // without an error.
    for (long j = 0; j + 1 < irecord;) {
        const float opcodeValue = r[j];
        // Converting a float that an int cannot hold is undefined, so such values become opcode 0;
        // the error message shows the raw value beside it.
        const int opcode =
            std::isfinite(opcodeValue) && std::abs(opcodeValue) < 1e6f ? static_cast<int>(opcodeValue) : 0;
        const float nValue = r[j + 1];
        // The count has to fit in what follows the two head values. With 10 floats and j = 4, at
        // most 4 arguments remain, so a count of 5 gives -1, as do a negative one and NaN.
        const long n = nValue >= 0.0f && nValue <= static_cast<float>(irecord - j - 2) ? static_cast<long>(nValue) : -1;
        const std::span<const float> arguments =
            n >= 0 ? std::span<const float>(r.data() + j + 2, static_cast<size_t>(n)) : std::span<const float>();
        // The order matters: the count is settled before the arguments are validated, and they are
        // validated before playRecord indexes into them.
        if (n < 0 || !Graphics_isValidRecord(opcode, arguments) || !playRecord(thee, opcode, arguments)) {
            Melder_flushError("Graphics_play: unknown opcode ({}).\n{:f} {:f}", opcode,
                              static_cast<double>(opcodeValue), j + 2 < irecord ? static_cast<double>(r[j + 2]) : 0.0);
            return;
        }
        // Passes the two head values and the arguments. A count of 0 still moves on by 2, so the
        // loop cannot stand still.
        j += n + 2;
    }
}
