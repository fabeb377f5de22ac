#include "sys/num/MonotoneRegression.h"

#include <vector>

namespace {

struct Pool {
    double sum;
    long count;
    double mean() const { return sum / count; }
};

}  // namespace

void NUMmonotoneRegression(ArrayView<const double> x, ArrayView<double> fit) {
    Melder_assert(fit.size() == x.size());
    // Pooling backwards value by value, as one would by hand, costs a quadratic time on falling data; a stack of
    // pools, each merged into the one before it while their means decrease, gives the same fit.
    std::vector<Pool> pools;
    for (const double value : x) {
        pools.push_back({value, 1});
        while (pools.size() > 1 && pools.back().mean() < pools[pools.size() - 2].mean()) {
            const Pool last = pools.back();
            pools.pop_back();
            pools.back().sum += last.sum;
            pools.back().count += last.count;
        }
    }
    double *next = fit.begin();
    for (const Pool &pool : pools)
        next = std::fill_n(next, pool.count, pool.mean());
}
