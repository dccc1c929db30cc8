// The polygon is drawn with the outline tool of Arz, in the point list that the image carries.
#pragma once

#include "common/image.h"

#include <vector>

namespace qv::qvdraw {

/// A copy of the image's point list.
std::vector<POINT> outlineOf(const Image& image);

/// For its lifetime the outline tool draws open lines on an empty list. The active image then gets back
/// the outline that it had, unless that was a single point.
class BorrowedOutlineTool {
public:
    BorrowedOutlineTool();
    ~BorrowedOutlineTool();
    BorrowedOutlineTool(const BorrowedOutlineTool&) = delete;
    BorrowedOutlineTool& operator=(const BorrowedOutlineTool&) = delete;

private:
    Image image_;
    std::vector<POINT> kept_;
};

} // namespace qv::qvdraw
