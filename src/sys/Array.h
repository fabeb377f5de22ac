#pragma once

// Vectors with any lower bound, 1 by default: `Array` owns its elements and `ArrayView` borrows them.

#include "sys/melder/Error.h"
#include "sys/melder/Memory.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#ifdef LIRBO_CHECK_BOUNDS
#define Melder_checkBounds(condition) Melder_assert(condition)
#else
#define Melder_checkBounds(condition) void()
#endif

/// The indices lo..hi, both included; empty if hi < lo.
struct IndexRange {
    long lo = 1, hi = 0;

    constexpr long size() const { return hi < lo ? 0 : hi - lo + 1; }
    constexpr bool empty() const { return hi < lo; }
    constexpr bool contains(long index) const { return index >= lo && index <= hi; }
    bool operator==(const IndexRange &) const = default;
};

template <class T>
class ArrayView {
public:
    ArrayView() = default;
    /// `first` is the address of element `lo`.
    ArrayView(T *first, long size, long lo = 1) : first_(first), size_(size), lo_(lo) {}
    operator ArrayView<const T>() const { return {first_, size_, lo_}; }

    long lo() const { return lo_; }
    long hi() const { return lo_ + size_ - 1; }
    long size() const { return size_; }
    bool empty() const { return size_ == 0; }
    IndexRange range() const { return {lo(), hi()}; }

    T &operator[](long index) const {
        Melder_checkBounds(range().contains(index));
        return first_[index - lo_];
    }
    T *data() const { return first_; }
    T *begin() const { return first_; }
    T *end() const { return first_ + size_; }

    /// The elements from..to, numbered from `newLo`; empty if to < from.
    ArrayView part(long from, long to, long newLo = 1) const {
        if (to < from)
            return {first_, 0, newLo};
        Melder_checkBounds(from >= lo() && to <= hi());
        return {first_ + (from - lo_), to - from + 1, newLo};
    }

private:
    T *first_ = nullptr;
    long size_ = 0, lo_ = 1;
};

/// New elements are zero. Making or growing an array throws `OutOfMemory`; where the size comes from outside, use
/// `allocate`.
template <class T>
class Array {
    static_assert(!std::is_same_v<T, bool>, "flags are not contiguous in a vector; use char");

public:
    Array() = default;
    /// Elements 1..size.
    explicit Array(long size) : Array(1, size) {}
    Array(long lo, long hi) : elements_(count(IndexRange{lo, hi}.size())), lo_(lo) {}
    /// The given values as elements 1, 2, ...
    static Array of(std::initializer_list<T> values) { return copyOf({values.begin(), std::ssize(values)}); }
    static Array copyOf(ArrayView<const T> values) {
        Array copy;
        copy.elements_.assign(values.begin(), values.end());
        copy.lo_ = values.lo();
        return copy;
    }

    /// Replaces the contents by zeroed elements lo..hi, or fails with a message if there are none or too many.
    [[nodiscard]] bool allocate(long lo, long hi) {
        try {
            if (hi >= lo) {
                *this = Array(lo, hi);
                return true;
            }
            Melder_error("(Melder_calloc:) Can never allocate {} elements.", hi - lo + 1);
        } catch (const OutOfMemory &failure) {
            Melder_error("{}", failure.what());
        }
        return Melder_error("(NUMvector:) Not created.");
    }
    [[nodiscard]] bool allocate(long size) { return allocate(1, size); }

    long lo() const { return lo_; }
    long hi() const { return lo_ + size() - 1; }
    long size() const { return static_cast<long>(elements_.size()); }
    bool empty() const { return elements_.empty(); }
    IndexRange range() const { return {lo(), hi()}; }

    T &operator[](long index) {
        Melder_checkBounds(range().contains(index));
        return data()[index - lo_];
    }
    const T &operator[](long index) const {
        Melder_checkBounds(range().contains(index));
        return data()[index - lo_];
    }
    T &front() { return (*this)[lo()]; }
    const T &front() const { return (*this)[lo()]; }
    T &back() { return (*this)[hi()]; }
    const T &back() const { return (*this)[hi()]; }
    T *data() { return elements_.data(); }
    const T *data() const { return elements_.data(); }
    T *begin() { return data(); }
    const T *begin() const { return data(); }
    T *end() { return data() + size(); }
    const T *end() const { return data() + size(); }

    ArrayView<T> view() { return {data(), size(), lo_}; }
    ArrayView<const T> view() const { return {data(), size(), lo_}; }
    operator ArrayView<T>() { return view(); }
    operator ArrayView<const T>() const { return view(); }
    ArrayView<T> part(long from, long to, long newLo = 1) { return view().part(from, to, newLo); }
    ArrayView<const T> part(long from, long to, long newLo = 1) const { return view().part(from, to, newLo); }

    void fill(const T &value) { std::fill(begin(), end(), value); }
    /// Keeps the lower bound and the elements that still fit.
    void resize(long newSize) { elements_.resize(count(newSize)); }
    void reserve(long capacity) { elements_.reserve(count(capacity)); }
    void clear() { elements_.clear(); }
    T &append(T value) { return elements_.emplace_back(std::move(value)); }
    /// The new element gets this index, lo..hi + 1.
    T &insert(long index, T value) {
        Melder_assert(index >= lo() && index <= hi() + 1);
        return *elements_.insert(elements_.begin() + (index - lo_), std::move(value));
    }
    void remove(long index) { remove(index, index); }
    /// Removes the elements from..to; nothing if to < from.
    void remove(long from, long to) {
        if (to < from)
            return;
        Melder_assert(from >= lo() && to <= hi());
        elements_.erase(elements_.begin() + (from - lo_), elements_.begin() + (to - lo_ + 1));
    }
    template <class Predicate>
    void removeIf(Predicate isUnwanted) {
        std::erase_if(elements_, isUnwanted);
    }

    friend bool operator==(const Array &a, const Array &b) { return a.lo_ == b.lo_ && a.elements_ == b.elements_; }

private:
    static size_t count(long size) {
        if (size > PTRDIFF_MAX / static_cast<long>(sizeof(T)))
            throw OutOfMemory(size, sizeof(T));
        return std::max(size, 0L);
    }

    std::vector<T, ArrayAllocator<T>> elements_;
    long lo_ = 1;
};
