/*
 * Narrows an interval around a sign change of f. Each iteration evaluates the midpoint, derives a
 * better estimate from the three values or else keeps the midpoint, and then chooses new ends from
 * these points. It stops at an exact zero, when estimates repeat or when the interval is smaller
 * than the tolerance. The count of failures to converge outlives the call.
 */
#include "sys/num/RootFinding.h"

#include "sys/Numbers.h"
#include "sys/melder/Messages.h"
#include "sys/num/MachineParameters.h"

namespace {

constexpr long maximumNumberOfIterations = 100;
long theNumberOfNonConvergences = 0;  // over the run, shown in the warning

// Where this is called neither value is 0, because a zero has already been returned as the root.
bool sameSign(double f3, double f4) {
    return (f4 < 0.0 && f3 <= 0.0) || (f4 >= 0.0 && f3 >= 0.0);
}

}  // namespace

double NUMridders(const std::function<double(double)> &f, double x1, double x2) {
    const double eps = NUMmachineParameters().eps;
    double f1 = f(x1);
    if (f1 == 0.0)
        return x1;
    if (f1 == NUMundefined)
        return NUMundefined;
    double f2 = f(x2);
    if (f2 == 0.0)
        return x2;
    if (f2 == NUMundefined)
        return NUMundefined;
    if ((f1 < 0.0 && f2 < 0.0) || (f1 > 0.0 && f2 > 0.0)) {
        Melder_warning("NUMridders: root must be bracketed.");
        return NUMundefined;
    }

    // x4 and f4 keep these values if every iteration bisects, and the final warning still prints
    // them.
    double root = NUMundefined, x3 = NUMundefined, f3 = NUMundefined, x4 = NUMundefined, f4 = NUMundefined,
           d = NUMundefined;
    for (long iteration = 1; iteration <= maximumNumberOfIterations; iteration++) {
        x3 = 0.5 * (x1 + x2);
        // The bracket has shrunk to neighbouring doubles: a sign that disagrees with it is rounding of f.
        if (x3 == x1 || x3 == x2)
            return x3;
        f3 = f(x3);
        if (f3 == 0.0)
            return x3;
        if (f3 == NUMundefined)
            return NUMundefined;
        // While f1 and f2 have opposite signs their product is not positive, so d is at least f3²
        // and the step below cannot leave the bracket.
        d = f3 * f3 - f1 * f2;
        if (d < 0.0 && std::fabs(x2 - x1) <= 4.0 * eps * std::fabs(x3))
            return x3;  // the bracket has shrunk to rounding, where the function's values are only noise
        if (d < 0.0) {
            Melder_warning(
                "d < 0 in ridders; x1={:.17g}, x2={:.17g}, x3={:.17g}, f1={:.17g}, f2={:.17g}, f3={:.17g}, iter={}", x1,
                x2, x3, f1, f2, f3, iteration);
            return NUMundefined;
        }
        double tolerance;
        // Products of values around 1e-200 underflow to 0, and a NaN passes the test for d < 0
        // because comparisons with NaN are false. Neither could be used in the division by √d.
        if (d == 0.0 || std::isnan(std::sqrt(d))) {
            // Ridders' step is not defined: bisect.
            tolerance = eps * std::fabs(x3);
            // From the second iteration on, root holds the previous estimate; before that there is
            // nothing to compare with.
            if (iteration > 1 && std::fabs(x3 - root) < tolerance)
                return root;
            // The midpoint replaces the end whose sign it shares, which keeps the sign change
            // inside.
            if ((f1 <= 0.0 && f3 <= 0.0) || (f1 > 0.0 && f3 > 0.0)) {
                x1 = x3;
                f1 = f3;
            } else {
                x2 = x3;
                f2 = f3;
            }
            root = x3;
        } else {
            // With x1 = 0, x2 = 2, f1 = −1, f2 = 3 and f3 = 1 at the midpoint 1, d is 4 and dx is
            // 0.5; since f1 < f2, x4 becomes 0.5.
            const double dx = (x3 - x1) * f3 / std::sqrt(d);
            x4 = f1 < f2 ? x3 - dx : x3 + dx;
            tolerance = eps * std::fabs(x4);
            // Where f is flat but for a step, the estimates can repeat at one end of a bracket that still is wide.
            if (iteration > 1 && std::fabs(x4 - root) < tolerance && std::fabs(x2 - x1) < 1e-3 * std::fabs(x4))
                return root;
            root = x4;
            f4 = f(x4);
            if (f4 == 0.0)
                return x4;
            if (f4 == NUMundefined)
                return NUMundefined;
            // If f3 and f4 differ in sign, the stretch between x3 and x4 becomes the bracket and
            // both ends move. Otherwise x4 replaces x2 when it lies below x3, and x1 when it does
            // not.
            if (x4 < x3) {
                if (!sameSign(f3, f4)) {
                    x1 = x4, f1 = f4;
                    x2 = x3, f2 = f3;
                } else {
                    x2 = x4, f2 = f4;
                }
            } else {
                if (!sameSign(f3, f4)) {
                    x1 = x3, f1 = f3;
                    x2 = x4, f2 = f4;
                } else {
                    x1 = x4, f1 = f4;
                }
            }
        }
        if (std::fabs(x1 - x2) < tolerance)
            return root;
    }
    theNumberOfNonConvergences++;
    Melder_warning("NUMridders: maximum number of iterations ({}) exceeded.\n{} root={:.17g} x1={:.17g} x2={:.17g} "
                   "x3={:.17g} x4={:.17g}\nf1={:.17g} f2={:.17g} f3={:.17g} f4={:.17g} d={:.17g}",
                   maximumNumberOfIterations, theNumberOfNonConvergences, root, x1, x2, x3, x4, f1, f2, f3, f4, d);
    return root;
}
