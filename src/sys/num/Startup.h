#pragma once

/// Prepares the numerics for the run: fills the machine parameters, and has GSL report errors by its status codes
/// only, which the special functions turn into undefined values, instead of aborting the program. Start-up calls it
/// once, before anything is computed; calling it again does no harm.
void NUMinit();
