#include "sys/num/UnitRoot.h"

#include <cmath>
#include <numbers>

void NUMunitRoot(long numerator, long denominator, double &re, double &im) {
    // Reduced to the first eighth of a turn, where the argument of cosine and sine is smallest and so most exact.
    const long eighths = 8 * (numerator % denominator);
    const long octant = eighths / denominator;
    long remainder = eighths % denominator;  // in units of 1/(8 · denominator) of a turn
    const bool mirrored = octant % 2 == 1;
    if (mirrored)
        remainder = denominator - remainder;
    const double angle = std::numbers::pi / 4.0 * static_cast<double>(remainder) / static_cast<double>(denominator);
    double c = std::cos(angle), s = std::sin(angle);
    if (mirrored)
        std::swap(c, s);
    // (c, s) is the cosine and sine of the angle within the quarter turn `octant / 2`.
    double cosine, sine;
    switch (octant / 2) {
    case 0: cosine = c, sine = s; break;
    case 1: cosine = -s, sine = c; break;
    case 2: cosine = -c, sine = -s; break;
    default: cosine = s, sine = -c; break;
    }
    re = cosine;
    im = -sine;
}
