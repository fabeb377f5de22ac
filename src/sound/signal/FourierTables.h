#pragma once

// The tables of the Fourier transforms that the sound operations use, kept by length so that repeated operations on
// sounds of similar lengths make them once. A table takes some 36 bytes a point; the kept short ones are together at
// most `Sound_keptFourierTablePoints` long (2.4 MB). A longer table is kept only when its length is asked for twice in
// a row, and only up to `Sound_longestKeptFourierTable` points (75 MB), as the one long table: a script that
// transforms long sounds of one length over and over makes its table twice, while a single long transform, or a longer
// one, frees its table when its operation ends.

#include "sys/num/FFT.h"

#include <memory>

/// A table of the kept ones, or one of its own for a length too long to keep, which goes with it.
class Sound_FourierTable {
public:
    Sound_FourierTable() = default;
    explicit Sound_FourierTable(NUMfft_Table *kept) : table_(kept) {}
    explicit Sound_FourierTable(std::unique_ptr<NUMfft_Table> own) : table_(own.get()), own_(std::move(own)) {}

    explicit operator bool() const { return table_ != nullptr; }
    NUMfft_Table &operator*() const { return *table_; }
    NUMfft_Table *operator->() const { return table_; }

private:
    NUMfft_Table *table_ = nullptr;
    std::unique_ptr<NUMfft_Table> own_;
};

/// The most points of the kept short tables together; the most recently used lengths are kept within it.
inline constexpr long Sound_keptFourierTablePoints = 1L << 16;
/// The longest table that is kept, as the one long table, beside the short ones.
inline constexpr long Sound_longestKeptFourierTable = 1L << 21;

/// The table of length n. Empty after a message if it cannot be made. A kept table holds until the next call.
[[nodiscard]] Sound_FourierTable Sound_fourierTable(long n);

/// The smallest power of two at or above n (1 for n <= 1).
long Sound_powerOfTwoAtLeast(long n);
