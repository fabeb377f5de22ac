#pragma once

// The floating-point parameters of the machine, as LAPACK's DLAMCH reports them; read by the minimiser, the root
// finder and the matrix tests.

struct NUMmachineParameters {
    long base;     ///< the radix of the numbers, 2
    long t;        ///< the number of digits of the mantissa in that base
    long emin;     ///< the smallest exponent before gradual underflow
    long emax;     ///< the largest exponent before overflow
    long rnd;      ///< 1 if addition rounds, 0 if it chops
    double prec;   ///< `eps` · `base`
    double eps;    ///< the relative machine precision
    double rmin;   ///< the underflow threshold, `base` ^ (`emin` − 1)
    double sfmin;  ///< the safe minimum: its reciprocal does not overflow
    double rmax;   ///< the overflow threshold
};

/// Fills the record; later calls do nothing. Start-up calls it, and `NUMmachineParameters_get` when nobody has.
void NUMmachineParameters_init();

/// The record, filled on first use.
const NUMmachineParameters &NUMmachineParameters_get();
