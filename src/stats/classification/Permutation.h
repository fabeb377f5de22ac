#pragma once

// `Permutation`, an order of the numbers 1..n: to reorder rows of tables, strings and labels, to randomise the order
// of stimuli or patterns, and to build orders with a block structure. Random draws come from the program's generator.

#include "sys/Data.h"

#include <string_view>

extern const ClassRecord classPermutation;

/// p[i] is the element at position i; every value 1..numberOfElements occurs exactly once.
struct Permutation : Data {
    THING_CLASS(Permutation)
    long numberOfElements = 0;
    Array<long> p;  ///< [1..numberOfElements]

    void visitFields(FieldVisitor &v) override {
        Data::visitFields(v);
        v.i4("numberOfElements", numberOfElements);
        v.vector("p", p, 1, numberOfElements);
    }
    /// Refuses fewer than one element and values that are not 1..n, each once: files are not trusted as indices.
    bool isConsistent() const override;
    void info() const override;
};

/// The identity of n elements; fails with "Number of elements must be >= 1." for n < 1.
[[nodiscard]] Owned<Permutation> Permutation_create(long numberOfElements);
/// p[i], or -1 for i outside 1..n.
long Permutation_getValueAtIndex(const Permutation &me, long i);
/// The first i with p[i] = value, or -1.
long Permutation_getIndexAtValue(const Permutation &me, long value);
/// Whether the values are exactly 1..n.
bool Permutation_checkInvariant(const Permutation &me);

/// Every order of the range equally likely: for i = from .. to - 1, p[i] changes place with a position drawn from
/// i..to.
[[nodiscard]] bool Permutation_permuteRandomly_inline(Permutation &me, long from, long to);
[[nodiscard]] Owned<Permutation> Permutation_permuteRandomly(const Permutation &me, long from, long to);
/// The range reversed; positions outside it keep their values.
[[nodiscard]] Owned<Permutation> Permutation_reverse(const Permutation &me, long from, long to);
/// The range rotated to the right by `step` places (negative: to the left); step 0 changes nothing.
[[nodiscard]] Owned<Permutation> Permutation_rotate(const Permutation &me, long from, long to, long step);
/// result[p[i]] = i.
[[nodiscard]] Owned<Permutation> Permutation_invert(const Permutation &me);
/// The blocks of the range in random order; `permuteWithinBlocks` shuffles each block, `noDoublets` then moves a
/// block's first value away once when it is congruent modulo blockSize to the value before it.
[[nodiscard]] Owned<Permutation> Permutation_permuteBlocksRandomly(const Permutation &me, long from, long to,
                                                                   long blockSize, bool permuteWithinBlocks,
                                                                   bool noDoublets);
/// The first element of every block, then the second of every block, and so on, each pass shifted by `offset`.
[[nodiscard]] Owned<Permutation> Permutation_interleave(const Permutation &me, long from, long to, long blockSize,
                                                        long offset);
/// Exchanges the blocks of `blockSize` elements that start at `from` and `to`, element by element in increasing
/// order (overlapping blocks are allowed).
[[nodiscard]] bool Permutation_swapBlocks(Permutation &me, long from, long to, long blockSize);
/// Exchanges p[pos] with a random position of the range, with `forbidSame` one other than pos.
[[nodiscard]] bool Permutation_swapOneFromRange(Permutation &me, long from, long to, long pos, bool forbidSame);
/// Sets the identity.
void Permutation_setDefault(Permutation &me);
/// My order taken in thy order: result[i] = my p[thy p[i]]; fails with "To apply a number of permutations they all
/// must have the same number of elements." for different sizes.
[[nodiscard]] Owned<Permutation> Permutations_multiply2(const Permutation &me, const Permutation &thee);
