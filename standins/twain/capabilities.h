// The capabilities that the sources offer, as TWAIN containers, and what setting them does to the device.
#pragma once

#include "common/twain.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv::twain {

class Source;

/// A capability's values as the source offers them: one value, a list with a current and a default
/// entry, a range, or an array. Items hold their bits in the low bytes; a FIX32 has Whole there.
struct Offer {
    TW_UINT16 container = TWON_ONEVALUE;
    TW_UINT16 type = TWTY_UINT16;
    std::vector<uint32_t> items;
    uint32_t current = 0; ///< the index in a list; the value of a range
    uint32_t fallback = 0;
    uint32_t minimum = 0, maximum = 0, step = 0;
};

TW_FIX32 toFix32(double value);
double fromFix32(TW_FIX32 value);
uint32_t bitsOf(TW_FIX32 value);
TW_FIX32 fix32Of(uint32_t bits);

/// A container in a new global block; none when memory runs out.
HGLOBAL packContainer(const Offer& offer);
/// The container of a block: empty for one that is not whole or not of that form.
std::optional<Offer> unpackContainer(HGLOBAL block, TW_UINT16 container);

class Capabilities {
public:
    /// None for a capability that the source does not have.
    static std::optional<Offer> offer(Source& source, TW_UINT16 capability);
    /// A TWAIN condition: success, or why the value was refused.
    static TW_UINT16 set(Source& source, TW_UINT16 capability, const Offer& value);
    static TW_UINT16 reset(Source& source, TW_UINT16 capability);
    /// Whether it may be set after the source is enabled.
    static bool negotiableLater(TW_UINT16 capability) { return capability == ICAP_XFERMECH; }

    static TW_UINT16 pixelType(Source& source);
    static double resolution(Source& source);
};

} // namespace qv::twain
