/*
 * Plays row 1 of a sound as 16-bit samples through `Melder_play16`, and records a new sound from
 * the platform's input. Both directions scale by 32768. Playing works from a copy in
 * `thePlayRecord`, so the sound itself is no longer needed once `Sound_playPart` returns.
 */
#include "sound/audio/SoundAudio.h"

#include "platform/Audio.h"
#include "sound/audio/MelderAudio.h"
#include "sound/audio/PlayRecord.h"
#include "sound/signal/Resample.h"
#include "sys/melder/Error.h"

#include <cmath>
#include <vector>

namespace {

// Static because the play callback holds a reference to it and may run long after `Sound_playPart`
// has returned.
Sound_PlayRecord thePlayRecord;

}  // namespace

void Sound_playPart(const Sound &me, double tmin, double tmax, Sound_PlayCallback callback) {
    // Rounded, since 1 / dx may fall just beside a whole rate, such as 22049.9999999 for 22050.
    const long fs = long(std::floor(1.0 / me.dx + 0.5));
    const long rate = MelderAudio_getSupportedRate(fs);
    if (rate != fs) {
        Owned<Sound> resampled = Sound_resample(me, double(rate), 1);
        if (!resampled)
            return Melder_flushError();
        // The resampled sound has a supported rate, so the second call goes straight on to
        // playing. It is freed on return, which the copied samples allow.
        return Sound_playPart(*resampled, tmin, tmax, std::move(callback));
    }
    // Must precede any change to the record: the last callback of an asynchronous sound still
    // reads its times and callback there, and empties its buffer. An empty range therefore also
    // stops the earlier sound.
    MelderAudio_stopPlayback(false);
    long i1, i2;
    const long n = Matrix_windowToColumnRange(me, tmin, tmax, i1, i2);
    if (n < 1)
        return;
    Sound_PlayRecord &record = thePlayRecord;
    record.numberOfSamples = n;
    record.tmin = tmin;
    record.tmax = tmax;
    record.dx = me.dx;
    record.x1 = me.x1;
    record.callback = std::move(callback);
    // A negative padding would make the buffer smaller than the samples written into it.
    record.silence = long(MelderAudio_getUsableZeroPadding() * double(fs));
    record.firstIndex = i1;
    // The zeros at both ends are the silence: a padding of 0.5 s at 22050 Hz gives 11025 frames on
    // each side of the n samples.
    record.buffer.assign(size_t(n + 2 * record.silence), 0);
    for (long i = i1; i <= i2; i++) {
        // 0.5 becomes 16384 and -1.0 becomes -32768, but 1.0 would become 32768 and is clipped to
        // 32767.
        const double value = std::floor(double(me.z[1][i]) * 32768.0 + 0.5);
        record.buffer[size_t(record.silence + i - i1)] = int16_t(value < -32768.0  ? -32768
                                                                 : value > 32767.0 ? 32767
                                                                                   : value);
    }
    if (record.callback)
        record.callback(Sound_PLAY_STARTING, tmin, tmax, tmin);
    if (!Melder_play16(record.buffer.data(), fs, n + 2 * record.silence, 1,
                       [&record](long framesPlayed) { return Sound_PlayRecord_tell(record, framesPlayed); }))
        Melder_flushError();
}

void Sound_play(const Sound &me, Sound_PlayCallback callback) {
    Sound_playPart(me, me.xmin, me.xmax, std::move(callback));
}

Owned<Sound> Sound_record(int, double, double, double samplingFrequency, double duration) {
    const long rate = long(samplingFrequency);
    // The first test refuses fractional rates: 22050.5 truncates to 22050 and no longer compares
    // equal.
    if (double(rate) != samplingFrequency || MelderAudio_getSupportedRate(rate) != rate) {
        Melder_error("(Sound_record:) Audio hardware does not support sampling frequency {:.8g}.", samplingFrequency);
        return Melder_error("Sound not recorded.");
    }
    const double frames = std::floor(samplingFrequency * duration + 0.5);
    // Written as a negation so that an undefined duration fails too.
    if (!(frames >= 1.0)) {
        Melder_error("(Sound_record:) Duration too short.");
        return Melder_error("Sound not recorded.");
    }
    const long n = long(frames);
    std::vector<int16_t> samples(static_cast<size_t>(n));
    // Created before listening starts, so a failure here costs no recording. The duration is
    // derived from n rather than taken from the caller, and the check on `nx` protects the copying
    // loop below.
    Owned<Sound> me = Sound_createSimple(0.0, double(n) / samplingFrequency, samplingFrequency);
    if (!me || me->nx != n)
        return Melder_error("Sound not recorded.");
    const PlatformAudioResult result = Platform_audioRecord(samples.data(), n, rate);
    if (!result) {
        if (result.failure == PlatformAudioFailure::other && result.code == 0)
            Melder_error("(Sound_record:) Error {} while listening.", result.code);
        else
            Melder_error("(Sound_record:) Error {} while opening.", result.code);
        return Melder_error("Sound not recorded.");
    }
    // Columns count from 1 and the recorded samples from 0; the values run from -1 to just below
    // 1.
    for (long i = 1; i <= n; i++)
        me->z[1][i] = float(samples[size_t(i - 1)] * (1.0 / 32768.0));
    return me;
}
