#pragma once

// Complex numbers for polynomial roots, linear prediction and the vocal-tract model, with division, modulus and root
// computed so that no intermediate result overflows before the answer does.

struct dcomplex {
    double re, im;
};

inline dcomplex dcomplex_create(double re, double im) {
    return {re, im};
}
inline dcomplex dcomplex_add(dcomplex a, dcomplex b) {
    return {a.re + b.re, a.im + b.im};
}
inline dcomplex dcomplex_sub(dcomplex a, dcomplex b) {
    return {a.re - b.re, a.im - b.im};
}
inline dcomplex dcomplex_mul(dcomplex a, dcomplex b) {
    return {a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im};
}
inline dcomplex dcomplex_conjugate(dcomplex z) {
    return {z.re, -z.im};
}
inline dcomplex dcomplex_rmul(double x, dcomplex z) {
    return {x * z.re, x * z.im};
}

/// a / b, scaled by the larger part of b. A zero divisor gives infinities or NaNs.
dcomplex dcomplex_div(dcomplex a, dcomplex b);
/// |z|.
double dcomplex_abs(dcomplex z);
/// The square root with a real part ≥ 0.
dcomplex dcomplex_sqrt(dcomplex z);
/// e^z.
dcomplex dcomplex_exp(dcomplex z);
