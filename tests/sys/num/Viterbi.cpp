/*
 * Compares the two Viterbi searches, for one track and for several tracks, with an exhaustive
 * search over small random lattices. The searches know their data only through callbacks, which
 * get the local cost, the transition cost and, for one track, the number of candidates in a frame;
 * a last callback receives the chosen path. Frames, candidates and tracks count from 1 in the
 * callbacks and from 0 in the vectors, hence the many subtractions of 1. Ties, impossible
 * transitions, and refused sizes with their error texts are tested as well.
 */
#include "sys/num/Viterbi.h"

#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// The costs of a chain of frames, each with its own number of candidates. The entry transition[f]
// leads from the frame before into frame f, so cost never reads transition[0].
struct Lattice {
    std::vector<long> counts;                                  ///< per frame, from frame 1 at [0]
    std::vector<std::vector<double>> local;                    ///< [frame − 1][icand − 1]
    std::vector<std::vector<std::vector<double>>> transition;  ///< [frame − 1][icand1 − 1][icand2 − 1]

    // Adds up the local costs and the transitions between neighbouring frames; the path holds
    // candidate numbers from 1.
    double cost(const std::vector<long> &path) const {
        double sum = 0.0;
        for (size_t f = 0; f < path.size(); ++f) {
            sum += local[f][path[f] - 1];
            if (f > 0)
                sum += transition[f][path[f - 1] - 1][path[f] - 1];
        }
        return sum;
    }
};

Lattice randomLattice(unsigned seed, long numberOfFrames, long maxnCandidates) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<long> count(1, maxnCandidates);
    std::uniform_real_distribution<double> uniform(0.0, 10.0);
    Lattice lattice;
    for (long f = 0; f < numberOfFrames; ++f) {
        const long n = count(generator);
        lattice.counts.push_back(n);
        lattice.local.emplace_back();
        for (long i = 0; i < n; ++i)
            lattice.local.back().push_back(uniform(generator));
        // There are rows for maxnCandidates even if the frame before has fewer candidates, so any
        // candidate number there is a valid row.
        lattice.transition.emplace_back(maxnCandidates, std::vector<double>(n));
        for (auto &row : lattice.transition.back())
            for (double &value : row)
                value = uniform(generator);
    }
    return lattice;
}

// Runs the search on a lattice and collects its answer. The callbacks read the lattice by
// reference, and the last one stores the candidate of each frame, in whatever order the frames
// arrive.
std::vector<long> bestPath(const Lattice &lattice, long maxnCandidates) {
    const long numberOfFrames = std::ssize(lattice.counts);
    std::vector<long> path(numberOfFrames);
    EXPECT_TRUE(NUMviterbi(
        numberOfFrames, maxnCandidates, [&](long iframe) { return lattice.counts[iframe - 1]; },
        [&](long iframe, long icand) { return lattice.local[iframe - 1][icand - 1]; },
        [&](long iframe, long icand1, long icand2) { return lattice.transition[iframe - 1][icand1 - 1][icand2 - 1]; },
        [&](long iframe, long icand) { path[iframe - 1] = icand; }));
    return path;
}

/// The least cost over every path, by trying them all.
double bruteForce(const Lattice &lattice) {
    std::vector<long> path(lattice.counts.size(), 1);
    double best = std::numeric_limits<double>::infinity();
    for (;;) {
        best = std::min(best, lattice.cost(path));
        size_t f = 0;
        // Counts like an odometer with the first frame as the fastest wheel. With counts 2 and 3
        // the paths are 11, 21, 12, 22, 13, 23; then both wheels turn back to 1, f reaches the end
        // and the least cost is returned.
        while (f < path.size() && ++path[f] > lattice.counts[f])
            path[f++] = 1;
        if (f == path.size())
            return best;
    }
}

}  // namespace

TEST(Viterbi, FindsThePathOfLeastCost) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        // The lengths run from 1 to 6 frames, so the exhaustive search tries at most 4^6 = 4096
        // paths.
        const Lattice lattice = randomLattice(seed, 1 + seed % 6, 4);
        const std::vector<long> path = bestPath(lattice, 4);
        // Checked first, and with ASSERT, because cost uses these numbers as indices.
        for (size_t f = 0; f < path.size(); ++f)
            ASSERT_TRUE(path[f] >= 1 && path[f] <= lattice.counts[f]);
        EXPECT_NEAR(lattice.cost(path), bruteForce(lattice), 1e-12) << seed;
    }
}

TEST(Viterbi, ChoosesTheLowestCandidateOfEqualPaths) {
    // Only the random numbers of candidates survive; the costs are overwritten below, so that all
    // paths cost the same.
    Lattice lattice = randomLattice(7, 5, 3);
    for (auto &frame : lattice.local)
        std::fill(frame.begin(), frame.end(), 1.0);
    for (auto &frame : lattice.transition)
        for (auto &row : frame)
            std::fill(row.begin(), row.end(), 2.0);
    EXPECT_EQ(bestPath(lattice, 3), std::vector<long>(5, 1));
}

TEST(Viterbi, SurvivesTransitionsThatAllCostInfinityOrNaN) {
    // No sum with such a transition is less than infinity, and comparisons with a NaN are false,
    // so the search may find no better predecessor at all and must still return valid candidates.
    for (double impossible : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        Lattice lattice = randomLattice(3, 4, 3);
        for (auto &frame : lattice.transition)
            for (auto &row : frame)
                std::fill(row.begin(), row.end(), impossible);
        const std::vector<long> path = bestPath(lattice, 3);
        // The last frame is left out, because it has no successor whose way back leads to it;
        // there any existing candidate will do. Writing f + 1 avoids subtracting from an unsigned
        // size.
        for (size_t f = 0; f + 1 < path.size(); ++f)
            EXPECT_EQ(path[f], 1);  // each candidate's way back starts at candidate 1
        EXPECT_TRUE(path.back() >= 1 && path.back() <= lattice.counts.back());
    }
}

TEST(Viterbi, FollowsSeveralTracksThatDoNotCross) {
    // Four frames of five candidates, three tracks: the best of all increasing choices in every frame.
    const long numberOfFrames = 4, numberOfCandidates = 5;
    const int numberOfTracks = 3;
    std::mt19937 generator(11);
    std::uniform_real_distribution<double> uniform(0.0, 5.0);
    double local[4][5][3], transition[4][5][5][3];
    for (auto &frame : local)
        for (auto &candidate : frame)
            for (double &value : candidate)
                value = uniform(generator);
    for (auto &frame : transition)
        for (auto &from : frame)
            for (auto &to : from)
                for (double &value : to)
                    value = uniform(generator);
    std::vector<std::vector<long>> chosen(numberOfFrames, std::vector<long>(numberOfTracks));
    std::vector<int> order;
    ASSERT_TRUE(NUMviterbin(
        numberOfFrames, numberOfCandidates, numberOfTracks,
        [&](long iframe, long icand, int itrack) { return local[iframe - 1][icand - 1][itrack - 1]; },
        [&](long iframe, long icand1, long icand2, int itrack) {
            return transition[iframe - 1][icand1 - 1][icand2 - 1][itrack - 1];
        },
        [&](long iframe, long icand, int itrack) {
            chosen[iframe - 1][itrack - 1] = icand;
            order.push_back(static_cast<int>(10 * iframe + itrack));
        }));
    // Each number is ten times the frame plus the track: the path is handed over from the last
    // frame back to the first, with the tracks ascending within a frame.
    EXPECT_EQ(order, (std::vector<int>{41, 42, 43, 31, 32, 33, 21, 22, 23, 11, 12, 13}));

    // The ten increasing triples out of five candidates are the states of a frame. Position t of a
    // triple is the candidate of track t + 1, so tracks cannot cross or share one.
    std::vector<std::vector<long>> combinations;
    for (long a = 1; a <= 5; ++a)
        for (long b = a + 1; b <= 5; ++b)
            for (long c = b + 1; c <= 5; ++c)
                combinations.push_back({a, b, c});
    auto cost = [&](const std::vector<const std::vector<long> *> &path) {
        double sum = 0.0;
        for (size_t f = 0; f < path.size(); ++f)
            for (int t = 0; t < numberOfTracks; ++t) {
                sum += local[f][(*path[f])[t] - 1][t];
                if (f > 0)
                    sum += transition[f][(*path[f - 1])[t] - 1][(*path[f])[t] - 1][t];
            }
        return sum;
    };
    // All 10^4 = 10000 sequences of four triples are tried.
    double best = std::numeric_limits<double>::infinity();
    for (const auto &c1 : combinations)
        for (const auto &c2 : combinations)
            for (const auto &c3 : combinations)
                for (const auto &c4 : combinations)
                    best = std::min(best, cost({&c1, &c2, &c3, &c4}));
    // The cost is recomputed from the chosen candidates. Crossing tracks would not be among the
    // sequences tried, and could come out cheaper than the best of them.
    EXPECT_NEAR(cost({&chosen[0], &chosen[1], &chosen[2], &chosen[3]}), best, 1e-12);
}

TEST(Viterbi, GivesEveryTrackItsOwnCandidateWhenThereAreAsManyTracks) {
    std::vector<long> seen;
    // The local cost -icand draws each track towards candidate 3, yet three tracks on three
    // candidates leave only the triple 1, 2, 3. It is reported once for each of the two frames.
    ASSERT_TRUE(NUMviterbin(
        2, 3, 3, [](long, long icand, int) { return -icand; }, [](long, long, long, int) { return 0.0; },
        [&](long, long icand, int itrack) { seen.push_back(10 * itrack + icand); }));
    EXPECT_EQ(seen, (std::vector<long>{11, 22, 33, 11, 22, 33}));
}

TEST(Viterbi, RefusesTooManyTracksOrCombinations) {
    const auto zero3 = [](long, long, int) { return 0.0; };
    const auto zero4 = [](long, long, long, int) { return 0.0; };
    const auto ignore = [](long, long, int) {};
    EXPECT_FALSE(NUMviterbin(3, 2, 3, zero3, zero4, ignore));
    EXPECT_EQ(Melder_getError(), "(NUMviterbin:) Number of tracks (3) should not exceed number of candidates (2).\n");
    // Cleared so that the next comparison sees the text of the second refusal alone.
    Melder_clearError();
    // Choosing 10 of 60 candidates gives 75394027566 states for a frame, so the call has to return
    // false before it tries to list them.
    EXPECT_FALSE(NUMviterbin(3, 60, 10, zero3, zero4, ignore));
    EXPECT_EQ(Melder_getError(), "(NUMviterbin:) Unrealistically high number of combinations (75394027566).\n");
    Melder_clearError();
    EXPECT_TRUE(NUMviterbin(2, 8, 4, zero3, zero4, ignore));  // 70 combinations
}

TEST(Viterbi, CountsCombinations) {
    EXPECT_EQ(NUMbinomial(5, 3), 10.0);
    EXPECT_EQ(NUMbinomial(8, 4), 70.0);
    // This count is beyond 32 bits but far below 2^53, so a double holds it exactly.
    EXPECT_EQ(NUMbinomial(60, 10), 75394027566.0);
    EXPECT_EQ(NUMbinomial(7, 0), 1.0);
    EXPECT_EQ(NUMbinomial(7, 7), 1.0);
}
