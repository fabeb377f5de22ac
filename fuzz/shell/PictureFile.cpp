// Picture files, read into the Picture window as its "Read from picture file..." does, in both forms, then drawn on
// the screen, as an enhanced metafile and as Encapsulated PostScript, since the records decide what the drawing code
// is asked to do.

#include "Targets.h"

#include "shell/Picture.h"
#include "sys/melder/Error.h"

void Fuzz_readPictureFile(std::string_view bytes) {
    Picture *picture = lirbo_picture_get();
    const MelderFile file{Fuzz_writeFile("picture", bytes)};
    if (!picture || file.path.empty()) {
        Fuzz_check(Melder_error("No Picture to read into."), "picture window");
        return;
    }
    for (const bool oldWindowsForm : {false, true}) {
        Picture_erase(*picture);
        if (!Fuzz_check(Picture_readFromLirboPictureFile(*picture, file, oldWindowsForm),
                        oldWindowsForm ? "old picture file" : "picture file"))
            continue;
        Picture_repaint(*picture);
        Fuzz_check(!Melder_hasError(), "screen");
        (void)Picture_makeMetafile(*picture);
        Fuzz_check(!Melder_hasError(), "metafile");
        Fuzz_check(Picture_writeToPostScriptFile(*picture, MelderFile{Fuzz_writeFile("picture.eps", {})}, false, false),
                   "PostScript");
    }
    Picture_erase(*picture);
}
