/*
 * Puts an image file through a plug-in's calls and lets their answers decide little more than how
 * far to go. exerciseReader opens the file and runs exercisePage on its first page and, where
 * pages can be selected, once more after a change of page.
 */
#include "formats/fuzz/exercise.h"

#include <vector>

namespace qv::fuzz {
namespace {

/// A small file may rightly hold a huge image; its start tells as much as the whole.
constexpr size_t kMostBytes = 1 << 17;
constexpr size_t kMostLines = 300;

void fetchItem(int16_t handle, uint16_t code, int16_t value = 0)
{
    uint16_t size = 0;
    if (IFFCONTROL(handle, code | IFFC_SIZEQUERY, value, 0, &size) == IFF_OK)
        IFFCONTROL(handle, code, value, 0, std::vector<uint8_t>(size).data());
}

} // namespace

size_t lineBytes(int16_t handle, const ImageFileDesc& desc)
{
    uint16_t size = 0;
    if (IFFCONTROL(handle, IFFC_LINEBYTES, 0, 0, &size) == IFF_OK)
        return size;
    // Without an answer from the plug-in, a pixel takes 3 bytes for RGB and otherwise its bits
    // rounded up to whole bytes, so that 12 bits take 2.
    return desc.width * (desc.colorClass == IFFCL_RGB ? 3 : (desc.bits + 7) / 8);
}

void exercisePage(int16_t handle, const ImageFileDesc& desc, size_t choice)
{
    // The layout is chosen before the line buffer is made, so that the size asked for is the one
    // under that layout.
    IFFCONTROL(handle, IFFC_SAMPLELAYOUT, static_cast<int16_t>(choice % 4), 0, nullptr);
    std::vector<uint8_t> line(lineBytes(handle, desc));
    const auto readLine = [&] { return IFFGETLINE(handle, 1, line.data(), 0) == IFF_OK; };

    readLine();
    for (const uint16_t code : {IFFC_PALETTE, IFFC_TITLE, IFFC_ARTIST, IFFC_PAGECOUNT})
        fetchItem(handle, code);
    fetchItem(handle, IFFC_RESOLUTION, IFFAXIS_X | IFFAXIS_Y);

    size_t lines = 1;
    // One line has been asked for already, hence the start at 1. Lines of 1000 bytes stop at 132,
    // where the product first passes kMostBytes.
    while (lines < kMostLines && lines * line.size() < kMostBytes && readLine())
        ++lines;
    IFFSEEK(handle, static_cast<int16_t>(std::min<size_t>(lines / 2, 3)));
    readLine();
}

void exerciseReader(const void* nameOrBlock, uint16_t mode, size_t choice)
{
    ImageFileDesc desc;
    const int16_t handle = IFFOPEN(nameOrBlock, mode, &desc);
    if (handle < 0)
        return;
    exercisePage(handle, desc, choice);
    // A choice of 14 asks for page 3 and uses the layouts 2 and then 3. A page that does not exist
    // is still exercised.
    if (IFFCONTROL(handle, IFFC_SELECTPAGE, 0, static_cast<int32_t>(1 + choice % 3), nullptr) !=
        IFFERR_UNSUPPORTED)
        exercisePage(handle, desc, choice / 4);
    IFFCLOSE(handle);
}

} // namespace qv::fuzz
