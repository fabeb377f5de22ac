/*
 * Goes over the block twice, first looking for negative cells and only then converting, so that a
 * refusal leaves the block as it was.
 */
#include "sys/num/Decibels.h"

#include "sys/melder/Error.h"

#include <cmath>

bool NUMdmatrix_to_dBs(Array2DView<float> block, double ref, double factor, double floor) {
    Melder_assert(ref > 0 && factor > 0 && !block.rows().empty() && !block.columns().empty());
    for (long row = block.rows().lo; row <= block.rows().hi; row++)
        for (const float value : block[row])
            if (value < 0.0f)
                return Melder_error("NUMdmatrix_to_dBs: all matrix elements must be positive.");
    const double factor10 = 10.0 * factor, ref_dB = factor10 * std::log10(ref);
    for (long row = block.rows().lo; row <= block.rows().hi; row++)
        for (float &value : block[row]) {
            // Keeps 0 away from the logarithm, which would give minus infinity. With factor 1 and
            // ref 1, a cell of 0.01 becomes -20.
            if (value > 0.0f) {
                const double dB = factor10 * std::log10(value) - ref_dB;
                value = dB < floor ? floor : dB;
            } else {
                value = floor;
            }
        }
    return true;
}
