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

[[gnu::always_inline]] inline void order(uint8_t& low, uint8_t& high)
{
    const uint8_t a = low;
    const uint8_t b = high;
    low = a < b ? a : b;
    high = a < b ? b : a;
}

template <size_t Count>
constexpr auto kNetwork = sortingNetwork(Count);

template <size_t Count>
[[gnu::always_inline]] inline void sortValues(uint8_t* values)
{
#pragma GCC unroll 256
    for (size_t step = 0; step < kNetwork<Count>.size; ++step)
        order(values[kNetwork<Count>.items[step].low], values[kNetwork<Count>.items[step].high]);
}

/// So many windows are done at a time, which keeps their sorted columns in the nearest cache.
constexpr size_t kStretch = 2048;
constexpr size_t kVector = 32;

template <size_t Side>
using SortedColumns = uint8_t[Side][kStretch + kVector];

template <size_t Side>
QV_VECTORISED void sortColumns(SortedColumns<Side>& __restrict sorted, std::array<const uint8_t*, Side> rows,
                               size_t count)
{
    for (size_t x = 0; x < count; ++x) {
        uint8_t column[Side];
#pragma GCC unroll 8
        for (size_t row = 0; row < Side; ++row)
            column[row] = rows[row][x];
        sortValues<Side>(column);
#pragma GCC unroll 8
        for (size_t row = 0; row < Side; ++row)
            sorted[row][x] = column[row];
    }
}

template <size_t Side>
QV_VECTORISED void selectMedians(uint8_t* __restrict dst, const SortedColumns<Side>& sorted, size_t count)
{
    static constexpr auto kPlaces = medianCandidates(Side);
    for (size_t x = 0; x < count; ++x) {
        uint8_t window[Side * Side];
#pragma GCC unroll 64
        for (size_t place = 0; place < Side * Side; ++place)
            window[place] = sorted[place / Side][x + place % Side];
#pragma GCC unroll 8
        for (size_t row = 0; row < Side; ++row)
            sortValues<Side>(window + row * Side);

        uint8_t candidates[kPlaces.size];
#pragma GCC unroll 64
        for (size_t i = 0; i < kPlaces.size; ++i)
            candidates[i] = window[kPlaces.items[i]];
        sortValues<kPlaces.size>(candidates);
        dst[x] = candidates[kPlaces.size / 2];
    }
}

template <size_t Side>
void medianLineOf(uint8_t* dst, std::span<const uint8_t* const> rows, size_t count)
{
    alignas(64) SortedColumns<Side> sorted;
    for (size_t done = 0; done < count; done += kStretch) {
        // The last stretch steps back over finished windows until it fills whole vectors.
        const size_t length = std::min({kStretch, (count - done + kVector - 1) / kVector * kVector, count});
        const size_t first = std::min(done, count - length);
        std::array<const uint8_t*, Side> starts{};
        std::ranges::transform(rows, starts.begin(), [first](const uint8_t* row) { return row + first; });
        sortColumns<Side>(sorted, starts, length + Side - 1);
        selectMedians<Side>(dst + first, sorted, length);
    }
}

} // namespace

void medianLine(uint8_t* dst, std::span<const uint8_t* const> rows, size_t count)
{
    if (rows.size() == 3)
        medianLineOf<3>(dst, rows, count);
    else if (rows.size() == 5)
        medianLineOf<5>(dst, rows, count);
    else if (rows.size() == 7)
        medianLineOf<7>(dst, rows, count);
}

} // namespace qv
