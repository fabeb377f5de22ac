/*
 * Computes perceptual scales and filter shapes as pure functions without shared state.
 * `NUMundefined` acts as an infinity here: most conversions let it run through their logarithm or
 * exponential, and test for it where the formula would not return it.
 */
#include "sys/num/AuditoryScales.h"

#include "sys/Numbers.h"

#include <cmath>
#include <limits>
#include <numbers>

double NUMhertzToBark(double hertz) {
    if (hertz < 0.0)
        return NUMundefined;
    const double x = hertz / 650.0;
    // This is 7 arsinh(x) written out, which is why the inverse uses sinh.
    return 7.0 * std::log(x + std::sqrt(1.0 + x * x));
}

double NUMbarkToHertz(double bark) {
    return bark < 0.0 ? NUMundefined : 650.0 * std::sinh(bark / 7.0);
}

double NUMhertzToBark2(double hertz) {
    return NUMhertzToBark(hertz);
}

double NUMbarkToHertz2(double bark) {
    return NUMbarkToHertz(bark);
}

double NUMhertzToMel(double hertz) {
    return hertz < 0.0 ? NUMundefined : 550.0 * std::log(1.0 + hertz / 550.0);
}

double NUMmelToHertz(double mel) {
    return mel < 0.0 ? NUMundefined : 550.0 * (std::exp(mel / 550.0) - 1.0);
}

double NUMhertzToMel2(double hertz) {
    return hertz < 0.0 ? NUMundefined : 2595.0 * std::log10(1.0 + hertz / 700.0);
}

double NUMmelToHertz2(double mel) {
    return mel < 0.0 ? NUMundefined : 700.0 * (std::pow(10.0, mel / 2595.0) - 1.0);
}

double NUMhertzToSemitones(double hertz) {
    if (hertz <= 0.0)
        return NUMundefined;
    constexpr double reference = 100.0;  // Hz
    // Below 100 times the smallest normal number the ratio would lose its digits or become 0, and the logarithm −∞.
    if (hertz < reference * std::numeric_limits<double>::min())
        return 12.0 * (std::log(hertz) - std::log(reference)) / std::numbers::ln2;
    // An octave gives 12: for 200 Hz the ratio is 2, and ln 2 / ln 2 is 1.
    return 12.0 * std::log(hertz / reference) / std::numbers::ln2;
}

double NUMsemitonesToHertz(double semitones) {
    constexpr double ln2over12 = 0.057762265046662105;
    return semitones == NUMundefined ? NUMundefined : 100.0 * std::exp(semitones * ln2over12);
}

double NUMerb(double hertz) {
    return 6.23e-6 * hertz * hertz + 0.09339 * hertz + 28.52;
}

double NUMhertzToErb(double hertz) {
    // An undefined frequency would give ∞/∞ inside the logarithm.
    if (hertz < 0.0 || hertz == NUMundefined)
        return NUMundefined;
    return 11.17 * std::log((hertz + 312.0) / (hertz + 14680.0)) + 43.0;
}

double NUMerbToHertz(double erb) {
    if (erb < 0.0 || erb == NUMundefined)
        return NUMundefined;
    const double b = std::exp((erb - 43.0) / 11.17);
    // Reached from 43 ERB upwards; the denominator below would be 0 or negative.
    if (b >= 1.0)
        return NUMundefined;  // the scale approaches 43 ERB as the frequency grows without bound
    return (14680.0 * b - 312.0) / (1.0 - b);
}

double NUMphonToDifferenceLimens(double phon) {
    // One phon gives 30 · (1/60) = 0.5 difference limens.
    return phon < 0.0 ? NUMundefined : 30.0 * (std::pow(61.0 / 60.0, phon) - 1.0);
}

double NUMdifferenceLimensToPhon(double differenceLimens) {
    return differenceLimens < 0.0 ? NUMundefined : std::log(1.0 + differenceLimens / 30.0) / std::log(61.0 / 60.0);
}

double NUMsoundPressureToPhon(double soundPressure, double bark) {
    if (soundPressure <= 0.0 || bark < 0.0 || bark == NUMundefined)
        return NUMundefined;
    double level = 20.0 * std::log10(soundPressure / 2e-5);  // dB re 20 µPa
    // Low tones lose level, and the more so the weaker they are: 60 dB at 3 bark gives 5 · 30 =
    // 150, so 150² / 2500 = 9 dB are taken off.
    if (level < 90.0 && bark < 8.0) {
        const double lowering = (8.0 - bark) * (90.0 - level);
        level -= lowering * lowering / 2500.0;
    }
    // A bump of at most 5 dB, with its top at 3.6 · 5 = 18 bark.
    const double centre = bark / 3.6 - 5.0;
    level += 5.0 * std::exp(-centre * centre);
    if (bark > 20.0) {
        const double above = bark - 20.0;
        level -= 0.5 * above * above;
    }
    return level < 0.0 ? 0.0 : level;
}

double NUMtriangularFilterAmplitude(double fl, double fc, double fh, double f) {
    if (f <= fl || f >= fh)
        return 0.0;
    // No division by 0, even if fc equals fl or fh: the first branch has fl < f < fc, the second
    // fc ≤ f < fh.
    return f < fc ? (f - fl) / (fc - fl) : (fh - f) / (fh - fc);
}

double NUMformantFilterAmplitude(double fc, double bw, double f) {
    // At f = 0, with fc and bw above 0, this is infinite and the amplitude becomes 0.
    const double detuning = (fc * fc - f * f) / (f * bw);
    return 1.0 / (1.0 + detuning * detuning);
}

double NUMsekeyHansonFilterAmplitude(double zc, double z) {
    // The exponent has its maximum, 0, at d = -0.21, so the shift of 0.215 puts the peak of 1
    // within 0.005 bark of zc. Far from it the exponent falls by 2.5 per bark below the centre and
    // by 1 per bark above.
    const double d = zc - z - 0.215;
    return std::pow(10.0, 0.7 - 0.75 * d - 1.75 * std::sqrt(0.196 + d * d));
}
