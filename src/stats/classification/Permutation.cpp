/*
 * Builds, checks and rearranges orders of the numbers 1..n. Some operations change their argument
 * in place; the others fill a Data_copy of me and return that, so me stays as it was. Operations
 * on a range, apart from Permutation_swapBlocks, first pass from and to through
 * Permutation_checkRange, before anything is drawn or moved. Values are swapped or carried over
 * one to one, which keeps 1..n present once each; Permutation_invert and Permutations_multiply2
 * use values as indices and depend on that. Failure comes back as false or null.
 */
#include "stats/classification/Permutation.h"

#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/Random.h"
#include "sys/num/Sorting.h"

#include <utility>

constinit const ClassRecord classPermutation = ClassRecord::of<Permutation, Data>();

bool Permutation::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    // Tested apart from the invariant so that a bad count gets its own message.
    if (numberOfElements < 1)
        return Melder_error("(Permutation::readAscii:) Number of elements must be >= 1.");
    if (!Permutation_checkInvariant(*this))
        return Melder_error("(Permutation::readAscii:) All values must be unique and in the [1, {}] range.",
                            numberOfElements);
    return true;
}

void Permutation::info() const {
    Data::info();
    Melder_info("Number of elements: {}", numberOfElements);
}

void Permutation_setDefault(Permutation &me) {
    for (long i = 1; i <= me.numberOfElements; i++)
        me.p[i] = i;
}

Owned<Permutation> Permutation_create(long numberOfElements) {
    if (numberOfElements < 1)
        return Melder_error("(Permutation_create:) Number of elements must be >= 1.");
    auto me = Thing_new<Permutation>();
    // The count has to be set before Permutation_setDefault, which loops up to it.
    me->numberOfElements = numberOfElements;
    if (!me->p.allocate(1, numberOfElements))
        return nullptr;
    Permutation_setDefault(*me);
    return me;
}

long Permutation_getValueAtIndex(const Permutation &me, long i) {
    return i >= 1 && i <= me.numberOfElements ? me.p[i] : -1;
}

long Permutation_getIndexAtValue(const Permutation &me, long value) {
    for (long i = 1; i <= me.numberOfElements; i++)
        if (me.p[i] == value)
            return i;
    return -1;
}

bool Permutation_checkInvariant(const Permutation &me) {
    // Size and lower bound come first, because the loop below indexes 1..numberOfElements.
    if (me.p.size() != me.numberOfElements || me.p.lo() != 1)
        return false;
    // Sorts a copy, so me keeps its order. Sorted values are 1..n without repeats exactly when
    // place i holds i: {3, 1, 3} becomes {1, 3, 3} and fails at i = 2.
    Array<long> sorted = Array<long>::copyOf(me.p.view());
    NUMsort_l(sorted.view());
    for (long i = 1; i <= me.numberOfElements; i++)
        if (sorted[i] != i)
            return false;
    return true;
}

namespace {

/// The range convention of the operations below: from and to in 0..n (else "%s: Range must be in [1, %ld]" with
/// the procedure name), 0 meaning 1 and n respectively; a reversed range is refused with the same message. Gives the
/// number of elements in the range.
[[nodiscard]] bool Permutation_checkRange(const Permutation &me, long &from, long &to, long &n,
                                          std::string_view procedureName) {
    if (from < 0 || from > me.numberOfElements || to < 0 || to > me.numberOfElements)
        return Melder_error("{}: Range must be in [1, {}]", procedureName, me.numberOfElements);
    // The zeros are replaced in the caller's own variables, which then hold the real bounds. With
    // 10 elements, from 5 and to 0 become 5..10 and n becomes 6.
    if (from == 0)
        from = 1;
    if (to == 0)
        to = me.numberOfElements;
    // A reversed range would make every operation below read outside it.
    if (from > to)
        return Melder_error("{}: Range must be in [1, {}]", procedureName, me.numberOfElements);
    n = to - from + 1;
    return true;
}

}  // namespace

bool Permutation_permuteRandomly_inline(Permutation &me, long from, long to) {
    long n = 0;
    if (!Permutation_checkRange(me, from, to, n, "Permutation_permuteRandomly"))
        return false;
    if (n == 1)
        return true;
    // Stops before `to`, since the last position could only change places with itself.
    for (long i = from; i < to; i++) {
        const long j = NUMrandomInteger(i, to);  // from i on: every order of the range equally likely
        std::swap(me.p[i], me.p[j]);
    }
    return true;
}

Owned<Permutation> Permutation_permuteRandomly(const Permutation &me, long from, long to) {
    auto thee = Data_copy(me);
    if (!Permutation_permuteRandomly_inline(*thee, from, to))
        return nullptr;
    return thee;
}

Owned<Permutation> Permutation_reverse(const Permutation &me, long from, long to) {
    long n = 0;
    if (!Permutation_checkRange(me, from, to, n, "Permutation_reverse"))
        return nullptr;
    auto thee = Data_copy(me);
    // Reads from me and writes to the copy, so no value is overwritten before it is read. Range
    // 2..4 of {1, 2, 3, 4, 5} gives {1, 4, 3, 2, 5}.
    for (long k = 0; k < n; k++)
        thee->p[from + k] = me.p[to - k];
    return thee;
}

Owned<Permutation> Permutation_rotate(const Permutation &me, long from, long to, long step) {
    long n = 0;
    if (!Permutation_checkRange(me, from, to, n, "Permutation_rotate"))
        return nullptr;
    // The remainder keeps the sign of step - 1 and is smaller than n in size, so the target below
    // misses the range by less than n + 1 and one correction brings it back. For range 1..5, step
    // 2 gives s = 1 and sends position 4 to 6, hence 1; step -1 gives s = -2 and sends position 1
    // to 0, hence 5.
    const long s = (step - 1) % n;
    auto thee = Data_copy(me);
    for (long i = from; i <= to; i++) {
        long c = i + s + 1;
        if (c > to)
            c -= n;
        else if (c < from)
            c += n;
        thee->p[c] = me.p[i];
    }
    return thee;
}

Owned<Permutation> Permutation_invert(const Permutation &me) {
    auto thee = Data_copy(me);
    // Fills each slot once because the values of me are 1..n without repeats: {2, 3, 1} gives {3,
    // 1, 2}.
    for (long i = 1; i <= me.numberOfElements; i++)
        thee->p[me.p[i]] = i;
    return thee;
}

bool Permutation_swapOneFromRange(Permutation &me, long from, long to, long pos, bool forbidSame) {
    long n = 0;
    if (!Permutation_checkRange(me, from, to, n, "Permutation_swapOneFromRange"))
        return false;
    if (pos < 1 || pos > me.numberOfElements)
        return Melder_error("Permutation_swapOneFromRange: Index must be in [1, {}].", me.numberOfElements);
    long j = NUMrandomInteger(from, to);
    if (j == pos && forbidSame) {
        // With a single candidate equal to pos the redraw below would never end. A pos outside the
        // range cannot be drawn, so forbidSame has no effect there.
        if (n == 1)
            return Melder_error(
                "Permutation_swapOneFromRange: Impossible to satisfy \"forbid same\" constraint within the chosen "
                "range.");
        while (j == pos)
            j = NUMrandomInteger(from, to);
    }
    std::swap(me.p[pos], me.p[j]);
    return true;
}

Owned<Permutation> Permutation_permuteBlocksRandomly(const Permutation &me, long from, long to, long blockSize,
                                                     bool permuteWithinBlocks, bool noDoublets) {
    long n = 0;
    if (!Permutation_checkRange(me, from, to, n, "Permutation_permuteBlocksRandomly"))
        return nullptr;
    if (blockSize < 1)
        return Melder_error("Permutation_permuteBlocksRandomly: Block size must be >= 1.");
    // Blocks of one element, or one block that is to be shuffled inside, amount to a plain shuffle
    // of the range. Further down blockSize is therefore at least 2, which leaves first + 1 .. last
    // non-empty for the doublet swap.
    if (blockSize == 1 || (blockSize >= n && permuteWithinBlocks))
        return Permutation_permuteRandomly(me, from, to);
    auto thee = Data_copy(me);
    // One block, not shuffled inside: there is nothing to reorder. Coming before the divisibility
    // test, this also accepts a block size above n.
    if (blockSize >= n)
        return thee;
    if (n % blockSize != 0)
        return Melder_error("Permutation_permuteBlocksRandomly: It is not possible to fit an integer number of blocks "
                            "in the range.\n(The last block is only of size {}).",
                            n % blockSize);
    const long numberOfBlocks = n / blockSize;
    // A small permutation of block numbers decides which source block lands in place k; the two
    // zeros select its whole length.
    auto order = Permutation_create(numberOfBlocks);
    if (!order || !Permutation_permuteRandomly_inline(*order, 0, 0))
        return nullptr;
    for (long k = 1; k <= numberOfBlocks; k++) {
        // With from 1, blockSize 2 and order {3, 1, 2}, the identity of 6 becomes {5, 6, 1, 2, 3,
        // 4}.
        const long first = from + (k - 1) * blockSize, source = from + (order->p[k] - 1) * blockSize;
        for (long b = 0; b < blockSize; b++)
            thee->p[first + b] = me.p[source + b];
    }
    if (permuteWithinBlocks) {
        for (long k = 1; k <= numberOfBlocks; k++) {
            const long first = from + (k - 1) * blockSize, last = first + blockSize - 1;
            if (!Permutation_permuteRandomly_inline(*thee, first, last))
                return nullptr;
            // Blocks are handled from left to right, so the value at first - 1 is already final
            // when it is compared. For the first block of a range that starts after 1, that value
            // lies outside the range. With blockSize 3, the neighbours 4 and 7 count as a doublet,
            // both having remainder 1. The swap partner comes from the rest of the same block, so
            // blocks keep their own values.
            if (noDoublets && first > 1 && thee->p[first] % blockSize == thee->p[first - 1] % blockSize &&
                !Permutation_swapOneFromRange(*thee, first + 1, last, first, false))
                return nullptr;
        }
    }
    return thee;
}

Owned<Permutation> Permutation_interleave(const Permutation &me, long from, long to, long blockSize, long offset) {
    long n = 0;
    if (!Permutation_checkRange(me, from, to, n, "Permutation_interleave"))
        return nullptr;
    if (blockSize < 1 || blockSize > n)
        return Melder_error("Permutation_interleave: Block size must be in [1, {}].", n);
    const long numberOfBlocks = n / blockSize;
    if (n % blockSize != 0)
        return Melder_error("Permutation_interleave: There is not an integer number of blocks in the range.\n(The "
                            "last block is only of size {} instead of {}).",
                            n % blockSize, blockSize);
    if (offset >= blockSize)
        return Melder_error("Permutation_interleave: Offset must be smaller than blocksize.");
    if (offset < 0)
        return Melder_error("Permutation_interleave: Offset must not be negative.");
    auto thee = Data_copy(me);
    if (numberOfBlocks == 1)
        return thee;
    std::vector<bool> taken(static_cast<size_t>(blockSize + 1), false);
    // Starts one offset low, because the loop adds the offset before the first use; q is then 1 at
    // i = 1.
    long q = 1 - offset;
    for (long i = 1; i <= n; i++) {
        // r is the block to read from and q the place within it. Blocks of 3 in the identity of 6
        // give {1, 4, 2, 5, 3, 6} with offset 0 and {1, 5, 3, 4, 2, 6} with offset 1.
        const long r = (i - 1) % numberOfBlocks + 1;
        q += offset;
        if (q > blockSize)
            q -= blockSize;
        if (i % numberOfBlocks == 1 || numberOfBlocks == 1) {
            // At the start of each pass q moves on to a starting place not used before. The places
            // in later blocks follow from the start by fixed shifts, so different starts mean that
            // no element is taken twice.
            for (long count = 0; taken[static_cast<size_t>(q)] && count < blockSize; count++)
                q = q % blockSize + 1;
            taken[static_cast<size_t>(q)] = true;
        }
        thee->p[from + i - 1] = me.p[from + (r - 1) * blockSize + q - 1];
    }
    return thee;
}

bool Permutation_swapBlocks(Permutation &me, long from, long to, long blockSize) {
    if (blockSize < 1 || blockSize > me.numberOfElements)
        return Melder_error("Permutation_swap: Block size must be in [1, {}].", me.numberOfElements);
    // Zero has no special meaning here, unlike in the range operations: both starts must be real
    // positions with room for a whole block.
    if (from < 1 || to < 1 || from + blockSize - 1 > me.numberOfElements || to + blockSize - 1 > me.numberOfElements)
        return Melder_error("Permutation_swap: Start and finish positions of the two blocks must be in [1,{}] range.",
                            me.numberOfElements);
    if (from == to)
        return true;
    // Since values only change places, overlapping blocks still leave a permutation: starts 1 and
    // 2 with blockSize 2 turn {1, 2, 3} into {2, 3, 1}.
    for (long k = 0; k < blockSize; k++)
        std::swap(me.p[from + k], me.p[to + k]);
    return true;
}

Owned<Permutation> Permutations_multiply2(const Permutation &me, const Permutation &thee) {
    if (me.numberOfElements != thee.numberOfElements)
        return Melder_error("To apply a number of permutations they all must have the same number of elements.");
    auto result = Data_copy(me);
    // The order of the arguments matters: {2, 3, 1} with {2, 1, 3} gives {3, 2, 1}, the other way
    // round {1, 3, 2}. A permutation with its inverse gives the identity.
    for (long i = 1; i <= me.numberOfElements; i++)
        result->p[i] = me.p[thee.p[i]];
    return result;
}
