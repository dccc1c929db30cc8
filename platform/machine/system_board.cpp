#include "platform/machine/internal/system_board.h"

namespace qv::machine {
namespace {

constexpr uint16_t kSystemBoardSetup = 0x94;
constexpr uint16_t kAdapterSetup = 0x96;

/// POS register 2: system board, diskette, serial port and parallel port enabled; the parallel port's address
/// in bits 6 and 5; bit 7 set while the parallel port only sends.
uint8_t posRegister2(uint16_t parallelPort)
{
    const uint8_t select = parallelPort == 0x3BC ? 0x00 : parallelPort == 0x378 ? 0x20 : 0x40;
    return static_cast<uint8_t>(0x80 | select | 0x17);
}

} // namespace

SystemBoard::SystemBoard(uint16_t parallelPort) : pos_{0xFF, 0xFF, posRegister2(parallelPort)} {}

uint8_t SystemBoard::in(uint16_t port)
{
    if (port == kSystemBoardSetup)
        return setup_;
    if (port == kAdapterSetup)
        return adapterSetup_;
    return inSetup() ? pos_[port - kPosBase] : 0xFF;
}

void SystemBoard::out(uint16_t port, uint8_t value)
{
    if (port == kSystemBoardSetup)
        setup_ = value;
    else if (port == kAdapterSetup)
        adapterSetup_ = value;
    else if (inSetup() && port - kPosBase >= 2)
        pos_[port - kPosBase] = value;
}

} // namespace qv::machine
