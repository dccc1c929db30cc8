/*
 * Checks font listing, selection, styles and metrics by comparing what the font calls report with
 * the pixels that land on the small screen of `Sheet`. Listings are first gathered into a vector,
 * then either compared as data or turned back into fonts that are selected, measured and drawn.
 * The tests share the fixture's `dc`, so a font has to leave it before its owner deletes it, and
 * the sheet is cleared between drawings that are compared.
 */
#include "platform/gdi/tests/sheet.h"

#include <cstring>

namespace qv::test {
namespace {

using Fonts = Sheet;

// One call of the enumeration callback, copied by value because the pointers belong to the
// enumeration.
struct Listed {
    LOGFONT font;
    TEXTMETRIC metrics;
    int type;
};

// Runs `EnumFonts` to its end. A null `face` lists the faces, a name lists the variants of that
// face.
std::vector<Listed> enumerate(HDC dc, const char* face)
{
    std::vector<Listed> listed;
    // Without captures the lambda converts to a plain callback, so the vector travels through the
    // `LPARAM`. Returning 1 asks for the next font.
    const auto note = [](const LOGFONT* font, const TEXTMETRIC* metrics, int type, LPARAM data) {
        pointerFrom<std::vector<Listed>>(data)->push_back({*font, *metrics, type});
        return 1;
    };
    // The answer is the callback's last return value, here 1, or 0 when there was nothing to call
    // it for.
    const int answer = EnumFonts(dc, face, note, toParam(&listed));
    EXPECT_EQ(answer, listed.empty() ? 0 : 1);
    return listed;
}

// The result points into `listed` and is valid only as long as that vector, so don't pass a
// temporary and keep the pointer. Null means that the face is not listed.
const Listed* named(const std::vector<Listed>& listed, std::string_view face)
{
    const auto found =
        std::ranges::find_if(listed, [&](const Listed& one) { return one.font.lfFaceName == face; });
    return found == listed.end() ? nullptr : &*found;
}

TEST_F(Fonts, ListScalableAndRasterFacesWithEachStyleAndSize)
{
    const std::vector<Listed> faces = enumerate(dc, nullptr);
    ASSERT_TRUE(named(faces, "Liberation Sans"));
    ASSERT_TRUE(named(faces, "Helvetica")) << "the raster faces of xfonts-75dpi";
    EXPECT_EQ(named(faces, "Liberation Sans")->type, TRUETYPE_FONTTYPE);
    EXPECT_EQ(named(faces, "Helvetica")->type & RASTER_FONTTYPE, RASTER_FONTTYPE);

    // The lower case name has to find the face too.
    const std::vector<Listed> scalable = enumerate(dc, "liberation sans");
    std::vector<std::pair<int, int>> styles;
    for (const Listed& font : scalable)
        styles.emplace_back(font.font.lfWeight, font.font.lfItalic);
    // The order counts as well: by weight, and upright before italic.
    EXPECT_EQ(styles, (std::vector<std::pair<int, int>>{{400, 0}, {400, 1}, {700, 0}, {700, 1}}));

    std::vector<int> regularHeights;
    for (const Listed& font : enumerate(dc, "Helvetica")) {
        EXPECT_EQ(font.type, RASTER_FONTTYPE);
        EXPECT_EQ(font.metrics.tmPitchAndFamily & TMPF_TRUETYPE, 0);
        if (font.font.lfWeight == FW_NORMAL && !font.font.lfItalic)
            regularHeights.push_back(font.metrics.tmHeight);
    }
    EXPECT_GE(regularHeights.size(), 4U);
    // Sorting comes first because `adjacent_find` sees only neighbours. Together the two checks
    // demand strictly rising heights.
    EXPECT_TRUE(std::ranges::is_sorted(regularHeights));
    EXPECT_EQ(std::ranges::adjacent_find(regularHeights), regularHeights.end()) << "each size once";

    EXPECT_EQ(enumerate(dc, "No such face").size(), 0U);
    for (const Listed& face : faces)
        EXPECT_FALSE(std::string_view(face.font.lfFaceName).ends_with(".pcf"))
            << "a file's name, not a face's";
    // A callback that returns 0 ends the listing, and that 0 is the answer. An empty listing would
    // also give 0, but `faces` was shown above to have entries.
    const auto stop = [](const LOGFONT*, const TEXTMETRIC*, int, LPARAM) { return 0; };
    EXPECT_EQ(EnumFonts(dc, nullptr, stop, 0), 0);
}

TEST_F(Fonts, ARasterFontIsDrawnAtTheSizeItWasListedWithAndUnsmoothed)
{
    for (const Listed& listed : enumerate(dc, "Helvetica")) {
        const OwnedFont font(CreateFontIndirect(listed.font));
        // Declared after `font`, so it is destroyed before the font is deleted.
        const Selected chosen(dc, font.get());
        EXPECT_EQ(GetTextMetrics(dc).tmHeight, listed.metrics.tmHeight);
    }
    const OwnedFont font(CreateFontIndirect(enumerate(dc, "Helvetica").back().font));
    const Selected chosen(dc, font.get());
    TextOut(dc, 0, 0, "Raster");
    // `art` writes '?' for a colour outside its five, which is what the grey edge of a smoothed
    // letter would give.
    EXPECT_THAT(art(kAll.right, kAll.bottom), testing::Not(testing::Contains(testing::HasSubstr("?"))));
    // Without this an empty sheet would pass the check for '?'.
    EXPECT_FALSE(IsRectEmpty(inked()));
}

TEST_F(Fonts, EachStyleAndTheSpacingChangeWhatIsDrawn)
{
    const LOGFONT plain{.lfHeight = -24};
    // Six drawings in the end: the plain font, four with one attribute changed each, and the plain
    // font again with 3 extra pixels between letters.
    std::vector<std::pair<LOGFONT, int>> styles{{plain, 0}};
    for (auto change : std::initializer_list<void (*)(LOGFONT&)>{
             [](LOGFONT& font) { font.lfWeight = FW_BOLD; }, [](LOGFONT& font) { font.lfItalic = 1; },
             [](LOGFONT& font) { font.lfUnderline = 1; }, [](LOGFONT& font) { font.lfStrikeOut = 1; }}) {
        styles.emplace_back(plain, 0);
        change(styles.back().first);
    }
    styles.emplace_back(plain, 3);

    std::vector<std::vector<uint32_t>> drawn;
    for (const auto& [description, extra] : styles) {
        clear();
        const OwnedFont font(CreateFontIndirect(description));
        const Selected chosen(dc, font.get());
        SetTextCharacterExtra(dc, extra);
        TextOut(dc, 2, 2, "Tilt");
        const TEXTMETRIC metrics = GetTextMetrics(dc);
        EXPECT_EQ(metrics.tmUnderlined, description.lfUnderline);
        EXPECT_EQ(metrics.tmStruckOut, description.lfStrikeOut);
        EXPECT_EQ(metrics.tmWeight, description.lfWeight);
        EXPECT_EQ(metrics.tmItalic, description.lfItalic);
        // The extent counts the extra space after the last letter too, where there is no ink, so
        // it is taken off once. The tolerance leaves room for the bearings of the outer letters.
        EXPECT_NEAR(widthOf(inked()), GetTextExtent(dc, "Tilt").width - extra, 4);
        drawn.push_back(snapshot());
    }
    // Each pair is compared, so an attribute that is ignored shows up as equal to the plain
    // drawing.
    for (size_t one = 0; one < drawn.size(); ++one) {
        for (size_t other = one + 1; other < drawn.size(); ++other)
            EXPECT_NE(drawn[one], drawn[other]) << one << " and " << other;
    }
    // The spacing belongs to the context, not to the font, and would widen the measurements below.
    SetTextCharacterExtra(dc, 0);

    // Underline leaves a row free below the letters; strike-out runs halfway up the small ones.
    const OwnedFont small(CreateFontIndirect(plain));
    const Selected chosen(dc, small.get());
    clear();
    TextOut(dc, 2, 2, "x");
    const RECT letter = inked();
    const OwnedFont lined(CreateFontIndirect({.lfHeight = -24, .lfUnderline = 1, .lfStrikeOut = 1}));
    SelectObject(dc, lined.get());
    clear();
    // Spaces have no ink of their own, so whatever shows is the two lines.
    TextOut(dc, 2, 2, "  ");
    const RECT ink = inked();
    EXPECT_EQ(ink.left, 2);
    EXPECT_EQ(ink.right, 2 + GetTextExtent(dc, "  ").width);
    EXPECT_NEAR(ink.top, (letter.top + letter.bottom) / 2, 1);
    // Bottoms are exclusive. If the letter ends at 20, row 20 stays white, row 21 holds the
    // underline and the ink ends at 22.
    EXPECT_EQ(ink.bottom, letter.bottom + 2);
    // `lined` is destroyed before `chosen`, so it must be out of the context by then.
    SelectObject(dc, small.get());
}

TEST_F(Fonts, TheOldRasterFacesKeepToTheStrikesOfTheirStandIns)
{
    for (const auto& [old, standIn] : {std::pair{"Helv", "Helvetica"}, std::pair{"Tms Rmn", "Times"}}) {
        int smallest = INT32_MAX;
        for (const Listed& listed : enumerate(dc, standIn)) {
            if (listed.font.lfWeight == FW_NORMAL && !listed.font.lfItalic)
                smallest = std::min<int>(smallest, listed.metrics.tmHeight);
        }
        // A cell height of 6 pixels is the request, and the smallest listed strike is the answer
        // expected; scaling an outline to fit would set `TMPF_VECTOR`.
        LOGFONT description{.lfHeight = 6};
        std::strcpy(description.lfFaceName, old);
        const OwnedFont font(CreateFontIndirect(description));
        const TEXTMETRIC metrics = fontMetrics(font.get());
        EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_VECTOR, 0) << old;
        EXPECT_EQ(metrics.tmHeight, smallest) << old;
    }
}

TEST_F(Fonts, MetricsTellThePitchAndKindOfTheFace)
{
    // `TMPF_FIXED_PITCH` means the opposite of its name: it is set for proportional faces. The
    // first and third fonts therefore have it and the fixed pitch one does not.
    const std::tuple<LOGFONT, uint8_t> fonts[] = {
        {{.lfHeight = -20}, TMPF_FIXED_PITCH | TMPF_VECTOR | TMPF_TRUETYPE},
        {{.lfHeight = -20, .lfPitchAndFamily = FIXED_PITCH}, TMPF_VECTOR | TMPF_TRUETYPE},
        {{.lfHeight = 20, .lfFaceName = "Helvetica"}, TMPF_FIXED_PITCH}};
    for (const auto& [description, pitch] : fonts) {
        const OwnedFont font(CreateFontIndirect(description));
        // The low four bits hold the pitch and kind; the family in the high bits is masked off.
        EXPECT_EQ(fontMetrics(font.get()).tmPitchAndFamily & 0x0F, pitch) << description.lfFaceName;
    }
}

} // namespace
} // namespace qv::test
