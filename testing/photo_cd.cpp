/*
 * Builds the directory of a Photo CD from two-coloured photos and enters directories as drives in
 * win.ini. scanOf draws the pixels for both the overview and the image files. The overview keeps
 * them as scanned with the turns noted beside them, while the image files are turned already.
 */
#include "testing/photo_cd.h"

#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"

#include <cstdio>
#include <stdexcept>

namespace qv::test {
namespace {

// Adds exactly `size` bytes: "abc" in 12 gets nine zeros, and a text of 12 or more is cut and has
// no closing zero.
void appendPadded(std::string& bytes, std::string_view text, size_t size)
{
    bytes += text.substr(0, size);
    bytes.append(size - std::min(size, text.size()), '\0');
}

/// As it was scanned, red first.
std::string scanOf(const DiscPhoto& photo, int width, int height)
{
    std::string pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb colour = x < width / 2 ? photo.left : photo.right;
            pixels += {static_cast<char>(colour.red), static_cast<char>(colour.green),
                       static_cast<char>(colour.blue)};
        }
    }
    return pixels;
}

/// The overview holds a signature, the identification, the count and then an entry for each photo: its
/// name, its turns, a zero, and its scan at 96 x 64 and 192 x 128 pixels.
std::string overviewOf(std::string_view identification, const std::vector<DiscPhoto>& photos)
{
    std::string bytes = "OVERVIEW";
    appendPadded(bytes, identification, 16);
    // The count is stored low byte first: 300 photos give 0x2C 0x01.
    bytes += {static_cast<char>(photos.size() & 0xFF), static_cast<char>(photos.size() >> 8)};
    for (const DiscPhoto& photo : photos) {
        appendPadded(bytes, photo.name, 12);
        // The braces append both characters, the zero included. An entry takes 12 + 2 + 18432 +
        // 73728 = 92174 bytes, and the first starts at byte 26.
        bytes += {static_cast<char>(photo.turns), '\0'};
        bytes += scanOf(photo, 96, 64) + scanOf(photo, 192, 128);
    }
    return bytes;
}

void writeImage(const ScratchDirectory& disc, const DiscPhoto& photo)
{
    const std::string scan = disc.write("scan.ppm", "P6 768 512 255\n" + scanOf(photo, 768, 512));
    // The empty file is written for the sake of its path, and convert then replaces it.
    const std::string image = disc.write("photo_cd/images/" + photo.name, "");
    // ImageMagick turns clockwise for positive angles, so one counter-clockwise turn is -90. The
    // pcd: prefix sets the format whatever the name's ending.
    const CommandResult made =
        runCommand("convert " + scan + " -rotate " + std::to_string(-90 * photo.turns) + " pcd:" + image);
    // Done before the exit code is looked at, so that the scan does not stay on the disc after a
    // failure.
    std::remove(scan.c_str());
    if (made.exitCode != 0)
        throw std::runtime_error("ImageMagick made no Photo CD image");
}

} // namespace

void makePhotoCd(const ScratchDirectory& disc, std::string_view identification,
                 const std::vector<DiscPhoto>& photos, bool withImages)
{
    disc.write("photo_cd/overview.pcd", overviewOf(identification, photos));
    for (const DiscPhoto& photo : withImages ? photos : std::vector<DiscPhoto>{})
        writeImage(disc, photo);
}

void insertDisc(const ScratchDirectory& disc, char letter)
{
    WritePrivateProfileString("Drives", std::string(1, letter), disc.path(),
                              joinPath(configurationDirectory(), "win.ini"));
}

} // namespace qv::test
