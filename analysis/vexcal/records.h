// The records behind the calibrations' pointers, with the values of a new one.
#pragma once

#include "analysis/vexcal/registry.h"

struct SpatialCal {
    SpatialCal* next = nullptr;
    qv::cal::Text name{};
    qv::cal::Text unit{"Pixels"};
    std::array<double, 2> scale{1, 1};
    std::array<double, 2> origin{};
    double pixelArea = 1;
    double angle = 0;
};

namespace qv::cal {

/// A count, and that many values in a block of the image manager.
template <class T>
class CountedBlock {
public:
    /// The values start as zeros.
    explicit CountedBlock(int16_t count) : count_(count), block_(ImageAllocator<T>().allocate(count))
    {
        std::ranges::fill(values(), T{});
    }

    int16_t count() const { return count_; }
    std::span<T> values() const { return {block_.get(), static_cast<size_t>(count_)}; }

private:
    int16_t count_;
    Owned<T*, IMFREE> block_;
};

enum LookupKind : int16_t { ICALK_INTERP = 0, ICALK_DIRECT8 = 1, ICALK_DIRECT12 = 2 };

inline constexpr int16_t kGrayLevels = 256;
inline constexpr int16_t kGray12Levels = 4096;
inline constexpr double kWhite = kGrayLevels - 1;
inline constexpr int16_t kMinPoints = 2;

} // namespace qv::cal

struct IntensityCal {
    IntensityCal* next = nullptr;
    qv::cal::Text name{};
    IntensityMode mode = ICAL_FIT;
    double low = 0;
    double high = qv::cal::kWhite;
    qv::cal::CountedBlock<CalPoint> points{qv::cal::kMinPoints};
    int16_t order = 2;
    double black = 0;
    double white = qv::cal::kWhite;
    qv::cal::LookupKind kind = qv::cal::ICALK_DIRECT8;
    double minimum = 0;
    double maximum = qv::cal::kWhite;
    qv::cal::CountedBlock<double> table{qv::cal::kGrayLevels};
    qv::cal::Text unit{"Gray Level"};
};

namespace qv::cal {

/// Fills the table and finds its extremes. Throws, leaving both as they were, when memory runs out.
Status rebuildTable(IntensityCal& cal);

} // namespace qv::cal
