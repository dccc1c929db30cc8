#include "platform/kernel/resource.h"

#include "platform/kernel/text.h"

namespace qv {
namespace {

constinit const Resource* firstResource = nullptr;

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
        if (resource->kind_ == kind && matches(*resource, id) && moduleAt(resource) == module)
            return resource;
    }
    return nullptr;
}

const char* StringTable::lookUp(HINSTANCE module, int number)
{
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
