/*
 * Combines the bits of a source instance with those of a destination of the same type and stores
 * the result in the destination. TOVMERGE turns the mode into a `combine` function, merge takes
 * the lines in pairs, and mergeLine applies the function in the way the pixel type needs. Only the
 * width and height common to both are touched.
 */
#include "common/image.h"
#include "common/line_pairs.h"
#include "imaging/tovenh/tovenh.h"

namespace qv::enh {
namespace {

/// `combine` works on the bits of two numbers.
template <class Combine>
void mergeLine(const Instance& target, uint8_t* dst, const Instance& source, const uint8_t* src,
               Combine combine)
{
    const int width = std::min(target.width(), source.width());
    if (target.type() == IMT_BILEVEL) {
        // The two lines may start at different bits of their bytes, so bits are paired pixel by
        // pixel. The negations answer -1 or -2, of which `& 1` keeps the lowest bit, 1 or 0.
        for (int x = 0; x < width; ++x) {
            const int bit = target.firstBit() + x;
            setBit(dst, bit, combine(bitAt(dst, bit), bitAt(src, source.firstBit() + x)) & 1);
        }
    } else if (target.type() == IMT_GRAY12) {
        // Only the negations make bits out of none, so only they can leave the 12.
        const int kept = combine(0, 0) ? kMaxGray12 : UINT16_MAX;
        auto* words = reinterpret_cast<uint16_t*>(dst);
        std::transform(words, words + width, reinterpret_cast<const uint16_t*>(src), words,
                       [&](int a, int b) { return combine(a, b) & kept; });
    } else {
        // Other types are combined byte by byte, whatever the bytes stand for, palette indices
        // included. Storing the result keeps its low 8 bits: NAND of 0xF0 and 0x3C gives 0xCF.
        std::transform(dst, dst + lineBytes(target.type(), width), src, dst, combine);
    }
}

template <class Combine>
Status merge(const Instance& target, const Instance& source, const ProgressBlock* block, Combine combine)
{
    return eachLinePair(
        target, source, std::min(target.height(), source.height()), block,
        [&](uint8_t* dst, const uint8_t* src) { mergeLine(target, dst, source, src, combine); });
}

} // namespace
} // namespace qv::enh

using namespace qv;
using namespace qv::enh;

Status TOVMERGE(InstanceId destination, InstanceId source, int16_t mode, const ProgressBlock* progress)
{
    const Instance from(source);
    const Instance to(destination);
    if (!from || !to)
        return IMGERR_BADIMAGE;
    if (from.type() != to.type())
        return IMGERR_BADTYPE;

    switch (mode) {
    case MERGE_COPY:
        return merge(to, from, progress, [](int, int src) { return src; });
    case MERGE_AND:
        return merge(to, from, progress, [](int dst, int src) { return dst & src; });
    case MERGE_OR:
        return merge(to, from, progress, [](int dst, int src) { return dst | src; });
    case MERGE_NAND:
        return merge(to, from, progress, [](int dst, int src) { return ~(dst & src); });
    case MERGE_NOR:
        return merge(to, from, progress, [](int dst, int src) { return ~(dst | src); });
    default:
        // An unknown mode is not refused: the lines are still walked, and each destination value
        // is written back as it was.
        return merge(to, from, progress, [](int dst, int) { return dst; });
    }
}
