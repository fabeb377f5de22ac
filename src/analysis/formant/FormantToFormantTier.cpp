/*
 * Turns formant frames into tier points, either one per frame or one per pulse. The pulse version
 * builds on the frame version: it first makes the tier of all frames, then reads that tier's
 * frequencies and bandwidths at each pulse time.
 */
#include "analysis/formant/FormantToFormantTier.h"

#include "sys/melder/Error.h"

#include <algorithm>

Owned<FormantTier> Formant_downto_FormantTier(const Formant &me) {
    auto thee = FormantTier_create(me.xmin, me.xmax);
    for (long iframe = 1; iframe <= me.nx; ++iframe) {
        const Formant_Frame &frame = me.frame[iframe];
        auto point = FormantPoint_create(Sampled_getXFromIndex(me, iframe));
        // A frame with 12 formants keeps its first 10, so k stays within what a point can hold.
        point->numberOfFormants = std::min(frame.nFormants, FormantPoint::maximumNumberOfFormants);
        for (long k = 1; k <= point->numberOfFormants; ++k) {
            // Frames number their formants from 1, points from 0.
            point->formant[k - 1] = frame.formant[k].frequency;
            point->bandwidth[k - 1] = frame.formant[k].bandwidth;
        }
        AnyTier_addPoint(*thee, std::move(point));
    }
    return thee;
}

Owned<FormantTier> Formant_PointProcess_to_FormantTier(const Formant &me, const PointProcess &pulses) {
    auto interpolated = Formant_downto_FormantTier(me);
    auto thee = FormantTier_create(pulses.xmin, pulses.xmax);
    if (!interpolated)
        return Melder_error("(Formant_PointProcess_to_FormantTier:) Not performed.");
    // An error recorded along the way ends the loop early; the check after it then gives up the
    // partial tier.
    for (long ipulse = 1; ipulse <= pulses.nt && !Melder_hasError(); ++ipulse) {
        const double time = pulses.t[ipulse];
        auto point = FormantPoint_create(time);
        long k = 0;
        while (k < FormantPoint::maximumNumberOfFormants) {
            const double frequency = FormantTier_getValueAtTime(*interpolated, k + 1, time);
            if (!NUMdefined(frequency))
                break;
            point->formant[k] = frequency;
            point->bandwidth[k] = FormantTier_getBandwidthAtTime(*interpolated, k + 1, time);
            ++k;
        }
        // Here k equals the number of entries filled: if the fourth frequency is the first
        // undefined one, k is 3.
        point->numberOfFormants = k;
        AnyTier_addPoint(*thee, std::move(point));
    }
    if (Melder_hasError())
        return Melder_error("(Formant_PointProcess_to_FormantTier:) Not performed.");
    return thee;
}
