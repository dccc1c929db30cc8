/*
 * Keeps copies of callers' data under negative tags, one list for each image and each instance.
 * The exported functions find the owner of the list by its handle, give IMGERR_BADIMAGE if there
 * is none, and leave the rest to PropertyList.
 */
#include "standins/libraries/tovimmgr/property_list.h"

#include "standins/libraries/tovimmgr/store.h"

namespace qv::immgr {

Status PropertyList::set(int16_t tag, const void* data, size_t size)
{
    // Tags must be negative. Null data is allowed with size 0, which stores an empty value that
    // `get` still finds.
    if (tag >= 0 || (!data && size > 0))
        return IMGERR_BADARG;

    // Overwriting in place lets callers clear a pointer property without any chance of failure.
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (const auto found = values_.find(tag); found != values_.end() && found->second.size() == size) {
        std::copy_n(bytes, size, found->second.begin());
        return IMG_OK;
    }
    // A new tag or another size needs memory, so only this path can fail for lack of it.
    return guarded([&] {
        values_.insert_or_assign(tag, std::vector(bytes, bytes + size));
        return IMG_OK;
    });
}

Status PropertyList::get(int16_t tag, void* data) const
{
    const auto found = values_.find(tag);
    if (found == values_.end())
        return IMGERR_BADARG;
    // Null data only asks whether the tag exists. Otherwise as many bytes are written as were set,
    // and the size is not reported, so the caller must know it.
    if (data)
        std::ranges::copy(found->second, static_cast<uint8_t*>(data));
    return IMG_OK;
}

Status PropertyList::remove(int16_t tag)
{
    return values_.erase(tag) > 0 ? IMG_OK : IMGERR_BADARG;
}

} // namespace qv::immgr

using namespace qv::immgr;

Status IMSETPROP(ImageId image, const void* data, uint16_t size, int16_t tag)
{
    StoredImage* found = findImage(image);
    return found ? found->properties.set(tag, data, size) : IMGERR_BADIMAGE;
}

Status IMGETPROP(ImageId image, int16_t tag, void* data)
{
    const StoredImage* found = findImage(image);
    return found ? found->properties.get(tag, data) : IMGERR_BADIMAGE;
}

Status IMREMOVEPROP(ImageId image, int16_t tag)
{
    StoredImage* found = findImage(image);
    return found ? found->properties.remove(tag) : IMGERR_BADIMAGE;
}

Status IMSETINSTPROP(InstanceId instance, const void* data, uint16_t size, int16_t tag)
{
    // Setting needs an instance whose image still exists, while reading below does not.
    StoredInstance* found = findInstance(instance);
    return found ? found->properties.set(tag, data, size) : IMGERR_BADIMAGE;
}

/// Also for an instance whose image is gone, so that whoever closes it can find what it hung on it.
Status IMGETINSTPROP(InstanceId instance, int16_t tag, void* data)
{
    const StoredInstance* found = findOpenInstance(instance);
    return found ? found->properties.get(tag, data) : IMGERR_BADIMAGE;
}
