/*
 * Draws the figures of the manual: phonetic charts, a duration tier, a synthetic vowel with its
 * pitch, and filter curves. Most drawings set the world window first, put box, marks and texts
 * around it, and switch to the inner viewport just for the curve, restoring the outer one
 * afterwards. Computed curves are stored in a Sound that serves as a plain row of samples, whose x
 * may be frequency or time. The vowel is synthesised at the first request and kept, and the pitch
 * is derived from that same sound. The charts come from symbol tables that end with a null entry.
 */
#include "fon/pages/ManualPictures.h"

#include "analysis/pitch/SoundToPitch.h"
#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sound/SoundDraw.h"
#include "sys/melder/Progress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

/// Draws a polyline in red in the current window and returns to black.
void drawRedPolyline(Graphics &g, std::span<const float> x, std::span<const float> y) {
    Graphics_setColour(g, Graphics_RED);
    Graphics_polyline(g, x, y);
    Graphics_setColour(g, Graphics_BLACK);
}

/// The values of a sampled curve, drawn from the x of the first to the x of the last.
void drawCurve(Graphics &g, const Sound &curve) {
    // Elsewhere the samples are indexed from 1, as in z[1][i], but a span counts from 0, hence 0
    // to nx - 1. The right edge is the position of the last sample, not the end of the domain:
    // 1001 samples from 0 in steps of 4 run to 4000.
    Graphics_function(g, std::span<const float>(curve.z[1].data(), static_cast<size_t>(curve.nx)), 0, curve.nx - 1,
                      curve.x1, curve.x1 + (curve.nx - 1) * curve.dx);
}

// ---- the phonetic charts ----

struct ChartSymbol {
    // The centre of the cell in window units; drawIpaChartCell puts a box of 1 by 1 around it.
    // Halves such as 6.5 place a symbol between whole columns.
    float x, y;
    // A null pointer marks the end of a table.
    const char *symbol;
};

/// The consonants by place (x: 4 bilabial .. 19 glottal) and manner (y: 17 voiceless plosive .. 7 click).
constexpr ChartSymbol theConsonants[] = {
    // voiceless plosives
    {4, 17, "p"},
    {6, 17, "t\\Nv"},
    {7, 17, "t"},
    {10, 17, "\\t."},
    {12, 17, "c"},
    {15, 17, "k"},
    {16, 17, "q"},
    {18, 17, "\\?-"},
    {19, 17, "\\?g"},
    // voiced plosives
    {4, 16, "b"},
    {6, 16, "d\\Nv"},
    {7, 16, "d"},
    {10, 16, "\\d."},
    {12, 16, "\\j-"},
    {15, 16, "\\gs"},
    {16, 16, "\\gc"},
    // nasals
    {4, 15, "m"},
    {5, 15, "\\mj"},
    {6, 15, "n\\Nv"},
    {7, 15, "n"},
    {10, 15, "\\n."},
    {12, 15, "\\nj"},
    {15, 15, "\\ng"},
    {16, 15, "\\nc"},
    // voiceless fricatives
    {4, 14, "\\ff"},
    {5, 14, "f"},
    {6, 14, "\\tf"},
    {7, 14, "s"},
    {8, 14, "\\l-"},
    {9, 14, "\\sh"},
    {10, 14, "\\s."},
    {11, 14, "\\cc"},
    {12, 14, "\\c,"},
    {14, 14, "\\wt"},
    {15, 14, "x"},
    {16, 14, "\\cf"},
    {17, 14, "\\h-"},
    {18, 14, "\\hc"},
    {19, 14, "h"},
    // voiced fricatives
    {4, 13, "\\bf"},
    {5, 13, "v"},
    {6, 13, "\\dh"},
    {7, 13, "z"},
    {8, 13, "\\lz"},
    {9, 13, "\\zh"},
    {10, 13, "\\z."},
    {11, 13, "\\zc"},
    {12, 13, "\\jc"},
    {15, 13, "\\gf"},
    {16, 13, "\\ri"},
    {17, 13, "\\9e"},
    {18, 13, "\\9-"},
    {19, 13, "\\h^"},
    // approximants
    {5, 12, "\\vs"},
    {7, 12, "\\rt"},
    {10, 12, "\\r."},
    {12, 12, "j"},
    {13, 12, "\\ht"},
    {14, 12, "w"},
    {15, 12, "\\ml"},
    // trills
    {4, 11, "\\bc"},
    {7, 11, "r"},
    {16, 11, "\\rc"},
    // taps and flaps
    {7, 10, "\\fh"},
    {8, 10, "\\rl"},
    {10, 10, "\\f."},
    // lateral approximants
    {6, 9, "l\\Nv"},
    {8, 9, "l"},
    {10, 9, "\\l."},
    {12, 9, "\\yt"},
    {15, 9, "\\lc"},
    // implosives
    {4, 8, "\\b^"},
    {7, 8, "\\d^"},
    {12, 8, "\\j^"},
    {15, 8, "\\g^"},
    {16, 8, "\\G^"},
    // clicks
    {4, 7, "\\O."},
    {6, 7, "\\|1"},
    {8, 7, "\\|2"},
    {9, 7, "!"},
    {12, 7, "\\|-"},
    {0, 0, nullptr}};

/// The vowels by height (y: 6 close .. 0 open) and backness, unrounded left of rounded where the two pair.
constexpr ChartSymbol theVowels[] = {
    // close
    {4, 6, "i"},
    {5, 6, "y"},
    {6.5f, 6, "\\i-"},
    {7.5f, 6, "\\u-"},
    {9, 6, "\\mt"},
    {10, 6, "u"},
    // close centralized
    {5, 5, "\\ic"},
    {6, 5, "\\yc"},
    {9.5f, 5, "\\hs"},
    // close-mid
    {5, 4, "e"},
    {6, 4, "\\o/"},
    {7, 4, "\\e-"},
    {8, 4, "\\o-"},
    {9, 4, "\\rh"},
    {10, 4, "o"},
    // mid
    {7.5f, 3, "\\sw"},
    // open-mid
    {5, 2, "\\ef"},
    {6, 2, "\\oe"},
    {7, 2, "\\er"},
    {8, 2, "\\kb"},
    {9, 2, "\\vt"},
    {10, 2, "\\ct"},
    // near-open
    {5.5f, 1, "\\ae"},
    {7.5f, 1, "\\at"},
    // open
    {6, 0, "a"},
    {7, 0, "\\Oe"},
    {9, 0, "\\as"},
    {10, 0, "\\ab"},
    {0, 0, nullptr}};

// Stops at the null symbol instead of counting entries, so a table must keep its last entry or the
// loop would read past the array.
void drawChartCells(Graphics &g, const ChartSymbol *table) {
    for (const ChartSymbol *cell = table; cell->symbol; ++cell)
        drawIpaChartCell(g, cell->x, cell->y, cell->symbol);
}

/// Column titles rotated upward from the line y; then the style is normal and the text horizontal again.
template <size_t n>
void drawColumnTitles(Graphics &g, double y, const std::array<std::pair<double, const char *>, n> &titles) {
    Graphics_setTextRotation(g, 60.0);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
    for (const auto &[x, title] : titles)
        Graphics_text(g, x, y, title);
    // Without this reset the row titles and symbols drawn next would be tilted too. The alignment
    // is left as it is, because the functions that follow set their own.
    Graphics_setTextRotation(g, 0.0);
}

// The number in each pair is a y here, whereas drawColumnTitles takes it as an x. Right alignment
// makes the titles end at x, whatever their length.
template <size_t n>
void drawRowTitles(Graphics &g, double x, const std::array<std::pair<double, const char *>, n> &titles) {
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
    for (const auto &[y, title] : titles)
        Graphics_text(g, x, y, title);
}

// ---- the demonstration sound ----

/// A second-order resonator with a gain of 1 at 0 Hz, run in place over the samples.
void resonate(std::vector<double> &samples, double frequency, double bandwidth, double samplingPeriod) {
    // The pole radius follows from the bandwidth: a positive bandwidth gives r below 1, so the
    // response dies out, and a wider band dies out faster.
    const double r = std::exp(-pi * bandwidth * samplingPeriod);
    // Choosing a as 1 - b - c gives the unit gain at 0 Hz, since a constant input then reproduces
    // itself. For 750 Hz and 70 Hz at 44100 Hz, r is about 0.9950, b about 1.9787, c about -0.9901
    // and a about 0.0114.
    const double b = 2.0 * r * std::cos(2.0 * pi * frequency * samplingPeriod), c = -r * r, a = 1.0 - b - c;
    double y1 = 0.0, y2 = 0.0;
    for (double &x : samples) {
        const double y = a * x + b * y1 + c * y2;
        // y2 must take the old y1 before y1 is overwritten. The filter looks back only at its own
        // outputs, which is why the input can be overwritten in place.
        y2 = y1;
        y1 = y;
        x = y;
    }
}

/// An open vowel: a source of harmonics falling at 12 dB an octave, its pitch rising from 230 Hz to 340 Hz and back
/// along half a sine, through five formants, faded in over 30 ms and out over 60 ms, with a peak of 0.5 Pa.
Owned<Sound> makeDemoSound() {
    // At 44100 Hz this is about 0.464 s.
    constexpr long numberOfSamples = 20457;
    constexpr double samplingFrequency = 44100.0, dt = 1.0 / samplingFrequency;
    constexpr double duration = numberOfSamples * dt;
    // The first sample lies half a period after the start, so the samples are centred in their
    // intervals and fill the domain exactly; t below uses the same positions.
    auto me = Sound_create(0.0, duration, numberOfSamples, dt, 0.5 * dt);
    if (!me)
        return nullptr;
    std::vector<double> samples(numberOfSamples);
    double phase = 0.0;  // in periods
    for (long i = 0; i < numberOfSamples; ++i) {
        const double t = (i + 0.5) * dt;
        const double f0 = 230.0 + 110.0 * std::sin(pi * t / duration);
        // Phase is summed sample by sample because f0 changes all the time; multiplying the
        // current f0 by t would give a different instantaneous frequency.
        phase += f0 * dt;
        double value = 0.0;
        // Harmonics stay below 5000 Hz, far under half the sampling frequency, so none folds back.
        // Their number varies with the pitch: 21 near 230 Hz (21 * 230 = 4830), 14 near 340 Hz (14
        // * 340 = 4760).
        for (int k = 1; k * f0 < 5000.0; ++k)
            value += std::sin(2.0 * pi * k * phase) / (k * k);
        // Both run linearly from 0 to 1 and are capped at 1; the cosines below turn them into
        // smooth slopes. At t = 0.015 fadeIn is 0.5 and its factor 0.5; between the two fades both
        // factors are 1.
        const double fadeIn = std::min(1.0, t / 0.03), fadeOut = std::min(1.0, (duration - t) / 0.06);
        samples[i] = value * (0.5 - 0.5 * std::cos(pi * fadeIn)) * (0.5 - 0.5 * std::cos(pi * fadeOut));
    }
    constexpr double formants[][2] = {{750, 70}, {1250, 90}, {2600, 140}, {3500, 200}, {4200, 250}};
    // The resonators work in cascade: each one filters the output of the one before.
    for (const auto &[frequency, bandwidth] : formants)
        resonate(samples, frequency, bandwidth, dt);
    // The resonators change the level, so the peak can be measured only after the last of them.
    double peak = 0.0;
    for (double x : samples)
        peak = std::max(peak, std::fabs(x));
    // Scales the largest absolute sample to 0.5; the test on peak avoids dividing by zero if all
    // samples are 0. The vector counts from 0 and the Sound from 1, hence i + 1.
    for (long i = 0; i < numberOfSamples; ++i)
        me->z[1][i + 1] = static_cast<float>(peak > 0.0 ? 0.5 * samples[i] / peak : 0.0);
    return me;
}

}  // namespace

// ---- chart cells ----

std::string ipaChartKeys(std::string_view symbol) {
    // Escapes the symbol character by character, so that the text drawing shows the keys to type
    // instead of the phonetic symbol. A backslash becomes \bs; another character gets a backslash
    // before it and a space after it. For example, t\Nv becomes "\t " + "\bs" + "\N " + "\v ". An
    // empty symbol gives an empty string.
    std::string keys;
    for (char c : symbol) {
        if (c == '\\') {
            keys += "\\bs";
        } else {
            keys += '\\';
            keys += c;
            keys += ' ';
        }
    }
    return keys;
}

void drawIpaChartCell(Graphics &g, double x, double y, std::string_view symbol) {
    // The box is drawn before the test, so an empty symbol still gives an empty cell.
    Graphics_rectangle(g, x - 0.5, x + 0.5, y - 0.5, y + 0.5);
    if (symbol.empty())
        return;
    // Kept so that the caller's font and size can be put back at the end; the text alignment is
    // not put back.
    const int font = Graphics_getFont(g), size = Graphics_getFontSize(g);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    Graphics_setFont(g, Graphics_TIMES);
    // Multiplies before dividing because the arithmetic is in integers: size 10 gives 15 here and
    // 8 for the keys below, while a factor written as (3 / 2) would be 1.
    Graphics_setFontSize(g, size * 3 / 2);
    // The symbol sits a quarter unit above the centre and its keys a quarter below, so both fit in
    // the one-unit box.
    Graphics_text(g, x, y + 0.25, symbol);
    Graphics_setFont(g, Graphics_HELVETICA);
    Graphics_setFontSize(g, size * 5 / 6);
    Graphics_text(g, x, y - 0.25, ipaChartKeys(symbol));
    Graphics_setFont(g, font);
    Graphics_setFontSize(g, size);
}

void drawConsonantChart(Graphics &g) {
    // Cells reach half a unit beyond their centres, so rows 7 to 17 and columns 4 to 19 fill 6.5
    // to 17.5 by 3.5 to 19.5. Column titles start just above that, at 17.6, and row titles end
    // just left of it, at 3.3. A new row or column needs the window and these positions adapted.
    Graphics_setWindow(g, 0.0, 20.0, 6.0, 19.5);
    Graphics_setFontStyle(g, Graphics_FontStyle::ITALIC);
    drawColumnTitles<16>(g, 17.6,
                         {{{4, "bilabial"},
                           {5, "labiodental"},
                           {6, "dental"},
                           {7, "alveolar"},
                           {8, "alv. lateral"},
                           {9, "postalveolar"},
                           {10, "retroflex"},
                           {11, "alveolo-palatal"},
                           {12, "palatal"},
                           {13, "labial-palatal"},
                           {14, "labial-velar"},
                           {15, "velar"},
                           {16, "uvular"},
                           {17, "pharyngeal"},
                           {18, "epiglottal"},
                           {19, "glottal"}}});
    drawRowTitles<11>(g, 3.3,
                      {{{17, "voiceless plosive"},
                        {16, "voiced plosive"},
                        {15, "nasal"},
                        {14, "voiceless fricative"},
                        {13, "voiced fricative"},
                        {12, "approximant"},
                        {11, "trill"},
                        {10, "tap or flap"},
                        {9, "lateral approx."},
                        {8, "implosive"},
                        {7, "click"}}});
    // Must come before the cells: drawIpaChartCell sets the font and the size but not the style,
    // so the symbols would come out italic.
    Graphics_setFontStyle(g, Graphics_FontStyle::NORMAL);
    drawChartCells(g, theConsonants);
}

void drawVowelChart(Graphics &g) {
    // The same layout as for the consonants: rows 0 to 6 end at 6.5 with the column titles at 6.6,
    // and column 4 begins at 3.5 with the row titles ending at 3.3.
    Graphics_setWindow(g, 0.0, 19.0, -0.5, 7.5);
    Graphics_setFontStyle(g, Graphics_FontStyle::ITALIC);
    drawColumnTitles<3>(g, 6.6, {{{4.5, "front"}, {7, "central"}, {9.5, "back"}}});
    drawRowTitles<5>(g, 3.3,
                     {{{6, "close"}, {5, "close centralized"}, {4, "close-mid"}, {2, "open-mid"}, {0, "open"}}});
    Graphics_setFontStyle(g, Graphics_FontStyle::NORMAL);
    drawChartCells(g, theVowels);
}

// ---- the duration tier ----

void drawDurationTierExample(Graphics &g) {
    Graphics_setWindow(g, 0.0, 0.9, 0.0, 2.5);
    Graphics_drawInnerBox(g);
    Graphics_marksLeftEvery(g, 1.0, 1.0, true, true, false);
    Graphics_marksBottomEvery(g, 1.0, 0.1, true, true, false);
    Graphics_setInnerViewport(g);
    // Relative duration stays at 1 up to 0.3 s, climbs to 2.3 at 0.6 s, and is back at 1 from 0.7
    // s to the end.
    const float x[] = {0.0f, 0.3f, 0.6f, 0.7f, 0.9f}, y[] = {1.0f, 1.0f, 2.3f, 1.0f, 1.0f};
    drawRedPolyline(g, x, y);
    Graphics_restoreOuterViewport(g);
    Graphics_textBottom(g, true, "Time (s)");
    Graphics_textLeft(g, true, "Relative duration");
}

// ---- the demonstration sound and its pitch ----

const Sound *getDemoSound() {
    // Initialised at the first call and kept until the program ends. A failed synthesis is kept as
    // well: later calls return null again without a new attempt. The pointer is borrowed, so
    // callers must not delete it.
    static const Owned<Sound> sound = makeDemoSound();
    return sound.get();
}

const Pitch *getDemoPitch() {
    // The lambda, called on the spot, lets a static that is initialised once have an early exit; a
    // null result is kept just like a pitch.
    static const Owned<Pitch> pitch = []() -> Owned<Pitch> {
        const Sound *sound = getDemoSound();
        if (!sound)
            return nullptr;
        // A named object, so it lives until the lambda returns and spans the whole analysis.
        Melder_progressOff progressOff;
        // The limits 200 and 500 enclose the sweep of 230 to 340 Hz in the demo sound, and
        // drawDemoPitchContour uses the same range for its axis.
        return Sound_to_Pitch(*sound, 0.0, 200.0, 500.0);
    }();
    return pitch.get();
}

void drawDemoSoundWaveform(Graphics &g) {
    if (const Sound *sound = getDemoSound())
        Sound_draw(*sound, g, 0.0, 0.0, 0.0, 0.0, true, "curve");
}

void drawDemoPitchContour(Graphics &g) {
    if (const Pitch *pitch = getDemoPitch())
        Pitch_draw(*pitch, g, 0.0, 0.0, 200.0, 500.0, true, false, Pitch_Unit::hertz);
}

// ---- Hann bands ----

double hannBandValue(double frequency, double f1, double f2, double upperEnd, bool stop) {
    // Half the width of a slope: each edge runs from 100 Hz below its frequency to 100 Hz above it
    // and passes 0.5 at the frequency itself. For a band from 500 to 1000 Hz the value is 0 at
    // 400, about 0.146 at 450, 0.5 at 500 and 1 at 600. A band should be at least 200 Hz wide, so
    // that its two slopes do not overlap; those drawn here are. An edge at or below 0, or at or
    // above upperEnd, gets no slope but stays at 1.
    constexpr double w = 100.0;
    double value;
    if (frequency < f1 - w)
        value = 0.0;  // NOLINT(bugprone-branch-clone): zero below the band as above it
    else if (frequency <= f1 + w)
        value = f1 <= 0.0 ? 1.0 : 0.5 - 0.5 * std::cos(pi * (frequency - (f1 - w)) / (2.0 * w));
    else if (frequency < f2 - w)
        value = 1.0;
    else if (frequency <= f2 + w)
        value = f2 >= upperEnd ? 1.0 : 0.5 + 0.5 * std::cos(pi * (frequency - (f2 - w)) / (2.0 * w));
    else
        value = 0.0;
    // A stop band is the exact complement, so pass and stop values with the same edges add up to
    // 1.
    return stop ? 1.0 - value : value;
}

// Mode 1 zooms in on 300 to 1300 Hz in steps of 1 and marks the edges symbolically. Mode 2 shows 0
// to 4000 Hz in steps of 4 with numbers. Another value, such as 0, uses the range of mode 2 but
// draws the curve alone, to be laid over an earlier drawing.
void drawHannBand(Graphics &g, double f1, double f2, bool stop, int mode) {
    const double firstFrequency = mode == 1 ? 300.0 : 0.0, step = mode == 1 ? 1.0 : 4.0;
    constexpr long numberOfPoints = 1001;
    // The domain reaches half a step beyond the outer samples, so the first sample falls exactly
    // on firstFrequency. With step 4 that is -2 to 4002 for samples from 0 to 4000.
    auto axis = Sound_create(firstFrequency - 0.5 * step, firstFrequency + (numberOfPoints - 0.5) * step,
                             numberOfPoints, step, firstFrequency);
    if (!axis)
        return;
    // Also passed as upperEnd: in the wide range it is 4000, so a band ending at 4000 Hz stays at
    // 1 up to the right edge.
    const double lastFrequency = firstFrequency + (numberOfPoints - 1) * step;
    for (long i = 1; i <= numberOfPoints; ++i)
        axis->z[1][i] = static_cast<float>(hannBandValue(firstFrequency + (i - 1) * step, f1, f2, lastFrequency, stop));
    // Set in every mode, because a curve laid over another must use the same scale. The extra 0.1
    // above and below keeps the levels 0 and 1 off the box.
    Graphics_setWindow(g, firstFrequency, lastFrequency, -0.1, 1.1);
    if (mode == 1 || mode == 2) {
        Graphics_drawInnerBox(g);
        Graphics_textLeft(g, true, "Intensity filter %H (%f)");
        Graphics_markLeft(g, 0.0, true, true, false, "");
        Graphics_markLeft(g, 1.0, true, true, false, "");
    }
    if (mode == 1) {
        // Must stay equal to the w in hannBandValue, or the marks would no longer sit at the ends
        // of the slopes. For 500 and 1000 Hz they fall at 400, 500, 600, 900, 1000 and 1100.
        constexpr double w = 100.0;
        Graphics_textBottom(g, true, "Frequency %f");
        Graphics_markBottom(g, f1 - w, false, true, false, "%f__1_-%w");
        Graphics_markBottom(g, f1, false, true, false, "%f__1_");
        Graphics_markBottom(g, f1 + w, false, true, false, "%f__1_+%w");
        Graphics_markBottom(g, f2 - w, false, true, false, "%f__2_-%w");
        Graphics_markBottom(g, f2, false, true, false, "%f__2_");
        Graphics_markBottom(g, f2 + w, false, true, false, "%f__2_+%w");
        Graphics_markRight(g, 1.0, false, true, false, "0 dB");
        Graphics_markRight(g, 0.5, false, true, true, "-6 dB");
    } else if (mode == 2) {
        Graphics_textBottom(g, true, "Frequency %f (Hz)");
        for (double f : {0.0, 500.0, 1000.0, 2000.0, 4000.0})
            Graphics_markBottom(g, f, true, true, false, "");
    }
    Graphics_setInnerViewport(g);
    // The colour tells stop bands from pass bands when both are in one picture.
    Graphics_setColour(g, stop ? Graphics_BLUE : Graphics_RED);
    drawCurve(g, *axis);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_restoreOuterViewport(g);
}

void drawPassHannBand(Graphics &g) {
    drawHannBand(g, 500.0, 1000.0, false, 1);
}

void drawHannBandFilterBank(Graphics &g) {
    // The first call uses mode 2 to draw the frame; the others add just their curves. Each band
    // starts where the previous one ends, so the slopes cross at 0.5 and add up to 1: at 450 Hz
    // about 0.854 from the first and 0.146 from the second.
    drawHannBand(g, 0.0, 500.0, false, 2);
    drawHannBand(g, 500.0, 1000.0, false, 0);
    drawHannBand(g, 1000.0, 2000.0, false, 0);
    drawHannBand(g, 2000.0, 4000.0, false, 0);
}

void drawStopHannBand(Graphics &g) {
    drawHannBand(g, 500.0, 1000.0, true, 1);
}

void drawPassAndStopHannBands(Graphics &g) {
    // The pass band comes first with the frame, then the stop band is laid over it without one.
    drawHannBand(g, 500.0, 1000.0, false, 2);
    drawHannBand(g, 500.0, 1000.0, true, 0);
}

// ---- the band-modulation filter ----

void drawDeepenBandModulationFilter(Graphics &g) {
    constexpr long n = 1000;
    auto curve = Sound_create(0.0, 100.0, n, 0.1, 0.05);
    if (!curve)
        return;
    // With k squared equal to ln 2, exp(-(k * f / F)^2) is exactly 0.5 at f = F. So the two
    // Gaussians are halved at 30 and 3 Hz, which is where the marks on the frequency axis stand.
    const double k = std::sqrt(std::log(2.0));
    for (long i = 1; i <= n; ++i) {
        // Must match the first position and step given to Sound_create, since drawCurve places the
        // samples by those.
        const double f = 0.05 + (i - 1) * 0.1;
        // The wide Gaussian minus the narrow one passes what lies between about 3 and 30 Hz. At 3
        // Hz this is about 0.993 - 0.5 = 0.493; at 30 Hz the second term has vanished and 0.5 is
        // left. The wide one is never the smaller, so the curve stays within 0 to 1.
        curve->z[1][i] =
            static_cast<float>(std::exp(-(k * f / 30.0) * (k * f / 30.0)) - std::exp(-(k * f / 3.0) * (k * f / 3.0)));
    }
    Graphics_setWindow(g, 0.0, 100.0, 0.0, 1.0);
    Graphics_drawInnerBox(g);
    Graphics_textBottom(g, true, "Frequency %f (Hz)");
    Graphics_textLeft(g, true, "Intensity filter %H (%f)");
    Graphics_markLeft(g, 0.0, true, true, false, "");
    Graphics_markLeft(g, 0.5, true, true, true, "");
    Graphics_markLeft(g, 1.0, true, true, false, "");
    Graphics_markRight(g, 1.0, false, true, false, "0 dB");
    Graphics_markRight(g, 0.5, false, true, false, "-6 dB");
    Graphics_markBottom(g, 0.0, true, true, false, "");
    Graphics_markBottom(g, 3.0, true, true, true, "");
    Graphics_markBottom(g, 30.0, true, true, true, "");
    Graphics_markBottom(g, 100.0, true, true, false, "");
    Graphics_setInnerViewport(g);
    Graphics_setColour(g, Graphics_RED);
    drawCurve(g, *curve);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_restoreOuterViewport(g);
}

void drawDeepenBandModulationImpulseResponse(Graphics &g) {
    constexpr long n = 1000;
    // A thousand steps of 0.0004 fill the 0.4 s, with the first sample half a step inside at
    // -0.1998. Samples therefore lie at -0.0002 and 0.0002, not at 0 itself.
    auto curve = Sound_create(-0.2, 0.2, n, 0.0004, -0.1998);
    if (!curve)
        return;
    const double k = std::sqrt(std::log(2.0)), gain = 2.0 * pi * std::sqrt(pi) / k;
    for (long i = 1; i <= n; ++i) {
        const double t = -0.1998 + (i - 1) * 0.0004;
        // The transform of a Gaussian is again a Gaussian, with the width inverted: the 30 Hz term
        // gives the narrow peak in time, the 3 Hz term the broad one. k is the same as in
        // drawDeepenBandModulationFilter and must change along with it.
        const double a = 30.0 * pi * t / k, b = 3.0 * pi * t / k;
        curve->z[1][i] = static_cast<float>(gain * (30.0 * std::exp(-a * a) - 3.0 * std::exp(-b * b)));
    }
    // The curve peaks near t = 0 at about 13.38 * (30 - 3) = 361, and the subtracted term is at
    // most about 40, so -100 to 400 holds all of it.
    Graphics_setWindow(g, -0.2, 0.2, -100.0, 400.0);
    Graphics_drawInnerBox(g);
    Graphics_textBottom(g, true, "Time %t (s)");
    Graphics_textLeft(g, true, "Intensity impulse reponse %h (%t)");
    Graphics_markBottom(g, -0.2, true, true, false, "");
    Graphics_markBottom(g, 0.0, true, true, true, "");
    Graphics_markBottom(g, 0.2, true, true, false, "");
    Graphics_markLeft(g, 0.0, true, true, true, "");
    Graphics_setInnerViewport(g);
    Graphics_setColour(g, Graphics_RED);
    drawCurve(g, *curve);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_restoreOuterViewport(g);
}
