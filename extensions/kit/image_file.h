// A file of the format library that is closed when it goes out of scope, unless closed before.
// Its users link against the format library.
#pragma once

#include "common/pixel.h"
#include "formats/library/toviff.h"

#include <cstring>
#include <deque>
#include <string>

namespace qv::kit {

class ImageFile {
public:
    explicit ImageFile(std::string plugIn) : plugIn_(std::move(plugIn)) { desc_.plugIn = plugIn_.c_str(); }
    ~ImageFile() { close(); }
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    bool open(const std::string& path, uint16_t mode)
    {
        open_ = TOVIFFOPEN(&desc_, path.c_str(), mode) == IFF_OK;
        return open_;
    }
    /// False when a written file could not be finished.
    bool close()
    {
        const bool closed = !open_ || TOVIFFCLOSE(&desc_) == IFF_OK;
        open_ = false;
        return closed;
    }
    IffError control(uint16_t code, int16_t value, void* data, int32_t number = 0)
    {
        return TOVIFFCONTROL(&desc_, code, value, number, data);
    }
    /// Sets a text item; the plug-in may hold on to it until the file is closed, so the file keeps a copy.
    bool setText(uint16_t code, std::string text)
    {
        texts_.push_back(std::move(text));
        return control(code, 0, texts_.back().data()) == IFF_OK;
    }
    /// The palette of a palette file, zero beyond the entries that the file holds.
    Palette768 palette()
    {
        Palette768 palette{};
        uint16_t size = 0;
        if (control(IFFC_PALETTE | IFFC_SIZEQUERY, 0, &size) != IFF_OK || size > sizeof palette)
            return palette;
        uint8_t bytes[sizeof palette] = {};
        if (control(IFFC_PALETTE, 0, bytes) == IFF_OK)
            std::memcpy(palette.data(), bytes, size);
        return palette;
    }
    bool read(void* line) { return TOVIFFREAD(&desc_, line, 1) == IFF_OK; }
    bool write(const void* line) { return TOVIFFWRITE(&desc_, line, 1) == IFF_OK; }
    uint16_t lineBytes()
    {
        uint16_t bytes = 0;
        control(IFFC_LINEBYTES, 0, &bytes);
        return bytes;
    }
    ImageFileDesc& desc() { return desc_; }

private:
    std::string plugIn_;
    ImageFileDesc desc_{};
    bool open_ = false;
    std::deque<std::string> texts_;
};

} // namespace qv::kit
