#pragma once

// The kinds of sound file, the encodings of their samples, their 16-bit headers, and the recogniser that reads a
// header. Numbers in headers are 32-bit; offsets into files are `long` (64-bit).

#include <cstdio>
#include <string>

// Audio-file types.
inline constexpr int Melder_AIFF = 1;
inline constexpr int Melder_AIFC = 2;
inline constexpr int Melder_WAV = 3;
inline constexpr int Melder_NEXT_SUN = 4;
inline constexpr int Melder_NIST = 5;
inline constexpr int Melder_SOUND_DESIGNER_TWO = 6;
inline constexpr int Melder_NUMBER_OF_AUDIO_FILE_TYPES = 6;

// Sample encodings.
inline constexpr int Melder_LINEAR_8_SIGNED = 1;
inline constexpr int Melder_LINEAR_8_UNSIGNED = 2;
inline constexpr int Melder_LINEAR_16_BIG_ENDIAN = 3;
inline constexpr int Melder_LINEAR_16_LITTLE_ENDIAN = 4;
inline constexpr int Melder_LINEAR_24_BIG_ENDIAN = 5;
inline constexpr int Melder_LINEAR_24_LITTLE_ENDIAN = 6;
inline constexpr int Melder_LINEAR_32_BIG_ENDIAN = 7;
inline constexpr int Melder_LINEAR_32_LITTLE_ENDIAN = 8;
inline constexpr int Melder_MULAW = 9;
inline constexpr int Melder_ALAW = 10;
inline constexpr int Melder_SHORTEN = 11;
inline constexpr int Melder_POLYPHONE = 12;

/// "none", "AIFF", "AIFC", "WAV", "NeXT/Sun", "NIST", "Sound Designer II" for 0..6; "unknown" for any other type.
const char *Melder_audioFileTypeString(int audioFileType);
/// ".aiff", ".aifc", ".wav", ".au", ".nist", ".sd2"; "" for 0. Type 0..6.
const char *Melder_audioFileTypeExtension(int audioFileType);
/// The encoding in which the type holds 16-bit samples: big-endian for AIFF, AIFC, NeXT/Sun and Sound Designer II,
/// little-endian for WAV and NIST; 0 for type 0. Type 0..6.
int Melder_audioFileTypeEncoding16(int audioFileType);
/// "none", "linear 8 bit signed", …, "mu-law", "A-law", "shorten", "polyphone" for 0..12; "unknown" otherwise.
const char *Melder_encodingString(int encoding);
/// "none", "mono", "stereo", "three", "quadro" for 0..4; "unknown" otherwise.
const char *Melder_channelsString(int numberOfChannels);
/// 2 for the 16-bit encodings, 3 for 24-bit, 4 for 32-bit, 1 for every other code.
int Melder_bytesPerSamplePoint(int encoding);
/// Whether a stream, at the start of its samples, holds about the frames that a header promises: frames that a damaged
/// file lacks become zeros, but only while they are not more than those present plus a million, so that a faulty count
/// cannot claim all memory. False with "The header promises %ld samples, but the file holds only %ld.".
[[nodiscard]] bool Melder_checkSampleCountAgainstFile(FILE *f, long numberOfSamples, int numberOfChannels,
                                                      int encoding);

/// What a header says about the samples.
struct AudioFileDescription {
    int numberOfChannels = 0;  ///< 1 or 2
    int encoding = 0;
    double samplingFrequency = 0.0;  ///< Hz
    long startOfData = 0;            ///< bytes from the start of the file to the first sample
    long numberOfSamples = 0;        ///< per channel
};

/// Hz. Every header but AIFF's holds the sampling frequency in whole hertz, and this program writes AIFF's so too:
/// a rate below this rounds to 0 in every file, so readers refuse it.
inline constexpr double Melder_lowestSamplingFrequency = 0.5;

/// The sampling frequency in whole hertz, as every header that this program writes holds it (halves go up).
double Melder_wholeSamplingFrequency(double samplingFrequency);
/// Whether a header field of whole hertz up to `largest` can hold the sampling frequency (rounded); false with
/// "%s files cannot hold a sampling frequency of %g Hz." (the format's name), so that a writer refuses before it
/// makes a file.
[[nodiscard]] bool Melder_checkSamplingFrequencyField(double samplingFrequency, double largest, const char *format);

/// Whether `Melder_writeAudioFileHeader16` can write such a header; false with its message, so that writers refuse
/// before they make a file.
[[nodiscard]] bool Melder_canWriteAudioFileHeader16(int audioFileType, double samplingFrequency, long numberOfSamples,
                                                    int numberOfChannels);
/// Writes the header of a file of 16-bit samples, with the sampling frequency in whole hertz, leaving the stream at
/// the first sample. Fails with "Cannot yet write Sound Designer II files.", "Unknown audio file type %d.", when the
/// rate does not fit the type's field (a WAV file holds at most 4294967295 bytes a second, NeXT/Sun 2147483647 Hz),
/// or when the samples would not fit the header's 32-bit sizes.
[[nodiscard]] bool Melder_writeAudioFileHeader16(FILE *stream, int audioFileType, double samplingFrequency,
                                                 long numberOfSamples, int numberOfChannels);

/// The type (1..5) of the sound file that the stream holds, and the description from its header; 0 without an error
/// for a file that is of no kind known here (or shorter than 16 bytes), 0 with an error for a faulty header. The
/// stream's position is left anywhere.
int MelderFile_checkSoundFile(FILE *stream, AudioFileDescription &description);

// The header readers, from the start of the stream: true, or false with the reason.
[[nodiscard]] bool Melder_checkAiffFile(FILE *stream, AudioFileDescription &description);
[[nodiscard]] bool Melder_checkWavFile(FILE *stream, AudioFileDescription &description);
[[nodiscard]] bool Melder_checkNextSunFile(FILE *stream, AudioFileDescription &description);
[[nodiscard]] bool Melder_checkNistFile(FILE *stream, AudioFileDescription &description);

/// Finds the key anywhere in a NIST header and reads the three words from there: key, type, value. For type "-i" or
/// "-r" the value is the number; for a type that begins with "-s" it is the text. False if absent or of another type.
bool nistGetValue(const std::string &header, const char *key, double &number, std::string &text);
