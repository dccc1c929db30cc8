// Whatever a calibration file holds, the response fills whole planes of the table and nothing beyond them.

#include "common/qvlut.h"
#include "testing/fuzz/input_file.h"

#include <algorithm>
#include <array>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr uint8_t kUntouched = 0xA5;
    const std::string& path = qv::fuzz::inputFile({data, size});
    for (int16_t planes = 1; planes <= 3; ++planes) {
        std::array<uint8_t, kResponseTableBytes + 16> table{};
        table.fill(kUntouched);
        const int16_t filled = LUTGETRESPONSE(path.c_str(), table.data(), planes);
        if (filled < 0 || filled > planes)
            std::abort();
        if (!std::all_of(table.begin() + filled * 256, table.end(),
                         [](uint8_t b) { return b == kUntouched; }))
            std::abort();
    }
    return 0;
}
