/*
 * Turns font descriptions into loaded FreeType faces, and measures and renders text with them. A
 * font handle or a context's state leads to a file and a pixel height, and fonts that agree on
 * both share one `Face`. Each face fills its glyph caches on demand, and measuring goes through
 * the same cached glyphs as smooth rendering. Faces work in pixels; the functions that take a
 * context convert lengths to logical units at the end.
 */
#include "platform/gdi/internal/face.h"
#include "platform/gdi/text.h"
#include "platform/kernel/arithmetic.h"

#include <freetype/freetype.h>
#include <map>

using namespace qv;
using namespace qv::gdi;

namespace {

constexpr int kSystemFontHeight = -13;
constexpr int kLargestHeight = 2048;
constexpr size_t kFacesKept = 32;
constexpr int kFinePerPixel = 64;

/// Every face keeps the library alive, whatever the order in which globals go.
std::shared_ptr<FT_FaceRec_> openFace(const std::string& file)
{
    static const std::shared_ptr<FT_LibraryRec_> shared = [] {
        FT_Library library = nullptr;
        FT_Init_FreeType(&library);
        return std::shared_ptr<FT_LibraryRec_>(library, FT_Done_FreeType);
    }();
    FT_Face face = nullptr;
    if (FT_New_Face(shared.get(), file.c_str(), 0, &face) != 0)
        return nullptr;
    return {face, [library = shared](FT_Face done) { FT_Done_Face(done); }};
}

/// A font of no height is the system font, which keeps its size in inches on every device.
Face& faceAt(Font& font, int height, int pixelsPerInch = kScreenPixelsPerInch)
{
    // For a font of height 0 the `height` passed in is ignored: at twice the screen's resolution
    // it gets -26, an em of 26 pixels. Other heights are limited, which bounds the size of the
    // glyphs.
    height = font.description.lfHeight == 0 ? MulDiv(kSystemFontHeight, pixelsPerInch, kScreenPixelsPerInch)
                                            : std::clamp(height, -kLargestHeight, kLargestHeight);
    // The font remembers one face together with its height, because the same font may be used in
    // contexts of different scale. A change of height looks the face up again.
    if (font.face && font.faceHeight == height)
        return *font.face;

    static std::map<std::pair<std::string, int>, std::shared_ptr<Face>> faces;
    // Emptying the map does not destroy a face that a font still holds, since the font shares its
    // ownership.
    if (faces.size() > kFacesKept)
        faces.clear();
    const std::string file = fontFile(font.description, height);
    std::shared_ptr<Face>& face = faces[{file, height}];
    if (!face)
        face = std::make_shared<Face>(file, height);
    font.face = face;
    font.faceHeight = height;
    return *face;
}

} // namespace

namespace qv::gdi {

// Works on a copy, because fonts that differ only in underline, strike-out or character set can
// share a face. The family is merged into the pitch byte, whose low bits already describe the
// face.
TEXTMETRIC withStyle(TEXTMETRIC metrics, const LOGFONT& description)
{
    metrics.tmUnderlined = description.lfUnderline != 0;
    metrics.tmStruckOut = description.lfStrikeOut != 0;
    metrics.tmCharSet = description.lfCharSet;
    metrics.tmPitchAndFamily |= description.lfPitchAndFamily & kFamilyBits;
    return metrics;
}

Face::Face(const std::string& file, int height) : face_(openFace(file))
{
    // These values stand when no file could be opened: a height of -16 gives an ascent of 16 and a
    // descent of 4, so a line of 20 pixels.
    int em = std::max(std::abs(height), 1);
    int ascent = em;
    int descent = em / 4;
    scalable_ = !face_ || FT_IS_SCALABLE(face_);
    if (face_ && scalable_) {
        // A positive height is that of the line, while FreeType wants the em. With 2048 units to
        // the em and a line of 2288 units, a height of 20 gives an em of 18.
        if (height > 0)
            em = std::max(MulDiv(height, face_->units_per_EM, face_->ascender - face_->descender), 1);
        FT_Set_Pixel_Sizes(face_.get(), 0, em);
    } else if (face_ && face_->num_fixed_sizes > 0 && FT_Select_Size(face_.get(), 0) == 0) {
        em = static_cast<int>(face_->available_sizes[0].y_ppem / kFinePerPixel);
    }
    if (face_ && face_->size) {
        ascent = static_cast<int>(face_->size->metrics.ascender / kFinePerPixel);
        descent = static_cast<int>(-face_->size->metrics.descender / kFinePerPixel);
    }
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
    // The line height must be set before any width is measured, because `render` falls back on
    // half of it as the advance of a character that cannot be loaded.
    metrics_ = {.tmHeight = clampToShort(ascent + descent),
                .tmAscent = clampToShort(ascent),
                .tmDescent = clampToShort(descent),
                .tmInternalLeading = clampToShort(std::max(ascent + descent - em, 0))};
    metrics_.tmAveCharWidth = clampToShort(std::max(MulDiv(width(kLetters), 1, kLetters.size()), 1));
    metrics_.tmMaxCharWidth = clampToShort(std::max(width("W"), width("@")));
    if (!face_)
        return;
    metrics_.tmWeight = face_->style_flags & FT_STYLE_FLAG_BOLD ? FW_BOLD : FW_NORMAL;
    metrics_.tmItalic = (face_->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    metrics_.tmPitchAndFamily =
        (FT_IS_FIXED_WIDTH(face_) ? 0 : TMPF_FIXED_PITCH) | (scalable_ ? TMPF_VECTOR | TMPF_TRUETYPE : 0);
}

Glyph Face::render(char32_t character, bool crisp) const
{
    if (character < ' ')
        character = ' ';
    // Scalable faces are drawn from their outlines, never from embedded bitmaps. Raster faces have
    // nothing but bitmaps, so `crisp` makes no difference to them.
    const FT_Int32 kind = !scalable_ ? FT_LOAD_TARGET_MONO
                          : crisp    ? FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO
                                     : FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;
    if (!face_ || FT_Load_Char(face_.get(), character, FT_LOAD_RENDER | kind) != 0)
        return {.advance = metrics_.tmHeight / 2};

    const FT_GlyphSlotRec& slot = *face_->glyph;
    const int width = static_cast<int>(slot.bitmap.width);
    const int height = static_cast<int>(slot.bitmap.rows);
    // The advance is rounded from 64ths of a pixel: 480 becomes (480 + 32) / 64 = 8. The box
    // counts downwards from the baseline, so a bitmap of 12 rows whose top is 10 above it spans
    // -10 to 2.
    Glyph glyph{static_cast<int>((slot.advance.x + kFinePerPixel / 2) / kFinePerPixel),
                {slot.bitmap_left, -slot.bitmap_top, slot.bitmap_left + width, height - slot.bitmap_top}};
    const bool bits = slot.bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = slot.bitmap.buffer + ptrdiff_t{y} * slot.bitmap.pitch;
        // Monochrome rows pack eight pixels to a byte, leftmost in the highest bit: pixel 10 is
        // bit 5 of byte 1. They are widened to 0 or 255, so that coverage has one form for both
        // kinds.
        for (int x = 0; x < width; ++x)
            glyph.coverage.push_back(!bits ? row[x] : row[x / 8] >> (7 - x % 8) & 1 ? UINT8_MAX : 0);
    }
    return glyph;
}

const Glyph& Face::glyph(char32_t character)
{
    const auto found = glyphs_.find(character);
    return found != glyphs_.end() ? found->second
                                  : glyphs_.emplace(character, render(character, false)).first->second;
}

const Glyph& Face::crispGlyph(char32_t character)
{
    if (!scalable_)
        return glyph(character);
    const auto found = crispGlyphs_.find(character);
    if (found != crispGlyphs_.end())
        return found->second;
    Glyph crisp = render(character, true);
    // Takes the smooth glyph's advance, since `width` measures with smooth glyphs and crisp text
    // must take up the same space.
    crisp.advance = glyph(character).advance;
    return crispGlyphs_.emplace(character, std::move(crisp)).first->second;
}

int Face::width(std::string_view text)
{
    constexpr int kWidest = 1 << 28;
    int sum = 0;
    // Stopping at this sum keeps very long texts from overflowing the `int`.
    while (!text.empty() && sum < kWidest)
        sum += glyph(takeCharacter(text)).advance;
    return sum;
}

int Letters::width(std::string_view text) const
{
    // Counts characters, not bytes, as one character may take several. The last one gets its extra
    // space too: three characters 20 pixels wide with an extra of 2 measure 26.
    int count = 0;
    for (std::string_view rest = text; !rest.empty(); ++count)
        takeCharacter(rest);
    return face.width(text) + extra * count;
}

Face& faceOf(const State& state)
{
    return faceAt(*state.font, state.lengthInPixels(state.font->description.lfHeight), state.pixelsPerInch);
}

Face& faceOf(HFONT font)
{
    // The height is taken as pixels here, as there is no context to convert it. An unknown handle
    // leads to the stock system font.
    const auto found = fonts().find(font);
    return found ? faceAt(*found, found->description.lfHeight) : faceOf(GetStockObject(SYSTEM_FONT));
}

} // namespace qv::gdi

HFONT CreateFontIndirect(const LOGFONT& description)
{
    return fonts().add({description});
}

TEXTMETRIC GetTextMetrics(HDC dc)
{
    return withContext(dc, [](Context& context) {
        TEXTMETRIC metrics = withStyle(faceOf(context.state).metrics(), context.state.font->description);
        for (int16_t* length : {&metrics.tmHeight, &metrics.tmAscent, &metrics.tmDescent,
                                &metrics.tmInternalLeading, &metrics.tmAveCharWidth, &metrics.tmMaxCharWidth})
            *length = context.state.logicalLength(*length);
        return metrics;
    });
}

SIZE GetTextExtent(HDC dc, std::string_view text)
{
    return withContext(dc, [&](Context& context) {
        const Letters letters(context.state);
        // The width is summed in pixels and converted once, so rounding does not build up from
        // character to character. The height is that of the line, even for an empty text.
        return SIZE{context.state.logicalLength(letters.width(text)),
                    context.state.logicalLength(letters.face.metrics().tmHeight)};
    });
}

int SetTextCharacterExtra(HDC dc, int extra)
{
    return exchangeMode(dc, &State::characterExtra, extra);
}

int GetTextCharacterExtra(HDC dc)
{
    return withContext(dc, [](Context& context) { return context.state.characterExtra; });
}

TEXTMETRIC qv::fontMetrics(HFONT font)
{
    return unlessOutOfMemory([&] {
        const auto found = fonts().find(font);
        return withStyle(faceOf(font).metrics(), found ? found->description : LOGFONT{});
    });
}

int qv::textWidth(std::string_view text, HFONT font)
{
    return unlessOutOfMemory([&] { return faceOf(font).width(text); });
}
