// `SCAN_PROFILE`: the attributes as four "Setup" keys of 16 numbers, or a custom page as "Margins".
#include "platform/kernel/profile.h"
#include "acquisition/scanners/framework/driver.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string>

namespace qv::scanners {
namespace {

// Moves a scanner's settings between memory and one section of a profile file. The entry point at
// the end picks one of four helpers from the request's direction and the page kind in the engine's
// description: a custom page uses the width and height in the info block, any other kind the
// engine's attributes. Each save helper and its load helper share one text form, numbers parted by
// a blank, so a change to one side needs the same change to the other. Missing text is not
// reported as an error.
constexpr int kPerKey = 16;
// The division drops a remainder, so kScanAttributes has to stay a multiple of kPerKey or the last
// attributes would not be stored.
constexpr int kKeys = kScanAttributes / kPerKey;

std::string setupKey(int key)
{
    return "Setup" + std::to_string(key);
}

/// Hundredths as inches with two decimals: 850 is "8.50", 1100 "11.00", 50 ".50", 5 ".05". Leading zeros
/// are left out before the point only, so that every value reads back as itself.
std::string inches(int16_t hundredths)
{
    std::string text;
    int rest = std::max<int>(hundredths, 0);
    bool started = false;
    constexpr int kPlaces[] = {1000, 100, 10, 1};
    for (int position = 0; position < 4; ++position) {
        // The cap keeps each place to one character: 12345 gives 12 thousands, cut to 9, and the
        // large rest holds the later places at 9 too, for "99.99".
        const int digit = std::min(rest / kPlaces[position], 9);
        rest -= digit * kPlaces[position];
        // Positions 2 and 3 are the decimals and are written even when zero; a zero before the
        // point is written only after a nonzero digit, as in "10.00".
        started = started || digit != 0 || position >= 2;
        if (started)
            text += static_cast<char>('0' + digit);
        if (position == 1)
            text += '.';
    }
    return text;
}

/// Inches back to hundredths, truncated; digits past the second decimal cannot change the result and are
/// not counted, and a huge number saturates.
int16_t hundredths(std::string_view text)
{
    int64_t number = 0;
    int decimals = -1;
    for (const char c : text) {
        if (c == '.') {
            decimals = std::max(decimals, 0);
            continue;
        }
        if (decimals >= 2)
            continue;
        number = std::clamp<int64_t>(number * 10 + (c - '0'), -1'000'000'000, 1'000'000'000);
        if (decimals >= 0)
            ++decimals;
    }
    // Indexed by the decimals seen, where no point counts as none: "8.5" collects 85 with one
    // decimal and gives 850, "11" gives 1100.
    constexpr std::array<int64_t, 3> kScale{100, 10, 1};
    return static_cast<int16_t>(
        std::clamp<int64_t>(number * kScale[static_cast<size_t>(std::max(decimals, 0))], -32768, 32767));
}

/// One number of a "Setup" key: saturated to 16 bits, 0 when the text does not begin with one.
int16_t attributeNumber(std::string_view text)
{
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range)
        return text.starts_with('-') ? std::numeric_limits<int16_t>::min()
                                     : std::numeric_limits<int16_t>::max();
    if (error != std::errc{})
        return 0;
    return static_cast<int16_t>(std::clamp<int64_t>(number, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

void saveSetup(const Engine& engine, const ScanProfileRequest& request)
{
    for (int key = 0; key < kKeys; ++key) {
        std::string text;
        for (int i = 0; i < kPerKey; ++i)
            text += std::to_string(
                        engine.attributes()[static_cast<size_t>(key) * kPerKey + static_cast<size_t>(i)]) +
                    ' ';
        WritePrivateProfileString(request.section, setupKey(key), text, request.path);
    }
}

// Writes through attribute(), not setAttribute(). A key that is missing or holds too few numbers
// leaves the remaining attributes as they were.
void loadSetup(Engine& engine, const ScanProfileRequest& request)
{
    for (int key = 0; key < kKeys; ++key) {
        const std::string text = GetPrivateProfileString(request.section, setupKey(key), "", request.path);
        size_t at = 0;
        for (int i = 0; i < kPerKey && at < text.size(); ++i) {
            size_t end = text.find(' ', at);
            if (end == std::string::npos)
                end = text.size();
            engine.attribute(key * kPerKey + i) =
                attributeNumber(std::string_view(text).substr(at, end - at));
            // After the last number this may pass the end of the text; the loop condition tests it
            // before the next substr.
            at = end + 1;
        }
    }
}

void saveMargins(const ScanInfoBlock& block, const ScanProfileRequest& request)
{
    WritePrivateProfileString(request.section, "Margins",
                              inches(block.pageWidth) + ' ' + inches(block.pageHeight), request.path);
}

void loadMargins(ScanInfoBlock& block, const ScanProfileRequest& request)
{
    const std::string text = GetPrivateProfileString(request.section, "Margins", "", request.path);
    const size_t blank = text.find(' ');
    if (text.empty()) {
        block.pageWidth = block.pageHeight = SCAN_UNSET;
        return;
    }
    block.pageWidth = hundredths(std::string_view(text).substr(0, blank));
    // Text with a single number sets the width and leaves the height unset.
    block.pageHeight =
        blank == std::string::npos ? SCAN_UNSET : hundredths(std::string_view(text).substr(blank + 1));
}

} // namespace

int16_t profile(Engine& engine, ScanInfoBlock& block, const ScanProfileRequest& request)
{
    // Without a file or a section there is nothing to do, and that counts as success.
    if (!request.path || !request.section)
        return SCAN_OK;
    const bool custom = engine.description().caps.pageKind == SCAN_PAGEKIND_CUSTOM;
    if (request.direction == 0)
        custom ? saveMargins(block, request) : saveSetup(engine, request);
    else
        custom ? loadMargins(block, request) : loadSetup(engine, request);
    return SCAN_OK;
}

} // namespace qv::scanners
