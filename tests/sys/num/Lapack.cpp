/*
 * Checks how the LAPACK routines refuse bad input, and that the machine parameters agree with the
 * constants of <cfloat>. A refusal shows up twice: as a negative return value and as a line on the
 * error stack. That stack is shared and collects lines until it is cleared, so the tests that
 * compare its whole text clear it first, and again at the end.
 */
#include "sys/num/Lapack.h"

#include "sys/melder/Error.h"
#include "sys/num/MachineParameters.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

TEST(Lapack, ReportsABadArgumentOnTheErrorStackInsteadOfStopping) {
    Melder_clearError();
    double a[4] = {4, 2, 2, 3};
    // The result is minus the position of the bad argument. 'X' is neither 'U' nor 'L'; in the
    // next call a leading dimension of 1 is too small for order 2.
    EXPECT_EQ(NUMlapack_dpotf2('X', 2, a, 2), -1);
    EXPECT_EQ(NUMlapack_dtrtri('U', 'N', 2, a, 1), -5);
    EXPECT_EQ(Melder_getError(), "DPOTF2: parameter 1 not correct!\nDTRTRI: parameter 5 not correct!\n");
    Melder_clearError();
}

TEST(Lapack, TheIterativeRoutinesRefuseWhatIsNotFiniteInWhatTheyRead) {
    Melder_clearError();
    const double nan = std::nan("");
    double work[64], w[2], wi[2], unused = 0.0;
    // Only the upper triangle of a symmetric matrix is read (column-major: a[2] is row 1, column 2).
    double symmetric[4] = {2, nan, 1, 2};
    // The NaN is in row 2, column 1, below the diagonal. What is read is [[2, 1], [1, 2]], with
    // eigenvalues 1 and 3 in ascending order.
    EXPECT_EQ(NUMlapack_dsyev('N', 'U', 2, symmetric, 2, w, work, 64), 0);
    EXPECT_NEAR(w[0], 1.0, 1e-14);
    symmetric[1] = 1;
    symmetric[2] = HUGE_VAL;
    EXPECT_EQ(NUMlapack_dsyev('N', 'U', 2, symmetric, 2, w, work, 64), -4);
    double a[4] = {1, 2, -HUGE_VAL, 4};
    EXPECT_EQ(NUMlapack_dgesvd('N', 'N', 2, 2, a, 2, w, &unused, 1, &unused, 1, work, 64), -5);
    // This call gets the same array as the one before, so a refusal must leave the infinity in
    // place.
    EXPECT_EQ(NUMlapack_dgeev('N', 'N', 2, a, 2, w, wi, &unused, 1, &unused, 1, work, 64), -4);
    a[2] = nan;
    EXPECT_EQ(NUMlapack_dhseqr('E', 'N', 2, 1, 2, a, 2, w, wi, &unused, 1, work, 64), -6);
    EXPECT_EQ(Melder_getError(), "DSYEV: the matrix has a value that is not a finite number.\n"
                                 "DGESVD: the matrix has a value that is not a finite number.\n"
                                 "DGEEV: the matrix has a value that is not a finite number.\n"
                                 "DHSEQR: the matrix has a value that is not a finite number.\n");
    Melder_clearError();
}

TEST(Lapack, MachineParametersAreThoseOfDoubles) {
    const NUMmachineParameters_record &machine = NUMmachineParameters();
    EXPECT_EQ(machine.base, 2);
    EXPECT_EQ(machine.t, DBL_MANT_DIG);
    EXPECT_EQ(machine.emin, DBL_MIN_EXP);
    EXPECT_EQ(machine.emax, DBL_MAX_EXP);
    EXPECT_EQ(machine.rnd, 1);
    // With rounding to nearest, eps is half the distance from 1 to the next double: 2^-53, against
    // 2^-52 for prec.
    EXPECT_EQ(machine.eps, DBL_EPSILON / 2);
    EXPECT_EQ(machine.prec, DBL_EPSILON);
    EXPECT_EQ(machine.rmin, DBL_MIN);
    EXPECT_EQ(machine.sfmin, DBL_MIN);
    EXPECT_EQ(machine.rmax, DBL_MAX);
}

}  // namespace
