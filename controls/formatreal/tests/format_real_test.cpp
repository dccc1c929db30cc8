/*
 * Checks FormatReal against tables of value, flags and expected text. The groups cover the fixed
 * form, zero, the change to exponent or overflow, and buffers smaller than the width.
 */
#include "controls/formatreal/format_real.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Case {
    double value;
    uint16_t flags;
    const char* text;
    // The size of the buffer handed over, ample unless a case is about a small one.
    size_t room = 64;
};

void expectTexts(std::initializer_list<Case> cases)
{
    for (const auto& [value, flags, text, room] : cases) {
        // One byte more than the formatter is told of, to show that it does not write past its
        // room.
        std::vector<char> buffer(room + 1, '#');
        EXPECT_STREQ(FormatReal(value, std::span(buffer).first(room), flags), text) << value;
        EXPECT_EQ(buffer.back(), '#') << value;
    }
}

TEST(FormatReal, FixedFormHasNoIdleZeros)
{
    // At width 13 the error of 0.1 + 0.2 is rounded away. A minus costs a digit, as -2/3 shows
    // beside 2/3.
    expectTexts({{2.5, 13, "2.5"},
                 {0.25, 13, ".25"},
                 {1200, 13, "1200"},
                 {-12.5, 13, "-12.5"},
                 {0.1 + 0.2, 13, ".3"},
                 {2.0 / 3, 6, ".6667"},
                 {-2.0 / 3, 6, "-.667"},
                 {0.001234567, 8, ".001234"},
                 {1e-6, 8, ".000001"},
                 {0.99999, 5, "1"},
                 {3, 13 | FMTR_KEEPPOINT, "3.0"},
                 {3.5, 13 | FMTR_KEEPPOINT | FMTR_PLUS, "+3.5"},
                 {-7.9, 13 | FMTR_INTEGER | FMTR_KEEPPOINT, "-7"},
                 {999, 4 | FMTR_INTEGER, "999"}});
}

TEST(FormatReal, ZeroHasNoSign)
{
    expectTexts({{0, 13 | FMTR_PLUS, "0"},
                 {-0.5, 13 | FMTR_INTEGER, "0"},
                 {0, 13 | FMTR_KEEPPOINT, "0.0"},
                 {0, 13 | FMTR_KEEPPOINT | FMTR_EXPONENT, "0e0"}});
}

TEST(FormatReal, WhatDoesNotFitTakesAnExponentOrOverflows)
{
    // 999999.7 is below the limit of six places but rounds up to seven digits, so it takes the
    // exponent form. 99.7 does the same at width 4, where no exponent fits either.
    expectTexts({{1, 13 | FMTR_EXPONENT, "1.e0"},
                 {1e12, 13, "1.e12"},
                 {1234567, 8, "1.235e6"},
                 {-1234567, 8, "-1.23e6"},
                 {1.234567e10, 8, "1.23e10"},
                 {1.234567e-7, 8, "1.23e-7"},
                 {1.234567e-20, 8, "1.2e-20"},
                 {999999.7, 8, "1.e6"},
                 {99.7, 4, "ovf"},
                 {1e6, 4 | FMTR_INTEGER, "ovf"},
                 {1e100, 13, "ovf"},
                 {1e-99, 13, "ovf"},
                 {-INFINITY, 13, "-ovf"},
                 {NAN, 13, "ovf"},
                 {1, 0, "ovf"}});
}

TEST(FormatReal, ASmallBufferCostsDigitsButNeverChangesTheMagnitude)
{
    // The case of 123456 fits its width, but ".0" makes it eight characters, one too many for the
    // buffer. "ovf" cannot be narrowed and is simply cut.
    expectTexts({{1234567, 13, "1.2e6", 6},
                 {2.0 / 3, FMTR_WIDTHMASK, ".667", 5},
                 {123456, 8 | FMTR_KEEPPOINT, "1.23e5", 8},
                 {0, 2 | FMTR_EXPONENT, "0", 3},
                 {1234, 3, "ov", 3}});
    // An empty span has no data, so the answer is null and nothing is written.
    EXPECT_EQ(FormatReal(1, {}, 13), nullptr);
}

} // namespace
