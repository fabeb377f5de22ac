/*
 * Carries out one library's registration from its record of class lists and function pointers,
 * skipping a function that is null.
 */
#include "fon/LibraryRegistration.h"

#include "manual/ManualStartup.h"

void LibraryRegistration_register(const LibraryRegistration &library, bool withManualPages) {
    Thing_recognizeClassesByName(library.readableClasses);
    for (const auto &[klas, otherName] : library.otherClassNames)
        Thing_recognizeClassByOtherName(*klas, otherName);
    if (library.addFixedMenuCommands)
        library.addFixedMenuCommands();
    if (library.addActions)
        library.addActions();
    // The program's pages are asked for only when both conditions hold.
    if (withManualPages && library.addManualPages)
        library.addManualPages(Manual_programPages());
}
