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
/// device) is written directly. A writable file in a folder that may not be written in is replaced in place: the bytes
/// are gathered in an unnamed file in the folder for temporary files, and `commit` first reserves their length in the
/// target, so that a disk without room for them fails the save before the old contents are touched.
class OutputFile : Pinned {
public:
    /// Who may read and write a new file.
    enum class Access {
        asBefore,  ///< as the old file, or as the file-creation mask leaves it for a new one
        userOnly,  ///< this user only (mode 0600), whatever the old file and the mask
    };
    /// Fails with a message; test the object before writing.
    explicit OutputFile(MelderFile file, Access access = Access::asBefore);
    ~OutputFile();

    explicit operator bool() const { return stream_ != nullptr; }
    /// Seekable for regular files. Write errors need no checking before `commit`.
    FILE *stream() const { return stream_.get(); }
    void write(std::string_view bytes);
    /// Puts the file in place; fails with "Error closing file ..." if any of the writing failed, or with "Cannot create
    /// file ..." if it cannot take the target's place, and then leaves the old file as it was.
    [[nodiscard]] bool commit();

private:
    [[nodiscard]] bool commitInPlace();

    MelderFile file_;
    std::string targetPath_, temporaryPath_;
    Stream stream_;
    int inPlaceTarget_ = -1;  ///< the old file, open for writing, while its new contents are gathered elsewhere
};

/// The whole file; nothing after the messages of `Melder_fopen`, or after "Error reading file ...".
[[nodiscard]] std::optional<std::string> MelderFile_readBytes(const MelderFile &file);
/// The whole file, with LF for every line end.
[[nodiscard]] std::optional<std::string> MelderFile_readText(const MelderFile &file);
/// Replaces the file by the text as it is (so with LF line ends), through `OutputFile`.
[[nodiscard]] bool MelderFile_writeText(const MelderFile &file, std::string_view text,
                                        OutputFile::Access access = OutputFile::Access::asBefore);
/// Adds the text at the end of the file, which is created if needed; fails if the writing fails, and then cuts the
/// file back to what it held before.
[[nodiscard]] bool MelderFile_appendText(const MelderFile &file, std::string_view text);

/// A file that the program runs or takes settings from by itself, such as the buttons and preferences files: its text
/// if it is a regular file (no link, no pipe) that this user owns and that no other user may write; a file that is
/// group-writable is taken only if the group is this user's own and has no other members. Nothing, without a message,
/// if the file does not exist or is a folder; nothing after "File ... is not used, because another user could have
/// written it." or the messages of reading.
[[nodiscard]] std::optional<std::string> MelderFile_readOwnText(const MelderFile &file);
