/*
 * Keeps running sums and turns a uniform number into an index: weights 1, 0 and 3 give sums 1, 1
 * and 4, so 2.5 draws index 3.
 */
#include "annotation/stats/WeightedDraw.h"

#include "sys/num/Random.h"

#include <algorithm>

void WeightedDraw::add(double weight) {
    if (weight < 0.0)
        monotonic_ = false;
    sums_.push_back(total() + weight);
}

long WeightedDraw::draw() const {
    for (;;) {
        const double x = NUMrandomUniform(0.0, total());
        // Binary search needs sums that never fall.
        if (monotonic_) {
            const auto found = std::lower_bound(sums_.begin(), sums_.end(), x);
            if (found != sums_.end())
                return static_cast<long>(found - sums_.begin()) + 1;
        } else {
            for (size_t i = 0; i < sums_.size(); i++)
                if (x <= sums_[i])
                    return static_cast<long>(i) + 1;
        }
    }
}
