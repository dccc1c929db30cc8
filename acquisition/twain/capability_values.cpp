/*
 * Turns the TWAIN containers exchanged with the source into plain answers and back. Reading sends
 * the message, decodes the global block that the source hands over and frees it; setting builds a
 * zeroed block, sends it and frees it whatever the reply. After a refused call both ask the
 * session for its status. A set also renews the flag for lack of memory, so that must be read
 * before the next set.
 */
#include "acquisition/twain/capability_values.h"
#include "acquisition/twain/pellway.h"

#include <cstring>

namespace qv::pellway {
namespace {

constexpr size_t kContainerBytes = 256;
bool noMemory = false;

// Types not named here count as four bytes, which suits TWTY_INT32, TWTY_UINT32 and TWTY_FIX32.
size_t itemSize(TW_UINT16 type)
{
    return type == TWTY_INT8 || type == TWTY_UINT8                          ? 1
           : type == TWTY_INT16 || type == TWTY_UINT16 || type == TWTY_BOOL ? 2
                                                                            : 4;
}

uint32_t item(std::span<const std::byte> bytes, size_t offset, TW_UINT16 type)
{
    // Starts at zero because small types fill only the low bytes, and an item past the end reads
    // as 0. Signs are not extended: a TWTY_INT16 of -1 comes back as 0x0000FFFF.
    uint32_t value = 0;
    if (offset + itemSize(type) <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, itemSize(type));
    return value;
}

template <class Header>
Header headerOf(std::span<const std::byte> bytes)
{
    Header header;
    std::memcpy(&header, bytes.data(), std::min(sizeof header, bytes.size()));
    return header;
}

std::optional<Answer> read(const TW_CAPABILITY& capability)
{
    const Locked<std::byte> locked(capability.hContainer);
    const std::span<const std::byte> bytes = locked.items();
    if (bytes.size() < sizeof(TW_ONEVALUE))
        return std::nullopt;
    Answer answer{.container = capability.ConType};
    std::memcpy(&answer.type, bytes.data(), sizeof answer.type);
    const size_t size = itemSize(answer.type);
    switch (capability.ConType) {
    case TWON_ONEVALUE:
        answer.items = {item(bytes, offsetof(TW_ONEVALUE, Item), answer.type)};
        return answer;
    case TWON_RANGE:
        answer.current = headerOf<TW_RANGE>(bytes).CurrentValue;
        return answer;
    case TWON_ENUMERATION:
    case TWON_ARRAY: {
        const bool enumeration = capability.ConType == TWON_ENUMERATION;
        const size_t header = enumeration ? sizeof(TW_ENUMERATION) : sizeof(TW_ARRAY);
        // An array is read through the enumeration's header too, since both begin with the item
        // type and the count. The index is taken only for an enumeration.
        const TW_ENUMERATION head = headerOf<TW_ENUMERATION>(bytes);
        // The source's count is limited to what the block holds: 20 bytes after the header give at
        // most 10 two-byte items. The inner minimum keeps the subtraction from wrapping when the
        // block is shorter than the header.
        const size_t count =
            std::min<size_t>(head.NumItems, (bytes.size() - std::min(bytes.size(), header)) / size);
        for (size_t i = 0; i < count; ++i)
            answer.items.push_back(item(bytes, header + i * size, answer.type));
        if (enumeration)
            answer.current = head.CurrentIndex;
        return answer;
    }
    default:
        return answer;
    }
}

} // namespace

std::optional<Answer> getCapability(TW_UINT16 cap, TW_UINT16 message)
{
    TW_CAPABILITY capability{cap};
    if (program().session.toSource(DG_CONTROL, DAT_CAPABILITY, message, &capability) != TWRC_SUCCESS) {
        program().session.status();
        return std::nullopt;
    }
    if (!capability.hContainer)
        return std::nullopt;
    std::optional<Answer> answer = read(capability);
    GlobalFree(capability.hContainer);
    return answer;
}

bool setCapability(TW_UINT16 cap, const Answer& value)
{
    noMemory = false;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kContainerBytes);
    if (!block) {
        noMemory = true;
        return false;
    }
    {
        // The scope ends before the block is sent, so the source receives it unlocked.
        const Locked<std::byte> locked(block);
        std::byte* at = locked.items().data();
        const size_t size = itemSize(value.type);
        if (value.container == TWON_ONEVALUE) {
            const TW_ONEVALUE one{value.type, value.items.empty() ? 0 : value.items.front()};
            std::memcpy(at, &one, sizeof one);
        } else {
            const bool enumeration = value.container == TWON_ENUMERATION;
            const TW_ENUMERATION head{value.type, static_cast<TW_UINT32>(value.items.size()), value.current,
                                      0};
            const size_t header = enumeration ? sizeof(TW_ENUMERATION) : sizeof(TW_ARRAY);
            // For an array only the leading type and count are copied, and the items follow
            // directly after its shorter header.
            std::memcpy(at, &head, header);
            for (size_t i = 0; i < value.items.size() && header + (i + 1) * size <= kContainerBytes; ++i)
                std::memcpy(at + header + i * size, &value.items[i], size);
        }
    }
    TW_CAPABILITY capability{cap, value.container, block};
    const bool done =
        program().session.toSource(DG_CONTROL, DAT_CAPABILITY, MSG_SET, &capability) == TWRC_SUCCESS;
    GlobalFree(block);
    if (!done)
        program().session.status();
    return done;
}

bool lastSetHadNoMemory()
{
    return noMemory;
}

bool setOneValue(TW_UINT16 capability, TW_UINT16 type, uint32_t value)
{
    return setCapability(capability, Answer{.container = TWON_ONEVALUE, .type = type, .items = {value}});
}

} // namespace qv::pellway
