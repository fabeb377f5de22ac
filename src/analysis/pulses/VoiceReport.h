#pragma once

// The voice report: pitch, pulses, voicing, jitter, shimmer and harmonicity of a stretch of a voice, in the Info text.

#include "analysis/pitch/Pitch.h"
#include "analysis/pitch/SoundToPitch.h"
#include "analysis/pulses/GlottalPulses.h"
#include "analysis/tiers/PointProcess.h"
#include "sound/Sound.h"

/// What a voice report asks for: the defaults are those of the pitch and pulse analyses. The sound editors report
/// with their own pitch and pulses settings.
struct VoiceReportSettings {
    double floor = PitchSettings{}.floor;            ///< Hz
    double ceiling = PitchSettings::defaultCeiling;  ///< Hz
    double maximumPeriodFactor = PulseSettings{}.maximumPeriodFactor;
    double maximumAmplitudeFactor = PulseSettings{}.maximumAmplitudeFactor;
    double silenceThreshold = PitchSettings{}.silenceThreshold;
    double voicingThreshold = PitchSettings{}.voicingThreshold;
};

/// Appends the report over tmin..tmax (tmax <= tmin: the sound's whole domain) to the Info text, with the periods
/// admitted between 0.8 / ceiling and 1.25 / floor (Hz): the range; the median, mean, standard deviation and
/// extremes of the pitch; the numbers of pulses and periods with the mean period and its spread; the fraction of
/// frames that are locally unvoiced (below the silence threshold in intensity, or with no candidate below the
/// ceiling of at least the voicing threshold in strength) and the voice breaks (intervals longer than 1.25 / floor
/// between the pulses, all but the last interval of the range); the five jitters, the six shimmers and the mean
/// harmonicity of the voiced frames.
void Sound_Pitch_PointProcess_voiceReport(const Sound &sound, const Pitch &pitch, const PointProcess &pulses,
                                          double tmin, double tmax, const VoiceReportSettings &settings);
