#pragma once

/// Makes the classes of the acoustic analyses readable from files by their names. Start-up calls it once.
void Analysis_initLibrary();
