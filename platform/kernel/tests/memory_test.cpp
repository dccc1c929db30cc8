/*
 * Checks global and local memory blocks, atoms, the virtual clock and `MulDiv` by their results
 * alone. Handles get most attention: what happens to them when stale, locked or used up.
 */
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/census.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/memory.h"
#include "testing/faults.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

TEST(Memory, ABlockGrowsOnlyWhileUnlockedAndKeepsItsContents)
{
    const OwnedGlobal block(GlobalAlloc(GHND, 4));
    EXPECT_THAT(liveObjects(), ::testing::Contains("1 x global memory block"));
    {
        const Locked<int32_t> number(block.get());
        *number = 42;
        // Refused while the lock is held; the scope ends here to release it before the next
        // attempts.
        EXPECT_FALSE(GlobalReAlloc(block.get(), 8, GHND));
    }
    failEach(Fault::Allocation, [&](Failure& failure) {
        failure.during([&] { return GlobalReAlloc(block.get(), 8, GHND); });
        // A failed attempt must leave the block at its old size, with its contents.
        EXPECT_EQ(GlobalSize(block.get()), failure.happened() ? 4 : 8);
    });
    const Locked<int32_t> numbers(block.get());
    EXPECT_EQ(numbers.items()[0], 42);
    // `GHND` asks for zeroed memory, and that covers the part that was added.
    EXPECT_EQ(numbers.items()[1], 0);
}

TEST(Memory, StaleHandlesAreRefused)
{
    const HLOCAL stale = LocalAlloc(0, 1);
    EXPECT_FALSE(LocalFree(stale));
    const HLOCAL fresh = LocalAlloc(0, 1);
    EXPECT_EQ(LocalLock(stale), nullptr);
    // `LocalFree` answers the handle itself when it fails and an empty one when it succeeds.
    EXPECT_EQ(LocalFree(stale), stale);
    EXPECT_NE(LocalLock(fresh), nullptr);
    // False because the last lock has gone, not because of an error.
    EXPECT_FALSE(LocalUnlock(fresh));
    LocalFree(fresh);
}

TEST(Memory, HandlesRunOutAndComeBack)
{
    std::vector<OwnedGlobal> blocks;
    while (const HGLOBAL block = GlobalAlloc(0, 1))
        blocks.emplace_back(block);
    EXPECT_EQ(blocks.size(), 32767);

    const HGLOBAL freed = blocks[100].get();
    // All other handles are in use, so the next block can only get this one.
    blocks[100].reset();
    EXPECT_EQ(OwnedGlobal(GlobalAlloc(0, 1)).get(), freed);
}

TEST(Atoms, AreCountedAndIgnoreCase)
{
    const ATOM atom = GlobalAddAtom("Topic");
    // The same atom, now counted twice: it outlives one deletion, under its first spelling, but
    // not the second.
    EXPECT_EQ(GlobalAddAtom("TOPIC"), atom);
    GlobalDeleteAtom(atom);
    EXPECT_EQ(GlobalGetAtomName(atom), "Topic");
    GlobalDeleteAtom(atom);
    EXPECT_FALSE(GlobalFindAtom("Topic"));
}

TEST(Clock, VirtualTimeAdvancesUnderPolling)
{
    const uint32_t start = GetTickCount();
    passTime(3'600'000);
    // One more than the time passed, since asking for the time moves the clock too.
    EXPECT_EQ(GetTickCount() - start, 3'600'001);
}

TEST(MulDiv, RoundsAndSaturates)
{
    // Halves round away from zero: 5 * 1 / -2 is -2.5 and gives -3. A zero denominator gives the
    // limit with the value's sign, and INT32_MIN / -1, which does not fit, gives INT32_MAX. The
    // product 100000 * 100000 needs more than 32 bits.
    const int32_t cases[][4] = {
        {7, 3643, 100, 255},  {1, 1, 2, 1},          {-1, 1, 2, -1},
        {5, 1, -2, -3},       {1, 1, 3, 0},          {100000, 100000, 100000, 100000},
        {1, 1, 0, INT32_MAX}, {-1, 1, 0, INT32_MIN}, {INT32_MIN, 1, -1, INT32_MAX},
    };
    for (const auto& [value, numerator, denominator, expected] : cases)
        EXPECT_EQ(MulDiv(value, numerator, denominator), expected)
            << value << '*' << numerator << '/' << denominator;
}

} // namespace
} // namespace qv::test
