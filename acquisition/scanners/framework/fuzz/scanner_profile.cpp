// Whatever a scanner's profile section holds, loading its Setup keys or its page keeps every attribute and
// page size in 16 bits, and what is loaded saves and loads again as itself after one round.

#include "acquisition/scanners/framework/driver.h"
#include "acquisition/scanners/framework/engine.h"
#include "platform/kernel/profile.h"
#include "testing/fuzz/input_file.h"

#include <cstdlib>

using namespace qv::scanners;

namespace {

/// A layer that only describes a device; the profile never reaches the hardware.
class DescribedDevice final : public DeviceLayer {
public:
    explicit DescribedDevice(int16_t pageKind)
    {
        description_.name = "Profiled";
        description_.caps.pageKind = pageKind;
    }
    const DeviceDescription& description() const override { return description_; }
    void initialise(Engine& /*engine*/) override {}
    void defaults(Engine& /*engine*/) override {}
    void check(Engine& /*engine*/, int /*id*/) override {}
    void start(Engine& /*engine*/) override {}
    void readRaw(Engine& /*engine*/) override {}
    void stop(Engine& /*engine*/) override {}
    void shutdown(Engine& /*engine*/) override {}

private:
    DeviceDescription description_;
};

struct Loaded {
    Attributes attributes;
    int16_t width, height;
    bool operator==(const Loaded&) const = default;
};

Loaded load(Engine& engine, const std::string& path)
{
    ScanInfoBlock block{};
    if (profile(engine, block, {1, path.c_str(), "Scanner"}) != SCAN_OK)
        std::abort();
    return {engine.attributes(), block.pageWidth, block.pageHeight};
}

void save(Engine& engine, const Loaded& loaded, const std::string& path)
{
    ScanInfoBlock block{};
    block.pageWidth = loaded.width;
    block.pageHeight = loaded.height;
    if (profile(engine, block, {0, path.c_str(), "Scanner"}) != SCAN_OK)
        std::abort();
}

/// Load, save, load: the second load is where the values settle, and a further round must keep them.
void settles(int16_t pageKind, const std::string& path)
{
    DescribedDevice device(pageKind);
    Engine engine(device);
    engine.attributes().fill(SCAN_UNSET);
    save(engine, load(engine, path), path);
    const Loaded settled = load(engine, path);
    save(engine, settled, path);
    if (load(engine, path) != settled)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qv::keepProfilesInMemory(false); // forgets the last input's saves
    const std::string& path = qv::fuzz::inputFile({data, size});
    qv::keepProfilesInMemory(true); // the saves need no disk; the two kinds share no key
    settles(0, path);
    settles(SCAN_PAGEKIND_CUSTOM, path);
    return 0;
}

namespace qv::scanners {
DeviceLayer& deviceLayer()
{
    static DescribedDevice unused(0);
    return unused;
}
} // namespace qv::scanners
