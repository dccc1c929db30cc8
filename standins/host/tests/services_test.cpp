/*
 * Drives the host's services as a client would: request() sends WM_HOSTSERVICE to the frame
 * window, and the tests compare its result, the images that the host holds, the screen's pixels
 * and the messages that come back. Clients registered with join() are called in listen(), which
 * appends to the static log and then passes the entry on to heard if that is set. Answers to
 * message boxes and file dialogs are arranged before the request that brings them up.
 * FloatingObject adds a placed bitmap to the same fixture and collects in drops what the host
 * reports through applyObject.
 */
#include "common/host.h"
#include "common/qvstdfil.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dib.h"
#include "platform/kernel/file.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/user/clipboard.h"
#include "standins/host/application.h"
#include "standins/host/files/image_files.h"
#include "testing/application/running_app.h"

#include <cstring>
#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

/// Plays the part of extensions, which hear what the host tells its clients.
class Services : public ::testing::Test, protected RunningApp {
protected:
    // Leaves out lParam, which may point at a block of the sender's and so is handed to heard
    // during the call instead of being stored. The defaulted comparison lets ElementsAre match
    // whole entries.
    struct Heard {
        int16_t client;
        uint16_t message;
        WPARAM wParam;
        bool operator==(const Heard&) const = default;
    };

    // heard is static, while the function that a test puts there may capture that test's locals by
    // reference. Were it left set, a message in a later test would reach variables that are gone.
    ~Services() override { heard = nullptr; }

    // SendMessage returns only after the frame has handled the message, so callers may pass the
    // address of a block on their own stack.
    LRESULT request(HostService service, LPARAM argument = 0) const
    {
        return SendMessage(frame(), WM_HOSTSERVICE, service, argument);
    }

    // Returns the id that the host gave the client. The same id arrives in listen() with each
    // message, so it tells apart clients that share this one callback.
    int16_t join() const
    {
        const ClientRegistration registration{CLIENT_EXTENSION, listen};
        return static_cast<int16_t>(request(SVC_REGISTERCLIENT, toParam(&registration)));
    }

    /// What the clients heard of the kinds that a test is about.
    std::vector<Heard> heardOf(std::initializer_list<uint16_t> messages) const
    {
        // The entries keep the order in which they were heard, which lets the tests check who was
        // told first.
        std::vector<Heard> kept;
        std::ranges::copy_if(log, std::back_inserter(kept), [&](const Heard& entry) {
            return std::ranges::count(messages, entry.message) > 0;
        });
        return kept;
    }

    // Returns the full path of the written file. The image stays the caller's, so a temporary will
    // do when the file alone is of interest.
    std::string savedFile(const OwnedImage& image, const std::string& name) const
    {
        host::writeImageFile(Image(image.get()), scratch / name, "", nullptr);
        return scratch / name;
    }

    // Static because listen() is a plain callback without an object. The fixture doesn't empty it,
    // so a test that reads the log has to clear it first, before its clients join.
    static inline std::vector<Heard> log;
    static inline std::function<void(const Heard&, LPARAM)> heard;

private:
    static LRESULT listen(HWND, int16_t id, int16_t, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        log.push_back({id, message, wParam});
        // The entry is logged before heard sees it. The reference points into the vector and holds
        // only until the log grows, so heard should copy what it wants to keep.
        if (heard)
            heard(log.back(), lParam);
        return 0;
    }
};

TEST_F(Services, AColourChangeReachesEveryClientOnceItsSenderToo)
{
    log.clear();
    const int16_t sender = join();
    const int16_t other = join();
    std::vector<uint16_t> relayedGreens;
    // What lParam points to is read while the message is being handled. It is taken for a
    // ColorBlock, which fits the service that this test sends.
    heard = [&](const Heard& entry, LPARAM lParam) {
        if (entry.message == WM_HOSTSERVICE)
            relayedGreens.push_back(pointerFrom<ColorBlock>(lParam)->green);
    };
    // The values differ from one another, so that a field that lands in the place of another shows
    // up below.
    ColorBlock chosen{10, 20, 30, 4, 50, 1};
    request(SVC_SETFGCOLOR, toParam(&chosen));

    // heardOf() picks by message, not by service. Entries about other services are removed here,
    // since the match below is on the whole list.
    std::erase_if(log, [](const Heard& entry) { return entry.wParam != SVC_SETFGCOLOR; });
    // The order is part of the check: both clients get the relayed request before either gets the
    // notification that follows it. The request itself names no sender, and the client called
    // sender is told like the other one.
    EXPECT_THAT(heardOf({WM_HOSTSERVICE, HOSTN_SERVICE}),
                ElementsAre(Heard{sender, WM_HOSTSERVICE, SVC_SETFGCOLOR},
                            Heard{other, WM_HOSTSERVICE, SVC_SETFGCOLOR},
                            Heard{sender, HOSTN_SERVICE, SVC_SETFGCOLOR},
                            Heard{other, HOSTN_SERVICE, SVC_SETFGCOLOR}));
    // One green for each client: the relayed message carried the block itself and not just the
    // number of the service.
    EXPECT_THAT(relayedGreens, ElementsAre(20, 20));

    ColorBlock foreground{};
    ColorBlock background{};
    request(SVC_GETFGCOLOR, toParam(&foreground));
    request(SVC_GETBGCOLOR, toParam(&background));
    EXPECT_EQ(std::tie(foreground.red, foreground.paletteIndex, foreground.bilevel), std::tuple(10, 4, 1));
    // The background keeps its black, so setting one colour leaves the other alone.
    EXPECT_EQ(std::tie(background.red, background.gray, background.bilevel), std::tuple(0, 0, 0));
}

TEST_F(Services, TheHostAdoptsOnlyImagesThatItDoesNotHoldYet)
{
    const ImageId shown = open(randomImage(IMT_GRAY, 8, 8));
    OwnedImage made = randomImage(IMT_RGB, 5, 4);
    // Noted now because take() below leaves made without its image.
    const ImageId madeId = made.get();

    // Neither an image that already has a window nor an id that names no image is adopted, and the
    // count shows that nothing was added.
    EXPECT_EQ(request(SVC_ADOPTIMAGE, shown.value), 0);
    EXPECT_EQ(request(SVC_ADOPTIMAGE, -1), 0);
    EXPECT_EQ(imageCount(), 1U);

    // take() gives up ownership before the host gets the image. With get() both made and the host
    // would hold themselves responsible for freeing it.
    const LRESULT window = request(SVC_ADOPTIMAGE, made.take().value);
    EXPECT_EQ(handleFrom<HWND>(window), activeWindow());
    EXPECT_EQ(activeImage(), madeId);
    EXPECT_TRUE(Image(madeId).modified());
    EXPECT_TRUE(Image(shown).exists());
}

/// The image windows in the workspace, each for one image.
std::vector<ImageId> shownImages()
{
    // Documents whose window no longer exists are skipped. The rest come in the order of the
    // workspace's list, on which the ElementsAre below relies.
    std::vector<ImageId> shown;
    for (const host::Document& document : host::app().workspace.documents()) {
        if (IsWindow(document.window))
            shown.push_back(document.image().id());
    }
    return shown;
}

// Walks the window tree instead of the list of documents, so that a second window for an image is
// counted even if no document refers to it.
size_t imageWindows()
{
    size_t count = 0;
    const HWND client = host::app().workspace.client;
    for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        count += GetParent(child) == client && GetClassName(child) == "QvImageWindow" ? 1 : 0;
    return count;
}

TEST_F(Services, TheImageThatAConversionOrTestStripsAnswerIsShownOnce)
{
    const ImageId source = open(randomImage(IMT_RGB, 48, 40));
    EXPECT_TRUE(pick({"Image", "Convert To", "Gray Scale"}));
    const ImageId converted = activeImage();
    EXPECT_NE(converted, source);
    EXPECT_EQ(Image(converted).type(), IMT_GRAY);

    // The click on OK has to be arranged first, because the dialog comes up while the menu item is
    // being picked.
    whenDialog([&](HWND dialog) { clickControl(dialog, IDOK); });
    EXPECT_TRUE(pick({"Image", "Test Strips", "Gamma..."}));
    const ImageId strips = activeImage();
    EXPECT_NE(strips, converted);
    EXPECT_TRUE(Image(strips).modified());

    // The list shows that each result has one document, the count that it has one window. A result
    // shown twice would make four of either instead of three.
    EXPECT_THAT(shownImages(), ElementsAre(source, converted, strips));
    EXPECT_EQ(imageWindows(), 3U);
}

TEST_F(Services, TheModulesDirectoryEndsInASeparator)
{
    std::array<char, kMaxPath> directory{};
    request(SVC_GETAPPDIR, toParam(directory.data()));
    // The file name is appended with no separator between, so the paths can agree only if the
    // directory brings its own at the end. nativePath puts the result in the form that scratch
    // uses.
    EXPECT_EQ(nativePath(std::string(directory.data()) + "qvscan.scf"), scratch / "qvscan.scf");
}

TEST_F(Services, AWindowIsOpenedOnceForAnImageAndAsItsFileForFlagOne)
{
    const std::string path = savedFile(randomImage(IMT_GRAY, 6, 5), "shown.tif");
    const ImageId loaded = handleFrom<ImageId>(request(SVC_LOADIMAGE, toParam(path.c_str())));
    // With 1 as the last field the window takes the file's name as its title and the image counts
    // as unchanged. With 0, as in the block further down, it is an untitled image with changes to
    // save.
    const NewWindowBlock asFile{loaded, nullptr, 1};
    const HWND window = handleFrom<HWND>(request(SVC_NEWIMAGEWINDOW, toParam(&asFile)));
    EXPECT_EQ(GetWindowText(window), "shown.tif");
    EXPECT_FALSE(Image(loaded).modified());

    // The image has its window already, so the answer is 0 and the host still holds one image.
    EXPECT_EQ(request(SVC_NEWIMAGEWINDOW, toParam(&asFile)), 0);
    EXPECT_EQ(imageCount(), 1U);
    // take() hands the new image over to the host, which holds it from then on.
    const NewWindowBlock made{randomImage(IMT_GRAY, 2, 2).take(), nullptr, 0};
    EXPECT_THAT(GetWindowText(handleFrom<HWND>(request(SVC_NEWIMAGEWINDOW, toParam(&made)))),
                ::testing::StartsWith("Untitled"));
    EXPECT_TRUE(Image(made.image).modified());
}

TEST_F(Services, ImagesLoadedForACallerAreItsOwnAndFailuresAreTold)
{
    const OwnedImage original = randomImage(IMT_PALETTE, 9, 7);
    const std::string path = savedFile(original, "pal.bmp");
    scratch.write("junk.bmp", "BMnot really");

    for (const HostService service : {SVC_LOADIMAGE, SVC_READIMAGE}) {
        // The caller owns what is loaded, so the image is freed at the end of each round. The
        // count of 0 below confirms that the host has not taken it into the workspace.
        const OwnedImage loaded(handleFrom<ImageId>(request(service, toParam(path.c_str()))));
        ASSERT_TRUE(Image(loaded.get()).exists());
        EXPECT_EQ(bytesOf(loaded.get()), bytesOf(original.get()));
        EXPECT_EQ(Image(loaded.get()).path(), path);
        EXPECT_EQ(imageCount(), 0U);
    }
    const std::string missing = scratch / "missing.tif";
    const std::string junk = scratch / "junk.bmp";
    // Each failure brings up its own message box and also returns its own code. The answers are
    // set one by one, just before the request they belong to.
    answerMessageBox(IDOK, "There is no file");
    EXPECT_EQ(request(SVC_LOADIMAGE, toParam(missing.c_str())), LOAD_NOFILE);
    answerMessageBox(IDOK, "Cannot open");
    EXPECT_EQ(request(SVC_READIMAGE, toParam(junk.c_str())), LOAD_UNREADABLE);
    // A null path is answered with the code alone, so no message box is arranged for it.
    EXPECT_EQ(request(SVC_READIMAGE, 0), LOAD_NOFILE);

    // A gallery that adds many files asks for them to be loaded quietly, one at a time.
    const Library files(LoadLibrary("QVSTDFIL.DLL"));
    const auto setOption = findExport<decltype(STDSETLOADOPTION)>(files.get(), "STDSETLOADOPTION");
    // This path hides the outer one, which is needed again after the loop. The option is set anew
    // before each load, and no message box is answered here: the negative result is all that tells
    // of the failure.
    for (const std::string* path : {&missing, &junk}) {
        setOption(STDLOAD_QUIET);
        EXPECT_LT(request(SVC_LOADIMAGE, toParam(path->c_str())), 0);
    }

    answerFileDialog(path);
    const OwnedImage chosen(handleFrom<ImageId>(request(SVC_OPENIMAGEDLG)));
    EXPECT_EQ(bytesOf(chosen.get()), bytesOf(original.get()));
    answerFileDialog("");
    EXPECT_EQ(request(SVC_OPENIMAGEDLG), LOAD_NOFILE);
    EXPECT_EQ(imageCount(), 0U);
}

TEST_F(Services, AnImageIsSavedBackToItsOwnFile)
{
    const std::string path = savedFile(randomImage(IMT_GRAY, 6, 6, 1), "back.tif");
    const OwnedImage loaded(handleFrom<ImageId>(request(SVC_LOADIMAGE, toParam(path.c_str()))));
    const OwnedImage other = randomImage(IMT_GRAY, 6, 6, 2);
    {
        // The instance lives only in this block, so the image is closed again before it is saved.
        const OpenInstance target(loaded.get(), IMA_READWRITE);
        const std::vector<uint8_t> bytes = bytesOf(other.get());
        // A gray pixel takes one byte and a row is 6 pixels wide, so row y starts at byte 6 * y;
        // row 2, for example, at byte 12.
        for (int y = 0; y < 6; ++y)
            IMPUTLINE(target.id(), clampToShort(y), bytes.data() + 6 * y, IML_NATIVE);
    }
    // Set by hand so that the flag found cleared after saving was cleared by the save.
    Image(loaded.get()).setModified(true);
    EXPECT_EQ(request(SVC_SAVEIMAGE, loaded.get().value), 0);
    EXPECT_FALSE(Image(loaded.get()).modified());
    // Reads the file again instead of asking the loaded image, as only the file can prove that the
    // new pixels were written.
    EXPECT_EQ(bytesOf(host::readImageFile(path, "", nullptr).image.get()), bytesOf(other.get()));

    const OwnedImage pathless = randomImage(IMT_GRAY, 2, 2);
    answerMessageBox(IDOK, "has no file");
    EXPECT_EQ(request(SVC_SAVEIMAGE, pathless.get().value), -1);
}

TEST_F(Services, AnImageIsCopiedToTheClipboardAsADib)
{
    const OwnedImage colours = makeImage<Rgb>(IMT_RGB, 3, 2, [](int x, int y) {
        return Rgb{static_cast<uint8_t>(10 * x), static_cast<uint8_t>(100 + y), 7};
    });
    EXPECT_EQ(request(SVC_COPYIMAGE, colours.get().value), 1);

    ASSERT_TRUE(OpenClipboard(frame()));
    const Locked<uint8_t> dib(GetClipboardData(CF_DIB));
    ASSERT_TRUE(dib);
    // The clipboard's data is plain bytes, so the header is copied into a variable of its own type
    // before its fields are read.
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.items().data(), sizeof header);
    // A DIB of 24 bits has no colour table here, so the pixels follow the header directly. With a
    // positive biHeight the rows are stored from the bottom up, which puts y = 1 first. Pixel x
    // starts at 3 * x, thus 6 for x = 2, and its colour was made as red 20, green 101, blue 7.
    const uint8_t* bottomRow = dib.items().data() + sizeof header;
    EXPECT_EQ(std::tie(header.biWidth, header.biHeight, header.biBitCount), std::tuple(3, 2, 24));
    // Blue, green and red of (2, 1), on the first row that is stored.
    EXPECT_THAT(std::vector(bottomRow + 6, bottomRow + 9), ElementsAre(7, 101, 20));
    CloseClipboard();

    const OwnedImage gray = makeImage<uint8_t>(IMT_GRAY, 2, 1, [](int x, int) { return uint8_t(40 + x); });
    EXPECT_EQ(request(SVC_COPYIMAGE, gray.get().value), 1);
    ASSERT_TRUE(OpenClipboard(frame()));
    const Locked<uint8_t> table(GetClipboardData(CF_DIB));
    // At 8 bits a table of 256 entries of 4 bytes stands between the header and the pixels, so
    // they start 40 + 1024 = 1064 bytes in.
    const uint8_t* pixels = table.items().data() + sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
    EXPECT_THAT(std::vector(pixels, pixels + 2), ElementsAre(40, 41));
    CloseClipboard();
    answerMessageBox(IDOK, "no such image");
    EXPECT_EQ(request(SVC_COPYIMAGE, -1), 0);
}

TEST_F(Services, ChosenFilesComeAsADirectoryAndNamesInQuotesWhereTheyHoldBlanks)
{
    savedFile(randomImage(IMT_GRAY, 2, 2), "with blank.bmp");
    savedFile(randomImage(IMT_GRAY, 2, 2), "plain.bmp");
    const std::string directory = scratch.path();
    // The directory is quoted by the same rule as the names, and whether scratch has a blank in
    // its path depends on the machine.
    const std::string quoted = directory.find(' ') == std::string::npos ? directory : '"' + directory + '"';
    // The caller has to free the block it gets. The text is copied out first; then the lock goes
    // before the block, because locals are destroyed in reverse order.
    const auto chosen = [this] {
        const OwnedGlobal block(handleFrom<HGLOBAL>(request(SVC_SELECTFILES)));
        const Locked<char> text(block.get());
        return text ? std::string(text.items().data()) : "";
    };
    const std::string home = currentDirectory();
    // The answer is a bare name, which is looked up in the current directory. That directory
    // belongs to the whole process, so it is put back before the next choice.
    changeDirectory(directory);
    answerFileDialog("\"with blank.bmp\"");
    EXPECT_EQ(chosen(), quoted + " \"with blank.bmp\"");
    changeDirectory(home);

    // The dialog starts where the latest choice was made.
    answerFileDialog("\"with blank.bmp\" plain.bmp");
    EXPECT_EQ(chosen(), quoted + " \"with blank.bmp\" plain.bmp");

    answerFileDialog("");
    EXPECT_EQ(request(SVC_SELECTFILES), 0);
}

TEST_F(Services, TheAreaRectIsTheAreasBoundsOrTheWholeImage)
{
    RECT rect{};
    EXPECT_EQ(request(SVC_GETAREARECT, toParam(&rect)), 0);
    open(randomImage(IMT_GRAY, 30, 20));
    request(SVC_GETAREARECT, toParam(&rect));
    // Right and bottom are the last column and row inside the area, not one past them: 30 by 20
    // pixels end at 29 and 19.
    EXPECT_EQ(rect, makeRect(0, 0, 29, 19));
    run("qvRect.left=3\nqvRect.top=4\nqvRect.right=12\nqvRect.bottom=9\nQvArzCreateBox(qvRect)");
    request(SVC_GETAREARECT, toParam(&rect));
    EXPECT_EQ(rect, makeRect(3, 4, 12, 9));
}

TEST_F(Services, PaletteAndDisplayChangesAreToldToTheClients)
{
    log.clear();
    const int16_t client = join();
    const ImageId image = open(randomImage(IMT_PALETTE, 4, 4));
    request(SVC_IMAGECHANGED);
    EXPECT_TRUE(Image(image).modified());
    request(SVC_LUTUPDATE);
    SendMessage(activeWindow(), WM_COMMAND, HOSTCMD_REPAINT);
    // The three calls above are judged together: one palette message, then two display messages,
    // in this order and with nothing more of either kind.
    EXPECT_THAT(heardOf({HOSTN_PALETTECHANGED, HOSTN_DISPLAYCHANGED}),
                ElementsAre(Heard{client, HOSTN_PALETTECHANGED, 0}, Heard{client, HOSTN_DISPLAYCHANGED, 0},
                            Heard{client, HOSTN_DISPLAYCHANGED, 0}));
}

TEST_F(Services, MacrosRunFromFilesOrAsStatements)
{
    open(randomImage(IMT_GRAY, 8, 8));
    const std::string path = scratch.write("box.scr", "qvRect.left=1\nqvRect.top=1\nqvRect.right=5\n"
                                                      "qvRect.bottom=5\nQvArzCreateBox(qvRect)\n");
    // Gives a statement and a file at once. The box can only come from the file, so finding it
    // shows that the statement did not keep the file from being run.
    const RunMacroBlock both{"QvArzShow(0)", path.c_str(), -1};
    EXPECT_EQ(request(SVC_RUNMACRO, toParam(&both)), 0);
    EXPECT_THAT(selection(), ::testing::HasSubstr("QvArzCreateBox"));

    const RunMacroBlock unknown{"QvNoSuchThing()", nullptr, -1};
    answerMessageBox(IDOK, "Unknown statement");
    EXPECT_EQ(request(SVC_RUNMACRO, toParam(&unknown)), -1);
}

TEST_F(Services, AStatusTextShowsUntilAnEmptyOneReplacesIt)
{
    const RECT status = windowRect(host::app().status.window);
    // The text is judged by its pixels. The last comparison asks for the very picture from before,
    // so no trace of the longer text may remain.
    const std::vector<COLORREF> plain = pixels(status);
    request(SVC_SHOWSTATUS, toParam("Click to Select, Double Click to Edit."));
    EXPECT_NE(pixels(status), plain);
    request(SVC_SHOWSTATUS, toParam(""));
    EXPECT_EQ(pixels(status), plain);
}

TEST_F(Services, TheMainWindowKeepsAWordForExtensions)
{
    // Offset 2 lies in the extra bytes of the window. Opening and tiling image windows must leave
    // it alone, since the host only keeps it for others.
    SetWindowWord(frame(), 2, 0x5A5A);
    open(randomImage(IMT_GRAY, 4, 4));
    pick({"Window", "Tile"});
    EXPECT_EQ(GetWindowWord(frame(), 2), 0x5A5A);
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

// One call of applyObject. The rectangle is in pixels of the image with right and bottom included,
// and apply is 1 for a drop and 0 when the object is discarded.
struct Drop {
    RECT rect;
    int16_t apply;
    bool operator==(const Drop&) const = default;
};

// Global because the host calls applyObject as a plain function. The fixture's constructor empties
// it, so each test sees its own calls only.
std::vector<Drop> drops;

int16_t applyObject(RECT rect, int16_t apply)
{
    drops.push_back({rect, apply});
    return 0;
}

class FloatingObject : public Services {
protected:
    // An even gray of 60 differs from both the black and the white of the mask, so one pixel tells
    // whether the object or the image is seen there.
    FloatingObject()
    {
        drops.clear();
        open(makeImage<uint8_t>(IMT_GRAY, 120, 80, [](int, int) { return uint8_t{60}; }));
    }

    /// A white bar over a black one: the black lets the image show through.
    bool place(bool transparent)
    {
        // At one bit per pixel a row of 16 takes 2 bytes, and 10 rows take 20. The first 10 bytes
        // are set, which makes rows 0 to 4 white and rows 5 to 9 black.
        std::vector<uint8_t> rows(2 * 10);
        std::fill(rows.begin(), rows.begin() + 2 * 5, uint8_t{0xFF});
        mask_ = OwnedBitmap(CreateBitmap(16, 10, 1, 1, rows.data()));
        const PlaceObjectBlock block{mask_.get(), 0, 0, int16_t(transparent ? 1 : 0), applyObject};
        const bool placed = request(SVC_PLACEOBJECT, toParam(&block)) != 0;
        // Lets pending painting finish, as the tests read the screen right after this returns.
        settle();
        return placed;
    }

    // The block carries only a handle, so the bitmap is kept here to outlive place() and last
    // while the object is dragged about.
    OwnedBitmap mask_;
};

TEST_F(FloatingObject, IsDraggedOverTheImageAndDroppedThere)
{
    ASSERT_TRUE(place(true));
    EXPECT_EQ(pixel(onImage(3, 2)), RGB(255, 255, 255));
    EXPECT_EQ(pixel(onImage(3, 7)), RGB(60, 60, 60));

    drag(onImage(3, 2), onImage(43, 32));
    // The drag goes 40 to the right and 30 down, so the 16 by 10 object that lay at 0, 0 now
    // covers 40 to 55 and 30 to 39.
    EXPECT_THAT(drops, ElementsAre(Drop{makeRect(40, 30, 55, 39), 1}));
    // Both places are gray again: the object is gone after the drop, and applyObject draws nothing
    // into the image itself.
    EXPECT_EQ(pixel(onImage(3, 2)), RGB(60, 60, 60));
    EXPECT_EQ(pixel(onImage(43, 32)), RGB(60, 60, 60));
    EXPECT_EQ(selection(), "QvArzShow(0)\n");
}

TEST_F(FloatingObject, FollowsTheZoomAndTakesAColourMaskByItsWhite)
{
    open(makeImage<uint8_t>(IMT_GRAY, 40, 30, [](int, int) { return uint8_t{60}; }));
    key(VK_ADD, FCONTROL);
    {
        // A bitmap that suits the screen is in colour, unlike the one from place(). The scope ends
        // before the bitmap is passed on, because GDI can't select a bitmap into a second context
        // while it is still in one.
        const WindowContext screen(frame());
        mask_ = OwnedBitmap(CreateCompatibleBitmap(screen, 16, 10));
        const BitmapContext paint(mask_.get());
        fillRect(paint, rectAt(0, 0, 16, 10), RGB(0, 0, 0));
        // White covers columns 4 to 11. Of the points tested below, column 2 therefore shows the
        // image while 5 and 11 show the object.
        fillRect(paint, rectAt(4, 0, 8, 10), RGB(255, 255, 255));
    }
    const PlaceObjectBlock block{mask_.get(), 0, 0, 1, applyObject};
    ASSERT_EQ(request(SVC_PLACEOBJECT, toParam(&block)), 1);
    settle();
    EXPECT_EQ(pixel(onImage(2, 5)), RGB(60, 60, 60));
    EXPECT_EQ(pixel(onImage(5, 5)), RGB(255, 255, 255));
    EXPECT_EQ(pixel(onImage(11, 9)), RGB(255, 255, 255));

    drag(onImage(5, 5), onImage(15, 12));
    // The object moved by 10 and 7 pixels of the image. The zoom affects how far the pointer
    // travels on the screen, not the numbers reported.
    EXPECT_THAT(drops, ElementsAre(Drop{makeRect(10, 7, 25, 16), 1}));
}

TEST_F(FloatingObject, AnOpaqueOneHidesTheImageUntilEscDiscardsIt)
{
    ASSERT_TRUE(place(false));
    // The same point shows gray when the object is transparent; here the mask's black covers it.
    EXPECT_EQ(pixel(onImage(3, 7)), RGB(0, 0, 0));
    key(VK_ESCAPE);
    // Discarding is reported too, with an empty rectangle and apply 0, so that the owner learns
    // that its object is gone.
    EXPECT_THAT(drops, ElementsAre(Drop{{}, 0}));
    EXPECT_EQ(pixel(onImage(3, 7)), RGB(60, 60, 60));
}

TEST_F(FloatingObject, ItsOwnerMayTakeItAwayAndItsImageEndsIt)
{
    ASSERT_TRUE(place(true));
    request(SVC_CANCELOBJECT);
    settle();
    EXPECT_EQ(pixel(onImage(3, 2)), RGB(60, 60, 60));
    // An owner that cancels the object itself is not called back, in contrast to the close below,
    // which it could not know of.
    EXPECT_TRUE(drops.empty());

    ASSERT_TRUE(place(true));
    SendMessage(activeWindow(), WM_CLOSE);
    EXPECT_THAT(drops, ElementsAre(Drop{{}, 0}));
    // The only image was closed, so there is nothing left to place an object on and the service
    // answers 0.
    EXPECT_FALSE(place(true));
}

} // namespace
} // namespace qv::test

namespace qv::test {
namespace {

TEST_F(Services, ANewProfileListsTheFormatsThatCanBeWrittenAndKeepsAChosenList)
{
    const std::string profile = scratch / "qvwin.ini";
    EXPECT_EQ(GetPrivateProfileString("FORMATS", "BMP", "", profile), "fmtbmp.dll");
    EXPECT_EQ(GetPrivateProfileString("BMP", "Ext", "", profile), "*.bmp");
    EXPECT_EQ(GetPrivateProfileString("GIF", "Options", "", profile), "16 16 16 0 0 0 0 0");
    EXPECT_EQ(GetPrivateProfileString("TIFF", "Ext", "", profile), "*.tif");

    // The list is replaced on disk and then read by a fresh start. The standard formats are not
    // added to a list that is there already, so Mine stays the only key.
    scratch.write("qvwin.ini", "[FORMATS]\nMine=fmtgif.dll\n");
    restart();
    EXPECT_THAT(profileKeys("FORMATS", profile), ElementsAre("Mine"));
}

} // namespace
} // namespace qv::test
