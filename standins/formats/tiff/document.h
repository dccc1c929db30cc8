#pragma once

#include "formats/access/channel.h"

#include <cstdarg>
#include <memory>
#include <optional>
#include <tiffio.h>

namespace qv::formats::tiff {

/// The tag that holds the text of a control code, if the code is that of a text.
std::optional<uint32_t> textTagOf(uint16_t code);

/// A file opened with libtiff, which reaches it through the file procedures and prints nothing.
class Document {
public:
    /// `Access::Update` adds pages after those that the file has.
    Document(const Location& location, Access access);

    TIFF* get() const { return tiff_.get(); }

    /// Runs a call of libtiff and fails unless it answers true, its file operations worked and it found
    /// no damage: its decoders make up what they miss, and merely complain.
    template <class Call>
    void run(IffError otherwise, Call call)
    {
        damaged_ = false;
        const bool worked = call();
        require(worked && !damaged_ && !lost_, otherwise);
    }

    void close();

private:
    static tmsize_t read(thandle_t self, void* buffer, tmsize_t size);
    static tmsize_t write(thandle_t self, void* data, tmsize_t size);
    static toff_t seek(thandle_t self, toff_t offset, int origin);
    static toff_t size(thandle_t self);
    static int onError(TIFF* tiff, void* self, const char* module, const char* format, va_list arguments);
    static int onWarning(TIFF* tiff, void* self, const char* module, const char* format, va_list arguments);

    Channel channel_;
    int64_t position_ = 0;
    int64_t size_;
    bool damaged_ = false;
    bool lost_ = false; ///< a write failed, after which nothing more is written
    std::unique_ptr<TIFF, void (*)(TIFF*)> tiff_{nullptr, TIFFCleanup};
};

} // namespace qv::formats::tiff
