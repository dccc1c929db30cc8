/*
 * Draws the counted objects in two windows: one fills each object's runs of pixels, scaled to the
 * client area, and the other sets a dot for each object at two of its measures. Both read the
 * shared counting in `app().panels.objects` afresh at each paint and keep no copy of the objects.
 * With nothing to show they return early, which leaves the background that `Panel::procedure` has
 * filled before.
 */
#include "standins/host/panels/object_panels.h"

#include "standins/host/application.h"

namespace qv::host {
namespace {

constexpr SIZE kClientSize{256, 256};
constexpr int kMargin = 8;
constexpr int kDot = 2;
constexpr COLORREF kObjectColours[] = {RGB(200, 0, 0),   RGB(0, 150, 0),   RGB(0, 0, 220),  RGB(200, 140, 0),
                                       RGB(150, 0, 150), RGB(0, 150, 150), RGB(90, 90, 90), RGB(120, 60, 0)};

RECT insideMargins(const RECT& client)
{
    return makeRect(client.left + kMargin, client.top + kMargin, client.right - kMargin,
                    client.bottom - kMargin);
}

} // namespace

ObjectMapPanel::ObjectMapPanel() : Panel("Objects", kClientSize) {}

void ObjectMapPanel::paint(HDC dc, const RECT& client) const
{
    const ObjectCounting& counting = app().panels.objects;
    // The image is looked up by its number at each paint; when the lookup gives null, nothing is
    // drawn.
    const Document* document =
        counting.imageNumber() ? app().workspace.numbered(*counting.imageNumber()) : nullptr;
    if (!document)
        return;
    const Image image = document->image();
    const RECT area = insideMargins(client);
    // The smaller ratio fits the whole image and keeps its proportions: 512 by 256 pixels in an
    // area of 240 by 240 are drawn 240 by 120, at the top left.
    const double scale =
        std::min(double(widthOf(area)) / image.width(), double(heightOf(area)) / image.height());
    const auto at = [&](double pixels) { return static_cast<int>(pixels * scale); };
    size_t number = 0;
    for (const CountedObject& object : counting.objects()) {
        // The eight colours come round again, so the ninth object is as red as the first.
        const COLORREF colour = kObjectColours[number++ % std::size(kObjectColours)];
        for (const RowRun& row : object.runs) {
            // `last` is inclusive, so the right edge is scaled from `last + 1`, the same number
            // that gives the next pixel its left edge; neighbours meet without a gap.
            const int left = area.left + at(row.run.first);
            const int top = area.top + at(row.y);
            // At least a pixel each, however small the scale.
            const int right = std::max(area.left + at(row.run.last + 1), left + 1);
            const int bottom = std::max(area.top + at(row.y + 1), top + 1);
            fillRect(dc, makeRect(left, top, right, bottom), colour);
        }
    }
}

ScatterPanel::ScatterPanel(int across, int down)
    : Panel("Scattergram", kClientSize), across_(across), down_(down)
{
}

void ScatterPanel::paint(HDC dc, const RECT& client) const
{
    const std::vector<CountedObject>& objects = app().panels.objects.objects();
    if (objects.empty())
        return;
    const auto rangeOf = [&](int measure) {
        // The range must not be empty, which the return above ensures. The result holds whole
        // objects, so the measure is read out of them again.
        const auto [low, high] = std::ranges::minmax(objects, {}, [&](const CountedObject& object) {
            return object.values[static_cast<size_t>(measure)];
        });
        return std::pair(low.values[static_cast<size_t>(measure)], high.values[static_cast<size_t>(measure)]);
    };
    const auto [left, right] = rangeOf(across_);
    const auto [bottom, top] = rangeOf(down_);
    const RECT area = insideMargins(client);
    // With `length - 1` the highest value falls on the last pixel: 4 between 2 and 6 over 240
    // pixels lands at 119. When all values are equal the division would be by zero, so they go to
    // the middle.
    const auto place = [](double value, double low, double high, int from, int length) {
        return from +
               static_cast<int>(high > low ? (value - low) / (high - low) * (length - 1) : length / 2.0);
    };
    for (const CountedObject& object : objects) {
        const int x =
            place(object.values[static_cast<size_t>(across_)], left, right, area.left, widthOf(area));
        // Window rows count downwards, so the place is taken off the last row and high values end
        // up at the top.
        const int y = area.bottom - 1 -
                      (place(object.values[static_cast<size_t>(down_)], bottom, top, 0, heightOf(area)));
        fillRect(dc, makeRect(x - kDot, y - kDot, x + kDot + 1, y + kDot + 1), RGB(0, 0, 0));
    }
}

} // namespace qv::host
