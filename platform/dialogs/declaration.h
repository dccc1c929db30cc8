// Dialogs are resources that read as their picture and size themselves from their texts:
//
//     using namespace qv::ui;
//     const Dialog options{300, "Options", Column{
//         Grid{2, Label{"&Name:"}, Edit{kName, Chars{20}},
//                 Label{"&Size:"}, Custom{kSize, "NUMBRELWCLASS", Chars{5}}},
//         Group{"Shape", Row{Radio{kRound, "&Round"}, Radio{kSquare, "S&quare"}}},
//         Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
//
// After its own arguments every item takes options, in any order. Controls are created, and reached by
// Tab, in the order in which they are written. Ids may repeat.
#pragma once

#include "platform/controls/controls.h"
#include "platform/kernel/resource.h"

#include <optional>
#include <vector>

namespace qv::ui {

inline constexpr int kNoId = -1;

/// Room for that many digits, and for that many lines of a text or rows of a list. A label of several
/// lines wraps at this width; any other is at least as wide as its text.
struct Chars {
    int width;
    int lines = 0;
};

/// An exact size, or for a container the least; 0 leaves that side as it would be.
struct Pixels {
    int width;
    int height = 0;
};

/// Where an item lies in its `Stack`, in pixels.
struct At {
    int x;
    int y;
};

/// The pixels between the items of a container.
struct Gap {
    int pixels;
};

/// The first window text of an `Edit` or a `Custom`.
struct Text {
    const char* text;
};

/// Further style bits.
struct Style {
    uint32_t add;
    uint32_t remove = 0;
};

/// The dialogs that a `Placeholder` must have room for.
struct Panes {
    Panes(std::initializer_list<ResourceId> ids) : ids(ids) {}

    std::vector<ResourceId> ids;
};

enum Flag {
    Stretch = 1,   ///< takes the spare room of its row, column or grid
    Centred = 2,   ///< in the middle of the width that it is given
    SameGroup = 4, ///< for a `Group`: its radio buttons continue the set before it
};

/// On a container these two go for all that is in it.
inline constexpr Style Hidden{0, WS_VISIBLE};
inline constexpr Style Disabled{WS_DISABLED};
/// The button that Enter presses.
inline constexpr Style Default{BS_DEFPUSHBUTTON};
/// The radio buttons of one `Group`, or between two, are one set. This starts another.
inline constexpr Style NewGroup{WS_GROUP};
inline constexpr Style NoTabStop{0, WS_TABSTOP};

/// What all the items below are.
struct QV_PLATFORM Item {
    enum class Kind { Control, Spacer, Row, Column, Grid, Stack, Group };

    Kind kind;
    int id = kNoId;
    const char* className = "";
    const char* text = "";
    Style style{0};
    int flags = 0;
    Chars chars{0};
    Pixels pixels{0};
    std::optional<At> at;
    std::optional<int> gap;
    int columns = 1;
    std::vector<ResourceId> panes;
    std::vector<Item> children;

    Item(const Item& other);
    ~Item();

protected:
    explicit Item(Kind kind);
    Item(int id, const char* className, const char* text, uint32_t style);

    void take(const auto&... parts) { (add(parts), ...); }

private:
    void add(const Item& child);
    void add(const Panes& value);
    void add(Style value) { style = {style.add | value.add, style.remove | value.remove}; }
    void add(Flag value) { flags |= value; }
    void add(Chars value) { chars = value; }
    void add(Pixels value) { pixels = value; }
    void add(At value) { at = value; }
    void add(Gap value) { gap = value.pixels; }
    void add(Text value) { text = value.text; }
};

/// Side by side; controls are centred in its height.
struct Row : Item {
    explicit Row(const auto&... parts) : Item(Kind::Row) { take(parts...); }
};

/// One below the other. Containers, texts, buttons and lists take its whole width.
struct Column : Item {
    explicit Column(const auto&... parts) : Item(Kind::Column) { take(parts...); }
};

/// Filled row by row, with aligned columns. `Spacer{0}` leaves a cell empty.
struct Grid : Item {
    Grid(int count, const auto&... parts) : Item(Kind::Grid)
    {
        columns = count;
        take(parts...);
    }
};

/// Alternatives in the same place, of which all but one are `Hidden`; or items placed with `At`.
struct Stack : Item {
    explicit Stack(const auto&... parts) : Item(Kind::Stack) { take(parts...); }
};

/// A column in a group box.
struct Group : Item {
    Group(int id, const char* title, const auto&... parts) : Item(id, "BUTTON", title, BS_GROUPBOX)
    {
        kind = Kind::Group;
        take(parts...);
    }
    Group(const char* title, const auto&... parts) : Group(kNoId, title, parts...) {}
};

/// Takes the spare room, or just so many pixels.
struct Spacer : Item {
    Spacer() : Item(Kind::Spacer) { take(Stretch); }
    explicit Spacer(int length) : Item(Kind::Spacer) { take(Pixels{length, length}); }
};

/// The row of buttons at the bottom right.
struct Buttons : Column {
    explicit Buttons(const auto&... parts) : Column(Spacer{0}, Row{Spacer{}, parts...}) {}
};

/// A control of any class, by default a tab stop as high as an edit.
struct Custom : Item {
    Custom(int id, const char* className, const auto&... options) : Item(id, className, "", WS_TABSTOP)
    {
        take(options...);
    }
};

/// Its mnemonic leads to the next control. Give one whose text changes an id, and `Chars` for the longest.
struct Label : Item {
    Label(int id, const char* text, const auto&... options) : Item(id, "STATIC", text, SS_LEFT)
    {
        take(options...);
    }
    Label(const char* text, const auto&... options) : Label(kNoId, text, options...) {}
};

template <uint32_t kType>
struct ButtonOfType : Item {
    ButtonOfType(int id, const char* text, const auto&... options)
        : Item(id, "BUTTON", text, kType | WS_TABSTOP)
    {
        take(options...);
    }
};

using Button = ButtonOfType<BS_PUSHBUTTON>;
using Check = ButtonOfType<BS_AUTOCHECKBOX>;
using Radio = ButtonOfType<BS_AUTORADIOBUTTON>;

struct Edit : Custom {
    Edit(int id, const auto&... options) : Custom(id, "EDIT", Style{WS_BORDER}, options...) {}
};

struct List : Custom {
    List(int id, const auto&... options)
        : Custom(id, "LISTBOX", Style{WS_BORDER | WS_VSCROLL | LBS_NOTIFY}, options...)
    {
    }
};

struct Combo : Custom {
    Combo(int id, const auto&... options) : Custom(id, "COMBOBOX", Style{CBS_DROPDOWNLIST}, options...) {}
};

/// Horizontal, unless it has `Style{SBS_VERT}`.
struct ScrollBar : Custom {
    ScrollBar(int id, const auto&... options) : Custom(id, "SCROLLBAR", options...) {}
};

/// A `BitmapArt` of the dialog's module, at its own size.
struct Picture : Label {
    Picture(int id, const char* bitmap, const auto&... options)
        : Label(id, bitmap, Style{SS_BITMAP}, options...)
    {
    }
};

/// An empty frame, for the dialog to draw in or to create a control in.
struct Frame : Label {
    Frame(int id, const auto&... options) : Label(id, "", Style{SS_GRAYFRAME}, options...) {}
};

/// A hidden frame that only marks a place: `Placeholder{501, Panes{200, 300}}`. See `createPane`.
struct Placeholder : Frame {
    Placeholder(int id, const auto&... options) : Frame(id, Hidden, options...) {}
};

/// A thin line across a column.
struct Separator : Label {
    Separator() : Label("", Style{SS_GRAYRECT}, Pixels{0, 1}) {}
};

/// A dialog's `Menu` resource.
struct MenuBar {
    ResourceId id;
};

/// The pixels around a dialog's content.
struct Margin {
    int pixels;
};

struct Dialog : Resource {
    static constexpr ResourceKind kKind = ResourceKind::Dialog;

    /// A pop-up with a caption and a close button. Its options are `MenuBar`, `Margin` and `Style`;
    /// `Hidden` leaves a modeless one for its owner to show.
    Dialog(ResourceId id, const char* title, const Item& content, const auto&... options)
        : Resource(kKind, id), title(title), content(content)
    {
        (add(options), ...);
    }

    /// A pane: a child without a frame or a margin.
    Dialog(ResourceId id, const Item& content, const auto&... options)
        : Dialog(id, "", content, Style{WS_CHILD, WS_POPUP | WS_CAPTION | WS_SYSMENU}, Margin{0}, options...)
    {
    }

    const char* title;
    Item content;
    uint32_t style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    std::optional<ResourceId> menu;
    int margin = 12;

private:
    void add(Style value) { style = (style | value.add) & ~value.remove; }
    void add(MenuBar value) { menu = value.id; }
    void add(Margin value) { margin = value.pixels; }
};

} // namespace qv::ui
