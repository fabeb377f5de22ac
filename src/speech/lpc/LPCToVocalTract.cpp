#include "speech/lpc/LPCToVocalTract.h"

#include "analysis/lpc/LPCConversions.h"
#include "sys/melder/Error.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double referenceArea = 0.0001;  // m², beyond the lips

/// The sections of a tube between two operations: reflection coefficients or areas (m²), glottis first.
struct TubeFrame {
    long numberOfSegments = 0;
    double length = 0.0;    ///< m; carried along
    std::vector<double> c;  ///< [0..numberOfSegments − 1] for sections 1..numberOfSegments
};

/// False after a message when numberOfSegments < 1.
[[nodiscard]] bool TubeFrame_init(TubeFrame &me, long numberOfSegments, double length) {
    if (numberOfSegments < 1)
        return Melder_error("A tube needs at least one segment.");
    me.numberOfSegments = numberOfSegments;
    me.length = length;
    me.c.assign(static_cast<size_t>(numberOfSegments), 0.0);
    return true;
}

/// The reflection coefficients of the frame by the step-down recursion. False when the frame has more coefficients
/// than the tube has segments, or a reflection coefficient is not within −1..1 (exclusive): such a tube is not
/// stable and has a section without area.
[[nodiscard]] bool LPC_Frame_into_TubeFrame_rc(const LPC_Frame &me, TubeFrame &rc) {
    const long p = me.nCoefficients;
    if (p > rc.numberOfSegments)
        return false;
    std::vector<double> b(static_cast<size_t>(p) + 1), t(static_cast<size_t>(p) + 1);
    for (long j = 1; j <= p; ++j)
        b[j] = me.a[j];
    for (long i = p; i >= 1; --i) {
        const double k = b[i];
        rc.c[static_cast<size_t>(i - 1)] = k;
        if (!(std::fabs(k) < 1.0))
            return false;
        std::copy(b.begin() + 1, b.begin() + i, t.begin() + 1);
        for (long j = 1; j < i; ++j)
            b[j] = (t[j] - k * t[i - j]) / (1.0 - k * k);
    }
    return true;
}

/// The areas from the lips down, starting from 0.0001 m² beyond the last section: A ← A (1 + k) / (1 − k).
[[nodiscard]] bool TubeFrame_rc_into_area(const TubeFrame &rc, TubeFrame &area) {
    const long n = rc.numberOfSegments;
    if (n > area.numberOfSegments)
        return false;
    double a = referenceArea;
    for (long i = n; i >= 1; --i) {
        const double k = rc.c[static_cast<size_t>(i - 1)];
        a *= (1.0 + k) / (1.0 - k);
        area.c[static_cast<size_t>(i - 1)] = a;
    }
    return true;
}

[[nodiscard]] bool LPC_Frame_into_TubeFrame_area(const LPC_Frame &me, TubeFrame &area) {
    TubeFrame rc;
    if (!TubeFrame_init(rc, me.nCoefficients, area.length)) {
        Melder_clearError();
        return false;
    }
    return LPC_Frame_into_TubeFrame_rc(me, rc) && TubeFrame_rc_into_area(rc, area);
}

/// The length from 0.100 to 0.249 m (in steps of 1 mm) to which the frame's formants, scaled from referenceLength,
/// give the areas whose logarithms vary least; 0 when the frame has no formants or any candidate fails.
double LPC_Frame_getVTL_wakita(const LPC_Frame &me, double samplingPeriod, double referenceLength) {
    const long p = me.nCoefficients;
    Formant_Frame formants;
    if (!LPC_Frame_to_FormantFrame(me, formants, samplingPeriod, 0.0) || formants.nFormants < 1 || p < 1)
        return 0.0;
    LPC_Frame work;
    TubeFrame rc, area;
    if (!LPC_Frame_init(work, p) || !TubeFrame_init(rc, p, referenceLength) ||
        !TubeFrame_init(area, p, referenceLength)) {
        Melder_clearError();
        return 0.0;
    }
    double best = 0.1, minimum = 1e38, previous = referenceLength;
    for (double length = 0.1; length <= 0.25; length += 0.001) {
        const double factor = previous / length;
        for (long i = 1; i <= formants.nFormants; ++i) {
            formants.formant[i].frequency = static_cast<float>(formants.formant[i].frequency * factor);
            formants.formant[i].bandwidth = static_cast<float>(formants.formant[i].bandwidth * factor);
        }
        if (!FormantFrame_to_LPC_Frame(formants, work, samplingPeriod) || !LPC_Frame_into_TubeFrame_rc(work, rc) ||
            !TubeFrame_rc_into_area(rc, area))
            return 0.0;
        double mean = 0.0;
        for (double &a : area.c) {
            a = std::log(a);
            mean += a;
        }
        mean /= p;
        double variation = 0.0;
        for (const double a : area.c)
            variation += (a - mean) * (a - mean);
        if (variation < minimum) {
            minimum = variation;
            best = length;
        }
        previous = length;
    }
    return best;
}

}  // namespace

Owned<VocalTract> LPC_to_VocalTract(const LPC &me, double time, double length, bool estimateLength) {
    if (me.nx < 1)
        return Melder_error("LPC_to_VocalTract: the LPC has no frames.");
    const double index = (time - me.x1) / me.dx + 1.0;
    const long iframe =
        std::clamp(std::isfinite(index) ? static_cast<long>(std::clamp(index, -1e9, 1e9)) : 1L, 1L, me.nx);
    const LPC_Frame &frame = me.frame[iframe];
    const long p = frame.nCoefficients;
    TubeFrame area;
    if (!TubeFrame_init(area, p, length)) {
        Melder_clearError();
        return Melder_error("LPC_to_VocalTract: frame {} has no coefficients.", iframe);
    }
    if (!LPC_Frame_into_TubeFrame_area(frame, area))
        return Melder_error("LPC_to_VocalTract: frame {} gives no tube: a reflection coefficient is not between -1 "
                            "and 1.",
                            iframe);
    if (estimateLength) {
        const double estimate = LPC_Frame_getVTL_wakita(frame, me.samplingPeriod, length);
        if (!(estimate > 0.0))
            return Melder_error("LPC_to_VocalTract: VTL could not be calculated.");
        length = estimate;
    }
    auto thee = VocalTract_create(p, length / p);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= p; ++i)
        thee->z[1][i] = static_cast<float>(area.c[static_cast<size_t>(p - i)]);
    return thee;
}
