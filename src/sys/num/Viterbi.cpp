/*
 * A single dynamic-programming search serves both entry points. The one-track search runs forward
 * through the frames, storing for each candidate its best score and the predecessor that gave it,
 * and then walks back from the best final candidate to report the path. The multi-track search
 * lists every increasing choice of candidates, treats each choice as one combined candidate whose
 * costs are sums over the tracks, and hands these to the one-track search. Frames, candidates,
 * tracks and combinations are all numbered from 1.
 */
#include "sys/num/Viterbi.h"

#include "sys/Array2D.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

// Scores are negated costs, and the search maximises them: delta[iframe][icand] is the best score of a path that ends
// in that candidate, psi[iframe][icand] the candidate of the previous frame on that path.

bool NUMviterbi(long numberOfFrames, long maxnCandidates, const std::function<long(long iframe)> &getNumberOfCandidates,
                const std::function<double(long iframe, long icand)> &getLocalCost,
                const std::function<double(long iframe, long icand1, long icand2)> &getTransitionCost,
                const std::function<void(long iframe, long icand)> &putResult) {
    // Without frames no callback is called, and the later look at the last frame would have no row
    // to read.
    if (numberOfFrames < 1)
        return true;
    Array2D<double> delta;
    Array2D<long> psi;
    Array<long> numberOfCandidates;
    if (!delta.allocate(numberOfFrames, maxnCandidates) || !psi.allocate(numberOfFrames, maxnCandidates) ||
        !numberOfCandidates.allocate(numberOfFrames))
        return false;

    for (long iframe = 1; iframe <= numberOfFrames; ++iframe) {
        const long n = numberOfCandidates[iframe] = getNumberOfCandidates(iframe);
        Melder_assert(n >= 1 && n <= maxnCandidates);
        for (long icand = 1; icand <= n; ++icand)
            delta[iframe][icand] = -getLocalCost(iframe, icand);
    }
    // The scores are updated in place: until the maximum is stored, delta[iframe][icand2] still
    // holds only the negated local cost. The previous frame must therefore be complete before this
    // one starts. With previous scores -3 and -1, local cost 2 and transition costs 0 and 4, the
    // values are -5 and -7, so candidate 1 is the predecessor and -5 the new score.
    for (long iframe = 2; iframe <= numberOfFrames; ++iframe) {
        for (long icand2 = 1; icand2 <= numberOfCandidates[iframe]; ++icand2) {
            // If no value exceeds this floor, the floor itself becomes the score, so an infinity
            // or NaN is not carried into the next frame.
            double maximum = -1e300;
            long place = 1;
            for (long icand1 = 1; icand1 <= numberOfCandidates[iframe - 1]; ++icand1) {
                const double value =
                    delta[iframe - 1][icand1] + delta[iframe][icand2] - getTransitionCost(iframe, icand1, icand2);
                if (value > maximum) {
                    maximum = value;
                    place = icand1;
                }
            }
            delta[iframe][icand2] = maximum;
            psi[iframe][icand2] = place;
        }
    }

    long place = 1;
    for (long icand = 2; icand <= numberOfCandidates[numberOfFrames]; ++icand)
        if (delta[numberOfFrames][icand] > delta[numberOfFrames][place])
            place = icand;
    // The path can only be read backwards, because psi tells where a candidate came from and not
    // where it leads.
    for (long iframe = numberOfFrames; iframe >= 1; --iframe) {
        putResult(iframe, place);
        place = psi[iframe][place];
    }
    // An error that is pending by now, for instance one raised in a callback, makes the result
    // false even though putResult has already been called for every frame.
    return !Melder_hasError();
}

bool NUMviterbin(long numberOfFrames, long numberOfCandidates, int numberOfTracks,
                 const std::function<double(long iframe, long icand, int itrack)> &getLocalCost,
                 const std::function<double(long iframe, long icand1, long icand2, int itrack)> &getTransitionCost,
                 const std::function<void(long iframe, long icand, int itrack)> &putResult) {
    Melder_assert(numberOfTracks >= 1);
    if (numberOfTracks > numberOfCandidates)
        return Melder_error("(NUMviterbin:) Number of tracks ({}) should not exceed number of candidates ({}).",
                            numberOfTracks, numberOfCandidates);
    // The number is compared with the limit as a double, before it becomes a long, so that a huge
    // count cannot overflow the integer. The test above also guarantees that the binomial gets no
    // k greater than n.
    const double numberOfCombinations = NUMbinomial(numberOfCandidates, numberOfTracks);
    if (numberOfCombinations > 1e7)
        return Melder_error("(NUMviterbin:) Unrealistically high number of combinations ({}).",
                            NUMtruncate(numberOfCombinations));
    const long ncomb = NUMtruncate(numberOfCombinations);

    // Every increasing choice of candidates for the tracks, in lexicographic order.
    Array2D<long> combinations;
    Array<long> candidate;
    if (!combinations.allocate(ncomb, numberOfTracks) || !candidate.allocate(numberOfTracks))
        return false;
    for (int itrack = 1; itrack <= numberOfTracks; ++itrack)
        candidate[itrack] = itrack;
    long jcomb = 0;
    for (bool more = true; more;) {
        ++jcomb;
        Melder_assert(jcomb <= ncomb);
        for (int itrack = 1; itrack <= numberOfTracks; ++itrack)
            combinations[jcomb][itrack] = candidate[itrack];
        more = false;
        // Finds the rightmost track that can still move up while leaving room for the tracks after
        // it, and packs those directly behind it. With 4 candidates and 2 tracks, after (1, 4)
        // track 2 would become 5, beyond its limit of 4; track 1 becomes 2, within its limit of 3,
        // and track 2 restarts at 3. The full order is 12, 13, 14, 23, 24, 34.
        for (int itrack = numberOfTracks; itrack >= 1; --itrack) {
            if (++candidate[itrack] <= numberOfCandidates - (numberOfTracks - itrack)) {
                for (int jtrack = itrack + 1; jtrack <= numberOfTracks; ++jtrack)
                    candidate[jtrack] = candidate[itrack] + (jtrack - itrack);
                more = true;
                break;
            }
        }
    }
    Melder_assert(jcomb == ncomb);

    // The lambdas may refer to the local combinations because the search calls them only before it
    // returns. The transition cost is asked for every pair of combinations in successive frames,
    // so time grows with the square of ncomb.
    return NUMviterbi(
        numberOfFrames, ncomb, [=](long) { return ncomb; },
        [&](long iframe, long icomb) {
            double cost = 0.0;
            for (int itrack = 1; itrack <= numberOfTracks; ++itrack)
                cost += getLocalCost(iframe, combinations[icomb][itrack], itrack);
            return cost;
        },
        [&](long iframe, long icomb1, long icomb2) {
            double cost = 0.0;
            for (int itrack = 1; itrack <= numberOfTracks; ++itrack)
                cost += getTransitionCost(iframe, combinations[icomb1][itrack], combinations[icomb2][itrack], itrack);
            return cost;
        },
        [&](long iframe, long icomb) {
            for (int itrack = 1; itrack <= numberOfTracks; ++itrack)
                putResult(iframe, combinations[icomb][itrack], itrack);
        });
}

// Uses the symmetry of n over k to keep the product short: 10 over 8 becomes 10 over 2, which is
// 10 · 9 / 2 = 45. For k = 0 both loops are skipped and the result is 1. k must lie between 0 and
// n.
double NUMbinomial(long n, long k) {
    if (k > n / 2)
        k = n - k;
    double result = 1.0;
    for (long i = 0; i < k; ++i)
        result *= static_cast<double>(n - i);
    for (long i = 2; i <= k; ++i)
        result /= static_cast<double>(i);
    return result;
}
