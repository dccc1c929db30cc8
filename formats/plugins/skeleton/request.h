#pragma once

#include "formats/access/bytes.h"

#include <string>

namespace qv::formats {

struct DotsPerInch {
    int32_t x = 0;
    int32_t y = 0;
};

/// One call of `IFFCONTROL`. Whatever gives or takes an item answers a size query in its place.
/// A missing data pointer fails with `IFFERR_BADARG`.
class Request {
public:
    Request(uint16_t code, int16_t value, int32_t number, void* data)
        : code_(code), value_(value), number_(number), data_(data)
    {
    }

    uint16_t code() const { return code_ & ~IFFC_SIZEQUERY; }
    bool asksSize() const { return code_ & IFFC_SIZEQUERY; }
    int16_t value() const { return value_; }
    int32_t number() const { return number_; }

    /// Answers a size query, and tells whether this was one.
    bool answeredSize(size_t size) const;

    /// The start of the caller's data.
    ByteSpan data(size_t size) const;

    void give(ByteView item) const;
    void giveWord(size_t word) const;
    /// With its terminating zero, and cut to what a size query can answer.
    void giveText(std::string_view text) const;
    void takeText(std::string& text) const;

    void giveResolution(DotsPerInch resolution) const;
    /// `present` with the axes replaced that the request names.
    DotsPerInch takeResolution(DotsPerInch present) const;

private:
    size_t resolutionSize() const;

    uint16_t code_;
    int16_t value_;
    int32_t number_;
    void* data_;
};

} // namespace qv::formats
