/*
 * Turns symbols into LZW codes of growing width, packed from the low or the high end of each byte
 * as the dialect asks. encode() opens a stream with a clear code and feeds add(), which lengthens
 * the string in prefix_ while the table knows it and otherwise emits its code and adds an entry.
 * Strings and spare bits carry over between calls until end() closes the stream; a width_ of 0
 * makes the next call open a new one.
 */
#include "formats/plugins/gif/lzw_coders.h"

namespace qv::formats::gif {

void LzwEncoder::encode(std::vector<uint8_t>& output, ByteView input, bool final)
{
    if (width_ == 0) {
        width_ = dialect_.rootBits + 1;
        clear(output);
    }
    for (const int symbol : input) {
        if (prefix_ == kNone)
            prefix_ = symbol;
        else
            add(output, symbol);
    }
    if (final || dialect_.perCall)
        end(output);
}

void LzwEncoder::emit(std::vector<uint8_t>& output, int code)
{
    held_ = dialect_.lowBitsFirst ? held_ | code << heldBits_ : held_ << width_ | code;
    for (heldBits_ += width_; heldBits_ >= 8; heldBits_ -= 8) {
        // With high bits first, bits already written remain in held_ above heldBits_; the cast
        // drops them.
        output.push_back(static_cast<uint8_t>(dialect_.lowBitsFirst ? held_ : held_ >> (heldBits_ - 8)));
        if (dialect_.lowBitsFirst)
            held_ >>= 8;
    }
}

void LzwEncoder::clear(std::vector<uint8_t>& output)
{
    emit(output, dialect_.clearCode());
    width_ = dialect_.rootBits + 1;
    nextFree_ = dialect_.firstFreeCode();
    keys_.fill(kNone);
}

void LzwEncoder::add(std::vector<uint8_t>& output, int symbol)
{
    const int32_t key = symbol << kLzwMaximumBits | prefix_;
    int index = symbol << 4 ^ prefix_;
    // For index 0 the difference would be kHashSize itself, and the probe would stay on one slot
    // for good.
    const int step = index == 0 ? 1 : kHashSize - index;
    while (keys_[index] != key && keys_[index] != kNone)
        index += index < step ? kHashSize - step : -step;
    if (keys_[index] == key) {
        prefix_ = codes_[index];
        return;
    }

    emit(output, prefix_);
    prefix_ = symbol;
    keys_[index] = key;
    codes_[index] = static_cast<uint16_t>(nextFree_);
    if (nextFree_++ == dialect_.limitOf(width_))
        ++width_;
    // Clearing this early keeps add() and end() from widening codes past kLzwMaximumBits. The
    // pending prefix_ survives and is coded with the new table.
    if (nextFree_ == dialect_.limitOf(kLzwMaximumBits) - 1)
        clear(output);
}

void LzwEncoder::end(std::vector<uint8_t>& output)
{
    if (prefix_ != kNone)
        emit(output, prefix_);
    // The decoder adds an entry for the last code too.
    if (nextFree_ == dialect_.limitOf(width_))
        ++width_;
    emit(output, dialect_.endCode());

    // Zero bits fill the last byte; when none are held the width is 0 and no byte comes out.
    width_ = (8 - heldBits_) % 8;
    emit(output, 0);
    width_ = 0;
    prefix_ = kNone;
}

} // namespace qv::formats::gif
