#include "standins/libraries/vexop/pairing.h"

#include "common/vexop.h"

namespace qv::op {
namespace {

template <class Visit>
void forSharedRuns(std::span<const ArzRun> ours, std::span<const ArzRun> theirs, Visit visit)
{
    for (const ArzRun one : ours) {
        for (const ArzRun other : theirs) {
            const ArzRun shared{std::max(one.first, other.first), std::min(one.last, other.last)};
            if (shared.first <= shared.last)
                visit(shared);
        }
    }
}

} // namespace

FailureNote failures;

Status Pairing::check() const
{
    if (!target_ || (operand_ && !*operand_))
        return IMGERR_BADIMAGE;
    return !operand_ || WorkingLines::converts(operand_->type(), workingTypeOf(target_)) ? IMG_OK
                                                                                         : IMGERR_BADTYPE;
}

Status Pairing::walk(const ProgressBlock* block, AccessMode mode, const RunVisitor& visit) const
{
    const PixelType working = workingTypeOf(target_);
    const Instance& operand = operand_ ? *operand_ : target_;
    WorkingLines ours(target_, working);
    WorkingLines theirs(operand, working);
    if (operand.image().id() == target_.image().id() && operand.rect() != target_.rect())
        theirs.freeze();

    LineRuns ourRuns(target_);
    LineRuns theirRuns(operand);
    const int height = std::min(target_.height(), operand.height());
    Progress progress(block, height - 1);
    const AtScopeEnd announce([&] {
        if (mode != IMA_READ)
            target_.send(IMC_DATACHANGED, 1);
    });
    for (int y = 0; y < height; ++y) {
        if (progress.cancelledAt(y))
            return IMGERR_CANCELLED;
        uint8_t* line = ours.read(y);
        const uint8_t* other = operand_ ? theirs.read(y) : line;
        forSharedRuns(ourRuns.of(y), theirRuns.of(y), [&](ArzRun run) {
            const size_t offset = lineBytes(working, run.first);
            visit(line + offset, other + offset, static_cast<size_t>(lengthOf(run)) * channels());
            if (mode != IMA_READ)
                ours.store(y, run);
        });
    }
    return IMG_OK;
}

} // namespace qv::op

Status OPTAKEFAILURE()
{
    return qv::op::failures.take();
}
