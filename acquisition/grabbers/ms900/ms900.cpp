// The board part of the Microway MS-900: an 8-bit gray frame grabber with a processor of its own, which
// the driver boots over the link adapter and then serves, while its own commands (grab, frame size, read
// a line) travel over the same link. Live display is the framework's.
#include "acquisition/grabbers/framework/board.h"
#include "acquisition/grabbers/ms900/link.h"
#include "acquisition/grabbers/ms900/server.h"
#include "platform/kernel/module.h"

#include <algorithm>
#include <array>
#include <memory>

namespace qv::grabbers {
namespace {

using namespace ms900;

enum Command : uint8_t { kTerminate = 0, kGrab = 3, kFrameSize = 5, kLine = 15 };
constexpr uint8_t kGrabbed = 10;

uint16_t wordAt(std::span<const uint8_t> bytes, size_t at)
{
    return at + 1 < bytes.size() ? static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8) : uint16_t{0};
}

class Ms900 final : public Board {
public:
    Numbering numbering() const override { return Numbering::Older; }
    std::string_view name() const override { return "Microway MS-900"; }

    int16_t open() override
    {
        if (!boot()) {
            server_.reset();
            return ACQOPEN_NOINIT;
        }
        return ACQOPEN_OK;
    }

    void close() override
    {
        const std::array<uint8_t, 1> terminate{kTerminate};
        server_->run(terminate);
        server_.reset();
    }

    int16_t control(int16_t code, int16_t /*value*/, void* /*data*/, bool /*query*/) override
    {
        switch (code) {
        case ACQC_COLOR:
        case ACQC_PASSTHRU:
        case ACQC_CAPS:
            return 0;
        case ACQC_BITS:
            return 8;
        default:
            return -1;
        }
    }

    FrameSize frameSize() const override { return {width_, height_}; }

    void snap() override { grab(); }
    void start() override { grab(); }
    void freeze() override { grab(); }

    void getLine(int x, int y, int count, void* buffer) override
    {
        const std::array<uint8_t, 7> command{kLine,
                                             static_cast<uint8_t>(x),
                                             static_cast<uint8_t>(x >> 8),
                                             static_cast<uint8_t>(y),
                                             static_cast<uint8_t>(y >> 8),
                                             static_cast<uint8_t>(count),
                                             static_cast<uint8_t>(count >> 8)};
        const std::span<uint8_t> line(static_cast<uint8_t*>(buffer), static_cast<size_t>(count));
        if (!readLine(command, line) && server_->broken() && boot())
            readLine(command, line);
    }

    bool hasOutputTable() const override { return false; }

private:
    /// Resets the board, sends it its boot loader, serves it until it is ready and asks for its frame.
    bool boot()
    {
        resetLink();
        server_ = std::make_unique<Server>(moduleDirectory() + "ms900.msc");
        return sendBootFile(moduleDirectory() + "ms900.btl") && server_->serve() && askFrameSize();
    }

    /// Runs a command. A packet that failed to cross the link leaves it out of step with the board, which
    /// then understands nothing more: the board is booted again and the command tried once more.
    bool run(std::span<const uint8_t> command)
    {
        if (server_->run(command))
            return true;
        return server_->broken() && boot() && server_->run(command);
    }

    /// False when an exchange of the line failed.
    bool readLine(std::span<const uint8_t> command, std::span<uint8_t> line)
    {
        if (!server_->run(command))
            return false;
        const size_t copied = copyAfterStatus(line);
        if (copied == line.size())
            return true;
        if (!server_->receiveData())
            return false;
        copyAfterStatus(line.subspan(copied));
        return true;
    }

    /// The data of the last answer after its status byte, as far as the line goes.
    size_t copyAfterStatus(std::span<uint8_t> line) const
    {
        const std::span<const uint8_t> answer = server_->message();
        const size_t count = std::min(line.size(), answer.size() - std::min<size_t>(answer.size(), 1));
        std::copy_n(answer.begin() + 1, count, line.begin());
        return count;
    }

    bool askFrameSize()
    {
        const std::array<uint8_t, 1> command{kFrameSize};
        if (!server_->run(command) || server_->message().size() < 5)
            return false;
        width_ = static_cast<int16_t>(wordAt(server_->message(), 1));
        height_ = static_cast<int16_t>(wordAt(server_->message(), 3));
        return true;
    }

    void grab()
    {
        const std::array<uint8_t, 1> command{kGrab};
        if (run(command) && server_->message().size() > 1 && server_->message()[1] == kGrabbed)
            askFrameSize();
    }

    std::unique_ptr<Server> server_;
    int16_t width_ = 0;
    int16_t height_ = 0;
};

} // namespace

Board& board()
{
    static Ms900 ms900;
    return ms900;
}

} // namespace qv::grabbers
