#pragma once
// The attributes with which texts are drawn, and the switches of their mark-up.
#include "graphics/Graphics.h"

/// A family code 0..4 (Helvetica, Times, Courier, New Century Schoolbook, Palatino).
void Graphics_setFont(Graphics &me, int font);
/// The font sizes that texts are drawn in, points. A picture file's size outside them is no size that was drawn.
inline constexpr int Graphics_minimumFontSize = 1, Graphics_maximumFontSize = 1000;

/// Points, truncated to whole points; a size below `Graphics_minimumFontSize` (NaN too) or above
/// `Graphics_maximumFontSize` is set to the nearer of the two, and that is the size recorded and read back.
void Graphics_setFontSize(Graphics &me, double points);
void Graphics_setFontStyle(Graphics &me, Graphics_FontStyle style);
/// Either may be `KEEP`, which is recorded as such.
void Graphics_setTextAlignment(Graphics &me, Graphics_HorizontalAlignment horizontal,
                               Graphics_VerticalAlignment vertical);
/// Degrees counter-clockwise.
void Graphics_setTextRotation(Graphics &me, double degrees);
/// World units; 0 switches wrapping off.
void Graphics_setWrapWidth(Graphics &me, double width);
void Graphics_setSecondIndent(Graphics &me, double indent);
void Graphics_setPercentSignIsItalic(Graphics &me, bool on);
void Graphics_setNumberSignIsBold(Graphics &me, bool on);
void Graphics_setCircumflexIsSuperscript(Graphics &me, bool on);
void Graphics_setUnderscoreIsSubscript(Graphics &me, bool on);
void Graphics_setDollarSignIsCode(Graphics &me, bool on);
void Graphics_setAtSignIsLink(Graphics &me, bool on);
int Graphics_getFont(const Graphics &me);
int Graphics_getFontSize(const Graphics &me);
double Graphics_getTextY(const Graphics &me);
