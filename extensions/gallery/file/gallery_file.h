// A gallery file: a multi-page TIFF file in which each page is the thumbnail of one image file and
// carries that file's path, its size and a stamp of its last change.
//
// A file is changed only by appending a page or by a rewrite that is put in place whole: whatever
// fails leaves the file as it was.
#pragma once

#include "common/image.h"
#include "formats/plugin_interface.h"
#include "platform/kernel/file.h"
#include "platform/kernel/types.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv::gallery {

inline constexpr const char* kGalleryPlugIn = "fmttiff.dll";

/// The side of the square into which every page was scaled, as the first page shows it.
int thumbnailSideFor(int pageWidth, int pageHeight);

/// An image of that size fitted into the square, keeping its proportions; each side is at least 1.
SIZE thumbnailSize(int width, int height, int side);

/// The file's last write as DOS packs it, time then date, in decimal without a separator; empty when
/// the file cannot be opened.
std::string stampOf(const std::string& path);

/// What a page says of its image.
struct PageItems {
    std::string path;
    std::string stamp;
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    ColorClass colorClass = IFFCL_GRAY;
};

/// A page as it was read: its number in the file, its items and its thumbnail in RGB, from the top.
struct Page {
    int number = 0;
    PageItems items;
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};

enum class AppendResult { Done = 1, NoImage = 0, WriteFailed = -1 };

/// Writes the thumbnail of an image as a new page: `create` starts the file, otherwise the page is
/// added at its end. Gray 12 and float images are written as gray.
AppendResult appendPage(const std::string& galleryPath, bool create, ImageId image,
                        const std::string& imagePath, int side);

/// Told of each page (from 0) before it is read, and of the count; false cancels the reading.
using PageStep = std::function<bool(int page, int count)>;

/// Every page that could be read, each keeping its own number; nothing when the file cannot be opened
/// or the reading was cancelled.
std::optional<std::vector<Page>> readPages(const std::string& galleryPath, const PageStep& step = {});

/// A thumbnail in RGB, from the top.
struct Thumbnail {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};

/// The thumbnail of an image, made as its page is: fitted into the square of that side.
std::optional<Thumbnail> thumbnailOf(ImageId image, int side);

/// One page of a rewritten file: a page of the old file as it stands, or the new thumbnail of an image.
struct PageSource {
    int oldPage = -1;  ///< copied when there is no image
    ImageId image{};   ///< made anew from this image
    std::string path;  ///< the path item of the page, new or old
    std::string stamp; ///< for a new page
};

enum class RewriteResult {
    Done,
    CannotOpenGallery, ///< the old file cannot be read
    CannotOpenScratch, ///< the new file cannot be made
    ReadError,         ///< a page of the old file cannot be read
    WriteError,        ///< a page of the new file cannot be written
    AccessDenied,      ///< the new file cannot replace the old one
};

/// Writes the pages in the given order to a new file beside the gallery and puts it in the gallery's
/// place; `compression` is that of every page. With no pages the gallery file is removed.
RewriteResult rewrite(const std::string& galleryPath, std::span<const PageSource> pages,
                      Compression compression, int side);

/// Copies a file in whole into a draft, checking every read and write and the close, and gives the copy
/// the source's time of last change; the draft is put in place by its owner.
bool copyIntoDraft(const std::string& from, const FileReplacement& draft);

/// Copies a file in whole as `copyIntoDraft` does; a target that is not whole is removed, and a target
/// that exists is replaced only by a whole copy.
bool copyWholeFile(const std::string& from, const std::string& to);

} // namespace qv::gallery
