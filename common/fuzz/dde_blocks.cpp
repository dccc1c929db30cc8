// Whatever a block of the scan conversation holds, what is read from it writes out again, and reads back as
// the same bytes.

#include "common/scan_conversation.h"

#include <algorithm>
#include <cstdlib>

using namespace qv::scan;

namespace {

using Bytes = std::span<const std::byte>;

// Compares the first encoding with the second, not with the input, so input bytes that decoding
// ignores may differ. Both arrays start zeroed, so bytes that encoding leaves alone compare equal.
void checkRequest(Bytes input)
{
    const std::optional<ScanRequest> request = decodeRequest(input);
    if (!request)
        return;
    std::array<std::byte, kRequestBytes> once{}, twice{};
    if (!encodeRequest(*request, once))
        std::abort();
    const std::optional<ScanRequest> again = decodeRequest(once);
    if (!again || !encodeRequest(*again, twice) || once != twice)
        std::abort();
}

void checkImage(Bytes input)
{
    const std::optional<ScanImage> image = decodeImage(input);
    if (!image)
        return;
    std::array<std::byte, kImageBytes> block{};
    encodeImage(*image, block);
    // Stricter than for a request: the block must equal the input itself. Taking the first
    // kImageBytes relies on decodeImage refusing anything shorter.
    if (!std::ranges::equal(block, input.first(kImageBytes)))
        std::abort();
}

void checkIdentity(Bytes input)
{
    // Decoding an identity cannot refuse its input, so the length is checked here; taking a fixed
    // count from a shorter span is undefined behaviour.
    if (input.size() < sizeof(TW_IDENTITY))
        return;
    std::array<std::byte, sizeof(TW_IDENTITY)> once{}, twice{};
    encodeIdentity(decodeIdentity(input.first<sizeof(TW_IDENTITY)>()), once);
    encodeIdentity(decodeIdentity(once), twice);
    if (once != twice)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Bytes input(reinterpret_cast<const std::byte*>(data), size);
    checkRequest(input);
    checkImage(input);
    checkIdentity(input);
    return 0;
}
