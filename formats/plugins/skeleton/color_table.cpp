/*
 * Builds colour tables and exchanges them with the caller. In shifted and scaled layouts the
 * caller's palette is larger than the table: give repeats every entry, and take reads the first of
 * each group. Both measure the caller's data with callerSize, so they agree on its size.
 */
#include "formats/plugins/skeleton/color_table.h"

namespace qv::formats {

ColorTable ColorTable::grayRamp(int bits)
{
    ColorTable table(bits);
    // At 4 bits the steps are 255 / 15 = 17.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = rgbOf(static_cast<uint8_t>(UINT8_MAX * i / (table.size() - 1)));
    return table;
}

ColorTable ColorTable::fromBytes(int bits, ByteView bytes)
{
    ColorTable table(bits);
    // A last entry of fewer than 3 bytes is ignored.
    for (size_t i = 0; i < std::min(table.size(), bytes.size() / sizeof(Rgb)); ++i)
        table[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    return table;
}

bool ColorTable::isIdentity() const
{
    return std::equal(entries_.begin(), entries_.begin() + size_, kGrayPalette.begin());
}

size_t ColorTable::repetition(SampleLayout layout) const
{
    // 16 entries repeat 16 times to cover 256 values.
    return layout == IFFLAYOUT_SHIFTED || layout == IFFLAYOUT_SCALED ? entries_.size() / size_ : 1;
}

size_t ColorTable::callerSize(SampleLayout layout, Form form) const
{
    return size_ * repetition(layout) * static_cast<size_t>(form);
}

void ColorTable::give(const Request& request, SampleLayout layout, Form form) const
{
    // A query for the size ends here, before any data is touched.
    if (request.answeredSize(callerSize(layout, form)))
        return;
    auto next = request.data(callerSize(layout, form)).begin();
    for (size_t i = 0; i < size_ * repetition(layout); ++i)
        next = std::copy_n(&bytes()[i / repetition(layout) * sizeof(Rgb)], static_cast<int>(form), next);
}

void ColorTable::take(const Request& request, SampleLayout layout, Form form)
{
    if (request.answeredSize(callerSize(layout, form)))
        return;
    const ByteView given = request.data(callerSize(layout, form));
    for (size_t i = 0; i < size_; ++i) {
        const ByteView entry = given.subspan(i * repetition(layout) * static_cast<size_t>(form));
        entries_[i] = form == Form::Gray ? rgbOf(entry[0]) : Rgb{entry[0], entry[1], entry[2]};
    }
}

} // namespace qv::formats
