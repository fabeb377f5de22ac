#pragma once

/// The floating-point parameters of the machine for doubles, as LAPACK reports them.
struct NUMmachineParameters_record {
    long base;     ///< "Base" of the exponent: 2
    long t;        ///< "Number of digits in mantissa", in that base
    long emin;     ///< "Minimum exponent" before (gradual) underflow
    long emax;     ///< "Largest exponent" before overflow
    long rnd;      ///< "Rounding mode": 1 when additions round, 0 when they chop
    double prec;   ///< "Precision": eps times base
    double eps;    ///< "Epsilon": the relative machine precision
    double rmin;   ///< "Underflow threshold": the smallest normalised number
    double sfmin;  ///< "Safe minimum": the smallest number whose reciprocal does not overflow
    double rmax;   ///< "Overflow threshold": the largest finite number
};

/// The record, filled on the first call and the same for the rest of the run.
const NUMmachineParameters_record &NUMmachineParameters();

/// Fills the record now, so that no later computation pays for it; a second call does nothing.
void NUMmachineParameters_init();
