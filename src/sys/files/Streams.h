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

/// Opens a file (never a folder) with a C library mode, or fails with "Cannot open file ..." ("append to" for a mode
/// that starts with a, "create" for w) and a hint if the name is empty or starts or ends in a space. "<stdout>" with a
/// mode that contains w is the standard output. To replace a file, use `OutputFile`.
[[nodiscard]] Stream Melder_fopen(const MelderFile &file, const char *mode);
/// Closes the stream (the standard output is only flushed); fails with "Error closing file ..." if any of the reading
/// or writing failed. A null stream is no failure.
[[nodiscard]] bool Melder_fclose(const MelderFile &file, Stream stream);

/// The number of bytes between the position and the end, against which counts read from a file are checked. For a
/// stream that is not a regular file the end is unknown, and the answer is LONG_MAX.
long Stream_bytesLeft(FILE *stream);
/// The next line without its line end (LF, CR LF or CR), or nothing after the last. An empty file has one empty line,
/// and a final line end starts no further line.
std::optional<std::string> MelderFile_readLine(FILE *stream);

/// Moves in an open file, as `fseek`; fails with "Cannot seek in file ...".
[[nodiscard]] bool MelderFile_seek(const MelderFile &file, FILE *stream, long offset, int whence);
/// The position in an open file in bytes from its start, or -1 after "Cannot tell in file ...".
long MelderFile_tell(const MelderFile &file, FILE *stream);

/// A file being saved. The bytes go to a new file beside the target, which takes the target's place only in `commit`;
/// so a failed or abandoned save never costs the old file. Links are followed (the file they point to is replaced),
/// and the old file's permissions and owner are kept. What is not a regular file (the standard output, a pipe, a
/// device) is written directly, and so is a file in a folder that may not be written in.
class OutputFile : Pinned {
public:
    /// Fails with a message; test the object before writing.
    explicit OutputFile(MelderFile file);
    ~OutputFile();

    explicit operator bool() const { return stream_ != nullptr; }
    /// Seekable for regular files. Write errors need no checking before `commit`.
    FILE *stream() const { return stream_.get(); }
    void write(std::string_view bytes);
    /// Puts the file in place; fails with "Error closing file ..." if any of the writing failed, or with "Cannot create
    /// file ..." if it cannot take the target's place, and then leaves the old file as it was.
    [[nodiscard]] bool commit();

private:
    MelderFile file_;
    std::string targetPath_, temporaryPath_;
    Stream stream_;
};

/// The whole file; nothing after the messages of `Melder_fopen`, or after "Error reading file ...".
[[nodiscard]] std::optional<std::string> MelderFile_readBytes(const MelderFile &file);
/// The whole file, with LF for every line end.
[[nodiscard]] std::optional<std::string> MelderFile_readText(const MelderFile &file);
/// Replaces the file by the text as it is (so with LF line ends), through `OutputFile`.
[[nodiscard]] bool MelderFile_writeText(const MelderFile &file, std::string_view text);
/// Adds the text at the end of the file, which is created if needed; fails if the writing fails.
[[nodiscard]] bool MelderFile_appendText(const MelderFile &file, std::string_view text);
