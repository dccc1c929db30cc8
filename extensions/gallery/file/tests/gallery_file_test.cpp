/*
 * Checks the gallery file code against real files in a scratch directory: thumbnail sizes,
 * appending pages, rewriting the page order and copying the whole file. The fixture prepares three
 * images with source files of their own, and makeGallery appends them to one gallery, which each
 * fixture test calls first. Results are read back through readPages, and file counts in the
 * directory show whether a rewrite left anything behind. Write faults are injected to prove that a
 * rewrite either finishes or changes nothing.
 */
#include "extensions/gallery/file/gallery_file.h"

#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "testing/faults.h"
#include "testing/images.h"
#include "testing/scratch.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using namespace qv::gallery;
using ::testing::Each;
using ::testing::ElementsAre;

TEST(GalleryFile, ThumbnailsKeepTheirProportionsInsideTheSide)
{
    struct Case {
        int width, height, side;
        SIZE fitted;
    };
    // The longer side takes the full length and the other is scaled: 300 x 100 at 64 gives 64 x
    // 21, since 100 * 64 / 300 is 21.3. Small images are enlarged, and a side that would round to
    // 0 stays at 1.
    constexpr Case cases[] = {
        {300, 100, 64, {64, 21}},  {100, 300, 64, {21, 64}}, {640, 480, 96, {96, 72}},
        {50, 50, 128, {128, 128}}, {1, 32767, 64, {1, 64}},  {32767, 1, 192, {192, 1}},
    };
    for (const Case& c : cases) {
        const SIZE fitted = thumbnailSize(c.width, c.height, c.side);
        EXPECT_EQ(fitted.width, c.fitted.width) << c.width << " x " << c.height;
        EXPECT_EQ(fitted.height, c.fitted.height) << c.width << " x " << c.height;
    }
    EXPECT_EQ(thumbnailSideFor(96, 60), 96);
    // A longer side between two thumbnail sizes goes up to the next one, so 100 gives 128.
    EXPECT_EQ(thumbnailSideFor(100, 40), 128);
    EXPECT_EQ(thumbnailSideFor(64, 21), 64);
    EXPECT_EQ(thumbnailSideFor(192, 128), 192);
}

class GalleryPages : public ::testing::Test {
protected:
    GalleryPages()
    {
        images_.push_back(makeImage<uint8_t>(IMT_GRAY, 300, 100, [](int, int) { return 77; }));
        images_.push_back(makeImage<Rgb>(IMT_RGB, 100, 300, [](int, int) { return Rgb{10, 200, 30}; }));
        // 4095 is the largest 12-bit value, so its 8-bit thumbnail must come out pure white.
        images_.push_back(makeImage<uint16_t>(IMT_GRAY12, 40, 40, [](int, int) { return 4095; }));
        // The contents don't matter, but the files must exist, because a page keeps a stamp taken
        // from its source file.
        for (size_t i = 0; i < images_.size(); ++i)
            paths_.push_back(scratch_.write(formatText("image%zu.raw", i), "pixels"));
        gallery_ = joinPath(scratch_.path(), "pictures.gal");
    }

    void makeGallery()
    {
        for (size_t i = 0; i < images_.size(); ++i)
            ASSERT_EQ(appendPage(gallery_, i == 0, images_[i].get(), paths_[i], 64), AppendResult::Done);
    }

    std::vector<std::string> pathsRead()
    {
        std::vector<std::string> paths;
        const std::vector<Page> pages = readPages(gallery_).value();
        for (const Page& page : pages)
            paths.push_back(page.items.path);
        return paths;
    }

    ScratchDirectory scratch_;
    std::vector<OwnedImage> images_;
    std::vector<std::string> paths_;
    std::string gallery_;
};

TEST_F(GalleryPages, EachPageHoldsItsImagesThumbnailPathSizeAndStamp)
{
    makeGallery();
    const std::vector<Page> pages = readPages(gallery_).value();
    ASSERT_EQ(pages.size(), 3U);
    const Page& gray = pages[0];
    EXPECT_EQ(gray.number, 0);
    EXPECT_EQ(gray.width, 64);
    EXPECT_EQ(gray.height, 21);
    EXPECT_EQ(gray.items.path, paths_[0]);
    EXPECT_EQ(gray.items.stamp, stampOf(paths_[0]));
    EXPECT_FALSE(gray.items.stamp.empty());
    EXPECT_EQ(gray.items.sourceWidth, 300);
    EXPECT_EQ(gray.items.sourceHeight, 100);
    EXPECT_THAT(gray.pixels, Each(Rgb{77, 77, 77}));
    EXPECT_EQ(pages[1].width, 21);
    EXPECT_EQ(pages[1].items.colorClass, IFFCL_RGB);
    EXPECT_THAT(pages[1].pixels, Each(Rgb{10, 200, 30}));
    EXPECT_EQ(pages[2].items.colorClass, IFFCL_GRAY);
    EXPECT_THAT(pages[2].pixels, Each(Rgb{255, 255, 255}));
    EXPECT_EQ(thumbnailSideFor(gray.width, gray.height), 64);

    // The gallery must also be readable as TIFF by an independent tool, so this test needs
    // tiffinfo installed.
    const CommandResult info = runCommand("tiffinfo '" + gallery_ + "' 2>&1");
    EXPECT_EQ(info.exitCode, 0) << info.output;
    EXPECT_THAT(info.output, ::testing::HasSubstr(paths_[2]));
}

TEST_F(GalleryPages, ARewriteReordersCopiesAndRefreshesPages)
{
    makeGallery();
    const OwnedImage fresh = makeImage<uint8_t>(IMT_GRAY, 30, 60, [](int, int) { return 9; });
    // Old pages 2 and 0 are carried over by number, the second under a new path, while the middle
    // one is made from a fresh image. Old page 1 is not named and so disappears.
    const PageSource order[] = {{.oldPage = 2, .path = paths_[2]},
                                {.image = fresh.get(), .path = paths_[1], .stamp = "1234"},
                                {.oldPage = 0, .path = "moved.raw"}};
    ASSERT_EQ(rewrite(gallery_, order, IFFCOMP_LZW, 64), RewriteResult::Done);
    const std::vector<Page> pages = readPages(gallery_).value();
    EXPECT_THAT(pathsRead(), ElementsAre(paths_[2], paths_[1], "moved.raw"));
    EXPECT_EQ(pages[1].items.stamp, "1234");
    // 30 x 60 fitted into 64 gives 32 x 64.
    EXPECT_EQ(pages[1].width, 32);
    EXPECT_THAT(pages[1].pixels, Each(Rgb{9, 9, 9}));
    EXPECT_THAT(pages[2].pixels, Each(Rgb{77, 77, 77}));
    // A copied page keeps its old stamp even though its path changed to a file that doesn't exist.
    EXPECT_EQ(pages[2].items.stamp, stampOf(paths_[0]));
    // Three source files and the gallery; a fourth source or a leftover temporary file would raise
    // the count.
    EXPECT_THAT(listDirectory(scratch_.path()).size(), 4U);

    // An empty order leaves no pages, and the gallery file itself is then removed.
    ASSERT_EQ(rewrite(gallery_, {}, IFFCOMP_LZW, 64), RewriteResult::Done);
    EXPECT_FALSE(pathExists(gallery_));
}

TEST_F(GalleryPages, AFailedRewriteLeavesEveryFileAsItWas)
{
    makeGallery();
    const std::string before = scratch_.read("pictures.gal");
    const PageSource order[] = {{.oldPage = 1, .path = paths_[1]}, {.oldPage = 0, .path = paths_[0]}};
    const std::string target = scratch_.write("copy.gal", "older copy");
    const auto unchanged = [&](Failure& failure, const std::function<bool()>& action) {
        const bool done = failure.during(action);
        // A round that no fault reaches may complete the rewrite, so comparing with the old
        // contents would be wrong there.
        if (!failure.happened())
            return;
        EXPECT_FALSE(done);
        EXPECT_EQ(scratch_.read("pictures.gal"), before);
        EXPECT_EQ(scratch_.read("copy.gal"), "older copy");
        EXPECT_EQ(listDirectory(scratch_.path()).size(), 5U);
    };
    // The count must be above 0, or no write was ever made to fail and the checks above proved
    // nothing.
    EXPECT_GT(failEach(Fault::Write,
                       [&](Failure& failure) {
                           unchanged(failure, [&] {
                               return rewrite(gallery_, order, IFFCOMP_LZW, 64) == RewriteResult::Done;
                           });
                       }),
              0);
    EXPECT_TRUE(copyWholeFile(gallery_, target));
    // Compared with the gallery as it is now, not with `before`, since the rewrite may have gone
    // through in the end.
    EXPECT_EQ(scratch_.read("copy.gal"), scratch_.read("pictures.gal"));
    EXPECT_FALSE(copyWholeFile(joinPath(scratch_.path(), "missing.gal"), target));
    EXPECT_FALSE(copyWholeFile(gallery_, joinPath(scratch_.path(), "no/such/directory.gal")));
    EXPECT_EQ(scratch_.read("copy.gal"), scratch_.read("pictures.gal"));
}

} // namespace
} // namespace qv::test
