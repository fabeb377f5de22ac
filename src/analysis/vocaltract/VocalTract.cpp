/*
 * Builds area functions from a number of sections, a matrix or a small table of phones, and
 * computes how such a tube passes sound. For a spectrum, a pair of complex numbers u and w is
 * carried from the glottis through section after section to the lips at each frequency, with or
 * without losses, and the final u is then turned into the transfer value. Areas are in cm² in the
 * phone table and in m² everywhere else.
 */
#include "analysis/vocaltract/VocalTract.h"

#include "sound/MatrixPictures.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/Complex.h"

#include <array>
#include <cmath>
#include <vector>

constinit const ClassRecord classVocalTract = ClassRecord::of<VocalTract, Vector>();

void VocalTract::info() const {
    Melder_info("Vocal tract length: {:.7g} metres", xmax);
    Melder_info("Number of sections: {}", nx);
    Melder_info("Section length: {:.7g} metres", dx);
}

// The first centre lies half a section from the glottis, so that the sections fill the domain
// exactly: 40 sections of 0.005 m give a domain of 0 to 0.2 m and a first centre at 0.0025 m.
Owned<VocalTract> VocalTract_create(long numberOfSections, double sectionLength) {
    if (numberOfSections < 1)
        return Melder_error("A vocal tract needs at least one section, not {}.", numberOfSections);
    auto me = Thing_new<VocalTract>();
    if (!Matrix_init(*me, 0.0, numberOfSections * sectionLength, numberOfSections, sectionLength, 0.5 * sectionLength,
                     1.0, 1.0, 1, 1.0, 1.0))
        return nullptr;
    return me;
}

namespace {

constexpr double morv60SectionLength = 0.005;  // m

struct Phone {
    const char *name;
    std::vector<double> areas;  ///< cm², glottis first
};

std::vector<double> openA() {
    return {1.7, 1.2, 1.6,  3.39, 2.1, 1.4,  1,   0.8, 0.8, 0.8, 1,   1.4, 2.1, 2.9, 3.09, 2.1, 2.5,
            4,   5.3, 6.16, 7,    7.6, 8.15, 8.5, 8.6, 8.4, 8,   7.5, 6.9, 6,   5.1, 5,    5.5, 7.9};
}

// Built at the first call and kept for the rest of the run, so the returned reference stays valid.
// The closures have an area of 0.0001 instead of 0, because the transfer function divides by
// areas.
const std::vector<Phone> &phones() {
    static const std::vector<Phone> table = [] {
        std::vector<Phone> t;
        t.push_back({"x", std::vector<double>(40, 4.0)});
        t.push_back({"a", openA()});
        std::vector<double> pa = openA();
        pa.insert(pa.end(), {6.6, 2, 0.45, 0.1, 0.0001});
        t.push_back({"pa", pa});
        const std::vector<double> a = openA();
        // Sections 17 to 21 of the "a" are replaced by five others, which leaves the length at 16
        // + 5 + 13 = 34 sections. The "pa" instead grows from 34 to 39.
        std::vector<double> ka(a.begin(), a.begin() + 16);
        ka.insert(ka.end(), {0.3, 0.0001, 0.3, 2, 5});
        ka.insert(ka.end(), a.begin() + 21, a.end());
        t.push_back({"ka", ka});
        return t;
    }();
    return table;
}

// These constants depend on each other: 1.14 * 353 = 402.42 and 402.42 * 353 = 142054.26. A change
// to one has to be carried through to the others, or the lossless and lossy results drift apart.
constexpr double speedOfSound = 353.0;     // m/s
constexpr double rhoC = 402.42;            // kg/(m² s)
constexpr double rhoCSquared = 142054.26;  // kg/(m s²)
constexpr double airDensity = 1.14;        // kg/m³

// Here w is kept relative to the area of its own section divided by rhoC, which is why it is
// multiplied by the area ratio r at each junction. For equal areas, g = 0 and no radiation, u is
// cos(n phi): the uniform "x" of 0.2 m has its first zero of u, a resonance, at 353 / (4 * 0.2) =
// 441.25 Hz.
dcomplex lossless(ArrayView<const float> a, double l, double omega, double g, bool radiation) {
    const long n = a.size(), lo = a.lo();
    const double phi = omega * l / speedOfSound, c = std::cos(phi), s = std::sin(phi);
    // The starting pair (1, g) already carried through the first section, so the loop has n - 1
    // sections left.
    dcomplex u{c, g * s}, w{g * c, s};
    for (long i = 1; i < n; ++i) {
        const double r = a[lo + i - 1] / a[lo + i];
        const dcomplex u1{c * u.re - r * s * w.im, c * u.im + r * s * w.re};
        const dcomplex w1{r * c * w.re - s * u.im, r * c * w.im + s * u.re};
        u = u1;
        w = w1;
    }
    if (radiation) {
        // The angular frequency over the speed of sound, times the radius of a circle with the
        // area of the lip opening.
        const double ka = omega * std::sqrt(a[lo + n - 1] / NUMpi) / speedOfSound;
        u = dcomplex_add(u, dcomplex_mul(w, {ka * ka / 2.0, 8.0 * ka / (3.0 * NUMpi)}));
    }
    return u;
}

// Unlike in `lossless`, w is absolute here, so it passes from section to section without an area
// ratio; the area enters through z and y. The starting pair is the one before the first section,
// hence n rounds. A zero area or a zero omega leads to divisions by zero.
dcomplex lossy(ArrayView<const float> a, double l, double omega, double g, bool radiation) {
    const long n = a.size(), lo = a.lo();
    dcomplex u{1.0, 0.0}, w{a[lo] * g / rhoC, 0.0};
    const double rootOmega = std::sqrt(omega);
    for (long i = 1; i <= n; ++i) {
        const double area = a[lo + i - 1];
        const double r = 4.0 * std::sqrt(NUMpi * area) / (area * area) * std::sqrt(0.000010602) * rootOmega;
        const dcomplex z{r, airDensity * omega / area + r};
        const double gg =
            4.0 * std::sqrt(NUMpi * area) * std::sqrt(0.000010051169590643275) * 0.000002815825445854281 * rootOmega;
        const dcomplex y{gg, omega * area / rhoCSquared};
        const dcomplex gamma = dcomplex_sqrt(dcomplex_mul(z, y));
        const dcomplex z0 = dcomplex_div(gamma, y);
        const dcomplex e = dcomplex_exp(dcomplex_rmul(l, gamma));
        // Both hyperbolic functions come from one exponential: with halfE = e / 2, the quotient
        // 0.25 / halfE is 1 / (2e), the other half of the sum and of the difference.
        const dcomplex halfE = dcomplex_rmul(0.5, e), quarterOverHalfE = dcomplex_div({0.25, 0.0}, halfE);
        const dcomplex cosh = dcomplex_add(halfE, quarterOverHalfE), sinh = dcomplex_sub(halfE, quarterOverHalfE);
        const dcomplex u1 = dcomplex_add(dcomplex_mul(u, cosh), dcomplex_mul(dcomplex_mul(z0, w), sinh));
        const dcomplex w1 = dcomplex_add(dcomplex_mul(w, cosh), dcomplex_div(dcomplex_mul(u, sinh), z0));
        u = u1;
        w = w1;
    }
    if (radiation) {
        const float lipArea = a[lo + n - 1];
        const float ka = static_cast<float>(omega) * std::sqrt(lipArea / static_cast<float>(NUMpi)) /
                         static_cast<float>(speedOfSound);
        const dcomplex load{ka * ka / 2.0f, 8.0f * ka / (3.0f * static_cast<float>(NUMpi))};
        // The factor rhoC / lipArea brings w into the relative form that the load expects and that
        // `lossless` has all along.
        u = dcomplex_add(u, dcomplex_mul(dcomplex_rmul(rhoC / lipArea, w), load));
    }
    return u;
}

}  // namespace

Owned<VocalTract> VocalTract_createFromMorv60(const std::string &phone) {
    for (const Phone &p : phones())
        if (phone == p.name) {
            auto me = VocalTract_create(static_cast<long>(p.areas.size()), morv60SectionLength);
            if (!me)
                return nullptr;
            // From cm² to m²: an area of 4 is stored as 0.0004.
            for (long i = 1; i <= me->nx; ++i)
                me->z[1][i] = static_cast<float>(p.areas[static_cast<size_t>(i - 1)] * 0.0001);
            return me;
        }
    return Melder_error("VocalTract_createFromMorv60: unknown phone {}", phone.substr(0, 100));
}

void VocalTract_draw(const VocalTract &me, Graphics &g) {
    Matrix_drawRows(me, g, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
}

Owned<Matrix> VocalTract_to_Matrix(const VocalTract &me) {
    auto thee = Matrix_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, me.ymin, me.ymax, me.ny, me.dy, me.y1);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i)
        thee->z[1][i] = me.z[1][i];
    return thee;
}

// The matrix's own xmin and x1 are dropped: the tract starts at 0 with its first centre at dx / 2.
Owned<VocalTract> Matrix_to_VocalTract(const Matrix &me) {
    auto thee = VocalTract_create(me.nx, me.dx);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i)
        thee->z[1][i] = me.z[1][i];
    return thee;
}

void VocalTract_computeTransferFunction(ArrayView<const float> areas, double sectionLength, double frequency, float &re,
                                        float &im, double glottalDamping, bool radiationDamping, bool internalDamping) {
    const double omega = 2.0 * NUMpi * frequency;
    const dcomplex u = internalDamping ? lossy(areas, sectionLength, omega, glottalDamping, radiationDamping)
                                       : lossless(areas, sectionLength, omega, glottalDamping, radiationDamping);
    // Dividing by the power inverts the magnitude but keeps the phase of U: 3 + 4i has power 25
    // and gives 0.12 + 0.16i, of magnitude 0.2 instead of 5. A U of exactly 0 skips the division
    // and stays 0.
    const double power = u.re * u.re + u.im * u.im;
    re = static_cast<float>(power == 0.0 ? u.re : u.re / power);
    im = static_cast<float>(power == 0.0 ? u.im : u.im / power);
}

Owned<Spectrum> VocalTract_to_Spectrum(const VocalTract &me, long numberOfFrequencies, double maximumFrequency,
                                       double glottalDamping, bool radiationDamping, bool internalDamping) {
    if (numberOfFrequencies < 2)
        return Melder_error("VocalTract_to_Spectrum: the number of frequencies should be at least 2, not {}.",
                            numberOfFrequencies);
    if (!(maximumFrequency > 0.0 && std::isfinite(maximumFrequency)))
        return Melder_error("VocalTract_to_Spectrum: the maximum frequency should be a positive number.");
    auto thee = Spectrum_create(maximumFrequency, numberOfFrequencies);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= numberOfFrequencies; ++i) {
        // The offset 0.9999 instead of 1 keeps the first frequency off 0, where the lossy sections
        // would divide 0 by 0. With 101 frequencies up to 5000 Hz the step is 50 Hz, the first is
        // 0.005 Hz and the last 5000.005 Hz. The division by the number less one is why at least 2
        // are required.
        const double frequency = (i - 0.9999) * maximumFrequency / (numberOfFrequencies - 1);
        float re = 0.0f, im = 0.0f;
        VocalTract_computeTransferFunction(me.z[1], me.dx, frequency, re, im, glottalDamping, radiationDamping,
                                           internalDamping);
        const float binRe = re * 0.02f, binIm = im * 0.02f;
        // Tested after the narrowing to float, so a value too large for a float is refused as
        // well.
        if (!std::isfinite(binRe) || !std::isfinite(binIm))
            return Melder_error("VocalTract_to_Spectrum: the transfer function at {:.8g} Hz is not a finite number "
                                "(does every section have an area above 0?).",
                                frequency);
        thee->z[1][i] = binRe;
        thee->z[2][i] = binIm;
    }
    return thee;
}
