#pragma once

// `LongSound`, a sound file that stays on disk. The object knows the file's layout and brings the samples of a window
// into a bounded buffer of 16-bit values on demand, so that recordings far longer than memory can be shown, played,
// measured and cut. It is never written as an object; its parts and channels are written as new sound files.

#include "sound/Sampled.h"
#include "sound/Sound.h"
#include "sys/Array.h"
#include "sys/files/Streams.h"

#include <cstdint>
#include <vector>

extern const ClassRecord classLongSound;

/// xmin is 0, xmax = nx dx, nx the number of frames (samples per channel), dx = 1 / sampleRate, x1 = dx / 2.
struct LongSound : Sampled {
    THING_CLASS(LongSound)

    MelderFile file;  ///< the path given at opening
    Stream f;         ///< open for reading during the object's whole life
    int audioFileType = 0;
    int numberOfChannels = 0;  ///< 1 or 2
    int encoding = 0;
    int numberOfBytesPerSamplePoint = 0;
    double sampleRate = 0.0;    ///< Hz, as the header gives it
    long startOfData = 0;       ///< bytes from the start of the file to the first sample
    double bufferLength = 0.0;  ///< seconds that the buffer was sized for
    /// Frames imin..imax, channels interleaved: frame i is at buffer[(i - imin) × numberOfChannels]. Elements
    /// 0..nmax × numberOfChannels.
    Array<int16_t> buffer;
    long imin = 1, imax = 0;  ///< imax < imin: empty
    long nmax = 0;            ///< capacity in frames

    LongSound() = default;
    /// Opens the same file again, with a buffer of its own; a copy whose file cannot be opened holds no frames and
    /// fails at every read.
    LongSound(const LongSound &other);
    LongSound(LongSound &&) = default;
    LongSound &operator=(const LongSound &) = delete;
    LongSound &operator=(LongSound &&) = default;

    /// "Duration", "File name", "File type", "Channels", "Encoding", "Sample rate", "Size" (in samples) and "Start of
    /// sample data" (in bytes), after the inherited lines.
    void info() const override;
};

/// Registers the preference "LongSound.bufferLength" (seconds, default 60). Start-up calls it once.
void LongSound_prefs();
/// The preferred buffer length in seconds, for long sounds opened from now on.
long LongSound_getBufferLengthPref();
/// Stores it clamped to 10..10000 seconds.
void LongSound_setBufferLengthPref(long seconds);

/// Opens an AIFF, AIFC, WAV, NeXT/Sun or NIST file without reading its samples; null with "LongSound not created."
/// on failure.
[[nodiscard]] Owned<LongSound> LongSound_open(const MelderFile &file);
/// The opening steps on a fresh object: the header is read and a buffer of the preferred length (times the number of
/// channels, plus 3 %) allocated, halved while memory lacks, down to 5 seconds. Fails with "File not recognized
/// (LongSound only supports AIFF, AIFC, WAV, NeXT/Sun, and NIST files).", "LongSound does not support sound files
/// compressed with "shorten".", the reason of the header reader, or, for a header that promises far more samples than
/// the file holds (as `Melder_checkSampleCountAgainstFile` tells), "The header promises %ld samples, but the file
/// holds only %ld.".
[[nodiscard]] bool LongSound_init(LongSound &me, const MelderFile &file);

/// Makes frames i1..i2 (1..nx, at most nmax of them) present in the buffer, reading with margins of 1 % before and
/// 2 % after and moving only the frames that stay. A reversed range (i2 < i1) is present already. A failed read
/// leaves the buffer empty.
[[nodiscard]] bool LongSound_haveSamples(LongSound &me, long i1, long i2);
/// Whether the samples in tmin..tmax (seconds) are now in the buffer: false without an error when the window is too
/// long for the buffer, false with an error when reading failed.
[[nodiscard]] bool LongSound_bufferWindow(LongSound &me, double tmin, double tmax);
/// The smallest and largest value (-1..+1) of a channel (1 or 2) in tmin..tmax, from the buffer; minimum 1 and
/// maximum -1 when the window could not be buffered (an error is then cleared).
void LongSound_getWindowExtrema(LongSound &me, double tmin, double tmax, int channel, double &minimum, double &maximum);

/// The samples in tmin..tmax, read straight from the file (the average of the channels of a stereo file). A range
/// whose end does not exceed its start is the whole domain; the range is clipped to the domain. The sound's domain is
/// tmin..tmax, or with `preserveTimes` false 0..tmax - tmin. Null with "Sound not extracted from LongSound." on
/// failure ("Less than 1 sample in window.").
[[nodiscard]] Owned<Sound> LongSound_extractPart(LongSound &me, double tmin, double tmax, bool preserveTimes);

// Writing sound files from long sounds. A target that is the very file that a source long sound reads is refused,
// since writing it would destroy the samples being copied. The files of one type hold 16-bit samples in that type's
// encoding (`Melder_audioFileTypeEncoding16`); new files are saved safely (the old file survives a failure).

/// The frames in tmin..tmax (an empty or reversed range is the whole domain) as a new file of the type. Fails with
/// "Less than 1 sample selected." or "Sound file not written.".
[[nodiscard]] bool LongSound_writePartToAudioFile16(LongSound &me, int audioFileType, double tmin, double tmax,
                                                    const MelderFile &file);
/// One channel (0 = left, 1 = right) of a stereo long sound as a mono file. Fails with "This audio file is not a
/// stereo file. It does not have a left channel." ("right") or "Sound file not written.".
[[nodiscard]] bool LongSound_writeChannelToAudioFile16(LongSound &me, int audioFileType, int channel,
                                                       const MelderFile &file);
/// The items, each a Sound (one channel, at its rounded rate) or a LongSound, one after another as a new file of the
/// type. They must agree in rate and channel count.
[[nodiscard]] bool LongSound_concatenate(const std::vector<Sampled *> &items, const MelderFile &file,
                                         int audioFileType);
/// Two mono long sounds of one rate as the left and right channel of a stereo file as long as the longer; the
/// shorter ends in silence.
[[nodiscard]] bool LongSounds_writeToStereoAudioFile16(LongSound &left, LongSound &right, int audioFileType,
                                                       const MelderFile &file);
/// Adds the items, as in `LongSound_concatenate`, to the end of an existing sound file and updates its header. Only a
/// file with a header as this program writes it, holding 16-bit samples in its type's encoding up to its end, is
/// accepted, since another header could not be updated without damage. A failure while writing cuts the file back to
/// its former size.
[[nodiscard]] bool LongSounds_appendToFile(const std::vector<Sampled *> &items, const MelderFile &file);

/// Cuts the file to the size in bytes; fails with "MelderFile_truncate: Can't open file ..." or "... Can't set the
/// position at size ...".
[[nodiscard]] bool MelderFile_truncate(const MelderFile &file, long size);
