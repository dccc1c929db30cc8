#pragma once

#include "common/pixel.h"
#include "formats/plugins/skeleton/request.h"

namespace qv::formats {

/// The colours of the samples of an image of at most 8 bits.
class ColorTable {
public:
    /// All black.
    explicit ColorTable(int bits = 8) : size_(size_t{1} << bits) {}

    /// Even steps from black to white.
    static ColorTable grayRamp(int bits);
    /// From R, G, B bytes; entries that they do not reach are black.
    static ColorTable fromBytes(int bits, ByteView bytes);

    size_t size() const { return size_; }
    Rgb& operator[](size_t index) { return entries_[index]; }
    std::span<const Rgb> entries() const { return {entries_.data(), size_}; }
    ByteView bytes() const { return asBytes(entries()); }

    /// Whether every entry i is (i, i, i).
    bool isIdentity() const;

    /// Whether the caller has R, G, B or only the first of them for an entry.
    enum class Form { Gray = 1, Color = 3 };
    /// For the formats that pass a gray image's palette as one byte an entry.
    static constexpr Form formOf(ColorClass colorClass)
    {
        return colorClass == IFFCL_GRAY ? Form::Gray : Form::Color;
    }

    /// The caller's palette has an entry for each value that a sample can have in the layout.
    size_t callerSize(SampleLayout layout, Form form = Form::Color) const;
    void give(const Request& request, SampleLayout layout, Form form = Form::Color) const;
    void take(const Request& request, SampleLayout layout, Form form = Form::Color);

private:
    size_t repetition(SampleLayout layout) const;

    Palette768 entries_{};
    size_t size_;
};

} // namespace qv::formats
