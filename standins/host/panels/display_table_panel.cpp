/*
 * Plots the active image's display table afresh at each paint, as one black curve or as three
 * coloured ones, and leaves the panel empty when no image is open.
 */
#include "standins/host/panels/display_table_panel.h"

#include "standins/host/application.h"
#include "standins/host/panels/measured_values.h"

namespace qv::host {
namespace {

constexpr SIZE kClientSize{272, 272};
constexpr int kMargin = 8;

} // namespace

DisplayTablePanel::DisplayTablePanel() : Panel("Display Table", kClientSize) {}

void DisplayTablePanel::paint(HDC dc, const RECT& client) const
{
    const Document* document = app().workspace.active();
    if (!document)
        return;
    const DisplayLut table = document->image().displayLut();
    // Three equal tables would cover one another, so they are drawn as a single channel.
    const bool colour = table.red != table.green || table.red != table.blue;
    ChannelValues values{.channels = colour ? 3 : 1};
    for (const GrayLut* channel : {&table.red, &table.green, &table.blue})
        values.values.insert(values.values.end(), channel->begin(), channel->end());
    // All three tables were appended in turn; for a single channel this cuts off the green and
    // blue copies and keeps the red third.
    values.values.resize(kIdentityLut.size() * values.channels);
    const RECT plot = makeRect(client.left + kMargin, client.top + kMargin, client.right - kMargin,
                               client.bottom - kMargin);
    plotChannels(dc, plot, values, {0, 255, 0, 255}, false);
}

} // namespace qv::host
