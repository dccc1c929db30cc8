// How many objects of each kind are alive, so that whoever leaves one behind can be found out.
#pragma once

#include "platform/kernel/types.h"

#include <string>
#include <vector>

namespace qv {

/// A count that shows in `liveObjects` for as long as it exists.
class QV_PLATFORM Tally {
public:
    explicit Tally(const char* kind) noexcept;
    ~Tally();
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;

    void add() { ++count_; }
    void remove() { --count_; }
    int count() const { return count_; }

private:
    friend std::vector<std::string> liveObjects();

    const char* kind_;
    int count_ = 0;
    Tally* next_;
};

/// One line such as "2 x instance" for each kind of which something is alive, sorted.
QV_PLATFORM std::vector<std::string> liveObjects();

} // namespace qv
