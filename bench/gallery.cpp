// Making the thumbnail page of a large image.

#include "bench/comparison.h"
#include "extensions/gallery/file/gallery_file.h"
#include "platform/kernel/scope.h"
#include "platform/kernel/text.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace qv::bench {
namespace {

// The Python text repeats this side as a literal, so both must change together.
constexpr int kSide = 4096;

/// Times its second thumbnail of an image in memory, so that it pays neither for loading nor for imports.
constexpr const char* kPillowThumbnail = R"(
import time, PIL.Image
for round in range(2):
    image = PIL.Image.effect_noise((4096, 4096), 64).convert("RGB")
    start = time.perf_counter()
    image.thumbnail((128, 128))
    seconds = time.perf_counter() - start
print(seconds)
)";

// Takes the seconds that the script prints, so neither Python's start nor the making of its image
// counts.
double secondsOfPillow()
{
    const Owned<FILE*, pclose> output(
        popen(formatText("/usr/bin/python3 -c '%s'", kPillowThumbnail).c_str(), "r"));
    double seconds = 0;
    // `popen` succeeds once the shell starts, even if Python then fails. The missing number is
    // what reveals that.
    if (!output || std::fscanf(output.get(), "%lf", &seconds) != 1)
        throw std::runtime_error("Pillow made no thumbnail.");
    return seconds;
}

void thumbnail(Race& race)
{
    const OwnedImage image = noiseImage(IMT_RGB, kSide);
    // The process number keeps runs at the same time from sharing a file.
    const std::string path =
        std::filesystem::temp_directory_path() / formatText("quintavo-bench-%d.gal", getpid());
    // Holds `path` by reference, so it has to be declared after it and is destroyed before it.
    const AtScopeEnd removal([&] { std::remove(path.c_str()); });
    race.runSelfTimed(
        [&] {
            // Our time covers the whole `appendPage` call, while Pillow's covers only the
            // shrinking in memory.
            return secondsTaken([&] {
                if (gallery::appendPage(path, true, image.get(), "image.bmp", 128) !=
                    gallery::AppendResult::Done)
                    throw std::runtime_error("The gallery page was not written.");
            });
        },
        [] { return secondsOfPillow(); });
}

const Comparison comparison{"Gallery thumbnail page of an RGB image, 4096 x 4096", "Pillow Image.thumbnail",
                            1.0, thumbnail};

} // namespace
} // namespace qv::bench
