#pragma once

/// Makes the classes of sampled data readable from files by their names. Start-up calls it once.
void Sound_initLibrary();
