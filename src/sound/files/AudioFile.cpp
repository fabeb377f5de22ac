/*
 * Recognises sound files by their first bytes, reads their headers into a description, and writes
 * headers for 16-bit samples. Reading starts in `MelderFile_checkSoundFile`, which picks a header
 * reader by signature; the reader checks the values and fills the caller's description, which may
 * be partly filled on failure. Writing starts with `Melder_canWriteAudioFileHeader16`, whose
 * limits make the later 32-bit fields fit; the header writer calls it too. The tables are indexed
 * by the type, encoding and channel codes, so their order must follow those codes.
 */
#include "sound/files/AudioFile.h"

#include "sys/Numbers.h"
#include "sys/files/BinaryIO.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Indexed by the type codes 0..6, like the two tables below. A new type needs an entry in all
// three and a higher `Melder_NUMBER_OF_AUDIO_FILE_TYPES`, which bounds the lookup in
// `Melder_audioFileTypeString`.
constexpr const char *typeStrings[] = {"none", "AIFF", "AIFC", "WAV", "NeXT/Sun", "NIST", "Sound Designer II"};
constexpr const char *typeExtensions[] = {"", ".aiff", ".aifc", ".wav", ".au", ".nist", ".sd2"};
constexpr int typeEncodings16[] = {0,
                                   Melder_LINEAR_16_BIG_ENDIAN,
                                   Melder_LINEAR_16_BIG_ENDIAN,
                                   Melder_LINEAR_16_LITTLE_ENDIAN,
                                   Melder_LINEAR_16_BIG_ENDIAN,
                                   Melder_LINEAR_16_LITTLE_ENDIAN,
                                   Melder_LINEAR_16_BIG_ENDIAN};
// Indexed by the encoding codes 0..12; `Melder_encodingString` relies on `Melder_POLYPHONE` being
// the last.
constexpr const char *encodingStrings[] = {"none",
                                           "linear 8 bit signed",
                                           "linear 8 bit unsigned",
                                           "linear 16 bit big-endian",
                                           "linear 16 bit little-endian",
                                           "linear 24 bit big-endian",
                                           "linear 24 bit little-endian",
                                           "linear 32 bit big-endian",
                                           "linear 32 bit little-endian",
                                           "mu-law",
                                           "A-law",
                                           "shorten",
                                           "polyphone"};
constexpr const char *channelStrings[] = {"none", "mono", "stereo", "three", "quadro"};

constexpr long largestChunkSize = INT32_MAX;

/// Four bytes, or false at the end of the file.
bool readTag(FILE *f, char tag[4]) {
    return std::fread(tag, 1, 4, f) == 4;
}

// Compares exactly four bytes, because a tag read from a file has no terminating zero.
bool tagIs(const char tag[4], const char *expected) {
    return std::memcmp(tag, expected, 4) == 0;
}

/// Skips `size` bytes; if the file holds fewer, says how many it held.
bool skipBytes(FILE *f, long size, long &found) {
    // Seeking past the end of a file can succeed, so a truncated chunk would go unnoticed without
    // this comparison.
    const long left = Stream_bytesLeft(f);
    if (left < size) {
        found = left;
        return false;
    }
    found = size;
    return std::fseek(f, size, SEEK_CUR) == 0;
}

/// After a chunk of odd size, a pad byte belongs to the chunk; a file that was written without it still reads.
void skipPadByte(FILE *f) {
    // Takes the byte only if it is zero. Any other byte is pushed back, because it is the first
    // letter of the next tag in a file without padding.
    const int c = std::getc(f);
    if (c != 0 && c != EOF)
        std::ungetc(c, f);
}

// The field is read as signed, so negative counts are refused here too. A count that passes is 1
// or 2, which the WAV reader can divide by.
bool checkChannels(int numberOfChannels) {
    if (numberOfChannels < 1)
        return Melder_error("{} sound channels is too few.", numberOfChannels);
    if (numberOfChannels > 2)
        return Melder_error("{} sound channels is too many.", numberOfChannels);
    return true;
}

}  // namespace

const char *Melder_audioFileTypeString(int audioFileType) {
    return audioFileType >= 0 && audioFileType <= Melder_NUMBER_OF_AUDIO_FILE_TYPES ? typeStrings[audioFileType]
                                                                                    : "unknown";
}
const char *Melder_audioFileTypeExtension(int audioFileType) {
    return typeExtensions[audioFileType];
}
int Melder_audioFileTypeEncoding16(int audioFileType) {
    return typeEncodings16[audioFileType];
}
const char *Melder_encodingString(int encoding) {
    return encoding >= 0 && encoding <= Melder_POLYPHONE ? encodingStrings[encoding] : "unknown";
}
const char *Melder_channelsString(int numberOfChannels) {
    return numberOfChannels >= 0 && numberOfChannels <= 4 ? channelStrings[numberOfChannels] : "unknown";
}

// The default covers the 8-bit, mu-law and A-law encodings at one byte a sample, and also shorten,
// whose compressed samples have no fixed size. The result is never 0, so callers can divide by it.
int Melder_bytesPerSamplePoint(int encoding) {
    switch (encoding) {
    case Melder_LINEAR_16_BIG_ENDIAN:
    case Melder_LINEAR_16_LITTLE_ENDIAN: return 2;
    case Melder_LINEAR_24_BIG_ENDIAN:
    case Melder_LINEAR_24_LITTLE_ENDIAN: return 3;
    case Melder_LINEAR_32_BIG_ENDIAN:
    case Melder_LINEAR_32_LITTLE_ENDIAN: return 4;
    default: return 1;
    }
}

double Melder_wholeSamplingFrequency(double samplingFrequency) {
    // 44100.5 gives 44101, and 0.4 gives 0, which the check below refuses.
    return std::floor(samplingFrequency + 0.5);
}

bool Melder_checkSamplingFrequencyField(double samplingFrequency, double largest, const char *format) {
    const double whole = Melder_wholeSamplingFrequency(samplingFrequency);
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // as well.
    if (!(whole >= 1.0 && whole <= largest))
        return Melder_error("{} files cannot hold a sampling frequency of {:g} Hz.", format, samplingFrequency);
    return true;
}

// Tests the type first, because the later messages look up its name in `typeStrings`; then the
// size, then the rate.
bool Melder_canWriteAudioFileHeader16(int audioFileType, double samplingFrequency, long numberOfSamples,
                                      int numberOfChannels) {
    if (audioFileType == Melder_SOUND_DESIGNER_TWO)
        return Melder_error("Cannot yet write Sound Designer II files.");
    if (audioFileType < Melder_AIFF || audioFileType > Melder_NIST)
        return Melder_error("Unknown audio file type {}.", audioFileType);
    // Every header is counted as 1024 bytes, the size of the NIST one. Dividing the limit instead
    // of multiplying the count avoids overflow: stereo allows (2147483647 - 1024) / 2 / 2 =
    // 536870655 samples per channel. The test for fewer than one channel comes first, so the
    // division cannot be by zero.
    constexpr long largestHeader = 1024;
    if (numberOfSamples < 0 || numberOfChannels < 1 ||
        numberOfSamples > (largestChunkSize - largestHeader) / 2 / numberOfChannels)
        return Melder_error("Cannot write {} samples per channel to a {} file: its header cannot hold so many bytes.",
                            numberOfSamples, typeStrings[audioFileType]);
    // AIFF holds an extended real; NIST writes an integer in text, which stays exact up to the largest index.
    const double largestRate = audioFileType == Melder_WAV        ? UINT32_MAX / (2.0 * numberOfChannels)
                               : audioFileType == Melder_NEXT_SUN ? INT32_MAX
                               : audioFileType == Melder_NIST     ? static_cast<double>(NUMlargestIndex)
                                                                  : std::numeric_limits<double>::max();
    // The WAV limit comes from its field for bytes per second, not from the rate field: whole
    // rates go up to 2147483647 Hz in mono and 1073741823 Hz in stereo.
    return Melder_checkSamplingFrequencyField(samplingFrequency, largestRate, typeStrings[audioFileType]);
}

bool Melder_writeAudioFileHeader16(FILE *f, int audioFileType, double samplingFrequency, long numberOfSamples,
                                   int numberOfChannels) {
    // Repeated here so that a caller who skipped the check cannot get sizes cut to 32 bits. On
    // refusal nothing has been written.
    if (!Melder_canWriteAudioFileHeader16(audioFileType, samplingFrequency, numberOfSamples, numberOfChannels))
        return false;
    const double wholeRate = Melder_wholeSamplingFrequency(samplingFrequency);
    // AIFF and AIFC have no such limit on the rate, which may exceed what a `long` holds; their
    // branch writes `wholeRate` itself and does not need `rate`.
    const long rate = audioFileType == Melder_AIFF || audioFileType == Melder_AIFC ? 0 : NUMtruncate(wholeRate);
    // Fits a signed 32-bit field with room for the header sizes added below, thanks to the check
    // above.
    const long dataSize = numberOfSamples * 2 * numberOfChannels;
    switch (audioFileType) {
    case Melder_AIFF:
    case Melder_AIFC: {
        const bool aifc = audioFileType == Melder_AIFC;
        std::fwrite("FORM", 1, 4, f);
        // Counts what follows this field: for AIFF 4 (the form type) + 12 (FVER) + 26 (COMM) + 16
        // (SSND up to the samples) = 58. AIFC has 6 bytes more in COMM, giving 64. Both numbers
        // must change with the chunks.
        binputi4(dataSize + (aifc ? 64 : 58), f);
        std::fwrite(aifc ? "AIFC" : "AIFF", 1, 4, f);
        std::fwrite("FVER", 1, 4, f);
        binputi4(4, f);
        binputu4(0xA2805140, f);
        std::fwrite("COMM", 1, 4, f);
        binputi4(aifc ? 24 : 18, f);
        binputi2(numberOfChannels, f);
        binputi4(numberOfSamples, f);
        binputi2(16, f);
        binputr10(wholeRate, f);
        if (aifc) {
            std::fwrite("NONE", 1, 4, f);
            // An empty compression name, padded to two bytes, which brings COMM to 18 + 4 + 2 = 24
            // bytes.
            binputi2(0, f);
        }
        std::fwrite("SSND", 1, 4, f);
        // The extra 8 are the two four-byte zeros that follow, the offset and the block size.
        binputi4(dataSize + 8, f);
        binputi4(0, f);
        binputi4(0, f);
        break;
    }
    case Melder_WAV:
        std::fwrite("RIFF", 1, 4, f);
        // Before the samples come 4 bytes of WAVE, 8 + 16 of the fmt chunk and 8 for the head of
        // the data chunk, 36 in all. With 250 stereo samples per channel the data take 1000 bytes,
        // and this field holds 1036.
        binputi4LE(dataSize + 36, f);
        std::fwrite("WAVEfmt ", 1, 8, f);
        binputi4LE(16, f);
        binputi2LE(1, f);
        binputi2LE(numberOfChannels, f);
        binputu4LE(rate, f);
        // Bytes per second: 44100 Hz in stereo gives 176400. The rate limit for WAV keeps this
        // product within 32 unsigned bits.
        binputu4LE(rate * 2 * numberOfChannels, f);
        binputi2LE(numberOfChannels * 2L, f);
        binputi2LE(16, f);
        std::fwrite("data", 1, 4, f);
        binputi4LE(dataSize, f);
        break;
    case Melder_NEXT_SUN:
        std::fwrite(".snd", 1, 4, f);
        // The header is eight four-byte fields, the last two zero, so the samples start at byte
        // 32.
        binputi4(32, f);
        binputi4(dataSize, f);
        // The code for 16-bit big-endian samples, which `Melder_checkNextSunFile` maps back.
        binputi4(3, f);
        binputi4(rate, f);
        binputi4(numberOfChannels, f);
        binputi4(0, f);
        binputi4(0, f);
        break;
    case Melder_NIST: {
        // The byte format 01 marks the samples as little-endian, in agreement with
        // `typeEncodings16`. The 1024 after the signature is what `Melder_checkNistFile` reads
        // back as the start of the data.
        std::string header =
            Melder_format("NIST_1A\n   1024\nchannel_count -i {}\nsample_count -i {}\nsample_n_bytes -i 2\n"
                          "sample_byte_format -s2 01\nsample_coding -s3 pcm\nsample_rate -i {}\nsample_min -i -32768\n"
                          "sample_max -i 32767\nend_head\n",
                          numberOfChannels, numberOfSamples, rate);
        header.resize(1024, '\0');  // the header block is 1024 bytes, padded with zeros
        std::fwrite(header.data(), 1, 1024, f);
        break;
    }
    }
    return true;
}

// Walks the chunks: COMM gives the format, SSND the place of the samples, and others are skipped.
// If SSND comes before COMM, its position is remembered and the walk passes over the samples to
// look for COMM.
bool Melder_checkAiffFile(FILE *f, AudioFileDescription &d) {
    char tag[4];
    if (!readTag(f, tag))
        return Melder_error("File too small: no FORM statement.");
    if (!tagIs(tag, "FORM"))
        return Melder_error("Not an AIFF or AIFC file (FORM statement expected).");
    // These four bytes are the size of the form, read only to move past them; the walk below does
    // not depend on it.
    if (!readTag(f, tag))
        return Melder_error("File too small: no size of FORM chunk.");
    if (!readTag(f, tag))
        return Melder_error("File too small: no file type info (expected AIFF or AIFC).");
    if (!tagIs(tag, "AIFF") && !tagIs(tag, "AIFC"))
        return Melder_error("Not an AIFF or AIFC file (wrong file type info).");
    const bool isAifc = tagIs(tag, "AIFC");
    bool commonChunkPresent = false, dataChunkPresent = false;
    while (readTag(f, tag)) {
        long chunkSize = static_cast<long>(static_cast<unsigned long>(bingetu4(f)));
        // Chunks are padded to an even length, but the size field leaves the pad byte out: a size
        // of 7 means skipping 8 bytes, or the next tag would be read one byte early.
        if (chunkSize & 1)
            ++chunkSize;
        long found = 0;
        // Compression info stands here where a chunk should begin, and the bytes after it are no
        // real size; skipping that many would normally run past the end. Both values are even, so
        // the rounding above has not changed them.
        if (tagIs(tag, "NONE") && (chunkSize == 0x0E6E6F74 || chunkSize == 0x746F6E0E)) {
            Melder_casual("Ha! a buggy SGI \"soundeditor\" file...");
            if (!skipBytes(f, 12, found))
                return Melder_error("File too small: expected {} bytes, but found {}.", 12L, found + 1);
        } else if (tagIs(tag, "COMM")) {
            commonChunkPresent = true;
            d.numberOfChannels = bingeti2(f);
            if (!checkChannels(d.numberOfChannels))
                return false;
            d.numberOfSamples = bingeti4(f);
            if (d.numberOfSamples <= 0)
                return Melder_error("Too few samples ({}).", d.numberOfSamples);
            if (d.numberOfSamples >= 1000000000)
                return Melder_error("Too many samples ({}).", d.numberOfSamples);
            const int numberOfBitsPerSamplePoint = bingeti2(f);
            if (numberOfBitsPerSamplePoint > 32)
                return Melder_error("{} bits per sample is too many (maximum is 32).", numberOfBitsPerSamplePoint);
            // Widths round up to whole bytes: 12 bits are read as 16, and 20 as 24.
            d.encoding = numberOfBitsPerSamplePoint <= 8    ? Melder_LINEAR_8_SIGNED
                         : numberOfBitsPerSamplePoint <= 16 ? Melder_LINEAR_16_BIG_ENDIAN
                         : numberOfBitsPerSamplePoint <= 24 ? Melder_LINEAR_24_BIG_ENDIAN
                                                            : Melder_LINEAR_32_BIG_ENDIAN;
            d.samplingFrequency = bingetr10(f);
            // The negated comparison also refuses a NaN, which an extended real can hold; infinity
            // passes it and needs its own test.
            if (!(d.samplingFrequency >= Melder_lowestSamplingFrequency) || !std::isfinite(d.samplingFrequency))
                return Melder_error("Wrong sampling frequency ({:.17g} Hz).", d.samplingFrequency);
            if (isAifc) {
                if (!readTag(f, tag))
                    return Melder_error("File too small: no compression info.");
                // Both accepted types are uncompressed. `sowt` only reverses the byte order, so
                // the encoding chosen above is replaced by its little-endian counterpart.
                if (!tagIs(tag, "NONE") && !tagIs(tag, "sowt"))
                    return Melder_error("Cannot read compressed AIFC files (compression type {:c}{:c}{:c}{:c}).",
                                        tag[0], tag[1], tag[2], tag[3]);
                if (tagIs(tag, "sowt"))
                    d.encoding = numberOfBitsPerSamplePoint <= 8    ? Melder_LINEAR_8_SIGNED
                                 : numberOfBitsPerSamplePoint <= 16 ? Melder_LINEAR_16_LITTLE_ENDIAN
                                 : numberOfBitsPerSamplePoint <= 24 ? Melder_LINEAR_24_LITTLE_ENDIAN
                                                                    : Melder_LINEAR_32_LITTLE_ENDIAN;
                // So far 2 + 4 + 2 + 10 + 4 = 22 bytes of the chunk have been read; the rest, such
                // as the compression name, is not used.
                if (chunkSize > 22 && !skipBytes(f, chunkSize - 22, found))
                    return Melder_error("File too small: expected chunk of {} bytes, but found {}.", chunkSize,
                                        22 + found + 1);
            }
        } else if (tagIs(tag, "SSND")) {
            dataChunkPresent = true;
            const long offset = static_cast<long>(static_cast<unsigned long>(bingetu4(f)));
            (void)bingetu4(f);  // the block size
            // The offset counts from the byte after the block size, so with an offset of 0 the
            // first sample is right here.
            d.startOfData = std::ftell(f) + offset;
            // With the format known, the samples need not be passed over, so a file that is cut
            // off among them still gets through this reader.
            if (commonChunkPresent)
                break;
            if (chunkSize > 8 && !skipBytes(f, chunkSize - 8, found))
                return Melder_error("File too small: expected {} bytes, but found {}.", chunkSize, 8 + found + 1);
        } else if (!skipBytes(f, chunkSize, found)) {
            return Melder_error("File too small: expected {} bytes, but found {}.", chunkSize, found + 1);
        }
    }
    if (!commonChunkPresent)
        return Melder_error("Found no Common Chunk.");
    if (!dataChunkPresent)
        return Melder_error("Found no Data Chunk.");
    return true;
}

namespace {

/// The RIFF header of a WAVE or CD audio file.
bool readRiffHeader(FILE *f) {
    char tag[4];
    if (!readTag(f, tag))
        return Melder_error("File too small: no RIFF statement.");
    if (!tagIs(tag, "RIFF"))
        return Melder_error("Not a WAV file (RIFF statement expected).");
    if (!readTag(f, tag))
        return Melder_error("File too small: no size of RIFF chunk.");
    if (!readTag(f, tag))
        return Melder_error("File too small: no file type info (expected WAVE statement).");
    if (!tagIs(tag, "WAVE") && !tagIs(tag, "CDDA"))
        return Melder_error("Not a WAVE or CD audio file (wrong file type info).");
    return true;
}

/// The channels, sampling frequency, sample width and encoding of a "fmt " chunk of `chunkSize` bytes, whose rest is
/// skipped.
bool readWavFormatChunk(FILE *f, long chunkSize, AudioFileDescription &d, int &numberOfBitsPerSamplePoint) {
    int winEncoding = bingetu2LE(f);
    d.numberOfChannels = bingeti2LE(f);
    if (!checkChannels(d.numberOfChannels))
        return false;
    d.samplingFrequency = static_cast<double>(bingetu4LE(f));
    if (!(d.samplingFrequency > 0.0))
        return Melder_error("Wrong sampling frequency ({:.17g} Hz).", d.samplingFrequency);
    (void)bingetu4LE(f);  // bytes per second
    (void)bingetu2LE(f);  // block alignment
    numberOfBitsPerSamplePoint = bingeti2LE(f);
    // A width of 0 is taken as 16 bits. After these tests the width is 4..32, so the bytes per
    // sample that the caller derives from it are 1..4, never a zero divisor.
    if (numberOfBitsPerSamplePoint == 0)
        numberOfBitsPerSamplePoint = 16;
    else if (numberOfBitsPerSamplePoint < 4)
        return Melder_error("{} bits per sample is too few (minimum is 4).", numberOfBitsPerSamplePoint);
    else if (numberOfBitsPerSamplePoint > 32)
        return Melder_error("{} bits per sample is too many (maximum is 32).", numberOfBitsPerSamplePoint);
    // The bytes of the chunk read so far, 2 + 2 + 4 + 4 + 2 + 2, kept so that exactly the rest is
    // skipped below.
    long position = 16;
    constexpr int extensibleFormat = 0xFFFE;
    if (winEncoding == extensibleFormat && chunkSize >= 40) {
        // The extension names the real format in the first two bytes of its sub-format identifier.
        (void)bingetu2LE(f);  // size of the extension
        (void)bingetu2LE(f);  // valid bits
        (void)bingetu4LE(f);  // channel mask
        winEncoding = bingetu2LE(f);
        // The extension took 2 + 2 + 4 + 2 = 10 bytes more, so a chunk of 40 bytes leaves 14 to
        // skip.
        position = 26;
    }
    switch (winEncoding) {
    case 1:
        // Samples of 8 bits or fewer are unsigned in WAV files, whereas the AIFF reader takes them
        // as signed.
        d.encoding = numberOfBitsPerSamplePoint > 24   ? Melder_LINEAR_32_LITTLE_ENDIAN
                     : numberOfBitsPerSamplePoint > 16 ? Melder_LINEAR_24_LITTLE_ENDIAN
                     : numberOfBitsPerSamplePoint > 8  ? Melder_LINEAR_16_LITTLE_ENDIAN
                                                       : Melder_LINEAR_8_UNSIGNED;
        break;
    case 6: d.encoding = Melder_ALAW; break;
    case 7: d.encoding = Melder_MULAW; break;
    default: return Melder_error("Unsupported Windows audio encoding {}.", winEncoding);
    }
    long found = 0;
    if (chunkSize > position && !skipBytes(f, chunkSize - position, found))
        return Melder_error("File too small: expected {} bytes in fmt chunk, but found {}.", chunkSize,
                            position + found + 1);
    return true;
}

}  // namespace

// Accepts the format and data chunks in either order. The header gives only the size of the data
// in bytes, so the sample count is worked out after the loop, when width and channels are known.
bool Melder_checkWavFile(FILE *f, AudioFileDescription &d) {
    if (!readRiffHeader(f))
        return false;
    char tag[4];
    bool formatChunkPresent = false, dataChunkPresent = false;
    int numberOfBitsPerSamplePoint = 16;
    long dataChunkSize = 0;
    while (readTag(f, tag)) {
        // Not rounded up as in the AIFF reader: the sample count needs the exact data size, and
        // the pad byte, which may be absent, is dealt with at the end of the loop.
        const long chunkSize = static_cast<long>(static_cast<unsigned long>(bingetu4LE(f)));
        long found = 0;
        if (tagIs(tag, "fmt ")) {
            formatChunkPresent = true;
            if (!readWavFormatChunk(f, chunkSize, d, numberOfBitsPerSamplePoint))
                return false;
        } else if (tagIs(tag, "data")) {
            dataChunkPresent = true;
            dataChunkSize = chunkSize;
            d.startOfData = std::ftell(f);
            if (formatChunkPresent)
                break;
            if (!skipBytes(f, chunkSize, found))
                return Melder_error("File too small: expected {} bytes, but found {}.", chunkSize, found + 1);
        } else if (!skipBytes(f, chunkSize, found)) {
            return Melder_error("File too small: expected {} bytes, but found {}.", chunkSize, found + 1);
        }
        if (chunkSize & 1)
            skipPadByte(f);
    }
    if (!formatChunkPresent)
        return Melder_error("Found no Format Chunk.");
    if (!dataChunkPresent)
        return Melder_error("Found no Data Chunk.");
    // The width is rounded up to whole bytes: 12 bits take (12 + 7) / 8 = 2, so 1000 bytes of
    // stereo hold 1000 / 2 / 2 = 250 samples per channel. An incomplete last frame is dropped.
    d.numberOfSamples = dataChunkSize / d.numberOfChannels / ((numberOfBitsPerSamplePoint + 7) / 8);
    return true;
}

// Reads six four-byte fields in their fixed order and then moves to the end of the header, so that
// on success the stream stands at the first sample.
bool Melder_checkNextSunFile(FILE *f, AudioFileDescription &d) {
    char tag[4];
    if (!readTag(f, tag) || !tagIs(tag, ".snd"))
        return Melder_error("Not a Sun audio file.");
    const long headerSize = bingeti4(f);
    // The six fields read here take 24 bytes; a smaller length would make the final seek go
    // backwards.
    if (headerSize < 24 || headerSize > 320)
        return Melder_error("Sorry, cannot read header of audio file. Length {}.", headerSize);
    d.startOfData = headerSize;
    long dataSize = bingeti4(f);
    // A size of zero or below is taken as not stated, and the length of the file decides: 1032
    // bytes with a header of 32 leave 1000 for the samples. The position is restored because three
    // more fields follow.
    if (dataSize <= 0) {
        const long here = std::ftell(f);
        if (std::fseek(f, 0, SEEK_END) != 0)
            return Melder_error("Cannot determine the length of the audio file.");
        dataSize = std::ftell(f) - headerSize;
        if (std::fseek(f, here, SEEK_SET) != 0)
            return Melder_error("Cannot determine the length of the audio file.");
    }
    const long sunEncoding = bingeti4(f);
    switch (sunEncoding) {
    case 1: d.encoding = Melder_MULAW; break;
    case 2: d.encoding = Melder_LINEAR_8_SIGNED; break;
    case 3: d.encoding = Melder_LINEAR_16_BIG_ENDIAN; break;
    case 27: d.encoding = Melder_ALAW; break;
    default: return Melder_error("Sorry, cannot translate audio file encoding {}.", sunEncoding);
    }
    const long samplingFrequency = bingeti4(f);
    if (samplingFrequency <= 0)
        return Melder_error("Impossible sampling frequency {} Hertz.", samplingFrequency);
    d.samplingFrequency = static_cast<double>(samplingFrequency);
    const long numberOfChannels = bingeti4(f);
    if (numberOfChannels < 1 || numberOfChannels > 2)
        return Melder_error("Wrong number of channels in audio file ({}).", static_cast<int>(numberOfChannels));
    d.numberOfChannels = static_cast<int>(numberOfChannels);
    d.numberOfSamples = dataSize / Melder_bytesPerSamplePoint(d.encoding) / d.numberOfChannels;
    // With 24 bytes read, a header of 32 leaves 8 to pass over.
    if (std::fseek(f, headerSize - 24, SEEK_CUR) != 0)
        return Melder_error("Sorry, cannot read header of audio file. Length {}.", headerSize);
    return true;
}

// Works on the first occurrence of the key. `sample_rate -i 16000` sets `number` to 16000 and
// leaves `text` as it was; a string value does the reverse.
bool nistGetValue(const std::string &header, const char *key, double &number, std::string &text) {
    const size_t at = header.find(key);
    if (at == std::string::npos)
        return false;
    char keyWord[100], typeWord[100], valueWord[1024];
    // The widths leave room for the terminating zero in each buffer, so an overlong word is cut
    // and cannot overrun it. The key itself is scanned only to step over it.
    if (std::sscanf(header.c_str() + at, "%99s%99s%1023s", keyWord, typeWord, valueWord) < 3)
        return false;
    if (std::strcmp(typeWord, "-i") == 0 || std::strcmp(typeWord, "-r") == 0) {
        number = std::strtod(valueWord, nullptr);
        return true;
    }
    // Only two characters are compared because a length follows them, as in `-s2` or `-s3`.
    if (std::strncmp(typeWord, "-s", 2) != 0)
        return false;
    text = valueWord;
    return true;
}

// Looks values up by key, so the order of the header's lines does not matter. Sample count, width,
// channels and rate are required; byte format and coding are optional and refine the encoding.
bool Melder_checkNistFile(FILE *f, AudioFileDescription &d) {
    char bytes[1024];
    if (std::fread(bytes, 1, 1024, f) < 1024)
        return Melder_error("Cannot read NISTheader.");
    if (std::memcmp(bytes, "NIST_1A", 7) != 0)
        return Melder_error("Not a NIST sound file.");
    // The block need not contain a zero byte, so the length is bounded by the buffer.
    const std::string header(bytes, strnlen(bytes, sizeof bytes));
    // The signature and its newline take 8 bytes; from offset 9 `strtol` skips the remaining
    // spaces and reads the header's length, for example 1024. The minimum keeps the start inside a
    // text that an early zero has cut short.
    d.startOfData = std::strtol(header.c_str() + std::min<size_t>(9, header.size()), nullptr, 10);
    double number = 0.0;
    std::string text;
    // The upper bound keeps the cast to `long` defined and leaves room to multiply the count by
    // channels and bytes per sample.
    if (!nistGetValue(header, "sample_count", number, text) || !(number >= 1) || number > LONG_MAX / 16)
        return Melder_error("Incorrect number of samples in NIST file.");
    d.numberOfSamples = static_cast<long>(number);
    if (!nistGetValue(header, "sample_n_bytes", number, text) || !(number >= 1) || number > 2)
        return Melder_error("Incorrect number of bytes per sample (should be 1 or 2).");
    const int numberOfBytesPerSamplePoint = static_cast<int>(number);
    if (!nistGetValue(header, "channel_count", number, text) || !(number >= 1))
        return Melder_error("Incorrect number of channels.");
    if (number > 2)
        return Melder_error("Too many channels in NIST file.");
    d.numberOfChannels = static_cast<int>(number);
    if (!nistGetValue(header, "sample_rate", number, text) || !(number >= 1) || !std::isfinite(number))
        return Melder_error("Incorrect sampling frequency {:f} Hz.", number);
    d.samplingFrequency = number;
    // Big-endian is the default, and the order of the steps sets the precedence: a width of one
    // byte overrules the byte format, and a recognised coding overrules both. A coding such as
    // `pcm` changes nothing.
    d.encoding = Melder_LINEAR_16_BIG_ENDIAN;
    if (nistGetValue(header, "sample_byte_format", number, text) && text == "01")
        d.encoding = Melder_LINEAR_16_LITTLE_ENDIAN;
    if (numberOfBytesPerSamplePoint == 1)
        d.encoding = Melder_LINEAR_8_SIGNED;
    if (nistGetValue(header, "sample_coding", number, text)) {
        // A coding may name both the sample law and the compression; the compression decides what can be read.
        if (text.find("embedded-shorten-v") != std::string::npos)
            d.encoding = nistGetValue(header, "database_id", number, text) && text == "POLYPHONE-NL" ? Melder_POLYPHONE
                                                                                                     : Melder_SHORTEN;
        else if (text.starts_with("ulaw"))
            d.encoding = Melder_MULAW;
        else if (text.starts_with("alaw"))
            d.encoding = Melder_ALAW;
    }
    return true;
}

// The stream must already stand at the first sample, as the bytes left are counted from there.
// With 500000 frames present, a promise of 2000000 passes, since the 1500000 missing are not more
// than 500000 + 1000000; 2000001 is refused.
bool Melder_checkSampleCountAgainstFile(FILE *f, long numberOfSamples, int numberOfChannels, int encoding) {
    const long bytesPerFrame = static_cast<long>(numberOfChannels) * Melder_bytesPerSamplePoint(encoding);
    const long framesPresent = Stream_bytesLeft(f) / bytesPerFrame;
    constexpr long toleratedMissingFrames = 1'000'000;
    if (numberOfSamples > framesPresent && numberOfSamples - framesPresent > framesPresent + toleratedMissingFrames)
        return Melder_error("The header promises {} samples, but the file holds only {}.", numberOfSamples,
                            framesPresent);
    return true;
}

// The first 16 bytes only choose the reader. For AIFF, AIFC and WAV the type stands at byte 8,
// after a tag and a size. Sound Designer II has no test here, so the result is never 6.
int MelderFile_checkSoundFile(FILE *f, AudioFileDescription &d) {
    char data[16];
    if (std::fseek(f, 0, SEEK_SET) != 0 || std::fread(data, 1, 16, f) < 16)
        return 0;
    // The readers check the signature again themselves, so they need the stream at its start.
    std::rewind(f);
    int type = 0;
    bool ok = true;
    if (std::memcmp(data, "FORM", 4) == 0 && std::memcmp(data + 8, "AIFF", 4) == 0)
        type = Melder_AIFF, ok = Melder_checkAiffFile(f, d);
    else if (std::memcmp(data, "FORM", 4) == 0 && std::memcmp(data + 8, "AIFC", 4) == 0)
        type = Melder_AIFC, ok = Melder_checkAiffFile(f, d);
    else if (std::memcmp(data, "RIFF", 4) == 0 &&
             (std::memcmp(data + 8, "WAVE", 4) == 0 || std::memcmp(data + 8, "CDDA", 4) == 0))
        type = Melder_WAV, ok = Melder_checkWavFile(f, d);
    else if (std::memcmp(data, ".snd", 4) == 0)
        type = Melder_NEXT_SUN, ok = Melder_checkNextSunFile(f, d);
    else if (std::memcmp(data, "NIST_1A", 7) == 0)
        type = Melder_NIST, ok = Melder_checkNistFile(f, d);
    // A recognised type still becomes 0 when its reader failed or `Melder_hasError` reports an
    // error.
    return ok && !Melder_hasError() ? type : 0;
}
