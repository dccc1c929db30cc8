/*
 * Holds SANE open while a ready SaneLibrary lives, reaches a device's options by name, and builds
 * a page from the frames of a scan. An option is looked up afresh at each access, because setting
 * one may activate or change others. A scan starts, describes and reads frames until one says it
 * is the last; the first fixes the page's layout, and later ones must match its size and depth.
 * Devices must be gone before the last library, whose sane_exit closes their handles.
 */
#include "standins/twain/sane_device.h"

#include "common/sane_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <pthread.h>

namespace qv::twain {
namespace {

// The ready SaneLibrary objects in the process: the first starts SANE, the last ends it. No lock
// guards the count, so they must not be made or destroyed concurrently.
int librariesHeld = 0;

/// Sample i of a chunky row of samples of `bits`.
uint32_t sampleAt(std::span<const uint8_t> row, size_t i, int bits)
{
    switch (bits) {
    case 1:
        return (row[i / 8] >> (7 - i % 8)) & 1U;
    case 8:
        return row[i];
    default: {
        uint16_t value = 0;
        std::memcpy(&value, row.data() + 2 * i, 2);
        return value;
    }
    }
}

void setSample(std::span<uint8_t> row, size_t i, int bits, uint32_t value)
{
    switch (bits) {
    case 1:
        // A 0 is left unwritten, so the row must start out zeroed.
        if (value)
            row[i / 8] = static_cast<uint8_t>(row[i / 8] | 0x80U >> (i % 8));
        return;
    case 8:
        row[i] = static_cast<uint8_t>(value);
        return;
    default: {
        const auto word = static_cast<uint16_t>(value);
        std::memcpy(row.data() + 2 * i, &word, 2);
    }
    }
}

int channelOf(SANE_Frame format)
{
    return format == SANE_FRAME_GREEN ? 1 : format == SANE_FRAME_BLUE ? 2 : 0;
}

/// The first thread that ends by `pthread_exit`, as backends' reading threads do, makes the C library load
/// its unwinder under the loader's lock; a cancel at that moment would leave the lock taken for ever. One
/// thread of ours ends so first.
void loadTheUnwinder()
{
    // The static runs this once per process, and the join sees the thread ended before SANE
    // starts. A failed creation is not tried again.
    static const bool loaded = [] {
        pthread_t thread;
        if (pthread_create(
                &thread, nullptr, [](void*) -> void* { pthread_exit(nullptr); }, nullptr) != 0)
            return false;
        pthread_join(thread, nullptr);
        return true;
    }();
    (void)loaded;
}

} // namespace

SANE_Word fixedWord(double value)
{
    // SANE's fixed words have 16 fraction bits, so they reach from -32768 to just under 32768;
    // 25.5 becomes 1671168. Converting a value outside that, or NaN, to an integer would be
    // undefined; clamp lets NaN through, hence its own test.
    constexpr double kScale = 1 << SANE_FIXED_SCALE_SHIFT;
    constexpr double kLow = INT32_MIN / kScale, kHigh = INT32_MAX / kScale;
    return SANE_FIX(std::isnan(value) ? 0.0 : std::clamp(value, kLow, kHigh));
}

SaneLibrary::SaneLibrary()
{
    loadTheUnwinder();
    // A failed start leaves the count alone, so the next library tries again.
    if (librariesHeld == 0 && sane_init(nullptr, nullptr) != SANE_STATUS_GOOD)
        return;
    ++librariesHeld;
    ready_ = true;
}

SaneLibrary::~SaneLibrary()
{
    if (ready_ && --librariesHeld == 0)
        sane_exit();
}

std::vector<DeviceName> SaneLibrary::devices() const
{
    std::vector<DeviceName> names;
    const SANE_Device** list = nullptr;
    if (!ready_ || sane_get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD || !list)
        return names;
    for (; *list; ++list)
        names.push_back(
            {(*list)->name, (*list)->vendor ? (*list)->vendor : "", (*list)->model ? (*list)->model : ""});
    return names;
}

std::unique_ptr<SaneDevice> SaneDevice::open(const std::string& name)
{
    SANE_Handle handle = nullptr;
    if (sane_open(name.c_str(), &handle) != SANE_STATUS_GOOD)
        return nullptr;
    return std::unique_ptr<SaneDevice>(new SaneDevice(handle));
}

SaneDevice::~SaneDevice()
{
    sane_close(handle_);
}

std::optional<SANE_Int> SaneDevice::find(const char* option) const
{
    // Option 0 holds the number of options and is skipped. An inactive option counts as absent, so
    // getters and setters fail for it.
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(handle_, i);
        if (!descriptor)
            return std::nullopt;
        if (descriptor->name && std::strcmp(descriptor->name, option) == 0 &&
            SANE_OPTION_IS_ACTIVE(descriptor->cap))
            return i;
    }
}

std::vector<std::string> SaneDevice::texts(const char* option) const
{
    std::vector<std::string> choices;
    const std::optional<SANE_Int> index = find(option);
    if (!index)
        return choices;
    const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(handle_, *index);
    if (descriptor->type != SANE_TYPE_STRING || descriptor->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return choices;
    for (const SANE_String_Const* text = descriptor->constraint.string_list; *text; ++text)
        choices.emplace_back(*text);
    return choices;
}

std::optional<std::string> SaneDevice::text(const char* option) const
{
    const std::optional<SANE_Int> index = find(option);
    if (!index)
        return std::nullopt;
    const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(handle_, *index);
    if (descriptor->type != SANE_TYPE_STRING)
        return std::nullopt;
    // One byte more than the option's size keeps the text terminated even if the backend fills all
    // of it.
    std::vector<char> value(static_cast<size_t>(descriptor->size) + 1, '\0');
    if (sane_control_option(handle_, *index, SANE_ACTION_GET_VALUE, value.data(), nullptr) !=
        SANE_STATUS_GOOD)
        return std::nullopt;
    return std::string(value.data());
}

bool SaneDevice::setText(const char* option, const std::string& value)
{
    const std::optional<SANE_Int> index = find(option);
    if (!index)
        return false;
    // The backend may write back the value it settled on, so it gets a writable copy at least as
    // long as the option's size: "Gray" for an option of 32 bytes is sent as 32, padded with
    // zeros.
    std::vector<char> copy(value.begin(), value.end());
    copy.resize(std::max<size_t>(copy.size() + 1,
                                 static_cast<size_t>(sane_get_option_descriptor(handle_, *index)->size)));
    return sane_control_option(handle_, *index, SANE_ACTION_SET_VALUE, copy.data(), nullptr) ==
           SANE_STATUS_GOOD;
}

std::optional<NumberChoice> SaneDevice::numbers(const char* option) const
{
    const std::optional<SANE_Int> index = find(option);
    if (!index)
        return std::nullopt;
    const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(handle_, *index);
    if (descriptor->type != SANE_TYPE_INT && descriptor->type != SANE_TYPE_FIXED)
        return std::nullopt;
    // Limits stay raw words; `fixed` tells whether they carry 16 fraction bits. A word list starts
    // with its length, so {3, 75, 150, 300} yields 75, 150 and 300.
    NumberChoice choice{.fixed = descriptor->type == SANE_TYPE_FIXED};
    if (descriptor->constraint_type == SANE_CONSTRAINT_RANGE)
        choice.range = *descriptor->constraint.range;
    else if (descriptor->constraint_type == SANE_CONSTRAINT_WORD_LIST)
        choice.list.assign(descriptor->constraint.word_list + 1,
                           descriptor->constraint.word_list + 1 + descriptor->constraint.word_list[0]);
    return choice;
}

// The size check keeps out options that are arrays of words, which would overrun the single word
// here.
std::optional<SANE_Word> SaneDevice::number(const char* option) const
{
    const std::optional<SANE_Int> index = find(option);
    SANE_Word value = 0;
    if (!index || sane_get_option_descriptor(handle_, *index)->size != sizeof value ||
        sane_control_option(handle_, *index, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
        return std::nullopt;
    return value;
}

bool SaneDevice::setNumber(const char* option, SANE_Word value)
{
    const std::optional<SANE_Int> index = find(option);
    return index && sane_get_option_descriptor(handle_, *index)->size == sizeof value &&
           sane_control_option(handle_, *index, SANE_ACTION_SET_VALUE, &value, nullptr) == SANE_STATUS_GOOD;
}

SANE_Status SaneDevice::scan(Frame& frame)
{
    frame = Frame{};
    SANE_Status status = SANE_STATUS_GOOD;
    // Counted before sane_start, so that a reading thread started by the backend is not included.
    const size_t threads = threadCount();
    for (bool last = false; !last && status == SANE_STATUS_GOOD;) {
        // The parameters are certain only once the scan has started, and in a three-pass scan each
        // pass has its own.
        SANE_Parameters parameters{};
        status = sane_start(handle_);
        if (status == SANE_STATUS_GOOD)
            status = sane_get_parameters(handle_, &parameters);
        if (status == SANE_STATUS_GOOD)
            status = readFrame(parameters, frame, threads);
        last = parameters.last_frame != 0;
    }
    // Needed after a success too: it ends the scan and makes the device ready for a new one.
    sane_cancel(handle_);
    return status;
}

/// Reads a frame whole and lays it into the page: a gray or colour frame as it is, a single channel into
/// its place in every pixel.
SANE_Status SaneDevice::readFrame(const SANE_Parameters& parameters, Frame& frame, size_t threadsBefore)
{
    const bool single = parameters.format != SANE_FRAME_GRAY && parameters.format != SANE_FRAME_RGB;
    // A line count that is not known in advance comes as -1 and is refused, as the buffers are
    // sized from it.
    if (parameters.lines <= 0 || parameters.pixels_per_line <= 0 || parameters.bytes_per_line <= 0 ||
        (parameters.depth != 1 && parameters.depth != 8 && parameters.depth != 16))
        return SANE_STATUS_INVAL;
    const auto bytes = static_cast<size_t>(parameters.bytes_per_line) * static_cast<size_t>(parameters.lines);
    std::vector<uint8_t> data(bytes);
    for (size_t read = 0; read < bytes;) {
        // Pieces are at most 1 MiB, and the frame's last byte is left for a read of its own: 3
        // bytes are read as 2, then letReaderFinish runs, then 1 is read. A short read just
        // carries on from where it stopped.
        size_t wanted = std::min<size_t>(bytes - read, 1 << 20);
        if (read + wanted == bytes && wanted > 1)
            --wanted;
        else if (wanted == 1)
            letReaderFinish(threadsBefore);
        SANE_Int got = 0;
        const SANE_Status status =
            sane_read(handle_, data.data() + read, static_cast<SANE_Int>(wanted), &got);
        // An early end is accepted and the rest stays 0: black in 8-bit gray, but white in 1-bit
        // gray, which is inverted below.
        if (status == SANE_STATUS_EOF)
            break;
        if (status != SANE_STATUS_GOOD)
            return status;
        read += static_cast<size_t>(got);
    }
    const int samples = parameters.format == SANE_FRAME_GRAY ? 1 : 3;
    // Page rows drop the device's padding: 10 pixels of three 1-bit samples take (30 + 7) / 8 = 4
    // bytes. They start zeroed for setSample, and each single-channel pass leaves the other
    // channels as they are.
    if (frame.bytes.empty()) {
        frame.width = parameters.pixels_per_line;
        frame.height = parameters.lines;
        frame.samples = samples;
        frame.bits = parameters.depth;
        frame.bytesPerRow =
            (static_cast<size_t>(frame.width) * static_cast<size_t>(samples * frame.bits) + 7) / 8;
        frame.bytes.assign(frame.bytesPerRow * static_cast<size_t>(frame.height), 0);
    } else if (frame.width != parameters.pixels_per_line || frame.height != parameters.lines ||
               frame.bits != parameters.depth) {
        return SANE_STATUS_INVAL;
    }
    // SANE has 1 for black in 1-bit gray, whereas the DIB table and the TIFF take 1 for white.
    // Colour samples are intensities already.
    const bool invert = parameters.format == SANE_FRAME_GRAY && parameters.depth == 1;
    const auto width = static_cast<size_t>(frame.width);
    for (int y = 0; y < frame.height; ++y) {
        const std::span<const uint8_t> from(data.data() + static_cast<size_t>(y) *
                                                              static_cast<size_t>(parameters.bytes_per_line),
                                            static_cast<size_t>(parameters.bytes_per_line));
        const std::span<uint8_t> to(frame.bytes.data() + static_cast<size_t>(y) * frame.bytesPerRow,
                                    frame.bytesPerRow);
        if (single) {
            for (size_t i = 0; i < width; ++i)
                setSample(to, 3 * i + static_cast<size_t>(channelOf(parameters.format)), frame.bits,
                          sampleAt(from, i, frame.bits));
        } else {
            std::memcpy(to.data(), from.data(), frame.bytesPerRow);
            if (invert) {
                for (uint8_t& byte : to)
                    byte = static_cast<uint8_t>(~byte);
                // Clears the spare bits that the inversion set: 10 pixels leave 2 in the last
                // byte, and 0xFF00 >> 2 keeps its top two. A full last byte must skip this, as the
                // mask would clear it whole.
                if (width % 8 != 0)
                    to.back() = static_cast<uint8_t>(to.back() & (0xFF00U >> (width % 8)));
            }
        }
    }
    return SANE_STATUS_GOOD;
}

} // namespace qv::twain
