// A whole image is too large to mutate. An input is five bytes of choices and the start of a file, which
// is repeated or cut to the chosen length.
#include "formats/fuzz/exercise.h"
#include "formats/fuzz/files.h"

#include <vector>

QV_EXPORT int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qv::fuzz;
    constexpr size_t kChoices = 5, kLengthUnit = 3500;
    if (size <= kChoices)
        return 0;
    const uint8_t length = data[0], step = data[1], orientation = data[2], colorClass = data[3],
                  line = data[4];

    std::vector<uint8_t> file;
    while (file.size() < length * kLengthUnit)
        file.insert(file.end(), data + kChoices, data + size);
    file.resize(length * kLengthUnit);

    ImageFileDesc desc;
    const int16_t handle = IFFOPEN(storeOnDisk("image.pcd", file), IFFMODE_READLARGE, &desc);
    if (handle < 0)
        return 0;
    IFFCONTROL(handle, IFFC_SELECTPAGE, 0x100, step, nullptr);
    IFFCONTROL(handle, IFFC_PCDSETORIENTATION, orientation, 0, nullptr);
    IFFCONTROL(handle, IFFC_PCDCOLORCLASS, colorClass, 0, nullptr);
    IFFSEEK(handle, static_cast<int16_t>(desc.height * line / UINT8_MAX));
    IFFGETLINE(handle, 1, std::vector<uint8_t>(lineBytes(handle, desc)).data(), 0);
    IFFCLOSE(handle);
    return 0;
}
