// What the tests of both builds of Brisol read of the wire to Microtek's card.
#pragma once

#include "testing/scanner_driver.h"

#include <string>
#include <vector>

namespace qv::test {

/// The packets both ways from entry `from` of the scanner's log on, without the acknowledgements.
inline std::vector<std::string> packets(size_t from = 0)
{
    std::vector<std::string> packets = exchangedLines(from);
    std::erase_if(packets, [](const std::string& line) { return line.substr(2) == "ACK"; });
    return packets;
}

} // namespace qv::test
