/*
 * Builds a Manipulation from a sound, lets its parts be replaced, and turns those parts back into
 * sound. Analysis stores the sound first, because the pulses are then located in that stored copy,
 * and the pitch tier follows from the same Pitch. Manipulation_to_Sound picks the synthesis by the
 * method's code, checks that the needed parts are there, and hands them to pulse trains, hums,
 * overlap-add or linear prediction; both play functions go through it. The LPC is a cache kept in
 * the object: the first method that needs it makes it, and replacing the sound drops it. Playing a
 * part and writing without sound temporarily swap the sound out of the object.
 */
#include "analysis/manipulation/Manipulation.h"

#include "analysis/lpc/LPCFilter.h"
#include "analysis/lpc/SoundToLPC.h"
#include "analysis/manipulation/OverlapAdd.h"
#include "analysis/pitch/SoundToPitch.h"
#include "analysis/pulses/GlottalPulses.h"
#include "analysis/pulses/PulseTrain.h"
#include "analysis/tiers/PitchConversions.h"
#include "sound/audio/SoundAudio.h"
#include "sound/signal/Resample.h"
#include "sys/ScopeGuard.h"
#include "sys/melder/Error.h"
#include "sys/num/Filters.h"
#include "sys/num/Random.h"
#include "sys/oo/FieldVisitor.h"

#include <algorithm>

// The newest layout, and the one that visitFields follows whenever it is not reading. A field
// added to the files needs a higher number here and a branch of its own there, or older files
// would be read out of step.
constinit const ClassRecord classManipulation = ClassRecord::of<Manipulation, Function>({.version = 4});

namespace {

// The pulse trains of the resynthesis.
constexpr double pulseTrainSamplingFrequency = 22050.0, adaptationFactor = 0.7, adaptationTime = 0.05;
constexpr long interpolationDepth = 30;
/// Voiceless stretches are filled from this far (in seconds) outside the voiced stretches.
constexpr double voicelessMargin = 0.005;
constexpr double voicelessNoiseDeviation = 0.3;
// The linear-prediction analysis of the sound, and the filtering of a source by it.
constexpr double lpcSamplingFrequency = 10000.0, lpcAnalysisWidth = 0.025, lpcTimeStep = 0.01;
constexpr double preEmphasisFrequency = 50.0, lpcPeak = 0.99;
constexpr long lpcOrder = 20, resamplingPrecision = 50;
/// The layout in which a Manipulation holds its Formant.
constexpr long formantLayout = 1;

template <class T>
Owned<T> copyOf(const Owned<T> &object) {
    // An absent object stays absent in the copy; the test keeps a null pointer from being
    // dereferenced.
    return object ? Data_copy(*object) : nullptr;
}

// Both analyses and Manipulation_replaceOriginalSound store their sound through this, which keeps
// the held sound free of an offset.
Owned<Sound> meanSubtracted(const Sound &sound) {
    auto copy = Data_copy(sound);
    if (copy)
        Vector_subtractMean(*copy);
    return copy;
}

/// The pulses and pitch tier of the sound that the Manipulation holds.
bool addPulsesAndPitch(Manipulation &me, const Pitch &pitch) {
    // The sound must already be in place, as it is dereferenced here without a test.
    me.pulses = Sound_Pitch_to_PointProcess_cc(*me.sound, pitch);
    if (!me.pulses)
        return false;
    me.pitch = Pitch_to_PitchTier(pitch);
    return me.pitch != nullptr;
}

/// A pulse train at these pulses, or its hum.
Owned<Sound> pulsesToSound(Owned<PointProcess> pulses, bool hum) {
    // Tested here so that callers can pass the outcome of a conversion straight in, even when that
    // failed.
    if (!pulses)
        return nullptr;
    return hum ? PointProcess_to_Sound_hum(*pulses)
               : PointProcess_to_Sound_pulseTrain(*pulses, pulseTrainSamplingFrequency, adaptationFactor,
                                                  adaptationTime, interpolationDepth);
}

Owned<Sound> overlapAddPitchOnly(const Manipulation &me) {
    // The target pulses follow the pitch tier within the voiced stretches of the analysed pulses;
    // overlap-add then moves the sound from the analysed pulses to the target ones. The three
    // parts are dereferenced untested, so canOverlapAdd has to come first.
    auto target = PitchTier_Point_to_PointProcess(*me.pitch, *me.pulses, Manipulation_maximumPeriod);
    if (!target)
        return nullptr;
    return Sound_PointProcess_PointProcess_to_Sound(*me.sound, *me.pulses, *target, Manipulation_maximumPeriod);
}

// The duration tier is not tested, because the method that changes pitch alone works without it;
// the method that uses it tests it beforehand.
bool canOverlapAdd(const Manipulation &me) {
    if (!me.sound)
        return Melder_error("Cannot synthesize PSOLA without original sound.");
    if (!me.pulses)
        return Melder_error("Cannot synthesize PSOLA without pulses analysis.");
    if (!me.pitch)
        return Melder_error("Cannot synthesize PSOLA without pitch manipulation.");
    return true;
}

Owned<Sound> notPerformed(Owned<Sound> result) {
    if (!result)
        return Melder_error("(Manipulation_to_Sound:) Not performed.");
    return result;
}

/// Replaces the samples first..last of the window start..end (clipped to the sound) by noise, if there are enough.
void fillWithNoise(Sound &source, double start, double end) {
    // A window may reach past either end of the sound, so both indices are brought into 1..nx
    // before they are used on the samples.
    const long first = std::clamp(Sampled_getIndexAtOrAfterX(source, start), 1L, source.nx);
    const long last = std::clamp(Sampled_getIndexAtOrBeforeX(source, end), 1L, source.nx);
    // A difference of 10 means 11 samples, so 12 is the least that gets filled. This also drops
    // reversed windows: a first pulse 2 ms after the start puts the end of its window 3 ms before
    // the start.
    if (last - first <= 10)
        return;
    for (long i = first; i <= last; ++i)
        source.z[1][i] = static_cast<float>(NUMrandomGauss(0.0, voicelessNoiseDeviation));
}

/// The LPC, made from the sound on first use.
bool ensureLpc(Manipulation &me) {
    // Once made, the LPC is used again without looking at the sound, so the sound is needed only
    // the first time.
    if (me.lpc)
        return true;
    if (!me.sound)
        return Melder_error("Cannot synthesize this without LPC or original sound.");
    // At 10000 Hz the analysis covers frequencies up to 5000 Hz. The LPC carries this sampling
    // period along, and the resynthesised sound therefore has it too, whatever the rate of the
    // original.
    auto resampled = Sound_resample(*me.sound, lpcSamplingFrequency, resamplingPrecision);
    if (!resampled)
        return false;
    // If the analysis fails, the field stays null and the next call tries again.
    me.lpc = Sound_to_LPC_burg(*resampled, lpcOrder, lpcAnalysisWidth, lpcTimeStep, preEmphasisFrequency);
    return me.lpc != nullptr;
}

/// A pulse train at these pulses with noise where the analysed pulses are voiceless, through the LPC.
Owned<Sound> lpcResynthesis(const Manipulation &me, Owned<PointProcess> pulses) {
    // The caller must have made sure of the LPC and of the analysed pulses, which are both
    // dereferenced below; only the pulses handed in may be null.
    if (!pulses)
        return nullptr;
    const LPC &lpc = *me.lpc;
    auto source = PointProcess_to_Sound_pulseTrain(*pulses, 1.0 / lpc.samplingPeriod, adaptationFactor, adaptationTime,
                                                   interpolationDepth);
    if (!source)
        return Melder_error("Manipulation_to_Sound: not performed.");
    // The train was made with the inverse of the period, and inverting a double twice need not
    // give back the same double. Setting the period directly makes source and LPC agree exactly.
    source->dx = lpc.samplingPeriod;
    // Voicelessness is judged by the analysed pulses even when the train comes from the pitch
    // tier. The noise has to be in the source before filtering, so that it gets the spectral shape
    // of the LPC as well.
    Sound_PointProcess_fillVoiceless(*source, *me.pulses);
    auto result = LPC_and_Sound_filter(lpc, *source, true);
    if (!result)
        return nullptr;
    // Undoes the pre-emphasis that the analysis applied from the same 50 Hz. It changes the
    // amplitudes, so the peak can be scaled only after it.
    NUMdeemphasize_f(result->z[1], result->dx, preEmphasisFrequency);
    Vector_scalePeak(*result, lpcPeak);
    return result;
}

}  // namespace

// The objects are owned singly, so a copy needs its own of each. The list is kept by hand: a field
// left out of it would compile and silently have its default value in copies.
Manipulation::Manipulation(const Manipulation &other)
    : Function(other), sound(copyOf(other.sound)), pulses(copyOf(other.pulses)), pitch(copyOf(other.pitch)),
      dummyIntensity(copyOf(other.dummyIntensity)), duration(copyOf(other.duration)),
      dummySpectrogram(copyOf(other.dummySpectrogram)), dummyFormantTier(copyOf(other.dummyFormantTier)),
      dummy1(copyOf(other.dummy1)), dummy2(copyOf(other.dummy2)), dummy3(copyOf(other.dummy3)), dummy10(other.dummy10),
      dummyPitchAnalysis(copyOf(other.dummyPitchAnalysis)), dummy11(other.dummy11), dummy12(other.dummy12),
      dummyIntensityAnalysis(copyOf(other.dummyIntensityAnalysis)),
      dummyFormantAnalysis(copyOf(other.dummyFormantAnalysis)), dummy4(other.dummy4), dummy5(other.dummy5),
      dummy6(other.dummy6), dummy7(other.dummy7), dummy8(other.dummy8), dummy9(other.dummy9), lpc(copyOf(other.lpc)) {}

Manipulation &Manipulation::operator=(const Manipulation &other) {
    if (this != &other) {
        // The full copy is made before anything in this object changes, and is then moved in; the
        // old parts go with that move.
        Manipulation copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Manipulation::~Manipulation() = default;

void Manipulation::visitFields(FieldVisitor &v) {
    Function::visitFields(v);
    // Readers follow the file's layout; everything else sees the whole of the newest one.
    const long version = v.isReading() ? v.version() : classManipulation.version();
    // The order of these calls is the order of the fields in the file, so they cannot be
    // rearranged without breaking existing files. The LPC is not visited and has to be made again
    // after reading.
    v.object("sound", sound);
    v.object("pulses", pulses);
    v.object("pitch", pitch);
    // Fields newer than the file are not visited and keep what they had: a file of version 2 ends
    // with the duration tier, and everything from the spectrogram on stays at its default.
    if (version >= 1)
        v.object("dummyIntensity", dummyIntensity);
    if (version >= 2)
        v.object("duration", duration);
    if (version >= 3) {
        // When writing, an empty local stands in, so the file says that there is no spectrogram
        // even if one was read. When reading, the real field must be visited to take in what the
        // file holds; a visitor without a file form also sees the real one.
        if (v.form() != FieldVisitor::Form::none && !v.isReading()) {
            Owned<Image> absent;
            v.object("dummySpectrogram", absent);
        } else {
            v.object("dummySpectrogram", dummySpectrogram);
        }
        v.object("dummyFormantTier", dummyFormantTier);
        v.object("dummy1", dummy1);
        v.object("dummy2", dummy2);
        v.object("dummy3", dummy3);
    }
    if (version >= 4) {
        v.r8("dummy10", dummy10);
        v.object("dummyPitchAnalysis", dummyPitchAnalysis);
        v.r8("dummy11", dummy11);
        v.r8("dummy12", dummy12);
        v.object("dummyIntensityAnalysis", dummyIntensityAnalysis);
        // The Formant inside has a layout number of its own, unrelated to that of the
        // Manipulation. The visitor carries one version at a time, so it is set for this object
        // alone.
        v.setVersion(formantLayout);
        v.object("dummyFormantAnalysis", dummyFormantAnalysis);
        // Puts back the number that was in force: the file's when reading, the newest otherwise.
        // Without this, what is visited next would be handled as layout 1.
        v.setVersion(v.isReading() ? version : classManipulation.version());
        v.i2("dummy4", dummy4);
        v.r8("dummy5", dummy5);
        v.r8("dummy6", dummy6);
        v.r8("dummy7", dummy7);
        v.r8("dummy8", dummy8);
        v.r8("dummy9", dummy9);
    }
}

bool Manipulation::isConsistent() const {
    if (!Function::isConsistent())
        return false;
    // Like the copy constructor, this list is kept by hand, and an object missing from it would go
    // unchecked. The LPC is included although it is not in files.
    const Data *parts[] = {sound.get(),
                           pulses.get(),
                           pitch.get(),
                           dummyIntensity.get(),
                           duration.get(),
                           dummySpectrogram.get(),
                           dummyFormantTier.get(),
                           dummy1.get(),
                           dummy2.get(),
                           dummy3.get(),
                           dummyPitchAnalysis.get(),
                           dummyIntensityAnalysis.get(),
                           dummyFormantAnalysis.get(),
                           lpc.get()};
    // Absent objects pass, since a Manipulation may lack any of its parts.
    return std::ranges::all_of(parts, [](const Data *part) { return !part || part->isConsistent(); });
}

Owned<Manipulation> Manipulation_create(double tmin, double tmax) {
    auto me = Thing_new<Manipulation>();
    me->xmin = tmin;
    me->xmax = tmax;
    // The tier has no points yet, which makes the overlapAdd method change the pitch alone until
    // some are added. Sound, pulses and pitch are still null at this point.
    me->duration = DurationTier_create(tmin, tmax);
    if (!me->duration)
        return nullptr;
    return me;
}

Owned<Manipulation> Sound_to_Manipulation(const Sound &me, double timeStep, double minimumPitch, double maximumPitch) {
    auto thee = Manipulation_create(me.xmin, me.xmax);
    if (thee) {
        thee->sound = meanSubtracted(me);
        if (thee->sound) {
            // The pitch is measured in the stored copy, the same samples in which the pulses are
            // then sought. Whichever step fails, control falls through to the one message at the
            // end.
            auto pitch = Sound_to_Pitch(*thee->sound, timeStep, minimumPitch, maximumPitch);
            if (pitch && addPulsesAndPitch(*thee, *pitch))
                return thee;
        }
    }
    return Melder_error("(Sound_to_Manipulation:) Not performed.");
}

Owned<Manipulation> Sound_Pitch_to_Manipulation(const Sound &sound, const Pitch &pitch) {
    auto thee = Manipulation_create(sound.xmin, sound.xmax);
    // The order of the conditions matters: the assignment must come before addPulsesAndPitch,
    // which reads the stored sound, and a failed copy stops the chain there.
    if (thee && (thee->sound = meanSubtracted(sound)) && addPulsesAndPitch(*thee, pitch))
        return thee;
    return Melder_error("(Sound_Pitch_to_Manipulation:) Not performed.");
}

bool Manipulation_replaceOriginalSound(Manipulation &me, const Sound &sound) {
    auto copy = meanSubtracted(sound);
    if (!copy)
        return false;
    // Pulses, pitch and duration stay as they were, even if they were made from another sound; a
    // caller who wants them to match has to replace them too.
    me.sound = std::move(copy);
    me.lpc.reset();  // it was made from the old sound
    return true;
}

bool Manipulation_replacePulses(Manipulation &me, const PointProcess &pulses) {
    auto copy = Data_copy(pulses);
    if (!copy)
        return false;
    // The LPC can stay, because it depends on the sound alone; the pulses enter only when its
    // source is made.
    me.pulses = std::move(copy);
    return true;
}

bool Manipulation_replacePitchTier(Manipulation &me, const PitchTier &pitch) {
    auto copy = Data_copy(pitch);
    if (!copy)
        return false;
    me.pitch = std::move(copy);
    return true;
}

// A tier without points is allowed and switches the overlapAdd method back to changing the pitch
// alone.
bool Manipulation_replaceDurationTier(Manipulation &me, const DurationTier &duration) {
    auto copy = Data_copy(duration);
    if (!copy)
        return false;
    me.duration = std::move(copy);
    return true;
}

Owned<Sound> Manipulation_to_Sound(Manipulation &me, Manipulation_Method method) {
    // The switch is on the number, because some codes handled here have no enumerator, and an
    // unlisted one must reach the default.
    switch (static_cast<int>(method)) {
    case 2:
    case 3:
        if (!me.pulses)
            return Melder_error("Cannot synthesize PSOLA without pulses analysis.");
        // A copy goes in, because pulsesToSound takes over the pulses it gets and the Manipulation
        // must keep its own.
        return pulsesToSound(Data_copy(*me.pulses), method == Manipulation_Method::pulsesHum);
    case 4:
    case 5:
        if (!me.pitch)
            return Melder_error("Cannot synthesize pitch manipulation without pitch manipulation.");
        // The analysed pulses play no part here, so the voiceless gaps of the original are not
        // taken over.
        return pulsesToSound(PitchTier_to_PointProcess(*me.pitch), method == Manipulation_Method::pitchHum);
    case 6:
    case 7:
        if (!me.pulses)
            return Melder_error("Cannot synthesize this without pulses analysis.");
        if (!me.pitch)
            return Melder_error("Cannot synthesize this without pitch manipulation.");
        // The analysed pulses decide where there is voicing: a gap between them longer than the
        // maximum period counts as voiceless. The pitch tier decides how close the new pulses are
        // within the voiced stretches.
        return pulsesToSound(PitchTier_Point_to_PointProcess(*me.pitch, *me.pulses, Manipulation_maximumPeriod),
                             method == Manipulation_Method::pulsesPitchHum);
    case 8:
        if (!canOverlapAdd(me))
            return nullptr;
        return notPerformed(overlapAddPitchOnly(me));
    case 9:
    case 10:
    case 12:
    case 14: return nullptr;
    case 11:
        // Takes the object as non-const, since this may store a new LPC in it.
        if (!ensureLpc(me))
            return nullptr;
        if (!me.pulses)
            return Melder_error("Cannot synthesize this without pulses analysis.");
        return lpcResynthesis(me, Data_copy(*me.pulses));
    case 13:
        if (!ensureLpc(me))
            return nullptr;
        if (!me.pitch)
            return Melder_error("Cannot synthesize pitch manipulation without pitch manipulation.");
        if (!me.pulses)
            return Melder_error("Cannot synthesize pitch manipulation without pulses.");
        return lpcResynthesis(me, PitchTier_Point_to_PointProcess(*me.pitch, *me.pulses, Manipulation_maximumPeriod));
    default:  // overlap-add
        // A tier without points gives no relative duration to work with, so the pitch method takes
        // over. It makes its own checks of the sound, pulses and pitch.
        if (!me.duration || me.duration->numberOfPoints() == 0)
            return Manipulation_to_Sound(me, Manipulation_Method::overlapAddPitch);
        if (!canOverlapAdd(me))
            return nullptr;
        return notPerformed(Sound_PointProcess_PitchTier_DurationTier_to_Sound(
            *me.sound, *me.pulses, me.pitch.get(), *me.duration, Manipulation_maximumPeriod));
    }
}

bool Manipulation_play(Manipulation &me, Manipulation_Method method) {
    auto played = Manipulation_to_Sound(me, method);
    if (!played)
        return false;
    Sound_play(*played);
    return true;
}

bool Manipulation_playPart(Manipulation &me, double tmin, double tmax, Manipulation_Method method) {
    // These methods keep the timing of the original, so the same times can be cut from the result.
    // Overlap-add with a duration tier moves them: with a constant factor of 2 and a start at 0,
    // the part from 1 to 2 s ends up at 2 to 4 s. There the part is marked by silence around it
    // instead.
    if (method != Manipulation_Method::overlapAdd) {
        auto played = Manipulation_to_Sound(me, method);
        if (!played)
            return false;
        Sound_playPart(*played, tmin, tmax);
        return true;
    }
    if (!me.sound)
        return Melder_error("Cannot synthesize PSOLA without a sound.");
    auto part = Data_copy(*me.sound);
    if (!part)
        return false;
    auto samples = part->z[1];
    // The limits keep both loops within 1..nx. A tmin before the first sample leaves the first
    // loop empty, and one after the last sample silences everything. A sample exactly at tmin or
    // tmax is silenced too.
    const long lastBefore = std::min(Sampled_getIndexAtOrBeforeX(*part, tmin), part->nx);
    const long firstAfter = std::max(Sampled_getIndexAtOrAfterX(*part, tmax), 1L);
    for (long i = 1; i <= lastBefore; ++i)
        samples[i] = 0.0f;
    for (long i = firstAfter; i <= part->nx; ++i)
        samples[i] = 0.0f;
    Owned<Sound> played;
    {
        // The silenced copy takes the place of the sound for this one synthesis, with pulses,
        // pitch and duration unchanged. The original returns at the end of the block, also after a
        // failure, and so before anything is played. Overlap-add does not make an LPC, so none can
        // be cached from the silenced copy.
        ScopedValue<Owned<Sound>> standIn(me.sound, std::move(part));
        played = Manipulation_to_Sound(me, method);
    }
    if (!played)
        return false;
    const auto result = played->z[1];
    long first = 1, last = played->nx;
    // The comparison of first and last in both loops stops them when the whole result is 0; first
    // then ends up beyond last.
    while (first <= last && result[first] == 0.0f)
        ++first;
    while (last >= first && result[last] == 0.0f)
        --last;
    if (first <= last)  // a silent result plays nothing
        Sound_playPart(*played, played->x1 + (first - 1.5) * played->dx, played->x1 + (last - 0.5) * played->dx);
    return true;
}

Owned<Manipulation> Manipulation_AnyTier_to_Manipulation(const Manipulation &me, const AnyTier &tier) {
    if (!me.pitch) {
        Melder_error("The Manipulation has no pitch tier.");
    } else if (auto thee = Data_copy(me)) {
        // The values come from the old contour and the times from the tier, whose own values do
        // not enter the contour. The copy is changed and the given Manipulation is not; its sound
        // stays the same, so a copied LPC still fits.
        if (auto pitch = PitchTier_AnyTier_to_PitchTier(*me.pitch, tier)) {
            thee->pitch = std::move(pitch);
            return thee;
        }
    }
    return Melder_error("(Manipulation_AnyTier_to_Manipulation:) Not performed.");
}

bool Manipulation_writeToTextFileWithoutSound(Manipulation &me, const MelderFile &file) {
    // While the guard holds the sound, visitFields finds none and writes it as absent. The guard
    // puts it back on leaving, whether or not writing succeeded, which is why the Manipulation
    // cannot be const here.
    ScopedValue<Owned<Sound>> setAside(me.sound, nullptr);
    return Data_writeToTextFile(me, file);
}

bool Manipulation_writeToBinaryFileWithoutSound(Manipulation &me, const MelderFile &file) {
    ScopedValue<Owned<Sound>> setAside(me.sound, nullptr);
    return Data_writeToBinaryFile(me, file);
}

void Sound_PointProcess_fillVoiceless(Sound &source, const PointProcess &pulses) {
    const auto &t = pulses.t;
    double start = source.xmin;
    // Each round starts at the first pulse of a voiced stretch and fills the gap before it.
    // Suppose pulses lie at 0.100, 0.108 and 0.300 s, with only the last gap above the maximum
    // period: noise goes up to 0.095 s, from 0.113 to 0.295 s, and from 0.305 s to the end.
    for (long i = 1; i <= pulses.nt;) {
        fillWithNoise(source, start, t[i] - voicelessMargin);
        // The first step is taken unconditionally, so the outer loop advances even when a lone
        // pulse forms a stretch by itself. Afterwards i is the first pulse of the next stretch, or
        // nt + 1, and i - 1 is the last pulse of this one.
        for (++i; i <= pulses.nt && t[i] - t[i - 1] <= Manipulation_maximumPeriod; ++i) {
        }
        start = t[i - 1] + voicelessMargin;
    }
    // The gap after the last stretch has no pulse to end it. Without any pulses, start is still
    // xmin and the whole source becomes noise, if it is long enough.
    fillWithNoise(source, start, source.xmax);
}
