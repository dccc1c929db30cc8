// The open galleries, as the window shows them: up to four, one of them active.
#pragma once

#include "common/tovimmgr.h"
#include "platform/gdi/objects.h"

#include <optional>
#include <string>
#include <vector>

namespace qv::gallery {

/// One image file of a gallery.
struct Entry {
    std::string path;
    OwnedBitmap bitmap;
    int16_t width = 0;
    int16_t height = 0;
    PixelType type = IMT_GRAY;
    bool tagged = false;
    bool selected = false;
    /// Its page in the gallery file; -1 for an entry of a Photo CD.
    int page = -1;
};

struct Gallery {
    /// The gallery file; for a Photo CD its disc's name.
    std::string path = "gallery.gal";
    /// The side of the square into which every thumbnail was fitted.
    int side = 128;
    /// The letter of a Photo CD's drive, 0 for a gallery file.
    char drive = 0;
    std::vector<Entry> entries;
    /// The pages of its file, which may be more than its entries.
    int pages = 0;

    bool isPhotoCd() const { return drive != 0; }
    /// The selected entry's number, if any.
    std::optional<size_t> selected() const;
    bool anyTagged() const;
    /// The file's name without its directory.
    std::string name() const;
};

inline constexpr size_t kMaxGalleries = 4;

/// The galleries that the window holds, in the order of the View menu.
class Shelf {
public:
    std::vector<Gallery>& galleries() { return galleries_; }
    size_t count() const { return galleries_.size(); }
    bool full() const { return galleries_.size() >= kMaxGalleries; }

    /// None when no gallery is open.
    Gallery* active() { return active_ < galleries_.size() ? &galleries_[active_] : nullptr; }
    size_t activeIndex() const { return active_; }
    void activate(size_t index) { active_ = index; }

    /// Becomes the last and active one; the shelf must not be full.
    Gallery& add(Gallery gallery);
    /// The others move down one place and the first becomes active.
    void close(size_t index);
    void closeAll() { galleries_.clear(), active_ = 0; }

    /// The open gallery of that file, comparing whole paths and ignoring case.
    std::optional<size_t> find(const std::string& path) const;

private:
    std::vector<Gallery> galleries_;
    size_t active_ = 0;
};

Shelf& shelf();

/// Whether two paths name the same file.
bool samePath(const std::string& a, const std::string& b);

} // namespace qv::gallery
