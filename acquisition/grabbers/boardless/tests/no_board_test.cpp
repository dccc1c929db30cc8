/*
 * Calls the acquisition exports of a driver whose board never opens and checks that each gives its
 * closed answer and leaves the caller's memory untouched. Buffers and sizes are filled with a
 * known value beforehand, so that any write would show.
 */
#include "common/acquire.h"

#include <array>
#include <gtest/gtest.h>

namespace {

TEST(NoBoard, NeverOpensAndAnswersEveryExportAsClosed)
{
    // The second attempt shows that a failed open is not taken for an open board.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(ACQOPEN(), ACQOPEN_NOBOARD);
    // Runs two codes past the last one, so unknown codes are covered too, each as a setting and as
    // a query.
    for (int16_t code = ACQC_WIDTH; code <= ACQC_BOARDHANDLE + 2; ++code) {
        EXPECT_EQ(ACQCONTROL(code, 0, nullptr), -1) << code;
        EXPECT_EQ(ACQCONTROL(static_cast<int16_t>(code | ACQC_QUERY), 0, nullptr), -1) << code;
    }
    const std::array<uint16_t, 768> table{};
    EXPECT_EQ(ACQSETPALETTE(table.data()), 1);
    int16_t width = 77;
    int16_t height = 77;
    EXPECT_EQ(ACQHARDPASSTHRUOPEN(&width, &height), 1);
    EXPECT_EQ(ACQSOFTPASSTHRUOPEN(0, 0, &width, &height), 1);
    EXPECT_EQ(width, 77);
    EXPECT_EQ(height, 77);
    EXPECT_EQ(ACQGETIMAGE(-1), -1);
    EXPECT_EQ(ACQADD(4, 4, nullptr), -1);
    EXPECT_EQ(ACQTIMELAPSE("C:\\TMP\\F", 3, 1, 150, nullptr, nullptr, 0), ACQTL_NOTOPEN);
    EXPECT_EQ(ACQCONFIGDLGPROC({}, 0, 0, 0), ACQ_NOTSUPPORTED);
}

TEST(NoBoard, LeavesTheCallersBuffersAlone)
{
    std::array<uint8_t, 16> line{};
    line.fill(0xA5);
    ACQSNAP();
    ACQCLEARSCREEN();
    ACQGETLINE(0, 0, 16, line.data());
    EXPECT_EQ(line[0], 0xA5);

    std::array<char, 256> text{};
    text.fill('x');
    EXPECT_EQ(ACQERRORMSG(text.data()), 0);
    EXPECT_EQ(text[0], 'x');
    EXPECT_EQ(ACQERRORMSG(nullptr), 0);
    ACQCLOSE();
}

} // namespace
