#include "analysis/Startup.h"

#include "analysis/harmonicity/Harmonicity.h"
#include "analysis/intensity/Intensity.h"
#include "analysis/intensity/IntensityTier.h"
#include "analysis/pitch/Pitch.h"
#include "analysis/pitch/PitchTier.h"
#include "analysis/pulses/PointProcess.h"
#include "analysis/spectrum/Ltas.h"
#include "analysis/spectrum/Spectrogram.h"
#include "analysis/spectrum/Spectrum.h"
#include "analysis/tiers/AmplitudeTier.h"
#include "analysis/tiers/DurationTier.h"

void Analysis_initLibrary() {
    Thing_recognizeClassesByName({&classPitch, &classPointProcess, &classRealTier, &classPitchTier, &classDurationTier,
                                  &classIntensity, &classIntensityTier, &classHarmonicity});
    Thing_recognizeClassesByName({&classSpectrum, &classSpectrogram, &classLtas});
    Thing_recognizeClassesByName({&classAmplitudeTier});
}
