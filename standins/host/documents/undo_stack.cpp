#include "standins/host/documents/undo_stack.h"

#include <numeric>

namespace qv::host {
namespace {

constexpr size_t kMostSteps = 20;
/// The latest step is kept whatever its size.
constexpr size_t kMostBytes = size_t{64} << 20;

} // namespace

void UndoStack::remember(const Image& image, const RECT& rect, std::string_view title,
                         const DisplayLut* table)
{
    const Status status = guarded([&] {
        const OpenInstance source(image.id(), IMA_READ,
                                  inclusiveOverlap(rect, image.rect()).value_or(RECT{}));
        if (!source)
            return IMGERR_NOMEMORY;
        makeRoomFor(source.pitch() * source.height());

        Step step{std::string(title), source.rect(), {},
                  image.palette(),    image.range(), table ? std::optional(*table) : std::nullopt};
        step.pixels.reserve(source.pitch() * source.height());
        for (int y = 0; y < source.height(); ++y) {
            const std::span<const uint8_t> line = source.line<uint8_t>(y);
            step.pixels.insert(step.pixels.end(), line.begin(), line.end());
        }
        steps_.push_back(std::move(step));
        return IMG_OK;
    });
    if (status != IMG_OK)
        steps_.clear();
}

void UndoStack::finish(const Image& image)
{
    if (!empty() && steps_.back().table == image.displayLut())
        steps_.back().table.reset();
}

void UndoStack::setLatestRecorded(bool recorded)
{
    if (!empty())
        steps_.back().recorded = recorded;
}

Status UndoStack::undo(const Image& image)
{
    const Step& step = steps_.back();
    const OpenInstance target(image.id(), IMA_READWRITE, step.rect);
    if (!target)
        return IMGERR_NOMEMORY;

    for (int y = 0; y < target.height(); ++y)
        IMPUTLINE(target.id(), clampToShort(y), &step.pixels[y * target.pitch()], IML_NATIVE);
    image.setPalette(step.palette);
    image.setRange(step.range);
    if (step.table)
        image.setDisplayLut(*step.table);
    steps_.pop_back();
    return IMG_OK;
}

void UndoStack::makeRoomFor(size_t bytes)
{
    const auto add = [](size_t sum, const Step& step) { return sum + step.pixels.size(); };
    while (!empty() && (steps_.size() >= kMostSteps ||
                        std::accumulate(steps_.begin(), steps_.end(), bytes, add) > kMostBytes))
        steps_.pop_front();
}

} // namespace qv::host
