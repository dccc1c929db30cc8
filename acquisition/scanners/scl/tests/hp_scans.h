// What the tests of HP's scanners share: their resolutions, a scan of one window checked against the page,
// and the requests of the window that every one of them scans in its conversation test.
#pragma once

#include "platform/machine/ports.h"
#include "testing/scanner_driver.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {

/// The dpi of the capability entries 0 to 6.
inline constexpr std::array<int, 7> kHpDpi{60, 75, 100, 120, 150, 200, 300};

/// A window of an HP scanner in its kind and depth; `variableDpi` is the resolution of entry 256.
struct HpWindow {
    int16_t entry, type, depth, top, left, bottom, right;
    int16_t variableDpi = 0;
};

/// Scans the window on a context of its own and checks every line against the page: a bit set at or above
/// 127, 4 bits (depth 8) spread, 8 bits as they are; the interrupts stay enabled.
inline void expectHpWindow(const ScannerDriver& driver, const HpWindow& w)
{
    const int16_t context = driver.open();
    if (w.entry == SCAN_VARIABLEDPI) {
        ASSERT_EQ(driver.set(context, SCANATTR_VARDPI, w.variableDpi), SCAN_OK);
    }
    setWindow(driver, context, {w.entry, w.type, w.depth, w.left, w.right, w.top, w.bottom});
    const int dpi = w.entry == SCAN_VARIABLEDPI ? w.variableDpi : kHpDpi[static_cast<size_t>(w.entry)];
    const int bits = w.depth == 1 ? 1 : w.depth == 8 ? 4 : 8;
    expectPage(driver, context, pageAtBits(dpi, w.type == 2, bits, 127), false);
    EXPECT_TRUE(machine::interruptsEnabled());
    EXPECT_EQ(driver(context, SCAN_CLOSE), SCAN_OK);
}

/// Sets lines 10 to 12 and pixels 20 to 30 at 200 dpi on the context.
inline void setConversationWindow(const ScannerDriver& driver, int16_t context)
{
    ASSERT_EQ(driver.set(context, SCANATTR_DPIENTRY, 5), SCAN_OK);
    for (const auto& [id, value] : {std::pair{SCANATTR_TOP, 10}, std::pair{SCANATTR_BOTTOM, 12},
                                    std::pair{SCANATTR_LEFT, 20}, std::pair{SCANATTR_RIGHT, 30}})
        ASSERT_EQ(driver.set(context, id, static_cast<int16_t>(value)), SCAN_OK);
}

/// What a scanner is sent for that window after its set-up: the window in 1/300 inch, and the lines in
/// two requests, since three lines at 200 dpi are 4/300 inch, which the scanner takes as two lines, and six
/// are three; then the stop.
inline std::vector<std::string> conversationWindowRequests()
{
    return {"ESC*f0015Y", "ESC*f0030X", "ESC*f0004Q", "ESC*f0016P", "ESC*s1025E", "ESC*s1024E", "ESC*s1026E",
            "ESC*f0006Q", "ESC*f0016P", "ESC*s1025E", "ESC*s1024E", "ESC*s1026E", "ESC*f0S",    "stop"};
}

} // namespace qv::test
