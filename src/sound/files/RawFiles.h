#pragma once

// Headerless sample files of 1, 2 or 4 bytes per sample (integers, signed or unsigned, in either byte order, or
// big-endian IEEE singles), and the 16-bit files with a six-word header of a speech-recognition corpus.

#include "sound/Sound.h"
#include "sys/files/MelderFile.h"

#include <cstdio>

/// A one-channel sound of all samples after the first `skip` bytes (a negative skip is 0) at the sampling frequency
/// in Hz. `format` "float" means 32-bit IEEE singles, big-endian, whatever the other flags say; otherwise (also null)
/// integers of `bitsPerSample` bits (0 or less means 16), read as v / 2^(bits - 1), less 1 if unsigned, big-endian
/// unless `littleEndian`. A trailing part of a sample is ignored. Fails with "Sound_readFromRawFile: number of bytes
/// per sample should be 1, 2 or 4.", "... no samples left to read", or "... not completed." and "... Reading from
/// file "%s" not performed".
[[nodiscard]] Owned<Sound> Sound_readFromRawFile(const MelderFile &file, const char *format, int bitsPerSample,
                                                 bool littleEndian, bool unSigned, long skip, double samplingFrequency);
/// The samples without a header, in the encoding of `Sound_readFromRawFile`: integers rounded (floor(v + 0.5)) and
/// clipped, with a warning that counts the clipped samples. The old file survives a failure ("Sound_writeToRawFile:
/// writing to file "%s" not performed.").
[[nodiscard]] bool Sound_writeToRawFile(const Sound &me, const MelderFile &file, const char *format, bool littleEndian,
                                        int bitsPerSample, bool unSigned);
/// A 16000 Hz sound from a file with a header of six 16-bit little-endian words (the header size 6, a word not used,
/// the channel count, which must be 1, a sampling frequency that is checked but not used, and a 32-bit sample count)
/// and 16-bit little-endian samples.
[[nodiscard]] Owned<Sound> Sound_readFromCmuAudioFile(const MelderFile &file);

/// The length of the stream's file in bytes, leaving the position where it was; 0 when seeking or telling fails.
long MelderFile_length(FILE *stream);
