#include "sys/melder/Memory.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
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

/// Sounds and spectrograms are large blocks that are written once, front to back. Backed by huge pages they cost a
/// few hundred page faults instead of a few hundred thousand, which is most of the time of reading a long sound file.
constexpr size_t hugePage = size_t(2) << 20, largeBlock = 4 * hugePage;

/// Vector loops read whole cache lines: every small block starts at one, whatever was allocated before it. Larger
/// blocks come from the system's pages as they are: aligning them all alike makes arrays that are read side by side
/// fall into the same cache sets. Tiny blocks (the few formants of an analysis frame, by the hundred thousand) are not
/// read by long vector loops; aligning each of them would cost more memory than they hold.
constexpr size_t cacheLine = 64, tinyBlock = 2 * cacheLine, smallBlock = size_t(128) * 1024;

void *allocate(size_t bytes) {
    if (bytes < tinyBlock)
        return std::malloc(bytes);
    if (bytes <= smallBlock)
        return std::aligned_alloc(cacheLine, (bytes + cacheLine - 1) / cacheLine * cacheLine);
    if (bytes < largeBlock)
        return std::malloc(bytes);
    const size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
    void *block = std::aligned_alloc(hugePage, rounded);
    if (block)
        madvise(block, rounded, MADV_HUGEPAGE);  // only advice: where the system declines, ordinary pages serve
    return block;
}

}  // namespace

OutOfMemory::OutOfMemory(size_t count, size_t size) {
    std::snprintf(message_, sizeof message_,
                  "Out of memory: there is not enough room for %zu more elements whose sizes are %zu bytes each.",
                  count, size);
}

const char *Melder_outOfMemoryMessage(const std::bad_alloc &failure) noexcept {
    if (const auto *ours = dynamic_cast<const OutOfMemory *>(&failure))
        return ours->what();
    return "Out of memory.";
}

void *Melder_malloc(size_t count, size_t size) {
    if (count == 0)
        count = 1;  // every block is a real one, so that it can be counted and freed
    if (size != 0 && count > largestBlock() / size)
        throw OutOfMemory(count, size);
    void *block = allocate(std::max<size_t>(count * size, 1));
    if (!block)
        throw OutOfMemory(count, size);
    allocations += 1.0;
    totalSize += static_cast<double>(count * size);
    return block;
}

bool Melder_canHold(double count, size_t size) noexcept {
    return count >= 0.0 &&
           count * static_cast<double>(std::max<size_t>(size, 1)) <= static_cast<double>(largestBlock());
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
