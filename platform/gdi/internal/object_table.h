// The drawing objects behind the handles.
#pragma once

#include "platform/gdi/font.h"
#include "platform/gdi/internal/surface.h"
#include "platform/gdi/palette.h"
#include "platform/kernel/handle_table.h"

#include <optional>

namespace qv::gdi {

/// Runs the body of a drawing function, which fails with an empty answer when memory runs out.
template <class Body>
auto unlessOutOfMemory(Body&& body) -> decltype(body())
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return {};
    }
}

/// Counted objects, and beside them stock objects with handles above theirs.
template <class H, class T>
class ObjectTable {
public:
    explicit ObjectTable(const char* kind, std::initializer_list<T> stock = {}) : counted_(kind)
    {
        for (const T& object : stock)
            addStock(object);
    }

    static constexpr H stock(size_t index) { return H{static_cast<uint16_t>(kFirstStock + index)}; }

    H add(T object) { return counted_.emplace(std::move(object)); }

    H addStock(T object)
    {
        stock_.push_back(std::make_shared<T>(std::move(object)));
        return stock(stock_.size() - 1);
    }

    /// The stock object that equals this one, which is added if there is none.
    H findOrAddStock(T object)
    {
        const auto found = std::ranges::find_if(stock_, [&](const auto& known) { return *known == object; });
        return found != stock_.end() ? stock(found - stock_.begin()) : addStock(std::move(object));
    }

    std::shared_ptr<T> find(H handle) const
    {
        if (handle.value < kFirstStock)
            return counted_.share(handle);
        const size_t index = handle.value - kFirstStock;
        return index < stock_.size() ? stock_[index] : nullptr;
    }

    bool erase(H handle) { return handle.value < kFirstStock ? counted_.erase(handle) : !!find(handle); }

private:
    static constexpr size_t kFirstStock = 0x8000;

    HandleTable<H, T> counted_;
    std::vector<std::shared_ptr<T>> stock_;
};

struct Pen {
    int style;
    int width;
    COLORREF colour;
};

struct Brush {
    /// `CLR_INVALID` for the brush that paints nothing.
    COLORREF colour;
    std::shared_ptr<const Surface> pattern;

    bool operator==(const Brush&) const = default;
};

class Face;

struct Font {
    LOGFONT description;
    /// The face that was last used, and its height in pixels.
    std::shared_ptr<Face> face;
    int faceHeight = 0;
};

using Palette = std::vector<PALETTEENTRY>;

ObjectTable<HPEN, Pen>& pens();
ObjectTable<HBRUSH, Brush>& brushes();
ObjectTable<HFONT, Font>& fonts();
ObjectTable<HBITMAP, Surface>& bitmaps();
ObjectTable<HPALETTE, Palette>& palettes();

} // namespace qv::gdi
