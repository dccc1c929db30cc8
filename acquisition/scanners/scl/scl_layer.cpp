/*
 * Turns the engine's attributes into a series of escape-sequence texts, talks the scanner through
 * a scan and delivers its lines. `start` checks and completes the attributes, collects the texts
 * in `setUp_` and hands over to `converse`, which sends them, negotiates the line count and leaves
 * the scanner's answers in `reported_`. `describeRawLine` derives the line layout from those
 * answers, and `readRaw` depends on it, so it may run only after `start`. Failed transfers and
 * replies pass through `stopAndFail`, which stops the transport before the error is raised.
 */
#include "acquisition/scanners/scl/scl_layer.h"

#include <algorithm>
#include <array>

namespace qv::scanners {
namespace {

constexpr char kEscape = '\x1B';
constexpr size_t kReplyBytes = 40;
/// How far a line count may grow past the window's before the scanner is taken not to scan the window.
constexpr int kMoreLines = 16;

/// A level as SCL's signed three digits, from a value whose middle is 126.
std::string signedLevel(int value)
{
    return value < 0 ? "-" + decimal(-value, 3) : decimal(value, 3);
}

bool isColour(Mode mode)
{
    return mode >= Mode::Colour1;
}

bool isBinary(Mode mode)
{
    return mode == Mode::Mono1 || mode == Mode::Colour1;
}

/// The value of a reply ESC "*s" code "d" digits "V"; none unless it has 1 to 5 digits between "d" and "V".
std::optional<int> replyValue(std::string_view reply, int code)
{
    const std::string head = std::string(1, kEscape) + "*s" + std::to_string(code) + "d";
    if (!reply.starts_with(head))
        return std::nullopt;
    const std::string_view rest = reply.substr(head.size());
    const size_t end = rest.find('V');
    // `end` is also the number of digits. ESC "*s1025d124V" yields 124; bytes after the V are
    // ignored.
    if (end == std::string_view::npos || end == 0 || end > 5)
        return std::nullopt;
    int value = 0;
    for (const char c : rest.substr(0, end)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::array<ScanCapsEntry, 8> letterBedEntries(int16_t depths)
{
    // Width and height in pixels, then the dpi. Widths are cut to whole pixels: 8.5 inches at 75
    // dpi are 637.5, so 637.
    constexpr std::array<std::array<int16_t, 3>, 7> kFixed{{{510, 696, 60},
                                                            {637, 870, 75},
                                                            {850, 1160, 100},
                                                            {1020, 1392, 120},
                                                            {1275, 1740, 150},
                                                            {1700, 2320, 200},
                                                            {2550, 3480, 300}}};
    std::array<ScanCapsEntry, 8> entries{};
    for (size_t i = 0; i < kFixed.size(); ++i)
        entries[i] = {
            static_cast<int16_t>(i), 1, kFixed[i][0], kFixed[i][1], kFixed[i][2], kFixed[i][2], depths};
    entries.back() = {SCAN_VARIABLEDPI, 1, 2550, 3480, 60, 300, depths};
    return entries;
}

void SclLayer::defaults(Engine& engine)
{
    Attributes& a =
        engine.clearAttributes({SCANATTR_BWLEVEL, 27, 28, 29, SCANATTR_CONTRAST, SCANATTR_BRIGHTNESS});
    a[SCANATTR_DPIENTRY] = model_.device.caps.defaultEntry;
    a[SCANATTR_SCANTYPE] = 1;
    a[SCANATTR_DEPTH] = 1;
    stopped_ = false;
    retries_ = 0;
    engine.loadExtent();
}

// Tests one edge against the bed and, if its partner is set, against that. The partner is found by
// number, so bottom must follow top and right must follow left. Equal edges are refused, which
// makes the smallest window two lines by two pixels.
void SclLayer::requireWindow(Engine& engine, int id)
{
    const int16_t value = engine.attribute(id);
    const bool vertical = id <= SCANATTR_BOTTOM;
    const int extent = vertical ? engine.extent().height : engine.extent().width;
    const int16_t code = vertical ? SCANERR_VERTICAL : SCANERR_HORIZONTAL;
    require(value >= 0 && value < extent, code);
    const int first = vertical ? SCANATTR_TOP : SCANATTR_LEFT;
    const int16_t other = engine.attribute(id == first ? first + 1 : first);
    if (other != SCAN_UNSET)
        require(id == first ? value < other : value > other, code);
}

void SclLayer::check(Engine& engine, int id)
{
    // A reference, so a default filled in below is stored in the attribute itself.
    int16_t& value = engine.attribute(id);
    const int maximumLevel = model_.threeStepIntensity ? 2 : 255;
    switch (id) {
    case SCANATTR_TOP:
    case SCANATTR_BOTTOM:
    case SCANATTR_LEFT:
    case SCANATTR_RIGHT:
        return requireWindow(engine, id);
    case SCANATTR_DPIENTRY:
        if (value == SCAN_VARIABLEDPI)
            require(engine.attribute(SCANATTR_VARDPI) >= 60 && engine.attribute(SCANATTR_VARDPI) <= 300,
                    SCANERR_RESOLUTION);
        else
            require(value >= 0 && value < 7, SCANERR_RESOLUTION);
        // The extent depends on the resolution, so it is loaded again here; window checks made
        // afterwards compare with the new one.
        return engine.loadExtent();
    case SCANATTR_SCANTYPE:
        require(value == 1 || (model_.colour && value == 2), SCANERR_SCANTYPE);
        return require(value == 1 || engine.attribute(SCANATTR_DEPTH) != 8, SCANERR_BITS);
    case SCANATTR_BWLEVEL:
        return require(value >= 0 && value <= maximumLevel, SCANERR_RANGE);
    case SCANATTR_CONTRAST:
    case SCANATTR_BRIGHTNESS:
        return require(value >= 0 && value <= 255, SCANERR_RANGE);
    case SCANATTR_HALFTONE:
        return require(value >= 0 && value <= 4, SCANERR_RANGE);
    case SCANATTR_VARDPI:
        if (value == SCAN_UNSET)
            value = 300;
        return require(value >= 60 && value <= 300, SCANERR_RESOLUTION);
    case SCANATTR_DEPTH:
        return require(oneBitOf(value, model_.device.entries.front().depths) &&
                           !(value == 8 && engine.attribute(SCANATTR_SCANTYPE) == 2),
                       SCANERR_BITS);
    default:
        return;
    }
}

// Returns the intensity and contrast commands, separated by a line feed when there are two, and
// writes the defaults it uses back to the attributes.
std::string SclLayer::levelTexts(Engine& engine)
{
    const auto settle = [&](int id, int16_t unset) {
        int16_t& value = engine.attribute(id);
        if (value == SCAN_UNSET)
            value = unset;
        check(engine, id);
        return value;
    };
    // Steps 0, 1 and 2 are sent as -1, 0 and 1; an unset level becomes the middle step.
    if (model_.threeStepIntensity)
        return std::string(1, kEscape) + "*a" + signedLevel(settle(SCANATTR_BWLEVEL, 1) - 1) + "L";
    for (const int id : {SCANATTR_BRIGHTNESS, SCANATTR_BWLEVEL})
        if (engine.attribute(id) == SCAN_UNSET)
            engine.attribute(id) = 127;
    // 1-bit modes take the intensity from one attribute, deeper modes from the other. The default
    // 127 is sent as 127 - 126, "001".
    const int intensity = settle(isBinary(engine.mode()) ? SCANATTR_BWLEVEL : SCANATTR_BRIGHTNESS, 127);
    const int contrast = settle(SCANATTR_CONTRAST, 127);
    return std::string(1, kEscape) + "*a" + signedLevel(intensity - 126) + "L" + '\n' + kEscape + "*a" +
           signedLevel(contrast - 126) + "K";
}

// Whole-number division drops the fraction: 3 lines at 200 dpi give 4, not 4.5. Where five is
// added, 10 pixels at 200 dpi give 15 * 300 / 200 = 22 instead of 15. Zero is sent as zero,
// without the five.
std::string SclLayer::inch300(const Engine& engine, int pixels) const
{
    const int dpi = engine.extent().horizontalDpi;
    if (pixels == 0 || dpi <= 0)
        return decimal(0, 4);
    const bool five = model_.addsFive && (dpi == 100 || dpi == 200 ||
                                          engine.attributes()[SCANATTR_DPIENTRY] == SCAN_VARIABLEDPI);
    return decimal(static_cast<int>(int64_t{pixels + (five ? 5 : 0)} * 300 / dpi), 4);
}

void SclLayer::start(Engine& engine)
{
    stopped_ = false;
    linesRead_ = 0;
    // The resolution comes first, because its check loads the extent against which the window is
    // tested later.
    for (const int id : {SCANATTR_DPIENTRY, SCANATTR_SCANTYPE, SCANATTR_DEPTH})
        check(engine, id);
    const Mode mode = engine.chooseMode();
    engine.scaleUnits();
    Attributes& a = engine.attributes();
    const Extent& bed = engine.extent();
    fillUnsetWindow(engine);
    check(engine, SCANATTR_TOP);
    check(engine, SCANATTR_BOTTOM);
    check(engine, SCANATTR_RIGHT);
    check(engine, SCANATTR_LEFT);
    check(engine, SCANATTR_HALFTONE);
    const int lines = a[SCANATTR_BOTTOM] - a[SCANATTR_TOP] + 1;
    const int pixels = a[SCANATTR_RIGHT] - a[SCANATTR_LEFT] + 1;
    engine.setWindow(pixels, lines);
    if (engine.previewExtent().first < 0 || engine.previewExtent().second < 0)
        fail(SCANERR_HORIZONTAL);

    // Mono gives 0 for plain 1-bit, 3 for halftoned 1-bit and 4 for deeper data; colour gives 6, 7
    // and 5 in the same order.
    const int type = isColour(mode) ? (isBinary(mode) ? (a[SCANATTR_HALFTONE] != 0 ? 7 : 6) : 5)
                                    : (isBinary(mode) ? (a[SCANATTR_HALFTONE] != 0 ? 3 : 0) : 4);
    const std::string e(1, kEscape);
    setUp_.clear();
    const int dpi = bed.horizontalDpi;
    setUp_.push_back(e + "*a" + std::to_string(dpi) + "R" + e + "*a" + std::to_string(dpi) + "S");
    if (a[SCANATTR_DPIENTRY] == SCAN_VARIABLEDPI)
        setUp_.back() = e + "*a" + decimal(dpi, 3) + "R" + e + "*a" + decimal(dpi, 3) + "S";
    setUp_.push_back(e + "*a100E" + e + "*a100F");
    const std::string levels = levelTexts(engine);
    // Each command becomes a text of its own; without a further line feed the end is the string's
    // size, which ends the loop.
    for (size_t at = 0, end = 0; at < levels.size(); at = end + 1) {
        end = std::min(levels.find('\n', at), levels.size());
        setUp_.push_back(levels.substr(at, end - at));
    }
    setUp_.push_back(e + "*a" + (a[SCANATTR_NEGATIVE] == 0 ? "1" : "0") + "I");
    setUp_.push_back(e + "*a" + std::to_string(type) + "T");
    if (!isBinary(mode))
        setUp_.push_back(e + "*a" + (isColour(mode) ? "24" : mode == Mode::Mono4 ? "4" : "8") + "G");
    // Halftones count from 1 in the attribute and from 0 in the command, so 1 is sent as 0.
    if (type == 3)
        setUp_.push_back(e + "*a" + std::to_string(std::max(a[SCANATTR_HALFTONE] - 1, 0)) + "J");
    engine.buildLevels();
    converse(engine, lines, pixels);
    a[27] = static_cast<int16_t>(engine.lineBuffer().size());
    describeRawLine(engine);
}

void SclLayer::send(Engine& engine, const std::string& text)
{
    if (!transport_.write({reinterpret_cast<const uint8_t*>(text.data()), text.size()}))
        stopAndFail(engine, SCANERR_IO);
}

// Sends the inquiry and takes the reply in one read of at most 40 bytes. No bytes, or a reply to
// another code, ends the scan.
int SclLayer::inquire(Engine& engine, int code)
{
    send(engine, std::string(1, kEscape) + "*s" + std::to_string(code) + "E");
    std::array<uint8_t, kReplyBytes> reply{};
    const std::optional<size_t> got = transport_.read(reply);
    if (!got || *got == 0)
        stopAndFail(engine, SCANERR_IO);
    const std::optional<int> value = replyValue({reinterpret_cast<const char*>(reply.data()), *got}, code);
    if (!value)
        stopAndFail(engine, SCANERR_IO);
    return *value;
}

void SclLayer::converse(Engine& engine, int lines, int pixels)
{
    const std::string reset = std::string(1, kEscape) + "E";
    // A reset refused twice does not end the scan here; the first `send` that fails does.
    for (retries_ = 2; retries_ > 0; --retries_) {
        linesRead_ = 0;
        transport_.prepare();
        if (transport_.write({reinterpret_cast<const uint8_t*>(reset.data()), reset.size()}))
            break;
    }
    retries_ = 0;
    for (const std::string& text : setUp_)
        send(engine, text);
    const Attributes& a = engine.attributes();
    const std::string e(1, kEscape);
    send(engine, e + "*f" + inch300(engine, a[SCANATTR_TOP]) + "Y");
    send(engine, e + "*f" + inch300(engine, a[SCANATTR_LEFT]) + "X");
    // Rounding in `inch300` can leave the scanner short of lines, so the request grows by one line
    // until the count suffices. Three lines at 200 dpi are sent as 4; if the scanner reports only
    // 2, four lines are sent as 6. Past `lines` + 16 the scan is given up.
    for (int asked = lines;; ++asked) {
        if (asked > lines + kMoreLines)
            stopAndFail(engine, SCANERR_EXTENT);
        send(engine, e + "*f" + inch300(engine, asked) + "Q");
        send(engine, e + "*f" + inch300(engine, pixels) + "P");
        reported_.bytesPerLine = inquire(engine, 1025);
        reported_.pixelsPerLine = inquire(engine, 1024);
        reported_.lines = inquire(engine, 1026);
        if (reported_.lines >= lines)
            break;
    }
    send(engine, e + "*f0S");
}

void SclLayer::describeRawLine(Engine& engine)
{
    const auto bytes = static_cast<size_t>(reported_.bytesPerLine);
    if (!isColour(engine.mode())) {
        planeBytes_ = bytes;
        return engine.setRawLine({bytes, bytes});
    }
    const int p = reported_.pixelsPerLine;
    // At 1 bit a plane is padded to whole bytes: 11 pixels take 2 bytes, so the three planes need
    // 6.
    planeBytes_ = static_cast<size_t>(engine.mode() == Mode::Colour8 ? p : (p + 7) / 8);
    if (bytes < 3 * planeBytes_)
        stopAndFail(engine, SCANERR_IO);
    engine.setRawLine({3 * planeBytes_, planeBytes_});
    interleaved_.resize(bytes);
}

void SclLayer::readRaw(Engine& engine)
{
    engine.abortCheck();
    ++linesRead_;
    const bool colour = isColour(engine.mode());
    const std::span<uint8_t> target =
        colour ? std::span(interleaved_)
               : engine.lineBuffer().first(static_cast<size_t>(reported_.bytesPerLine));
    const std::optional<size_t> got = transport_.read(target);
    // No value is a transport error and 0 an empty line; the model names the code for each.
    if (!got)
        stopAndFail(engine, model_.failedLine);
    if (*got == 0)
        stopAndFail(engine, model_.emptyLine);
    if (!colour)
        return;
    // Pixel triplets, or at 1 bit the bytes of each group of eight pixels, become three planes.
    const std::span<uint8_t> planes = engine.lineBuffer();
    // With planes of 2 bytes, input byte 4 (i = 1, c = 1) goes to position 3, the second byte of
    // the second plane.
    for (size_t i = 0; i < planeBytes_; ++i)
        for (size_t c = 0; c < 3; ++c)
            planes[c * planeBytes_ + i] = interleaved_[3 * i + c];
}

// `stopAndFail` calls this too, so the flag lets the interface be stopped only once until `start`
// or `defaults` clears it; the release runs each time.
void SclLayer::stop(Engine& /*engine*/)
{
    if (!stopped_) {
        stopped_ = true;
        transport_.stopScanner();
    }
    transport_.release();
}

void SclLayer::stopAndFail(Engine& engine, int16_t code)
{
    // Must come first, as `fail` does not return.
    stop(engine);
    fail(code);
}

} // namespace qv::scanners
