#include "analysis/Startup.h"

#include "analysis/formant/Formant.h"
#include "analysis/harmonicity/Harmonicity.h"
#include "analysis/intensity/Intensity.h"
#include "analysis/intensity/IntensityTier.h"
#include "analysis/lpc/LPC.h"
#include "analysis/pitch/Pitch.h"
#include "analysis/pitch/PitchTier.h"
#include "analysis/pulses/PointProcess.h"
#include "analysis/series/OrthogonalSeries.h"
#include "analysis/series/Polynomial.h"
#include "analysis/series/Roots.h"
#include "analysis/series/Spline.h"
#include "analysis/spectrum/Ltas.h"
#include "analysis/spectrum/Spectrogram.h"
#include "analysis/spectrum/Spectrum.h"
#include "analysis/tiers/AmplitudeTier.h"
#include "analysis/tiers/DurationTier.h"

void Analysis_initLibrary() {
    Thing_recognizeClassesByName({&classPitch, &classPointProcess, &classRealTier, &classPitchTier, &classDurationTier,
                                  &classIntensity, &classIntensityTier, &classHarmonicity});
    Thing_recognizeClassesByName({&classAmplitudeTier});
    Thing_recognizeClassesByName({&classSpectrum, &classSpectrogram, &classLtas});
    Thing_recognizeClassesByName({&classPolynomial, &classLegendreSeries, &classChebyshevSeries, &classMSpline,
                                  &classISpline, &classRoots, &classLPC});
    Thing_recognizeClassesByName({&classFormant});
}
