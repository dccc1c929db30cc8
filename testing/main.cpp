/*
 * Runs the tests with a configuration directory of their own and a virtual clock, both set up
 * before the first test starts, while a listener compares the live objects before and after each
 * test.
 */
#include "platform/kernel/census.h"
#include "platform/kernel/clock.h"
#include "testing/scratch.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

/// Fails a test that leaves anything with a handle behind.
class LeakCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*test*/) override { before_ = qv::liveObjects(); }

    void OnTestEnd(const ::testing::TestInfo& /*test*/) override
    {
        // Listeners hear of a test's end in reverse order, so this one fails the test before
        // gtest's printer reports it.
        EXPECT_EQ(qv::liveObjects(), before_) << "The test left something behind.";
    }

    std::vector<std::string> before_;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeakCheck);

    const qv::test::ScratchDirectory configuration;
    setenv("XDG_CONFIG_HOME", configuration.path().c_str(), 1);
    qv::useVirtualClock();
    return RUN_ALL_TESTS();
}
