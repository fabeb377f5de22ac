#pragma once

// Shimmer: the perturbation of the amplitudes of successive glottal periods. The amplitudes are those of an
// `AmplitudeTier`, made from pulses and their sound with one point per admissible period. A term counts when the
// periods between its points lie within shortestPeriod..longestPeriod (no test when the two are equal) and neither of
// two neighbouring amplitudes is more than maximumAmplitudeFactor times the other. Each measure is undefined when no
// term counts.

#include "analysis/tiers/AmplitudeTier.h"
#include "analysis/tiers/PointProcess.h"
#include "sound/Sound.h"

/// The root-mean-square of the samples in tmid - widthLeft .. tmid + widthRight, weighted by a Hann window that falls
/// to 0 at both ends (each half as wide as its side); undefined with fewer than 3 samples.
double Sound_getHannWindowedRms(const Sound &me, double tmid, double widthLeft, double widthRight);

/// On tmin..tmax (tmax <= tmin: the whole domain of the pulses), a point at every interior pulse of the range whose
/// periods before and after lie within shortestPeriod..longestPeriod and fit within maximumPeriodFactor (no test
/// when shortestPeriod == longestPeriod): the amplitude of that period (`Sound_getHannWindowedRms` over 0.2 of each
/// period), if it is above 0. Null without a message when the range holds fewer than 3 pulses.
[[nodiscard]] Owned<AmplitudeTier>
PointProcess_Sound_to_AmplitudeTier_period(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                           double shortestPeriod, double longestPeriod, double maximumPeriodFactor);

/// The mean absolute difference between neighbouring amplitudes, divided by the mean of all amplitudes but the last.
double AmplitudeTier_getShimmer_local(const AmplitudeTier &me, double shortestPeriod, double longestPeriod,
                                      double maximumAmplitudeFactor);
/// The mean of |20 log10 (a[k-1] / a[k])|, in dB.
double AmplitudeTier_getShimmer_local_dB(const AmplitudeTier &me, double shortestPeriod, double longestPeriod,
                                         double maximumAmplitudeFactor);
/// The mean absolute difference between an amplitude and the mean of it and its neighbour on each side, divided by
/// the mean amplitude as in local.
double AmplitudeTier_getShimmer_apq3(const AmplitudeTier &me, double shortestPeriod, double longestPeriod,
                                     double maximumAmplitudeFactor);
/// The same with two neighbours on each side.
double AmplitudeTier_getShimmer_apq5(const AmplitudeTier &me, double shortestPeriod, double longestPeriod,
                                     double maximumAmplitudeFactor);
/// The same with five neighbours on each side.
double AmplitudeTier_getShimmer_apq11(const AmplitudeTier &me, double shortestPeriod, double longestPeriod,
                                      double maximumAmplitudeFactor);
/// Three times apq3.
double AmplitudeTier_getShimmer_dda(const AmplitudeTier &me, double shortestPeriod, double longestPeriod,
                                    double maximumAmplitudeFactor);

// The same measures of the period amplitudes of pulses in a sound (`PointProcess_Sound_to_AmplitudeTier_period`),
// over tmin..tmax; undefined when that tier cannot be made.
double PointProcess_Sound_getShimmer_local(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                           double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                                           double maximumAmplitudeFactor);
double PointProcess_Sound_getShimmer_local_dB(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                              double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                                              double maximumAmplitudeFactor);
double PointProcess_Sound_getShimmer_apq3(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                          double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                                          double maximumAmplitudeFactor);
double PointProcess_Sound_getShimmer_apq5(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                          double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                                          double maximumAmplitudeFactor);
double PointProcess_Sound_getShimmer_apq11(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                           double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                                           double maximumAmplitudeFactor);
double PointProcess_Sound_getShimmer_dda(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                         double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                                         double maximumAmplitudeFactor);
/// All six from one amplitude tier.
void PointProcess_Sound_getShimmer_multi(const PointProcess &me, const Sound &sound, double tmin, double tmax,
                                         double shortestPeriod, double longestPeriod, double maximumPeriodFactor,
                                         double maximumAmplitudeFactor, double &local, double &local_dB, double &apq3,
                                         double &apq5, double &apq11, double &dda);
