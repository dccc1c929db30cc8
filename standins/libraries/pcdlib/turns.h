#pragma once

namespace qv::pcdlib {

struct Place {
    int x;
    int y;
};

/// Where a pixel that lies at (x, y) of a picture turned by quarter turns counter-clockwise lies in the
/// picture as it was, `width` by `height`.
constexpr Place unturned(int x, int y, int width, int height, int turns)
{
    switch (turns % 4) {
    case 0:
        return {x, y};
    case 1:
        return {width - 1 - y, x};
    case 2:
        return {width - 1 - x, height - 1 - y};
    default:
        return {y, height - 1 - x};
    }
}

} // namespace qv::pcdlib
