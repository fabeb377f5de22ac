/*
 * Quotient, modulus and root work through the ratio of the smaller part to the larger, at most 1
 * in size, instead of squaring the parts.
 */
#include "sys/num/Complex.h"

#include <cmath>

dcomplex dcomplex_div(dcomplex a, dcomplex b) {
    if (std::fabs(b.re) >= std::fabs(b.im)) {
        const double r = b.im / b.re, den = b.re + r * b.im;
        return {(a.re + r * a.im) / den, (a.im - r * a.re) / den};
    }
    // (1 + 2i) / (3 + 4i) comes here: r = 0.75, den = 6.25, result 0.44 + 0.08i.
    const double r = b.re / b.im, den = b.im + r * b.re;
    return {(a.re * r + a.im) / den, (a.im * r - a.re) / den};
}

double dcomplex_abs(dcomplex z) {
    const double x = std::fabs(z.re), y = std::fabs(z.im);
    if (x == 0.0)
        return y;
    if (y == 0.0)
        return x;
    if (x > y) {
        const double ratio = y / x;
        return x * std::sqrt(1.0 + ratio * ratio);
    }
    // Equal parts also land here; without the zero tests above, z = 0 would give 0/0.
    const double ratio = x / y;
    return y * std::sqrt(1.0 + ratio * ratio);
}

dcomplex dcomplex_sqrt(dcomplex z) {
    if (z.re == 0.0 && z.im == 0.0)
        return {0.0, 0.0};
    const double x = std::fabs(z.re), y = std::fabs(z.im);
    // Both branches compute √((|re| + |z|) / 2), nonzero here, so the divisions by w hold.
    double w;
    if (x >= y) {
        const double r = y / x;
        w = std::sqrt(x) * std::sqrt(0.5 * (1.0 + std::sqrt(1.0 + r * r)));
    } else {
        const double r = x / y;
        w = std::sqrt(y) * std::sqrt(0.5 * (r + std::sqrt(1.0 + r * r)));
    }
    if (z.re >= 0.0)
        return {w, z.im / (2.0 * w)};
    // Here w is the imaginary size, and taking the sign of z.im keeps the real part ≥ 0: −3 − 4i
    // gives w = 2, root 1 − 2i.
    const double im = z.im >= 0.0 ? w : -w;
    return {z.im / (2.0 * im), im};
}

dcomplex dcomplex_exp(dcomplex z) {
    const double modulus = std::exp(z.re);
    return {modulus * std::cos(z.im), modulus * std::sin(z.im)};
}
