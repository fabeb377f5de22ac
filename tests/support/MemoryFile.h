#pragma once

#include "sys/Data.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

/// A stream that holds what was written to it, for readers and writers that take a stream.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes = {}) { replace(bytes); }
    ~MemoryFile() { std::fclose(stream); }
    MemoryFile(const MemoryFile &) = delete;
    MemoryFile &operator=(const MemoryFile &) = delete;

    /// Everything written so far; the stream is then at its start, ready to be read.
    std::string contents() {
        std::fflush(stream);
        std::string bytes(static_cast<size_t>(std::ftell(stream)), '\0');
        std::rewind(stream);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
        std::rewind(stream);
        return bytes;
    }
    /// Makes the stream hold these bytes, positioned at the start.
    void replace(std::string_view bytes) {
        if (stream)
            std::fclose(stream);
        stream = std::tmpfile();
        if (!bytes.empty())  // an empty view may have no data pointer at all
            std::fwrite(bytes.data(), 1, bytes.size(), stream);
        std::rewind(stream);
    }

    FILE *stream = nullptr;
};

/// Writes `me` into a binary file in memory and reads it back into a new object of its class: success if that object
/// equals `me`, else what went wrong.
template <class T>
testing::AssertionResult readsBackEqualFromBinary(T &me) {
    MemoryFile binary;
    if (!Data_writeBinary(me, binary.stream))
        return testing::AssertionFailure() << "not written: " << Melder_getError();
    (void)binary.contents();
    T back;
    if (!Data_readBinary(back, binary.stream, 0))
        return testing::AssertionFailure() << "not read back: " << Melder_getError();
    if (!Data_equal(back, me))
        return testing::AssertionFailure() << "read back unequal";
    return testing::AssertionSuccess();
}
