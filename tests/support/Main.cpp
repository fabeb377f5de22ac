#include <gtest/gtest.h>

#include <clocale>

// Font configuration keeps caches for the life of the program, which the leak checker would report.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char **argv) {
    std::setlocale(LC_ALL, "C");
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
