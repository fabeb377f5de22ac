#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

int main(int argc, char **argv) {
    std::setlocale(LC_ALL, "C");
    // Without a runtime folder of the user's, the program's lock files (one for each preferences folder, and every test
    // has a folder of its own) and the toolkit's runtime folder would go to the system's temporary folder and stay
    // there; under the test runner they go to its folder in the build folder.
    const char *runtime = std::getenv("XDG_RUNTIME_DIR"), *homes = std::getenv("LIRBO_TEST_HOMES");
    if ((!runtime || !*runtime) && homes && *homes) {
        const std::string folder = std::string(homes) + "/runtime";
        mkdir(folder.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    NUMrandom_initWithSeed(1);  // a test draws the same random numbers in every run, so that it passes or fails alike
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
