/*
 * Splits UTF-8 text into lines, measures them and draws them glyph by glyph. DrawText and
 * measureText share layOut, which strips ampersand markers and wraps or shortens lines as the
 * format asks, so both break lines by the same rules. ExtTextOut skips that step and takes its
 * text as one line, ampersands included. Both drawing paths end in drawLine, which walks the
 * characters with takeCharacter and moves a pen along the baseline. Positions within a text are
 * byte offsets, and kNowhere stands for no underline.
 */
#include "platform/gdi/text.h"

#include "platform/gdi/internal/canvas.h"
#include "platform/gdi/internal/face.h"
#include "platform/kernel/text.h"

#include <bit>

using namespace qv;
using namespace qv::gdi;

namespace {

constexpr size_t kNowhere = std::string::npos;

struct Line {
    std::string text;
    size_t underlined = kNowhere;
};

// The index steps onto the character after an ampersand, so "Save &As" becomes "Save As" with
// underlined 5. An ampersand at the very end stays as text, and of several markers the last one
// wins.
Line withoutPrefixes(std::string_view text)
{
    Line line;
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '&' && index + 1 < text.size() && text[++index] != '&')
            line.underlined = line.text.size();
        line.text += text[index];
    }
    return line;
}

/// The bytes of as many whole characters as fit the width.
size_t fittingLength(const Letters& letters, std::string_view text, int width)
{
    for (std::string_view rest = text; !rest.empty();) {
        // Taken before the character is consumed, so the one that overflows is left out whole. A
        // negative width gives 0.
        const size_t length = text.size() - rest.size();
        if ((width -= letters.advance(letters.face.glyph(takeCharacter(rest)))) < 0)
            return length;
    }
    return text.size();
}

/// Breaks at blanks, and inside a word that is too long for a line of its own.
void appendWrapped(std::vector<Line>& lines, const Letters& letters, const Line& paragraph, int width)
{
    std::string_view rest = paragraph.text;
    do {
        size_t length = fittingLength(letters, rest, width);
        // The search includes the byte just past the fitting part, so a word that ends exactly at
        // the edge stays whole. A blank at position 0 is no break, as it would give an empty line.
        if (const size_t blank = rest.rfind(' ', length);
            length < rest.size() && blank != kNowhere && blank > 0)
            length = blank;
        // At least one whole character is taken even when none fits, or the loop would never end.
        if (std::string_view after = rest; length == 0 && !rest.empty()) {
            takeCharacter(after);
            length = rest.size() - after.size();
        }
        // The subtraction is unsigned: when the marked character lies on an earlier line, or there
        // is none, the result is huge and fails the test against length.
        const size_t underlined = paragraph.underlined - (paragraph.text.size() - rest.size());
        lines.push_back({std::string(rest.substr(0, length)), underlined < length ? underlined : kNowhere});
        // The blanks at the break are dropped. When nothing else is left the search gives npos,
        // which min turns into the whole rest.
        rest.remove_prefix(std::min(rest.find_first_not_of(' ', length), rest.size()));
    } while (!rest.empty());
}

void shorten(Line& line, const Letters& letters, int width)
{
    constexpr std::string_view kEllipsis = "...";
    if (letters.width(line.text) <= width)
        return;
    // In a width narrower than the dots this leaves nothing, and the line becomes just "...".
    line.text.resize(fittingLength(letters, line.text, width - letters.width(kEllipsis)));
    if (line.underlined >= line.text.size())
        line.underlined = kNowhere;
    line.text += kEllipsis;
}

std::vector<Line> layOut(const Letters& letters, std::string_view text, int format, int width)
{
    const bool single = (format & DT_SINGLELINE) || text.empty();
    std::vector<Line> lines;
    for (const std::string_view piece : single ? std::vector{text} : splitLines(text)) {
        Line line = format & DT_NOPREFIX ? Line{std::string(piece)} : withoutPrefixes(piece);
        if ((format & DT_WORDBREAK) && !single) {
            appendWrapped(lines, letters, line, width);
            continue;
        }
        if (format & DT_END_ELLIPSIS)
            shorten(line, letters, width);
        lines.push_back(std::move(line));
    }
    return lines;
}

void drawGlyph(Canvas& canvas, const Glyph& glyph, Spot pen, Pixel colour)
{
    const Box box{pen.x + glyph.box.left, pen.y + glyph.box.top, pen.x + glyph.box.right,
                  pen.y + glyph.box.bottom};
    canvas.forEachRun(box, [&](std::span<Pixel> run, int x, int y) {
        // Coverage holds one byte per pixel, row by row over the whole box, while a run may start
        // inside it. In a box 10 wide, a run 2 rows down and 3 pixels in starts at byte 23.
        const uint8_t* coverage = &glyph.coverage[(y - box.top) * box.width() + x - box.left];
        for (Pixel& pixel : run)
            canvas.blend(pixel, colour, *coverage++);
    });
}

/// The thickness of underline and strike-out, which grows with the face.
int lineThickness(const TEXTMETRIC& metrics)
{
    constexpr int kHeightPerThickness = 18;
    return std::max(metrics.tmHeight / kHeightPerThickness, 1);
}

/// Where strike-out lies above the baseline: halfway up the small letters.
int strikeRise(const TEXTMETRIC& metrics)
{
    constexpr int kPercentOfEm = 26;
    return (metrics.tmHeight - metrics.tmInternalLeading) * kPercentOfEm / 100;
}

void drawLine(Canvas& canvas, const Letters& letters, Spot corner, std::string_view text,
              size_t underlined = kNowhere)
{
    const State& state = canvas.state();
    const TEXTMETRIC& metrics = letters.face.metrics();
    if (state.backgroundMode == OPAQUE)
        canvas.fill({corner.x, corner.y, corner.x + letters.width(text), corner.y + metrics.tmHeight},
                    canvas.ink(state.backgroundColour));

    const Ink ink = canvas.ink(state.textColour);
    const LOGFONT& style = state.font->description;
    const int thickness = lineThickness(metrics);
    Spot pen{corner.x, corner.y + metrics.tmAscent};
    for (std::string_view rest = text; !rest.empty() && pen.x < canvas.bounds().right + metrics.tmHeight;) {
        // Worked out before takeCharacter shortens rest, while the difference is still the offset
        // of the character about to be drawn.
        const bool underline = style.lfUnderline || text.size() - rest.size() == underlined;
        const char32_t character = takeCharacter(rest);
        const Glyph& glyph = letters.face.glyph(character);
        const int right = pen.x + letters.advance(glyph);
        drawGlyph(canvas, canvas.monochrome() ? letters.face.crispGlyph(character) : glyph, pen, ink.colour);
        if (underline)
            canvas.fill({pen.x, pen.y + 1, right, pen.y + 1 + thickness}, ink);
        if (style.lfStrikeOut) {
            const int top = pen.y - strikeRise(metrics) - thickness / 2;
            canvas.fill({pen.x, top, right, top + thickness}, ink);
        }
        pen.x = right;
    }
}

// The room is negative when the text is larger than its space: centred text then sticks out on
// both sides, text at the end only at the start.
int offsetWithin(int room, bool centred, bool atEnd)
{
    return centred ? room / 2 : atEnd ? room : 0;
}

} // namespace

int SetTextAlign(HDC dc, int alignment)
{
    return exchangeMode(dc, &State::textAlignment, alignment);
}

bool TextOut(HDC dc, int x, int y, std::string_view text)
{
    return ExtTextOut(dc, x, y, 0, {}, text);
}

bool ExtTextOut(HDC dc, int x, int y, int options, const RECT& rect, std::string_view text)
{
    return draw(dc, [&](Canvas& canvas) {
        const State& state = canvas.state();
        if (options & ETO_OPAQUE)
            canvas.fill(state.toPixels(rect), canvas.ink(state.backgroundColour));
        if (options & ETO_CLIPPED)
            canvas.clipTo(state.toPixels(rect));

        const Letters letters(state);
        // TA_CENTER (6) contains the bit of TA_RIGHT (2), and TA_BASELINE (24) that of TA_BOTTOM
        // (8), so the masked values are compared as a whole.
        const int across = state.textAlignment & TA_CENTER;
        const int down = state.textAlignment & TA_BASELINE;
        const TEXTMETRIC& metrics = letters.face.metrics();
        Spot corner = state.toPixels(x, y);
        corner.x -= offsetWithin(letters.width(text), across == TA_CENTER, across == TA_RIGHT);
        corner.y -= down == TA_BASELINE ? metrics.tmAscent : down == TA_BOTTOM ? metrics.tmHeight : 0;
        drawLine(canvas, letters, corner, text);
    });
}

int DrawText(HDC dc, std::string_view text, const RECT& rect, int format)
{
    return withContext(dc, [&](Context& context) -> int {
        Canvas canvas(context);
        const Letters letters(context.state);
        const int lineHeight = letters.face.metrics().tmHeight;
        const Box box = context.state.toPixels(rect);
        if (!(format & DT_NOCLIP))
            canvas.clipTo(box);

        const std::vector<Line> lines = layOut(letters, text, format, box.width());
        const int height = clampToShort(std::ssize(lines) * lineHeight);
        int y = box.top + offsetWithin(box.height() - height, format & DT_VCENTER, format & DT_BOTTOM);
        for (const Line& line : lines) {
            // Lines below the canvas are not drawn, but the height answered still counts them.
            if (y >= canvas.bounds().bottom)
                break;
            const int room = box.width() - letters.width(line.text);
            const Spot corner{box.left + offsetWithin(room, format & DT_CENTER, format & DT_RIGHT), y};
            drawLine(canvas, letters, corner, line.text, line.underlined);
            y += lineHeight;
        }
        return context.state.logicalLength(height);
    });
}

SIZE qv::measureText(std::string_view text, int format, HFONT font, int width)
{
    return unlessOutOfMemory([&] {
        const Letters letters(faceOf(font), 0);
        // The ellipsis is masked out so that the answer is the width of the whole text, not that
        // of a shortened line.
        const std::vector<Line> lines = layOut(letters, text, format & ~DT_END_ELLIPSIS, width);
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, letters.width(line.text));
        return makeSize(widest, std::ssize(lines) * letters.face.metrics().tmHeight);
    });
}

char qv::mnemonicOf(std::string_view label)
{
    const Line line = withoutPrefixes(label);
    return line.underlined == kNowhere ? '\0' : upperCase(line.text[line.underlined]);
}

char32_t qv::takeCharacter(std::string_view& text)
{
    constexpr size_t kLongest = 4;
    constexpr int kBitsPerFollower = 6;
    const auto follows = [](char byte) { return std::countl_one(uint8_t(byte)) == 1; };

    const uint8_t lead = text.front();
    const size_t length = std::countl_one(lead);
    // The leading one bits give the length: 0 for ASCII, 1 for a stray follower, 2 or more for a
    // lead byte. The length is checked before substr relies on it. On failure a single byte is
    // taken, so the next call resumes right after it.
    if (length < 2 || length > std::min(kLongest, text.size()) ||
        !std::ranges::all_of(text.substr(1, length - 1), follows)) {
        text.remove_prefix(1);
        return lead;
    }
    // The mask clears the length marker, and each follower adds its low six bits: C3 A9 gives 3,
    // then 3 << 6 | 0x29, which is 0xE9.
    char32_t character = lead & (UINT8_MAX >> length);
    for (const char byte : text.substr(1, length - 1))
        character = character << kBitsPerFollower | (byte & INT8_MAX);
    text.remove_prefix(length);
    return character;
}
