#include "acquisition/grabbers/ms900/server.h"

#include "acquisition/grabbers/ms900/link.h"
#include "platform/machine/bios.h"
#include "platform/machine/dos_devices.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace qv::grabbers::ms900 {
namespace {

enum Tag : uint8_t {
    kOpen = 10,
    kClose = 11,
    kRead = 12,
    kWrite = 13,
    kNothing = 16,
    kFileState = 20,
    kWaitKey = 30,
    kPollKey = 31,
    kEnvironment = 32,
    kExit = 35,
    kCommandLine = 40,
    kVersion = 42,
    kCommand = 50,
};

constexpr uint8_t kSuccess = 0;
constexpr uint8_t kFailure = 0x81;
constexpr uint32_t kStandardOutput = 1;
constexpr uint32_t kNoFile = 0xFFFFFFFE;
constexpr std::string_view kProgramName = "ms900.msc";
constexpr std::string_view kEnvironmentValue = "#200000";
constexpr size_t kCommandLineBytes = 255;
/// A sub-tag 0 packet carries its count at body offset 6 and its data from 8.
constexpr size_t kCountAt = 6;
constexpr size_t kDataAt = 8;

/// Reads a request's fields in order; past the end every field reads as missing.
class Fields {
public:
    explicit Fields(std::span<const uint8_t> body, size_t from = 1) : body_(body), at_(from) {}

    std::optional<uint8_t> byte() { return take(1) ? std::optional(body_[at_ - 1]) : std::nullopt; }
    std::optional<uint16_t> word()
    {
        if (!take(2))
            return std::nullopt;
        return static_cast<uint16_t>(body_[at_ - 2] | body_[at_ - 1] << 8);
    }
    std::optional<uint32_t> doubleWord()
    {
        const std::optional<uint16_t> low = word();
        const std::optional<uint16_t> high = low ? word() : std::nullopt;
        return high ? std::optional(static_cast<uint32_t>(*low | *high << 16)) : std::nullopt;
    }
    /// A 16-bit length and that many bytes, no more than the body holds.
    std::optional<std::span<const uint8_t>> counted()
    {
        const std::optional<uint16_t> length = word();
        if (!length || !take(*length))
            return std::nullopt;
        return body_.subspan(at_ - *length, *length);
    }

private:
    bool take(size_t bytes)
    {
        if (body_.size() - std::min(at_, body_.size()) < bytes)
            return false;
        at_ += bytes;
        return true;
    }

    std::span<const uint8_t> body_;
    size_t at_;
};

/// A reply replaces the request in its buffer.
class Reply {
public:
    explicit Reply(std::vector<uint8_t>& packet, uint8_t status) : packet_(packet)
    {
        packet_.clear();
        packet_.push_back(status);
    }
    Reply& byte(uint8_t value)
    {
        packet_.push_back(value);
        return *this;
    }
    Reply& word(size_t value)
    {
        return byte(static_cast<uint8_t>(value)).byte(static_cast<uint8_t>(value >> 8));
    }
    Reply& bytes(std::span<const uint8_t> values)
    {
        packet_.insert(packet_.end(), values.begin(), values.end());
        return *this;
    }
    Reply& counted(std::span<const uint8_t> values) { return word(values.size()).bytes(values); }

private:
    std::vector<uint8_t>& packet_;
};

void fail(std::vector<uint8_t>& packet)
{
    Reply(packet, kFailure);
}

std::span<const uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::optional<HFILE> openIn(std::string_view path, uint8_t mode)
{
    const auto opened = [path](FileMode fileMode) -> std::optional<HFILE> {
        const HFILE file = openFile(path, fileMode);
        return file ? std::optional(file) : std::nullopt;
    };
    switch (mode) {
    case 1:
        return opened(FileMode::Read);
    case 2:
    case 5:
        if (std::optional<HFILE> file = opened(FileMode::Update))
            return file;
        return opened(FileMode::Create);
    case 4:
        return opened(FileMode::Update);
    default:
        return std::nullopt;
    }
}

void showOnScreen(std::span<const uint8_t> bytes)
{
    machine::dosWrite(kStandardOutput, bytes);
    machine::biosTeletype('\r');
    machine::biosTeletype('\n');
}

} // namespace

Server::~Server()
{
    for (const HFILE file : files_)
        qv::closeFile(file);
}

bool Server::receive()
{
    broken_ = broken_ || !receivePacket(packet_);
    return !broken_;
}

bool Server::send()
{
    broken_ = broken_ || !sendPacket(packet_);
    return !broken_;
}

bool Server::serve()
{
    while (linkUsable()) {
        if (!exchange())
            return false;
        if (exit_ || data_)
            return true;
    }
    return false;
}

bool Server::exchange()
{
    return receive() && handle() && send();
}

bool Server::run(std::span<const uint8_t> command)
{
    if (!awaitExchange())
        return false;
    pending_.assign(command.begin(), command.end());
    return handle() && send() && receiveData();
}

bool Server::receiveData()
{
    return awaitExchange() && handle() && send();
}

/// Receives packets until a command exchange, serving the board's writes meanwhile; any other request is
/// served, then the server runs until the board is ready again, and the wait fails.
bool Server::awaitExchange()
{
    for (;;) {
        if (!receive())
            return false;
        const uint8_t tag = packet_[0];
        if (tag == kCommand)
            return true;
        if (!handle() || !send())
            return false;
        if (tag != kWrite) {
            data_ = false;
            serve();
            return false;
        }
    }
}

bool Server::handle()
{
    switch (packet_[0]) {
    case kOpen:
        return openFile();
    case kClose:
        closeFile();
        return true;
    case kRead:
        return readFile();
    case kWrite:
        writeFile();
        return true;
    case kNothing:
        Reply(packet_, kSuccess);
        return true;
    case kFileState:
        fail(packet_);
        return true;
    case kWaitKey:
    case kPollKey: {
        const bool wait = packet_[0] == kWaitKey;
        const std::optional<uint16_t> key =
            wait || machine::biosPeekKey() ? machine::biosReadKey() : std::nullopt;
        key ? static_cast<void>(Reply(packet_, kSuccess).byte(static_cast<uint8_t>(*key))) : fail(packet_);
        return true;
    }
    case kEnvironment: {
        const std::optional<std::span<const uint8_t>> name = Fields(packet_).counted();
        name && !name->empty()
            ? static_cast<void>(Reply(packet_, kSuccess).counted(bytesOf(kEnvironmentValue)))
            : fail(packet_);
        return true;
    }
    case kExit:
        exit_ = true;
        Reply(packet_, kSuccess);
        return true;
    case kCommandLine: {
        const bool empty = Fields(packet_).byte().value_or(0) != 0;
        Reply(packet_, kSuccess).counted(std::vector<uint8_t>(empty ? 0 : kCommandLineBytes, 0));
        return true;
    }
    case kVersion:
        Reply(packet_, kSuccess).byte(0x0E).byte(1).byte(1).byte(1);
        return true;
    case kCommand:
        return commandExchange();
    default:
        return false;
    }
}

bool Server::accepted(uint32_t id, bool output) const
{
    if (output && id == kStandardOutput)
        return true;
    return id <= UINT16_MAX && std::ranges::find(files_, HFILE{static_cast<uint16_t>(id)}) != files_.end();
}

bool Server::openFile()
{
    Fields fields(packet_);
    const std::optional<std::span<const uint8_t>> name = fields.counted();
    const uint8_t type = fields.byte().value_or(0);
    const uint8_t mode = fields.byte().value_or(0);
    if (!name || name->empty() || (type != 1 && type != 2)) {
        fail(packet_);
        return true;
    }
    const std::string requested(name->begin(), name->end());
    const std::optional<HFILE> file = openIn(requested == kProgramName ? program_ : requested, mode);
    if (!file) {
        fail(packet_);
        return true;
    }
    files_.push_back(*file);
    Reply(packet_, kSuccess).word(file->value).word(0);
    return true;
}

void Server::closeFile()
{
    const std::optional<uint32_t> id = Fields(packet_).doubleWord();
    if (id && *id != kNoFile && accepted(*id, false)) {
        const HFILE file{static_cast<uint16_t>(*id)};
        qv::closeFile(file);
        std::erase(files_, file);
    }
    Reply(packet_, kSuccess);
}

bool Server::readFile()
{
    Fields fields(packet_);
    const std::optional<uint32_t> id = fields.doubleWord();
    const std::optional<uint16_t> count = fields.word();
    if (!id || !count || !accepted(*id, false)) {
        fail(packet_);
        return true;
    }
    // The reply's status and count leave the rest of the longest packet for the bytes.
    std::vector<uint8_t> bytes(std::min<size_t>(*count, kLongestBody - 3));
    const size_t read = qv::readFile(HFILE{static_cast<uint16_t>(*id)}, bytes.data(), bytes.size());
    bytes.resize(read);
    Reply(packet_, kSuccess).counted(bytes);
    return true;
}

void Server::writeFile()
{
    Fields fields(packet_);
    const std::optional<uint32_t> id = fields.doubleWord();
    const std::optional<std::span<const uint8_t>> block = fields.counted();
    if (!id || !block || !accepted(*id, true)) {
        Reply(packet_, kFailure).word(0);
        return;
    }
    const std::vector<uint8_t> bytes(block->begin(), block->end());
    if (*id == kStandardOutput) {
        showOnScreen(bytes);
        Reply(packet_, kSuccess).word(bytes.size());
        return;
    }
    const size_t written = qv::writeFile(HFILE{static_cast<uint16_t>(*id)}, bytes.data(), bytes.size());
    if (written != bytes.size()) {
        Reply(packet_, kFailure).word(written);
        return;
    }
    Reply(packet_, kSuccess).word(written);
}

bool Server::commandExchange()
{
    const uint8_t subTag = Fields(packet_).byte().value_or(0xFF);
    const std::optional<uint16_t> count = Fields(packet_, kCountAt).word();
    if (!count || (subTag != 0 && subTag != 1))
        return false;
    if (subTag == 1) {
        // The board fetches the pending command, which it then holds.
        const size_t given = std::min<size_t>({*count, pending_.size(), kLongestBody - 3});
        const std::vector<uint8_t> command(pending_.begin(),
                                           pending_.begin() + static_cast<std::ptrdiff_t>(given));
        pending_.clear();
        Reply(packet_, kSuccess).word(given).bytes(command);
        return true;
    }
    const size_t delivered =
        std::min<size_t>({*count, packet_.size() - std::min(packet_.size(), kDataAt), message_.size()});
    std::copy_n(packet_.begin() + static_cast<std::ptrdiff_t>(kDataAt), delivered, message_.begin());
    messageLength_ = delivered;
    if (delivered > 0 && message_[0] <= 1)
        data_ = message_[0] == 1;
    Reply(packet_, kSuccess).word(delivered);
    return true;
}

} // namespace qv::grabbers::ms900
