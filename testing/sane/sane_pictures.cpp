#include "testing/sane/sane_pictures.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sane/sane.h>
#include <thread>

namespace qv::test {
namespace {

constexpr const char* kVariable = "SANE_CONFIG_DIR";
/// The resolution's default is not given in dots per inch unless it is configured.
constexpr std::string_view kBase = "number_of_devices 2\nresolution 50.0\ntest-picture \"Color pattern\"\n";

void setOption(SANE_Handle handle, const std::string& name, const std::string& value)
{
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, i);
        ASSERT_NE(option, nullptr) << "no option " << name;
        if (!option->name || name != option->name)
            continue;
        SANE_Word word = 0;
        std::vector<char> text(static_cast<size_t>(option->size) + value.size() + 1, '\0');
        void* data = &word;
        if (option->type == SANE_TYPE_STRING) {
            std::memcpy(text.data(), value.data(), value.size());
            data = text.data();
        } else if (option->type == SANE_TYPE_FIXED) {
            word = SANE_FIX(std::stod(value));
        } else {
            word = std::stoi(value);
        }
        ASSERT_EQ(sane_control_option(handle, i, SANE_ACTION_SET_VALUE, data, nullptr), SANE_STATUS_GOOD)
            << name;
        return;
    }
}

size_t threadCount()
{
    std::error_code error;
    size_t count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
         it.increment(error))
        ++count;
    return count;
}

/// SANE's test backend reads in a thread that its cancel stops wherever it is, so the page's thread is let
/// finish first.
void letReaderFinish(size_t threadsBefore)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (threadCount() > threadsBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

} // namespace

const ScratchDirectory& configuration()
{
    static const ScratchDirectory directory;
    return directory;
}

/// SANE's test backend leaks a line buffer of its reader thread when a scan is cancelled before that thread
/// has freed it. Keeping the backend loaded lets the leak check name it, and its suppression pass it by.
void keepBackendLoaded()
{
    static const bool kept = [] {
        SANE_Handle handle = nullptr;
        if (sane_init(nullptr, nullptr) != SANE_STATUS_GOOD)
            return false;
        const bool opened = sane_open("test:0", &handle) == SANE_STATUS_GOOD;
        const bool loaded = dlopen("libsane-test.so.1", RTLD_NOW | RTLD_NOLOAD) != nullptr;
        if (opened)
            sane_close(handle);
        sane_exit();
        return loaded;
    }();
    EXPECT_TRUE(kept);
}

SaneTestBackend::SaneTestBackend(std::string_view settings)
{
    configuration().write("dll.conf", "test\n");
    configuration().write("test.conf", std::string(kBase) + std::string(settings));
    setenv(kVariable, configuration().path().c_str(), 1);
    keepBackendLoaded();
}

SaneTestBackend::~SaneTestBackend()
{
    configuration().write("test.conf", kBase);
}

uint32_t SanePicture::sample(int x, int y, int c) const
{
    const uint8_t* row = bytes.data() + static_cast<size_t>(y) * bytesPerRow;
    const size_t i = static_cast<size_t>(x) * static_cast<size_t>(samples) + static_cast<size_t>(c);
    if (bits == 1)
        return (row[i / 8] >> (7 - i % 8)) & 1U;
    if (bits == 8)
        return row[i];
    uint16_t value = 0;
    std::memcpy(&value, row + 2 * i, 2);
    return value;
}

uint8_t SanePicture::level(int x, int y, int c) const
{
    const uint32_t value = sample(x, y, c);
    if (bits == 1)
        return samples == 1 ? (value ? 0 : 255) : (value ? 255 : 0);
    return static_cast<uint8_t>(bits == 8 ? value : value >> 8);
}

SanePicture scanWithSane(const std::vector<std::pair<std::string, std::string>>& options)
{
    SanePicture picture;
    EXPECT_EQ(sane_init(nullptr, nullptr), SANE_STATUS_GOOD);
    SANE_Handle handle = nullptr;
    EXPECT_EQ(sane_open("test:0", &handle), SANE_STATUS_GOOD);
    for (const auto& [name, value] : options)
        setOption(handle, name, value);
    const size_t threads = threadCount();
    for (bool last = false; !last;) {
        SANE_Parameters parameters{};
        EXPECT_EQ(sane_start(handle), SANE_STATUS_GOOD);
        EXPECT_EQ(sane_get_parameters(handle, &parameters), SANE_STATUS_GOOD);
        last = parameters.last_frame != 0 || parameters.lines <= 0;
        EXPECT_TRUE(parameters.format == SANE_FRAME_GRAY || parameters.format == SANE_FRAME_RGB)
            << "three frames are not read here";
        picture.width = parameters.pixels_per_line;
        picture.height = parameters.lines;
        picture.samples = parameters.format == SANE_FRAME_RGB ? 3 : 1;
        picture.bits = parameters.depth;
        picture.bytesPerRow = static_cast<size_t>(parameters.bytes_per_line);
        picture.bytes.assign(picture.bytesPerRow * static_cast<size_t>(std::max(picture.height, 0)), 0);
        for (size_t read = 0; read < picture.bytes.size();) {
            SANE_Int got = 0;
            const SANE_Status status = sane_read(handle, picture.bytes.data() + read,
                                                 static_cast<SANE_Int>(picture.bytes.size() - read), &got);
            if (status != SANE_STATUS_GOOD)
                break;
            read += static_cast<size_t>(got);
        }
        letReaderFinish(threads);
    }
    sane_cancel(handle);
    sane_close(handle);
    sane_exit();
    return picture;
}

} // namespace qv::test
