/*
 * Converts images between colour models and moves single channels in and out of them. Transforming
 * and merging rewrite the target's samples run by run, while extracting derives a new gray image
 * line by line. All three check their model and channel numbers first, because these later serve
 * as indices, and leave the conversion of pixels to `convertTriples`.
 */
#include "common/palettes.h"
#include "common/vexop.h"
#include "imaging/tovconv/new_image.h"
#include "standins/libraries/vexop/colour_models.h"
#include "standins/libraries/vexop/pairing.h"

namespace qv::op {
namespace {

bool isChannel(int model, int channel)
{
    return isColourModel(model) && channel >= 0 && channel < 3;
}

std::span<Triple> triplesOf(std::span<uint8_t> samples)
{
    // Views the same bytes as pixels without copying, so writes reach the samples passed in. The
    // run must hold whole pixels; a remainder would be dropped.
    return {reinterpret_cast<Triple*>(samples.data()), samples.size() / sizeof(Triple)};
}

Status suitability(const Instance& instance, bool coloured)
{
    // An unusable instance is reported ahead of a wrong type.
    if (!instance)
        return IMGERR_BADIMAGE;
    return coloured ? IMG_OK : IMGERR_BADTYPE;
}

Status transform(const Pairing& pixels, int from, int to, const ProgressBlock* block)
{
    if (!isColourModel(from) || !isColourModel(to))
        return IMGERR_BADARG;
    if (const Status status = suitability(pixels.target(), pixels.target().type() == IMT_RGB))
        return status;
    return pixels.changeRuns<uint8_t>(block, [&](std::span<uint8_t> samples, const uint8_t*) {
        const std::span<Triple> run = triplesOf(samples);
        // Source and destination may be the same run, since each pixel is read whole before it is
        // written.
        convertTriples(run.data(), to, run.data(), from, run.size());
    });
}

ImageId extract(const Instance& source, int imageModel, int channelModel, int channel,
                const ProgressBlock* block)
{
    if (!isColourModel(imageModel) || !isChannel(channelModel, channel))
        return ImageId{IMGERR_BADARG};
    // The working type counts here, not the instance's own type as in the other two operations,
    // since the source is just read.
    if (const Status status = suitability(source, workingTypeOf(source) == IMT_RGB))
        return ImageId{status};

    return conv::deriveImage(source, IMT_GRAY, kGrayPalette, [&](const Instance& target) {
        WorkingLines colours(source, IMT_RGB);
        LineRuns runs(source);
        // As wide as the image, so that `x` indexes source, converted pixels and levels alike.
        std::vector<Triple> converted(source.width());
        Progress progress(block, source.height() - 1);
        for (int y = 0; y < source.height(); ++y) {
            if (progress.cancelledAt(y))
                return IMGERR_CANCELLED;
            const auto* pixels = reinterpret_cast<const Triple*>(colours.read(y));
            const std::span<uint8_t> levels = target.line<uint8_t>(y);
            for (const ArzRun run : runs.of(y)) {
                convertTriples(&converted[run.first], channelModel, &pixels[run.first], imageModel,
                               lengthOf(run));
                for (int x = run.first; x <= run.last; ++x)
                    levels[x] = converted[x][channel];
            }
        }
        return IMG_OK;
    });
}

/// A source of any type but RGB is read as gray; RGB gives its gray.
Status merge(const Pairing& pixels, int model, int channel, const ProgressBlock* block)
{
    if (!isChannel(model, channel))
        return IMGERR_BADARG;
    if (const Status status = suitability(pixels.target(), pixels.target().type() == IMT_RGB))
        return status;
    if (const Status status = pixels.check())
        return status;
    return pixels.changeRuns<uint8_t>(block, [&](std::span<uint8_t> samples, const uint8_t* source) {
        const std::span<Triple> run = triplesOf(samples);
        const auto* levels = reinterpret_cast<const Rgb*>(source);
        // The target goes into the model, has one channel replaced and comes back. Both
        // conversions round to bytes, so the other channels may shift slightly. With `CM_RGB` the
        // pixels are merely copied, and a gray of 80 in channel 0 turns (10, 20, 30) into (80, 20,
        // 30).
        convertTriples(run.data(), model, run.data(), CM_RGB, run.size());
        for (size_t i = 0; i < run.size(); ++i)
            run[i][channel] = grayOf(levels[i]);
        convertTriples(run.data(), CM_RGB, run.data(), model, run.size());
    });
}

} // namespace
} // namespace qv::op

using namespace qv::op;

Status OPCMTRANSFORM(InstanceId instance, int16_t fromModel, int16_t toModel, const ProgressBlock* progress)
{
    return failures.run([&] { return transform(Pairing(instance), fromModel, toModel, progress); });
}

ImageId OPCHANNELEXTRACT(InstanceId instance, int16_t imageModel, int16_t channelModel, int16_t channel,
                         const ProgressBlock* progress)
{
    return failures.run(
        [&] { return extract(qv::Instance(instance), imageModel, channelModel, channel, progress); });
}

Status OPCHANNELMERGE(InstanceId target, int16_t /*reserved*/, InstanceId source, int16_t channelModel,
                      int16_t channel, const ProgressBlock* progress)
{
    return failures.run([&] { return merge(Pairing(target, source), channelModel, channel, progress); });
}
