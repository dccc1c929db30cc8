#pragma once

#include "formats/access/channel.h"

namespace qv::formats {

/// How a run-length coding divides a row, counted in pixels.
struct PacketRules {
    size_t shortestRun;
    size_t longestPacket;
    size_t pixelBytes = 1;
};

/// Divides a row into runs of one pixel and the stretches between them, and hands them in order to
/// `run(count, pixel)` and `literal(count, pixels)`.
template <class Run, class Literal>
void splitIntoPackets(ByteView row, PacketRules rules, Run run, Literal literal)
{
    const size_t unit = rules.pixelBytes;
    const auto equalPixelsAt = [&](size_t start, size_t limit) {
        const size_t end = std::min(row.size(), start + limit * unit);
        size_t next = start + unit;
        while (next < end && row[next] == row[next - unit])
            ++next;
        return (next - start) / unit;
    };

    for (size_t start = 0; start < row.size();) {
        size_t count = equalPixelsAt(start, rules.longestPacket);
        if (count >= rules.shortestRun) {
            run(count, row.subspan(start, unit));
        } else {
            count = 1;
            while (count < rules.longestPacket && start + count * unit < row.size() &&
                   equalPixelsAt(start + count * unit, rules.shortestRun) < rules.shortestRun)
                ++count;
            literal(count, row.subspan(start, count * unit));
        }
        start += count * unit;
    }
}

} // namespace qv::formats
