// These are not inline, so that a module's declarations compile quickly.
#include "platform/dialogs/declaration.h"

namespace qv::ui {

Item::Item(Kind kind) : kind(kind) {}

Item::Item(int id, const char* className, const char* text, uint32_t style)
    : kind(Kind::Control), id(id), className(className), text(text), style{style}
{
}

Item::Item(const Item& other) = default;
Item::~Item() = default;

void Item::add(const Item& child)
{
    children.push_back(child);
}

void Item::add(const Panes& value)
{
    panes = value.ids;
}

} // namespace qv::ui
