#include "analysis/Startup.h"

#include "analysis/pitch/Pitch.h"
#include "analysis/pitch/PitchTier.h"
#include "analysis/pulses/PointProcess.h"
#include "analysis/spectrum/Ltas.h"
#include "analysis/spectrum/Spectrogram.h"
#include "analysis/spectrum/Spectrum.h"

void Analysis_initLibrary() {
    Thing_recognizeClassesByName({&classPitch, &classPointProcess, &classRealTier, &classPitchTier, &classSpectrum,
                                  &classSpectrogram, &classLtas});
}
