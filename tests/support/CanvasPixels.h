#pragma once

// What a canvas shows, for the tests that compare drawings pixel by pixel.

#include "platform/Canvas.h"

#include <cstdint>
#include <vector>

/// Every pixel of the canvas, row by row from the top.
inline std::vector<std::uint32_t> pixels(const Canvas &canvas) {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < canvas.height(); y++)
        for (int x = 0; x < canvas.width(); x++)
            all.push_back(canvas.pixel(x, y));
    return all;
}
