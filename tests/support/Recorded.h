#pragma once

// Reading back what a drawing recorded: each operation's code and its arguments, in the order drawn.

#include "graphics/Graphics.h"
#include "graphics/Recording.h"

#include <cstddef>
#include <span>

/// Calls `visit(opcode, arguments)` for each operation in the recording of `me`.
template <class Visit>
void forEachRecorded(const Graphics &me, Visit visit) {
    for (size_t j = 0; j + 1 < me.record.size();) {
        const int opcode = static_cast<int>(me.record[j]);
        const size_t n = static_cast<size_t>(me.record[j + 1]);
        visit(opcode, std::span<const float>(me.record.data() + j + 2, n));
        j += n + 2;
    }
}

/// A picture of 6 by 6 inches at 600 dots per inch that records what is drawn in it.
inline Owned<Graphics> recordedPicture() {
    auto me = Graphics_create(600);
    Graphics_setViewport(*me, 0.0, 6.0, 0.0, 6.0);
    Graphics_startRecording(*me);
    return me;
}
