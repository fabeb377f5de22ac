// The voice report on a minute of speech at 16 kHz, from its pitch and pulses (analysed beforehand), in units of the
// time that sptk's RAPT pitch tracker takes on the same samples, and the report on ten times the sound against that
// on the sound.

#include "analysis/Speech.h"

#include "analysis/pitch/SoundToPitch.h"
#include "analysis/pulses/GlottalPulses.h"
#include "analysis/pulses/VoiceReport.h"
#include "sys/melder/Info.h"

#include <map>
#include <string>

namespace {

/// The pitch and the pulses of a sound, analysed once for all the repetitions of its report.
struct Voice {
    Owned<Pitch> pitch;
    Owned<PointProcess> pulses;
};

const Voice &voiceOf(const Sound &sound) {
    static std::map<const Sound *, Voice> voices;
    Voice &voice = voices[&sound];
    if (!voice.pitch) {
        voice.pitch = Sound_to_Pitch(sound, 0.0, 75.0, 600.0);
        voice.pulses = Sound_Pitch_to_PointProcess_cc(sound, *voice.pitch);
    }
    return voice;
}

void report(const Sound &sound) {
    const Voice &voice = voiceOf(sound);
    std::string text;
    Melder_divertInfo divert(text);
    Sound_Pitch_PointProcess_voiceReport(sound, *voice.pitch, *voice.pulses, 0.0, 0.0, VoiceReportSettings{});
    benchmark::DoNotOptimize(text);
}

void voiceReport(benchmark::State &state) {
    againstSptk(state, NO_LIMIT, report);
}

void voiceReportTenTimesLonger(benchmark::State &state) {
    tenTimesLonger(state, report);
}

}  // namespace

LIRBO_BENCHMARK(voiceReport);
LIRBO_BENCHMARK(voiceReportTenTimesLonger);
