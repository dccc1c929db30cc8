// Rows, columns and groups are all grids: of one row, or of one column.
#include "platform/dialogs/internal/layout.h"

#include "platform/kernel/text.h"

#include <numeric>

namespace qv::dialogs {
namespace {

using ui::Item;
using Kind = Item::Kind;

constexpr int kGapAcross = 8;
constexpr int kGapDown = 6;
constexpr int kGroupPadding = 10;
constexpr int kFieldPadding = 12;
constexpr int kButtonPadding = 16;
constexpr int kLeastButtonWidth = 76;
constexpr int kUsualChars = 16;
constexpr int kUsualRows = 6;

bool is(const Item& item, std::string_view className)
{
    return equalsIgnoringCase(item.className, className);
}

bool isPushButton(const Item& item)
{
    return is(item, "BUTTON") && (item.style.add & BS_TYPEMASK) <= BS_DEFPUSHBUTTON;
}

bool isStatic(const Item& item, uint32_t type)
{
    return is(item, "STATIC") && (item.style.add & SS_TYPEMASK) == type;
}

bool isUpright(const Item& item)
{
    return is(item, "SCROLLBAR") && (item.style.add & SBS_VERT);
}

bool fillsWidth(const Item& item)
{
    if ((item.flags & ui::Centred) || isUpright(item))
        return false;
    if (item.kind != Kind::Control || (item.flags & ui::Stretch))
        return true;
    return item.pixels.width == 0 &&
           (is(item, "STATIC") || is(item, "BUTTON") || is(item, "LISTBOX") || is(item, "SCROLLBAR"));
}

bool fillsHeight(const Item& item)
{
    const bool elastic = is(item, "LISTBOX") || isStatic(item, SS_GRAYFRAME) || isUpright(item);
    return item.kind != Kind::Control || (elastic && (item.pixels.height == 0 || (item.flags & ui::Stretch)));
}

SIZE largerOf(SIZE a, SIZE b)
{
    return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

/// The columns or the rows of a grid.
class Tracks {
public:
    Tracks(size_t count, int gap) : lengths_(count), claims_(count), gap_(gap) {}

    /// The tracks with the highest claim above 0 share the spare room.
    void include(size_t track, int length, int claim)
    {
        lengths_[track] = std::max(lengths_[track], length);
        claims_[track] = std::max(claims_[track], claim);
    }

    int start(size_t track) const
    {
        return std::accumulate(lengths_.begin(), lengths_.begin() + track, 0) + gap_ * int(track);
    }
    int length(size_t track) const { return lengths_[track]; }
    int total() const { return lengths_.empty() ? 0 : start(lengths_.size()) - gap_; }

    void growTo(int room)
    {
        if (claims_.empty())
            return;
        const int best = std::ranges::max(claims_);
        int sharers = best > 0 ? static_cast<int>(std::ranges::count(claims_, best)) : 0;
        for (size_t track = 0; sharers > 0; ++track) {
            if (claims_[track] == best)
                lengths_[track] += std::max(room - total(), 0) / sharers--;
        }
    }

private:
    std::vector<int> lengths_;
    std::vector<int> claims_;
    int gap_;
};

struct Cells {
    size_t perRow;
    Tracks columns;
    Tracks rows;
};

class Arranger {
public:
    explicit Arranger(HINSTANCE module) : module_(module) {}

    SIZE measure(const ui::Dialog& dialog) const
    {
        const SIZE content = measure(dialog.content);
        return makeSize(content.width + 2 * dialog.margin, content.height + 2 * dialog.margin);
    }

    /// `inherited` is what the containers around the item say about being hidden or disabled.
    void place(const Item& item, RECT rect, ui::Style inherited)
    {
        if (item.kind == Kind::Control) {
            addControl(item, rect, inherited);
            return;
        }
        inherited.add |= item.style.add & WS_DISABLED;
        inherited.remove |= item.style.remove & WS_VISIBLE;
        if (item.kind == Kind::Group) {
            startsGroup_ = !(item.flags & ui::SameGroup);
            addControl(item, rect, inherited);
            rect = inflated(rect, -kGroupPadding, -kGroupPadding);
            rect.top = clampToShort(rect.top + titleHeight(item));
        }
        item.kind == Kind::Stack ? placeStack(item, rect, inherited) : placeCells(item, rect, inherited);
        startsGroup_ |= item.kind == Kind::Group;
    }

    std::vector<PlacedControl> controls;

private:
    static int titleHeight(const Item& group)
    {
        return *group.text ? fontMetrics().tmHeight - kGroupPadding / 2 : 0;
    }

    SIZE measure(const Item& item) const
    {
        const SIZE given = makeSize(item.pixels.width, item.pixels.height);
        if (item.kind != Kind::Control)
            return largerOf(measureContainer(item), given);
        const SIZE natural = measureControl(item);
        return {given.width ? given.width : natural.width, given.height ? given.height : natural.height};
    }

    SIZE measureContainer(const Item& item) const
    {
        SIZE size;
        if (item.kind == Kind::Stack) {
            for (const Item& child : item.children) {
                const ui::At at = child.at.value_or(ui::At{});
                const SIZE own = measure(child);
                size = largerOf(size, makeSize(at.x + own.width, at.y + own.height));
            }
            return size;
        }
        const Cells cells = cellsOf(item);
        size = makeSize(cells.columns.total(), cells.rows.total());
        if (item.kind != Kind::Group)
            return size;
        return largerOf(
            makeSize(size.width + 2 * kGroupPadding, size.height + 2 * kGroupPadding + titleHeight(item)),
            sizeForText(item.className, item.style.add, item.text));
    }

    SIZE measureControl(const Item& item) const
    {
        const int digit = textWidth("0");
        const int room = item.chars.width * digit;
        if (is(item, "STATIC"))
            return measureStatic(item, room);
        if (is(item, "BUTTON")) {
            const SIZE text = sizeForText(item.className, item.style.add, item.text);
            const int width =
                std::max<int>(text.width, sizeForText(item.className, item.style.add, "").width + room);
            if (!isPushButton(item))
                return makeSize(width, text.height);
            return makeSize(std::max(width + kButtonPadding, room ? 0 : kLeastButtonWidth), fieldHeight());
        }

        const int width = (room ? room : kUsualChars * digit) + kFieldPadding;
        const int bar = GetSystemMetrics(SM_CXVSCROLL);
        if (is(item, "SCROLLBAR"))
            return isUpright(item) ? makeSize(bar, width) : makeSize(width, bar);
        if (is(item, "LISTBOX"))
            return makeSize(width + bar,
                            (item.chars.lines ? item.chars.lines : kUsualRows) * listRowHeight() + 2);
        // Custom fields have arrows beside their text, as a combo box does.
        return makeSize(width + (is(item, "EDIT") ? 0 : fieldHeight()),
                        std::max(item.chars.lines, 1) * fieldHeight());
    }

    SIZE measureStatic(const Item& item, int room) const
    {
        if (isStatic(item, SS_BITMAP))
            return bitmapSize(OwnedBitmap(LoadBitmap(module_, item.text)).get());
        const int wrap = item.pixels.width ? item.pixels.width : item.chars.lines > 1 ? room : INT16_MAX;
        SIZE size = largerOf(sizeForText(item.className, item.style.add, item.text, {}, wrap),
                             makeSize(room, item.chars.lines * fontMetrics().tmHeight));
        for (const ResourceId id : item.panes) {
            if (const auto* pane = findResource<ui::Dialog>(module_, id))
                size = largerOf(size, measure(*pane));
        }
        return size;
    }

    Cells cellsOf(const Item& item) const
    {
        const size_t count = item.children.size();
        const bool row = item.kind == Kind::Row;
        const size_t perRow = std::max<size_t>(row ? count : item.columns, 1);
        Cells cells{perRow, Tracks(perRow, item.gap.value_or(kGapAcross)),
                    Tracks((count + perRow - 1) / perRow, item.gap.value_or(kGapDown))};
        for (size_t index = 0; index < count; ++index) {
            const Item& child = item.children[index];
            const SIZE size = measure(child);
            const bool spacer = child.kind == Kind::Spacer;
            const bool stretch = child.flags & ui::Stretch;
            const bool column = !row && perRow == 1;
            cells.columns.include(index % perRow, spacer && column ? 0 : size.width,
                                  stretch ? 2 : column || child.kind == Kind::Group);
            cells.rows.include(index / perRow, spacer && row ? 0 : size.height,
                               row || (stretch && fillsHeight(child)));
        }
        return cells;
    }

    void placeCells(const Item& item, const RECT& rect, ui::Style inherited)
    {
        Cells cells = cellsOf(item);
        cells.columns.growTo(widthOf(rect));
        cells.rows.growTo(heightOf(rect));
        for (size_t index = 0; index < item.children.size(); ++index) {
            const size_t column = index % cells.perRow;
            const size_t row = index / cells.perRow;
            const RECT cell =
                rectAt(rect.left + cells.columns.start(column), rect.top + cells.rows.start(row),
                       cells.columns.length(column), cells.rows.length(row));
            placeIn(item.children[index], cell, inherited);
        }
    }

    void placeStack(const Item& item, const RECT& rect, ui::Style inherited)
    {
        for (const Item& child : item.children) {
            const SIZE size = measure(child);
            placeIn(child,
                    child.at
                        ? rectAt(rect.left + child.at->x, rect.top + child.at->y, size.width, size.height)
                        : rect,
                    inherited);
        }
    }

    void placeIn(const Item& item, const RECT& cell, ui::Style inherited)
    {
        const SIZE size = measure(item);
        const RECT centred = centredIn(cell, fillsWidth(item) ? widthOf(cell) : size.width,
                                       fillsHeight(item) ? heightOf(cell) : size.height);
        place(item, translated(centred, item.flags & ui::Centred ? 0 : cell.left - centred.left, 0),
              inherited);
    }

    void addControl(const Item& item, const RECT& rect, ui::Style inherited)
    {
        const uint32_t added =
            item.style.add | inherited.add | (std::exchange(startsGroup_, false) ? WS_GROUP : 0);
        const bool hollow =
            item.kind == Kind::Group || isStatic(item, SS_GRAYFRAME) || isStatic(item, SS_BLACKFRAME);
        controls.push_back({&item, rect,
                            (WS_CHILD | WS_VISIBLE | added) & ~(item.style.remove | inherited.remove),
                            hollow ? WS_EX_TRANSPARENT : 0});
    }

    HINSTANCE module_;
    bool startsGroup_ = true;
};

} // namespace

Layout layOut(const ui::Dialog& dialog, HINSTANCE module)
{
    // Room in the caption for the close button and the space around the title.
    constexpr int kCaptionExtras = 64;
    Arranger arranger(module);
    SIZE size = arranger.measure(dialog);
    if (!(dialog.style & WS_CHILD))
        size = largerOf(size, makeSize(textWidth(dialog.title, boldSystemFont()) + kCaptionExtras, 0));
    arranger.place(dialog.content,
                   inflated(rectAt(0, 0, size.width, size.height), -dialog.margin, -dialog.margin), {});
    return {size, std::move(arranger.controls)};
}

} // namespace qv::dialogs
