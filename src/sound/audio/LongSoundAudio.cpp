#include "sound/audio/LongSoundAudio.h"

#include "sound/audio/MelderAudio.h"
#include "sound/audio/PlayRecord.h"
#include "sys/melder/Error.h"

#include <algorithm>
#include <vector>

namespace {

Sound_PlayRecord thePlayRecord;

/// The rate at which a file of an unsupported rate is played.
long playingRate(double sampleRate) {
    return sampleRate < 11025.0 ? 11025 : sampleRate < 22050.0 ? 22050 : 44100;
}

/// Frames i1..i2 of the buffer, interleaved, after `silence` silent frames, into the record's buffer.
void copyFrames(const LongSound &me, long i1, long i2, Sound_PlayRecord &record) {
    const long channels = me.numberOfChannels, n = i2 - i1 + 1;
    record.buffer.assign(size_t((n + 2 * record.silence) * channels), 0);
    const int16_t *from = me.buffer.data() + (i1 - me.imin) * channels;
    std::copy(from, from + n * channels, record.buffer.begin() + record.silence * channels);
}

/// Frames i1..i2 of the buffer at the playing rate, each channel interpolated linearly between the two frames around
/// its place (truncated towards zero), after `silence` silent frames; their number.
long resampleFrames(const LongSound &me, long i1, long i2, long rate, Sound_PlayRecord &record) {
    const long channels = me.numberOfChannels, n = i2 - i1 + 1;
    const long m = NUMtruncate(double(rate) * double(n) / me.sampleRate - 1.0);
    if (m < 1)
        return 0;
    record.buffer.assign(size_t((m + 2 * record.silence) * channels), 0);
    const int16_t *from = me.buffer.data() + (i1 - me.imin) * channels;
    int16_t *to = record.buffer.data() + record.silence * channels;
    for (long k = 0; k < m; k++) {
        const double place = double(k) * me.sampleRate / double(rate);
        const long j = NUMtruncate(place);
        const double fraction = place - double(j);
        for (long channel = 0; channel < channels; channel++)
            to[k * channels + channel] = int16_t(fraction * from[(j + 1) * channels + channel] +
                                                 (1.0 - fraction) * from[j * channels + channel]);
    }
    return m;
}

}  // namespace

void LongSound_playPart(LongSound &me, double tmin, double tmax, Sound_PlayCallback callback) {
    if (!LongSound_bufferWindow(me, tmin, tmax)) {
        if (!Melder_hasError())
            Melder_error("Sound too long ({} seconds). Cannot play.", NUMtruncate(tmax - tmin));
        return Melder_flushError();
    }
    MelderAudio_stopPlayback(false);
    Sound_PlayRecord &record = thePlayRecord;
    record.tmin = tmin;
    record.tmax = tmax;
    record.callback = std::move(callback);
    long i1, i2;
    if (Sampled_windowToIndexRange(me, tmin, tmax, i1, i2) < 2)
        return;
    const long fileRate = NUMtruncate(me.sampleRate);
    long rate = fileRate;
    if (double(MelderAudio_getSupportedRate(fileRate)) == me.sampleRate) {
        // A negative padding would make the buffer smaller than the samples written into it.
        record.silence = NUMtruncate(MelderAudio_getUsableZeroPadding() * me.sampleRate);
        record.numberOfSamples = i2 - i1 + 1;
        record.dx = me.dx;
        record.x1 = me.x1;
        record.firstIndex = i1;
        copyFrames(me, i1, i2, record);
    } else {
        rate = playingRate(me.sampleRate);
        record.silence = NUMtruncate(MelderAudio_getUsableZeroPadding() * double(rate));
        record.numberOfSamples = resampleFrames(me, i1, i2, rate, record);
        if (record.numberOfSamples < 1)
            return;
        record.dx = 1.0 / double(rate);
        record.x1 = me.x1 + double(i1) / me.sampleRate;
        record.firstIndex = 0;
    }
    if (record.callback)
        record.callback(Sound_PLAY_STARTING, tmin, tmax, tmin);
    if (!Melder_play16(record.buffer.data(), rate, record.numberOfSamples + 2 * record.silence, me.numberOfChannels,
                       [&record](long framesPlayed) { return Sound_PlayRecord_tell(record, framesPlayed); }))
        Melder_flushError();
}
