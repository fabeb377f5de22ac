#include "analysis/Startup.h"

#include "analysis/formant/Formant.h"
#include "analysis/pitch/Pitch.h"
#include "analysis/pitch/PitchTier.h"
#include "analysis/pulses/PointProcess.h"

void Analysis_initLibrary() {
    Thing_recognizeClassesByName({&classFormant, &classPitch, &classPointProcess, &classRealTier, &classPitchTier});
}
