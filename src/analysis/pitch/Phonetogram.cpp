/*
 * Finds the frequency range of a pitch contour and plots its intensity against its frequency. The
 * drawing code settles both axis ranges first, because the window must be set before anything is
 * drawn in it, and then goes through the frames once, carrying the last plotted point along so
 * that the next can be joined to it. Both functions read the first candidate directly, so the
 * ceiling of the Pitch plays no part here.
 */
#include "analysis/pitch/Phonetogram.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"

#include <cmath>

void Pitch_getFrequencyRange(const Pitch &me, double &fmin, double &fmax) {
    fmin = fmax = 0.0;
    bool found = false;
    for (const Pitch_Frame &frame : me.frame) {
        const double f = frame.candidate[1].frequency;
        if (f == 0.0)
            continue;
        if (!found || f < fmin)
            fmin = f;
        if (!found || f > fmax)
            fmax = f;
        found = true;
    }
}

void Pitch_Intensity_draw(const Pitch &me, const Intensity &intensity, Graphics &g, double fmin, double fmax,
                          double dBmin, double dBmax, bool garnish, int connection) {
    if (fmax <= fmin) {
        Pitch_getFrequencyRange(me, fmin, fmax);
        if (fmin == 0.0)
            return;
    }
    // Equal limits from the caller were replaced above, so equality here comes from the automatic
    // range: a constant 200 Hz becomes 199..201.
    if (fmin == fmax) {
        fmin -= 1.0;
        fmax += 1.0;
    }
    if (dBmax <= dBmin) {
        Matrix_getExtremaInCells(intensity, 1, intensity.nx, 1, 1, dBmin, dBmax);
        if (dBmin == dBmax) {
            dBmin -= 1.0;
            dBmax += 1.0;
        }
    }
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, fmin, fmax, dBmin, dBmax);
    long previous = 0;
    double previousF = 0.0, previousDB = 0.0;
    for (long i = 1; i <= me.nx; ++i) {
        const Graphics_ClipToWindow clip(g);
        const double f = me.frame[i].candidate[1].frequency;
        if (f == 0.0)
            continue;
        const double dB = Sampled_getValueAtX(intensity, Sampled_getXFromIndex(me, i), 1, 0, true);
        if (!std::isfinite(dB))
            continue;
        if (connection & Pitch_Intensity_SPECKLES)
            Graphics_paintCircleMm(g, f, dB, 1.0);
        if ((connection & Pitch_Intensity_CURVE) && previous > 0) {
            // Frames skipped above leave `previous` alone, so points at frames 4 and 7 are joined
            // by a dotted line, those at 4 and 5 by a solid one.
            if (previous != i - 1)
                Graphics_setLineType(g, Graphics_DOTTED);
            Graphics_line(g, previousF, previousDB, f, dB);
            Graphics_setLineType(g, Graphics_DRAWN);
        }
        previous = i;
        previousF = f;
        previousDB = dB;
    }
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_textBottom(g, true, "Fundamental frequency (Hz)");
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_textLeft(g, true, "Intensity (dB)");
        Graphics_marksLeft(g, 2, true, true, false);
    }
}
