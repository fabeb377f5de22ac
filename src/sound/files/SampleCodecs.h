#pragma once

// Turning the bytes of a sound file into samples and back, in every encoding of `sound/files/AudioFile.h`. Readers
// start at the stream's position (the first sample that the header gave); writers continue after the header. Samples
// are converted a block at a time.

#include "sys/Array.h"
#include "sys/files/MelderFile.h"

#include <cstdint>
#include <cstdio>

/// The ITU-T G.711 expansion of a mu-law or an A-law byte to a 16-bit value.
int Melder_mulawToLinear(unsigned char byte);
int Melder_alawToLinear(unsigned char byte);

/// Reads `numberOfSamples` frames into left[left.lo() ...] (and right[right.lo() ...]), as values in -1..+1. With two
/// channels and no right array, the left array gets the average of the two. A file that ends early gives zeros for the
/// missing samples and the warning "Audio file too short. Missing samples were set to zero.", except that an 8-bit
/// signed file then fails ("File too small (mono 8-bit)." or "(stereo 8-bit)."). Fails for the compressed encodings and
/// on a read error.
[[nodiscard]] bool Melder_readAudioToFloat(FILE *stream, int numberOfChannels, int encoding, ArrayView<float> left,
                                           ArrayView<float> *right, long numberOfSamples);

/// Reads `numberOfSamples` frames as 16-bit values, interleaved as in the file, into buffer[0 ...]: 8-bit values
/// times 256, 24- and 32-bit values divided by 256 and 65536 (truncated towards zero), mu-law and A-law expanded.
/// The early end and the failures are those of `Melder_readAudioToFloat`.
[[nodiscard]] bool Melder_readAudioToShort(FILE *stream, int numberOfChannels, int encoding, int16_t *buffer,
                                           long numberOfSamples);

/// Writes 16-bit values in an integer encoding. `channels` is the number of interleaved channels in the buffer (all
/// numberOfSamples × channels values are written), or -1 or -2 for only the left or the right one of an interleaved
/// stereo buffer. Fails for mu-law, A-law and the compressed encodings, and when the writing fails.
[[nodiscard]] bool Melder_writeShortToAudio(FILE *stream, int channels, int encoding, const int16_t *buffer,
                                            long numberOfSamples);

/// Writes max(left size, right size) frames of values in -1..+1, the right value after the left one when there is a
/// right array; a shorter channel ends in silence. Values are rounded and clipped into the encoding's range; with
/// `warnIfClipped`, "(Melder_writeFloatToAudio:) %ld out of %ld samples have been clipped. ..." counts them. Fails for
/// mu-law, A-law and the compressed encodings ("(Melder_writeFloatToAudio:) Unknown format.").
[[nodiscard]] bool Melder_writeFloatToAudio(FILE *stream, int encoding, ArrayView<const float> left,
                                            const ArrayView<const float> *right, bool warnIfClipped);

/// Saves a whole 16-bit sound file of the type from interleaved values buffer[0 ...]; the old file survives a failure
/// ("(Melder_writeAudioFile16:) File not written.").
[[nodiscard]] bool Melder_writeAudioFile16(const MelderFile &file, int audioFileType, const int16_t *buffer,
                                           long samplingFrequency, long numberOfSamples, int numberOfChannels);
