#include "analysis/Startup.h"

#include "analysis/formant/Formant.h"
#include "analysis/pitch/Pitch.h"
#include "analysis/pitch/PitchTier.h"
#include "analysis/pulses/PointProcess.h"
#include "analysis/series/Polynomial.h"
#include "analysis/series/Roots.h"
#include "analysis/spectrum/Spectrum.h"
#include "analysis/tiers/FormantTier.h"

void Analysis_initLibrary() {
    Thing_recognizeClassesByName({&classPitch, &classPointProcess, &classRealTier, &classPitchTier, &classSpectrum});
    Thing_recognizeClassesByName({&classPolynomial, &classRoots});
    Thing_recognizeClassesByName({&classFormant, &classFormantTier});
}
