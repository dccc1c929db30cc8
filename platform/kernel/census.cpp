/*
 * Chains all living tallies through their own next_ pointers, so that one walk can list the kinds
 * still in use.
 */
#include "platform/kernel/census.h"

#include <utility>

namespace qv {
namespace {

// Initialised at compile time, so that tallies that are static objects elsewhere can register
// during start-up.
constinit Tally* firstTally = nullptr;

} // namespace

Tally::Tally(const char* kind) noexcept : kind_(kind), next_(std::exchange(firstTally, this)) {}

Tally::~Tally()
{
    Tally** link = &firstTally;
    while (*link != this)
        link = &(*link)->next_;
    *link = next_;
}

std::vector<std::string> liveObjects()
{
    std::vector<std::string> lines;
    for (const Tally* tally = firstTally; tally; tally = tally->next_) {
        if (tally->count_ != 0)
            lines.push_back(std::to_string(tally->count_) + " x " + tally->kind_);
    }
    std::ranges::sort(lines);
    return lines;
}

} // namespace qv
