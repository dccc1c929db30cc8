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
            if (std::system("/usr/bin/time -f %M -o peak ../../bin/qvwin --batch median.scr in.bmp --output "
                            "ours.bmp") != 0)
                std::abort();
        },
        [] {
            cv::Mat result;
            cv::medianBlur(cv::imread("in.bmp", cv::IMREAD_GRAYSCALE), result, 5);
            cv::imwrite("peer.bmp", result);
        });

    const double peak = leadingInteger(readWholeFile("peak").value_or("")).value_or(0) * 1024 / kMegabyte;
    const double allowed = 4 * kSide * kSide / kMegabyte + 40;
    std::printf(
        "| peak memory of the batch run below | %.0f MB | 4 images + 40 MB | %.0f MB | %.2f | 1.00 |\n", peak,
        allowed, peak / allowed);
    std::filesystem::current_path(programs);
    std::filesystem::remove_all(folder);
}

const Comparison median{"qvwin --batch: load, median 5, save, 4096 x 4096",
                        "OpenCV imread, medianBlur, imwrite", 3, medianOfFile};

} // namespace
} // namespace qv::bench
