/*
 * Asks LAPACK once for the floating-point parameters of double and keeps them for later callers.
 */
#include "sys/num/MachineParameters.h"

#include "sys/num/Lapack.h"

namespace {

NUMmachineParameters_record ask() {
    // LAPACK returns each parameter as a double; the first five are whole numbers, so the casts to
    // long lose nothing.
    return {
        .base = static_cast<long>(NUMlapack_dlamch('B')),
        .t = static_cast<long>(NUMlapack_dlamch('N')),
        .emin = static_cast<long>(NUMlapack_dlamch('M')),
        .emax = static_cast<long>(NUMlapack_dlamch('L')),
        .rnd = static_cast<long>(NUMlapack_dlamch('R')),
        .prec = NUMlapack_dlamch('P'),
        .eps = NUMlapack_dlamch('E'),
        .rmin = NUMlapack_dlamch('U'),
        .sfmin = NUMlapack_dlamch('S'),
        .rmax = NUMlapack_dlamch('O'),
    };
}

}  // namespace

const NUMmachineParameters_record &NUMmachineParameters() {
    // The static local runs ask() on the first call only, even when threads arrive together.
    static const NUMmachineParameters_record record = ask();
    return record;
}

void NUMmachineParameters_init() {
    (void)NUMmachineParameters();
}
