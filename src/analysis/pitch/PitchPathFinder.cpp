#include "analysis/pitch/PitchPathFinder.h"

#include <cmath>
#include <utility>

namespace {

/// What the forward pass starts every candidate's best score from.
constexpr float lowestScore = -10.0f;

struct PathCosts {
    double silenceThreshold, voicingThreshold, octaveCost, octaveJumpCost, voicedUnvoicedCost, ceiling, ceiling2;
};

/// The local score of every candidate, and the base-2 logarithm of every voiced frequency for the transitions.
void computeLocalScores(const Pitch &me, const PathCosts &costs, Array2D<float> &delta, Array2D<double> &log2f) {
    for (long i = 1; i <= me.nx; ++i) {
        const Pitch_Frame &frame = me.frame[i];
        double unvoicedStrength =
            costs.silenceThreshold <= 0.0
                ? 0.0
                : 2.0 - frame.intensity / (costs.silenceThreshold / (1.0 + costs.voicingThreshold));
        unvoicedStrength = costs.voicingThreshold + (unvoicedStrength > 0.0 ? unvoicedStrength : 0.0);
        for (long k = 1; k <= frame.nCandidates; ++k) {
            const Pitch_Candidate &candidate = frame.candidate[k];
            const bool voiceless = candidate.frequency == 0.0 || candidate.frequency > costs.ceiling2;
            delta[i][k] = static_cast<float>(
                voiceless ? unvoicedStrength
                          : candidate.strength - costs.octaveCost * std::log2(costs.ceiling / candidate.frequency));
            log2f[i][k] = candidate.frequency > 0.0 ? std::log2(candidate.frequency) : 0.0;
        }
    }
}

/// Turns the local scores into the best accumulated score of a path ending in each candidate, with its predecessor.
/// Here a frequency exactly at ceiling2 counts as voiceless, although its local score was voiced.
void forwardPass(const Pitch &me, const PathCosts &costs, Array2D<float> &delta, const Array2D<double> &log2f,
                 Array2D<long> &psi) {
    for (long i = 2; i <= me.nx; ++i) {
        const Pitch_Frame &previousFrame = me.frame[i - 1], &frame = me.frame[i];
        const auto previousDelta = delta[i - 1], thisDelta = delta[i];
        for (long k2 = 1; k2 <= frame.nCandidates; ++k2) {
            const double f2 = frame.candidate[k2].frequency;
            const bool unvoiced2 = f2 <= 0.0 || f2 >= costs.ceiling2;
            float best = lowestScore;
            long place = 0;
            for (long k1 = 1; k1 <= previousFrame.nCandidates; ++k1) {
                const double f1 = previousFrame.candidate[k1].frequency;
                const bool unvoiced1 = f1 <= 0.0 || f1 >= costs.ceiling2;
                const double cost = unvoiced1 != unvoiced2 ? costs.voicedUnvoicedCost
                                    : unvoiced1            ? 0.0
                                                : costs.octaveJumpCost * std::fabs(log2f[i - 1][k1] - log2f[i][k2]);
                const float value = static_cast<float>((previousDelta[k1] - cost) + thisDelta[k2]);
                if (value > best) {
                    best = value;
                    place = k1;
                }
            }
            thisDelta[k2] = best;
            psi[i][k2] = place;
        }
    }
}

/// Moves the candidates of the best path to the first places, from the last frame back. A candidate that no path
/// reached above the lowest score has no predecessor; the frames before it keep their order.
void backtrack(Pitch &me, const Array2D<float> &delta, const Array2D<long> &psi) {
    const Pitch_Frame &last = me.frame[me.nx];
    long place = 1;
    for (long k = 2; k <= last.nCandidates; ++k)
        if (delta[me.nx][k] > delta[me.nx][place])
            place = k;
    for (long i = me.nx; i >= 1 && place != 0; --i) {
        Pitch_Frame &frame = me.frame[i];
        std::swap(frame.candidate[1], frame.candidate[place]);
        place = psi[i][place];
    }
}

/// Frames whose path candidate lies between the ceiling and twice the ceiling become unvoiced.
void pullFormantsOut(Pitch &me, double ceiling, double ceiling2) {
    for (long i = me.nx; i >= 1; --i) {
        Pitch_Frame &frame = me.frame[i];
        const double f = frame.candidate[1].frequency;
        if (!(f > ceiling && f <= ceiling2))
            continue;
        for (long k = 2; k <= frame.nCandidates; ++k)
            if (frame.candidate[k].frequency == 0.0) {
                std::swap(frame.candidate[1], frame.candidate[k]);
                break;
            }
    }
}

}  // namespace

bool Pitch_pathFinder(Pitch &me, double silenceThreshold, double voicingThreshold, double octaveCost,
                      double octaveJumpCost, double voicedUnvoicedCost, double ceiling, bool pullFormants) {
    const double timeStepCorrection = 0.01 / me.dx;
    const PathCosts costs{silenceThreshold,
                          voicingThreshold,
                          octaveCost,
                          octaveJumpCost * timeStepCorrection,
                          voicedUnvoicedCost * timeStepCorrection,
                          ceiling,
                          pullFormants ? 2.0 * ceiling : ceiling};
    me.ceiling = ceiling;
    const long maxnCandidates = Pitch_getMaxnCandidates(me);
    if (me.nx < 1)
        return true;
    Array2D<float> delta;
    Array2D<double> log2f;
    Array2D<long> psi;
    if (!delta.allocate(me.nx, maxnCandidates) || !log2f.allocate(me.nx, maxnCandidates) ||
        !psi.allocate(me.nx, maxnCandidates))
        return false;
    computeLocalScores(me, costs, delta, log2f);
    forwardPass(me, costs, delta, log2f, psi);
    backtrack(me, delta, psi);
    if (costs.ceiling2 > ceiling)
        pullFormantsOut(me, ceiling, costs.ceiling2);
    return true;
}
