#pragma once

// The tables of the Fourier transforms that the sound operations use, kept by length so that repeated operations on
// sounds of similar lengths make them once. Only short tables are kept, so that a long transform's table, which takes
// some forty bytes a point, is freed when the operation ends.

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

/// The longest table that is kept; the last few such lengths are.
inline constexpr long Sound_longestKeptFourierTable = 1L << 14;

/// The table of length n. Empty after a message if it cannot be made. A kept table holds until the next call.
[[nodiscard]] Sound_FourierTable Sound_fourierTable(long n);

/// The smallest power of two at or above n (1 for n <= 1).
long Sound_powerOfTwoAtLeast(long n);
