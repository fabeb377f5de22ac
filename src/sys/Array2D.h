#pragma once

// Matrices with any lower bounds, 1 by default, stored row by row in one block: `m[row][column]`.

#include "sys/Array.h"

template <class T>
class Array2DView {
public:
    Array2DView() = default;
    /// `first` is the address of the first cell, and `stride` the distance between rows, in cells.
    Array2DView(T *first, IndexRange rows, IndexRange columns, long stride)
        : first_(first), rows_(rows), columns_(columns), stride_(stride) {}
    operator Array2DView<const T>() const { return {first_, rows_, columns_, stride_}; }

    IndexRange rows() const { return rows_; }
    IndexRange columns() const { return columns_; }
    long numberOfRows() const { return rows_.size(); }
    long numberOfColumns() const { return columns_.size(); }
    long stride() const { return stride_; }
    T *data() const { return first_; }

    ArrayView<T> operator[](long row) const {
        Melder_checkBounds(rows_.contains(row));
        return {first_ + (row - rows_.lo) * stride_, columns_.size(), columns_.lo};
    }

    /// A block of the matrix, whose cells keep their indices.
    Array2DView part(IndexRange rows, IndexRange columns) const {
        if (rows.empty() || columns.empty())
            return {first_, rows, columns, 0};
        Melder_checkBounds(rows_.contains(rows.hi) && columns_.contains(columns.hi));
        return {&(*this)[rows.lo][columns.lo], rows, columns, stride_};
    }

private:
    T *first_ = nullptr;
    IndexRange rows_, columns_;
    long stride_ = 0;
};

/// New cells are zero. Making a matrix throws `OutOfMemory`; where the size comes from outside, use `allocate`.
template <class T>
class Array2D {
public:
    Array2D() = default;
    Array2D(long numberOfRows, long numberOfColumns) : Array2D({1, numberOfRows}, {1, numberOfColumns}) {}
    Array2D(IndexRange rows, IndexRange columns) : cells_(cellCount(rows, columns)), rows_(rows), columns_(columns) {}
    /// The given rows, which must be equally long.
    static Array2D of(std::initializer_list<std::initializer_list<T>> rows) {
        Array2D matrix(std::ssize(rows), std::ssize(*rows.begin()));
        T *next = matrix.data();
        for (auto row : rows) {
            Melder_assert(std::ssize(row) == matrix.numberOfColumns());
            next = std::copy(row.begin(), row.end(), next);
        }
        return matrix;
    }

    /// Replaces the contents by zeroed cells, or fails with a message if there are none or too many.
    [[nodiscard]] bool allocate(long numberOfRows, long numberOfColumns) {
        if (numberOfRows < 1 || numberOfColumns < 1)
            return Melder_error("(Melder_calloc:) Can never allocate {} elements.",
                                std::min(numberOfRows, numberOfColumns));
        try {
            *this = Array2D(numberOfRows, numberOfColumns);
            return true;
        } catch (const OutOfMemory &failure) {
            return Melder_error("{}", failure.what());
        }
    }

    IndexRange rows() const { return rows_; }
    IndexRange columns() const { return columns_; }
    long numberOfRows() const { return rows_.size(); }
    long numberOfColumns() const { return columns_.size(); }
    bool empty() const { return cells_.empty(); }

    ArrayView<T> operator[](long row) { return view()[row]; }
    ArrayView<const T> operator[](long row) const { return view()[row]; }
    T *data() { return cells_.data(); }
    const T *data() const { return cells_.data(); }
    /// All cells, row after row, numbered from 1.
    ArrayView<T> cells() { return cells_; }
    ArrayView<const T> cells() const { return cells_; }

    Array2DView<T> view() { return {data(), rows_, columns_, columns_.size()}; }
    Array2DView<const T> view() const { return {data(), rows_, columns_, columns_.size()}; }
    operator Array2DView<T>() { return view(); }
    operator Array2DView<const T>() const { return view(); }
    Array2DView<T> part(IndexRange rows, IndexRange columns) { return view().part(rows, columns); }
    Array2DView<const T> part(IndexRange rows, IndexRange columns) const { return view().part(rows, columns); }

    void fill(const T &value) { cells_.fill(value); }
    bool operator==(const Array2D &) const = default;

private:
    static long cellCount(IndexRange rows, IndexRange columns) {
        long count;
        return __builtin_mul_overflow(rows.size(), columns.size(), &count) ? PTRDIFF_MAX : count;
    }

    Array<T> cells_;
    IndexRange rows_, columns_;
};
