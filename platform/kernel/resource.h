// Resources are constant objects at namespace scope. Each belongs to the module it is compiled into
// and is found there by name or number.
#pragma once

#include "platform/kernel/memory.h"
#include "platform/kernel/module.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace qv {

/// A number, or a name that ignores case. The name's characters must outlive the id.
class ResourceId {
public:
    constexpr ResourceId(int number) : number_(number) {}
    constexpr ResourceId(const char* name) : name_(name ? name : "") {}

    constexpr int number() const { return number_; }
    constexpr std::string_view name() const { return name_; }
    QV_PLATFORM bool operator==(const ResourceId& other) const;

private:
    int number_ = 0;
    std::string_view name_;
};

enum class ResourceKind { Strings, Dialog, Menu, Accelerators, Bitmap, Cursor, Icon, RawData, PackedBitmap };

/// The base of every resource type `T`, which names its kind as `T::kKind`.
class QV_PLATFORM Resource {
public:
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    ResourceId id() const { return id_; }

    /// The module's resource of that kind and id, or null.
    static const Resource* find(HINSTANCE module, ResourceKind kind, ResourceId id);

protected:
    Resource(ResourceKind kind, ResourceId id) noexcept;
    ~Resource();

    /// The first resource of that kind in the module for which `matches(resource, id)` holds.
    static const Resource* findIf(HINSTANCE module, ResourceKind kind, ResourceId id,
                                  bool (*matches)(const Resource&, ResourceId));

private:
    ResourceKind kind_;
    ResourceId id_;
    mutable const Resource* next_;
};

template <class T>
const T* findResource(HINSTANCE module, ResourceId id)
{
    return static_cast<const T*>(Resource::find(module, T::kKind, id));
}

/// Numbered texts: `const StringTable texts{{100, "Out of memory."}, {101, "No image."}};`
class QV_PLATFORM StringTable : public Resource {
public:
    static constexpr ResourceKind kKind = ResourceKind::Strings;

    struct Entry {
        int number;
        const char* text;
    };

    StringTable(std::initializer_list<Entry> entries) : Resource(kKind, 0), entries_(entries) {}

    /// The text of that number in any of the module's tables, or null.
    static const char* lookUp(HINSTANCE module, int number);

private:
    const char* text(int number) const;

    std::vector<Entry> entries_;
};

/// Bytes laid out as the module reads them: `const RawData dpis{"DPIS", " 25\0" "150\0" "\0"sv};`. A packed
/// device-independent bitmap (`BITMAPINFOHEADER`, colour table and bits) is one of kind `PackedBitmap`.
class QV_PLATFORM RawData : public Resource {
public:
    static constexpr ResourceKind kKind = ResourceKind::RawData;

    RawData(ResourceId id, std::string_view bytes, ResourceKind kind = kKind)
        : Resource(kind, id), bytes(bytes)
    {
    }

    std::string_view bytes;
};

} // namespace qv

using HRSRC = Handle<struct ResourceTag>;

inline constexpr int RT_BITMAP = 2; ///< a `PackedBitmap`
inline constexpr int RT_RCDATA = 10;

/// The module's resource of that type and id, which stays valid while the module is loaded; no handle
/// for another type.
QV_PLATFORM HRSRC FindResource(HINSTANCE module, qv::ResourceId id, int type);
QV_PLATFORM uint32_t SizeofResource(HINSTANCE module, HRSRC resource);
/// A global block with a copy of the bytes, for `LockResource` and `FreeResource`.
QV_PLATFORM HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
QV_PLATFORM void* LockResource(HGLOBAL block);
/// Answers false once the block is gone.
QV_PLATFORM bool FreeResource(HGLOBAL block);

/// The module's text of that number, valid while the module is loaded; empty when there is none.
QV_PLATFORM const char* LoadString(HINSTANCE module, int number);
