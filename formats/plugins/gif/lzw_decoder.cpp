#include "formats/plugins/gif/lzw_coders.h"

namespace qv::formats::gif {

LzwDecoder::LzwDecoder(LzwDialect dialect) : dialect_(dialect), place_(cleared({}))
{
    for (int root = 0; root < dialect.clearCode(); ++root)
        table_[root] = {0, 1, static_cast<uint8_t>(root), static_cast<uint8_t>(root)};
}

LzwDecoder::Place LzwDecoder::cleared(Place place) const
{
    return {dialect_.rootBits + 1, dialect_.firstFreeCode(), kNone, place.held, place.heldBits};
}

/// `kNone` when the input ends inside the code.
inline int LzwDecoder::nextCode(Place& place, ByteView& input) const
{
    for (; place.heldBits < place.width; place.heldBits += 8) {
        if (input.empty())
            return kNone;
        place.held =
            dialect_.lowBitsFirst ? place.held | input[0] << place.heldBits : place.held << 8 | input[0];
        input = input.subspan(1);
    }
    place.heldBits -= place.width;
    const uint32_t code = dialect_.lowBitsFirst ? place.held : place.held >> place.heldBits;
    if (dialect_.lowBitsFirst)
        place.held >>= place.width;
    return static_cast<int>(code & ((1U << place.width) - 1));
}

/// Adds the previous string and the first symbol of this one, which may be the very string being added.
/// A full table stays as it is until it is cleared.
inline void LzwDecoder::learn(Place& place, int code)
{
    if (place.previous != kNone && place.nextFree < kCodeCount) {
        const Entry& prefix = table_[place.previous];
        table_[place.nextFree] = {static_cast<uint16_t>(place.previous),
                                  static_cast<uint16_t>(prefix.length + 1), prefix.first,
                                  code == place.nextFree ? prefix.first : table_[code].first};
        if (++place.nextFree == dialect_.limitOf(place.width) && place.width < kLzwMaximumBits)
            ++place.width;
    }
    place.previous = code;
}

inline void LzwDecoder::spell(int code, uint8_t* to) const
{
    for (size_t i = table_[code].length; i-- > 0;) {
        const Entry entry = table_[code];
        to[i] = entry.last;
        code = entry.prefix;
    }
}

inline void LzwDecoder::deliverPending(ByteSpan& output)
{
    const size_t count = std::min(pending_.size(), output.size());
    std::copy_n(pending_.begin(), count, output.begin());
    pending_ = pending_.subspan(count);
    output = output.subspan(count);
}

inline void LzwDecoder::deliver(int code, ByteSpan& output)
{
    const size_t length = table_[code].length;
    if (length <= output.size()) [[likely]] {
        spell(code, output.data());
        output = output.subspan(length);
    } else {
        spell(code, overflow_.data());
        pending_ = {overflow_.data(), length};
        deliverPending(output);
    }
}

LzwProgress LzwDecoder::decode(ByteSpan output, ByteView input)
{
    if (dialect_.perCall) {
        place_ = cleared({});
        state_ = LzwProgress::Running;
        pending_ = {};
    }
    const size_t available = input.size(), wanted = output.size();
    deliverPending(output);

    Place place = place_;
    while (!output.empty() && state_ == LzwProgress::Running) {
        const int code = nextCode(place, input);
        if (code == kNone)
            break;
        if (code == dialect_.clearCode()) {
            place = cleared(place);
        } else if (code == dialect_.endCode()) {
            state_ = LzwProgress::Ended;
        } else if (code > place.nextFree || (code == place.nextFree && place.previous == kNone)) {
            state_ = LzwProgress::Corrupt;
        } else {
            learn(place, code);
            deliver(code, output);
        }
    }
    place_ = place;
    return {available - input.size(), wanted - output.size(), state_};
}

} // namespace qv::formats::gif
