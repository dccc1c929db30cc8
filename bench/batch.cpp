// A whole run of the program, from its start to its end.

#include "bench/comparison.h"
#include "platform/kernel/file.h"
#include "platform/kernel/text.h"

#include <filesystem>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace qv::bench {
namespace {

constexpr int kSide = 4096;
constexpr double kMegabyte = 1 << 20;

// Every file name in the race is relative, so the process first moves into a folder of its own,
// next to that of the executable. Both sides load, filter and save; afterwards the run's memory
// use gets a table line of its own.
void medianOfFile(Race& race)
{
    const std::filesystem::path programs = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::filesystem::path folder = programs / "../batch";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    cv::imwrite("in.bmp", matrixOf(OpenInstance(noiseImage(IMT_GRAY, kSide).take(), IMA_READ)));
    writeWholeFile("median.scr", "QvFltMedian(5, 1)\n");

    race.run(
        [] {
            // GNU time writes the largest resident size, in kilobytes, to `peak`. Each round
            // overwrites it, so the figure read later is that of the last round. A failed run
            // aborts the program, so that its time never enters the table.
            if (std::system("/usr/bin/time -f %M -o peak ../../bin/qvwin --batch median.scr in.bmp --output "
                            "ours.bmp") != 0)
                std::abort();
        },
        [] {
            cv::Mat result;
            cv::medianBlur(cv::imread("in.bmp", cv::IMREAD_GRAYSCALE), result, 5);
            cv::imwrite("peer.bmp", result);
        });

    // Kilobytes become megabytes: 102400 gives 100. A missing or unreadable figure counts as 0.
    const double peak = leadingInteger(readWholeFile("peak").value_or("")).value_or(0) * 1024 / kMegabyte;
    // One gray image takes 4096 x 4096 bytes, or 16 MB, so the limit is 4 x 16 + 40 = 104 MB.
    const double allowed = 4 * kSide * kSide / kMegabyte + 40;
    // Printed while the contest is still running, so this line comes before the median's own row,
    // which the reporter writes once the benchmark has ended.
    std::printf(
        "| peak memory of the batch run below | %.0f MB | 4 images + 40 MB | %.0f MB | %.2f | 1.00 |\n", peak,
        allowed, peak / allowed);
    // Leaving the folder first keeps the process from standing in a deleted directory.
    std::filesystem::current_path(programs);
    std::filesystem::remove_all(folder);
}

constexpr int kFiles = 20;
constexpr int kFileSide = 2048;

/// Converts the named BMP files to LZW TIFF files of the same names, in one process.
constexpr const char* kPillowConversion = R"(
import sys, PIL.Image
for name in sys.argv[1:]:
    PIL.Image.open(name + ".bmp").save(name + ".tif", compression="tiff_lzw")
)";

// Files that do not exist are passed over without an error, as in the first round.
void removeConverted()
{
    for (int i = 0; i < kFiles; ++i)
        std::filesystem::remove(formatText("file%d.tif", i));
}

// Writes the same pixels as 20 BMP files, then builds one script line per file for our side and
// one list of names for the peer. Each side converts all of them in a single process, so its
// start-up is paid once a round.
void convertFiles(Race& race)
{
    const std::filesystem::path programs = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::filesystem::path folder = programs / "../conversion";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    const cv::Mat pixels = matrixOf(OpenInstance(noiseImage(IMT_RGB, kFileSide).take(), IMA_READ));
    std::string script;
    std::string names;
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = formatText("file%d", i);
        cv::imwrite(name + ".bmp", pixels);
        const std::string path = (folder / name).string();
        script +=
            formatText("QvWsConvertFile(\"%s.tif\",\"TIF\",\"%s.bmp\",\"BMP\",IFFCOMP_LZW, IFFCL_RGB, 0, 0, "
                       "300)\n",
                       path.c_str(), path.c_str());
        names += " " + name;
    }
    writeWholeFile("convert.scr", script);
    // The Python text stands between single quotes in the shell command, so it must not contain
    // one itself. `names` brings its own leading space.
    const std::string peer = formatText("/usr/bin/python3 -c '%s'%s", kPillowConversion, names.c_str());

    race.run(
        [] {
            // Both sides remove the old results within the timed part, so each carries this cost
            // and writes new files.
            removeConverted();
            // `file19.tif` is the last of the 20 outputs, so a zero exit status alone is not
            // enough. The name has to follow any change of `kFiles`.
            if (std::system("../../bin/qvwin --batch convert.scr") != 0 ||
                !std::filesystem::exists("file19.tif"))
                std::abort();
        },
        [&] {
            removeConverted();
            if (std::system(peer.c_str()) != 0)
                std::abort();
        });
    std::filesystem::current_path(programs);
    std::filesystem::remove_all(folder);
}

const Comparison conversion{"qvwin --batch: 20 RGB BMP files to LZW TIFF, 2048 x 2048",
                            "Pillow open and save, in one process", 1.0, convertFiles};

const Comparison median{"qvwin --batch: load, median 5, save, 4096 x 4096",
                        "OpenCV imread, medianBlur, imwrite", 1.1, medianOfFile};

} // namespace
} // namespace qv::bench
