#include "sys/num/MachineParameters.h"

#include <cstddef>
#include <memory>

extern "C" double dlamch_(const char *selector, std::size_t selectorLength);

namespace {

std::unique_ptr<NUMmachineParameters> theParameters;

/// DLAMCH reads only the first letter of its selector.
double dlamch(const char *selector) {
    return dlamch_(selector, 1);
}

}  // namespace

void NUMmachineParameters_init() {
    if (theParameters)
        return;
    auto parameters = std::make_unique<NUMmachineParameters>();
    parameters->base = static_cast<long>(dlamch("Base"));
    parameters->t = static_cast<long>(dlamch("Number of digits in mantissa"));
    parameters->emin = static_cast<long>(dlamch("Minimum exponent"));
    parameters->emax = static_cast<long>(dlamch("Largest exponent"));
    parameters->rnd = static_cast<long>(dlamch("Rounding mode"));
    parameters->prec = dlamch("Precision");
    parameters->eps = dlamch("Epsilon");
    parameters->rmin = dlamch("Underflow threshold");
    parameters->sfmin = dlamch("Safe minimum");
    parameters->rmax = dlamch("Overflow threshold");
    theParameters = std::move(parameters);
}

const NUMmachineParameters &NUMmachineParameters_get() {
    NUMmachineParameters_init();
    return *theParameters;
}
