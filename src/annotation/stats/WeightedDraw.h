#pragma once

// Drawing an index at random with given weights, from running sums that are made once for a batch of draws.

#include <vector>

class WeightedDraw {
public:
    /// The weight of the next index (1, 2, ...); a negative weight makes the sums non-monotonic, so that `draw`
    /// searches them in order.
    void add(double weight);
    /// The sum of all weights; 0 without any.
    double total() const { return sums_.empty() ? 0.0 : sums_.back(); }
    /// The first index whose running sum is at least a uniform number in 0..total; drawn again when rounding lets the
    /// number pass the last sum. The caller makes sure that the total is positive and finite.
    long draw() const;

private:
    std::vector<double> sums_;
    bool monotonic_ = true;
};
