/*
 * Opens a sound file, checks its header, and serves its samples through a window of 16-bit frames
 * in memory. Opening leaves the buffer empty; LongSound_bufferWindow turns times into frame
 * numbers for LongSound_haveSamples, which returns at once, extends the buffer at its end, or lets
 * refill move and read. The fields imin and imax tell which frames are held, and are set to an
 * empty range before each read into the buffer, so that a failure leaves nothing half valid.
 * LongSound_extractPart bypasses the buffer. The stream position is shared, so each reader seeks
 * first.
 */
#include "sound/files/LongSound.h"

#include "sound/files/AudioFile.h"
#include "sound/files/SampleCodecs.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>

constinit const ClassRecord classLongSound =
    ClassRecord::of<LongSound, Sampled>({.version = -1, .text = false, .binary = false});

namespace {

long preferredBufferLength = 60;  // seconds
constexpr long minimumBufferLengthPref = 10, maximumBufferLengthPref = 10000;
constexpr double smallestBufferLength = 5.0;  // seconds; below this, opening gives up
constexpr double bufferSlack = 1.03;          // room for the margins of `LongSound_haveSamples`
constexpr double marginBefore = 0.01, windowWithMargins = 1.02;

// Clamps again at the point of use, because the variable is also handed to Resources_addLong and
// so need not have passed through the setter.
long clampedBufferLengthPref() {
    return std::clamp(preferredBufferLength, minimumBufferLengthPref, maximumBufferLengthPref);
}

/// The byte offset of frame i (1-based).
long offsetOfFrame(const LongSound &me, long i) {
    return me.startOfData + (i - 1) * me.numberOfChannels * me.numberOfBytesPerSamplePoint;
}

// The first buffered frame is a parameter and not me.imin, since callers have already reset imin
// and imax when they compute a destination.
int16_t *bufferAtFrame(LongSound &me, long i, long firstFrameInBuffer) {
    return me.buffer.data() + (i - firstFrameInBuffer) * me.numberOfChannels;
}

/// Frames first..last from the file into the destination.
bool readSamplesToBuffer(LongSound &me, int16_t *destination, long first, long last) {
    if (!me.f || std::fseek(me.f.get(), offsetOfFrame(me, first), SEEK_SET) != 0)
        return Melder_error("Cannot seek in file {}.", MelderFile_messageName(me.file));
    return Melder_readAudioToShort(me.f.get(), me.numberOfChannels, me.encoding, destination, last - first + 1);
}

// Both offsets count frames from the start of the buffer, not from the start of the file. The two
// ranges may overlap, which memmove allows.
void moveFrames(LongSound &me, long toOffset, long fromOffset, long numberOfFrames) {
    if (numberOfFrames > 0)
        std::memmove(me.buffer.data() + toOffset * me.numberOfChannels,
                     me.buffer.data() + fromOffset * me.numberOfChannels,
                     static_cast<size_t>(numberOfFrames * me.numberOfChannels) * sizeof(int16_t));
}

/// Fills the buffer with newImin..newImax, keeping what it holds of them.
bool refill(LongSound &me, long newImin, long newImax) {
    const long imin = me.imin, imax = me.imax;
    me.imin = 1, me.imax = 0;  // while reading, nothing is reliably held
    const bool empty = imax < imin;
    if (empty || newImax < imin || newImin > imax) {
        if (!readSamplesToBuffer(me, bufferAtFrame(me, newImin, newImin), newImin, newImax))
            return false;
    } else if (newImin < imin) {
        // The kept frames must move right before the gap in front is read, or the read would
        // overwrite them. Holding 101..200 and wanting 51..150, frames 101..150 go to offset 50
        // and 51..100 are read at offset 0.
        moveFrames(me, imin - newImin, 0, std::min(newImax, imax) - imin + 1);
        if (!readSamplesToBuffer(me, bufferAtFrame(me, newImin, newImin), newImin, imin - 1))
            return false;
        if (newImax > imax && !readSamplesToBuffer(me, bufferAtFrame(me, imax + 1, newImin), imax + 1, newImax))
            return false;
    } else {
        // The window starts inside the held range: holding 101..200 and wanting 151..250, 50
        // frames move from offset 50 to 0, then 201..250 are read behind them.
        moveFrames(me, 0, newImin - imin, imax - newImin + 1);
        if (newImax > imax && !readSamplesToBuffer(me, bufferAtFrame(me, imax + 1, newImin), imax + 1, newImax))
            return false;
    }
    me.imin = newImin, me.imax = newImax;
    return true;
}

}  // namespace

// The buffer is not copied. A constructor cannot return failure, so the error is dropped; if the
// file cannot be opened, nmax stays 0 and LongSound_haveSamples refuses a non-empty range.
LongSound::LongSound(const LongSound &other) : Sampled(other) {
    if (!LongSound_init(*this, other.file))
        Melder_clearError();
}

void LongSound::info() const {
    Data::info();
    Melder_info("Duration: {:.17g} seconds\nFile name: {}\nFile type: {}\nChannels: {}\nEncoding: {}\nSample rate: "
                "{:.17g} Hz\nSize: {} samples\nStart of sample data: {} bytes from the start of the file.",
                xmax - xmin, MelderFile_messageName(file), Melder_audioFileTypeString(audioFileType),
                Melder_channelsString(numberOfChannels), Melder_encodingString(encoding), sampleRate, nx, startOfData);
}

void LongSound_prefs() {
    Resources_addLong("LongSound.bufferLength", preferredBufferLength);
}

long LongSound_getBufferLengthPref() {
    return preferredBufferLength;
}

void LongSound_setBufferLengthPref(long seconds) {
    preferredBufferLength = std::clamp(seconds, minimumBufferLengthPref, maximumBufferLengthPref);
}

bool LongSound_init(LongSound &me, const MelderFile &file) {
    me.file = file;
    me.f = Melder_fopen(file, "rb");
    if (!me.f)
        return false;
    AudioFileDescription d;
    me.audioFileType = MelderFile_checkSoundFile(me.f.get(), d);
    // Type 0 has two causes: an error that is already set and is passed on, or an unknown format,
    // which gets its message here.
    if (me.audioFileType == 0)
        return Melder_hasError() ? false
                                 : Melder_error("File not recognized (LongSound only supports AIFF, AIFC, WAV, "
                                                "NeXT/Sun, and NIST files).");
    // offsetOfFrame relies on a fixed number of bytes per frame, which compressed data does not
    // have.
    if (d.encoding == Melder_SHORTEN || d.encoding == Melder_POLYPHONE)
        return Melder_error("LongSound does not support sound files compressed with \"shorten\".");
    // The samples are read a window at a time, long after opening: a header must not promise what the file lacks.
    if (std::fseek(me.f.get(), d.startOfData, SEEK_SET) != 0)
        return Melder_error("No data in audio file.");
    if (!Melder_checkSampleCountAgainstFile(me.f.get(), d.numberOfSamples, d.numberOfChannels, d.encoding))
        return false;
    me.numberOfChannels = d.numberOfChannels;
    me.encoding = d.encoding;
    me.sampleRate = d.samplingFrequency;
    me.startOfData = d.startOfData;
    me.nx = d.numberOfSamples;
    me.xmin = 0.0;
    me.dx = 1.0 / me.sampleRate;
    me.xmax = me.nx * me.dx;
    me.x1 = 0.5 * me.dx;
    me.numberOfBytesPerSamplePoint = Melder_bytesPerSamplePoint(me.encoding);
    /*
        A buffer longer than the file would hold nothing more; so that a short file (or a header with an absurd
        rate) costs no more memory than it needs, the capacity stops where every window of the file still fits.
    */
    const double framesForWholeFile = me.nx * windowWithMargins + 2.0;
    me.bufferLength = static_cast<double>(clampedBufferLengthPref());
    for (;;) {
        // The channel count enters here and again in the allocation, so 60 s of stereo at 44100 Hz
        // asks for about 5.45 million frames of two values. A file of 1000 frames is capped at
        // 1000 × 1.02 + 2 = 1022.
        const double frames = std::min(me.numberOfChannels * me.bufferLength * me.sampleRate * bufferSlack,
                                       std::max(framesForWholeFile, 1.0));
        me.nmax = std::max(NUMtruncate(frames), 1L);  // a rate of a few millihertz buffers no frame otherwise
        if (me.buffer.allocate(0, me.nmax * me.numberOfChannels))
            break;
        // From 60 the tries are 60, 30, 15 and 7.5 seconds; 3.75 is below the limit. The error is
        // cleared only when another try follows, so giving up leaves it for the caller.
        me.bufferLength *= 0.5;
        if (me.bufferLength < smallestBufferLength)
            return false;
        Melder_clearError();
    }
    me.imin = 1, me.imax = 0;
    return !Melder_hasError();
}

Owned<LongSound> LongSound_open(const MelderFile &file) {
    auto me = Thing_new<LongSound>();
    if (!LongSound_init(*me, file))
        return Melder_error("LongSound not created.");
    return me;
}

bool LongSound_haveSamples(LongSound &me, long i1, long i2) {
    i1 = std::max(i1, 1L);
    i2 = std::min(i2, me.nx);
    if (i2 < i1)
        return true;
    const long n = i2 - i1 + 1;
    if (n > me.nmax)
        return Melder_error("Cannot hold {} samples in a buffer of {}.", n, me.nmax);
    if (i1 >= me.imin && i2 <= me.imax)
        return true;
    // Going forward is the cheap case: new frames go behind the held ones, without moves or
    // margins. With room for 1000 and 1..400 held, asking for 301..700 reads just 401..700. An
    // empty buffer (1..0) counts as starting at frame 1, so a first request for 501..700 reads
    // 1..700.
    if (i1 >= me.imin && i2 - me.imin + 1 <= me.nmax) {
        const long imin = me.imin, first = me.imax + 1;
        me.imin = 1, me.imax = 0;
        if (!readSamplesToBuffer(me, bufferAtFrame(me, first, imin), first, i2))
            return false;
        me.imin = imin, me.imax = i2;
        return true;
    }
    // For 10001..11000 in a long file, n is 1000 and the window becomes 9991..11011.
    long newImin = std::max(static_cast<long>(i1 - marginBefore * n), 1L);
    long newImax = std::min(static_cast<long>(newImin + windowWithMargins * n), me.nx);
    // Deriving the start from the end again moves unused margin to the front: if the file ends at
    // frame 11000, the window becomes 9980..11000.
    newImin = std::max(static_cast<long>(newImax - windowWithMargins * n), 1L);
    if (newImax - newImin + 1 > me.nmax)  // a window so long that the margins do not fit: take it bare
        newImin = i1, newImax = i2;
    return refill(me, newImin, newImax);
}

bool LongSound_bufferWindow(LongSound &me, double tmin, double tmax) {
    long i1, i2;
    const long n = Sampled_windowToIndexRange(me, tmin, tmax, i1, i2);
    // Leaves room for the margins, so 1000 frames need a capacity of 1021.
    if (n * windowWithMargins + 1.0 > me.nmax)
        return false;
    return LongSound_haveSamples(me, i1, i2) && !Melder_hasError();
}

void LongSound_getWindowExtrema(LongSound &me, double tmin, double tmax, int channel, double &minimum,
                                double &maximum) {
    // A minimum above the maximum marks the lack of a result; it also remains for a window without
    // frames or a channel out of range.
    minimum = 1.0, maximum = -1.0;
    if (!LongSound_bufferWindow(me, tmin, tmax)) {
        Melder_clearError();
        return;
    }
    long i1, i2;
    if (Sampled_windowToIndexRange(me, tmin, tmax, i1, i2) < 1 || channel < 1 || channel > me.numberOfChannels)
        return;
    int smallest = 32767, largest = -32768;
    // Starts at the wanted channel within frame i1: with imin 101, i1 111 and channel 2 of stereo,
    // the index is 10 × 2 + 1 = 21.
    const int16_t *p = me.buffer.data() + (i1 - me.imin) * me.numberOfChannels + (channel - 1);
    for (long i = i1; i <= i2; ++i, p += me.numberOfChannels)
        smallest = std::min(smallest, static_cast<int>(*p)), largest = std::max(largest, static_cast<int>(*p));
    minimum = smallest / 32768.0, maximum = largest / 32768.0;
}

// The length is not bound by nmax, since the samples go directly into the new sound; imin and imax
// stay valid because the buffer is not touched.
Owned<Sound> LongSound_extractPart(LongSound &me, double tmin, double tmax, bool preserveTimes) {
    auto fail = [] { return Melder_error("Sound not extracted from LongSound."); };
    if (tmax <= tmin)
        tmin = me.xmin, tmax = me.xmax;
    tmin = std::max(tmin, me.xmin), tmax = std::min(tmax, me.xmax);
    long i1, i2;
    const long n = Sampled_windowToIndexRange(me, tmin, tmax, i1, i2);
    if (n < 1) {
        Melder_error("Less than 1 sample in window.");
        return fail();
    }
    auto thee = Sound_create(tmin, tmax, n, me.dx, me.x1 + (i1 - 1) * me.dx);
    if (!thee)
        return fail();
    // Shifts all three times by the clipped tmin: a part from 2.0 to 3.5 s becomes 0 to 1.5 s.
    if (!preserveTimes) {
        thee->xmin = 0.0;
        thee->xmax -= tmin;
        thee->x1 -= tmin;
    }
    if (!me.f || std::fseek(me.f.get(), offsetOfFrame(me, i1), SEEK_SET) != 0) {
        Melder_error("Cannot seek in file {}.", MelderFile_messageName(me.file));
        return fail();
    }
    if (!Melder_readAudioToFloat(me.f.get(), me.numberOfChannels, me.encoding, thee->z[1], nullptr, n))
        return fail();
    return thee;
}
