#pragma once

// Special functions. Each returns `NUMundefined` for an argument outside its domain and when the computation fails.

/// ln |Γ(x)|; undefined at 0 and the negative integers.
double NUMlnGamma(double x);

/// The beta function B(a, b) = Γ(a) Γ(b) / Γ(a + b); undefined unless a > 0 and b > 0.
double NUMbeta(double a, double b);

/// The modified Bessel functions of the first (I) and second (K) kind, of integer order n; K needs x > 0.
double NUMbesselI(long n, double x);
double NUMbesselK(long n, double x);

/// I0(x) by the polynomial approximations of Abramowitz and Stegun 9.8.1 and 9.8.2, which are good to about
/// 2e-7 relative; even in x, and 1 at 0. Window functions use it.
double NUMbesselI0(double x);

/// The logistic function 1 / (1 + e^-x), between 0 and 1, without overflow for any x.
double NUMsigmoid(double x);

/// The complementary error function erfc(x) = 1 - erf(x).
double NUMerfc(double x);

/// The regularised incomplete gamma functions P(a, x) and Q(a, x) = 1 - P(a, x); a > 0, x >= 0.
double NUMincompleteGammaP(double a, double x);
double NUMincompleteGammaQ(double a, double x);

/// The regularised incomplete beta function I_x(a, b), for a > 0, b > 0, 0 <= x <= 1; a NaN argument gives
/// undefined. A value whose series did not fully converge, or underflowed, is still returned. Other arguments are a
/// programming error and end the program. The value lies in [0, 1] for any a and b; above a + b = 1e5 it comes from
/// the incomplete gamma function that it tends to, or from quadrature of the density, not from GSL.
double NUMincompleteBeta(double a, double b, double x);
/// The same, with 1 - x given by the caller, who can often compute it without the rounding that loses its digits
/// when x lies near 1 (x = df / (df + t²) for a large df).
double NUMincompleteBeta(double a, double b, double x, double xComplement);
