#pragma once

// The pictures of the built-in manual pages, and the pieces they are made of. Each `draw` function draws into the
// viewport that the page gives it (the paragraph's rectangle) and leaves the colour black.

#include "analysis/pitch/Pitch.h"
#include "graphics/Graphics.h"
#include "sound/Sound.h"

#include <string>
#include <string_view>

void drawDurationTierExample(Graphics &g);
void drawConsonantChart(Graphics &g);
void drawVowelChart(Graphics &g);
void drawDemoSoundWaveform(Graphics &g);
void drawDemoPitchContour(Graphics &g);
void drawPassHannBand(Graphics &g);
void drawHannBandFilterBank(Graphics &g);
void drawStopHannBand(Graphics &g);
void drawPassAndStopHannBands(Graphics &g);
void drawDeepenBandModulationFilter(Graphics &g);
void drawDeepenBandModulationImpulseResponse(Graphics &g);

/// One cell of a phonetic chart: a unit square around (x, y) in world coordinates; when `symbol` is not empty, the
/// symbol in Times at 3/2 of the current size above the centre and, below it in Helvetica at 5/6 of the size, the
/// keys that type it (`ipaChartKeys`). The font and size are restored.
void drawIpaChartCell(Graphics &g, double x, double y, std::string_view symbol);
/// The text that shows the keys of a symbol as typed rather than the symbol: every character c written as the code
/// of c itself (a backslash, c and a blank), so that no mark-up acts, and a backslash as its code "\bs".
std::string ipaChartKeys(std::string_view symbol);

/// The value of a Hann band filter at `frequency` (Hz) for the band f1..f2 with flanks of 100 Hz on either side of
/// each edge: 0 outside, 1 inside, a raised cosine on the flanks (0.5 at the edges themselves). A lower edge not above
/// 0 and an upper edge not below `upperEnd` have no flank there. With `stop`, 1 minus this.
double hannBandValue(double frequency, double f1, double f2, double upperEnd, bool stop);
/// The Hann band f1..f2 over a frequency axis: `mode` 1 a detail of 300..1300 Hz with the flanks marked, 2 an overview
/// of 0..4000 Hz with a box and marks, 0 the curve alone (over 0..4000 Hz, on top of an earlier overview). Pass bands
/// are red, stop bands blue.
void drawHannBand(Graphics &g, double f1, double f2, bool stop, int mode);

/// The demonstration sound of the manual: a synthetic vowel of 0.464 seconds at 44100 Hz (20457 samples), its pitch
/// gliding up and down between 230 and 340 Hz. Made at the first call and kept; null if it cannot be made.
const Sound *getDemoSound();
/// The pitch contour of the demonstration sound (automatic time step, floor 200 Hz, ceiling 500 Hz), analysed once
/// without a progress window and kept; null if it cannot be made.
const Pitch *getDemoPitch();
