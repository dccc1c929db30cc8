/*
 * Sets up SANE's test backend for a test, scans with it through a separate program and decodes
 * what comes back. SaneTestBackend writes the configuration files and points the environment at
 * them, so it must exist before scanWithSane is called. The resulting SanePicture keeps the raw
 * bytes; sample, level and expectedColours interpret them step by step.
 */
#include "testing/sane/sane_pictures.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sane/sane.h>

namespace qv::test {
namespace {

constexpr const char* kVariable = "SANE_CONFIG_DIR";
/// The resolution's default is not given in dots per inch unless it is configured.
constexpr std::string_view kBase = "number_of_devices 2\nresolution 50.0\ntest-picture \"Color pattern\"\n";

} // namespace

const ScratchDirectory& configuration()
{
    // One directory serves the whole process, so each SaneTestBackend overwrites the files of the
    // one before.
    static const ScratchDirectory directory;
    return directory;
}

/// SANE's test backend leaks a line buffer of its reader thread when a scan is cancelled before that thread
/// has freed it. Keeping the backend loaded lets the leak check name it, and its suppression pass it by.
void keepBackendLoaded()
{
    // The static runs this once in the process; later calls only check the stored result again.
    static const bool kept = [] {
        SANE_Handle handle = nullptr;
        if (sane_init(nullptr, nullptr) != SANE_STATUS_GOOD)
            return false;
        const bool opened = sane_open("test:0", &handle) == SANE_STATUS_GOOD;
        // RTLD_NOLOAD finds the library only if sane_open has loaded it already, and adds a
        // reference. That reference is never given back, so the library outlasts the sane_exit
        // below.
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
    // Set before SANE is first started in this process; the scanning program inherits it too.
    setenv(kVariable, configuration().path().c_str(), 1);
    keepBackendLoaded();
}

SaneTestBackend::~SaneTestBackend()
{
    // Takes back this test's settings, while dll.conf and the variable stay as they are.
    configuration().write("test.conf", kBase);
}

uint32_t SanePicture::sample(int x, int y, int c) const
{
    const uint8_t* row = bytes.data() + static_cast<size_t>(y) * bytesPerRow;
    // Counts samples within the row, across the channels. With 1 bit each, sample 10 is in byte 1
    // at bit 5, since the highest bit comes first.
    const size_t i = static_cast<size_t>(x) * static_cast<size_t>(samples) + static_cast<size_t>(c);
    if (bits == 1)
        return (row[i / 8] >> (7 - i % 8)) & 1U;
    if (bits == 8)
        return row[i];
    uint16_t value = 0;
    // Copied rather than cast, as the row need not be aligned for 16 bits; the bytes are in the
    // machine's own order.
    std::memcpy(&value, row + 2 * i, 2);
    return value;
}

uint8_t SanePicture::level(int x, int y, int c) const
{
    const uint32_t value = sample(x, y, c);
    if (bits == 1)
        return samples == 1 ? (value ? 0 : 255) : (value ? 255 : 0);
    // 16-bit samples keep their high byte: 0xABCD becomes 0xAB.
    return static_cast<uint8_t>(bits == 8 ? value : value >> 8);
}

SanePicture scanWithSane(const std::vector<std::pair<std::string, std::string>>& options)
{
    std::string command = "'" + std::string(QV_SANEDUMP) + "'";
    // Each option becomes one quoted word, 'name=value', so a value may contain spaces.
    for (const auto& [name, value] : options)
        command.append(" '").append(name).append("=").append(value).append("'");
    const CommandResult result = runCommand(command);
    EXPECT_EQ(result.exitCode, 0) << command;
    SanePicture picture;
    const size_t header = result.output.find('\n');
    if (result.exitCode != 0 || header == std::string::npos)
        return picture;
    // The first line holds five numbers in text, and the rows follow right after its line break.
    // They may contain zero bytes, so they are taken by position and not as a C string.
    std::sscanf(result.output.c_str(), "%d %d %d %d %zu", &picture.width, &picture.height, &picture.samples,
                &picture.bits, &picture.bytesPerRow);
    picture.bytes.assign(result.output.begin() + static_cast<std::ptrdiff_t>(header + 1),
                         result.output.end());
    EXPECT_EQ(picture.bytes.size(), picture.bytesPerRow * static_cast<size_t>(picture.height));
    return picture;
}

std::vector<Rgb> expectedColours(const SanePicture& picture)
{
    std::vector<Rgb> colours;
    // A picture that could not be scanned has height 0 and gives no colours.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            colours.push_back(
                picture.samples == 1
                    ? Rgb{picture.level(x, y), picture.level(x, y), picture.level(x, y)}
                    : Rgb{picture.level(x, y, 0), picture.level(x, y, 1), picture.level(x, y, 2)});
    return colours;
}

} // namespace qv::test
