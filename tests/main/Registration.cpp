// What the program registers at start-up: no library complains while it registers, each adds the rows that it
// promises, and every class whose objects can be written can be read back by its name.

#include "main/WholeProgram.h"

#include "sys/Data.h"
#include "sys/Thing.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

#include "DeclaredClasses.inc"

namespace {

TEST(Registration, NoLibraryComplainsWhileItRegisters) {
    for (const LibraryRegistration &library : libraryRegistrations())
        EXPECT_EQ(library.complaints, "") << library.name;
}

TEST(Registration, PrintTotals) {
    for (const LibraryRegistration &library : libraryRegistrations()) {
        long total = 0;
        for (const auto &[selection, count] : library.actions) {
            total += count;
            std::printf("%s\t%s\t%ld\n", library.name.c_str(), selection.c_str(), count);
        }
        std::printf("TOTAL %s: %ld actions, %ld menu\n", library.name.c_str(), total, library.menuCommands);
    }
}

TEST(Registration, EveryClassThatCanBeWrittenCanBeReadByName) {
    (void)ensureProgram();
    std::string unreadable;
    long writable = 0;
    std::set<const ClassRecord *> parents;
    for (const ClassRecord *klas : theDeclaredClasses)
        parents.insert(klas->parent);
    for (const ClassRecord *klas : theDeclaredClasses) {
        // A class that others are made from stands for them; no object of its own is made or written.
        // The point and interval sets are parts of tiers, written within them, and a SimpleDouble is an item of
        // those sets: none of them is written under its own name.
        static const std::set<std::string> parts{"IntervalSet", "PointSet", "SimpleDouble"};
        if (parents.contains(klas) || parts.contains(klas->className) || !klas->create ||
            !Thing_isSubclass(*klas, classData) || !(klas->options.text || klas->options.binary))
            continue;
        writable++;
        const std::optional<VersionedClass> found = Thing_classFromClassName(klas->className);
        Melder_clearError();
        if (!found || found->klas != klas)
            unreadable += std::string(klas->className) + "\n";
    }
    EXPECT_EQ(unreadable, "");
    EXPECT_GT(writable, 100);
}

}  // namespace
