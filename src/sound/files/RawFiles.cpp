/*
 * Moves sounds between memory and plain sample files, block by block so that a long file needs
 * only a small buffer. The headerless reader and the writer turn their arguments into a RawCodec,
 * which maps one sample at a time between stored bytes and a value of about -1 to +1. The reader
 * with a header checks it word by word and builds its codec directly. Samples sit in z[1] from
 * index 1, hence done + 1 + i in the loops. A reader that fails gives back no sound, even after
 * some good blocks.
 */
#include "sound/files/RawFiles.h"

#include "sys/files/BinaryIO.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr long samplesPerBlock = 65536;

/// How one sample is stored.
struct RawCodec {
    int bytes = 2;  ///< 1, 2 or 4
    bool isFloat = false;
    bool unSigned = false;
    bool littleEndian = false;

    // Half the number of integer codes: 128 for 1 byte, 32768 for 2, 2147483648 for 4.
    double scale() const { return std::ldexp(1.0, 8 * bytes - 1); }

    double decode(const unsigned char *p) const {
        uint32_t word = 0;
        // k counts from the least significant byte. Big-endian bytes 12 34 (hex) give p[1] = 34
        // first, then p[0] = 12 shifted by 8, together 1234, whatever the machine's own byte
        // order.
        for (int k = 0; k < bytes; ++k)
            word |= static_cast<uint32_t>(p[littleEndian && bytes > 1 && !isFloat ? k : bytes - 1 - k]) << (8 * k);
        if (isFloat) {
            float value;
            std::memcpy(&value, &word, sizeof value);
            return value;
        }
        if (unSigned)
            return word / scale() - 1.0;
        // Flipping the sign bit and then subtracting it extends the sign for any width: the 2-byte
        // word FFFF becomes 32767, less 32768 is -1, so the sample is -1/32768.
        const int64_t sign = int64_t{1} << (8 * bytes - 1);
        return static_cast<double>((static_cast<int64_t>(word) ^ sign) - sign) / scale();
    }

    /// Stores the value and says whether it had to be clipped.
    bool encode(double x, unsigned char *p) const {
        uint32_t word;
        bool clipped = false;
        if (isFloat) {
            const float value = static_cast<float>(x);
            std::memcpy(&word, &value, sizeof word);
        } else {
            const double full = std::ldexp(1.0, 8 * bytes);
            const double lowest = unSigned ? 0.0 : -scale(), highest = unSigned ? full - 1.0 : scale() - 1.0;
            // For one unsigned byte, -1 gives 0, 0 gives floor(127.5 + 0.5) = 128 and 1 gives 255.
            // Signed input of exactly 1.0 gives scale(), one above `highest`, and so counts as
            // clipped.
            double v = std::floor((unSigned ? (x + 1.0) * (full - 1.0) / 2.0 : x * scale()) + 0.5);
            // NaN would pass both comparisons below and reach an integer cast without a defined
            // result. It becomes the middle code instead (128 or 0 for one byte) and is not
            // counted as clipped.
            if (std::isnan(v))
                v = unSigned ? std::floor((full - 1.0) / 2.0 + 0.5) : 0.0;
            if (v < lowest || v > highest)
                clipped = true, v = std::clamp(v, lowest, highest);
            word = static_cast<uint32_t>(static_cast<int64_t>(v));
        }
        // Must use the same byte index as decode, or written files would read back scrambled.
        for (int k = 0; k < bytes; ++k)
            p[littleEndian && bytes > 1 && !isFloat ? k : bytes - 1 - k] = static_cast<unsigned char>(word >> (8 * k));
        return clipped;
    }
};

/// The codec for the arguments, or none for an unsupported size.
std::optional<RawCodec> rawCodec(const char *format, int bitsPerSample, bool littleEndian, bool unSigned) {
    RawCodec codec;
    codec.isFloat = format && std::strcmp(format, "float") == 0;
    // Bits are rounded up to whole bytes: 12 bits give 19 / 8 = 2 bytes, while 24 bits give 3,
    // which is refused.
    codec.bytes = codec.isFloat ? 4 : ((bitsPerSample <= 0 ? 16 : bitsPerSample) + 7) / 8;
    if (codec.bytes != 1 && codec.bytes != 2 && codec.bytes != 4)
        return std::nullopt;
    codec.unSigned = unSigned && !codec.isFloat;
    codec.littleEndian = littleEndian;
    return codec;
}

}  // namespace

// Works by seeking to the end and back, so the stream must be seekable. An empty file and a
// failure both give 0.
long MelderFile_length(FILE *stream) {
    const long position = std::ftell(stream);
    if (position < 0 || std::fseek(stream, 0, SEEK_END) != 0)
        return 0;
    const long length = std::ftell(stream);
    if (std::fseek(stream, position, SEEK_SET) != 0 || length < 0)
        return 0;
    return length;
}

Owned<Sound> Sound_readFromRawFile(const MelderFile &file, const char *format, int bitsPerSample, bool littleEndian,
                                   bool unSigned, long skip, double samplingFrequency) {
    Stream f = Melder_fopen(file, "rb");
    if (!f)
        return nullptr;
    const auto codec = rawCodec(format, bitsPerSample, littleEndian, unSigned);
    if (!codec)
        return Melder_error("Sound_readFromRawFile: number of bytes per sample should be 1, 2 or 4.");
    skip = std::max(skip, 0L);
    // The division drops an incomplete last sample: 1001 bytes at 2 bytes each give 500. A skip
    // past the end gives zero or less, which the next test refuses.
    const long numberOfSamples = (MelderFile_length(f.get()) - skip) / codec->bytes;
    if (numberOfSamples <= 0)
        return Melder_error("Sound_readFromRawFile: no samples left to read");
    auto me = Sound_createFromDuration(numberOfSamples / samplingFrequency, samplingFrequency);
    if (!me)
        return Melder_error("Sound_readFromRawFile: no memory for Sound.");
    // The sound was sized from a duration, so its nx need not equal the count; the smaller one
    // keeps the loop within both the file and z[1].
    const long n = std::min(numberOfSamples, me->nx);
    std::vector<unsigned char> bytes(static_cast<size_t>(samplesPerBlock * codec->bytes));
    bool complete = std::fseek(f.get(), skip, SEEK_SET) == 0;
    for (long done = 0; complete && done < n;) {
        const long block = std::min(samplesPerBlock, n - done);
        const size_t wanted = static_cast<size_t>(block * codec->bytes);
        complete = std::fread(bytes.data(), 1, wanted, f.get()) == wanted;
        for (long i = 0; complete && i < block; ++i)
            me->z[1][done + 1 + i] = static_cast<float>(codec->decode(bytes.data() + i * codec->bytes));
        done += block;
    }
    if (!complete || std::ferror(f.get())) {
        Melder_error("Sound_readFromRawFile: not completed.");
        return Melder_error("Sound_readFromRawFile: Reading from file \"{}\" not performed",
                            MelderFile_messageName(file));
    }
    return me;
}

bool Sound_writeToRawFile(const Sound &me, const MelderFile &file, const char *format, bool littleEndian,
                          int bitsPerSample, bool unSigned) {
    auto fail = [&] {
        return Melder_error("Sound_writeToRawFile: writing to file \"{}\" not performed.",
                            MelderFile_messageName(file));
    };
    const auto codec = rawCodec(format, bitsPerSample, littleEndian, unSigned);
    if (!codec) {
        Melder_error("number of bytes per sample should be 1, 2 or 4.");
        return fail();
    }
    OutputFile output(file);
    if (!output) {
        Melder_error("Sound_readWriteToRawFile: cannot open.");
        return fail();
    }
    std::string bytes;
    long numberOfClippedSamples = 0;
    for (long done = 0; done < me.nx;) {
        const long block = std::min(samplesPerBlock, me.nx - done);
        // Sized anew for each block, so that a shorter last block writes only its own bytes.
        bytes.assign(static_cast<size_t>(block * codec->bytes), '\0');
        for (long i = 0; i < block; ++i)
            if (codec->encode(me.z[1][done + 1 + i],
                              reinterpret_cast<unsigned char *>(bytes.data()) + i * codec->bytes))
                ++numberOfClippedSamples;
        output.write(bytes);
        done += block;
    }
    if (numberOfClippedSamples > 0)
        Melder_warning("{}: {} from {} samples have been clipped.\nAdvice: you could scale the amplitudes or write "
                       "to a binary file.",
                       "Sound_writeToRawAudioFile", numberOfClippedSamples, me.nx);
    // The writes in the loop are not tested one by one; success is decided here, after the last
    // block.
    if (!output.commit()) {
        Melder_error("Sound_writeToRawFile: not completed");
        return fail();
    }
    return true;
}

Owned<Sound> Sound_readFromCmuAudioFile(const MelderFile &file) {
    constexpr double cmuSamplingFrequency = 16000.0;
    Stream f = Melder_fopen(file, "rb");
    if (!f)
        return nullptr;
    auto notCompleted = [&] {
        Melder_error("Sound_readFromCmuAudioFile: not completed.");
        return Melder_error("Sound_readFromCmuAudioFile: Reading from file \"{}\" not performed.",
                            MelderFile_messageName(file));
    };
    // Each call moves the stream on, so the words must be read in file order, even the unused one.
    // The samples start after 12 bytes.
    if (bingeti2LE(f.get()) != 6)
        return Melder_error("Sound_readFromCmuAudioFile: incorrect header size.");
    (void)bingeti2LE(f.get());
    const int numberOfChannels = bingeti2LE(f.get());
    if (numberOfChannels <= 0)
        return Melder_error("Sound_readFromCmuAudioFile: incorrect number of channels.");
    if (numberOfChannels > 1)
        return Melder_error("Sound_readFromCmuAudioFile: multi channel, cannot read.");
    if (bingeti2LE(f.get()) <= 0)
        return Melder_error("Sound_readFromCmuAudioFile: incorrect sampling frequency.");
    const long numberOfSamples = bingeti4LE(f.get());
    if (numberOfSamples <= 0)
        return Melder_error("Sound_readFromCmuAudioFile: incorrect number of samples. ");
    if (std::feof(f.get()) || Stream_bytesLeft(f.get()) / 2 < numberOfSamples)
        return notCompleted();  // before allocating, so that a damaged count cannot claim all memory
    // The first sample lies half a period in, at 0.5 / 16000 = 0.00003125 s.
    auto me = Sound_create(0.0, numberOfSamples / cmuSamplingFrequency, numberOfSamples, 1.0 / cmuSamplingFrequency,
                           0.5 / cmuSamplingFrequency);
    if (!me)
        return nullptr;
    // Filled by position: 2 bytes, not float, not unsigned, little-endian. Reordering the members
    // of RawCodec would change what this means.
    const RawCodec codec{2, false, false, true};
    std::vector<unsigned char> bytes(static_cast<size_t>(samplesPerBlock * 2));
    for (long done = 0; done < numberOfSamples;) {
        const long block = std::min(samplesPerBlock, numberOfSamples - done);
        if (std::fread(bytes.data(), 1, static_cast<size_t>(2 * block), f.get()) != static_cast<size_t>(2 * block))
            return notCompleted();
        for (long i = 0; i < block; ++i)
            me->z[1][done + 1 + i] = static_cast<float>(codec.decode(bytes.data() + 2 * i));
        done += block;
    }
    return me;
}
