// Bitmaps and cursors as resources, drawn in text with a character for each pixel:
//
//     const qv::BitmapArt upArrow{"UPARROW", {"..#..",
//                                             ".###.",
//                                             "#####"}};
#pragma once

#include "platform/gdi/types.h"
#include "platform/kernel/resource.h"

#include <vector>

namespace qv {

/// '#' is black, '+' gray, '-' light gray, '.' white and ' ' the face colour of dialogs; r, g, b, c, m and
/// y are the bright colours and their capitals the dark ones. Art of '#' and '.' alone is monochrome.
struct BitmapArt : Resource {
    static constexpr ResourceKind kKind = ResourceKind::Bitmap;

    /// Gives a character another colour.
    struct Ink {
        char symbol;
        COLORREF colour;
    };

    BitmapArt(ResourceId id, std::initializer_list<const char*> rows, std::initializer_list<Ink> inks = {})
        : Resource(kKind, id), rows(rows.begin(), rows.end()), inks(inks)
    {
    }

    std::vector<std::string_view> rows;
    std::vector<Ink> inks;
    /// When larger than the art, the bitmap's size; the rest repeats `padding`.
    SIZE size;
    char padding = '.';

    /// Art in the top left corner of a larger bitmap.
    BitmapArt(ResourceId id, SIZE size, char padding, std::initializer_list<const char*> rows)
        : Resource(kKind, id), rows(rows.begin(), rows.end()), size(size), padding(padding)
    {
    }
};

/// '#' is black, '.' white, 'x' inverts the screen and ' ' lets it through, as do the ends of short rows.
struct CursorArt : Resource {
    static constexpr ResourceKind kKind = ResourceKind::Cursor;

    CursorArt(ResourceId id, POINT hotSpot, std::initializer_list<const char*> rows)
        : Resource(kKind, id), hotSpot(hotSpot), rows(rows.begin(), rows.end())
    {
    }

    POINT hotSpot;
    std::vector<std::string_view> rows;
};

/// Characters as in `BitmapArt`, where ' ' lets what lies beneath show through. Icons are 32 pixels square;
/// short or missing rows are clear.
struct IconArt : Resource {
    static constexpr ResourceKind kKind = ResourceKind::Icon;

    IconArt(ResourceId id, std::initializer_list<const char*> rows,
            std::initializer_list<BitmapArt::Ink> inks = {})
        : Resource(kKind, id), rows(rows.begin(), rows.end()), inks(inks)
    {
    }

    std::vector<std::string_view> rows;
    std::vector<BitmapArt::Ink> inks;
};

/// What ' ' stands for in a bitmap.
inline constexpr COLORREF kFaceColour = RGB(240, 240, 240);

} // namespace qv

/// A new bitmap, which the caller deletes, from art or from a packed DIB (a `RawData` of kind
/// `PackedBitmap`); no handle when the module has no such bitmap or its DIB is not whole.
QV_PLATFORM HBITMAP LoadBitmap(HINSTANCE module, qv::ResourceId id);
