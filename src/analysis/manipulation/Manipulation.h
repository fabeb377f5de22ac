#pragma once

// `Manipulation`, what it takes to change the pitch and timing of a recorded utterance and to hear the result: the
// original sound, its glottal pulses, a pitch contour to impose and a duration contour; resynthesised by overlap-add,
// as pulse trains or hums, or by linear prediction.

#include "analysis/formant/Formant.h"
#include "analysis/intensity/Intensity.h"
#include "analysis/lpc/LPC.h"
#include "analysis/pitch/Pitch.h"
#include "analysis/tiers/DurationTier.h"
#include "analysis/tiers/FormantTier.h"
#include "analysis/tiers/IntensityTier.h"
#include "analysis/tiers/PitchTier.h"
#include "analysis/tiers/PointProcess.h"
#include "sound/Function.h"
#include "sound/Image.h"
#include "sound/Sound.h"
#include "sys/files/MelderFile.h"

extern const ClassRecord classManipulation;

/// Every object may be absent. The dummy fields are kept in files and not used.
struct Manipulation : Function {
    THING_CLASS(Manipulation)
    Owned<Sound> sound;          ///< the original, its mean subtracted
    Owned<PointProcess> pulses;  ///< the glottal pulses of the original
    Owned<PitchTier> pitch;      ///< the pitch contour to impose
    Owned<IntensityTier> dummyIntensity;
    Owned<DurationTier> duration;   ///< relative durations; empty on creation
    Owned<Image> dummySpectrogram;  ///< files always say it is absent
    Owned<FormantTier> dummyFormantTier;
    Owned<Data> dummy1, dummy2, dummy3;
    double dummy10 = 0.0;
    Owned<Pitch> dummyPitchAnalysis;
    double dummy11 = 0.0, dummy12 = 0.0;
    Owned<Intensity> dummyIntensityAnalysis;
    Owned<Formant> dummyFormantAnalysis;
    int dummy4 = 0;
    double dummy5 = 0.0, dummy6 = 0.0, dummy7 = 0.0, dummy8 = 0.0, dummy9 = 0.0;
    /// The linear-prediction analysis of the sound, made by the first resynthesis that needs it; not in files.
    Owned<LPC> lpc;

    Manipulation() = default;
    /// Copies every object that is there, the LPC included.
    Manipulation(const Manipulation &other);
    Manipulation &operator=(const Manipulation &other);
    Manipulation(Manipulation &&) = default;
    Manipulation &operator=(Manipulation &&) = default;
    ~Manipulation() override;

    /// The existence of each object and its fields, by the layout version of the file: the sound, pulses and pitch
    /// always, the intensity tier from version 1, the duration tier from 2, the spectrogram, formant tier and three
    /// more from 3, the analyses and numbers from 4 (the Formant in its layout 1).
    void visitFields(FieldVisitor &v) override;
    /// The domain, and each object that is there as if it had been read alone.
    bool isConsistent() const override;
};

/// The resynthesis methods, with their codes.
enum class Manipulation_Method : int {
    overlapAdd = 1,       ///< pitch and duration by overlap-add; without duration points as `overlapAddPitch`
    pulses = 2,           ///< a pulse train at the analysed pulses
    pulsesHum = 3,        ///< a hum at the analysed pulses
    pitch = 4,            ///< a pulse train at pulses made from the pitch tier alone
    pitchHum = 5,         ///< a hum at those pulses
    pulsesPitch = 6,      ///< a pulse train at pulses of the pitch tier within the voiced parts of the pulses
    pulsesPitchHum = 7,   ///< a hum at those pulses
    overlapAddPitch = 8,  ///< pitch only by overlap-add
    lpcResynthesis = 11,  ///< the analysed pulses, and noise where voiceless, filtered by the LPC
    lpcPitch = 13,        ///< pulses of the pitch tier, and noise where voiceless, filtered by the LPC
};

/// With that domain and an empty duration tier.
[[nodiscard]] Owned<Manipulation> Manipulation_create(double tmin, double tmax);
/// The sound with its mean subtracted, its pulses (cross-correlation) and pitch tier from `Sound_to_Pitch` with these
/// settings. Null after "(Sound_to_Manipulation:) Not performed.".
[[nodiscard]] Owned<Manipulation> Sound_to_Manipulation(const Sound &me, double timeStep, double minimumPitch,
                                                        double maximumPitch);
/// The same with this Pitch. Null after "(Sound_Pitch_to_Manipulation:) Not performed.".
[[nodiscard]] Owned<Manipulation> Sound_Pitch_to_Manipulation(const Sound &sound, const Pitch &pitch);

// Replacing a part by a copy of an object: the old part goes only once the copy is made. The sound's copy has its
// mean subtracted; replacing the sound forgets the linear-prediction analysis.
[[nodiscard]] bool Manipulation_replaceOriginalSound(Manipulation &me, const Sound &sound);
[[nodiscard]] bool Manipulation_replacePulses(Manipulation &me, const PointProcess &pulses);
[[nodiscard]] bool Manipulation_replacePitchTier(Manipulation &me, const PitchTier &pitch);
[[nodiscard]] bool Manipulation_replaceDurationTier(Manipulation &me, const DurationTier &duration);

/// The resynthesis by the method's code (any code not listed works as `overlapAdd`; 9, 10, 12 and 14 give null
/// without a message). Null after a message when a part that the method needs is absent ("Cannot synthesize PSOLA
/// without original sound." and the like) or the resynthesis failed.
[[nodiscard]] Owned<Sound> Manipulation_to_Sound(Manipulation &me, Manipulation_Method method);

/// Resynthesises and plays the whole result. False when there was none.
[[nodiscard]] bool Manipulation_play(Manipulation &me, Manipulation_Method method);
/// Resynthesises and plays tmin..tmax: overlap-add from a copy of the sound that is silent outside the part, played
/// from its first to its last sample that is not 0 (nothing if all are); other methods play that part of the result.
[[nodiscard]] bool Manipulation_playPart(Manipulation &me, double tmin, double tmax, Manipulation_Method method);

/// A copy whose pitch tier holds the pitch contour's values at the times of the tier's points. Null after
/// "(Manipulation_AnyTier_to_Manipulation:) Not performed.", also when there is no pitch tier or it is empty.
[[nodiscard]] Owned<Manipulation> Manipulation_AnyTier_to_Manipulation(const Manipulation &me, const AnyTier &tier);

/// An object text file or binary file in which the sound is absent; the Manipulation keeps its sound either way.
[[nodiscard]] bool Manipulation_writeToTextFileWithoutSound(Manipulation &me, const MelderFile &file);
[[nodiscard]] bool Manipulation_writeToBinaryFileWithoutSound(Manipulation &me, const MelderFile &file);

/// Fills the stretches of the source that lie more than 5 ms outside the voiced stretches of the pulses (pulses at
/// most `Manipulation_maximumPeriod` apart) with Gaussian noise of standard deviation 0.3, when they hold at least 12
/// samples.
void Sound_PointProcess_fillVoiceless(Sound &source, const PointProcess &pulses);
