// What every operation owes its caller: checks, progress, cancelling and failing cleanly.
#include "imaging/tovenh/tests/grid.h"
#include "imaging/tovenh/tovenh.h"
#include "testing/faults.h"
#include "testing/progress_log.h"

namespace qv::test {
namespace {

// One row of the table below: a pixel type, a call with fixed arguments, the exact log it must
// produce, and whether an answer other than 0 and 1 cancels it too.
struct Operation {
    PixelType type;
    Status (*run)(InstanceId, const ProgressBlock*);
    const char* reports;
    bool stopsOnAnyAnswer;
};

// The expected reports show that the bottom row belongs to the area: rows 2 to 5 are four steps.
// It keeps clear of the border of the 8 by 8 image, so the filters can work on every row of it.
constexpr RECT kArea{1, 2, 6, 5};

// Blocks are 2 wide and 3 high. Four rows do not divide by 3, so the last block is cut off, and
// the steps name the first row of each row's block: 0 0 0 3.
Status pixelize(InstanceId id, const ProgressBlock* progress)
{
    return TOVPIXELIZE(id, 1, 1, 1, 2, 3, progress);
}

// Sharpening and filtering count in image rows (2 to 5), the others from the area's top.
// Despeckling with a window of 3 has two steps, because in four rows the window fits at two
// heights.
const std::vector<Operation> kOperations{
    {IMT_RGB, [](auto id, auto* p) { return TOVSHARPEN(id, 1, p); }, "start 1..6 2 3 4 5 end", false},
    {IMT_GRAY, [](auto id, auto* p) { return TOVFILTER(id, ENHF_SOBEL, p); }, "start 1..6 2 3 4 5 end",
     false},
    {IMT_RGB, [](auto id, auto* p) { return TOVDESPECKLE(id, 3, 0, p); }, "start 0..1 0 1 end", false},
    {IMT_BILEVEL, pixelize, "start 0..4 0 0 0 3 end", false},
    {IMT_RGB, pixelize, "start 0..4 0 0 0 3 end", false},
    {IMT_PALETTE, pixelize, "start 0..4 0 0 0 3 end", true},
    {IMT_GRAY, pixelize, "start 0..4 0 0 0 3 end", true},
    {IMT_FLOAT, [](auto id, auto* p) { return TOVPOSTERIZE(id, 1, 1, 1, 2, p); }, "start 0..4 0 1 2 3 end",
     true},
    {IMT_BILEVEL, [](auto id, auto* p) { return TOVINVERT(id, 1, 1, 1, p); }, "start 0..4 0 1 2 3 end", true},
    {IMT_GRAY, [](auto id, auto* p) { return TOVMERGE(id, id, MERGE_NOR, p); }, "start 0..3 0 1 2 3 end",
     false}};

class Protocol : public ::testing::TestWithParam<size_t> {
protected:
    const Operation& operation = kOperations[GetParam()];
    // Members are built in this order and destroyed in reverse, so the instance goes before the
    // image it was opened on.
    OwnedImage image = randomImage(operation.type, 8, 8);
    OpenInstance target = opened(image, kArea);
};

TEST_P(Protocol, ReportsItsStepsAndCancelsByItsOwnRule)
{
    ProgressLog log;
    EXPECT_EQ(operation.run({}, log.block()), IMGERR_BADIMAGE);
    EXPECT_EQ(operation.run(target.id(), log.block()), IMG_OK);
    EXPECT_EQ(log.text(), operation.reports);

    // The answer 2 tells the two rules apart: it cancels where any answer but 0 does, and is
    // ignored where 1 is needed.
    log.answerAt(0, 2);
    log.answerAt(2, 2);
    EXPECT_EQ(operation.run(target.id(), log.block()),
              operation.stopsOnAnyAnswer ? IMGERR_CANCELLED : IMG_OK);
}

TEST_P(Protocol, FailsCleanlyAtAnyPoint)
{
    // Set beforehand, so that a failing run that clears the mark is noticed.
    target.image().setModified(true);
    for (const Fault fault : {Fault::Allocation, Fault::ProgressStep}) {
        failEach(fault, [&](Failure& failure) {
            ProgressLog log;
            // Taken anew for every run, since an earlier run that succeeded or was cancelled may
            // have changed the pixels.
            const std::vector<uint8_t> before = bytesOf(image.get());
            const Status status = failure.during([&] { return operation.run(target.id(), log.block()); });
            // Compared both ways: a swallowed fault is as wrong as an error without one.
            EXPECT_EQ(status != IMG_OK, failure.happened());
            EXPECT_TRUE(status == IMG_OK || status == IMGERR_CANCELLED || bytesOf(image.get()) == before);
            // A start must be followed by its end even on failure; no report at all is fine too.
            EXPECT_TRUE(log.text().empty() || log.text().ends_with("end"));
            EXPECT_TRUE(target.image().modified());
        });
    }
}

TEST_P(Protocol, AnswersNoAccessWhenTheImageVanishes)
{
    // The lambda captures nothing, so the image's id travels in the block. Taking it out of the
    // fixture's owner leaves the destroying to this callback.
    const ProgressBlock destroyer{[](int16_t code, int16_t, int16_t, intptr_t id) {
                                      return code == PROGRESS_START ? IMDESTROY(handleFrom<ImageId>(id))
                                                                    : IMG_OK;
                                  },
                                  image.take().value};
    EXPECT_EQ(operation.run(target.id(), &destroyer), IMGERR_NOACCESS);
}

INSTANTIATE_TEST_SUITE_P(Of, Protocol, ::testing::Range<size_t>(0, kOperations.size()));

TEST(Arguments, AreCheckedBeforeAnyReport)
{
    // Two rows are too few for the blur, and also for the block height of 3 below.
    const OwnedImage grayImage = createImage(8, 2, IMT_GRAY);
    const OwnedImage bilevelImage = createImage(8, 8, IMT_BILEVEL);
    const OpenInstance gray = opened(grayImage);
    const OpenInstance bilevel = opened(bilevelImage);
    ProgressLog log;
    const ProgressBlock* p = log.block();

    EXPECT_EQ(TOVBLUR(gray.id(), 0, p), IMGERR_TOOSMALL);
    // The filter types 5 and 20 lie just outside 6 to 19, and 0 and 8 bits just outside 1 to 7.
    // These calls use the same low image, so a bad argument is reported ahead of a bad size.
    for (const Status status :
         {TOVFILTER(gray.id(), 5, p), TOVFILTER(gray.id(), 20, p), TOVDESPECKLE(gray.id(), 4, 0, p),
          TOVPIXELIZE(gray.id(), 1, 1, 1, 0, 1, p), TOVPIXELIZE(gray.id(), 1, 1, 1, 1, 3, p),
          TOVPOSTERIZE(gray.id(), 1, 1, 1, 0, p), TOVPOSTERIZE(gray.id(), 1, 1, 1, 8, p)})
        EXPECT_EQ(status, IMGERR_BADARG);
    // The first two calls also carry a bad argument, which shows that the type is checked first.
    for (const Status status : {TOVFILTER(bilevel.id(), 5, p), TOVDESPECKLE(bilevel.id(), 4, 0, p),
                                TOVSHARPEN(opened(createImage(8, 8, IMT_PALETTE)).id(), 0, p),
                                TOVMERGE(gray.id(), bilevel.id(), 0, p), TOVHISTEQ(bilevel.id(), EQ_LINEAR),
                                TOVLUTAPPLY(bilevel.id(), p)})
        EXPECT_EQ(status, IMGERR_BADTYPE);
    EXPECT_EQ(log.text(), "");
}

} // namespace
} // namespace qv::test
