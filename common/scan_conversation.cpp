/*
 * Turns scan requests, scan images and advise words into byte blocks of fixed layout, and turns
 * the first two back into records. The encoders and decoders step a cursor through the block with
 * Writer and Reader, so the order of the calls is the layout: a field added or moved on one side
 * must be added or moved at the same place on the other. Identities are nested, each coded in a
 * part of the request's block. Neither cursor checks its bounds, so sizes are settled beforehand,
 * by fixed-extent spans or by a test at the start of a decoder.
 */
#include "common/scan_conversation.h"

#include <algorithm>
#include <cstring>

namespace qv::scan {
namespace {

/// Writes and reads little-endian fields one after the other.
class Writer {
public:
    explicit Writer(std::span<std::byte> block) : block_(block) {}
    void word(uint16_t value)
    {
        block_[at_++] = std::byte(value & 0xFF);
        block_[at_++] = std::byte(value >> 8);
    }
    void dword(uint32_t value)
    {
        word(static_cast<uint16_t>(value & 0xFFFF));
        word(static_cast<uint16_t>(value >> 16));
    }
    // Takes up exactly `field` bytes whatever the length: "abc" in a field of 34 is 3 characters
    // and 31 zeros, so no earlier contents of the block remain. A text that fills the field gets
    // no terminator.
    void text(const char* value, size_t field)
    {
        const size_t length = strnlen(value, field);
        std::memcpy(block_.data() + at_, value, length);
        std::fill(block_.begin() + static_cast<std::ptrdiff_t>(at_ + length),
                  block_.begin() + static_cast<std::ptrdiff_t>(at_ + field), std::byte{0});
        at_ += field;
    }
    // Hands out the next `size` bytes and steps past them, so that another encoder can fill them
    // with a cursor of its own.
    std::span<std::byte> rest(size_t size)
    {
        const std::span<std::byte> part = block_.subspan(at_, size);
        at_ += size;
        return part;
    }

private:
    std::span<std::byte> block_;
    size_t at_ = 0;
};

class Reader {
public:
    explicit Reader(std::span<const std::byte> block) : block_(block) {}
    uint16_t word()
    {
        // The low byte comes first: 0x34, 0x12 gives 0x1234.
        const auto value = static_cast<uint16_t>(std::to_integer<uint16_t>(block_[at_]) |
                                                 std::to_integer<uint16_t>(block_[at_ + 1]) << 8);
        at_ += 2;
        return value;
    }
    uint32_t dword()
    {
        // Read in a statement of its own, because the operands of | have no fixed order and both
        // calls move the cursor.
        const uint32_t low = word();
        return low | uint32_t{word()} << 16;
    }
    /// A text that ends within its field, else none.
    std::optional<std::string> text(size_t field)
    {
        const auto* start = reinterpret_cast<const char*>(block_.data() + at_);
        const size_t length = strnlen(start, field);
        at_ += field;
        // A length equal to the field means that no zero was found. The cursor has moved on either
        // way, so later fields stay aligned.
        return length < field ? std::optional(std::string(start, length)) : std::nullopt;
    }
    // Unlike `text`, this never refuses: the last byte is overwritten with a zero, so a text that
    // filled the field loses its last character.
    void copy(char* to, size_t field)
    {
        std::memcpy(to, block_.data() + at_, field);
        to[field - 1] = '\0';
        at_ += field;
    }
    std::span<const std::byte> rest(size_t size)
    {
        const std::span<const std::byte> part = block_.subspan(at_, size);
        at_ += size;
        return part;
    }

private:
    std::span<const std::byte> block_;
    size_t at_ = 0;
};

} // namespace

void encodeIdentity(const TW_IDENTITY& identity, std::span<std::byte, sizeof(TW_IDENTITY)> block)
{
    Writer out(block);
    out.dword(identity.Id);
    out.word(identity.Version.MajorNum);
    out.word(identity.Version.MinorNum);
    out.word(identity.Version.Language);
    out.word(identity.Version.Country);
    out.text(identity.Version.Info, sizeof identity.Version.Info);
    out.word(identity.ProtocolMajor);
    out.word(identity.ProtocolMinor);
    out.dword(identity.SupportedGroups);
    out.text(identity.Manufacturer, sizeof identity.Manufacturer);
    out.text(identity.ProductFamily, sizeof identity.ProductFamily);
    out.text(identity.ProductName, sizeof identity.ProductName);
}

TW_IDENTITY decodeIdentity(std::span<const std::byte, sizeof(TW_IDENTITY)> block)
{
    Reader in(block);
    TW_IDENTITY identity;
    identity.Id = in.dword();
    identity.Version.MajorNum = in.word();
    identity.Version.MinorNum = in.word();
    identity.Version.Language = in.word();
    identity.Version.Country = in.word();
    in.copy(identity.Version.Info, sizeof identity.Version.Info);
    identity.ProtocolMajor = in.word();
    identity.ProtocolMinor = in.word();
    identity.SupportedGroups = in.dword();
    in.copy(identity.Manufacturer, sizeof identity.Manufacturer);
    in.copy(identity.ProductFamily, sizeof identity.ProductFamily);
    in.copy(identity.ProductName, sizeof identity.ProductName);
    return identity;
}

bool encodeRequest(const ScanRequest& request, std::span<std::byte, kRequestBytes> block)
{
    // Tested before anything is written, so a refusal leaves the block untouched. A path may have
    // at most kPathField - 1 characters, as `decodeRequest` rejects a field without a terminator.
    if (request.programDirectory.size() >= kPathField || request.profilePath.size() >= kPathField)
        return false;
    Writer out(block);
    out.word(request.flags);
    out.word(request.format);
    // `first` gives the part the fixed extent that `encodeIdentity` demands.
    encodeIdentity(request.application, out.rest(sizeof(TW_IDENTITY)).first<sizeof(TW_IDENTITY)>());
    encodeIdentity(request.source, out.rest(sizeof(TW_IDENTITY)).first<sizeof(TW_IDENTITY)>());
    out.word(static_cast<uint16_t>(request.useCalibration));
    out.text(request.programDirectory.c_str(), kPathField);
    out.text(request.profilePath.c_str(), kPathField);
    return true;
}

std::optional<ScanRequest> decodeRequest(std::span<const std::byte> block)
{
    // A longer block is accepted and its tail ignored.
    if (block.size() < kRequestBytes)
        return std::nullopt;
    Reader in(block);
    ScanRequest request;
    request.flags = in.word();
    request.format = in.word();
    request.application = decodeIdentity(in.rest(sizeof(TW_IDENTITY)).first<sizeof(TW_IDENTITY)>());
    request.source = decodeIdentity(in.rest(sizeof(TW_IDENTITY)).first<sizeof(TW_IDENTITY)>());
    // The cast restores the sign: -1 travels as 0xFFFF and comes back as -1.
    request.useCalibration = static_cast<int16_t>(in.word());
    std::optional<std::string> directory = in.text(kPathField);
    std::optional<std::string> profile = in.text(kPathField);
    // An empty path passes, since only a missing terminator yields no value.
    if (!directory || !profile)
        return std::nullopt;
    request.programDirectory = std::move(*directory);
    request.profilePath = std::move(*profile);
    return request;
}

void encodeImage(const ScanImage& image, std::span<std::byte, kImageBytes> block)
{
    Writer out(block);
    out.word(image.flags);
    out.word(image.format);
    out.word(static_cast<uint16_t>(image.image));
}

std::optional<ScanImage> decodeImage(std::span<const std::byte> block)
{
    if (block.size() < kImageBytes)
        return std::nullopt;
    Reader in(block);
    ScanImage image;
    image.flags = in.word();
    image.format = in.word();
    image.image = static_cast<int16_t>(in.word());
    return image;
}

void encodeAdvise(uint16_t flags, uint16_t format, std::span<std::byte, kAdviseBytes> block)
{
    Writer out(block);
    out.word(flags);
    out.word(format);
}

} // namespace qv::scan
