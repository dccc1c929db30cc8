#include "bench/comparison.h"
#include "formats/library/toviff.h"
#include "platform/kernel/module.h"
#include "platform/kernel/text.h"

#include <cstdio>
#include <filesystem>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <unistd.h>

namespace qv::bench {
namespace {

constexpr int kSide = 2048;

/// Times its second decoding, so that it does not pay for loading its plug-ins.
constexpr const char* kPillow = R"(
import sys, time, PIL.Image
for round in range(2):
    start = time.perf_counter()
    PIL.Image.open(open(sys.argv[1], "rb")).load()
    seconds = time.perf_counter() - start
print(seconds)
)";

struct Format {
    const char* plugIn;
    ColorClass colorClass;
    Compression compression;
};

void check(IffError error)
{
    if (error != IFF_OK)
        throw std::runtime_error(formatText("The format library answered %d.", error));
}

/// Like a micrograph: smooth shapes on a flat background, with grain on the shapes.
cv::Mat specimen(ColorClass colorClass)
{
    const int type = colorClass == IFFCL_RGB ? CV_8UC3 : CV_8UC1;
    cv::Mat coarse(32, 32, type), grain(kSide, kSide, type), pixels;
    cv::RNG random(1);
    random.fill(coarse, cv::RNG::UNIFORM, 0, 256);
    random.fill(grain, cv::RNG::UNIFORM, 0, 4);
    cv::resize(coarse, pixels, grain.size(), 0, 0, cv::INTER_CUBIC);
    return cv::max(pixels + grain, cv::Scalar::all(110));
}

void encode(const Format& format, const std::string& path)
{
    ImageFileDesc desc{format.plugIn, kSide, kSide, format.colorClass, 8, format.compression};
    check(TOVIFFOPEN(&desc, path.c_str(), IFFMODE_WRITE));
    check(TOVIFFWRITE(&desc, specimen(format.colorClass).data, kSide));
    check(TOVIFFCLOSE(&desc));
}

/// Like the peer, it takes the memory for the image too.
void decode(const Format& format, const std::string& path)
{
    ImageFileDesc desc{format.plugIn};
    check(TOVIFFOPEN(&desc, path.c_str(), IFFMODE_READ));
    const cv::Mat pixels(desc.height, desc.width, desc.colorClass == IFFCL_RGB ? CV_8UC3 : CV_8UC1);
    check(TOVIFFREAD(&desc, pixels.data, desc.height));
    check(TOVIFFCLOSE(&desc));
}

double secondsOfPillow(const std::string& path)
{
    const Owned<FILE*, pclose> output(
        popen(formatText("/usr/bin/python3 -c '%s' '%s'", kPillow, path.c_str()).c_str(), "r"));
    double seconds = 0;
    if (!output || std::fscanf(output.get(), "%lf", &seconds) != 1)
        throw std::runtime_error("Pillow did not decode the file.");
    return seconds;
}

/// Like the peer's, the plug-in stays loaded from one round to the next, so that what is timed is the
/// decoding: each `TOVIFFOPEN` still loads it once more, which is then only a count.
Comparison decoding(const char* operation, Format format, double highestRatio)
{
    return {operation, "Pillow", highestRatio, [format](Race& race) {
                const std::string path =
                    std::filesystem::temp_directory_path() / formatText("quintavo-bench-%d", getpid());
                const AtScopeEnd removal([&] { std::remove(path.c_str()); });
                encode(format, path);
                const Library plugIn(LoadLibrary(format.plugIn));
                race.runSelfTimed([&] { return secondsTaken([&] { decode(format, path); }); },
                                  [&] { return secondsOfPillow(path); });
            }};
}

const Comparison comparisons[] = {
    decoding("Decode BMP, gray, 2048 x 2048", {"FMTBMP.DLL", IFFCL_GRAY, IFFCOMP_NONE}, 0.5),
    decoding("Decode BMP, RGB, 2048 x 2048", {"FMTBMP.DLL", IFFCL_RGB, IFFCOMP_NONE}, 0.5),
    decoding("Decode run-length TGA, gray, 2048 x 2048", {"FMTTGA.DLL", IFFCL_GRAY, IFFCOMP_RLE}, 0.5),
    decoding("Decode run-length TGA, RGB, 2048 x 2048", {"FMTTGA.DLL", IFFCL_RGB, IFFCOMP_RLE}, 0.5),
    decoding("Decode PCX, gray, 2048 x 2048", {"FMTPCX.DLL", IFFCL_GRAY, IFFCOMP_RLE}, 0.5),
    decoding("Decode PCX, RGB, 2048 x 2048", {"FMTPCX.DLL", IFFCL_RGB, IFFCOMP_RLE}, 0.5),
    decoding("Decode GIF, 2048 x 2048", {"FMTGIF.DLL", IFFCL_GRAY, IFFCOMP_LZW}, 0.6),
};

} // namespace
} // namespace qv::bench
