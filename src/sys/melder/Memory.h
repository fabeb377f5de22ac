#pragma once

// Counted memory, from which all arrays and objects come.

#include <cstddef>
#include <new>

/// Thrown when memory runs out; `what` is the line for the error stack.
class OutOfMemory : public std::bad_alloc {
public:
    OutOfMemory(size_t count, size_t size);
    const char *what() const noexcept override { return message_; }

private:
    char message_[160];
};

/// The line for the error stack when an allocation fails: what an `OutOfMemory` says, or "Out of memory." for what the
/// standard library throws, which knows no sizes.
const char *Melder_outOfMemoryMessage(const std::bad_alloc &failure) noexcept;

/// Throws `OutOfMemory`, also for a block larger than the machine's memory, which the system might promise but could
/// not deliver.
[[nodiscard]] void *Melder_malloc(size_t count, size_t size);
void Melder_free(void *block) noexcept;
/// Whether `count` elements of `size` bytes each could be held in one block, which is never larger than the machine's
/// memory. A count that is no number never can. For refusing at once what would otherwise grow until it fails.
bool Melder_canHold(double count, size_t size) noexcept;

double Melder_allocationCount();
double Melder_deallocationCount();
double Melder_totalAllocationSize();

/// The number of vectors and matrices that hold memory.
long NUMarrays_getLiveCount();

namespace detail {
inline long liveArrays = 0;
}

template <class T>
struct ArrayAllocator {
    using value_type = T;

    ArrayAllocator() = default;
    template <class Other>
    ArrayAllocator(const ArrayAllocator<Other> &) {}
    bool operator==(const ArrayAllocator &) const = default;

    T *allocate(size_t count) {
        auto *block = static_cast<T *>(Melder_malloc(count, sizeof(T)));
        ++detail::liveArrays;
        return block;
    }
    void deallocate(T *block, size_t) noexcept {
        --detail::liveArrays;
        Melder_free(block);
    }
};
