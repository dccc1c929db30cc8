/*
 * Answers a TWAIN application's questions about capabilities and carries out its settings by
 * translating them into SANE options. Offers are the common form: they are packed into global
 * memory for the application and unpacked from what it sends. Setting a capability first builds
 * the present offer, which decides whether the capability exists and which type and values it
 * takes, and then changes either the source's own fields or the device. Values travel as raw
 * 32-bit words whose meaning depends on the item type.
 */
#include "standins/twain/capabilities.h"
#include "standins/twain/source.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace qv::twain {
namespace {

size_t itemSize(TW_UINT16 type)
{
    switch (type) {
    case TWTY_INT8:
    case TWTY_UINT8:
        return 1;
    case TWTY_INT16:
    case TWTY_UINT16:
    case TWTY_BOOL:
        return 2;
    default:
        return 4;
    }
}

uint32_t readItem(const std::byte* at, TW_UINT16 type)
{
    // Starting from zero clears the bytes above a short item, and copying to the front relies on
    // little-endian order. The sign is not extended: a 16-bit -1 reads as 65535, and whoever needs
    // the sign has to narrow the value again.
    uint32_t value = 0;
    std::memcpy(&value, at, itemSize(type));
    return value;
}

template <class Header>
size_t headerSize()
{
    return sizeof(Header);
}

Offer one(TW_UINT16 type, uint32_t value)
{
    return {.container = TWON_ONEVALUE, .type = type, .items = {value}};
}

// Takes the current and the default choice as values and turns them into indexes, as an
// enumeration holds them. With the items 1 and 2, a current value of 2 becomes index 1.
Offer list(TW_UINT16 type, std::vector<uint32_t> items, uint32_t current, uint32_t fallback = 0)
{
    const auto at = [&](uint32_t value) {
        return static_cast<uint32_t>(std::find(items.begin(), items.end(), value) - items.begin());
    };
    // Both are looked up before the items are moved away, because the lambda refers to the same
    // vector.
    const uint32_t index = at(current), defaultIndex = at(fallback);
    return {.container = TWON_ENUMERATION,
            .type = type,
            .items = std::move(items),
            .current = index,
            .fallback = defaultIndex};
}

/// The value that a set names: a one-value's item, or an enumeration's current item.
std::optional<uint32_t> chosen(const Offer& value)
{
    if (value.container == TWON_ONEVALUE && value.items.size() == 1)
        return value.items.front();
    if (value.container == TWON_ENUMERATION && value.current < value.items.size())
        return value.items[value.current];
    // A range holds the current value itself and not an index. Its limits are not looked at here;
    // a resolution is checked later against those of the device.
    if (value.container == TWON_RANGE)
        return value.current;
    return std::nullopt;
}

bool contains(const std::vector<uint32_t>& items, uint32_t value)
{
    return std::find(items.begin(), items.end(), value) != items.end();
}

// Pixel types are SANE's modes, with the depth for black and white where there is no line-art mode.
enum class ModeKind { Other, LineArt, Gray, Colour };

ModeKind kindOf(const std::string& mode)
{
    // Looks for a part of the name, since SANE backends word their modes differently: "True Gray"
    // counts as gray. The search is case-sensitive.
    if (mode.find("Lineart") != std::string::npos || mode.find("Binary") != std::string::npos)
        return ModeKind::LineArt;
    if (mode.find("Gray") != std::string::npos || mode.find("Grey") != std::string::npos)
        return ModeKind::Gray;
    if (mode.find("Color") != std::string::npos || mode.find("Colour") != std::string::npos)
        return ModeKind::Colour;
    return ModeKind::Other;
}

std::optional<std::string> modeOfKind(SaneDevice& device, ModeKind kind)
{
    // Answers the device's own spelling of the first mode that fits, which is the text that
    // setting the option needs.
    for (const std::string& mode : device.texts("mode"))
        if (kindOf(mode) == kind)
            return mode;
    return std::nullopt;
}

bool depthOffered(SaneDevice& device, SANE_Word depth)
{
    // Only a depth in the device's list counts, so a device without a depth option offers none.
    const std::optional<NumberChoice> depths = device.numbers("depth");
    return depths && contains(std::vector<uint32_t>(depths->list.begin(), depths->list.end()),
                              static_cast<uint32_t>(depth));
}

std::vector<uint32_t> pixelTypes(SaneDevice& device)
{
    std::vector<uint32_t> types;
    const bool gray = modeOfKind(device, ModeKind::Gray).has_value();
    // A device with a gray mode and the depths 1 and 8, but no line art, still offers black and
    // white as well as gray.
    if (modeOfKind(device, ModeKind::LineArt) || (gray && depthOffered(device, 1)))
        types.push_back(TWPT_BW);
    if (gray)
        types.push_back(TWPT_GRAY);
    if (modeOfKind(device, ModeKind::Colour))
        types.push_back(TWPT_RGB);
    return types;
}

bool setPixelType(SaneDevice& device, uint32_t type, uint32_t current)
{
    const bool lineArt = modeOfKind(device, ModeKind::LineArt).has_value();
    const ModeKind kind = type == TWPT_RGB             ? ModeKind::Colour
                          : type == TWPT_BW && lineArt ? ModeKind::LineArt
                                                       : ModeKind::Gray;
    // The mode is set before the depth, because in SANE setting one option can change what others
    // allow.
    const std::optional<std::string> mode = modeOfKind(device, kind);
    if (!mode || !device.setText("mode", *mode))
        return false;
    if (type == TWPT_BW && !lineArt)
        return device.setNumber("depth", 1);
    // Without this, a change from black and white at depth 1 to gray would leave the depth at 1,
    // and pixelType would go on answering black and white. If the type stays the same, a depth
    // such as 16 is kept.
    if (type != current && device.has("depth") && depthOffered(device, 8))
        return device.setNumber("depth", 8);
    return true;
}

// Resolutions in dots per inch, as SANE holds them.
double dpiOf(SANE_Word value, bool fixed)
{
    // SANE's fixed words count in 65536ths, so 300 dpi is 19660800 there and plain 300 in an
    // integer option.
    return fixed ? SANE_UNFIX(value) : value;
}

SANE_Word saneOf(double dpi, bool fixed)
{
    return fixed ? fixedWord(dpi) : static_cast<SANE_Word>(std::lround(dpi));
}

std::optional<Offer> resolutions(SaneDevice& device)
{
    const std::optional<NumberChoice> choice = device.numbers("resolution");
    const std::optional<SANE_Word> value = device.number("resolution");
    if (!choice || !value)
        return std::nullopt;
    // Converted in the same way as the list entries below, so that list can find it among them by
    // comparing bits.
    const uint32_t current = bitsOf(toFix32(dpiOf(*value, choice->fixed)));
    if (choice->range) {
        const SANE_Range& range = *choice->range;
        return Offer{.container = TWON_RANGE,
                     .type = TWTY_FIX32,
                     .current = current,
                     .fallback = current,
                     .minimum = bitsOf(toFix32(dpiOf(range.min, choice->fixed))),
                     .maximum = bitsOf(toFix32(dpiOf(range.max, choice->fixed))),
                     .step = bitsOf(toFix32(std::max(dpiOf(range.quant, choice->fixed), 0.0)))};
    }
    std::vector<uint32_t> items;
    for (const SANE_Word entry : choice->list)
        items.push_back(bitsOf(toFix32(dpiOf(entry, choice->fixed))));
    return list(TWTY_FIX32, std::move(items), current, current);
}

bool setResolution(SaneDevice& device, double dpi)
{
    const std::optional<NumberChoice> choice = device.numbers("resolution");
    if (!choice)
        return false;
    // The limits of a range are inclusive, while a list needs an exact match. With whole numbers
    // 100, 200 and 300, a request for 200.4 is rounded to 200 and accepted, but 250 is refused.
    const SANE_Word value = saneOf(dpi, choice->fixed);
    if (choice->range && (value < choice->range->min || value > choice->range->max))
        return false;
    if (!choice->range && std::find(choice->list.begin(), choice->list.end(), value) == choice->list.end())
        return false;
    return device.setNumber("resolution", value);
}

/// The feeder's entry of SANE's "source" option, and the flatbed's.
std::optional<std::string> sourceEntry(SaneDevice& device, bool feeder)
{
    // Every entry that names no feeder counts as the flatbed, and the first match wins.
    for (const std::string& entry : device.texts("source")) {
        const bool isFeeder =
            entry.find("Feeder") != std::string::npos || entry.find("ADF") != std::string::npos;
        if (isFeeder == feeder)
            return entry;
    }
    return std::nullopt;
}

bool feederOn(SaneDevice& device)
{
    const std::optional<std::string> feeder = sourceEntry(device, true);
    // Compares with the same first feeder entry that setting CAP_FEEDERENABLED selects.
    return feeder && device.text("source") == feeder;
}

} // namespace

TW_FIX32 toFix32(double value)
{
    // Rounds to the nearest 65536th. The shift rounds the whole part down and leaves the fraction
    // positive: -1.5 is scaled to -98304 and becomes whole -2 and fraction 32768, which fromFix32
    // adds up to -1.5 again.
    const auto scaled = static_cast<int32_t>(std::lround(value * 65536.0));
    return {static_cast<TW_INT16>(scaled >> 16), static_cast<TW_UINT16>(scaled & 0xFFFF)};
}

double fromFix32(TW_FIX32 value)
{
    return value.Whole + value.Frac / 65536.0;
}

uint32_t bitsOf(TW_FIX32 value)
{
    // Whole part low and fraction high is the structure's layout in little-endian memory, so the
    // word can be copied into a container as it is: 300.5 becomes 0x8000012C. The cast keeps the
    // sign bits of a negative whole part out of the fraction. Such words can be compared for
    // equality but not for order.
    return static_cast<uint16_t>(value.Whole) | uint32_t{value.Frac} << 16;
}

TW_FIX32 fix32Of(uint32_t bits)
{
    return {static_cast<TW_INT16>(bits & 0xFFFF), static_cast<TW_UINT16>(bits >> 16)};
}

HGLOBAL packContainer(const Offer& offer)
{
    const size_t size = itemSize(offer.type);
    const size_t header = offer.container == TWON_ENUMERATION ? headerSize<TW_ENUMERATION>()
                          : offer.container == TWON_ARRAY     ? headerSize<TW_ARRAY>()
                          : offer.container == TWON_RANGE     ? headerSize<TW_RANGE>()
                                                              : headerSize<TW_ONEVALUE>();
    const bool listed = offer.container == TWON_ENUMERATION || offer.container == TWON_ARRAY;
    // Only enumerations and arrays have items behind the header; three 16-bit ones add 6 bytes.
    // The caller receives the block and has to expect a null handle, since a failed allocation is
    // returned as it is.
    const HGLOBAL block = GlobalAlloc(GHND, header + (listed ? offer.items.size() * size : 0));
    const Locked<std::byte> bytes(block);
    if (!bytes)
        return block;
    std::byte* at = bytes.items().data();
    const auto count = static_cast<TW_UINT32>(offer.items.size());
    switch (offer.container) {
    case TWON_ENUMERATION: {
        const TW_ENUMERATION head{offer.type, count, offer.current, offer.fallback};
        std::memcpy(at, &head, sizeof head);
        break;
    }
    case TWON_ARRAY: {
        const TW_ARRAY head{offer.type, count};
        std::memcpy(at, &head, sizeof head);
        break;
    }
    case TWON_RANGE: {
        const TW_RANGE head{offer.type, offer.minimum,  offer.maximum,
                            offer.step, offer.fallback, offer.current};
        std::memcpy(at, &head, sizeof head);
        break;
    }
    default: {
        const TW_ONEVALUE head{offer.type, offer.items.empty() ? 0 : offer.items.front()};
        std::memcpy(at, &head, sizeof head);
    }
    }
    // Copies the low bytes of each word, the reverse of readItem.
    if (listed)
        for (size_t i = 0; i < offer.items.size(); ++i)
            std::memcpy(at + header + i * size, &offer.items[i], size);
    return block;
}

std::optional<Offer> unpackContainer(HGLOBAL block, TW_UINT16 container)
{
    const Locked<std::byte> bytes(block);
    const std::span<std::byte> data = bytes.items();
    Offer offer{.container = container};
    // Each case compares the block's size with its header before copying, because the block is
    // filled by the application.
    const auto whole = [&](size_t size) { return data.size() >= size; };
    switch (container) {
    case TWON_ONEVALUE: {
        TW_ONEVALUE head;
        if (!whole(sizeof head))
            return std::nullopt;
        std::memcpy(&head, data.data(), sizeof head);
        offer.type = head.ItemType;
        offer.items = {readItem(data.data() + offsetof(TW_ONEVALUE, Item), head.ItemType)};
        return offer;
    }
    case TWON_RANGE: {
        TW_RANGE head;
        if (!whole(sizeof head))
            return std::nullopt;
        std::memcpy(&head, data.data(), sizeof head);
        offer.type = head.ItemType;
        offer.current = head.CurrentValue;
        offer.minimum = head.MinValue;
        offer.maximum = head.MaxValue;
        offer.step = head.StepSize;
        offer.fallback = head.DefaultValue;
        return offer;
    }
    case TWON_ENUMERATION:
    case TWON_ARRAY: {
        const bool enumeration = container == TWON_ENUMERATION;
        // Serves arrays too, whose header consists of the same first two fields. The index fields
        // then stay unset and are read only for an enumeration.
        TW_ENUMERATION head;
        const size_t header = enumeration ? sizeof(TW_ENUMERATION) : sizeof(TW_ARRAY);
        if (!whole(header))
            return std::nullopt;
        std::memcpy(&head, data.data(), header);
        const size_t size = itemSize(head.ItemType);
        // Dividing the room that is left avoids a product that a huge count could overflow. With 6
        // bytes behind the header and 2-byte items, a count of 3 passes and 4 is refused. The
        // header check above keeps the subtraction from wrapping.
        if (head.NumItems > (data.size() - header) / size)
            return std::nullopt;
        offer.type = head.ItemType;
        if (enumeration) {
            // Taken over unchecked; chosen compares the current index with the number of items
            // before using it.
            offer.current = head.CurrentIndex;
            offer.fallback = head.DefaultIndex;
        }
        for (size_t i = 0; i < head.NumItems; ++i)
            offer.items.push_back(readItem(data.data() + header + i * size, head.ItemType));
        return offer;
    }
    default:
        return std::nullopt;
    }
}

TW_UINT16 Capabilities::pixelType(Source& source)
{
    SaneDevice& device = source.device();
    // A gray mode at depth 1 is told as black and white, matching how setPixelType selects it. A
    // mode of unknown or missing name counts as gray unless its depth is 1.
    const ModeKind kind = kindOf(device.text("mode").value_or(""));
    if (kind == ModeKind::Colour)
        return TWPT_RGB;
    if (kind == ModeKind::LineArt || device.number("depth") == 1)
        return TWPT_BW;
    return TWPT_GRAY;
}

double Capabilities::resolution(Source& source)
{
    const std::optional<NumberChoice> choice = source.device().numbers("resolution");
    const std::optional<SANE_Word> value = source.device().number("resolution");
    // Falls back to 72 dpi where the device does not tell its resolution.
    return choice && value ? dpiOf(*value, choice->fixed) : 72.0;
}

std::optional<Offer> Capabilities::offer(Source& source, TW_UINT16 capability)
{
    SaneDevice& device = source.device();
    // Without a feeder entry the three feeder capabilities are not offered at all, so setting one
    // ends in TWCC_BADCAP.
    const bool feeder = sourceEntry(device, true).has_value();
    switch (capability) {
    case ICAP_PIXELFLAVOR:
        return list(TWTY_UINT16, {TWPF_CHOCOLATE, TWPF_VANILLA}, source.flavour_);
    case ICAP_XFERMECH:
        return list(TWTY_UINT16, source.mechanisms_, source.mechanism_);
    case ICAP_IMAGEFILEFORMAT:
        return list(TWTY_UINT16, source.fileFormats_, source.fileFormat_);
    case CAP_FEEDERENABLED:
        return feeder ? std::optional(one(TWTY_BOOL, feederOn(device))) : std::nullopt;
    case CAP_FEEDERLOADED:
        return feeder ? std::optional(one(TWTY_BOOL, feederOn(device) && source.pagesLeft() != 0))
                      : std::nullopt;
    case CAP_AUTOFEED:
        return feeder ? std::optional(one(TWTY_BOOL, source.autoFeed_)) : std::nullopt;
    case ICAP_PIXELTYPE: {
        std::vector<uint32_t> types = pixelTypes(device);
        return types.empty() ? std::nullopt
                             : std::optional(list(TWTY_UINT16, std::move(types), pixelType(source)));
    }
    case ICAP_PLANARCHUNKY:
        return one(TWTY_UINT16, TWPC_CHUNKY);
    case CAP_XFERCOUNT:
        // The cast leaves a count of -1 as 65535 in the low half, the same word that readItem
        // makes of it.
        return one(TWTY_INT16, static_cast<uint16_t>(source.transferCount_));
    case CAP_EXTENDEDCAPS:
        return Offer{.container = TWON_ARRAY,
                     .type = TWTY_UINT16,
                     .items = std::vector<uint32_t>(source.extended_.begin(), source.extended_.end())};
    case ICAP_UNITS:
        return one(TWTY_UINT16, TWUN_INCHES);
    case ICAP_XRESOLUTION:
    case ICAP_YRESOLUTION:
        return resolutions(device);
    default:
        return std::nullopt;
    }
}

TW_UINT16 Capabilities::set(Source& source, TW_UINT16 capability, const Offer& value)
{
    const std::optional<Offer> offered = offer(source, capability);
    if (!offered)
        return TWCC_BADCAP;
    if (capability == CAP_EXTENDEDCAPS) {
        // The list is taken over as a whole or not at all: one item that is not negotiable later
        // refuses the set and leaves the old list in place.
        if (value.container != TWON_ARRAY || value.type != TWTY_UINT16 ||
            !std::all_of(value.items.begin(), value.items.end(),
                         [](uint32_t item) { return negotiableLater(static_cast<TW_UINT16>(item)); }))
            return TWCC_BADVALUE;
        source.extended_.assign(value.items.begin(), value.items.end());
        return TWCC_SUCCESS;
    }
    const std::optional<uint32_t> item = chosen(value);
    if (!item || value.type != offered->type)
        return TWCC_BADVALUE;
    // The value is compared with the offer made a moment ago, so what can be set is exactly what
    // the application would be told. A refused value leaves the source's field as it was.
    const bool listed = offered->container == TWON_ENUMERATION && contains(offered->items, *item);
    const bool single = offered->container == TWON_ONEVALUE;
    SaneDevice& device = source.device();
    const auto accept = [](bool done) { return done ? TWCC_SUCCESS : TWCC_BADVALUE; };
    switch (capability) {
    case ICAP_PIXELFLAVOR:
        source.flavour_ = listed ? static_cast<TW_UINT16>(*item) : source.flavour_;
        return accept(listed);
    case ICAP_XFERMECH:
        source.mechanism_ = listed ? static_cast<TW_UINT16>(*item) : source.mechanism_;
        return accept(listed);
    case ICAP_IMAGEFILEFORMAT:
        source.fileFormat_ = listed ? static_cast<TW_UINT16>(*item) : source.fileFormat_;
        return accept(listed);
    case CAP_FEEDERENABLED: {
        // Zero asks for the flatbed and anything else for the feeder; if the device has no such
        // entry, the value is refused.
        const std::optional<std::string> entry = sourceEntry(device, *item != 0);
        return accept(entry && device.setText("source", *entry));
    }
    case CAP_AUTOFEED:
        source.autoFeed_ = *item != 0;
        return TWCC_SUCCESS;
    case ICAP_PIXELTYPE:
        // The present type is read before the mode changes, since setPixelType needs it to tell
        // whether the type is a new one.
        return accept(listed && setPixelType(device, *item, pixelType(source)));
    case CAP_XFERCOUNT:
        // Narrowing restores the sign, so 65535 passes as -1, TWAIN's value for as many images as
        // there are. Zero and anything below -1 are refused.
        if (static_cast<int16_t>(*item) == 0 || static_cast<int16_t>(*item) < -1)
            return TWCC_BADVALUE;
        source.transferCount_ = static_cast<int16_t>(*item);
        return TWCC_SUCCESS;
    case ICAP_PLANARCHUNKY:
    case ICAP_UNITS:
        // These have one fixed value, and setting them succeeds only with that value.
        return accept(single && *item == offered->items.front());
    case ICAP_XRESOLUTION:
    case ICAP_YRESOLUTION:
        // Both axes lead to the device's single resolution option, so the later set decides for
        // both.
        return accept(setResolution(device, fromFix32(fix32Of(*item))));
    default:
        return TWCC_BADPROTOCOL; // what the source tells, but cannot be told
    }
}

TW_UINT16 Capabilities::reset(Source& source, TW_UINT16 capability)
{
    switch (capability) {
    case ICAP_PIXELFLAVOR:
        source.flavour_ = TWPF_CHOCOLATE;
        return TWCC_SUCCESS;
    case ICAP_XFERMECH:
        // The first entry of the list is the default here and for the file format, so neither list
        // may be empty.
        source.mechanism_ = static_cast<TW_UINT16>(source.mechanisms_.front());
        return TWCC_SUCCESS;
    case ICAP_IMAGEFILEFORMAT:
        source.fileFormat_ = static_cast<TW_UINT16>(source.fileFormats_.front());
        return TWCC_SUCCESS;
    case CAP_XFERCOUNT:
        source.transferCount_ = -1;
        return TWCC_SUCCESS;
    case CAP_EXTENDEDCAPS:
        source.extended_.clear();
        return TWCC_SUCCESS;
    default:
        return offer(source, capability) ? TWCC_SUCCESS : TWCC_BADCAP;
    }
}

} // namespace qv::twain
