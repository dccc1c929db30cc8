#pragma once

#include "platform/kernel/census.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace qv {

/// Owns objects and names them by handles 1 to 32,767. Handles are given out in rotation, so a stale
/// one stays unknown for as long as possible. The objects count in `liveObjects` as `kind`.
template <class H, class T>
class HandleTable {
public:
    explicit HandleTable(const char* kind) noexcept : tally_(kind) {}

    /// Constructs an object; answers no handle when memory or the handles have run out.
    template <class... Args>
    H emplace(Args&&... args) noexcept
    {
        try {
            return insert(std::make_shared<T>(std::forward<Args>(args)...));
        } catch (const std::bad_alloc&) {
            return H{};
        }
    }

    /// Takes an object over; answers no handle when memory or the handles have run out.
    H insert(std::shared_ptr<T> object) noexcept
    {
        if (tally_.count() == kLastIndex)
            return H{};
        size_t index = latest_;
        do
            index = index % kLastIndex + 1;
        while (index < slots_.size() && slots_[index]);

        try {
            slots_.resize(std::max(slots_.size(), index + 1));
        } catch (const std::bad_alloc&) {
            return H{};
        }
        slots_[index] = std::move(object);
        latest_ = index;
        tally_.add();
        return handleFrom<H>(static_cast<intptr_t>(index));
    }

    /// Null for a handle that is stale or was never given out.
    T* find(H handle) const
    {
        return indexOf(handle) < slots_.size() ? slots_[indexOf(handle)].get() : nullptr;
    }

    /// As `find`, but keeps the object's memory alive even if it is erased meanwhile.
    std::shared_ptr<T> share(H handle) const { return find(handle) ? slots_[indexOf(handle)] : nullptr; }

    /// The oldest slot's handle whose object satisfies `matches`, if any.
    template <class Predicate>
    H findIf(Predicate matches) const
    {
        for (size_t index = 1; index < slots_.size(); ++index) {
            if (slots_[index] && matches(*slots_[index]))
                return handleFrom<H>(static_cast<intptr_t>(index));
        }
        return H{};
    }

    /// False for an unknown handle. The object's destructor may use the table.
    bool erase(H handle)
    {
        if (!find(handle))
            return false;
        const std::shared_ptr<T> doomed = std::move(slots_[indexOf(handle)]);
        tally_.remove();
        return true;
    }

    int size() const { return tally_.count(); }

private:
    static constexpr int kLastIndex = INT16_MAX;

    static size_t indexOf(H handle) { return static_cast<uint16_t>(handle.value); }

    Tally tally_;
    std::vector<std::shared_ptr<T>> slots_;
    size_t latest_ = 0;
};

} // namespace qv
