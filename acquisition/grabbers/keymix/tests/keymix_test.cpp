// KEYMIX on the register images of a simulated IP-8.
#include "common/keymix.h"
#include "common/mxboard.h"
#include "platform/machine/power.h"
#include "testing/machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace qv::test {
namespace {

// Compares both register images before and after each call, so a test sees the bytes meant to
// change and also a stray write elsewhere. The two images are joined into one list, in which an
// offset of image B appears with this size added. The fixture powers a simulated board, and a last
// test without it takes the images away.
constexpr size_t kImage = 0x200;

class Keymix : public ::testing::Test {
protected:
    // The machine is a member and so is powered before this body asks the board for its status.
    Keymix() { MXSTATUS(); }

    /// Both images, A then B.
    static std::vector<uint8_t> images()
    {
        std::vector<uint8_t> both(MXREGISTERSA, MXREGISTERSA + kImage);
        both.insert(both.end(), MXREGISTERSB, MXREGISTERSB + kImage);
        return both;
    }

    /// Runs the change and answers the bytes that it changed, as (offset in both images, new value).
    template <class Change>
    static std::vector<std::pair<size_t, int>> changes(Change change)
    {
        // A copy is needed, as the calls under test write to the images in place.
        const std::vector<uint8_t> before = images();
        change();
        const std::vector<uint8_t> after = images();
        std::vector<std::pair<size_t, int>> changed;
        for (size_t i = 0; i < after.size(); ++i) {
            // A write that stores the value already there does not show up as a change.
            if (after[i] != before[i])
                changed.emplace_back(i, after[i]);
        }
        return changed;
    }

private:
    PoweredMachine machine_{"[Grabber]\nDevice=ip8\nModule=mxboard\n"};
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

TEST_F(Keymix, ChangesOnlyItsBitsInBothImages)
{
    EXPECT_EQ(VG_GETVGAST(), 1);
    // The 3 counts by its lowest bit, and the answer is the stored byte 0x40, not 1.
    EXPECT_THAT(changes([] { EXPECT_EQ(VG_SETVGAFADEST(3), 0x40); }),
                ElementsAre(Pair(0x70, 0x40), Pair(kImage + 0x70, 0x40)));
    EXPECT_EQ(VG_GETVGAFADEST(), 1);
    // Key 1 lies one byte after key 0, at 0x1C1, and keeps the low byte of 0x1AB.
    EXPECT_THAT(changes([] { EXPECT_EQ(VG_SETVGAKEYCOLOR(1, 0x1AB), 0xAB); }),
                ElementsAre(Pair(0x1C1, 0xAB), Pair(kImage + 0x1C1, 0xAB)));
    EXPECT_EQ(VG_GETVGAKEYCOLOR(1), 0xAB);
    EXPECT_THAT(changes([] { EXPECT_EQ(VG_SETVGAKEYMASK(0x0F), 0x0F); }),
                ElementsAre(Pair(0x1C2, 0x0F), Pair(kImage + 0x1C2, 0x0F)));
    EXPECT_EQ(VG_GETVGAKEYMASK(), 0x0F);
    EXPECT_THAT(changes([] { EXPECT_EQ(VG_SETVGAKEYOUT(1), 0x04); }),
                ElementsAre(Pair(0x1C3, 0x04), Pair(kImage + 0x1C3, 0x04)));
    EXPECT_EQ(VG_GETVGAKEYOUT(), 1);
}

TEST_F(Keymix, KeepsKeyColourStatesInverted)
{
    EXPECT_EQ(VG_GETVGAKEYCOLORST(1), 1);
    // Switching key 1 off sets its bit, since the state is stored inverted.
    EXPECT_THAT(changes([] { EXPECT_EQ(VG_SETVGAKEYCOLORST(1, 0), 0x02); }),
                ElementsAre(Pair(0x1C3, 0x02), Pair(kImage + 0x1C3, 0x02)));
    EXPECT_EQ(VG_GETVGAKEYCOLORST(1), 0);
    EXPECT_EQ(VG_GETVGAKEYCOLORST(0), 1);
    // A state other than 0 means on, so the bit is cleared and the byte returns to 0.
    EXPECT_EQ(VG_SETVGAKEYCOLORST(1, 5), 0x00);
    EXPECT_EQ(VG_GETVGAKEYCOLORST(1), 1);
}

TEST_F(Keymix, TouchesNothingForOtherKeyColours)
{
    // Keys 2, -1 and 7 lie outside the valid pair 0 and 1.
    EXPECT_THAT(changes([] {
                    EXPECT_EQ(VG_SETVGAKEYCOLOR(2, 0x55), 0);
                    EXPECT_EQ(VG_SETVGAKEYCOLOR(-1, 0x55), 0);
                    EXPECT_EQ(VG_SETVGAKEYCOLORST(2, 0), 0);
                    EXPECT_EQ(VG_GETVGAKEYCOLORST(7), 0);
                    EXPECT_EQ(VG_GETVGAKEYCOLOR(2), 0);
                }),
                IsEmpty());
    EXPECT_THAT(machine::wireLog("Grabber"), IsEmpty()) << "the board itself is left alone";
}

TEST(KeymixWithoutImages, AnswersNothing)
{
    // The pointers are global, so they are kept here and put back at the end for whatever runs
    // next.
    uint8_t* const a = MXREGISTERSA;
    uint8_t* const b = MXREGISTERSB;
    MXREGISTERSA = nullptr;
    MXREGISTERSB = nullptr;
    EXPECT_EQ(VG_SETVGAKEYMASK(3), 0);
    EXPECT_EQ(VG_GETVGAKEYMASK(), 0);
    EXPECT_EQ(VG_SETVGAFADEST(1), 0);
    // This getter reads image B, so it checks that a missing B is handled too.
    EXPECT_EQ(VG_GETVGAST(), 0);
    MXREGISTERSA = a;
    MXREGISTERSB = b;
}

} // namespace
} // namespace qv::test
