// What the MS-900's board program asks of the computer, and the driver's commands to it.
//
// The board sends request packets whose body starts with a tag: files, the keyboard, its environment and
// command line, its exit, and the exchange of the driver's commands (tag 50). Each request gets one reply,
// built in the request's buffer: a status byte (0 success, 0x81 failure) and what the request asked for.
#pragma once

#include "platform/kernel/file.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv::grabbers::ms900 {

class Server {
public:
    /// `program` is the file that a request for "ms900.msc" opens.
    explicit Server(std::string program) : program_(std::move(program)) {}
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// Serves requests until the board exits or signals that it is ready; false when an exchange fails.
    bool serve();
    /// Hands the command to the board and takes its answer into the message buffer; false when the board
    /// fails the exchange or asks for something else meanwhile, which is served first.
    bool run(std::span<const uint8_t> command);
    /// Takes the next data packet into the message buffer.
    bool receiveData();

    /// The body of the last answer: its status byte, then its data.
    std::span<const uint8_t> message() const { return {message_.data(), messageLength_}; }
    /// Whether a packet failed to cross the link: the board and the server are then out of step, and every
    /// exchange fails until the board is started again under a new server.
    bool broken() const { return broken_; }

private:
    bool receive();
    bool send();
    bool exchange();
    bool awaitExchange();
    bool handle();
    bool openFile();
    void closeFile();
    bool readFile();
    void writeFile();
    bool commandExchange();
    bool accepted(uint32_t id, bool output) const;

    std::string program_;
    std::vector<uint8_t> packet_;
    std::vector<HFILE> files_;
    std::vector<uint8_t> pending_;
    std::vector<uint8_t> message_ = std::vector<uint8_t>(1024);
    size_t messageLength_ = 0;
    bool exit_ = false;
    bool data_ = false;
    bool broken_ = false;
};

} // namespace qv::grabbers::ms900
