// Whatever the profile's formats table holds, its entries keep the lengths that their readers allow, and
// every format that names an extension is found by it.

#include "extensions/kit/format_registry.h"
#include "testing/fuzz/input_file.h"

#include <cstdlib>

using namespace qv::kit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FormatRegistry registry = FormatRegistry::load(qv::fuzz::inputFile({data, size}));
    const std::vector<FormatEntry>& entries = registry.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const FormatEntry& entry = entries[i];
        if (entry.plugIn.size() > 12 || entry.name.size() > 31 || entry.pattern.size() > 5)
            std::abort();
        for (const ColorClass colorClass : {IFFCL_BILEVEL, IFFCL_GRAY, IFFCL_PALETTE, IFFCL_RGB})
            for (const CompressionBit& bit : compressionsOf(entry.compressionMask(colorClass)))
                if (compressionConstant(bit.code) != bit.constant)
                    std::abort();
        const std::string extension = entry.extensionName();
        if (!extension.empty() && registry.findByExtension(extension).value_or(i + 1) > i)
            std::abort();
        if (registry.findByFileName("picture" + extension).value_or(0) >= entries.size())
            std::abort();
        (void)registry.plugInPath(entry);
    }
    return 0;
}
