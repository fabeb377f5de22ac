#include "analysis/Startup.h"

#include "analysis/auditory/Cochleagram.h"
#include "analysis/auditory/Excitation.h"
#include "analysis/pitch/Pitch.h"
#include "analysis/pitch/PitchTier.h"
#include "analysis/pulses/PointProcess.h"

void Analysis_initLibrary() {
    Thing_recognizeClassesByName(
        {&classPitch, &classPointProcess, &classRealTier, &classPitchTier, &classExcitation, &classCochleagram});
}
