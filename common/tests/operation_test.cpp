/*
 * Exercises the shared image helpers through `copyOf()`, a small line-by-line copy that allocates,
 * opens, reports progress and can be cancelled. The fixture supplies a window on an image as its
 * source, and `failEach()` repeats the copy with a fault at one point after another. Each outcome
 * must be a finished image or a status.
 */
#include "common/image.h"
#include "common/image_memory.h"
#include "testing/faults.h"
#include "testing/images.h"
#include "testing/progress_log.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

/// An operation put together from the shared helpers, as the libraries' operations are.
ImageId copyOf(const Instance& source, const ProgressBlock* block, CancelOn rule = CancelOn::One)
{
    // Every return names `ImageId`, because the lambda needs a single result type, from which
    // `guarded()` also builds its out-of-memory answer.
    return guarded([&] {
        ImageVector<uint8_t> buffer(source.pitch());
        OwnedImage copy = createImage(source.width(), source.height(), source.type());
        // Declared after `copy` and so destroyed before it: the instance closes before an early
        // return gives up the image.
        const OpenInstance target(copy.get(), IMA_READWRITE);
        if (!target)
            return ImageId{IMGERR_NOMEMORY};

        Progress progress(block, source.height() - 1, rule);
        for (int y = 0; y < source.height(); ++y) {
            if (progress.cancelledAt(y))
                return ImageId{IMGERR_CANCELLED};
            // Lines travel as bytes, which suits any pixel type; the second copy writes the whole
            // buffer, so a target line must hold `pitch()` bytes.
            std::ranges::copy(source.line<uint8_t>(y), buffer.begin());
            std::ranges::copy(buffer, target.line<uint8_t>(y).begin());
        }
        // Gives up ownership only here, so every earlier exit frees the unfinished image.
        return copy.take();
    });
}

class Operation : public ::testing::Test {
protected:
    OwnedImage image = makeImage<uint16_t>(IMT_GRAY12, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    OpenInstance source{image.get(), IMA_READ, {1, 1, 2, 2}};
};

TEST_F(Operation, ReportsStartRangeStepsAndEnd)
{
    ProgressLog log;
    const OwnedImage copy(copyOf(source, log.block()));
    EXPECT_EQ(pixelsOf<uint16_t>(copy.get()), (std::vector<uint16_t>{5, 6, 8, 9}));
    EXPECT_EQ(log.text(), "start 0..1 0 1 end");
}

TEST_F(Operation, ACancelAtAnyStepStillEndsTheReportAndLeavesNoImage)
{
    const int steps = failEach(Fault::ProgressStep, [&](Failure& failure) {
        ProgressLog log;
        const ImageId result = failure.during([&] { return copyOf(source, log.block()); });
        // Takes over the result so that a successful run does not leak its image.
        const OwnedImage copy(result);
        EXPECT_EQ(result.status(), failure.happened() ? IMGERR_CANCELLED : IMG_OK);
        EXPECT_TRUE(log.text().ends_with("end"));
    });
    EXPECT_EQ(steps, 2);
}

TEST_F(Operation, OnlySomeOperationsStopOnAnAnswerOtherThanOne)
{
    ProgressLog log;
    log.answerAt(0, 2);
    // The answer 2 stops only the `NonZero` rule.
    EXPECT_TRUE(OwnedImage(copyOf(source, log.block(), CancelOn::One)));
    EXPECT_EQ(copyOf(source, log.block(), CancelOn::NonZero).status(), IMGERR_CANCELLED);
}

TEST_F(Operation, AnyFailedAllocationBecomesAStatus)
{
    const int allocations = failEach(Fault::Allocation, [&](Failure& failure) {
        const ImageId result = failure.during([&] { return copyOf(source, nullptr); });
        const OwnedImage copy(result);
        EXPECT_EQ(result.status(), failure.happened() ? IMGERR_NOMEMORY : IMG_OK);
    });
    EXPECT_GE(allocations, 3);
}

TEST(Instance, AStaleOneIsFalseAndHasNoLines)
{
    const Instance stale(InstanceId{4321});
    EXPECT_FALSE(stale);
    // Height 0 keeps a loop over the lines from running at all.
    EXPECT_EQ(stale.height(), 0);
    EXPECT_TRUE(stale.line<uint8_t>(0).empty());
}

} // namespace
} // namespace qv::test
