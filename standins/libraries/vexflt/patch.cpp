/*
 * Carries pixels between image instances and OpenCV matrices, and runs neighbourhood filters over
 * them in bands. filterBands reads a Patch with a margin, lets the filter compute it, cuts the
 * margin off and hands the rows to writeRows, which converts them and changes only what lies in
 * the target's area. Source and target may be the same, so the writing lags one band behind the
 * reading. The note in `failures` is shared by the exports that go through runFilter and is
 * collected by FLTTAKEFAILURE.
 */
#include "standins/libraries/vexflt/patch.h"

#include "analysis/vexarz/area.h"
#include "common/vexflt.h"

#include <cstring>

namespace qv::flt {
namespace {

constexpr int kLeastBandHeight = 128;
constexpr uint8_t kLeastWhite = 128;

int matrixTypeOf(PixelType type)
{
    // Indexed by the pixel type, so the order must follow that enumeration. Bilevel pixels take a
    // byte each while in a matrix.
    constexpr std::array kTypes{CV_8UC1, CV_8UC1, CV_8UC1, CV_8UC3, CV_16UC1, CV_32FC1};
    return kTypes.at(type);
}

cv::Mat storable(const cv::Mat& rows, PixelType type)
{
    cv::Mat stored = rows;
    if (rows.type() != matrixTypeOf(type))
        rows.convertTo(stored, matrixTypeOf(type));
    // The conversion saturates at the limits of 16 bits, which lets through values above the
    // 12-bit maximum.
    if (type == IMT_GRAY12)
        stored = cv::min(stored, kMaxGray12);
    return stored;
}

void writeRun(const Instance& target, uint8_t* line, const uint8_t* row, ArzRun run)
{
    if (target.type() == IMT_BILEVEL) {
        for (int x = run.first; x <= run.last; ++x)
            setBit(line, target.firstBit() + x, row[x] >= kLeastWhite);
        return;
    }
    // Rows start at the instance's left edge, so the same byte offset fits both the row and the
    // line.
    const size_t offset = lineBytes(target.type(), run.first);
    std::memcpy(line + offset, row + offset, lineBytes(target.type(), lengthOf(run)));
}

} // namespace

FailureNote failures;

Status checkSource(const Instance& source, Bilevel bilevel)
{
    if (!source)
        return IMGERR_BADIMAGE;
    if (source.type() == IMT_BILEVEL && bilevel == Bilevel::Refused)
        return IMGERR_BADTYPE;
    return source.type() == IMT_PALETTE && source.image().palette() != kGrayPalette ? IMGERR_BADTYPE : IMG_OK;
}

FloatRange levelsOf(const Instance& instance)
{
    if (instance.type() == IMT_FLOAT)
        return instance.image().range();
    return {0, instance.type() == IMT_GRAY12 ? kMaxGray12 : 255.0};
}

Patch::Patch(const Image& image, const RECT& rect, int margin)
{
    const RECT grown =
        makeRect(rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin);
    // Near the image's edge the margin is cut short instead of being filled.
    const OpenInstance source(image.id(), IMA_READ, inclusiveOverlap(grown, image.rect()).value_or(grown));
    if (!source)
        throw std::bad_alloc();

    pixels.create(source.height(), source.width(), matrixTypeOf(source.type()));
    for (int y = 0; y < source.height(); ++y)
        IMGETLINE(source.id(), clampToShort(y), pixels.ptr(y),
                  source.type() == IMT_BILEVEL ? IML_BYTES : IML_NATIVE);
    // The margin actually read may be smaller than asked for: with a margin of 3, a left edge at
    // 10 gives x = 3, but one at 1 gives x = 1.
    inner = {rect.left - source.rect().left, rect.top - source.rect().top, inclusiveWidth(rect),
             inclusiveHeight(rect)};
}

void writeRows(const Instance& target, int top, const cv::Mat& rows)
{
    if (rows.empty())
        return;
    const cv::Mat stored = storable(rows, target.type());
    LineRuns runs(target);
    for (int row = 0; row < stored.rows; ++row) {
        // Samples outside these runs keep their values, although they were computed.
        for (const ArzRun run : runs.of(top + row))
            writeRun(target, target.line<uint8_t>(top + row).data(), stored.ptr(row), run);
    }
    target.send(IMC_DATACHANGED, 1);
}

Status filterBands(const Instance& source, const Instance& target, const Neighbourhood& filter,
                   const ProgressBlock* block)
{
    if (const Status status = checkSource(source, filter.bilevel))
        return status;

    // Four times the reach limits the rows read twice to half a band, and makes the band above
    // contain the whole upper margin of the next.
    const int bandHeight = std::max(kLeastBandHeight, 4 * filter.reach);
    const RECT& rect = source.rect();
    Progress progress(block, source.height() - 1);

    // A band is written only once the next has been read, which must see its neighbours as they were.
    cv::Mat unwritten;
    int top = 0;
    for (; top < source.height(); top += unwritten.rows) {
        // A cancel drops the waiting band, but the bands already written stay in the target.
        if (progress.cancelledAt(top))
            return IMGERR_CANCELLED;
        const int bottom = std::min<int>(rect.top + top + bandHeight - 1, rect.bottom);
        const Patch band(source.image(), makeRect(rect.left, rect.top + top, rect.right, bottom),
                         filter.reach);
        writeRows(target, top - unwritten.rows, unwritten);
        // Near the inner edges of the margin the filter saw repeated pixels instead of real ones,
        // so those results are cut away.
        unwritten = filter.compute(band.pixels)(band.inner);
    }
    writeRows(target, top - unwritten.rows, unwritten);
    return IMG_OK;
}

} // namespace qv::flt

Status FLTTAKEFAILURE()
{
    return qv::flt::failures.take();
}
