/*
 * Collects the races, runs them and prints one table row for each. Constructing a `Comparison`
 * registers a benchmark; `main` later runs it, which calls the contest with a `Race` around the
 * library's state. The race leaves its best times in the counters "ours" and "peer", the
 * registration adds "limit" and the peer's name, and the reporter reads them back. A contest must
 * therefore run its race, or the reporter's lookup throws.
 */
#include "bench/comparison.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <limits>

namespace qv::bench {
namespace {

// Given to the library as a fixed iteration count, so it does not choose one by itself.
constexpr int kRounds = 9;

class TableReporter : public benchmark::BenchmarkReporter {
    // Answering false would make the library skip the benchmarks.
    bool ReportContext(const Context& /*context*/) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Counters hold seconds and the table shows milliseconds: 0.012 against 0.010 prints
            // 12.0, 10.0 and the ratio 1.20. The limit is printed beside it, not enforced.
            const double ours = run.counters.at("ours");
            const double peer = run.counters.at("peer");
            std::printf("| %s | %.1f | %s | %.1f | %.2f | %.2f |\n", run.run_name.function_name.c_str(),
                        ours * 1000, run.report_label.c_str(), peer * 1000, ours / peer,
                        run.counters.at("limit").value);
        }
    }
};

} // namespace

double secondsTaken(const std::function<void()>& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Race::run(const std::function<void()>& ours, const std::function<void()>& peer)
{
    runSelfTimed([&] { return secondsTaken(ours); }, [&] { return secondsTaken(peer); });
}

void Race::runSelfTimed(const std::function<double()>& ours, const std::function<double()>& peer)
{
    double ourBest = std::numeric_limits<double>::max();
    double peerBest = ourBest;
    for ([[maybe_unused]] const auto round : state_) {
        // The sides alternate, so a slow spell of the machine tends to hit both, and the minimum
        // drops the disturbed rounds.
        ourBest = std::min(ourBest, ours());
        peerBest = std::min(peerBest, peer());
    }
    state_.counters["ours"] = ourBest;
    state_.counters["peer"] = peerBest;
}

Comparison::Comparison(const char* operation, const char* peer, double highestRatio,
                       std::function<void(Race&)> contest)
{
    // Only the pointer to the peer's name is captured, so the text must live until the benchmarks
    // run, as a literal does.
    benchmark::RegisterBenchmark(operation, [=, contest = std::move(contest)](benchmark::State& state) {
        Race race(state);
        contest(race);
        state.SetLabel(peer);
        state.counters["limit"] = highestRatio;
    })->Iterations(kRounds);
}

OwnedImage noiseImage(PixelType type, int side)
{
    OwnedImage image = createImage(side, side, type);
    // The fixed seed repeats the noise in every run; the exclusive bound 256 gives levels 0 to
    // 255.
    cv::RNG(1).fill(matrixOf(OpenInstance(image.get(), IMA_READWRITE)), cv::RNG::UNIFORM, 0, 256);
    return image;
}

cv::Mat matrixOf(const Instance& instance)
{
    // Indexed by the pixel type's number; a type beyond the table throws. The matrix copies
    // nothing and assumes rows without padding, so it must not outlive the pixels of the instance.
    constexpr std::array kTypes{CV_8UC1, CV_8UC1, CV_8UC1, CV_8UC3, CV_16UC1, CV_32FC1};
    return {instance.height(), instance.width(), kTypes.at(instance.type()),
            instance.line<uint8_t>(0).data()};
}

} // namespace qv::bench

int main(int argc, char** argv)
{
    // Zero switches OpenCV's threading off, so its functions run sequentially.
    cv::setNumThreads(0);
    benchmark::Initialize(&argc, argv);
    qv::bench::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
