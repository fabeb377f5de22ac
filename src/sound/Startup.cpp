/*
 * Registers the matrix, image and sound classes for lookup by name.
 */
#include "sound/Startup.h"

#include "sound/Image.h"
#include "sound/Sound.h"

void Sound_initLibrary() {
    Thing_recognizeClassesByName({&classMatrix, &classImage, &classSound});
}
