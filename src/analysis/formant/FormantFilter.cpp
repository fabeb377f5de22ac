/*
 * Runs a sound through a recursive filter whose coefficients are rebuilt at every sample from the
 * formants found at that sample's time. The in-place routine does the filtering; the others work
 * on a copy, so the caller's sound stays unchanged, and some then scale the peak. Those given a
 * Formant first turn it into a tier. A null copy or tier is passed on as null.
 */
#include "analysis/formant/FormantFilter.h"
#include "analysis/formant/FormantToFormantTier.h"

#include <algorithm>
#include <cmath>

namespace {

/// The peak of a filtered copy.
constexpr double filteredPeak = 0.99;
/// A pole this close to the real axis (by the cosine of its angle) gets a first-order section.
constexpr double realAxisCosine = 0.999999;
constexpr long maximumOrder = 2 * FormantPoint::maximumNumberOfFormants;

}  // namespace

void Sound_FormantTier_filter_inline(Sound &me, const FormantTier &formantTier) {
    if (formantTier.numberOfPoints() == 0)
        return;
    const double dx = me.dx;
    ArrayView<float> x = me.z[1];
    double a[maximumOrder + 1];
    for (long isamp = 1; isamp <= me.nx; ++isamp) {
        const double t = me.x1 + (isamp - 1) * dx;
        std::fill(a, a + maximumOrder + 1, 0.0);
        long numberOfFormants = 0;
        for (long k = 1; k <= FormantPoint::maximumNumberOfFormants; ++k) {
            const double frequency = FormantTier_getValueAtTime(formantTier, k, t);
            if (!NUMdefined(frequency))
                break;
            const double bandwidth = FormantTier_getBandwidthAtTime(formantTier, k, t);
            if (!NUMdefined(bandwidth))
                break;
            const double c = std::cos(2.0 * NUMpi * frequency * dx), r = std::exp(-NUMpi * bandwidth * dx);
            if (std::fabs(c) > realAxisCosine) {
                // Multiplies the polynomial so far by 1 - r/z, going downwards so that a[m - 1]
                // still has its old value when it is used.
                for (long m = 2 * k; m >= 2; --m)
                    a[m] -= r * a[m - 1];
                a[1] -= r;
            } else {
                // Multiplies by 1 + p/z + r2/z². The leading 1 is not stored in a[0], hence the
                // separate lines for a[2] and a[1]. For 500 Hz, 50 Hz wide, at dx = 0.0001 s: r ≈
                // 0.984, p ≈ -1.872, r2 ≈ 0.969.
                const double p = -2.0 * r * c, r2 = r * r;
                for (long m = 2 * k; m >= 3; --m)
                    a[m] += p * a[m - 1] + r2 * a[m - 2];
                a[2] += p * a[1] + r2;
                a[1] += p;
            }
            numberOfFormants = k;
        }
        // Early samples have too few predecessors: at isamp = 3 with two formants the order is 2,
        // not 4, which keeps isamp - m at 1 or above.
        const long order = std::min(2 * numberOfFormants, isamp - 1);
        double feedback = 0.0;
        for (long m = 1; m <= order; ++m)
            feedback += a[m] * x[isamp - m];
        x[isamp] = static_cast<float>(x[isamp] - feedback);
    }
}

Owned<Sound> Sound_FormantTier_filter_noscale(const Sound &me, const FormantTier &formantTier) {
    auto thee = Data_copy(me);
    if (thee)
        Sound_FormantTier_filter_inline(*thee, formantTier);
    return thee;
}

Owned<Sound> Sound_FormantTier_filter(const Sound &me, const FormantTier &formantTier) {
    auto thee = Sound_FormantTier_filter_noscale(me, formantTier);
    if (thee)
        Vector_scalePeak(*thee, filteredPeak);
    return thee;
}

Owned<Sound> Sound_Formant_filter(const Sound &me, const Formant &formant) {
    auto tier = Formant_downto_FormantTier(formant);
    return tier ? Sound_FormantTier_filter(me, *tier) : nullptr;
}

Owned<Sound> Sound_Formant_filter_noscale(const Sound &me, const Formant &formant) {
    auto tier = Formant_downto_FormantTier(formant);
    return tier ? Sound_FormantTier_filter_noscale(me, *tier) : nullptr;
}
