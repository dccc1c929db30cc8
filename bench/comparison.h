// A benchmark is a race between one of our operations and a peer's, shown as the ratio of their times.
#pragma once

#include "common/image.h"

#include <functional>
#include <opencv2/core.hpp>

namespace benchmark {
class State;
}

namespace qv::bench {

class Race {
public:
    explicit Race(benchmark::State& state) : state_(state) {}

    /// Runs both in turn several times and keeps the best time of each.
    void run(const std::function<void()>& ours, const std::function<void()>& peer);

    /// The same for contestants that time themselves and answer their seconds.
    void runSelfTimed(const std::function<double()>& ours, const std::function<double()>& peer);

private:
    benchmark::State& state_;
};

double secondsTaken(const std::function<void()>& action);

/// One row of the speed table, declared at namespace scope. `contest` sets up and then runs the race.
struct Comparison {
    Comparison(const char* operation, const char* peer, double highestRatio,
               std::function<void(Race&)> contest);
};

/// A gray or RGB image of the same noise in every run.
OwnedImage noiseImage(PixelType type, int side);

/// The pixels of a whole gray, RGB, 12-bit or float image, shared with OpenCV.
cv::Mat matrixOf(const Instance& instance);

} // namespace qv::bench
