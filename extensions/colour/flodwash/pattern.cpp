/*
 * Reads the chosen pattern through the host and serves it as an endless tile. load() hands out a
 * pattern when its image opened with a type that colourAt() can decode, and levelAt() reduces the
 * same pixel to its mean.
 */
#include "extensions/colour/flodwash/pattern.h"

#include "extensions/colour/flodwash/fill_options.h"
#include "extensions/colour/flodwash/hsv.h"
#include "extensions/kit/services.h"

#include <algorithm>

namespace qv::flodwash {

std::unique_ptr<Pattern> Pattern::load()
{
    const std::string path = patternPath();
    if (path.empty())
        return nullptr;
    const auto answer = static_cast<int16_t>(kit::request(SVC_READIMAGE, toParam(path.c_str())));
    if (answer <= 0)
        return nullptr;
    auto pattern = std::make_unique<Pattern>(OwnedImage(handleFrom<ImageId>(answer)));
    const PixelType type = pattern->lines_.type();
    // Other types would end in the default branch of colourAt(), which takes a line as gray bytes.
    const bool readable = type == IMT_GRAY || type == IMT_PALETTE || type == IMT_RGB;
    return pattern->usable() && readable ? std::move(pattern) : nullptr;
}

// lines_ opens image_, and the periods read lines_, so the order in which the members are declared
// matters.
Pattern::Pattern(OwnedImage image)
    : image_(std::move(image)),
      lines_(image_.get(), IMA_READ),
      periodX_(std::max(1, lines_.width() - 1)),
      periodY_(std::max(1, lines_.height() - 1))
{
    if (lines_ && lines_.type() == IMT_PALETTE)
        palette_ = lines_.image().palette();
}

Rgb Pattern::colourAt(int x, int y) const
{
    // A width of 3 gives the period 2, so x = 5 reads column 1; a negative x would index before
    // the line.
    const int column = x % periodX_;
    const int row = y % periodY_;
    switch (lines_.type()) {
    case IMT_RGB: {
        const std::span<const Rgb> line = lines_.line<const Rgb>(row);
        return line.empty() ? Rgb{} : line[column];
    }
    case IMT_PALETTE: {
        const std::span<const uint8_t> line = lines_.line<const uint8_t>(row);
        return line.empty() ? Rgb{} : palette_[line[column]];
    }
    default: {
        const std::span<const uint8_t> line = lines_.line<const uint8_t>(row);
        return qv::rgbOf(line.empty() ? 0 : line[column]);
    }
    }
}

int Pattern::levelAt(int x, int y) const
{
    return intensityOf(colourAt(x, y));
}

} // namespace qv::flodwash
