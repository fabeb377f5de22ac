#pragma once

// A recorded drawing seen two ways, for the tests that hold the screen and the printed page to the same picture: played
// on an image as the Picture window shows it (72 pixels per inch, times the screen's pixel ratio), and played into an
// EPS file that Ghostscript renders at the same resolution and size. Each becomes the darkness of its pixels, which
// `compareInk` compares with a tolerance of a pixel or two.

#include "graphics/GraphicsPostscript.h"
#include "graphics/GraphicsScreen.h"
#include "graphics/Play.h"
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

/// The darkness of each pixel, row by row from the top: 0 for white, 255 for black, 255 minus the smallest of red,
/// green and blue for a colour, so that a colour as light as a light grey counts as light.
struct InkImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> darkness;

    std::uint8_t at(int x, int y) const { return darkness[static_cast<size_t>(y) * width + x]; }
};

inline std::uint8_t darknessOf(std::uint32_t rgb) {
    const std::uint32_t lightest = std::min({(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF});
    return static_cast<std::uint8_t>(255 - lightest);
}

/// The part x1..x2 by y1..y2 (inches of the picture) of what `recording` recorded, played on a screen image at 72
/// pixels per inch and `pixelRatio` image pixels per screen pixel.
inline InkImage screenInk(Graphics &recording, double x1, double x2, double y1, double y2, double pixelRatio) {
    const int width = static_cast<int>(std::lround(72 * (x2 - x1))),
              height = static_cast<int>(std::lround(72 * (y2 - y1)));  // whole points, as the EPS's bounding box
    const int fineWidth = static_cast<int>(std::ceil(width * pixelRatio - 1e-9)),
              fineHeight = static_cast<int>(std::ceil(height * pixelRatio - 1e-9));
    std::vector<std::uint32_t> pixels(static_cast<size_t>(fineWidth) * fineHeight, 0xFFFFFFFFu);
    Canvas canvas(pixels.data(), width, height, fineWidth, pixelRatio);
    {
        auto screen = GraphicsScreen_create(canvas, 72);
        Graphics_setWsWindow(*screen, x1, x2, y1, y2);
        Graphics_play(recording, *screen);
    }
    InkImage result{fineWidth, fineHeight, {}};
    result.darkness.reserve(pixels.size());
    for (std::uint32_t p : pixels)
        result.darkness.push_back(darknessOf(p));
    return result;
}

/// A copy of the recording without its texts, for comparing what does not depend on the fonts.
inline Owned<Graphics> withoutTexts(const Graphics &recording) {
    auto copy = Graphics_create(recording.resolution);
    for (size_t j = 0; j + 1 < recording.record.size();) {
        const size_t n = static_cast<size_t>(recording.record[j + 1]) + 2;
        if (static_cast<int>(recording.record[j]) != Graphics_TEXT)
            copy->record.insert(copy->record.end(), recording.record.begin() + static_cast<long>(j),
                                recording.record.begin() + static_cast<long>(j + n));
        j += n;
    }
    return copy;
}

/// A binary PPM (P6, maximum 255, comments allowed in the header) as darkness; empty when it is none.
inline InkImage readPpm(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    auto number = [&](int &value) {
        while (file >> std::ws && file.peek() == '#')
            file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        return static_cast<bool>(file >> value);
    };
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    if (!(file >> magic) || magic != "P6" || !number(width) || !number(height) || !number(maximum) || maximum != 255 ||
        width < 1 || height < 1)
        return {};
    file.get();  // the one white character after the header
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 3);
    if (!file.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return {};
    InkImage result{width, height, {}};
    result.darkness.reserve(bytes.size() / 3);
    for (size_t i = 0; i < bytes.size(); i += 3)
        result.darkness.push_back(
            darknessOf(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | std::uint32_t{bytes[i + 2]}));
    return result;
}

/// The same part played into an EPS file at 600 dots per inch, as the Picture window saves it, and rendered by
/// Ghostscript at 72 times `pixelRatio` pixels per inch, cropped to the file's bounding box; empty when Ghostscript
/// fails. `eps` receives the file's text, for a message.
inline InkImage printedInk(Graphics &recording, double x1, double x2, double y1, double y2, double pixelRatio,
                           std::string *eps = nullptr) {
    TemporaryFolder folder;
    {
        auto postscript =
            GraphicsPostscript_createEpsFile({folder / "drawing.eps"}, 600, 0, x1, x2, y1, y2, false, false);
        if (!postscript)
            return {};
        Graphics_play(recording, *postscript);
        if (!GraphicsPostscript_close(*postscript))
            return {};
    }
    if (eps) {
        std::ifstream text(folder / "drawing.eps");
        eps->assign(std::istreambuf_iterator<char>(text), {});
    }
    // A pen of width w is w / 192 inch on paper and w pixels, w / 72 inch, on the screen: Ghostscript draws at the
    // screen's pen widths, so that what is compared is where the ink goes.
    const std::string screenPens = "/setlinewidth { 192 72 div mul systemdict /setlinewidth get exec } bind def";
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=ppmraw -r" +
                                std::to_string(static_cast<int>(std::lround(72 * pixelRatio))) + " -sOutputFile='" +
                                folder / "drawing.ppm" + "' -c '" + screenPens + "' -f '" + folder / "drawing.eps" +
                                "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return {};
    return readPpm(folder / "drawing.ppm");
}

/// How far two pictures of one drawing agree: the pixels with ink (darkness above 64) in either that have no pixel
/// with some ink (darkness above 32) in the other within `reach` pixels along both axes. The lower threshold on the
/// other side lets a grey that the two round differently count as itself.
struct InkComparison {
    long firstInk = 0, secondInk = 0;          ///< the pixels with ink in each
    long firstAlone = 0, secondAlone = 0;      ///< those without ink nearby in the other
    int firstAloneX = -1, firstAloneY = -1;    ///< where the first lonely pixel of the first is
    int secondAloneX = -1, secondAloneY = -1;  ///< and of the second
    bool sameSize = false;

    /// The larger of the two fractions of lonely ink; 0 without ink.
    double worstFraction() const {
        return std::max(firstInk ? double(firstAlone) / double(firstInk) : 0.0,
                        secondInk ? double(secondAlone) / double(secondInk) : 0.0);
    }
};

inline constexpr int inkThreshold = 64, someInkThreshold = 32;

inline InkComparison compareInk(const InkImage &first, const InkImage &second, int reach = 2) {
    InkComparison result;
    result.sameSize = first.width == second.width && first.height == second.height && first.width > 0;
    if (!result.sameSize)
        return result;
    const int width = first.width, height = first.height;
    // Whether the image has some ink within reach of each pixel: a dilation by a square, a row pass then a column
    // pass, each counting the ink in a window that slides along.
    auto nearInk = [&](const InkImage &image) {
        const auto index = [&](int x, int y) { return static_cast<size_t>(y) * width + x; };
        std::vector<std::uint8_t> across(image.darkness.size()), near(image.darkness.size());
        for (int y = 0; y < height; y++) {
            int count = 0;
            for (int x = 0; x < std::min(reach, width); x++)
                count += image.at(x, y) > someInkThreshold;
            for (int x = 0; x < width; x++) {
                if (x + reach < width)
                    count += image.at(x + reach, y) > someInkThreshold;
                if (x - reach - 1 >= 0)
                    count -= image.at(x - reach - 1, y) > someInkThreshold;
                across[index(x, y)] = count > 0;
            }
        }
        for (int x = 0; x < width; x++) {
            int count = 0;
            for (int y = 0; y < std::min(reach, height); y++)
                count += across[index(x, y)];
            for (int y = 0; y < height; y++) {
                if (y + reach < height)
                    count += across[index(x, y + reach)];
                if (y - reach - 1 >= 0)
                    count -= across[index(x, y - reach - 1)];
                near[index(x, y)] = count > 0;
            }
        }
        return near;
    };
    const std::vector<std::uint8_t> nearFirst = nearInk(first), nearSecond = nearInk(second);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const size_t i = static_cast<size_t>(y) * width + x;
            if (first.darkness[i] > inkThreshold) {
                result.firstInk++;
                if (!nearSecond[i] && result.firstAlone++ == 0)
                    result.firstAloneX = x, result.firstAloneY = y;
            }
            if (second.darkness[i] > inkThreshold) {
                result.secondInk++;
                if (!nearFirst[i] && result.secondAlone++ == 0)
                    result.secondAloneX = x, result.secondAloneY = y;
            }
        }
    return result;
}
