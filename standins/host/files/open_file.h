#pragma once

#include "common/image.h"
#include "formats/library/descriptions.h"
#include "formats/library/toviff.h"
#include "standins/host/files/file_formats.h"

#include <vector>

namespace qv::host {

/// A file that is open in the format library. Its failures are thrown as `UserError` with the reason alone.
class OpenFile {
public:
    OpenFile(const FileFormat& format, const std::string& path, uint16_t mode,
             const ImageFileDesc& description = {});
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const ImageFileDesc& description() const { return description_; }

    /// The image's lines in the order in which the file transfers them.
    std::vector<int> lineOrder() const;

    void read(void* line) { check(TOVIFFREAD(&description_, line, 1)); }
    void write(const void* line) { check(TOVIFFWRITE(&description_, line, 1)); }

    /// False for an item that the format or this file does not have.
    bool control(uint16_t code, int16_t value, void* data);

    /// Nothing when the file does not say.
    std::optional<Resolution> resolution();
    void setResolution(Resolution resolution);

    /// The image's description texts, as far as the format keeps them.
    void readDescriptions(const Image& image) { qv::readDescriptions(description_, image); }
    void writeDescriptions(const Image& image) { qv::writeDescriptions(description_, image); }

    void close();

private:
    void check(IffError error) const;

    const FileFormat& format_;
    ImageFileDesc description_;
    bool writing_;
    bool open_ = false;
};

/// Throws `UserError` for an unknown name.
const FileFormat& requireFormat(std::string_view name);

} // namespace qv::host
