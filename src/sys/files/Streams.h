#pragma once

// Opening, reading and safely replacing files.

#include "sys/files/MelderFile.h"

#include <cstdio>
#include <memory>
#include <optional>

struct StreamCloser {
    void operator()(FILE *stream) const;
};
using Stream = std::unique_ptr<FILE, StreamCloser>;

/// Opens a file (never a folder) with a C library mode, or fails with a message. "<stdout>" is the standard output.
/// To replace a file, use `OutputFile`.
[[nodiscard]] Stream Melder_fopen(const MelderFile &file, const char *mode);
/// Closes a stream that was written to; fails with a message if any of the writing failed.
[[nodiscard]] bool Melder_fclose(const MelderFile &file, Stream stream);

/// The number of bytes between the position and the end, against which counts read from a file are checked.
long Stream_bytesLeft(FILE *stream);
/// The next line without its line end (LF, CR LF or CR), or nothing after the last. An empty file has one empty line.
std::optional<std::string> MelderFile_readLine(FILE *stream);

/// A file being saved. The bytes go to a new file beside the target, which takes the target's place only in `commit`;
/// so a failed or abandoned save never costs the old file. Links are followed and permissions kept. What is not a
/// regular file is written directly.
class OutputFile : Pinned {
public:
    /// Fails with a message; test the object before writing.
    explicit OutputFile(MelderFile file);
    ~OutputFile();

    explicit operator bool() const { return stream_ != nullptr; }
    /// Seekable for regular files. Write errors need no checking before `commit`.
    FILE *stream() const { return stream_.get(); }
    void write(std::string_view bytes);
    [[nodiscard]] bool commit();

private:
    MelderFile file_;
    std::string targetPath_, temporaryPath_;
    Stream stream_;
};

[[nodiscard]] std::optional<std::string> MelderFile_readBytes(const MelderFile &file);
/// The whole file, with LF for every line end.
[[nodiscard]] std::optional<std::string> MelderFile_readText(const MelderFile &file);
[[nodiscard]] bool MelderFile_writeText(const MelderFile &file, std::string_view text);
[[nodiscard]] bool MelderFile_appendText(const MelderFile &file, std::string_view text);
