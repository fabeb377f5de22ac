#pragma once

// Small operations on stretches of samples, which the filter-bank, linear-prediction and pitch algorithms apply
// frame by frame.

#include "sound/Sound.h"

/// me[i] ×= thee[i] for the samples that both have: their number.
long Sounds_multiplyInPlace(Sound &me, const Sound &thee);
/// thee[k] = me[i0 + k - 1] for all thy samples, i0 my sample nearest to the time; 0 where that lies outside me.
void Sound_copySamplesInto(const Sound &me, Sound &thee, double time);
/// sqrt(Σ x²) dx / (xmax - xmin).
double Sound_power(const Sound &me);
/// The mean of the samples from the one nearest to fromTime to the one nearest to toTime (clamped into 1..nx);
/// 0 if fromTime > toTime or no sample is left.
double Sound_localMean(const Sound &me, double fromTime, double toTime);
/// The largest |x - reference| over the same samples; -1e38 if fromTime > toTime or no sample is left.
double Sound_localPeak(const Sound &me, double fromTime, double toTime, double reference);
/// The correlation coefficient of the stretches of `duration` that start at the samples nearest to t1 and t2 (the
/// earlier first), shortened to the samples there are; 0 if nothing is left or either stretch is constant.
double Sound_correlateParts(const Sound &me, double t1, double t2, double duration);
