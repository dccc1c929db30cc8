// Photo CDs for tests.
#pragma once

#include "common/pixel.h"
#include "testing/scratch.h"

#include <string>
#include <vector>

namespace qv::test {

/// A photo as it was scanned: `left` in its left half and `right` in its right half. Turned by `turns`
/// quarter turns counter-clockwise, it stands upright.
struct DiscPhoto {
    std::string name;
    Rgb left;
    Rgb right;
    int turns = 0;
};

/// Makes a disc in the directory: photo_cd/overview.pcd and, with `withImages`, an image file of 768 x 512
/// pixels in photo_cd/images for each photo, which ImageMagick writes upright.
void makePhotoCd(const ScratchDirectory& disc, std::string_view identification,
                 const std::vector<DiscPhoto>& photos, bool withImages = false);

/// Puts the disc into a drive: from now on the letter stands for its directory in this test program.
void insertDisc(const ScratchDirectory& disc, char letter = 'D');

} // namespace qv::test
