#pragma once

// Sounds from and to sound files: the standard kinds of `sound/files/AudioFile.h`, and the files of some older
// laboratory systems. Readers make a sound of exactly the file's number of samples, from 0 seconds on; a file that
// ends early gives zeros at the end and a warning. Writers replace a file only when all of it has been written.

#include "sound/Sound.h"
#include "sys/files/MelderFile.h"

/// A sound from an AIFF, AIFC, WAV, NeXT/Sun or NIST file; a stereo file gives the average of its channels, with the
/// warning "(Sound_readFromSoundFile:) Reading stereo file as mono.". Null with "... File %s not read." on failure.
[[nodiscard]] Owned<Sound> Sound_readFromSoundFile(const MelderFile &file);
/// The same, with the channels apart: `right` stays null for a mono file. False, with both null, on failure.
[[nodiscard]] bool Sound_read2FromSoundFile(const MelderFile &file, Owned<Sound> &left, Owned<Sound> &right);

/// A Sesam or LVS file: 512 bytes of header, then 16-bit little-endian samples in units of 1/2048.
[[nodiscard]] Owned<Sound> Sound_readFromSesamFile(const MelderFile &file);
/// A Bell-Labs "SIG" file: a text header, then 16-bit big-endian samples; 16000 Hz if the header names no frequency.
[[nodiscard]] Owned<Sound> Sound_readFromBellLabsFile(const MelderFile &file);
/// A Kay DS-16 file of one channel, 16-bit little-endian samples.
[[nodiscard]] Owned<Sound> Sound_readFromKayFile(const MelderFile &file);
/// A headerless file of A-law bytes at 8000 Hz.
[[nodiscard]] Owned<Sound> Sound_readFromRawAlawFile(const MelderFile &file);

/// A 16-bit file of the type (AIFF, AIFC, WAV, NeXT/Sun, NIST) at the left sound's rounded sampling frequency: one
/// channel, or two with a right sound, as long as the longer sound, the shorter ending in silence. Clipped samples
/// give a warning.
[[nodiscard]] bool Sounds_writeToAudioFile16(const Sound &left, const Sound *right, const MelderFile &file,
                                             int audioFileType);
[[nodiscard]] bool Sound_writeToRaw8bitSignedFile(const Sound &me, const MelderFile &file);
[[nodiscard]] bool Sound_writeToRaw8bitUnsignedFile(const Sound &me, const MelderFile &file);
/// A Sesam file whose samples are x × 2048, rounded and clipped to 16 bits, padded to whole blocks of 256.
[[nodiscard]] bool Sound_writeToSesamFile(const Sound &me, const MelderFile &file);
/// A Kay DS-16 file, dated now.
[[nodiscard]] bool Sound_writeToKayFile(const Sound &me, const MelderFile &file);
