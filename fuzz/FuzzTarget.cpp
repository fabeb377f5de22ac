// One libFuzzer program: the target that FUZZ_TARGET names. A broken contract aborts, as a crash would, so that the
// fuzzer keeps the input.

#include "Targets.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    Fuzz_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
    static const FuzzTarget *const target = FuzzTarget_find(FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "No fuzz target \"%s\".\n", FUZZ_TARGET);
        std::abort();
    }
    std::string outcomes;
    if (const auto fault = Fuzz_run(*target, {reinterpret_cast<const char *>(data), size}, &outcomes)) {
        std::fprintf(stderr, "%s\n%s", fault->c_str(), outcomes.c_str());
        std::abort();
    }
    return 0;
}
