/*
 * Takes raw data resources through their whole course of find, size, load, lock and free, for a
 * named, a numbered and an empty one, and then checks lookups that must fail.
 */
#include "platform/kernel/resource.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace std::literals;

// The sv suffix keeps the embedded zeros, giving 7 + 7 + 1 = 15 bytes. The literal is split
// because \x01 would otherwise take the digits of "108" as its own.
const RawData ports{"IOPORTS", "100h\0\x00\x01"
                               "108h\0\x08\x01"
                               "\0"sv};
const RawData empty{7, ""sv};

TEST(RawDataResources, AreFoundByTypeAndLoadedAsACopy)
{
    const HINSTANCE module = moduleAt(&ports);
    const HRSRC found = FindResource(module, "ioports", RT_RCDATA);
    ASSERT_TRUE(found);
    EXPECT_EQ(FindResource(module, "IOPORTS", RT_RCDATA), found) << "the same resource, the same handle";
    EXPECT_EQ(SizeofResource(module, found), ports.bytes.size());

    const HGLOBAL block = LoadResource(module, found);
    const auto* bytes = static_cast<const char*>(LockResource(block));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string_view(bytes, ports.bytes.size()), ports.bytes);
    EXPECT_NE(static_cast<const void*>(bytes), ports.bytes.data());
    EXPECT_TRUE(FreeResource(block));
    // The first free ended the block, so its handle no longer names anything.
    EXPECT_FALSE(FreeResource(block));

    const HRSRC blank = FindResource(module, 7, RT_RCDATA);
    EXPECT_EQ(SizeofResource(module, blank), 0U);
    const HGLOBAL nothing = LoadResource(module, blank);
    // Even a resource of no bytes loads as a block with an address, so null always means failure
    // here.
    EXPECT_TRUE(LockResource(nothing));
    FreeResource(nothing);

    EXPECT_FALSE(FindResource(module, "IOPORTS", RT_BITMAP));
    EXPECT_FALSE(FindResource(module, "DMACHS", RT_RCDATA));
    EXPECT_FALSE(LoadResource(module, HRSRC{999}));
}

} // namespace
} // namespace qv::test
