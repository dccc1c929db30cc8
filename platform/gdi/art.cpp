#include "platform/gdi/art.h"

#include "platform/gdi/internal/art_ink.h"
#include "platform/gdi/internal/colours.h"

using namespace qv;
using namespace qv::gdi;

namespace {

constexpr BitmapArt::Ink kStandardInks[] = {{'#', kBlack},           {'+', kGray},
                                            {'-', kLightGray},       {'.', kWhite},
                                            {'r', RGB(255, 0, 0)},   {'g', RGB(0, 255, 0)},
                                            {'b', RGB(0, 0, 255)},   {'c', RGB(0, 255, 255)},
                                            {'m', RGB(255, 0, 255)}, {'y', RGB(255, 255, 0)},
                                            {'R', RGB(128, 0, 0)},   {'G', RGB(0, 128, 0)},
                                            {'B', RGB(0, 0, 128)},   {'C', RGB(0, 128, 128)},
                                            {'M', RGB(128, 0, 128)}, {'Y', RGB(128, 128, 0)}};

Surface paint(const BitmapArt& art)
{
    int width = std::max<int>(art.size.width, 1);
    for (const std::string_view row : art.rows)
        width = std::max(width, static_cast<int>(row.size()));
    Surface surface(width, std::max<int>({art.size.height, static_cast<int>(art.rows.size()), 1}),
                    art.inks.empty());

    for (int y = 0; y < surface.height; ++y) {
        const std::string_view row = y < std::ssize(art.rows) ? art.rows[y] : "";
        for (int x = 0; x < width; ++x) {
            const char symbol = x < std::ssize(row) ? row[x] : art.padding;
            surface.row(y)[x] = screenColour(pixelOf(artColour(art.inks, symbol)));
            surface.monochrome &= symbol == '#' || symbol == '.';
        }
    }
    return surface;
}

} // namespace

COLORREF gdi::artColour(std::span<const BitmapArt::Ink> inks, char symbol)
{
    for (const std::span known : {inks, std::span<const BitmapArt::Ink>(kStandardInks)}) {
        if (const auto ink = std::ranges::find(known, symbol, &BitmapArt::Ink::symbol); ink != known.end())
            return ink->colour;
    }
    return kFaceColour;
}

HBITMAP LoadBitmap(HINSTANCE module, ResourceId id)
{
    const auto* art = findResource<BitmapArt>(module, id);
    return art ? unlessOutOfMemory([&] { return bitmaps().add(paint(*art)); }) : HBITMAP{};
}
