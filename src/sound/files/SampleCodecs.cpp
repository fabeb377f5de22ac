/*
 * Converts blocks of stored sound samples to and from numbers, for linear, mu-law and A-law
 * encodings. Signed 32-bit integers are the common middle form: a BlockReader fills them from the
 * stream and the public readers scale them to floats or 16-bit values, while the public writers
 * fill a BlockWriter's values and let it store them. The public functions refuse an unsuitable
 * encoding before touching the stream, because the helpers below do not check it. Stream errors
 * are looked at once, after the last block.
 */
#include "sound/files/SampleCodecs.h"

#include "sound/files/AudioFile.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Counted in frames, not values: a stereo block of 16-bit samples takes 8192 * 2 * 2 = 32768
// bytes.
constexpr long framesPerBlock = 8192;

// The byte is inverted, then split into a sign bit, a 3-bit exponent and a 4-bit mantissa. The
// bias 0x84 (132) is added before the shift and taken off after it: byte FF gives 132 - 132 = 0,
// and byte 00 gives -((120 + 132) * 128 - 132) = -32124.
std::array<int16_t, 256> makeMulawTable() {
    std::array<int16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        const int u = ~byte & 0xFF;
        const int exponent = (u >> 4) & 7, mantissa = u & 0x0F;
        const int magnitude = (((mantissa << 3) + 0x84) << exponent) - 0x84;
        table[byte] = static_cast<int16_t>(u & 0x80 ? -magnitude : magnitude);
    }
    return table;
}

// Here alternate bits are inverted, and a set top bit then means positive, the reverse of the
// mu-law test. Byte D5 becomes 80 and gives 8, byte 55 becomes 00 and gives -8, so no byte gives
// exactly 0. Byte AA becomes FF and gives (240 + 264) * 64 = 32256.
std::array<int16_t, 256> makeAlawTable() {
    std::array<int16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        const int a = byte ^ 0x55;
        const int exponent = (a >> 4) & 7, mantissa = a & 0x0F;
        const int magnitude = exponent == 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
        table[byte] = static_cast<int16_t>(a & 0x80 ? magnitude : -magnitude);
    }
    return table;
}

const std::array<int16_t, 256> mulawTable = makeMulawTable(), alawTable = makeAlawTable();

// Both range tests rest on the numeric order of the encoding constants. A constant added inside
// the range would be accepted here and so needs its own case in decode, and in encode if it is
// linear.
bool isDecodable(int encoding) {
    return encoding >= Melder_LINEAR_8_SIGNED && encoding <= Melder_ALAW;
}
// Leaves out mu-law and A-law, for which encode has no case.
bool isEncodable(int encoding) {
    return encoding >= Melder_LINEAR_8_SIGNED && encoding <= Melder_LINEAR_32_LITTLE_ENDIAN;
}

/// The number of bits of the values that `decode` gives: 8, 16 (also for mu-law and A-law), 24 or 32.
int significantBits(int encoding) {
    switch (encoding) {
    case Melder_LINEAR_8_SIGNED:
    case Melder_LINEAR_8_UNSIGNED: return 8;
    case Melder_LINEAR_24_BIG_ENDIAN:
    case Melder_LINEAR_24_LITTLE_ENDIAN: return 24;
    case Melder_LINEAR_32_BIG_ENDIAN:
    case Melder_LINEAR_32_LITTLE_ENDIAN: return 32;
    // Unknown encodings end up here too, so callers test the encoding first.
    default: return 16;
    }
}

/// The signed values of `count` stored samples; unsigned 8-bit values are centred on 0.
void decode(int encoding, const unsigned char *b, long count, int32_t *out) {
    // There is no default case: an encoding not listed would leave `out` unchanged.
    switch (encoding) {
    case Melder_LINEAR_8_SIGNED:
        for (long i = 0; i < count; ++i)
            out[i] = static_cast<int8_t>(b[i]);  // NOLINT(bugprone-signed-char-misuse): the byte is a signed sample
        break;
    case Melder_LINEAR_8_UNSIGNED:
        for (long i = 0; i < count; ++i)
            out[i] = b[i] - 128;
        break;
    case Melder_LINEAR_16_BIG_ENDIAN:
        // The cast to int16_t brings in the sign: bytes FF FE make 65534, which becomes -2.
        for (long i = 0; i < count; ++i, b += 2)
            out[i] = static_cast<int16_t>(b[0] << 8 | b[1]);
        break;
    case Melder_LINEAR_16_LITTLE_ENDIAN:
        for (long i = 0; i < count; ++i, b += 2)
            out[i] = static_cast<int16_t>(b[1] << 8 | b[0]);
        break;
    case Melder_LINEAR_24_BIG_ENDIAN:
        // The three bytes go to the top of the word so that the shift back down extends the sign:
        // FF FF FE becomes FFFFFE00, which is -512, and then -2.
        for (long i = 0; i < count; ++i, b += 3)
            out[i] = static_cast<int32_t>(static_cast<uint32_t>(b[0] << 24 | b[1] << 16 | b[2] << 8)) >> 8;
        break;
    case Melder_LINEAR_24_LITTLE_ENDIAN:
        for (long i = 0; i < count; ++i, b += 3)
            out[i] = static_cast<int32_t>(static_cast<uint32_t>(b[2] << 24 | b[1] << 16 | b[0] << 8)) >> 8;
        break;
    case Melder_LINEAR_32_BIG_ENDIAN:
        for (long i = 0; i < count; ++i, b += 4)
            out[i] = static_cast<int32_t>(static_cast<uint32_t>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3]);
        break;
    case Melder_LINEAR_32_LITTLE_ENDIAN:
        for (long i = 0; i < count; ++i, b += 4)
            out[i] = static_cast<int32_t>(static_cast<uint32_t>(b[3]) << 24 | b[2] << 16 | b[1] << 8 | b[0]);
        break;
    case Melder_MULAW:
        for (long i = 0; i < count; ++i)
            out[i] = mulawTable[b[i]];
        break;
    case Melder_ALAW:
        for (long i = 0; i < count; ++i)
            out[i] = alawTable[b[i]];
        break;
    }
}

/// The stored bytes of `count` signed values (unsigned 8-bit ones centred on 0).
void encode(int encoding, const int32_t *values, long count, unsigned char *b) {
    // Nothing is clipped here. The casts keep only the low bits, so a value outside the encoding's
    // range would wrap around; the callers bring values into range first.
    switch (encoding) {
    case Melder_LINEAR_8_SIGNED:
        for (long i = 0; i < count; ++i)
            b[i] = static_cast<unsigned char>(values[i]);
        break;
    case Melder_LINEAR_8_UNSIGNED:
        for (long i = 0; i < count; ++i)
            b[i] = static_cast<unsigned char>(values[i] + 128);
        break;
    case Melder_LINEAR_16_BIG_ENDIAN:
        for (long i = 0; i < count; ++i, b += 2)
            b[0] = static_cast<unsigned char>(values[i] >> 8), b[1] = static_cast<unsigned char>(values[i]);
        break;
    case Melder_LINEAR_16_LITTLE_ENDIAN:
        for (long i = 0; i < count; ++i, b += 2)
            b[1] = static_cast<unsigned char>(values[i] >> 8), b[0] = static_cast<unsigned char>(values[i]);
        break;
    case Melder_LINEAR_24_BIG_ENDIAN:
        for (long i = 0; i < count; ++i, b += 3)
            b[0] = static_cast<unsigned char>(values[i] >> 16), b[1] = static_cast<unsigned char>(values[i] >> 8),
            b[2] = static_cast<unsigned char>(values[i]);
        break;
    case Melder_LINEAR_24_LITTLE_ENDIAN:
        for (long i = 0; i < count; ++i, b += 3)
            b[2] = static_cast<unsigned char>(values[i] >> 16), b[1] = static_cast<unsigned char>(values[i] >> 8),
            b[0] = static_cast<unsigned char>(values[i]);
        break;
    case Melder_LINEAR_32_BIG_ENDIAN:
        for (long i = 0; i < count; ++i, b += 4)
            b[0] = static_cast<unsigned char>(values[i] >> 24), b[1] = static_cast<unsigned char>(values[i] >> 16),
            b[2] = static_cast<unsigned char>(values[i] >> 8), b[3] = static_cast<unsigned char>(values[i]);
        break;
    case Melder_LINEAR_32_LITTLE_ENDIAN:
        for (long i = 0; i < count; ++i, b += 4)
            b[3] = static_cast<unsigned char>(values[i] >> 24), b[2] = static_cast<unsigned char>(values[i] >> 16),
            b[1] = static_cast<unsigned char>(values[i] >> 8), b[0] = static_cast<unsigned char>(values[i]);
        break;
    }
}

/// Reads the stored values of a sound file block by block, zeros after an early end.
class BlockReader {
public:
    BlockReader(FILE *f, int numberOfChannels, int encoding)
        : f_(f), channels_(numberOfChannels), encoding_(encoding), bytesPerValue_(Melder_bytesPerSamplePoint(encoding)),
          bytes_(framesPerBlock * numberOfChannels * bytesPerValue_), values_(framesPerBlock * numberOfChannels) {}

    /// Decodes the next `frames` frames (at most `framesPerBlock`) into `values()`.
    void next(long frames) {
        const long wanted = frames * channels_;
        long got = 0;
        // Once a read has come up short, the stream is not read again, and later blocks consist of
        // zeros only.
        if (!short_) {
            // Reading in units of one value makes `got` a count of whole values; a value cut off
            // by the end of the file is not decoded.
            got = static_cast<long>(
                std::fread(bytes_.data(), static_cast<size_t>(bytesPerValue_), static_cast<size_t>(wanted), f_));
            short_ = got < wanted;
        }
        decode(encoding_, bytes_.data(), got, values_.data());
        // The zeros are put in after decoding, so they mean silence for unsigned 8-bit files too,
        // where a stored 0 would be -128. If a stereo file ends after 5 values, frame 2 keeps its
        // left value and gets 0 on the right.
        std::fill(values_.begin() + got, values_.begin() + wanted, 0);
    }
    const int32_t *values() const { return values_.data(); }

    /// After the last block: fails after a read error, or after an early end of an 8-bit signed file; otherwise
    /// warns about an early end.
    bool finish(const char *who) const {
        // A read error also makes a read come up short, so it must be tested first, or it would
        // pass for an early end.
        if (std::ferror(f_))
            return Melder_error("({}:) Error reading audio samples from file.", who);
        if (short_) {
            if (encoding_ == Melder_LINEAR_8_SIGNED)
                return Melder_error("File too small ({} 8-bit).", channels_ == 1 ? "mono" : "stereo");
            Melder_warning("Audio file too short. Missing samples were set to zero.");
        }
        return true;
    }

private:
    FILE *f_;
    // Members are initialised in the order of declaration, and the size of bytes_ uses
    // bytesPerValue_, so bytesPerValue_ has to stay above it. The same holds in BlockWriter.
    int channels_, encoding_, bytesPerValue_;
    std::vector<unsigned char> bytes_;
    std::vector<int32_t> values_;
    bool short_ = false;
};

/// Encodes values into the stream block by block.
class BlockWriter {
public:
    BlockWriter(FILE *f, int encoding, long valuesPerFrame)
        : f_(f), encoding_(encoding), bytesPerValue_(Melder_bytesPerSamplePoint(encoding)),
          bytes_(framesPerBlock * valuesPerFrame * bytesPerValue_), values_(framesPerBlock * valuesPerFrame) {}
    /// Room for `framesPerBlock` frames.
    int32_t *values() { return values_.data(); }
    // `count` is in values, not frames, and the caller must have filled that many in values(). The
    // result of fwrite is not used: the stream's error flag stays set, and the callers test it
    // after their last block.
    void write(long count) {
        encode(encoding_, values_.data(), count, bytes_.data());
        std::fwrite(bytes_.data(), static_cast<size_t>(bytesPerValue_), static_cast<size_t>(count), f_);
    }

private:
    FILE *f_;
    int encoding_, bytesPerValue_;
    std::vector<unsigned char> bytes_;
    std::vector<int32_t> values_;
};

}  // namespace

// An unsigned char cannot exceed 255, so the 256-entry table needs no range check.
int Melder_mulawToLinear(unsigned char byte) {
    return mulawTable[byte];
}
int Melder_alawToLinear(unsigned char byte) {
    return alawTable[byte];
}

bool Melder_readAudioToFloat(FILE *f, int numberOfChannels, int encoding, ArrayView<float> left,
                             ArrayView<float> *right, long numberOfSamples) {
    if (!isDecodable(encoding))
        return Melder_error("(Melder_readAudioToFloat:) Unknown encoding {}.", encoding);
    // The factor is 2^(1 - bits): for 16 bits 1/32768, so -32768 becomes -1 and 32767 just under
    // 1.
    const double scale = std::ldexp(1.0, 1 - significantBits(encoding));
    const bool split = numberOfChannels == 2 && right, average = numberOfChannels == 2 && !right;
    // With one channel, a right array that was passed in stays untouched.
    float *l = left.data(), *r = split ? right->data() : nullptr;
    BlockReader reader(f, numberOfChannels, encoding);
    for (long done = 0; done < numberOfSamples;) {
        const long frames = std::min(framesPerBlock, numberOfSamples - done);
        reader.next(frames);
        const int32_t *v = reader.values();
        float *lout = l + done;
        if (split) {
            float *rout = r + done;
            for (long i = 0; i < frames; ++i)
                lout[i] = static_cast<float>(v[2 * i] * scale), rout[i] = static_cast<float>(v[2 * i + 1] * scale);
        } else if (average) {
            // The sum is made in double because two 32-bit values can overflow an int32_t. The
            // half is folded into the factor: 1000 and 3000 at 16 bits give 4000 / 65536, the same
            // as 2000 / 32768.
            const double halfScale = 0.5 * scale;
            for (long i = 0; i < frames; ++i)
                lout[i] = static_cast<float>((static_cast<double>(v[2 * i]) + v[2 * i + 1]) * halfScale);
        } else {
            for (long i = 0; i < frames; ++i)
                lout[i] = static_cast<float>(v[i] * scale);
        }
        done += frames;
    }
    return reader.finish("Melder_readAudioToFloat");
}

bool Melder_readAudioToShort(FILE *f, int numberOfChannels, int encoding, int16_t *buffer, long numberOfSamples) {
    if (!isDecodable(encoding))
        return Melder_error("(Melder_readAudioToShort:) Unknown encoding {}.", encoding);
    const int bits = significantBits(encoding);
    BlockReader reader(f, numberOfChannels, encoding);
    for (long done = 0; done < numberOfSamples;) {
        const long frames = std::min(framesPerBlock, numberOfSamples - done);
        reader.next(frames);
        const int32_t *v = reader.values();
        int16_t *out = buffer + done * numberOfChannels;
        const long count = frames * numberOfChannels;
        // Widening 8 bits maps -128 to -32768 and 127 to 32512. Narrowing divides instead of
        // shifting, so small negative values go to 0: -255 / 256 is 0, where a shift would give
        // -1.
        if (bits == 8)
            for (long i = 0; i < count; ++i)
                out[i] = static_cast<int16_t>(v[i] * 256);
        else if (bits == 16)
            for (long i = 0; i < count; ++i)
                out[i] = static_cast<int16_t>(v[i]);
        else
            for (long i = 0; i < count; ++i)
                out[i] = static_cast<int16_t>(v[i] / (bits == 24 ? 256 : 65536));
        done += frames;
    }
    return reader.finish("Melder_readAudioToShort");
}

bool Melder_writeShortToAudio(FILE *f, int channels, int encoding, const int16_t *buffer, long numberOfSamples) {
    if (!isEncodable(encoding))
        return Melder_error("(Melder_writeShortToAudio:) Unknown encoding {}.", encoding);
    const int bits = significantBits(encoding);
    // A negative `channels` picks one channel from a stereo buffer: the source advances by 2 while
    // one value per frame is written. For -2 the start moves to the first right value.
    const long stride = channels < 0 ? 2 : channels, valuesPerFrame = channels < 0 ? 1 : channels;
    const int16_t *first = buffer + (channels == -2 ? 1 : 0);
    BlockWriter writer(f, encoding, valuesPerFrame);
    for (long done = 0; done < numberOfSamples;) {
        const long frames = std::min(framesPerBlock, numberOfSamples - done);
        int32_t *v = writer.values();
        const long count = frames * valuesPerFrame;
        for (long i = 0; i < count; ++i) {
            // Frame 3 of the right channel is first[6], that is buffer[7]. Without picking, the
            // values are copied in their interleaved order.
            const long index = channels < 0 ? (done + i) * stride : done * valuesPerFrame + i;
            const int32_t value = first[index];
            // The 8-bit shift keeps the high byte and rounds down, so 300 gives 1 and -1 stays -1.
            // The widest product, -32768 * 65536 = -2^31, still fits an int32_t.
            v[i] = bits == 8 ? value >> 8 : bits == 16 ? value : bits == 24 ? value * 256 : value * 65536;
        }
        writer.write(count);
        done += frames;
    }
    if (std::feof(f))
        return Melder_error("(Melder_writeShortToAudio:) Early end of audio file.");
    if (std::ferror(f))
        return Melder_error("(Melder_writeShortToAudio:) Error writing audio samples to file.");
    return true;
}

bool Melder_writeFloatToAudio(FILE *f, int encoding, ArrayView<const float> left, const ArrayView<const float> *right,
                              bool warnIfClipped) {
    if (!isEncodable(encoding))
        return Melder_error("(Melder_writeFloatToAudio:) Unknown format.");
    const long numberOfFrames = std::max(left.size(), right ? right->size() : 0L);
    const int channels = right ? 2 : 1;
    const bool isUnsigned = encoding == Melder_LINEAR_8_UNSIGNED;
    const int bits = significantBits(encoding);
    const double scale = std::ldexp(1.0, bits - 1), maximum = scale - 1.0, minimum = -scale;
    long numberOfClipped = 0;
    auto convert = [&](const ArrayView<const float> &channel, long i) -> int32_t {
        // Past the end of the shorter channel the value is 0, which encode stores as 128 in
        // unsigned 8-bit files, so it is silence in each encoding.
        if (i >= channel.size())
            return 0;
        // The unsigned branch subtracts 128 because encode adds it again: 0.5 gives floor(192) -
        // 128 = 64. In either branch a sample of exactly 1.0 lands one above the maximum (32768 at
        // 16 bits) and is clipped and counted, while -1.0 just fits.
        double value = isUnsigned ? std::floor((channel.data()[i] + 1.0) * 128.0) - 128.0
                                  : std::floor(channel.data()[i] * scale + 0.5);
        // The range must be enforced before the cast, which has no defined result for values that
        // do not fit. NaN fails both comparisons and so needs its own test; it becomes 0 and
        // counts as clipped.
        if (value > maximum)
            value = maximum, ++numberOfClipped;
        else if (value < minimum)
            value = minimum, ++numberOfClipped;
        else if (std::isnan(value))
            value = 0.0, ++numberOfClipped;
        return static_cast<int32_t>(value);
    };
    BlockWriter writer(f, encoding, channels);
    for (long done = 0; done < numberOfFrames;) {
        const long frames = std::min(framesPerBlock, numberOfFrames - done);
        int32_t *v = writer.values();
        for (long i = 0; i < frames; ++i) {
            v[i * channels] = convert(left, done + i);
            if (right)
                v[i * channels + 1] = convert(*right, done + i);
        }
        writer.write(frames * channels);
        done += frames;
    }
    if (numberOfClipped > 0 && warnIfClipped)
        Melder_warning("(Melder_writeFloatToAudio:) {} out of {} samples have been clipped.\nAdvice: you could scale "
                       "the amplitudes or write to a binary file.",
                       numberOfClipped, numberOfFrames);
    if (std::ferror(f))
        return Melder_error("(Melder_writeFloatToAudio:) Error writing audio samples to file.");
    return true;
}

bool Melder_writeAudioFile16(const MelderFile &file, int audioFileType, const int16_t *buffer, long samplingFrequency,
                             long numberOfSamples, int numberOfChannels) {
    OutputFile output(file);
    // The order matters: the stream is used only if the file opened, the header precedes the
    // samples, and commit comes last. The first step that fails stops the chain, so a partly
    // written file is never committed. The encoding is derived from the same file type as the
    // header, so that the two agree.
    const bool ok = output &&
                    Melder_writeAudioFileHeader16(output.stream(), audioFileType, samplingFrequency, numberOfSamples,
                                                  numberOfChannels) &&
                    Melder_writeShortToAudio(output.stream(), numberOfChannels,
                                             Melder_audioFileTypeEncoding16(audioFileType), buffer, numberOfSamples) &&
                    output.commit();
    if (!ok)
        return Melder_error("(Melder_writeAudioFile16:) File not written.");
    return true;
}
