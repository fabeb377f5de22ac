/*
 * Runs a pitch analysis with its voicing threshold and costs at zero, then converts the strength
 * of each frame's first candidate to dB. The two public functions differ only in the pitch method
 * that they hand to the shared helper, and a null from any step ends the work with null.
 */
#include "analysis/harmonicity/SoundToHarmonicity.h"

#include "analysis/pitch/SoundToPitch.h"

namespace {

// The ceiling follows from the sampling period: a dx of 1/44100 s gives 22050 Hz.
Owned<Harmonicity> fromPitch(const Sound &me, double timeStep, double minimumPitch, double silenceThreshold,
                             double periodsPerWindow, Pitch_Method method) {
    // Every candidate counts: no voicing threshold and no costs, with the Nyquist frequency as the ceiling.
    const PitchSettings settings{.timeStep = timeStep,
                                 .floor = minimumPitch,
                                 .periodsPerWindow = periodsPerWindow,
                                 .method = method,
                                 .silenceThreshold = silenceThreshold,
                                 .voicingThreshold = 0.0,
                                 .octaveCost = 0.0,
                                 .octaveJumpCost = 0.0,
                                 .voicedUnvoicedCost = 0.0,
                                 .ceiling = 0.5 / me.dx};
    auto pitch = Sound_to_Pitch_general(me, settings);
    if (!pitch)
        return nullptr;
    // The time domain is the sound's, but the frames are those that the pitch analysis chose, so
    // frame i here matches frame i there.
    auto thee = Harmonicity_create(me.xmin, me.xmax, pitch->nx, pitch->dx, pitch->x1);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= pitch->nx; ++i) {
        // A frequency of 0 means no periodicity and is tested first, so that the strength of such
        // a candidate is not taken for a ratio. A periodic candidate of strength 0.99 gives 20.0
        // dB.
        const Pitch_Candidate &best = pitch->frame[i].candidate[1];
        thee->z[1][i] =
            best.frequency == 0.0 ? Harmonicity_SILENT : static_cast<float>(Harmonicity_fromStrength(best.strength));
    }
    return thee;
}

}  // namespace

Owned<Harmonicity> Sound_to_Harmonicity_ac(const Sound &me, double timeStep, double minimumPitch,
                                           double silenceThreshold, double periodsPerWindow) {
    return fromPitch(me, timeStep, minimumPitch, silenceThreshold, periodsPerWindow, Pitch_Method::AC_GAUSS);
}

Owned<Harmonicity> Sound_to_Harmonicity_cc(const Sound &me, double timeStep, double minimumPitch,
                                           double silenceThreshold, double periodsPerWindow) {
    return fromPitch(me, timeStep, minimumPitch, silenceThreshold, periodsPerWindow, Pitch_Method::FCC_ACCURATE);
}
