/*
 * Turns fitted lines into rows of a bitmap in the format that suits the screen and the pixel type,
 * and draws them. The constructor settles the format and realises its palette; convert then fills
 * rows of the band, and draw sends them to the device context. Display tables are applied before
 * colours are reduced, and the errors of that reduction stay in the painter from one line to the
 * next.
 */
#include "imaging/qvwdisp/row_painter.h"

#include "common/diffusion.h"
#include "imaging/tovconv/tovconv.h"

namespace qv::disp {
namespace {

// Shared by all painters and read at each conversion, so a new range also affects painters that
// already exist.
FloatRange floatRange;

DibFormat formatFor(DisplayClass screen, PixelType type, const DisplayLut* pseudoColours)
{
    if (type == IMT_BILEVEL)
        return bilevelFormat(screen);
    if (!isGray(type))
        return colourFormat(screen);
    return pseudoColours ? pseudoColourFormat(screen, *pseudoColours) : grayFormat(screen);
}

void diffuseToFourGrays(std::span<uint8_t> grays, uint8_t* errors)
{
    static constexpr Quantiser kFourGrays{{0, 0}, {64, 128}, {160, 192}, {225, 255}};
    ChannelDiffusion diffusion(errors);
    for (uint8_t& gray : grays)
        gray = diffusion.next(gray, kFourGrays);
}

void diffuseToEightColours(uint8_t* row, std::span<const Rgb> colours, uint8_t* errors)
{
    // The second value is the error passed on: a sum of 200 turns the channel on and leaves -55,
    // one of 100 leaves it off and passes on 100.
    const auto onOrOff = [](int sum) { return sum >= 128 ? Quantised{1, sum - 255} : Quantised{0, sum}; };
    // The three channels keep separate error rows, one after another in the same buffer. A pixel
    // with red and blue on becomes 1 + 4 = 5.
    const size_t rowBytes = ChannelDiffusion::rowBytes(colours.size());
    ChannelDiffusion red(errors);
    ChannelDiffusion green(errors + rowBytes);
    ChannelDiffusion blue(errors + 2 * rowBytes);
    for (const Rgb colour : colours)
        *row++ = red.next(colour.red, onOrOff) | green.next(colour.green, onOrOff) << 1 |
                 blue.next(colour.blue, onOrOff) << 2;
}

// Bitmaps of 24 bits store blue first, so the channels are swapped while the tables are applied.
void writeBlueFirst(uint8_t* row, std::span<const Rgb> colours, const DisplayLut& lut)
{
    for (const Rgb colour : colours) {
        *row++ = lut.blue[colour.blue];
        *row++ = lut.green[colour.green];
        *row++ = lut.red[colour.red];
    }
}

} // namespace

void setFloatRange(FloatRange range)
{
    floatRange = range;
}

// The initialisers build on each other: the screen class decides the format, and its bit count the
// stride. Their order of declaration must keep to that.
RowPainter::RowPainter(HDC dc, const Appearance& appearance, int width, const DisplayLut* pseudoColours)
    : dc_(dc),
      appearance_(appearance),
      screen_(displayClass()),
      pseudoColoured_(pseudoColours != nullptr),
      format_(formatFor(screen_, appearance.type, pseudoColours)),
      stride_(dibStride(width, format_.info.bmiHeader.biBitCount)),
      band_(stride_),
      colours_(width),
      errors_(mapperStateBytes(width))
{
    format_.info.bmiHeader.biWidth = width;
    realisePalette(dc, format_.palette, true);
}

void RowPainter::convert(const uint8_t* pixels, int count, int row)
{
    uint8_t* dst = band_.data() + row * stride_;
    // Bilevel bits go through unchanged, without the display table; their two colours come from
    // the format.
    if (appearance_.type == IMT_BILEVEL)
        std::copy_n(pixels, lineBytes(IMT_BILEVEL, count), dst);
    else if (isGray(appearance_.type))
        convertGrays(dst, pixels, count);
    else
        convertColours(dst, pixels, count);
}

void RowPainter::convertGrays(uint8_t* row, const uint8_t* pixels, int count)
{
    if (appearance_.type == IMT_GRAY12)
        TOVGRAY12TOGRAY(row, reinterpret_cast<const uint16_t*>(pixels), count);
    else if (appearance_.type == IMT_FLOAT)
        TOVFLOATTOGRAY(row, reinterpret_cast<const float*>(pixels), count, &floatRange);
    else
        std::copy_n(pixels, count, row);
    // The format's own table turns these levels into colours, so applying the display table or
    // diffusing here would alter which colour a level picks.
    if (pseudoColoured_)
        return;

    TOVAPPLYLUTGRAY(row, row, appearance_.lut.red.data(), count);
    if (screen_ == DisplayClass::SixteenColours)
        diffuseToFourGrays({row, row + count}, errors_.data());
}

void RowPainter::convertColours(uint8_t* row, const uint8_t* pixels, int count)
{
    const auto* stored = reinterpret_cast<const Rgb*>(pixels);
    if (appearance_.type == IMT_PALETTE) {
        TOVPALETTETOCHUNKS(colours_.data(), pixels, &appearance_.palette, count);
        stored = colours_.data();
    }
    // The true colour path applies the tables itself while writing, so it must leave before they
    // are applied below.
    if (screen_ == DisplayClass::TrueColour)
        return writeBlueFirst(row, {stored, stored + count}, appearance_.lut);

    TOVAPPLYLUTCHUNKS(colours_.data(), stored, &appearance_.lut, count);
    if (screen_ == DisplayClass::SixteenColours)
        return diffuseToEightColours(row, std::span(colours_).first(count), errors_.data());
    // The mapper leaves its indices in the first bytes of its state, from where they are copied to
    // the row.
    TOVMCOLORLINE(errors_.data(), colours_.data(), count);
    std::copy_n(errors_.begin(), count, row);
}

void RowPainter::draw(int x, int y, int firstColumn, int endColumn, int rows)
{
    if (screen_ == DisplayClass::Unsupported)
        return;
    // A positive height means that the bitmap's first row is the lowest one. It is set for each
    // call, as the number of rows may differ.
    format_.info.bmiHeader.biHeight = rows;
    SetDIBitsToDevice(dc_, x, y, endColumn - firstColumn, rows, firstColumn, 0, 0, rows, band_.data(),
                      &format_.info, format_.usage);
}

} // namespace qv::disp
