// Once a window's columns and then its rows are sorted, the median can only lie in a band along the
// diagonal. All sorting is done by fixed networks of min and max, which run on many windows at once and of
// which the compiler keeps only what the median depends on.
#include "common/median.h"

#include "common/vectorise.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qv {
namespace {

/// A short list that is worked out while compiling.
template <class T>
struct FixedList {
    std::array<T, 256> items{};
    size_t size = 0;

    constexpr void add(T item) { items[size++] = item; }
};

struct Exchange {
    size_t low;
    size_t high;
};

/// The odd-even merge sort of `count` values.
constexpr FixedList<Exchange> sortingNetwork(size_t count)
{
    FixedList<Exchange> network;
    for (size_t run = 1; run < count; run *= 2) {
        for (size_t gap = run; gap > 0; gap /= 2) {
            for (size_t start = gap % run; start + gap < count; start += 2 * gap) {
                for (size_t low = start; low < start + gap && low + gap < count; ++low) {
                    if (low / (2 * run) == (low + gap) / (2 * run))
                        network.add({low, low + gap});
                }
            }
        }
    }
    return network;
}

/// The places of a sorted window that have no more than half of the values surely below or above them.
constexpr FixedList<size_t> medianCandidates(size_t side)
{
    FixedList<size_t> places;
    const size_t rank = side * side / 2 + 1;
    for (size_t row = 0; row < side; ++row) {
        for (size_t column = 0; column < side; ++column) {
            if ((row + 1) * (column + 1) <= rank && (side - row) * (side - column) <= rank)
                places.add(row * side + column);
        }
    }
    return places;
}

template <class T>
[[gnu::always_inline]] inline void order(T& low, T& high)
{
    const T a = low;
    const T b = high;
    low = a < b ? a : b;
    high = a < b ? b : a;
}

template <size_t Count>
constexpr auto kNetwork = sortingNetwork(Count);

template <size_t Count, class T>
[[gnu::always_inline]] inline void sortValues(T* values)
{
#pragma GCC unroll 256
    for (size_t step = 0; step < kNetwork<Count>.size; ++step)
        order(values[kNetwork<Count>.items[step].low], values[kNetwork<Count>.items[step].high]);
}

/// So many windows are done at a time, which keeps their sorted columns in the nearest cache.
constexpr size_t kStretch = 2048;
constexpr size_t kVector = 32;

template <size_t Side, class T>
using SortedColumns = T[Side][kStretch + kVector];

template <size_t Side, class T>
QV_VECTORISED void sortColumns(SortedColumns<Side, T>& __restrict sorted, std::array<const T*, Side> rows,
                               size_t count)
{
    for (size_t x = 0; x < count; ++x) {
        T column[Side];
#pragma GCC unroll 8
        for (size_t row = 0; row < Side; ++row)
            column[row] = rows[row][x];
        sortValues<Side>(column);
#pragma GCC unroll 8
        for (size_t row = 0; row < Side; ++row)
            sorted[row][x] = column[row];
    }
}

/// Stores a window's median.
struct Median {
    template <class T>
    void operator()(T& dst, T median) const
    {
        dst = median;
    }
};

/// Stores a window's median where it lies far enough from the byte there. Doing that twice changes
/// nothing, so a stretch may step back over windows that are done.
struct FarMedian {
    uint8_t leastDifference;

    void operator()(uint8_t& dst, uint8_t median) const
    {
        const uint8_t own = dst;
        const uint8_t difference = own > median ? own - median : median - own;
        dst = difference >= leastDifference ? median : own;
    }
};

template <size_t Side, class T, class Place>
QV_VECTORISED void selectMedians(T* __restrict dst, const SortedColumns<Side, T>& sorted, size_t count,
                                 Place place)
{
    static constexpr auto kPlaces = medianCandidates(Side);
    for (size_t x = 0; x < count; ++x) {
        T window[Side * Side];
#pragma GCC unroll 64
        for (size_t place = 0; place < Side * Side; ++place)
            window[place] = sorted[place / Side][x + place % Side];
#pragma GCC unroll 8
        for (size_t row = 0; row < Side; ++row)
            sortValues<Side>(window + row * Side);

        T candidates[kPlaces.size];
#pragma GCC unroll 64
        for (size_t i = 0; i < kPlaces.size; ++i)
            candidates[i] = window[kPlaces.items[i]];
        sortValues<kPlaces.size>(candidates);
        place(dst[x], candidates[kPlaces.size / 2]);
    }
}

template <size_t Side, class T, class Place>
void medianLineOf(T* dst, std::span<const T* const> rows, size_t count, Place place)
{
    alignas(64) SortedColumns<Side, T> sorted;
    for (size_t done = 0; done < count; done += kStretch) {
        // The last stretch steps back over finished windows until it fills whole vectors.
        const size_t length = std::min({kStretch, (count - done + kVector - 1) / kVector * kVector, count});
        const size_t first = std::min(done, count - length);
        std::array<const T*, Side> starts{};
        std::ranges::transform(rows, starts.begin(), [first](const T* row) { return row + first; });
        sortColumns<Side, T>(sorted, starts, length + Side - 1);
        selectMedians<Side, T>(dst + first, sorted, length, place);
    }
}

template <class T, class Place = Median>
void medianLineOfSide(T* dst, std::span<const T* const> rows, size_t count, Place place = {})
{
    if (rows.size() == 3)
        medianLineOf<3, T>(dst, rows, count, place);
    else if (rows.size() == 5)
        medianLineOf<5, T>(dst, rows, count, place);
    else if (rows.size() == 7)
        medianLineOf<7, T>(dst, rows, count, place);
}

} // namespace

void medianLine(uint8_t* dst, std::span<const uint8_t* const> rows, size_t count)
{
    medianLineOfSide(dst, rows, count);
}

void medianLine(uint16_t* dst, std::span<const uint16_t* const> rows, size_t count)
{
    medianLineOfSide(dst, rows, count);
}

void medianLine(float* dst, std::span<const float* const> rows, size_t count)
{
    medianLineOfSide(dst, rows, count);
}

void medianLineWhereApart(uint8_t* dst, std::span<const uint8_t* const> rows, size_t count,
                          uint8_t leastDifference)
{
    medianLineOfSide(dst, rows, count, FarMedian{leastDifference});
}

} // namespace qv
