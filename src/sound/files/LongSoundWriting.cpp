/*
 * Writes LongSounds and Sounds to new sound files and appends them to existing ones. Before a
 * target is opened for writing, it is refused if one of the sources reads from it. The samples of
 * a LongSound flow from its stream through its own buffer to the output, block by block, so the
 * window held there is given up first. A new file gets its header, then its samples, then a
 * commit, so the number of frames must be known beforehand. Appending changes the existing file
 * itself: samples first, header last, with a cut back to the former size on failure.
 */
#include "sound/files/AudioFile.h"
#include "sound/files/LongSound.h"
#include "sound/files/SampleCodecs.h"
#include "sys/melder/Error.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The copying functions use the buffer as scratch space. Without this reset, LongSound_haveSamples
// would take the overwritten values for the frames imin..imax.
void markEmpty(LongSound &me) {
    me.imin = 1, me.imax = 0;
}

/// Whether the target names the file that the long sound reads (through any link or other path).
bool isSourceFile(const LongSound &me, const MelderFile &target) {
    struct stat source, other;
    // Device and inode numbers together identify a file whatever path leads to it. When they
    // cannot be had for both, as for a target that does not exist yet, the paths are compared
    // instead.
    if (!me.f || fstat(fileno(me.f.get()), &source) != 0 || stat(target.path.c_str(), &other) != 0)
        return target.path == me.file.path;
    return source.st_dev == other.st_dev && source.st_ino == other.st_ino;
}

// Sound items are passed over, as their samples are in memory.
bool refuseSourceFiles(const std::vector<Sampled *> &items, const MelderFile &target) {
    for (const Sampled *item : items)
        if (const auto *longSound = dynamic_cast<const LongSound *>(item);
            longSound && isSourceFile(*longSound, target))
            return Melder_error("Cannot write to file {}: a LongSound reads its samples from there.",
                                MelderFile_messageName(target));
    return true;
}

// Frames count from 1, and the offset must agree with offsetOfFrame in LongSound.cpp.
bool seekToFrame(LongSound &me, long first) {
    if (!me.f ||
        std::fseek(me.f.get(), me.startOfData + (first - 1) * me.numberOfChannels * me.numberOfBytesPerSamplePoint,
                   SEEK_SET) != 0)
        return Melder_error("Cannot seek in file {}.", MelderFile_messageName(me.file));
    return true;
}

/// Copies frames first..first + numberOfFrames - 1 to the stream in the type's 16-bit encoding, a buffer at a time:
/// all channels, or with `channel` -1 or -2 only the left or the right one.
bool LongSound_writePartToStream(LongSound &me, FILE *to, int audioFileType, long first, long numberOfFrames,
                                 int channel) {
    markEmpty(me);
    if (!seekToFrame(me, first))
        return false;
    const int encoding = Melder_audioFileTypeEncoding16(audioFileType);
    for (long done = 0; done < numberOfFrames;) {
        // One seek serves all blocks, because they are read consecutively: with nmax 1000, a part
        // of 2500 frames goes in blocks of 1000, 1000 and 500.
        const long block = std::min(me.nmax, numberOfFrames - done);
        // Reading takes all channels in either case; a negative channel replaces the count in the
        // writing call alone, which picks one channel out of the interleaved values.
        if (!Melder_readAudioToShort(me.f.get(), me.numberOfChannels, me.encoding, me.buffer.data(), block) ||
            !Melder_writeShortToAudio(to, channel != 0 ? channel : me.numberOfChannels, encoding, me.buffer.data(),
                                      block))
            return false;
        done += block;
    }
    return true;
}

bool LongSound_writeAllToStream(LongSound &me, FILE *to, int audioFileType) {
    return LongSound_writePartToStream(me, to, audioFileType, 1, me.nx, 0);
}

/// The rate in whole hertz as a header holds it; the header's writer refuses what its field cannot hold.
double roundedRate(double samplingFrequency) {
    return Melder_wholeSamplingFrequency(samplingFrequency);
}

/// Checks the items against a rate and a channel count (set by the first item when `numberOfChannels` is 0) and adds
/// their frames to the total. The messages begin with the prefix.
bool checkItems(const std::vector<Sampled *> &items, double &sampleRate, int &numberOfChannels, long &total,
                const char *ratesDiffer, const char *channelsDiffer) {
    for (const Sampled *item : items) {
        double rate;
        int channels;
        if (const auto *longSound = dynamic_cast<const LongSound *>(item)) {
            rate = roundedRate(longSound->sampleRate), channels = longSound->numberOfChannels;
        } else if (const auto *sound = dynamic_cast<const Sound *>(item)) {
            // 1 / dx can miss the whole rate by a tiny error; rounding both sides makes the exact
            // comparison below workable. A Sound counts as mono, matching writeItem, which passes
            // on z[1] alone.
            rate = roundedRate(1.0 / sound->dx), channels = 1;
        } else {
            // NOLINTNEXTLINE(clang-analyzer-core.NonNullParamChecker): the items are selected objects, never null
            return Melder_error("Cannot write a {} as sound samples.", Thing_className(*item));
        }
        if (numberOfChannels == 0)
            sampleRate = rate, numberOfChannels = channels;
        if (rate != sampleRate)
            return Melder_error("{}", ratesDiffer);
        if (channels != numberOfChannels)
            return Melder_error("{}", channelsDiffer);
        total += item->nx;
    }
    return true;
}

bool writeItem(Sampled &item, FILE *to, int audioFileType) {
    if (auto *longSound = dynamic_cast<LongSound *>(&item))
        return LongSound_writeAllToStream(*longSound, to, audioFileType);
    // A cast to a reference throws for any other type, so items must have passed checkItems first.
    const auto &sound = dynamic_cast<const Sound &>(item);
    return Melder_writeFloatToAudio(to, Melder_audioFileTypeEncoding16(audioFileType), sound.z[1], nullptr, true);
}

bool notWritten() {
    return Melder_error("Sound file not written.");
}

/// The header that this program writes for such a file.
std::string header16(int audioFileType, double sampleRate, long numberOfFrames, int numberOfChannels, bool &ok) {
    char *bytes = nullptr;
    size_t size = 0;
    FILE *memory = open_memstream(&bytes, &size);
    ok = memory && Melder_writeAudioFileHeader16(memory, audioFileType, sampleRate, numberOfFrames, numberOfChannels);
    // A memory stream makes its bytes and size available on flushing or closing, so it is closed
    // before the string is built. The bytes then have to be freed here.
    if (memory)
        std::fclose(memory);
    std::string header = ok ? std::string(bytes, size) : std::string();
    std::free(bytes);
    return header;
}

}  // namespace

bool LongSound_writePartToAudioFile16(LongSound &me, int audioFileType, double tmin, double tmax,
                                      const MelderFile &file) {
    if (tmax <= tmin)
        tmin = me.xmin, tmax = me.xmax;
    tmin = std::max(tmin, me.xmin), tmax = std::min(tmax, me.xmax);
    long i1, i2;
    const long n = Sampled_windowToIndexRange(me, tmin, tmax, i1, i2);
    if (n < 1)
        return Melder_error("Less than 1 sample selected.");
    // Both checks come before the output is opened, so a refused request does not touch the
    // target.
    if (!Melder_canWriteAudioFileHeader16(audioFileType, me.sampleRate, n, me.numberOfChannels) ||
        !refuseSourceFiles({&me}, file))
        return notWritten();
    OutputFile output(file);
    // The short-circuiting fixes the order: header, samples, commit. A failure at any step skips
    // the commit.
    if (!output ||
        !Melder_writeAudioFileHeader16(output.stream(), audioFileType, me.sampleRate, n, me.numberOfChannels) ||
        !LongSound_writePartToStream(me, output.stream(), audioFileType, i1, n, 0) || !output.commit())
        return notWritten();
    return true;
}

// Channel 0 becomes -1 (left) and any other value -2 (right) for LongSound_writePartToStream,
// whose own 0 means all channels.
bool LongSound_writeChannelToAudioFile16(LongSound &me, int audioFileType, int channel, const MelderFile &file) {
    if (me.numberOfChannels != 2)
        return Melder_error("This audio file is not a stereo file. It does not have a {} channel.",
                            channel == 0 ? "left" : "right");
    if (!Melder_canWriteAudioFileHeader16(audioFileType, me.sampleRate, me.nx, 1) || !refuseSourceFiles({&me}, file))
        return notWritten();
    OutputFile output(file);
    if (!output || !Melder_writeAudioFileHeader16(output.stream(), audioFileType, me.sampleRate, me.nx, 1) ||
        !LongSound_writePartToStream(me, output.stream(), audioFileType, 1, me.nx, channel == 0 ? -1 : -2) ||
        !output.commit())
        return notWritten();
    return true;
}

bool LongSound_concatenate(const std::vector<Sampled *> &items, const MelderFile &file, int audioFileType) {
    if (items.empty())
        return Melder_error("(LongSound_concatenate:) No Sound or LongSound objects to concatenate.");
    double sampleRate = 0.0;
    long total = 0;
    int numberOfChannels = 0;
    // The header goes out before the samples and must state their total, so the items are compared
    // and counted first.
    if (!checkItems(items, sampleRate, numberOfChannels, total,
                    "(LongSound_concatenate:) Sampling frequencies do not match.",
                    "(LongSound_concatenate:) Cannot mix stereo and mono.") ||
        !Melder_canWriteAudioFileHeader16(audioFileType, sampleRate, total, numberOfChannels) ||
        !refuseSourceFiles(items, file))
        return notWritten();
    OutputFile output(file);
    if (!output || !Melder_writeAudioFileHeader16(output.stream(), audioFileType, sampleRate, total, numberOfChannels))
        return notWritten();
    for (Sampled *item : items)
        if (!writeItem(*item, output.stream(), audioFileType))
            return notWritten();
    if (!output.commit())
        return notWritten();
    return true;
}

namespace {

/// Fills destination[first - 1], [first - 1 + stride], ... (first is 1-based) with the 16-bit values of block b
/// (1-based) of `blockSize` frames of the long sound, in file order; the places of frames past the end get 0. The
/// buffer is used for reading and is left empty.
[[nodiscard]] bool LongSound_readBlockInterleaved(LongSound &me, int16_t *destination, long blockSize, int stride,
                                                  int first, long block) {
    if (blockSize < 1 || blockSize > me.nmax)
        return Melder_error("Cannot read blocks of {} samples through a buffer of {}.", blockSize, me.nmax);
    markEmpty(me);
    // For 2500 frames in blocks of 1000 there are 2499 / 1000 + 1 = 3 blocks, the last of 2499 %
    // 1000 + 1 = 500 frames. With 2000 frames the formulas give 2 full blocks and no empty third.
    // For nx 0 the count would still be 1, hence the separate test of nx.
    const long numberOfBlocks = (me.nx - 1) / blockSize + 1;
    long framesRead = 0;
    if (me.nx >= 1 && block <= numberOfBlocks) {
        framesRead = block < numberOfBlocks ? blockSize : (me.nx - 1) % blockSize + 1;
        if (!seekToFrame(me, blockSize * (block - 1) + 1) ||
            !Melder_readAudioToShort(me.f.get(), me.numberOfChannels, me.encoding, me.buffer.data(), framesRead))
            return false;
    }
    const long valuesRead = framesRead * me.numberOfChannels, values = blockSize * me.numberOfChannels;
    int16_t *to = destination + (first - 1);
    // With stride 2 and first 2, elements 1, 3, 5 and so on are filled. The zeros must really be
    // written, since the caller reuses the array and old samples would otherwise be repeated after
    // the end of the shorter sound.
    for (long i = 0; i < values; ++i, to += stride)
        *to = i < valuesRead ? me.buffer[i] : int16_t{0};
    return true;
}

}  // namespace

bool LongSounds_writeToStereoAudioFile16(LongSound &left, LongSound &right, int audioFileType, const MelderFile &file) {
    constexpr const char *me = "LongSounds_writeToStereoAudioFile16";
    if (left.numberOfChannels != 1 || right.numberOfChannels != 1)
        return Melder_error("{}: LongSounds must be mono.", me);
    if (left.sampleRate != right.sampleRate)
        return Melder_error("{}: Sample rates must be equal.", me);
    // The smaller capacity is taken so that a block fits in both buffers.
    const long blockSize = std::min(left.nmax, right.nmax), numberOfFrames = std::max(left.nx, right.nx);
    if (!Melder_canWriteAudioFileHeader16(audioFileType, left.sampleRate, numberOfFrames, 2) ||
        !refuseSourceFiles({&left, &right}, file))
        return false;
    Array<int16_t> block(0, 2 * blockSize - 1);
    OutputFile output(file);
    if (!output || !Melder_writeAudioFileHeader16(output.stream(), audioFileType, left.sampleRate, numberOfFrames, 2))
        return false;
    const int encoding = Melder_audioFileTypeEncoding16(audioFileType);
    const long numberOfBlocks = (numberOfFrames - 1) / blockSize + 1;
    for (long b = 1; b <= numberOfBlocks; ++b) {
        // The readers fill the whole block, but of the last one just the existing frames are
        // written: 500 of 1000 when the longer sound has 2500.
        const long frames = b < numberOfBlocks ? blockSize : (numberOfFrames - 1) % blockSize + 1;
        if (!LongSound_readBlockInterleaved(left, block.data(), blockSize, 2, 1, b) ||
            !LongSound_readBlockInterleaved(right, block.data(), blockSize, 2, 2, b) ||
            !Melder_writeShortToAudio(output.stream(), 2, encoding, block.data(), frames))
            return false;
    }
    return output.commit();
}

bool LongSounds_appendToFile(const std::vector<Sampled *> &items, const MelderFile &file) {
    constexpr const char *me = "LongSounds_appendToFile";
    if (items.empty())
        return Melder_error("{}: No Sound or LongSound objects to append.", me);
    if (!refuseSourceFiles(items, file))
        return false;
    Stream f = Melder_fopen(file, "r+b");
    if (!f)
        return false;
    AudioFileDescription d;
    const int audioFileType = MelderFile_checkSoundFile(f.get(), d);
    if (audioFileType == 0)
        return Melder_error("{}: Not a sound file", me);
    double sampleRate = roundedRate(d.samplingFrequency);
    long total = d.numberOfSamples;
    int numberOfChannels = d.numberOfChannels;
    /*
        The new header replaces the old one in place and the samples go after the last byte, so the file must be
        exactly a header as written here followed by its samples, and nothing else.
    */
    bool ok;
    // Rebuilding the header from the values just read and comparing it byte by byte also reveals
    // differences that the description does not carry.
    const std::string oldHeader = header16(audioFileType, sampleRate, d.numberOfSamples, numberOfChannels, ok);
    std::string present(oldHeader.size(), '\0');
    // Each value takes two bytes: 1000 stereo frames after a 44-byte header make 44 + 4000 = 4044.
    // Anything stored after the samples makes the file longer and is thus refused.
    const long expectedSize = d.startOfData + d.numberOfSamples * numberOfChannels * 2;
    if (!ok || d.encoding != Melder_audioFileTypeEncoding16(audioFileType) ||
        d.startOfData != static_cast<long>(oldHeader.size()) || std::fseek(f.get(), 0, SEEK_END) != 0 ||
        std::ftell(f.get()) != expectedSize || std::fseek(f.get(), 0, SEEK_SET) != 0 ||
        std::fread(present.data(), 1, present.size(), f.get()) != present.size() || present != oldHeader) {
        Melder_clearError();
        return Melder_error("{}: Can only append to a file with 16-bit samples and a header as written by this "
                            "program.",
                            me);
    }
    if (!checkItems(items, sampleRate, numberOfChannels, total, "LongSounds_appendToFile: Sample rates do not match.",
                    "LongSounds_appendToFile: Cannot mix stereo and mono."))
        return false;
    // Built before anything is written, so that a total the header cannot hold is refused while
    // the file is unchanged. It will be laid over the old header from byte 0, so both must be
    // equally long.
    const std::string newHeader = header16(audioFileType, sampleRate, total, numberOfChannels, ok);
    if (!ok)
        return false;
    // Besides finding the end, this seek is what C requires between reading and writing on an
    // update stream.
    if (std::fseek(f.get(), 0, SEEK_END) != 0)
        return Melder_error("Cannot seek in file {}.", MelderFile_messageName(file));
    const long originalSize = std::ftell(f.get());
    int systemError = 0;
    bool appended = true;
    for (Sampled *item : items) {
        // Successful calls need not reset errno, so an old value could pass for the cause of this
        // failure. EIO stands in when no cause was set, because a systemError of 0 means success
        // further down.
        errno = 0;
        // Flushing after each item brings out delayed write errors while the new samples can still
        // be cut off.
        const bool written = writeItem(*item, f.get(), audioFileType) && std::fflush(f.get()) == 0;
        if (!written || std::ferror(f.get())) {
            systemError = errno != 0 ? errno : EIO;
            appended = false;
            break;
        }
    }
    // The header comes last: until then the old one still describes the old samples, and cutting
    // off the new ones is enough to restore the file.
    if (appended) {
        errno = 0;
        if (std::fseek(f.get(), 0, SEEK_SET) != 0 ||
            std::fwrite(newHeader.data(), 1, newHeader.size(), f.get()) != newHeader.size() ||
            std::fflush(f.get()) != 0) {
            systemError = errno != 0 ? errno : EIO;
            Melder_error("{}: Cannot write header.", me);
        }
    }
    if (systemError == 0)
        return Melder_fclose(file, std::move(f));
    // The stream is closed before the cut; otherwise output left in its buffer could be written
    // afterwards and lengthen the file again.
    f.reset();
    // ftell gives -1 on failure, which must not be used as a size.
    if (originalSize >= 1 && !MelderFile_truncate(file, originalSize))
        return false;
    if (appended && systemError != 0) {
        // The header failed after all samples were in: the old header may be half overwritten.
        return Melder_error("{}: File \"{}\" may be damaged. Hint: {}.", me, MelderFile_messageName(file),
                            std::strerror(systemError));
    }
    return Melder_error("{}: File \"{}\" restored to original size. Hint: {}.", me, MelderFile_messageName(file),
                        std::strerror(systemError));
}

bool MelderFile_truncate(const MelderFile &file, long size) {
    const int descriptor = open(file.path.c_str(), O_RDWR);
    if (descriptor < 0)
        return Melder_error("MelderFile_truncate: Can't open file \"{}\".", MelderFile_messageName(file));
    // On POSIX systems ftruncate also lengthens a file, with zero bytes, when the size exceeds the
    // present length.
    const bool cut = ftruncate(descriptor, size) == 0;
    close(descriptor);
    if (!cut)
        return Melder_error("MelderFile_truncate: Can't set the position at size {} for file \"{}\".", size,
                            MelderFile_messageName(file));
    return true;
}
