/*
 * Checks how the host answers an extension that registers a callback and sends service requests to
 * the frame window. The fixture plays the extension: join registers listen, and listen forwards
 * notifications to the static listener that a test installs. A listener may send requests itself,
 * which then run in the middle of the notification, and several tests examine what the host
 * reports at that moment.
 */
#include "common/host.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

/// Plays the part of an extension.
class Protocol : public ::testing::Test, protected RunningApp {
protected:
    using Listener = std::function<void(int16_t id, uint16_t message, WPARAM wParam)>;

    // The tests' listeners capture local variables by reference, and those are gone by now.
    // Clearing the static member before the base class destructors run keeps a notification during
    // shutdown from reaching them.
    ~Protocol() override { listener = nullptr; }

    LRESULT request(HostService service, LPARAM argument = 0) const
    {
        return SendMessage(frame(), WM_HOSTSERVICE, service, argument);
    }

    void join() const
    {
        const ClientRegistration registration{CLIENT_EXTENSION, listen};
        request(SVC_REGISTERCLIENT, toParam(&registration));
    }

    // It is static because listen is a plain function that receives no pointer to the fixture.
    static inline Listener listener;

private:
    static LRESULT listen(HWND, int16_t id, int16_t, uint16_t message, WPARAM wParam, LPARAM)
    {
        if (listener)
            listener(id, message, wParam);
        return 0;
    }
};

// Two clients share one callback. The first notification makes a nested request and unregisters
// both clients, relying on the second id following the first. One entry in the list therefore
// shows that the nested request was not announced, that the second client was skipped, and that
// the later request found nobody to tell.
TEST_F(Protocol, AServiceRequestedInsideANotificationIsNotAnnounced)
{
    join();
    join();
    std::vector<WPARAM> announced;
    listener = [&](int16_t id, uint16_t message, WPARAM service) {
        if (message != HOSTN_SERVICE)
            return;
        announced.push_back(service);
        request(SVC_GETACTIVEWINDOW);
        request(SVC_UNREGISTERCLIENT, id);
        request(SVC_UNREGISTERCLIENT, id + 1);
    };
    request(SVC_GETACTIVEIMAGE);
    request(SVC_GETACTIVEIMAGE);
    EXPECT_THAT(announced, ::testing::ElementsAre(SVC_GETACTIVEIMAGE));
}

TEST_F(Protocol, AClosingImageIsStillActiveButOutOfTheList)
{
    join();
    std::vector<std::pair<ImageId, LRESULT>> seen;
    // The second image is active when the first one's window is closed. During the notification
    // the first is reported as active, while the list already counts only one image.
    listener = [&](int16_t, uint16_t message, WPARAM) {
        ImageListBlock list;
        if (message == HOSTN_IMAGESCHANGED)
            seen.emplace_back(handleFrom<ImageId>(request(SVC_GETACTIVEIMAGE)),
                              request(SVC_GETIMAGELIST, toParam(&list)));
    };
    const ImageId first = open(randomImage(IMT_GRAY, 4, 4));
    const HWND window = activeWindow();
    const ImageId second = open(randomImage(IMT_GRAY, 4, 4));
    SendMessage(window, WM_CLOSE);

    EXPECT_THAT(seen, ::testing::ElementsAre(std::pair(first, 1)));
    EXPECT_FALSE(Image(first).exists());
    EXPECT_EQ(activeImage(), second);
}

TEST_F(Protocol, UndoingAChangeThatHadNoStatementIsNotRecorded)
{
    open(randomImage(IMT_GRAY, 4, 4));
    // The drawing is an undo step made through services, so no statement stands for it. The first
    // undo takes back QvFltPhase and is recorded; the second takes back the drawing and leaves no
    // line.
    const std::string recording = record([&] {
        run("QvFltSobel()");
        const UndoBlock drawing{"Draw", {0, 0, 1, 1}};
        request(SVC_UNDOBEGIN, toParam(&drawing));
        request(SVC_UNDOEND);
        settle();
        run("QvFltPhase()\nQvWsUndo(0)\nQvWsUndo(0)");
    });
    EXPECT_EQ(recording, "QvFltSobel()\nQvFltPhase()\nQvWsUndo(0)\n");
}

TEST_F(Protocol, AnImageTooManyIsRefusedAndDestroyed)
{
    for (size_t i = 0; i < kMaxOpenImages; ++i)
        open(randomImage(IMT_GRAY, 2, 2));
    // take() gives up ownership of the image, so the host has to destroy it even though it refuses
    // the window.
    const NewWindowBlock block{randomImage(IMT_GRAY, 2, 2).take()};
    answerMessageBox(IDOK, "No more than 40 images");
    EXPECT_EQ(request(SVC_NEWIMAGEWINDOW, toParam(&block)), 0);
    EXPECT_FALSE(Image(block.image).exists());
}

TEST_F(Protocol, AnAreaThatAnExtensionSetsIsTheOneItGetsBack)
{
    open(randomImage(IMT_GRAY, 30, 20));
    DisplayRectBlock bounds{};
    request(SVC_GETDISPLAYRECT, toParam(&bounds));
    EXPECT_EQ(bounds.rect, makeRect(0, 0, 29, 19));

    // The corner at x = 40 lies outside the 30 pixel wide image. The vertices come back unchanged,
    // while the bounds are cut to the last column, 29. Rectangles here include their right and
    // bottom edges.
    const std::array<POINT, 3> corners{{{2, 3}, {40, 3}, {9, 12}}};
    ArzAreaDef area{0, ARZSHAPE_POLYGON, {}, corners.data(), 3};
    request(SVC_SETAREA, toParam(&area));
    request(SVC_SELECTAREASHAPE, MAKELONG(ARZSHAPE_BOX, 0));
    request(SVC_GETAREA, toParam(&area));
    request(SVC_GETDISPLAYRECT, toParam(&bounds));
    EXPECT_TRUE(std::ranges::equal(std::span(area.vertices, area.vertexCount), corners));
    EXPECT_EQ(bounds.rect, makeRect(2, 3, 29, 12));

    request(SVC_SELECTAREASHAPE, ARZSHAPE_CLEAR);
    EXPECT_EQ(selection(), "QvArzShow(0)\n");
}

} // namespace
} // namespace qv::test
