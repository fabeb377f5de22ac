#pragma once
// The attributes with which texts are drawn, and the switches of their mark-up.
#include "graphics/Graphics.h"

/// A family code 0..4 (Helvetica, Times, Courier, New Century Schoolbook, Palatino).
void Graphics_setFont(Graphics &me, int font);
/// Points.
void Graphics_setFontSize(Graphics &me, int points);
/// A style code: 0 normal, 1 bold, 2 italic, 3 bold italic, 4 code.
void Graphics_setFontStyle(Graphics &me, int style);
/// Horizontal 0 left, 1 centre, 2 right; vertical 0 bottom, 1 half, 2 top, 3 baseline; -1 keeps the value.
void Graphics_setTextAlignment(Graphics &me, int horizontal, int vertical);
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
