/*
 * Keeps all resource objects in one linked list, which their constructors and destructors
 * maintain, and answers each lookup by walking it. `FindResource` gives out handles that are
 * positions, counted from 1, in a second list of what has been found; the size and load calls turn
 * a handle back into its object. `LoadResource` copies the bytes into a global block, which the
 * caller then locks and frees.
 */
#include "platform/kernel/resource.h"

#include "platform/kernel/text.h"

namespace qv {
namespace {

// Null before any constructor at namespace scope runs, so resources of different source files can
// link themselves in whatever order they are made.
constinit const Resource* firstResource = nullptr;

/// What `FindResource` has found; an entry is cleared when its module goes.
std::vector<const Resource*>& found()
{
    // Never destroyed, since resources outlive every other global.
    static auto& resources = *new std::vector<const Resource*>;
    return resources;
}

const RawData* foundData(HRSRC handle)
{
    // An empty handle, 0, wraps round to the largest index and fails the range test; handle 1 is
    // entry 0.
    const size_t index = handle.value - size_t{1};
    return index < found().size() ? static_cast<const RawData*>(found()[index]) : nullptr;
}

} // namespace

bool ResourceId::operator==(const ResourceId& other) const
{
    return number_ == other.number_ && equalsIgnoringCase(name_, other.name_);
}

Resource::Resource(ResourceKind kind, ResourceId id) noexcept
    : kind_(kind), id_(id), next_(std::exchange(firstResource, this))
{
}

Resource::~Resource()
{
    // Cleared, not erased: without entry 0, handle 2 would name what handle 3 named before.
    std::ranges::replace(found(), this, nullptr);
    const Resource** link = &firstResource;
    while (*link != this)
        link = &(*link)->next_;
    *link = next_;
}

const Resource* Resource::find(HINSTANCE module, ResourceKind kind, ResourceId id)
{
    return findIf(module, kind, id,
                  [](const Resource& resource, ResourceId wanted) { return resource.id_ == wanted; });
}

const Resource* Resource::findIf(HINSTANCE module, ResourceKind kind, ResourceId id,
                                 bool (*matches)(const Resource&, ResourceId))
{
    for (const Resource* resource = firstResource; resource; resource = resource->next_) {
        // The kind is tested before `matches`, since the matcher of `lookUp` casts to
        // `StringTable` unchecked.
        if (resource->kind_ == kind && matches(*resource, id) && moduleAt(resource) == module)
            return resource;
    }
    return nullptr;
}

const char* StringTable::lookUp(HINSTANCE module, int number)
{
    // Every table has the id 0, so the wanted id carries the text's number instead, and a table
    // matches when it holds that number. The table made last stands first in the list and wins if
    // two have it.
    const Resource* table = findIf(module, kKind, number, [](const Resource& resource, ResourceId wanted) {
        return static_cast<const StringTable&>(resource).text(wanted.number()) != nullptr;
    });
    return table ? static_cast<const StringTable*>(table)->text(number) : nullptr;
}

const char* StringTable::text(int number) const
{
    const auto found = std::ranges::find(entries_, number, &Entry::number);
    return found == entries_.end() ? nullptr : found->text;
}

} // namespace qv

const char* LoadString(HINSTANCE module, int number)
{
    const char* text = qv::StringTable::lookUp(module, number);
    return text ? text : "";
}

HRSRC FindResource(HINSTANCE module, qv::ResourceId id, int type)
{
    using qv::ResourceKind;
    if (type != RT_RCDATA && type != RT_BITMAP)
        return {};
    const qv::Resource* resource = qv::Resource::find(
        module, type == RT_RCDATA ? ResourceKind::RawData : ResourceKind::PackedBitmap, id);
    if (!resource)
        return {};
    std::vector<const qv::Resource*>& known = qv::found();
    // A resource that is found again keeps its first handle.
    auto entry = std::ranges::find(known, resource);
    if (entry == known.end()) {
        try {
            entry = known.insert(known.end(), resource);
        } catch (const std::bad_alloc&) {
            return {};
        }
    }
    return HRSRC{static_cast<uint16_t>(entry - known.begin() + 1)};
}

uint32_t SizeofResource(HINSTANCE /*module*/, HRSRC resource)
{
    const qv::RawData* data = qv::foundData(resource);
    return data ? static_cast<uint32_t>(data->bytes.size()) : 0;
}

HGLOBAL LoadResource(HINSTANCE /*module*/, HRSRC resource)
{
    const qv::RawData* data = qv::foundData(resource);
    if (!data)
        return {};
    // A resource without bytes still asks for a block of one byte.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::max<size_t>(data->bytes.size(), 1));
    if (const qv::Locked<char> bytes(block); bytes)
        std::ranges::copy(data->bytes, bytes.items().begin());
    return block;
}

void* LockResource(HGLOBAL block)
{
    return GlobalLock(block);
}

bool FreeResource(HGLOBAL block)
{
    // `GlobalFree` answers an empty handle when it succeeds.
    return block && !GlobalFree(block);
}
