#pragma once

#include <type_traits>
#include <utility>

/// Base of what must stay where it was made: scope guards, and objects that others point into.
class Pinned {
public:
    Pinned() = default;
    Pinned(const Pinned &) = delete;
    Pinned &operator=(const Pinned &) = delete;
};

/// Gives a variable another value until the end of the scope.
template <class T>
class [[nodiscard]] ScopedValue : Pinned {
public:
    ScopedValue(T &variable, std::type_identity_t<T> value)
        : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { variable_ = std::move(saved_); }

private:
    T &variable_;
    T saved_;
};

/// Runs an action at the end of the scope, however the scope is left.
template <class Action>
class [[nodiscard]] AtScopeExit : Pinned {
public:
    explicit AtScopeExit(Action action) : action_(std::move(action)) {}
    ~AtScopeExit() { action_(); }

private:
    Action action_;
};
