#pragma once

// Enhanced metafiles, the vector pictures that word processors and drawing programs take in from files and from the
// clipboard. A metafile is drawn on a canvas of device units at a fixed reference resolution, y downward from the top
// left of the page, and records each operation as a drawing instruction (lines, areas, rectangles, ellipses, arcs,
// images, and texts in their fonts), not as pixels.

#include "platform/Canvas.h"

#include <memory>
#include <string>
#include <string_view>

class PlatformMetafile {
public:
    /// The reference device: dots per inch, and the size of its page (8.5 by 11 inches).
    static constexpr int resolution = 600;
    static constexpr int pageWidth = 5100, pageHeight = 6600;

    /// A metafile whose picture frame is left..right by top..bottom in hundredths of a millimetre from the top left of
    /// the page, described by the name of the program that made it.
    PlatformMetafile(int left, int top, int right, int bottom, std::string_view description);
    ~PlatformMetafile();
    PlatformMetafile(const PlatformMetafile &) = delete;
    PlatformMetafile &operator=(const PlatformMetafile &) = delete;

    /// What to draw on, in device units at `resolution`.
    Canvas &canvas();
    /// Ends the metafile: its bytes, as a file or the clipboard holds them. The canvas then draws nothing more.
    std::string finish();

    struct Writer;

private:
    Writer *writer_;  ///< the canvas's device
    std::unique_ptr<Canvas> canvas_;
};
