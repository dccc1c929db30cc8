// An input is a description and, behind its first zero byte, a file. The description also serves for writing.
#include "formats/fuzz/exercise.h"
#include "formats/fuzz/files.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace qv::fuzz {
namespace {

// Opens a writer for each kind of image with the description now in the environment. Results are
// ignored, since a refused call is as good an outcome as a successful one.
void exerciseWriter(size_t choice)
{
    constexpr std::pair<ColorClass, int16_t> kKinds[] = {{IFFCL_BILEVEL, 1}, {IFFCL_GRAY, 8},
                                                         {IFFCL_GRAY, 12},   {IFFCL_GRAY, 16},
                                                         {IFFCL_PALETTE, 5}, {IFFCL_RGB, 8}};
    for (const auto& [colorClass, bits] : kKinds) {
        // Nine pixels of one bit do not fill whole bytes, which brings in the padding at the end
        // of a line.
        ImageFileDesc desc{nullptr, 9, 8, colorClass, bits};
        const int16_t handle = IFFOPEN(fileHolding({}), IFFMODE_WRITE | IFFMODE_ACCESSBLOCK, &desc);
        // The description may have no block for this kind.
        if (handle < 0)
            continue;
        IFFCONTROL(handle, IFFC_SAMPLELAYOUT, static_cast<int16_t>(choice % 4), 0, nullptr);
        IFFCONTROL(handle, IFFC_PALETTE, 0, 0, std::vector<uint8_t>(768).data());
        // Only two of the eight lines are written, so the file is closed unfinished.
        IFFPUTLINE(handle, 2, std::vector<uint8_t>(2 * lineBytes(handle, desc), UINT8_MAX).data(), 0);
        IFFCLOSE(handle);
    }
}

} // namespace
} // namespace qv::fuzz

QV_EXPORT int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qv::fuzz;
    const qv::formats::ByteView input(data, size);
    // Without a zero byte the whole input is the description and the file is empty; otherwise the
    // zero is the file's first byte.
    const size_t split = std::ranges::find(input, 0) - input.begin();

    // Unlike setenv, this keeps no copy of every value.
    static std::string variable;
    // putenv keeps a pointer to the string's own buffer, which the assignment below may free. So
    // the old entry has to go first, and the string is static to outlive this call.
    unsetenv("FMTFLATD");
    variable = std::string("FMTFLATD=@").append(qv::formats::asText(input.first(split)));
    putenv(variable.data());

    exerciseReader(fileHolding(input.subspan(split)), IFFMODE_READLARGE | IFFMODE_ACCESSBLOCK, size);
    exerciseWriter(size);
    return 0;
}
