/*
 * Registers the class records of the acoustic analyses in three calls, so that objects in a file
 * can be matched to their classes by name.
 */
#include "analysis/Startup.h"

#include "analysis/auditory/Cochleagram.h"
#include "analysis/auditory/Excitation.h"
#include "analysis/formant/Formant.h"
#include "analysis/harmonicity/Harmonicity.h"
#include "analysis/intensity/Intensity.h"
#include "analysis/lpc/LPC.h"
#include "analysis/manipulation/Manipulation.h"
#include "analysis/pitch/Pitch.h"
#include "analysis/series/OrthogonalSeries.h"
#include "analysis/series/Polynomial.h"
#include "analysis/series/Roots.h"
#include "analysis/series/Spline.h"
#include "analysis/spectrum/Ltas.h"
#include "analysis/spectrum/Spectrogram.h"
#include "analysis/spectrum/Spectrum.h"
#include "analysis/tiers/AmplitudeTier.h"
#include "analysis/tiers/DurationTier.h"
#include "analysis/tiers/FormantTier.h"
#include "analysis/tiers/IntensityTier.h"
#include "analysis/tiers/PitchTier.h"
#include "analysis/tiers/PointProcess.h"
#include "analysis/vocaltract/VocalTract.h"

void Analysis_initLibrary() {
    // The records are passed by address and are global objects, so they last as long as the
    // program. The general classRealTier and classRealPoint are listed beside the specific tiers
    // and points.
    Thing_recognizeClassesByName({&classPitch, &classPointProcess, &classRealTier, &classPitchTier, &classDurationTier,
                                  &classIntensityTier, &classAmplitudeTier, &classFormantTier, &classRealPoint,
                                  &classFormantPoint});
    Thing_recognizeClassesByName({&classIntensity, &classHarmonicity, &classSpectrum, &classSpectrogram, &classLtas,
                                  &classFormant, &classExcitation, &classCochleagram, &classManipulation});
    // A new analysis class that is to be read from files must be added to one of these lists,
    // since nothing here finds classes by itself.
    Thing_recognizeClassesByName({&classPolynomial, &classLegendreSeries, &classChebyshevSeries, &classMSpline,
                                  &classISpline, &classRoots, &classLPC, &classVocalTract});
}
