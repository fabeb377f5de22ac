// Runs inputs through a fuzz target without the fuzzer, as the tests do with the inputs that once found faults and
// with the seeds of each corpus:
//
//     fuzz-replay TARGET FILE_OR_FOLDER...
//
// Prints each input's outcomes. The exit code is 0 when every reader kept its contract (a crash ends the program
// before that), 1 otherwise.

#include "Targets.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::string contents(const std::filesystem::path &path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz-replay TARGET FILE_OR_FOLDER...\n");
        return 2;
    }
    const FuzzTarget *target = FuzzTarget_find(argv[1]);
    if (!target) {
        std::fprintf(stderr, "No fuzz target \"%s\".\n", argv[1]);
        return 2;
    }
    std::vector<std::filesystem::path> inputs;
    for (int i = 2; i < argc; i++) {
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto &entry : std::filesystem::directory_iterator(argv[i]))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else {
            inputs.push_back(argv[i]);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "No inputs.\n");
        return 2;
    }
    Fuzz_start();
    int faults = 0;
    for (const auto &input : inputs) {
        std::string outcomes;
        const auto fault = Fuzz_run(*target, contents(input), &outcomes);
        std::printf("%s\n%s", input.filename().c_str(), outcomes.c_str());
        if (fault) {
            std::printf("FAULT: %s\n", fault->c_str());
            faults++;
        }
    }
    std::fflush(stdout);
    return faults ? 1 : 0;
}
