#include "sys/num/Lapack.h"

#include "sys/melder/Error.h"
#include "sys/num/MachineParameters.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

TEST(Lapack, ReportsABadArgumentOnTheErrorStackInsteadOfStopping) {
    Melder_clearError();
    double a[4] = {4, 2, 2, 3};
    EXPECT_EQ(NUMlapack_dpotf2('X', 2, a, 2), -1);
    EXPECT_EQ(NUMlapack_dtrtri('U', 'N', 2, a, 1), -5);
    EXPECT_EQ(Melder_getError(), "DPOTF2: parameter 1 not correct!\nDTRTRI: parameter 5 not correct!\n");
    Melder_clearError();
}

TEST(Lapack, MachineParametersAreThoseOfDoubles) {
    const NUMmachineParameters_record &machine = NUMmachineParameters();
    EXPECT_EQ(machine.base, 2);
    EXPECT_EQ(machine.t, DBL_MANT_DIG);
    EXPECT_EQ(machine.emin, DBL_MIN_EXP);
    EXPECT_EQ(machine.emax, DBL_MAX_EXP);
    EXPECT_EQ(machine.rnd, 1);
    EXPECT_EQ(machine.eps, DBL_EPSILON / 2);
    EXPECT_EQ(machine.prec, DBL_EPSILON);
    EXPECT_EQ(machine.rmin, DBL_MIN);
    EXPECT_EQ(machine.sfmin, DBL_MIN);
    EXPECT_EQ(machine.rmax, DBL_MAX);
}

}  // namespace
