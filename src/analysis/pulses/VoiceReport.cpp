/*
 * Writes a voice report as lines of text on pitch, pulses, voicing, jitter, shimmer and
 * harmonicity. The entry point at the end resolves one time range and derives one set of period
 * limits from the pitch floor and ceiling, then hands them to a writer per section, so that the
 * sections describe the same stretch. The writers return nothing and share no other state; their
 * call order is the order of the text. Most numbers come from query functions elsewhere, but the
 * unvoiced fraction and the voice breaks are counted here.
 */
#include "analysis/pulses/VoiceReport.h"

#include "analysis/pulses/Shimmer.h"
#include "analysis/tiers/Jitter.h"
#include "sys/melder/Info.h"

namespace {

// Holds the resolved range, so the writers can use it without applying the default again.
struct Range {
    double tmin, tmax;
    double duration() const { return tmax - tmin; }
};

/// The periods that the report admits, from the pitch range.
struct PeriodLimits {
    // The first two are durations in seconds; maximumFactor is the largest accepted ratio between
    // neighbouring periods.
    double shortest, longest, maximumFactor;
};

void writePitch(const Pitch &pitch, Range range) {
    auto line = [](const char *label, double value) { MelderInfo_writeLine("{}{} Hz", label, Melder_fixed(value, 3)); };
    MelderInfo_writeLine("Pitch:");
    line("   Median pitch: ", Pitch_getQuantile(pitch, range.tmin, range.tmax, 0.5, Pitch_Unit::hertz));
    line("   Mean pitch: ", Pitch_getMean(pitch, range.tmin, range.tmax, Pitch_Unit::hertz));
    line("   Standard deviation: ", Pitch_getStandardDeviation(pitch, range.tmin, range.tmax, Pitch_Unit::hertz));
    line("   Minimum pitch: ", Pitch_getMinimum(pitch, range.tmin, range.tmax, Pitch_Unit::hertz, true));
    line("   Maximum pitch: ", Pitch_getMaximum(pitch, range.tmin, range.tmax, Pitch_Unit::hertz, true));
}

// The pulse count is unfiltered, whereas the period count, mean and deviation use the limits. The
// number of periods can therefore be well below the number of pulses minus one.
void writePulses(const PointProcess &pulses, Range range, const PeriodLimits &limits) {
    long imin, imax;
    MelderInfo_writeLine("Pulses:");
    // Only the returned count matters here; imin and imax are filled because the call requires
    // them.
    MelderInfo_writeLine("   Number of pulses: {}",
                         Melder_integer(PointProcess_getWindowPoints(pulses, range.tmin, range.tmax, imin, imax)));
    MelderInfo_writeLine("   Number of periods: {}",
                         Melder_integer(PointProcess_getNumberOfPeriods(pulses, range.tmin, range.tmax, limits.shortest,
                                                                        limits.longest, limits.maximumFactor)));
    MelderInfo_writeLine(
        "   Mean period: {} seconds",
        Melder_fixedExponent(PointProcess_getMeanPeriod(pulses, range.tmin, range.tmax, limits.shortest, limits.longest,
                                                        limits.maximumFactor),
                             -3, 6));
    MelderInfo_writeLine(
        "   Standard deviation of period: {} seconds",
        Melder_fixedExponent(PointProcess_getStdevPeriod(pulses, range.tmin, range.tmax, limits.shortest,
                                                         limits.longest, limits.maximumFactor),
                             -3, 6));
}

/// A frame is voiced when it is loud enough and one of its candidates below the ceiling is strong enough.
bool isLocallyVoiced(const Pitch_Frame &frame, double ceiling, double silenceThreshold, double voicingThreshold) {
    // An intensity exactly at the threshold passes, as does a strength exactly at the voicing
    // threshold below.
    if (frame.intensity < silenceThreshold)
        return false;
    // Any candidate may qualify, not just the first, so the result does not depend on the order of
    // the candidates. Those with frequency 0 or at the ceiling or above are passed over.
    for (long k = 1; k <= frame.nCandidates; ++k) {
        const Pitch_Candidate &candidate = frame.candidate[k];
        if (candidate.frequency > 0.0 && candidate.frequency < ceiling && candidate.strength >= voicingThreshold)
            return true;
    }
    return false;
}

// Combines two independent views: unvoiced frames are counted from the pitch candidates, voice
// breaks from the distances between pulses.
void writeVoicing(const Pitch &pitch, const PointProcess &pulses, Range range, double ceiling, double longestPeriod,
                  double silenceThreshold, double voicingThreshold) {
    long first, last;
    const long numberOfFrames = Sampled_windowToIndexRange(pitch, range.tmin, range.tmax, first, last);
    long unvoiced = 0;
    for (long i = first; i <= last; ++i)
        if (!isLocallyVoiced(pitch.frame[i], ceiling, silenceThreshold, voicingThreshold))
            ++unvoiced;
    MelderInfo_writeLine("Voicing:");
    // Without frames the fraction is undefined rather than 0 / 0.
    MelderInfo_writeLine("   Fraction of locally unvoiced frames: {}   ({} / {})",
                         Melder_percent(numberOfFrames > 0 ? double(unvoiced) / numberOfFrames : NUMundefined, 3),
                         Melder_integer(unvoiced), Melder_integer(numberOfFrames));
    // The interval that ends at the last pulse of the range is not examined.
    long imin, imax, numberOfBreaks = 0;
    double breakDuration = 0.0;
    // An interval needs two pulses. With exactly two the loop below still does not run, and the
    // result is no breaks.
    if (PointProcess_getWindowPoints(pulses, range.tmin, range.tmax, imin, imax) >= 2) {
        bool inBreak = false;
        for (long i = imin + 1; i < imax; ++i) {
            const double interval = pulses.t[i] - pulses.t[i - 1];
            // The limit is the longest admitted period: a floor of 75 Hz gives 1.25 / 75 = 0.0167
            // s, so an interval of 0.020 s is a break.
            const bool breaks = interval > longestPeriod;
            if (breaks) {
                breakDuration += interval;
                // Adjacent long intervals form one break, though each adds its duration. Intervals
                // of 0.01, 0.03, 0.04, 0.01 and 0.05 s, all examined, give 2 breaks and 0.12 s.
                if (!inBreak)
                    ++numberOfBreaks;
            }
            inBreak = breaks;
        }
    }
    MelderInfo_writeLine("   Number of voice breaks: {}", Melder_integer(numberOfBreaks));
    const double duration = range.duration();
    // The divisor is the whole range, including the stretches before the first pulse and after the
    // last, which add nothing to the break duration.
    MelderInfo_writeLine("   Degree of voice breaks: {}   ({} seconds / {} seconds)",
                         Melder_percent(duration > 0.0 ? breakDuration / duration : NUMundefined, 3),
                         Melder_fixed(breakDuration, 6), Melder_fixed(duration, 6));
}

void writeJitter(const PointProcess &pulses, Range range, const PeriodLimits &limits) {
    // Passes the same range and limits to each jitter function, so the lines below differ only in
    // the measure and its format.
    auto measure = [&](auto jitter) {
        return jitter(pulses, range.tmin, range.tmax, limits.shortest, limits.longest, limits.maximumFactor);
    };
    MelderInfo_writeLine("Jitter:");
    MelderInfo_writeLine("   Jitter (local): {}", Melder_percent(measure(PointProcess_getJitter_local), 3));
    MelderInfo_writeLine("   Jitter (local, absolute): {} seconds",
                         Melder_fixedExponent(measure(PointProcess_getJitter_local_absolute), -6, 3));
    MelderInfo_writeLine("   Jitter (rap): {}", Melder_percent(measure(PointProcess_getJitter_rap), 3));
    MelderInfo_writeLine("   Jitter (ppq5): {}", Melder_percent(measure(PointProcess_getJitter_ppq5), 3));
    MelderInfo_writeLine("   Jitter (ddp): {}", Melder_percent(measure(PointProcess_getJitter_ddp), 3));
}

void writeShimmer(const Sound &sound, const PointProcess &pulses, Range range, const PeriodLimits &limits,
                  double maximumAmplitudeFactor) {
    double local, local_dB, apq3, apq5, apq11, dda;
    // All six values come from one amplitude tier. The call assigns every output even when no tier
    // can be made, so the uninitialised variables above are never read unset.
    PointProcess_Sound_getShimmer_multi(pulses, sound, range.tmin, range.tmax, limits.shortest, limits.longest,
                                        limits.maximumFactor, maximumAmplitudeFactor, local, local_dB, apq3, apq5,
                                        apq11, dda);
    MelderInfo_writeLine("Shimmer:");
    MelderInfo_writeLine("   Shimmer (local): {}", Melder_percent(local, 3));
    MelderInfo_writeLine("   Shimmer (local, dB): {} dB", Melder_fixed(local_dB, 3));
    MelderInfo_writeLine("   Shimmer (apq3): {}", Melder_percent(apq3, 3));
    MelderInfo_writeLine("   Shimmer (apq5): {}", Melder_percent(apq5, 3));
    MelderInfo_writeLine("   Shimmer (apq11): {}", Melder_percent(apq11, 3));
    MelderInfo_writeLine("   Shimmer (dda): {}", Melder_percent(dda, 3));
}

void writeHarmonicity(const Pitch &pitch, Range range) {
    // The range is fixed here and only the unit of strength varies between the three lines.
    auto mean = [&](Pitch_StrengthUnit unit) { return Pitch_getMeanStrength(pitch, range.tmin, range.tmax, unit); };
    MelderInfo_writeLine("Harmonicity of the voiced parts only:");
    MelderInfo_writeLine("   Mean autocorrelation: {}", Melder_fixed(mean(Pitch_StrengthUnit::autocorrelation), 6));
    MelderInfo_writeLine("   Mean noise-to-harmonics ratio: {}",
                         Melder_fixed(mean(Pitch_StrengthUnit::noiseHarmonicsRatio), 6));
    MelderInfo_writeLine("   Mean harmonics-to-noise ratio: {} dB",
                         Melder_fixed(mean(Pitch_StrengthUnit::harmonicsNoiseDb), 3));
}

}  // namespace

void Sound_Pitch_PointProcess_voiceReport(const Sound &sound, const Pitch &pitch, const PointProcess &pulses,
                                          double tmin, double tmax, const VoiceReportSettings &settings) {
    const double floor = settings.floor, ceiling = settings.ceiling;
    const double maximumPeriodFactor = settings.maximumPeriodFactor;
    const double maximumAmplitudeFactor = settings.maximumAmplitudeFactor;
    const double silenceThreshold = settings.silenceThreshold, voicingThreshold = settings.voicingThreshold;
    // The default comes from the domain of the sound, not from that of the pitch or the pulses. It
    // must be applied before the range is stored, because a range with tmax <= tmin would later be
    // replaced by the domain of the pulses when the shimmer tier is made.
    Function_defaultRange(sound, tmin, tmax);
    const Range range{tmin, tmax};
    // The limits are wider than the pitch range, so periods slightly outside it still count. A
    // floor of 75 and a ceiling of 600 give 0.8 / 600 = 0.00133 s and 1.25 / 75 = 0.01667 s, which
    // correspond to 750 Hz and 60 Hz.
    const PeriodLimits limits{0.8 / ceiling, 1.25 / floor, maximumPeriodFactor};
    MelderInfo_writeLine("   From {} to {} seconds (duration: {} seconds)", Melder_fixed(tmin, 6),
                         Melder_fixed(tmax, 6), Melder_fixed(range.duration(), 6));
    writePitch(pitch, range);
    writePulses(pulses, range, limits);
    // Voicing takes the ceiling itself for the candidates but the widened longest period for the
    // breaks.
    writeVoicing(pitch, pulses, range, ceiling, limits.longest, silenceThreshold, voicingThreshold);
    writeJitter(pulses, range, limits);
    writeShimmer(sound, pulses, range, limits, maximumAmplitudeFactor);
    writeHarmonicity(pitch, range);
}
