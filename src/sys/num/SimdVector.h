#pragma once

// Four doubles that are computed on together: one instruction where the processor has 256-bit registers, two where it
// has 128-bit ones. Functions that use it are made for both kinds of processor with `NUM_BOTH_VECTOR_WIDTHS`; the
// results do not depend on which runs.

// Passing these by value between functions made for different processors would change the calling convention; the
// helpers below are always inlined, so it never happens.
#pragma GCC diagnostic ignored "-Wpsabi"

typedef double SimdVector __attribute__((vector_size(32)));
inline constexpr long SimdVector_lanes = 4;

#ifndef NUM_BOTH_VECTOR_WIDTHS  // a build for one kind of processor defines it empty
#ifdef __clang__
// Clang makes no clones of function templates, nor of member functions first declared without the attribute: it
// builds the default kind only.
#define NUM_BOTH_VECTOR_WIDTHS
#else
#define NUM_BOTH_VECTOR_WIDTHS [[gnu::target_clones("avx2", "default")]]
#endif
#endif

[[gnu::always_inline]] inline SimdVector SimdVector_load(const double *p) {
    SimdVector v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

[[gnu::always_inline]] inline void SimdVector_store(double *p, SimdVector v) {
    __builtin_memcpy(p, &v, sizeof v);
}

/// The lanes in the opposite order.
[[gnu::always_inline]] inline SimdVector SimdVector_reverse(SimdVector v) {
    return __builtin_shufflevector(v, v, 3, 2, 1, 0);
}

// The two helpers below interleave within the halves of the vectors and then swap halves, which takes four cheap
// shuffles where a shuffle across the halves for each vector would take six slower ones.

/// Stores a0 b0 a1 b1 a2 b2 a3 b3 from p on.
[[gnu::always_inline]] inline void SimdVector_storeInterleaved(double *p, SimdVector a, SimdVector b) {
    const SimdVector low = __builtin_shufflevector(a, b, 0, 4, 2, 6), high = __builtin_shufflevector(a, b, 1, 5, 3, 7);
    SimdVector_store(p, __builtin_shufflevector(low, high, 0, 1, 4, 5));
    SimdVector_store(p + 4, __builtin_shufflevector(low, high, 2, 3, 6, 7));
}

/// Stores a3 b3 a2 b2 a1 b1 a0 b0 from p on: the interleaving of the lanes in reverse, in as many shuffles.
[[gnu::always_inline]] inline void SimdVector_storeInterleavedReversed(double *p, SimdVector a, SimdVector b) {
    const SimdVector low = __builtin_shufflevector(a, b, 0, 4, 2, 6), high = __builtin_shufflevector(a, b, 1, 5, 3, 7);
    SimdVector_store(p, __builtin_shufflevector(high, low, 2, 3, 6, 7));
    SimdVector_store(p + 4, __builtin_shufflevector(high, low, 0, 1, 4, 5));
}

/// Loads a0 b0 a1 b1 a2 b2 a3 b3 from p on into a and b.
[[gnu::always_inline]] inline void SimdVector_loadInterleaved(const double *p, SimdVector &a, SimdVector &b) {
    const SimdVector first = SimdVector_load(p), second = SimdVector_load(p + 4);
    const SimdVector low = __builtin_shufflevector(first, second, 0, 1, 4, 5),
                     high = __builtin_shufflevector(first, second, 2, 3, 6, 7);
    a = __builtin_shufflevector(low, high, 0, 4, 2, 6);
    b = __builtin_shufflevector(low, high, 1, 5, 3, 7);
}
