// The board part of a computer without a frame grabber: the driver never opens, so the framework gives
// every export its closed answer.
#include "acquisition/grabbers/framework/board.h"

namespace qv::grabbers {
namespace {

class NoBoard final : public Board {
public:
    Numbering numbering() const override { return Numbering::Older; }
    int16_t open() override { return ACQOPEN_NOBOARD; }
    void close() override {}
    int16_t control(int16_t /*code*/, int16_t /*value*/, void* /*data*/, bool /*query*/) override
    {
        return -1;
    }
    std::string_view name() const override { return {}; }
    FrameSize frameSize() const override { return {}; }
    void getLine(int /*x*/, int /*y*/, int /*count*/, void* /*buffer*/) override {}
    int16_t errorMessage(char* /*buffer*/) override { return 0; }
};

} // namespace

Board& board()
{
    static NoBoard none;
    return none;
}

} // namespace qv::grabbers
