/*
 * Gives the area tests a running application and helpers that speak in image pixels. Mouse helpers
 * convert pixels with onImage, markCorners works through a script, and area() asks the application
 * what is marked. points() reads the image's list directly, so it also shows an outline that is
 * not closed yet.
 */
#pragma once

#include "common/extension.h"
#include "common/properties.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv::test {

using Points = std::vector<POINT>;

class ArzTest : public ::testing::Test, protected RunningApp {
protected:
    static OwnedImage flat(int level = 60)
    {
        // An even ground, so that whatever a tool draws on it can be counted by colour.
        return makeImage<uint8_t>(IMT_GRAY, 200, 120, [level](int, int) { return level; });
    }

    ArzAreaDef area() const
    {
        ArzAreaDef active{};
        SendMessage(frame(), WM_HOSTSERVICE, SVC_GETAREA, toParam(&active));
        return active;
    }

    Points vertices() const { return {area().vertices, area().vertices + area().vertexCount}; }

    /// The list in which the outline tool works.
    Points points() const
    {
        const Image image(activeImage());
        const POINT* first = image.property<POINT*>(PROP_ARZPOINTS).value_or(nullptr);
        return {first, first + image.property<uint16_t>(PROP_ARZPOINTCOUNT).value_or(0)};
    }

    void clickPixels(const Points& pixels)
    {
        for (const POINT each : pixels)
            click(onImage(each.x, each.y));
    }

    // The extra step runs while the button is still down, to look at a drag or to interrupt it.
    void dragPixel(POINT from, POINT to, Step beforeRelease = {})
    {
        drag(onImage(from.x, from.y), onImage(to.x, to.y), std::move(beforeRelease));
    }

    void closeOutline() { click(onImage(100, 60), VK_RBUTTON); }

    void markCorners(const std::string& shape, const RECT& rect)
    {
        // For "Ellipse" the script fills r and then calls QvArzCreateEllipse(r).
        run("r.left=" + std::to_string(rect.left) + "\nr.top=" + std::to_string(rect.top) +
            "\nr.right=" + std::to_string(rect.right) + "\nr.bottom=" + std::to_string(rect.bottom) +
            "\nQvArzCreate" + shape + "(r)");
    }

    template <class Function>
    static Function* entry(const char* name)
    {
        // GetModuleHandle does not load anything, so ARZ.DLL must already be in use.
        return findExport<Function>(GetModuleHandle("ARZ.DLL"), name);
    }
};

} // namespace qv::test
