/*
 * Turns sound files into sounds and sounds into files. A reader first settles the rate, the number
 * of samples and the encoding, from a recognised header, from a header it parses itself or from
 * the length of the file, and leaves the stream at the first sample. Decoding then goes through
 * readSamples, except in the two-channel reader, which fills two sounds at once. A failing close
 * counts as a failed read, so the sound is dropped. The writers send everything to an OutputFile
 * and call commit last; an earlier return skips that call.
 */
#include "sound/files/SoundFiles.h"

#include "sound/files/AudioFile.h"
#include "sound/files/SampleCodecs.h"
#include "sys/files/BinaryIO.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Samples sit in the middle of their periods, so the first time is half a period. For 8000 samples
// at 8000 Hz the domain is 0 to 1 s, the step 0.000125 s and the first sample at 0.0000625 s.
Owned<Sound> newSound(long numberOfSamples, double samplingFrequency) {
    return Sound_create(0.0, numberOfSamples / samplingFrequency, numberOfSamples, 1.0 / samplingFrequency,
                        0.5 / samplingFrequency);
}

/// The sound of the samples at the stream's position.
Owned<Sound> readSamples(FILE *f, long numberOfSamples, double samplingFrequency, int numberOfChannels, int encoding,
                         double factor = 1.0) {
    // The count usually comes from a header, so it is held against the file before newSound
    // allocates memory for it.
    if (!Melder_checkSampleCountAgainstFile(f, numberOfSamples, numberOfChannels, encoding))
        return nullptr;
    auto me = newSound(numberOfSamples, samplingFrequency);
    // The null second view means that there is one destination, whatever the number of channels in
    // the file.
    if (!me || !Melder_readAudioToFloat(f, numberOfChannels, encoding, me->z[1], nullptr, numberOfSamples))
        return nullptr;
    // The factor corrects the scale of formats whose unit differs from the decoder's; the default
    // of 1 skips the pass over the samples.
    if (factor != 1.0)
        for (float &x : me->z[1])
            x = static_cast<float>(x * factor);
    return me;
}

bool openSoundFile(const MelderFile &file, Stream &f, AudioFileDescription &d, int &type, const char *unrecognised) {
    f = Melder_fopen(file, "rb");
    if (!f)
        return false;
    type = MelderFile_checkSoundFile(f.get(), d);
    // An error already raised while the header was examined is more precise, so it is kept; the
    // caller's text is used only if there is none.
    if (type == 0)
        return Melder_hasError() ? false : Melder_error("{}", unrecognised);
    return true;
}

/// The sampling frequency in whole hertz, for the 32-bit fields of the Sesam and Kay headers; 0 with a message if
/// they cannot hold it.
long roundedRate(const Sound &me, const char *format) {
    // Zero can stand for failure because it is no usable rate; both callers test for it before
    // they open their output.
    if (!Melder_checkSamplingFrequencyField(1.0 / me.dx, INT32_MAX, format))
        return 0;
    return NUMtruncate(Melder_wholeSamplingFrequency(1.0 / me.dx));
}

/// Now, as "Mmm dd hh:mm:ss yyyy" with English names and the day padded by a space, whatever the user's locale.
std::string kayDate() {
    static constexpr const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The fields and separators add up to 3 + 1 + 2 + 1 + 8 + 1 + 4 = 20 characters, which is
    // exactly what Sound_writeToKayFile copies into its header. Another width here would need
    // another count there.
    return Melder_format("{:.3} {:>2} {:02}:{:02}:{:02} {:04}", months[local.tm_mon], local.tm_mday, local.tm_hour,
                         local.tm_min, local.tm_sec, 1900 + local.tm_year);
}

/// The samples without a header in an integer encoding.
bool writeRaw(const Sound &me, const MelderFile &file, int encoding) {
    OutputFile output(file);
    if (!output)
        return false;
    if (!Melder_writeFloatToAudio(output.stream(), encoding, me.z[1], nullptr, true))
        return false;
    // Reached only when all samples were written; on the returns above, the target file is not
    // replaced.
    return output.commit();
}

}  // namespace

Owned<Sound> Sound_readFromSoundFile(const MelderFile &file) {
    // Adds the file's name to the more specific message raised before it, and gives the null
    // result.
    auto fail = [&] {
        return Melder_error("(Sound_readFromSoundFile:) File {} not read.", MelderFile_messageName(file));
    };
    Stream f;
    AudioFileDescription d;
    int type = 0;
    if (!openSoundFile(file, f, d, type, "Not an audio file."))
        return fail();
    if (d.numberOfChannels == 2)
        Melder_warning("(Sound_readFromSoundFile:) Reading stereo file as mono.");
    // Recognising the file has moved the stream, so it must be set to the start of the data before
    // any sample is decoded.
    if (std::fseek(f.get(), d.startOfData, SEEK_SET) != 0) {
        Melder_error("No data in audio file.");
        return fail();
    }
    // Refused here because readSamples has no path for these two compressed encodings.
    if (d.encoding == Melder_SHORTEN || d.encoding == Melder_POLYPHONE) {
        Melder_error("(Sound_readFromSoundFile:) Cannot unshorten.");
        return fail();
    }
    auto me = readSamples(f.get(), d.numberOfSamples, d.samplingFrequency, d.numberOfChannels, d.encoding);
    // readSamples only borrows the stream; ownership passes to Melder_fclose here, so f must not
    // be used afterwards.
    if (!me || !Melder_fclose(file, std::move(f)))
        return fail();
    return me;
}

bool Sound_read2FromSoundFile(const MelderFile &file, Owned<Sound> &left, Owned<Sound> &right) {
    // Emptied first, so that sounds the caller still held in these variables can't be mistaken for
    // results after an early failure.
    left.reset();
    right.reset();
    auto fail = [&] {
        left.reset();
        right.reset();
        return Melder_error("(Sound_read2FromSoundFile:) File {} not read.", MelderFile_messageName(file));
    };
    Stream f;
    AudioFileDescription d;
    int type = 0;
    if (!openSoundFile(file, f, d, type, "Can only read AIFF/C, WAV, NeXT/Sun, and NIST files."))
        return fail();
    // Both results are still null at this point, so returning without the clean-up in fail keeps
    // the promise of the header.
    if (d.encoding == Melder_SHORTEN || d.encoding == Melder_POLYPHONE)
        return Melder_error("(Sound_read2FromSoundFile:) Cannot unshorten two channels.");
    if (std::fseek(f.get(), d.startOfData, SEEK_SET) != 0) {
        Melder_error("No data in audio file.");
        return fail();
    }
    // This function allocates for itself instead of through readSamples, so it has to make the
    // same check before it does.
    if (!Melder_checkSampleCountAgainstFile(f.get(), d.numberOfSamples, d.numberOfChannels, d.encoding))
        return fail();
    left = newSound(d.numberOfSamples, d.samplingFrequency);
    if (!left)
        return fail();
    ArrayView<float> rightView;
    // Only a count of exactly two creates the right sound. In other cases it stays null, which
    // also tells the decoder below that there is one destination.
    if (d.numberOfChannels == 2) {
        right = newSound(d.numberOfSamples, d.samplingFrequency);
        if (!right)
            return fail();
        rightView = right->z[1];
    }
    if (!Melder_readAudioToFloat(f.get(), d.numberOfChannels, d.encoding, left->z[1], right ? &rightView : nullptr,
                                 d.numberOfSamples) ||
        !Melder_fclose(file, std::move(f)))
        return fail();
    return true;
}

Owned<Sound> Sound_readFromSesamFile(const MelderFile &file) {
    Stream f = Melder_fopen(file, "rb");
    if (!f)
        return nullptr;
    // Indexed from 1, with element 0 unused; 128 fields of 4 bytes make the 512-byte header, after
    // which the stream stands at the first sample.
    long header[1 + 128];
    for (int i = 1; i <= 128; ++i)
        header[i] = bingeti4LE(f.get());
    double samplingFrequency = static_cast<double>(header[126]);
    long numberOfSamples = header[127];
    // One zero among the two preferred fields is enough to take both values from elsewhere in the
    // header, so rate and count are never mixed from the two sources.
    if (samplingFrequency == 0.0 || numberOfSamples == 0) {
        samplingFrequency = static_cast<double>(header[62]);
        numberOfSamples = header[6] * 256 - header[68];
    }
    // The header has no tag to recognise, so plausible ranges are the only test of the format, and
    // they also bound the allocation in readSamples.
    if (numberOfSamples < 1 || numberOfSamples > 1000000000 || samplingFrequency < 10.0 ||
        samplingFrequency > 100000000.0)
        return Melder_error("(Sound_readFromSesamFile:) File \"{}\" is not a correct SESAM or LVS file.",
                            MelderFile_messageName(file));
    // The decoder scales 16-bit values by 1/32768, and 16/32768 is the 1/2048 of this format. A
    // stored 1024 becomes 0.03125 and then 0.5.
    auto me = readSamples(f.get(), numberOfSamples, samplingFrequency, 1, Melder_LINEAR_16_LITTLE_ENDIAN, 16.0);
    if (!me)
        return nullptr;
    if (!Melder_fclose(file, std::move(f)))
        return Melder_error("Error reading file \"{}\".", MelderFile_messageName(file));
    return me;
}

bool Sound_writeToSesamFile(const Sound &me, const MelderFile &file) {
    const long nx = me.nx;
    const long samplingFrequency = roundedRate(me, "Sesam");
    if (samplingFrequency == 0)
        return false;
    long header[1 + 128] = {};
    // The number of blocks of 256 samples, rounded up: 256 samples give 1, 257 give 2 and 1000
    // give 4.
    header[6] = ((nx - 1) >> 8) + 1;
    header[62] = samplingFrequency;
    header[63] = -32000;
    header[64] = 32149;
    header[66] = 2047;
    header[67] = 2047;
    header[68] = nx % 256;
    header[69] = 1;
    // Sound_readFromSesamFile takes the rate and the count from this field and the next when both
    // are nonzero.
    header[126] = samplingFrequency;
    header[127] = nx;
    Melder_casual("Sound_writeToSesamFile: writing {} samples at {:g} Hz", nx, 1.0 / me.dx);
    OutputFile output(file);
    if (!output)
        return false;
    for (int i = 1; i <= 128; ++i)
        binputi4LE(header[i], output.stream());
    // The padding is there from the start as zero bytes, and the outer remainder keeps a full last
    // block from getting another 256 samples. For 1000 samples, 24 are added, making 1024 samples
    // or 2048 bytes; for 512, none are.
    std::string bytes(static_cast<size_t>(2 * (nx + (256 - nx % 256) % 256)), '\0');
    for (long i = 0; i < nx; ++i) {
        // Rounds to the nearest unit and clips while still in floating point, because converting
        // an out-of-range double to int is undefined. A sample of 0.5 gives 1024, and 16.0 gives
        // 32768, clipped to 32767. A NaN passes through the clamp unchanged, hence the separate
        // test below.
        const double value = std::clamp(std::floor(me.z[1][i + 1] * 2048.0 + 0.5), -32768.0, 32767.0);
        const int sample = std::isnan(value) ? 0 : static_cast<int>(value);
        // The low byte goes first, whatever the byte order of the machine: 1024 is stored as 0 and
        // then 4.
        bytes[2 * i] = static_cast<char>(sample), bytes[2 * i + 1] = static_cast<char>(sample >> 8);
    }
    output.write(bytes);
    // The single writes above are not tested one by one; success is decided here.
    if (!output.commit())
        return Melder_error("Error writing file \"{}\".", MelderFile_messageName(file));
    return true;
}

Owned<Sound> Sound_readFromBellLabsFile(const MelderFile &file) {
    auto fail = [&] {
        return Melder_error("(Sound_readFromBellLabsFile:) File \"{}\" not read.", MelderFile_messageName(file));
    };
    Stream f = Melder_fopen(file, "rb");
    if (!f)
        return fail();
    char tag[16];
    // The first 4 bytes are the tag and the other 12 must hold the whole second line. The buffer
    // has no terminating null, so all searches in it are bounded.
    if (std::fread(tag, 1, 16, f.get()) < 16 || std::strncmp(tag, "SIG\n", 4) != 0) {
        Melder_error("Not a Bell-Labs sound file.");
        return fail();
    }
    const char *endOfLine = static_cast<const char *>(std::memchr(tag + 4, '\n', 12));
    if (!endOfLine) {
        Melder_error("Second line missing or too long.");
        return fail();
    }
    // The number ends at its line: strtol would skip an empty line's newline and read on past the tag.
    const std::string lengthLine(static_cast<const char *>(tag) + 4, endOfLine);
    // Text without a leading number gives 0, which the next test rejects together with negative
    // lengths.
    const long headerLength = std::strtol(lengthLine.c_str(), nullptr, 10);
    if (headerLength <= 0) {
        Melder_error("Wrong header-length info.");
        return fail();
    }
    // The header starts right after the second newline. With "SIG", a newline, "512" and a newline
    // that is offset 8, so the samples start at 520.
    const long startOfHeader = endOfLine + 1 - tag;
    // Comparing with the bytes left comes before the string is allocated, so an absurd length is
    // refused without asking for the memory.
    if (std::fseek(f.get(), startOfHeader, SEEK_SET) != 0 || Stream_bytesLeft(f.get()) < headerLength) {
        Melder_error("Header too short.");
        return fail();
    }
    std::string header(static_cast<size_t>(headerLength), '\0');
    if (std::fread(header.data(), 1, header.size(), f.get()) < header.size()) {
        Melder_error("Header too short.");
        return fail();
    }
    // Takes the last occurrence of the key, so a later entry overrides an earlier one. A missing
    // key gives 0, as does one without a number after it, and the callers treat 0 as absent.
    auto numberAfterLast = [&](const char *key) {
        const size_t at = header.rfind(key);
        return at == std::string::npos ? 0.0 : std::strtod(header.c_str() + at + std::strlen(key), nullptr);
    };
    const double promised = numberAfterLast("samples ");
    // Capped before the conversion, because a huge or infinite double does not fit a long.
    long numberOfSamples = promised > 0.0 ? static_cast<long>(std::min(promised, 2e9)) : 0;
    // Without a promised count, the rest of the file is taken as 2-byte samples: 16520 bytes with
    // the header ending at 520 give 8000. Measuring moves the stream to the end, so it is set back
    // to the first sample.
    if (numberOfSamples <= 0) {
        std::fseek(f.get(), 0, SEEK_END);
        numberOfSamples = (std::ftell(f.get()) - startOfHeader - headerLength) / 2;
        std::fseek(f.get(), startOfHeader + headerLength, SEEK_SET);
        if (numberOfSamples <= 0) {
            Melder_error("No samples found.");
            return fail();
        }
    }
    double samplingFrequency = numberAfterLast("frequency ");
    // Written as a negation so that a NaN gets the default too.
    if (!(samplingFrequency > 0.0))
        samplingFrequency = 16000.0;
    auto me = readSamples(f.get(), numberOfSamples, samplingFrequency, 1, Melder_LINEAR_16_BIG_ENDIAN);
    if (!me)
        return fail();
    if (!Melder_fclose(file, std::move(f))) {
        Melder_error("Error reading file.");
        return fail();
    }
    return me;
}

Owned<Sound> Sound_readFromKayFile(const MelderFile &file) {
    const std::string name = MelderFile_messageName(file);
    Stream f = Melder_fopen(file, "rb");
    if (!f)
        return nullptr;
    auto cannotRead = [&] { return Melder_error("(Sound_readFromKayFile:) Cannot read file \"{}\".", name); };
    char data[16];
    // Eight bytes of identification and four of a size, which is not looked at.
    if (std::fread(data, 1, 12, f.get()) < 12)
        return cannotRead();
    if (std::strncmp(data, "FORMDS16", 8) != 0)
        return Melder_error("(Sound_readFromKayFile:) File \"{}\" is not a KAY DS-16 file.", name);
    if (std::fread(data, 1, 4, f.get()) < 4)
        return cannotRead();
    if (std::strncmp(data, "HEDR", 4) != 0)
        return Melder_error("(Sound_readFromKayFile:) File \"{}\" does not contain HEDR chunk.", name);
    // Chunks take an even number of bytes, so an odd size is rounded up before it is used for
    // skipping.
    long chunkSize = bingetu4LE(f.get());
    if (chunkSize & 1)
        ++chunkSize;
    // The rate and count are found from the end of the chunk, whose last 12 bytes are rate, count
    // and two 2-byte peaks. For a chunk of 32 bytes this skips the 20 of the date; a size under 12
    // would make the seek go backwards.
    if (std::feof(f.get()) || chunkSize < 12 || std::fseek(f.get(), chunkSize - 12, SEEK_CUR) != 0)
        return cannotRead();
    const long samplingFrequency = bingeti4LE(f.get());
    const long numberOfSamples = bingeti4LE(f.get());
    if (std::feof(f.get()))
        return cannotRead();
    if (samplingFrequency <= 0 || samplingFrequency > 10000000 || numberOfSamples < 1 || numberOfSamples >= 1000000000)
        return Melder_error("(Sound_readFromKayFile:) File \"{}\" is not a correct Kay file.", name);
    // Steps over the two peaks, so that the loop starts at a chunk name.
    if (std::fseek(f.get(), 4, SEEK_CUR) != 0)
        return cannotRead();
    // Skips chunks of other kinds until sample data turn up. Seeking beyond the end of a file can
    // succeed, so it is the failing read of a name that ends the search.
    for (;;) {
        if (std::fread(data, 1, 4, f.get()) < 4)
            return Melder_error("(Sound_readFromKayFile:) File \"{}\" does not contain readable SD chunk.", name);
        if (std::strncmp(data, "SDA_", 4) == 0 || std::strncmp(data, "SD_B", 4) == 0)
            break;
        chunkSize = bingetu4LE(f.get());
        if (chunkSize & 1)
            ++chunkSize;
        if (std::fseek(f.get(), chunkSize, SEEK_CUR) != 0)
            return cannotRead();
    }
    chunkSize = bingetu4LE(f.get());
    // The data must be exactly as long as the header's count says, at 2 bytes a sample.
    if (chunkSize != 2 * numberOfSamples)
        return Melder_error("(Sound_readFromKayFile:) File \"{}\" does not contain readable SD chunk.", name);
    auto me = readSamples(f.get(), numberOfSamples, static_cast<double>(samplingFrequency), 1,
                          Melder_LINEAR_16_LITTLE_ENDIAN);
    if (!me || !Melder_fclose(file, std::move(f)))
        return nullptr;
    return me;
}

bool Sound_writeToKayFile(const Sound &me, const MelderFile &file) {
    const long samplingFrequency = roundedRate(me, "Kay");
    if (samplingFrequency == 0)
        return false;
    OutputFile output(file);
    if (!output)
        return false;
    FILE *f = output.stream();
    std::fwrite("FORMDS16", 1, 8, f);
    // The size counts what follows it: 8 bytes of HEDR name and size, 32 of contents, 8 of SDA_
    // name and size, and the samples. For 1000 samples it is 2048.
    binputi4LE(2 * me.nx + 48, f);
    std::fwrite("HEDR", 1, 4, f);
    // The 32 bytes are the date (20), the rate (4), the count (4) and two peaks (2 each).
    binputi4LE(32, f);
    std::fwrite(kayDate().c_str(), 1, 20, f);
    binputi4LE(samplingFrequency, f);
    binputi4LE(me.nx, f);
    // The largest magnitude in 16-bit units, so 0.5 gives 16384. A NaN loses the comparison and
    // leaves the maximum as it was.
    double largest = 0.0;
    for (const float x : me.z[1])
        largest = std::max(largest, std::fabs(std::floor(x * 32768.0 + 0.5)));
    // Sounds beyond full scale can exceed the two bytes of this field, so the value is capped.
    binputi2LE(static_cast<long>(std::min(largest, 65535.0)), f);
    binputi2LE(0xFFFF, f);
    std::fwrite("SDA_", 1, 4, f);
    binputi4LE(2 * me.nx, f);
    if (!Melder_writeFloatToAudio(f, Melder_LINEAR_16_LITTLE_ENDIAN, me.z[1], nullptr, true))
        return false;
    return output.commit();
}

Owned<Sound> Sound_readFromRawAlawFile(const MelderFile &file) {
    auto fail = [&] {
        return Melder_error("(Sound_readFromRawAlawFile:) File {} not read.", MelderFile_messageName(file));
    };
    Stream f = Melder_fopen(file, "rb");
    if (!f)
        return fail();
    // A-law takes one byte a sample, so the length of the file is the count: 80000 bytes last 10
    // s.
    const long numberOfSamples = Stream_bytesLeft(f.get());
    if (numberOfSamples < 1) {
        Melder_error("No samples in file.");
        return fail();
    }
    auto me = readSamples(f.get(), numberOfSamples, 8000.0, 1, Melder_ALAW);
    if (!me || !Melder_fclose(file, std::move(f)))
        return fail();
    return me;
}

bool Sounds_writeToAudioFile16(const Sound &left, const Sound *right, const MelderFile &file, int audioFileType) {
    const long numberOfSamples = std::max(left.nx, right ? right->nx : 0L);
    // Asked before the output is opened, so a type, rate or length that the header can't express
    // fails without starting a file.
    if (!Melder_canWriteAudioFileHeader16(audioFileType, 1.0 / left.dx, numberOfSamples, right ? 2 : 1))
        return false;
    OutputFile output(file);
    if (!output)
        return false;
    if (!Melder_writeAudioFileHeader16(output.stream(), audioFileType, 1.0 / left.dx, numberOfSamples, right ? 2 : 1))
        return false;
    // The view is passed by address, so it needs a name that lives through the call; it stays
    // empty and unused for one channel.
    const ArrayView<const float> rightView = right ? right->z[1] : ArrayView<const float>();
    if (!Melder_writeFloatToAudio(output.stream(), Melder_audioFileTypeEncoding16(audioFileType), left.z[1],
                                  right ? &rightView : nullptr, true))
        return false;
    return output.commit();
}

bool Sound_writeToRaw8bitSignedFile(const Sound &me, const MelderFile &file) {
    return writeRaw(me, file, Melder_LINEAR_8_SIGNED);
}

bool Sound_writeToRaw8bitUnsignedFile(const Sound &me, const MelderFile &file) {
    return writeRaw(me, file, Melder_LINEAR_8_UNSIGNED);
}
