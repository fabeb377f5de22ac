/*
 * Changes the text attributes of a Graphics and hands each change to the recorder. A setter first
 * updates the field, then passes an opcode with the value on, so the recorder hears of the changes
 * in the order in which they took effect. Nothing is drawn here, and the getters only read fields.
 */
#include "graphics/TextAttributes.h"

#include "graphics/Recording.h"
#include "sys/Numbers.h"

#include <algorithm>

// Ints and switches arrive here as doubles, so a switch is recorded as 1 for true and 0 for false.
static void record(Graphics &me, int opcode, double value) {
    Graphics_recordValues(me, opcode, {value});
}

void Graphics_setFont(Graphics &me, int font) {
    me.font = font;
    record(me, Graphics_SET_FONT, font);
}

void Graphics_setFontSize(Graphics &me, double points) {
    // Truncation comes before the limits: 12.7 gives 12, 0.6 becomes 0 and is then raised to 1,
    // and 5000 is lowered to 1000.
    me.fontSize = static_cast<int>(std::clamp(NUMtruncate(points), static_cast<long>(Graphics_minimumFontSize),
                                              static_cast<long>(Graphics_maximumFontSize)));
    record(me, Graphics_SET_FONT_SIZE, me.fontSize);
}

void Graphics_setFontStyle(Graphics &me, Graphics_FontStyle style) {
    me.fontStyle = style;
    record(me, Graphics_SET_FONT_STYLE, static_cast<int>(style));
}

void Graphics_setTextAlignment(Graphics &me, Graphics_HorizontalAlignment horizontal,
                               Graphics_VerticalAlignment vertical) {
    if (horizontal != Graphics_HorizontalAlignment::KEEP)
        me.horizontalTextAlignment = horizontal;
    if (vertical != Graphics_VerticalAlignment::KEEP)
        me.verticalTextAlignment = vertical;
    // The arguments are recorded, not the fields, so KEEP does not fix in the recording the
    // alignment that happens to be in force here.
    Graphics_recordValues(me, Graphics_SET_TEXT_ALIGNMENT,
                          {static_cast<double>(horizontal), static_cast<double>(vertical)});
}

void Graphics_setTextRotation(Graphics &me, double degrees) {
    // The field is rounded to a float, while the recorder is given the unrounded double; the wrap
    // width and second indent are treated alike.
    me.textRotation = static_cast<float>(degrees);
    record(me, Graphics_SET_TEXT_ROTATION, degrees);
}

void Graphics_setWrapWidth(Graphics &me, double width) {
    me.wrapWidth = static_cast<float>(width);
    record(me, Graphics_SET_WRAP_WIDTH, width);
}

void Graphics_setSecondIndent(Graphics &me, double indent) {
    me.secondIndent = static_cast<float>(indent);
    record(me, Graphics_SET_SECOND_INDENT, indent);
}

void Graphics_setPercentSignIsItalic(Graphics &me, bool on) {
    me.percentSignIsItalic = on;
    record(me, Graphics_SET_PERCENT_SIGN_IS_ITALIC, on);
}

void Graphics_setNumberSignIsBold(Graphics &me, bool on) {
    me.numberSignIsBold = on;
    record(me, Graphics_SET_NUMBER_SIGN_IS_BOLD, on);
}

void Graphics_setCircumflexIsSuperscript(Graphics &me, bool on) {
    me.circumflexIsSuperscript = on;
    record(me, Graphics_SET_CIRCUMFLEX_IS_SUPERSCRIPT, on);
}

void Graphics_setUnderscoreIsSubscript(Graphics &me, bool on) {
    me.underscoreIsSubscript = on;
    record(me, Graphics_SET_UNDERSCORE_IS_SUBSCRIPT, on);
}

void Graphics_setDollarSignIsCode(Graphics &me, bool on) {
    me.dollarSignIsCode = on;
    record(me, Graphics_SET_DOLLAR_SIGN_IS_CODE, on);
}

void Graphics_setAtSignIsLink(Graphics &me, bool on) {
    me.atSignIsLink = on;
    record(me, Graphics_SET_AT_SIGN_IS_LINK, on);
}

int Graphics_getFont(const Graphics &me) {
    return me.font;
}

int Graphics_getFontSize(const Graphics &me) {
    return me.fontSize;
}

// World y where the last text ended, as Graphics_text leaves it; no setter here changes it.
double Graphics_getTextY(const Graphics &me) {
    return me.textY;
}
