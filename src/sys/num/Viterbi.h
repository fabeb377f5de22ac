#pragma once

// The path of least cost through a sequence of frames, choosing one candidate in each frame: the sum of the costs of
// the chosen candidates and of the transitions between them is least. All knowledge of what a candidate is stays with
// the caller's cost functions.

#include <functional>

/// The one-track search. Frame iframe = 1..numberOfFrames offers getNumberOfCandidates(iframe) candidates, between 1
/// and maxnCandidates. getTransitionCost(iframe, icand1, icand2) is the cost of going from candidate icand1 of frame
/// iframe − 1 to candidate icand2 of frame iframe. putResult(iframe, icand) receives the chosen candidate of each
/// frame, from the last frame back to the first. Of paths with equal costs, the one with the lowest candidate numbers
/// from the last frame backwards wins; where every way into a candidate costs infinity or NaN, the path comes from
/// candidate 1. False after a message if memory runs out.
[[nodiscard]] bool NUMviterbi(long numberOfFrames, long maxnCandidates,
                              const std::function<long(long iframe)> &getNumberOfCandidates,
                              const std::function<double(long iframe, long icand)> &getLocalCost,
                              const std::function<double(long iframe, long icand1, long icand2)> &getTransitionCost,
                              const std::function<void(long iframe, long icand)> &putResult);

/// The search for numberOfTracks tracks that do not cross: in every frame track 1 takes a lower candidate than track
/// 2, and so on, out of the same numberOfCandidates candidates. The costs are summed over the tracks; putResult is
/// called for every frame from the last to the first, and within a frame for tracks 1..numberOfTracks. False after a
/// message if there are more tracks than candidates or more than ten million combinations, or memory runs out.
[[nodiscard]] bool
NUMviterbin(long numberOfFrames, long numberOfCandidates, int numberOfTracks,
            const std::function<double(long iframe, long icand, int itrack)> &getLocalCost,
            const std::function<double(long iframe, long icand1, long icand2, int itrack)> &getTransitionCost,
            const std::function<void(long iframe, long icand, int itrack)> &putResult);

/// The binomial coefficient "n over k", as a product of doubles.
double NUMbinomial(long n, long k);
