#pragma once

// A drawing as the Picture window saves it: recorded, played into an EPS file and read back as the device points of
// its strokes, areas and dots, with the inner box that the drawing's garnish would outline; and the same recording
// written to a picture file, read back and played again.

#include "graphics/GraphicsPostscript.h"
#include "graphics/Play.h"
#include "graphics/Recording.h"
#include "support/TemporaryFolder.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct EpsDrawing {
    std::vector<std::vector<Graphics_DevicePoint>> paths;  ///< polylines, filled areas and rectangles
    std::vector<Graphics_DevicePoint> dots;                ///< centres of circles
    int left = 0, right = 0, bottom = 0, top = 0;          ///< the inner box, in device units
    std::string eps;                                       ///< played from the recording, without its date
    std::string replayedEps;                               ///< played from the picture file written of the recording

    /// The points of the paths and the dots outside the inner box by more than `slack` device units.
    long pointsOutside(int slack = 1) const {
        auto outside = [&](const Graphics_DevicePoint &p) {
            return p.x < left - slack || p.x > right + slack || p.y < bottom - slack || p.y > top + slack;
        };
        long count = 0;
        for (const auto &path : paths)
            for (const auto &p : path)
                count += outside(p);
        for (const auto &p : dots)
            count += outside(p);
        return count;
    }
    long numberOfPoints() const {
        long count = static_cast<long>(dots.size());
        for (const auto &path : paths)
            count += static_cast<long>(path.size());
        return count;
    }
};

/// The path operators of our PostScript, read back: "N x y moveto" with relative "dx dy L" steps and the ten unit
/// steps of "... F" (the last step first), "N x y M" with absolute "lineto"s or relative "L"s, and "N x y r C" or
/// "FC" circles. Other operators are passed over.
inline void EpsDrawing_readPaths(EpsDrawing &me, const std::string &eps) {
    std::istringstream tokens(eps);
    std::vector<double> numbers;
    std::vector<Graphics_DevicePoint> *path = nullptr;
    auto last = [&](size_t k) { return static_cast<int>(numbers[numbers.size() - k]); };
    for (std::string token; tokens >> token;) {
        char *end = nullptr;
        const double value = std::strtod(token.c_str(), &end);
        if (end && *end == '\0' && end != token.c_str()) {
            numbers.push_back(value);
            continue;
        }
        if (token == "N") {
            path = nullptr;
        } else if ((token == "moveto" || token == "M") && numbers.size() >= 2 && !path) {
            path = &me.paths.emplace_back();
            path->push_back({last(2), last(1)});
        } else if (token == "L" && path && numbers.size() >= 2) {
            path->push_back({path->back().x + last(2), path->back().y + last(1)});
        } else if (token == "lineto" && path && numbers.size() >= 2) {
            path->push_back({last(2), last(1)});
        } else if (token == "F" && path && numbers.size() >= 10) {
            for (size_t k = 1; k <= 10; k++)
                path->push_back({path->back().x + 1, path->back().y + last(k)});
        } else if ((token == "C" || token == "FC") && numbers.size() >= 3) {
            me.dots.push_back({last(3), last(2)});
        } else if (token == "currentpoint") {
            tokens >> token >> token;  // "stroke moveto": the path goes on from where it was
            continue;
        } else if (token == "stroke" || token == "fill" || token == "closepath") {
            path = nullptr;
        }
        numbers.clear();
    }
}

/// Records `draw(graphics)` in a picture of 6 by 4 inches at the top left of the page, as the Picture window does
/// by default, and plays it into EPS files at 600 dots per inch.
template <class Draw>
EpsDrawing EpsDrawing_make(const Draw &draw) {
    EpsDrawing result;
    TemporaryFolder folder;
    auto picture = Graphics_create(600);
    if (!picture)
        return result;
    Graphics_startRecording(*picture);
    Graphics_setViewport(*picture, 0.0, 6.0, 8.0, 12.0);
    draw(*picture);
    auto playInto = [&](Graphics &recording, const std::string &name, bool measureBox) {
        auto eps = GraphicsPostscript_createEpsFile({folder / name}, 600, 0, 0.0, 6.0, 8.0, 12.0, false, false);
        if (!eps)
            return std::string();
        Graphics_play(recording, *eps);
        if (measureBox) {
            Graphics_setViewport(*eps, 0.0, 6.0, 8.0, 12.0);
            Graphics_setInnerViewport(*eps);
            Graphics_setWindow(*eps, 0.0, 1.0, 0.0, 1.0);
            const auto a = Graphics_worldToDevice(*eps, 0.0, 0.0), b = Graphics_worldToDevice(*eps, 1.0, 1.0);
            result.left = a.x, result.right = b.x, result.bottom = a.y, result.top = b.y;
        }
        if (!GraphicsPostscript_close(*eps))
            return std::string();
        std::string text = readFile(folder / name);
        // Without the date, so that two playings of one recording give the same text.
        const size_t date = text.find("%%CreationDate:");
        if (date != std::string::npos)
            text.erase(date, text.find('\n', date) + 1 - date);
        return text;
    };
    result.eps = playInto(*picture, "drawing.eps", true);
    EpsDrawing_readPaths(result, result.eps);

    const std::unique_ptr<FILE, int (*)(FILE *)> file(std::tmpfile(), &std::fclose);
    auto replayed = Graphics_create(600);
    if (file && replayed && Graphics_writeRecordings(*picture, file.get())) {
        Graphics_startRecording(*replayed);
        std::rewind(file.get());
        if (Graphics_readRecordings(*replayed, file.get()))
            result.replayedEps = playInto(*replayed, "replayed.eps", false);
    }
    return result;
}
