#include "analysis/Startup.h"

#include "analysis/pitch/Pitch.h"
#include "analysis/pitch/PitchTier.h"
#include "analysis/pulses/PointProcess.h"
#include "analysis/tiers/AmplitudeTier.h"

void Analysis_initLibrary() {
    Thing_recognizeClassesByName({&classPitch, &classPointProcess, &classRealTier, &classPitchTier});
    Thing_recognizeClassesByName({&classAmplitudeTier});
}
