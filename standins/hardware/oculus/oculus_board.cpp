/*
 * Models the board as 128 numbered parameters, three memory planes and a camera, all driven
 * through send(). A command takes its settings from parameters set earlier, so window, plane and
 * mode must be in place before the grab, clear or transfer that uses them. Results do not come
 * back from send(), which only accepts or refuses: they wait in pending_ until receive() fetches
 * them. Grabbed frames reach the planes through store(), either when a grab ends or, in live mode,
 * when a transfer asks for pixels.
 */
#include "standins/hardware/oculus/oculus_board.h"

#include "common/odx.h"
#include "standins/hardware/kit/camera_pattern.h"
#include "standins/hardware/kit/registration.h"

#include <algorithm>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

const Registration<OculusBoard> registration("oculus");

int argument(va_list arguments)
{
    return va_arg(arguments, int);
}

} // namespace

OculusBoard::OculusBoard(machine::Socket& socket)
    : LibraryBoard(socket), instances_(static_cast<int>(socket.number("Instances", 1, 1, 8)))
{
    parameter(ODXP_COLOURMODE) = static_cast<int16_t>(socket.number("Mode", 0, 0, 2));
    parameter(ODXP_WIDTH) = static_cast<int16_t>(socket.number("Width", 640, 1, kMemoryWidth));
    parameter(ODXP_HEIGHT) = static_cast<int16_t>(socket.number("Height", 480, 1, kMemoryHeight));
    parameter(ODXP_DISPLAY) = static_cast<int16_t>(socket.number("Display", 1, 0, 255));
    parameter(ODXP_KEY) = static_cast<int16_t>(socket.number("Key", 5, 0, 255));
    parameter(ODXP_TABLESIZE) = static_cast<int16_t>(socket.number("Table", 768, 0, 768));
    parameter(ODXP_BOARD) = 1;
    // The window starts as the whole frame, so these two copies must follow the settings of width
    // and height above.
    parameter(ODXP_WINDOWWIDTH) = parameter(ODXP_WIDTH);
    parameter(ODXP_WINDOWHEIGHT) = parameter(ODXP_HEIGHT);
    parameter(ODXP_DEPTH) = 8;
    parameter(ODXP_FULLWIDTH) = kMemoryWidth;
    parameter(ODXP_FULLHEIGHT) = kMemoryHeight;
    parameter(ODXP_CONTRAST) = 255;
    parameter(ODXP_BRIGHTNESS) = 128;
    for (std::vector<uint8_t>& each : planes_)
        each.assign(static_cast<size_t>(kMemoryWidth) * kMemoryHeight, 0);
}

OculusBoard* OculusBoard::plugged()
{
    // The cast is unchecked: it relies on the name being the one that OculusBoard is registered
    // under above. Null stays null.
    return static_cast<OculusBoard*>(machine::findPluggedDevice("oculus"));
}

int16_t& OculusBoard::parameter(int number)
{
    // The remainder keeps every number inside the array: 130 reaches parameter 2, and -1 becomes
    // 127 because the unsigned conversion comes first.
    return parameters_[static_cast<size_t>(number) % parameters_.size()];
}

void OculusBoard::log(int instance, const std::string& line)
{
    log_.sent(instance == 0 ? line : "instance " + std::to_string(instance + 1) + ": " + line);
}

// The instance only marks the log line; parameters, position, planes and the pending answer are
// shared by all instances. Time is spent before the command is looked at, so a refused one costs
// the same.
int16_t OculusBoard::send(int instance, int16_t command, va_list arguments)
{
    spendCallTime();
    switch (command) {
    case ODX_ASK: {
        const int number = argument(arguments);
        // Busy is worked out from the camera at the moment of asking, not when receive() is
        // called, so a caller that polls must ask again each time.
        pending_ = number == ODXP_BUSY ? static_cast<int16_t>(camera_.grabbing()) : parameter(number);
        return 0;
    }
    case ODX_SET: {
        const int number = argument(arguments);
        const int value = argument(arguments);
        // The parameter keeps the low 16 bits while the log shows the value as passed: 70000 is
        // stored as 4464.
        parameter(number) = static_cast<int16_t>(value);
        log(instance, "set " + std::to_string(number) + " " + std::to_string(value));
        return 0;
    }
    case ODX_POSITION:
        positionX_ = argument(arguments);
        positionY_ = argument(arguments);
        return 0;
    case ODX_READ:
    case ODX_WRITE: {
        auto* buffer = va_arg(arguments, uint8_t*);
        argument(arguments);
        transfer(command == ODX_READ, buffer, argument(arguments));
        return 0;
    }
    case ODX_WINDOW: {
        std::string line = "window";
        for (const int16_t number : {ODXP_WINDOWX, ODXP_WINDOWY, ODXP_WINDOWWIDTH, ODXP_WINDOWHEIGHT}) {
            parameter(number) = static_cast<int16_t>(argument(arguments));
            line += " " + std::to_string(parameter(number));
        }
        log(instance, line);
        return 0;
    }
    case ODX_CLEAR:
        log(instance, "clear plane " + std::to_string(parameter(ODXP_PLANE)));
        clear();
        return 0;
    case ODX_ACQUIRE:
        acquire(instance, argument(arguments));
        return 0;
    case ODX_LOADTABLE:
        loadTable(instance, va_arg(arguments, const uint16_t*));
        return 0;
    default:
        log(instance, "command " + std::to_string(command) + ", refused");
        return -1;
    }
}

int16_t OculusBoard::receive()
{
    spendCallTime();
    // The answer is not used up: a second receive without a new ask or transfer returns the same
    // value.
    return pending_;
}

void OculusBoard::acquire(int instance, int mode)
{
    // Going live grabs nothing here; transfer() brings the memory up to date when pixels are asked
    // for. Any other mode ends live and takes one more frame, and only the log tells a stop from a
    // grab.
    if (mode == -1) {
        log(instance, "live");
        live_ = true;
        return;
    }
    live_ = false;
    log(instance, mode == 0 ? "stop" : "grab");
    grabNext();
}

void OculusBoard::grabNext()
{
    // The counter goes up first, so the first grab or stop is exchange 1. The window, contrast and
    // brightness are read when store() runs, so changes made while the grab is pending still
    // affect it.
    grabFrame([this](uint32_t frame) { store(frame); }, faults_.strikes(Fault::Busy, ++exchanges_));
}

uint8_t OculusBoard::digitise(uint16_t sample)
{
    // With contrast 128 and brightness 138, a sample of 200 gives 200 x 128 / 255 = 100, then 100
    // + 138 - 128 = 110. The clamp comes before the cast, so bright samples stay at 255 instead of
    // wrapping round to dark.
    return static_cast<uint8_t>(
        std::clamp(sample * parameter(ODXP_CONTRAST) / 255 + parameter(ODXP_BRIGHTNESS) - 128, 0, 255));
}

void OculusBoard::store(uint32_t frame)
{
    // Set before the window is checked, so a frame that a negative origin keeps out of memory
    // still counts as stored.
    stored_ = frame;
    const int left = parameter(ODXP_WINDOWX);
    const int top = parameter(ODXP_WINDOWY);
    const int width = std::clamp<int>(parameter(ODXP_WINDOWWIDTH), 0, kMemoryWidth - std::max(left, 0));
    const int height = std::clamp<int>(parameter(ODXP_WINDOWHEIGHT), 0, kMemoryHeight - std::max(top, 0));
    if (left < 0 || top < 0)
        return;
    const bool colour = parameter(ODXP_COLOURMODE) == 1;
    const int channels = colour ? 3 : 1;
    // Only the low two bits select the input, so 4 counts as input 0. Colour ignores the input
    // altogether.
    const bool signal = colour || (parameter(ODXP_INPUT) & 3) == 0;
    std::vector<uint16_t> samples(static_cast<size_t>(width) * channels);
    for (int y = 0; y < height; ++y) {
        // Lines without a signal stay 0 here but still pass through digitise(), so black is 10 at
        // brightness 138.
        std::ranges::fill(samples, 0);
        if (signal)
            cameraLine(frame, y, 0, channels, 8, samples);
        for (int c = 0; c < channels; ++c) {
            // Samples are interleaved by channel: with three channels, green of pixel 2 is sample
            // 2 x 3 + 1 = 7. Gray has one channel and lands in plane 0, whichever plane is
            // selected.
            uint8_t* line = planes_[static_cast<size_t>(c)].data() +
                            static_cast<size_t>(top + y) * kMemoryWidth + static_cast<size_t>(left);
            for (int x = 0; x < width; ++x)
                line[x] = digitise(samples[static_cast<size_t>(x) * channels + static_cast<size_t>(c)]);
        }
    }
}

std::vector<uint8_t>& OculusBoard::plane()
{
    // Numbers outside 0 to 2 fall to the nearest plane, so 7 selects plane 2.
    return planes_[static_cast<size_t>(std::clamp<int16_t>(parameter(ODXP_PLANE), 0, 2))];
}

void OculusBoard::clear()
{
    const int left = std::clamp<int>(parameter(ODXP_WINDOWX), 0, kMemoryWidth);
    const int top = std::clamp<int>(parameter(ODXP_WINDOWY), 0, kMemoryHeight);
    // The right edge stops at the memory's: a window at 1000 that is 100 wide clears columns 1000
    // to 1023. A negative width gives an empty range.
    const int right = std::clamp(left + parameter(ODXP_WINDOWWIDTH), left, kMemoryWidth);
    const int bottom = std::clamp(top + parameter(ODXP_WINDOWHEIGHT), top, kMemoryHeight);
    const auto value = static_cast<uint8_t>(parameter(ODXP_CLEARVALUE));
    const auto kept = static_cast<uint8_t>(parameter(ODXP_CLEARMASK));
    std::vector<uint8_t>& memory = plane();
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            uint8_t& pixel = memory[static_cast<size_t>(y) * kMemoryWidth + static_cast<size_t>(x)];
            // With mask F0h and clear value 05h, a pixel of ABh becomes A5h.
            pixel = static_cast<uint8_t>((pixel & kept) | (value & ~kept));
        }
    // Forgetting the frame makes the next transfer in live mode write the last whole frame again,
    // even if no newer one has come.
    stored_.reset();
}

void OculusBoard::transfer(bool read, uint8_t* buffer, int count)
{
    // Reset first, so that a transfer refused below answers 0 moved pixels and not an older
    // result.
    pending_ = 0;
    const std::optional<uint32_t> whole = camera_.lastWhole();
    // This is the only place where live video reaches the planes; comparing with stored_ spares
    // writing the same frame again for each line.
    if (live_ && whole && stored_ != whole)
        store(*whole);
    if (!buffer || positionY_ < 0 || positionY_ >= kMemoryHeight || positionX_ < 0 ||
        positionX_ >= kMemoryWidth)
        return;
    // From position 1000, a count of 100 moves 24 pixels. The position itself stays where it is,
    // so the caller sets it anew for the next line.
    const int moved = std::clamp(count, 0, kMemoryWidth - positionX_);
    uint8_t* line =
        plane().data() + static_cast<size_t>(positionY_) * kMemoryWidth + static_cast<size_t>(positionX_);
    if (read)
        std::copy_n(line, moved, buffer);
    else
        std::copy_n(buffer, moved, line);
    pending_ = static_cast<int16_t>(moved);
}

void OculusBoard::loadTable(int instance, const uint16_t* table)
{
    // The size comes from the parameter and not from the call, so the caller's table must hold
    // that many 16-bit words.
    const int entries = parameter(ODXP_TABLESIZE);
    if (!table || (entries != 512 && entries != 768))
        return log(instance, "table, none loaded");
    table_.assign(table, table + entries);
    log(instance, "table " + std::to_string(entries));
}

} // namespace qv::hardware
