/*
 * Holds the one set of filter options and moves it to and from the profile, while the dialog, the
 * statements and the filters work on the object directly.
 */
#include "extensions/processing/sievera/options.h"

#include "extensions/kit/profile_section.h"

namespace qv::sievera {
namespace {

constexpr const char* kSection = "FILTERLIB";
constexpr const char* kKernelPathKey = "Other Kernel Path";
constexpr const char* kKernelFileKey = "Other Kernel File";

// The member dark and the feature width have no entry, so reading or writing the profile does not
// touch them.
constexpr kit::Option<FilterOptions> kKept[] = {
    {"FilterId", &FilterOptions::filterId, kLoPass},
    {"Size X", &FilterOptions::sizeX, 3},
    {"Size Y", &FilterOptions::sizeY, 3},
    {"Strength", &FilterOptions::strength, 10},
    {"Passes", &FilterOptions::passes, 1},
    {"Thinning Threshold", &FilterOptions::threshold, 50},
    {"Morpho Kernel", &FilterOptions::morphoKernel, MORPHO_3x3CROSS},
};

} // namespace

FilterOptions options;

void readOptions()
{
    const kit::ProfileSection profile(kSection);
    profile.read(options, kKept);
    // The kernel is two strings, stored under keys of their own. The default name comes from a
    // fresh FilterOptions, not from the current options.
    options.kernel = {profile.text(kKernelPathKey, ""),
                      profile.text(kKernelFileKey, FilterOptions().kernel.name)};
    if (options.kernel.directory.empty())
        options.kernel.directory = ".";
}

void writeOptions()
{
    const kit::ProfileSection profile(kSection);
    profile.write(options, kKept);
    profile.write(kKernelPathKey, options.kernel.directory);
    profile.write(kKernelFileKey, options.kernel.name);
}

} // namespace qv::sievera
