// Speaks to the MSF-300G on Microtek's card port by port, as a driver would, and checks the lines that
// arrive by DMA against the scanner page computed apart from the simulator.
#include "platform/machine/addresses.h"
#include "platform/machine/ports.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <numeric>
#include <optional>
#include <vector>

namespace qv::test {
namespace {

using namespace machine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr uint16_t kCounter = 0x300, kCounterControl = 0x303, kData = 0x304, kUsart = 0x305;
constexpr uint16_t kCardControl = 0x30D, kStrobe = 0x30F;
constexpr uint8_t kTransmitReady = 0x01, kReceived = 0x02, kAck = 0x06;
constexpr int kDpi = 75, kPixels = 76, kLineBytes = 10;

/// Polls the USART's status until the bit is set, for 100 ms at the most.
bool usartShows(uint8_t bit)
{
    for (int poll = 0; poll < 100'000; ++poll)
        if (inp(kUsart) & bit)
            return true;
    return false;
}

void send(const std::vector<uint8_t>& bytes)
{
    for (const uint8_t byte : bytes) {
        ASSERT_TRUE(usartShows(kTransmitReady));
        outp(kData, byte);
    }
}

std::vector<uint8_t> receive(size_t count)
{
    std::vector<uint8_t> bytes;
    while (bytes.size() < count && usartShows(kReceived))
        bytes.push_back(inp(kData));
    return bytes;
}

/// Sends a command packet, and answers the scanner's reply packet of `replyBytes` with 06h; the scanner's
/// own 06h for the packet comes first.
std::vector<uint8_t> command(std::vector<uint8_t> payload, size_t replyBytes = 0)
{
    std::vector<uint8_t> packet{0x5C, 0, static_cast<uint8_t>(payload.size() >> 8),
                                static_cast<uint8_t>(payload.size())};
    packet.insert(packet.end(), payload.begin(), payload.end());
    packet.push_back(static_cast<uint8_t>(-std::accumulate(packet.begin() + 1, packet.end(), 0)));
    send(packet);
    EXPECT_THAT(receive(1), ElementsAre(kAck));
    if (replyBytes == 0)
        return {};
    std::vector<uint8_t> reply = receive(replyBytes);
    send({kAck});
    return reply;
}

std::vector<uint8_t> frame(int left, int top, int right, int bottom)
{
    std::vector<uint8_t> payload{'F'};
    for (const int edge : {left, top, right, bottom}) {
        payload.push_back(static_cast<uint8_t>(edge));
        payload.push_back(static_cast<uint8_t>(edge >> 8));
    }
    return payload;
}

/// Line y of a 1-bit scan at the default level: a set bit for a value below 17 × 7.
std::vector<uint8_t> expectedLine(int y)
{
    std::vector<uint8_t> line(kLineBytes, 0);
    for (int x = 0; x < kPixels; ++x)
        if (expectedPageValue(PageColour::Gray, x, y, kDpi, kDpi) < 17 * 7)
            line[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> x % 8);
    return line;
}

/// Lets the scanner's lines come for 2 ms of the machine's time.
void letLinesCome()
{
    idle(8000);
}

TEST(MicrotekFlatbed, AScanKeepsTheSettingsOfItsStartWhateverCommandsComeDuringIt)
{
    const PoweredMachine machine(
        "[Scanner]\nDevice=microtek\nModule=microtekcard\nScanner=msf300g\nPort=300h\nDma=1\n");
    ASSERT_THAT(machine.problems(), IsEmpty());
    for (const uint8_t byte : {0x00, 0x00, 0x00, 0x40, 0x4F, 0x05})
        outp(kUsart, byte);
    outp(kCardControl, 0x80);
    outp(kCounterControl, 0x34);
    outp(kCounter, 100);
    outp(kCounter, 0);

    // An inch square at 75 dpi and 1 bit: 76 pixels, 10 bytes a line.
    command({'L', 0xE4, 0x0C});
    command({'R', 0x1F});
    command({'V', 1});
    command(frame(0, 0, 300, 300));
    const std::vector<uint8_t> started = command({'S'}, 8);
    ASSERT_EQ(started.size(), 8U);
    EXPECT_THAT(std::vector(started.begin() + 4, started.begin() + 7), ElementsAre('W', kLineBytes, 0));
    letLinesCome();

    // A wider frame, an unknown resolution, 8 bits, and a start that these settings make the scanner
    // refuse, all while the card holds the scan's first two lines.
    command(frame(0, 0, 2400, 300));
    command({'R', 0x00});
    command({'V', 5});
    const std::vector<uint8_t> refused = command({'S'}, 6);
    ASSERT_EQ(refused.size(), 6U);
    EXPECT_EQ(refused[4], 'N');

    std::vector<uint8_t> buffer(3 * kLineBytes + 2, 0xEE);
    const std::optional<uint32_t> linear = linearAddress(buffer.data() + 1);
    ASSERT_TRUE(linear);
    programDma(1, 0x44, *linear, 3 * kLineBytes + 1);
    for (int line = 0; line < 3; ++line) {
        outp(kStrobe, 0);
        letLinesCome();
    }
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(
            std::vector(buffer.begin() + 1 + line * kLineBytes, buffer.begin() + 1 + (line + 1) * kLineBytes),
            expectedLine(line))
            << "line " << line;
    EXPECT_EQ(buffer[3 * kLineBytes + 1], 0xEE);
    EXPECT_EQ(buffer.front(), 0xEE);
}

} // namespace
} // namespace qv::test
