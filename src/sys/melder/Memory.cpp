#include "sys/melder/Memory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

double allocations = 0.0, deallocations = 0.0, totalSize = 0.0;

/// Linux promises more than it has; a block beyond the physical memory would fail only when it is touched.
size_t largestBlock() {
    static const size_t largest = [] {
        const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
        return pages > 0 && pageSize > 0 ? static_cast<size_t>(pages) * static_cast<size_t>(pageSize) : SIZE_MAX;
    }();
    return largest;
}

}  // namespace

OutOfMemory::OutOfMemory(size_t count, size_t size) {
    std::snprintf(message_, sizeof message_,
                  "Out of memory: there is not enough room for %zu more elements whose sizes are %zu bytes each.",
                  count, size);
}

void *Melder_malloc(size_t count, size_t size) {
    if (count == 0)
        count = 1;  // every block is a real one, so that it can be counted and freed
    if (size != 0 && count > largestBlock() / size)
        throw OutOfMemory(count, size);
    void *block = std::malloc(count * size);
    if (!block)
        throw OutOfMemory(count, size);
    allocations += 1.0;
    totalSize += static_cast<double>(count * size);
    return block;
}

void Melder_free(void *block) noexcept {
    if (!block)
        return;
    deallocations += 1.0;
    std::free(block);
}

double Melder_allocationCount() {
    return allocations;
}

double Melder_deallocationCount() {
    return deallocations;
}

double Melder_totalAllocationSize() {
    return totalSize;
}

long NUMarrays_getLiveCount() {
    return detail::liveArrays;
}
