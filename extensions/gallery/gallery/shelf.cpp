/*
 * Keeps the open galleries in one vector with the index of the active one, and answers questions
 * about their entries. An index past the end means that none is active.
 */
#include "extensions/gallery/gallery/shelf.h"

#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

#include <algorithm>

namespace qv::gallery {

std::optional<size_t> Gallery::selected() const
{
    const auto found = std::ranges::find_if(entries, &Entry::selected);
    return found == entries.end() ? std::nullopt : std::optional(size_t(found - entries.begin()));
}

bool Gallery::anyTagged() const
{
    return std::ranges::any_of(entries, &Entry::tagged);
}

std::string Gallery::name() const
{
    return std::string(fileNameOf(path));
}

Gallery& Shelf::add(Gallery gallery)
{
    galleries_.push_back(std::move(gallery));
    active_ = galleries_.size() - 1;
    // The reference lasts only until the shelf next changes, as the vector may then move its
    // galleries.
    return galleries_.back();
}

void Shelf::close(size_t index)
{
    if (index < galleries_.size())
        galleries_.erase(galleries_.begin() + static_cast<ptrdiff_t>(index));
    active_ = 0;
}

std::optional<size_t> Shelf::find(const std::string& path) const
{
    for (size_t i = 0; i < galleries_.size(); ++i) {
        // A Photo CD's path is a disc's name and no file, so it must not match.
        if (!galleries_[i].isPhotoCd() && samePath(galleries_[i].path, path))
            return i;
    }
    return std::nullopt;
}

Shelf& shelf()
{
    static Shelf galleries;
    return galleries;
}

bool samePath(const std::string& a, const std::string& b)
{
    return lowerCase(fullPath(nativePath(a))) == lowerCase(fullPath(nativePath(b)));
}

} // namespace qv::gallery
