/*
 * Hands out LZW coders by number from a table of three slots shared by the whole process. Opening
 * puts an encoder or a decoder into a free slot, and later calls must use the open slot in the
 * direction it was opened for, because std::get throws otherwise.
 */
#include "formats/plugins/gif/lzw_coders.h"

#include <utility>
#include <variant>

namespace qv::formats::gif {
namespace {

using Coder = std::variant<LzwEncoder, LzwDecoder>;

// Null marks a free slot.
constinit std::array<Coder*, 3> slots{};

} // namespace

int LzwOpen(int flags, int rootBits, int maximumBits)
{
    constexpr int kAllFlags = LZW_ENCODE | LZW_PERCALL | LZW_LSBFIRST;
    const auto slot = std::ranges::find(slots, nullptr);
    if (slot == slots.end() || maximumBits != kLzwMaximumBits || rootBits > 8 || (flags & ~kAllFlags))
        return kNoLzwSlot;

    // Symbols of 1 bit are coded as 2, so the clear code is 4 and the end code 5.
    const LzwDialect dialect{std::max(rootBits, 2), (flags & LZW_LSBFIRST) != 0, (flags & LZW_PERCALL) != 0};
    *slot = flags & LZW_ENCODE ? new (std::nothrow) Coder(std::in_place_type<LzwEncoder>, dialect)
                               : new (std::nothrow) Coder(std::in_place_type<LzwDecoder>, dialect);
    // A failed allocation leaves null behind, so the slot stays free.
    return *slot ? static_cast<int>(slot - slots.begin()) : kNoLzwSlot;
}

size_t LzwEncode(int slot, std::vector<uint8_t>& output, ByteView input, bool final)
{
    // The output may already hold bytes of earlier calls.
    const size_t before = output.size();
    std::get<LzwEncoder>(*slots[slot]).encode(output, input, final);
    return output.size() - before;
}

LzwProgress LzwDecode(int slot, ByteSpan output, ByteView input)
{
    return std::get<LzwDecoder>(*slots[slot]).decode(output, input);
}

void LzwClose(int slot)
{
    // Emptying the slot makes a second close harmless, since deleting null does nothing.
    if (slot >= 0 && slot < std::ssize(slots))
        delete std::exchange(slots[slot], nullptr);
}

} // namespace qv::formats::gif
