/*
 * Fills the machine parameters and disables GSL's aborting error handler.
 */
#include "sys/num/Startup.h"

#include "sys/num/MachineParameters.h"

#include <gsl/gsl_errno.h>

void NUMinit() {
    NUMmachineParameters_init();
    gsl_set_error_handler_off();
}
