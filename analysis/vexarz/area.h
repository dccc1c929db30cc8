// Areas of interest as C++ objects. An operation inside one reads:
//
//     const AreaInstance target(image, IMA_READWRITE);
//     LineRuns runs(target);
//     for (int y = 0; y < target.height(); ++y)
//         for (const ArzRun run : runs.of(y))
//             invert(pixelsIn(target.line<Pixel>(y), run));
#pragma once

#include "analysis/vexarz/vexarz.h"
#include "common/image.h"

namespace qv {

/// An area that is destroyed at the end of the scope unless it is taken.
using OwnedArea = Owned<ArzHandle, ARZDESTROY>;

// Each is empty when the shape is not usable or memory has run out.

inline OwnedArea createArea(const RECT& rect, ArzType type = ARZ_RECT)
{
    return OwnedArea(ARZCREATE(&rect, 0, type));
}

inline OwnedArea createArea(const ArzCircleParams& circle)
{
    return OwnedArea(ARZCREATE(&circle, 0, ARZ_CIRCLE));
}

inline OwnedArea createArea(const ArzEllipseParams& ellipse)
{
    return OwnedArea(ARZCREATE(&ellipse, 0, ARZ_ELLIPSE));
}

inline OwnedArea createArea(std::span<const ArzPoint> polygon)
{
    const auto count = static_cast<uint16_t>(std::min<size_t>(polygon.size(), UINT16_MAX));
    return OwnedArea(ARZCREATE(polygon.data(), count, ARZ_POLYGON));
}

/// The answer of a control code, as in `askArea<RECT>(area, ARZC_GETRECT)`; zeros when there is none.
template <class T>
T askArea(ArzHandle area, ArzControl code)
{
    T answer{};
    ARZCONTROL(area, code, 0, 0, &answer);
    return answer;
}

/// An instance restricted to the image's area, open until the end of the scope; false when it could
/// not be opened.
class AreaInstance : public Instance {
public:
    AreaInstance(ImageId image, AccessMode mode) : Instance(ARZIMOPEN(image, mode, nullptr)) {}
    AreaInstance(ImageId image, AccessMode mode, const RECT& rect) : Instance(ARZIMOPEN(image, mode, &rect))
    {
    }
    ~AreaInstance() { ARZIMCLOSE(id()); }
    AreaInstance(const AreaInstance&) = delete;
    AreaInstance& operator=(const AreaInstance&) = delete;

    /// In the instance's coordinates; null when the image has none.
    ArzHandle area() const { return ARZGETHANDLEINST(id()); }
};

/// The runs of any instance's lines, cut to it. Without an area a line is one run over the whole width.
class LineRuns {
public:
    explicit LineRuns(const Instance& instance) : LineRuns(instance, ARZGETHANDLEINST(instance.id())) {}
    LineRuns(const Instance& instance, ArzHandle area)
        : area_(area), lastX_(clampToShort(instance.width() - 1)), height_(instance.height())
    {
    }

    /// From left to right and never empty in themselves; valid until the next call.
    std::span<const ArzRun> of(int y)
    {
        if (y < 0 || y >= height_)
            return {};
        runs_[0] = {0, lastX_};
        const size_t count = area_ ? ARZGETLINE(area_, runs_.data(), static_cast<int16_t>(y)) : 1;
        size_t kept = 0;
        for (const ArzRun run : std::span(runs_).first(count)) {
            const ArzRun cut{std::max<int16_t>(run.first, 0), std::min(run.last, lastX_)};
            if (cut.first <= cut.last)
                runs_[kept++] = cut;
        }
        return std::span(runs_).first(kept);
    }

private:
    ArzHandle area_;
    int16_t lastX_;
    int height_;
    std::array<ArzRun, kMaxLineRuns> runs_;
};

constexpr int lengthOf(ArzRun run)
{
    return run.last - run.first + 1;
}

/// The pixels of a line that one of its `LineRuns` covers; none for a line that could not be had.
template <class Pixel>
std::span<Pixel> pixelsIn(std::span<Pixel> line, ArzRun run)
{
    return line.empty() ? line : line.subspan(run.first, lengthOf(run));
}

} // namespace qv
