#pragma once

// The tables of the Fourier transforms that the sound operations use, kept by length so that repeated operations on
// sounds of similar lengths make them once.

#include "sys/num/FFT.h"

/// The table of length n, made on first use; the last few lengths are kept. Null after a message if it cannot be
/// made. The reference holds until the next call.
[[nodiscard]] NUMfft_Table *Sound_fourierTable(long n);

/// The smallest power of two at or above n (1 for n <= 1).
long Sound_powerOfTwoAtLeast(long n);
