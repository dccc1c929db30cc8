// Small guards that undo something when a scope ends.
#pragma once

#include <utility>

namespace qv {

/// Owns a handle or pointer, and gives it to `release` at the end unless it is empty.
template <class H, auto release>
class Owned {
public:
    Owned() = default;
    explicit Owned(H handle) : handle_(handle) {}
    Owned(Owned&& other) noexcept : handle_(other.take()) {}
    ~Owned() { reset(); }

    Owned& operator=(Owned&& other) noexcept
    {
        reset(other.take());
        return *this;
    }

    H get() const { return handle_; }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    /// Hands the ownership to the caller.
    H take() { return std::exchange(handle_, H{}); }

    void reset(H handle = H{})
    {
        if (const H previous = std::exchange(handle_, handle))
            release(previous);
    }

private:
    H handle_{};
};

/// Runs an action when the scope ends, however it ends.
template <class Action>
class [[nodiscard]] AtScopeEnd {
public:
    explicit AtScopeEnd(Action action) : action_(std::move(action)) {}
    ~AtScopeEnd() { action_(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    Action action_;
};

/// Gives a variable another value until the scope ends.
template <class T>
class [[nodiscard]] ScopedValue {
public:
    ScopedValue(T& variable, T value) : variable_(variable), saved_(std::exchange(variable, std::move(value)))
    {
    }
    ~ScopedValue() { variable_ = std::move(saved_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& variable_;
    T saved_;
};

} // namespace qv
