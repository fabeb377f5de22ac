/*
 * Saves a picture's recording to a native file and reads it back, and replays it into EPS, a
 * metafile, the clipboard or the printer. The native file is a magic text with the recordings
 * right behind it; the reader looks for that text and hands the stream on from its end. The
 * exports play `me.graphics` into a `Graphics` made for the target, so they need no drawing code
 * of their own. One function makes the metafile bytes for both the file and the clipboard.
 */
#include "shell/Picture.h"

#include "graphics/GraphicsPostscript.h"
#include "graphics/Play.h"
#include "graphics/Recording.h"
#include "platform/Clipboard.h"
#include "platform/Metafile.h"
#include "shell/Printing.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view MAGIC = "LirboPictureFile";
// With the 16 characters of the magic, it can start no later than offset 183.
constexpr size_t MAGIC_SEARCH = 199;  // the magic must end within this many bytes

}  // namespace

// ---- picture files ----

bool Picture_writeToLirboPictureFile(Picture &me, const MelderFile &file) {
    auto failure = [&] {
        return Melder_error("Picture_writeToLirboPictureFile: error while writing file {:.200}",
                            MelderFile_messageName(file));
    };
    if (me.graphics->record.empty())
        return failure();  // before the file is touched: an old file stays whole
    OutputFile output(file);
    if (!output)
        return false;
    output.write(MAGIC);
    // The commit is reached only when all recordings have been written; a failure of either gives
    // the same message.
    if (!Graphics_writeRecordings(*me.graphics, output.stream()) || !output.commit())
        return failure();
    return true;
}

bool Picture_readFromLirboPictureFile(Picture &me, const MelderFile &file, bool oldWindowsForm) {
    Stream stream = Melder_fopen(file, "rb");
    if (!stream)
        return false;
    char start[MAGIC_SEARCH];
    // A file shorter than the buffer gives a smaller `n`, which also bounds the text below, so the
    // unfilled rest of `start` is never read.
    const size_t n = std::fread(start, 1, MAGIC_SEARCH, stream.get());
    // Read as a text, so the magic counts only when no zero byte comes before it.
    const std::string_view text(start, strnlen(start, n));
    const size_t position = text.find(MAGIC);
    if (position == std::string_view::npos)
        return Melder_error("Picture_readFromLirboPictureFile: file {:.200} is not a Lirbo picture file.",
                            MelderFile_messageName(file));
    // Goes back from the end of the bytes searched to the first byte behind the magic: 16 when the
    // file begins with it, 116 when 100 other bytes precede it.
    if (!MelderFile_seek(file, stream.get(), static_cast<long>(position + MAGIC.size()), SEEK_SET))
        return false;
    if (!(oldWindowsForm ? Graphics_readOldWindowsRecordings : Graphics_readRecordings)(*me.graphics, stream.get()))
        return false;
    Graphics_updateWs(*me.graphics);
    return true;
}

// ---- export ----

bool Picture_writeToPostScriptFile(Picture &me, const MelderFile &file, bool includeFonts, bool useSilipaPS) {
    const Printer &printer = Printer_settings();
    auto eps = GraphicsPostscript_createEpsFile(file, 600, printer.spots, me.x1, me.x2, me.y1, me.y2, includeFonts,
                                                useSilipaPS);
    if (!eps)
        return Melder_error("Picture_writeToPostScriptFile: error opening file {:.200}", MelderFile_messageName(file));
    // The setting is a plain number, so it is forced into 0 to 3 before it becomes an enumerator:
    // 7 counts as 3, and -1 as 0.
    eps->fontChoice = static_cast<GraphicsPostscript::FontChoice>(std::clamp(printer.fontChoiceStrategy, 0, 3));
    Graphics_play(*me.graphics, *eps);
    // The result of closing is the result of the export, so an error that shows up only at the end
    // still counts.
    return GraphicsPostscript_close(*eps);
}

/// The properties of the metafile's reference device, as the debugging option 6 asks.
static void listReferenceDevice() {
    const long res = PlatformMetafile::resolution, width = PlatformMetafile::pageWidth,
               height = PlatformMetafile::pageHeight;
    MelderInfo_open();
    MelderInfo_writeLine("DEVICE CAPS:");
    MelderInfo_writeLine("{}", Melder_format("aspect x {} y {}", res, res));
    MelderInfo_writeLine("{}", Melder_format("res(pixels) hor {} vert {}", width, height));
    // Pixels to inches to millimetres: 6000 pixels at 600 per inch would give 254. The paper sizes
    // further down use 254.0 and so come out in tenths of a millimetre, 2540 for the same width.
    MelderInfo_writeLine("{}", Melder_format("size(mm) hor {} vert {}", std::lround(width * 25.4 / res),
                                             std::lround(height * 25.4 / res)));
    MelderInfo_writeLine("{}", Melder_format("pixels/inch hor {} vert {}", res, res));
    MelderInfo_writeLine("{}", Melder_format("physicalOffset(pixels) hor {} vert {}", 0L, 0L));
    MelderInfo_writeLine("PRINTER:");
    // The device mode of that paper holds these three fields, each a bit of its field mask.
    constexpr long yResolutionField = 0x2000, paperLengthField = 0x0004, paperWidthField = 0x0008;
    MelderInfo_writeLine("{}", Melder_format("dmFields {}", yResolutionField | paperLengthField | paperWidthField));
    MelderInfo_writeLine("{}", Melder_format("y resolution {}", res));
    MelderInfo_writeLine("{}", Melder_format("paper width {}", std::lround(width * 254.0 / res)));
    MelderInfo_writeLine("{}", Melder_format("paper length {}", std::lround(height * 254.0 / res)));
    MelderInfo_close();
}

// The selection counts y upwards from the bottom of the page and the frame counts downwards from
// the top, hence 12 minus y: a selection whose `y2` is 11 gets a frame that starts at 2540, one
// inch down.
std::string Picture_makeMetafile(Picture &me) {
    // The frame, from the top left of the 12-inch page, in hundredths of a millimetre.
    PlatformMetafile metafile(static_cast<int>(me.x1 * 2540), static_cast<int>((12.0 - me.y2) * 2540),
                              static_cast<int>(me.x2 * 2540), static_cast<int>((12.0 - me.y1) * 2540), "Lirbo");
    const int r = PlatformMetafile::resolution;
    if (Melder_debug == 6)
        listReferenceDevice();
    auto graphics = GraphicsScreen_createMetafile(metafile.canvas(), r);
    // The top 11 inches of a sheet 7.5 inches wide.
    Graphics_setWsViewport(*graphics, 0, static_cast<int>(7.5 * r), 0, 11 * r);
    // This window is as many inches wide and high as the viewport above, so an inch is `r` pixels
    // both ways. Changing one without the other would stretch the drawing.
    Graphics_setWsWindow(*graphics, 0.0, 7.5, 1.0, 12.0);
    Graphics_play(*me.graphics, *graphics);
    // The `Graphics` draws on the metafile's canvas, so it has to be gone before the metafile is
    // finished.
    graphics.reset();
    return metafile.finish();
}

bool Picture_writeToWindowsMetafile(Picture &me, const MelderFile &file) {
    // The bytes are complete before the file is opened.
    const std::string bytes = Picture_makeMetafile(me);
    OutputFile output(file);
    if (!output)
        return false;
    output.write(bytes);
    return output.commit();
}

bool Picture_copyToClipboard(Picture &me) {
    if (!Platform_putOnClipboard({"image/x-emf"}, Picture_makeMetafile(me)))
        return Melder_error("Cannot copy to the clipboard.");
    return true;
}

bool Picture_print(Picture &me) {
    Graphics &recording = *me.graphics;
    if (!Printer_print([&](Graphics &printer) { Graphics_play(recording, printer); }))
        return Melder_error("Picture not printed.");
    return true;
}
