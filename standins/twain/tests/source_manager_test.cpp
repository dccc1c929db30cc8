// The Source Manager over SANE's test backend, called as TWAIN applications call it, with every picture
// compared to the one that libsane delivers to the test directly.
#include "platform/gdi/dib.h"
#include "standins/twain/tests/session.h"
#include "testing/driver/dialog_driver.h"
#include "testing/read_back.h"
#include "testing/sane/sane_pictures.h"
#include "testing/scratch.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace qv::test {
namespace {

// The source dialog's fields.
constexpr int kDepth = 101, kResolution = 102, kFeeder = 103, kPages = 104;

/// A container as the test reads it: its form, item type, items, current and default entries.
struct Container {
    // Decides how `items` and `current` are to be read: a range stores its minimum, maximum and
    // step in `items`, the other forms store their values.
    TW_UINT16 form = 0;
    TW_UINT16 type = 0;
    std::vector<uint32_t> items;
    // An index into the items for an enumeration, but the value itself for a range. One-values and
    // arrays leave it 0.
    uint32_t current = 0;
    bool operator==(const Container&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `Container`. Without it a failed comparison would print raw bytes.
void PrintTo(const Container& c, std::ostream* out)
{
    *out << "form " << c.form << " type " << c.type << " current " << c.current << " items";
    for (const uint32_t item : c.items)
        *out << ' ' << item;
}

// Bytes that one item takes in a container's list. Types outside the 16-bit ones named here count
// as 4 bytes, which holds for `TWTY_FIX32` and the 32-bit integers.
size_t sizeOf(TW_UINT16 type)
{
    return type == TWTY_UINT16 || type == TWTY_INT16 || type == TWTY_BOOL ? 2 : 4;
}

// Copies the container out of the block by byte offsets, so the result stays valid after the block
// is freed. The item type in the first two bytes must be read first, because it sets the width of
// the items that follow.
Container read(HGLOBAL block, TW_UINT16 form)
{
    Container c{.form = form};
    const Locked<uint8_t> bytes(block);
    const uint8_t* at = bytes.items().data();
    std::memcpy(&c.type, at, 2);
    // Narrow items fill the low half of a zeroed value and are not sign-extended: a 16-bit -1
    // reads as 0xFFFF, which the expected values must match.
    const auto item = [&](size_t offset) {
        uint32_t value = 0;
        std::memcpy(&value, at + offset, sizeOf(c.type));
        return value;
    };
    uint32_t count = 0;
    switch (form) {
    case TWON_ONEVALUE:
        c.items = {item(4)};
        break;
    case TWON_RANGE:
        c.items = {item(4), item(8), item(12)}; // minimum, maximum, step
        // Offset 16, between the step and this value, is passed over.
        c.current = item(20);
        break;
    case TWON_ENUMERATION:
        std::memcpy(&count, at + 4, 4);
        // An index, not a value: with the items black and white, gray and RGB, a 1 here means
        // gray.
        std::memcpy(&c.current, at + 8, 4);
        // The list is packed by item size: item 2 of a 16-bit enumeration lies at 16 + 2 * 2 = 20,
        // that of a 32-bit one at 24.
        for (uint32_t i = 0; i < count; ++i)
            c.items.push_back(item(16 + i * sizeOf(c.type)));
        break;
    case TWON_ARRAY:
        std::memcpy(&count, at + 4, 4);
        for (uint32_t i = 0; i < count; ++i)
            c.items.push_back(item(8 + i * sizeOf(c.type)));
        break;
    }
    return c;
}

// Asks for a capability and gives nothing if the source refuses, in which case the reason can
// still be fetched with `session.condition()`.
std::optional<Container> get(TwainSession& session, TW_UINT16 cap, TW_UINT16 message = MSG_GET)
{
    TW_CAPABILITY capability{cap};
    if (session(DG_CONTROL, DAT_CAPABILITY, message, &capability) != TWRC_SUCCESS)
        return std::nullopt;
    const Container c = read(capability.hContainer, capability.ConType);
    // The source allocates the container and the application frees it. `read` has released its
    // lock by then and `c` is a copy.
    GlobalFree(capability.hContainer);
    return c;
}

/// Sets a one-value, answering the condition.
TW_UINT16 set(TwainSession& session, TW_UINT16 cap, TW_UINT16 type, uint32_t value)
{
    const HGLOBAL block = GlobalAlloc(GHND, sizeof(TW_ONEVALUE));
    {
        // The inner scope ends the lock before the block goes to the source.
        const Locked<TW_ONEVALUE> one(block);
        *one = {type, value};
    }
    TW_CAPABILITY capability{cap, TWON_ONEVALUE, block};
    const TW_UINT16 answer = session(DG_CONTROL, DAT_CAPABILITY, MSG_SET, &capability);
    // For MSG_SET the block remains the application's, so it is freed whether the value was taken
    // or refused.
    GlobalFree(block);
    // The condition is asked for only after a failure, and before another call could replace it.
    return answer == TWRC_SUCCESS ? TWCC_SUCCESS : session.condition();
}

// A whole number as a TW_FIX32 read in one piece: the whole part is the low 16 bits and the
// fraction the high 16, so 300 with no fraction is simply 300. Holds for 0 to 32767.
constexpr uint32_t fix(int whole)
{
    return static_cast<uint32_t>(whole);
}

// A `TwainSession` is made inside the test body, so it closes its source and manager before these
// members are destroyed. The driver goes before the backend, in reverse order of declaration.
class SourceManagerTest : public ::testing::Test {
protected:
    SaneTestBackend backend;
    DialogDriver driver;
};

TEST_F(SourceManagerTest, ListsTheDevicesOpensThemByNameAndKeepsItsOrder)
{
    TwainSession session;
    ASSERT_TRUE(session.loaded());
    TW_IDENTITY identity;
    // The Source Manager is loaded but not opened yet, so the request comes out of sequence. The
    // condition is asked of the manager, as there is no source to ask.
    EXPECT_EQ(session(DG_CONTROL, DAT_IDENTITY, MSG_GETFIRST, &identity, false), TWRC_FAILURE);
    EXPECT_EQ(session.condition(false), TWCC_SEQERROR);
    ASSERT_EQ(session.openManager(), TWRC_SUCCESS);
    EXPECT_NE(TW_UINT32{session.application.Id}, 0U);
    EXPECT_EQ(session.openManager(), TWRC_FAILURE);

    std::vector<std::string> names;
    // The first round asks for the first device and later rounds for the next. An answer other
    // than success ends the list.
    for (TW_UINT16 message = MSG_GETFIRST;
         session(DG_CONTROL, DAT_IDENTITY, message, &identity, false) == TWRC_SUCCESS;
         message = MSG_GETNEXT) {
        names.emplace_back(identity.ProductName);
        EXPECT_STREQ(identity.Manufacturer, "Noname");
        EXPECT_EQ(TW_UINT32{identity.SupportedGroups}, DG_SUPPORTED);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"test:0", "test:1"}));
    ASSERT_EQ(session(DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &identity, false), TWRC_SUCCESS);
    EXPECT_STREQ(identity.ProductName, "test:0");

    EXPECT_EQ(session.openSource("scanner:9"), TWRC_FAILURE);
    EXPECT_EQ(session.condition(false), TWCC_NODS);
    // An empty name leaves the zeroed product name as it is, and the manager then opens the
    // default source and fills in its identity.
    ASSERT_EQ(session.openSource(""), TWRC_SUCCESS);
    EXPECT_STREQ(session.source.ProductName, "test:0");
    EXPECT_NE(TW_UINT32{session.source.Id}, 0U);
    // A separate identity, because `openSource` would clear `session.source` and with it the Id
    // needed to close the source that is open.
    TW_IDENTITY again{};
    std::strcpy(again.ProductName, "test:0");
    EXPECT_EQ(session(DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &again, false), TWRC_FAILURE);
    EXPECT_EQ(session.condition(false), TWCC_MAXCONNECTIONS);

    HWND parent = session.parent();
    // The manager refuses to close while a source is open. The same call succeeds below, once the
    // source is closed.
    EXPECT_EQ(session(DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parent, false), TWRC_FAILURE);
    EXPECT_EQ(session.condition(false), TWCC_SEQERROR);
    EXPECT_EQ(session.closeSource(), TWRC_SUCCESS);
    EXPECT_EQ(session(DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parent, false), TWRC_SUCCESS);
    // The manager was closed by a direct call, which leaves this Id set. Clearing it keeps the
    // session's destructor from closing the manager a second time.
    session.application.Id = 0;
}

TEST_F(SourceManagerTest, LetsThePersonChooseASource)
{
    TwainSession session;
    ASSERT_EQ(session.openManager(), TWRC_SUCCESS);
    TW_IDENTITY identity{};
    // The handler must be in place before the call, which returns only when the person has
    // answered the dialog.
    driver.whenDialog([&](HWND dialog) {
        driver.savePicture("pictures/twain_select_source.png", dialog);
        driver.choose(dialog, 100, "test:1");
        driver.clickControl(dialog, IDOK);
    });
    ASSERT_EQ(session(DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &identity, false), TWRC_SUCCESS);
    EXPECT_STREQ(identity.ProductName, "test:1");
    driver.whenDialog([&](HWND dialog) { driver.clickControl(dialog, IDCANCEL); });
    EXPECT_EQ(session(DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &identity, false), TWRC_CANCEL);
    // Confirming the dialog made the chosen device the default, and cancelling the second dialog
    // leaves that choice standing.
    ASSERT_EQ(session(DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &identity, false), TWRC_SUCCESS);
    EXPECT_STREQ(identity.ProductName, "test:1");
}

TEST_F(SourceManagerTest, OffersItsCapabilitiesFromTheDevicesOptions)
{
    TwainSession session;
    ASSERT_EQ(session.openManager(), TWRC_SUCCESS);
    ASSERT_EQ(session.openSource(), TWRC_SUCCESS);
    struct Case {
        TW_UINT16 cap;
        Container offered;
    };
    for (const Case& c : {
             // The last number of an enumeration is the index of its current item, here 1 for
             // `TWPT_GRAY`, while the last one of a range is the value itself, 50 dpi. The
             // transfer count 0xFFFF is -1 in 16 bits.
             Case{ICAP_PIXELTYPE, {TWON_ENUMERATION, TWTY_UINT16, {TWPT_BW, TWPT_GRAY, TWPT_RGB}, 1}},
             Case{ICAP_XFERMECH, {TWON_ENUMERATION, TWTY_UINT16, {TWSX_NATIVE, TWSX_FILE, TWSX_MEMORY}, 0}},
             Case{ICAP_IMAGEFILEFORMAT, {TWON_ENUMERATION, TWTY_UINT16, {TWFF_TIFF, TWFF_BMP}, 0}},
             Case{ICAP_PIXELFLAVOR, {TWON_ENUMERATION, TWTY_UINT16, {TWPF_CHOCOLATE, TWPF_VANILLA}, 0}},
             Case{CAP_FEEDERENABLED, {TWON_ONEVALUE, TWTY_BOOL, {0}}},
             Case{CAP_FEEDERLOADED, {TWON_ONEVALUE, TWTY_BOOL, {0}}},
             Case{CAP_AUTOFEED, {TWON_ONEVALUE, TWTY_BOOL, {1}}},
             Case{ICAP_PLANARCHUNKY, {TWON_ONEVALUE, TWTY_UINT16, {TWPC_CHUNKY}}},
             Case{CAP_XFERCOUNT, {TWON_ONEVALUE, TWTY_INT16, {0xFFFF}}},
             Case{CAP_EXTENDEDCAPS, {TWON_ARRAY, TWTY_UINT16, {}}},
             Case{ICAP_UNITS, {TWON_ONEVALUE, TWTY_UINT16, {TWUN_INCHES}}},
             Case{ICAP_XRESOLUTION, {TWON_RANGE, TWTY_FIX32, {fix(1), fix(1200), fix(1)}, fix(50)}},
             Case{ICAP_YRESOLUTION, {TWON_RANGE, TWTY_FIX32, {fix(1), fix(1200), fix(1)}, fix(50)}},
         }) {
        EXPECT_EQ(get(session, c.cap), c.offered) << "capability " << c.cap;
    }
    // MSG_GETCURRENT answers with a one-value in place of the enumeration, so gray appears as an
    // item and `current` stays 0.
    EXPECT_EQ(get(session, ICAP_PIXELTYPE, MSG_GETCURRENT),
              (Container{TWON_ONEVALUE, TWTY_UINT16, {TWPT_GRAY}}));
    // An unknown capability gives no container, and the condition must be read before the next
    // call to learn why.
    EXPECT_EQ(get(session, 0x7777), std::nullopt);
    EXPECT_EQ(session.condition(), TWCC_BADCAP);
}

TEST_F(SourceManagerTest, TakesTheValuesItOffersAndRefusesTheOthers)
{
    TwainSession session;
    ASSERT_EQ(session.openManager(), TWRC_SUCCESS);
    ASSERT_EQ(session.openSource(), TWRC_SUCCESS);
    struct Case {
        TW_UINT16 cap, type;
        uint32_t value;
        TW_UINT16 condition;
    };
    // The order matters: the cases are set one after another in one session, and the accepted ones
    // come last so that their values are there for the checks below. The second case offers a
    // valid pixel type in a wrong item type, which is refused as well.
    for (const Case& c : {
             Case{ICAP_PIXELTYPE, TWTY_UINT16, 7, TWCC_BADVALUE},
             Case{ICAP_PIXELTYPE, TWTY_INT32, TWPT_RGB, TWCC_BADVALUE},
             Case{ICAP_XRESOLUTION, TWTY_FIX32, fix(5000), TWCC_BADVALUE},
             Case{ICAP_UNITS, TWTY_UINT16, 1, TWCC_BADVALUE},
             Case{ICAP_PLANARCHUNKY, TWTY_UINT16, TWPC_PLANAR, TWCC_BADVALUE},
             Case{CAP_XFERCOUNT, TWTY_INT16, 0, TWCC_BADVALUE},
             Case{CAP_FEEDERLOADED, TWTY_BOOL, 1, TWCC_BADPROTOCOL},
             Case{0x7777, TWTY_UINT16, 1, TWCC_BADCAP},
             Case{ICAP_PIXELTYPE, TWTY_UINT16, TWPT_RGB, TWCC_SUCCESS},
             Case{ICAP_XRESOLUTION, TWTY_FIX32, fix(300), TWCC_SUCCESS},
             Case{CAP_FEEDERENABLED, TWTY_BOOL, 1, TWCC_SUCCESS},
         }) {
        EXPECT_EQ(set(session, c.cap, c.type, c.value), c.condition) << "capability " << c.cap;
    }
    // Index 2 in the list of pixel types, which is RGB.
    EXPECT_EQ(get(session, ICAP_PIXELTYPE)->current, 2U);
    // Only the horizontal resolution was set to 300. The vertical one follows it.
    EXPECT_EQ(get(session, ICAP_YRESOLUTION)->current, fix(300));
    EXPECT_EQ(get(session, CAP_FEEDERENABLED)->items, std::vector<uint32_t>{1});

    ASSERT_EQ(session.enable(), TWRC_SUCCESS);
    // An enabled source refuses to negotiate a capability unless it was listed in
    // `CAP_EXTENDEDCAPS` beforehand, which the rest of this test does.
    EXPECT_EQ(set(session, ICAP_XFERMECH, TWTY_UINT16, TWSX_MEMORY), TWCC_SEQERROR);
    ASSERT_EQ(session.disable(), TWRC_SUCCESS);
    // Room for the array's head and one 16-bit item.
    const HGLOBAL block = GlobalAlloc(GHND, sizeof(TW_ARRAY) + 2);
    {
        const Locked<uint8_t> bytes(block);
        const TW_ARRAY head{TWTY_UINT16, 1};
        std::memcpy(bytes.items().data(), &head, sizeof head);
        // The single item, the number of the capability to allow, directly follows the head.
        std::memcpy(bytes.items().data() + sizeof head, &ICAP_XFERMECH, 2);
    }
    TW_CAPABILITY extended{CAP_EXTENDEDCAPS, TWON_ARRAY, block};
    EXPECT_EQ(session(DG_CONTROL, DAT_CAPABILITY, MSG_SET, &extended), TWRC_SUCCESS);
    GlobalFree(block);
    ASSERT_EQ(session.enable(), TWRC_SUCCESS);
    // The same request that was out of sequence above is now taken in the enabled state.
    EXPECT_EQ(set(session, ICAP_XFERMECH, TWTY_UINT16, TWSX_MEMORY), TWCC_SUCCESS);
    EXPECT_EQ(get(session, ICAP_XFERMECH)->current, 2U);
    EXPECT_EQ(session.disable(), TWRC_SUCCESS);
}

TEST_F(SourceManagerTest, KeepsFramesAndResolutionsBeyondSanesRangeAtItsEnds)
{
    TwainSession session;
    ASSERT_EQ(session.openManager(), TWRC_SUCCESS);
    ASSERT_EQ(session.openSource(), TWRC_SUCCESS);
    // Changes only the right edge of the current frame and reads the layout back, so the result is
    // the edge that the source kept and not the one asked for.
    const auto rightEdgeAfterSetting = [&](TW_INT16 inches) {
        TW_IMAGELAYOUT layout{};
        EXPECT_EQ(session(DG_IMAGE, DAT_IMAGELAYOUT, MSG_GET, &layout), TWRC_SUCCESS);
        layout.Frame.Right = {inches, 0};
        EXPECT_EQ(session(DG_IMAGE, DAT_IMAGELAYOUT, MSG_SET, &layout), TWRC_SUCCESS);
        EXPECT_EQ(session(DG_IMAGE, DAT_IMAGELAYOUT, MSG_GET, &layout), TWRC_SUCCESS);
        return std::pair{layout.Frame.Right.Whole, layout.Frame.Right.Frac};
    };
    const auto widest = rightEdgeAfterSetting(1000);
    EXPECT_GT(widest.first, 0);
    // 30000 inches are 762000 mm, while SANE's fixed point, with 16 bits of fraction, ends just
    // below 32768. 1000 inches are 25400 mm and still fit, so both requests must end at the same
    // device limit.
    EXPECT_EQ(rightEdgeAfterSetting(30000), widest) << "millimetres beyond SANE's fixed point";

    // 65537 dpi would wrap to 1 dpi in SANE's fixed point; it is beyond the device and refused.
    ASSERT_EQ(session.enable(), TWRC_SUCCESS);
    const HWND dialog = findDialog("test:0");
    driver.fillIn(dialog, kResolution, "65537");
    driver.clickControl(dialog, IDOK);
    // The source announces no picture: `nextNotice` runs out of messages and gives MSG_NULL where
    // a started scan gives MSG_XFERREADY.
    EXPECT_EQ(session.nextNotice(), MSG_NULL);
    EXPECT_EQ(session.disable(), TWRC_SUCCESS);
}

// The transfers.

enum class Mechanism { Native, Memory, Tiff, Bmp };
// Indexed by `Mechanism`, so the order must follow the enumeration.
constexpr const char* kMechanismNames[] = {"native", "memory", "tiff", "bmp"};

// One sort of picture described twice: `pixelType` and `depth` for the scan through TWAIN, `mode`
// and `saneDepth` for the direct scan it is compared with. Both must describe the same picture.
struct Kind {
    const char* name;
    TW_UINT16 pixelType;
    const char* depth; ///< chosen in the source's dialog, or null for what the pixel type gives
    const char* mode;
    int saneDepth;
};

// The backend has no mode of its own for this here: it is gray at a depth of 1 bit.
constexpr Kind kBlackAndWhite{"bw", TWPT_BW, nullptr, "Gray", 1};
constexpr Kind kGray{"gray", TWPT_GRAY, nullptr, "Gray", 8};
constexpr Kind kColour{"rgb", TWPT_RGB, nullptr, "Color", 8};
// Three samples of 1 bit give 2 * 2 * 2 = 8 colours. The pixel type alone would give 8 bits a
// sample, so the depth is chosen in the dialog.
constexpr Kind kEightColours{"rgb1", TWPT_RGB, "1", "Color", 1};
constexpr Kind kDeepGray{"gray16", TWPT_GRAY, "16", "Gray", 16};

struct Transfer {
    Mechanism mechanism;
    Kind kind;
};

// Decodes a packed bitmap, whose header, colour table and rows follow each other in one block,
// into colours from the top left. The block remains the caller's to free.
std::vector<Rgb> coloursOfDib(HGLOBAL block, int& width, int& height)
{
    const Locked<uint8_t> bytes(block);
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes.items().data(), sizeof header);
    width = header.biWidth;
    height = header.biHeight;
    // A count of 0 in the header means a full table, such as 2 entries for 1 bit or 256 for 8.
    // Bitmaps of 24 bits have none here.
    const size_t tableSize =
        header.biBitCount <= 8 ? (header.biClrUsed ? header.biClrUsed : 1U << header.biBitCount) : 0;
    const uint8_t* table = bytes.items().data() + sizeof header;
    const uint8_t* bits = table + 4 * tableSize;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits take 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes and not 15.
    const size_t stride = (static_cast<size_t>(width) * header.biBitCount + 31) / 32 * 4;
    EXPECT_EQ(bytes.items().size(), sizeof header + 4 * tableSize + stride * static_cast<size_t>(height));
    std::vector<Rgb> colours;
    // A positive height means that the bottom row is stored first, so reading starts with the last
    // one.
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = bits + stride * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x) {
            if (header.biBitCount == 24) {
                // Stored as blue, green, red.
                colours.push_back({row[3 * x + 2], row[3 * x + 1], row[3 * x]});
                continue;
            }
            const size_t bit = static_cast<size_t>(x) * header.biBitCount;
            // The leftmost pixel sits in the highest bits. For pixel 10 of a 1-bit row, `bit` is
            // 10: byte 1, shifted right by 8 - 1 - 2 = 5, masked with 1. At 8 bits the shift is 0
            // and the mask 255.
            const unsigned index =
                (row[bit / 8] >> (8 - header.biBitCount - bit % 8)) & ((1U << header.biBitCount) - 1);
            const uint8_t* entry = table + 4 * index;
            colours.push_back({entry[2], entry[1], entry[0]});
        }
    }
    return colours;
}

class SourceTransferTest : public SourceManagerTest, public ::testing::WithParamInterface<Transfer> {
protected:
    /// Opens the source with the pixel type, enables it, and scans through its dialog.
    void scan(TwainSession& session, const Kind& kind, const std::function<void(HWND)>& inDialog = {})
    {
        // A failed assertion leaves only this method, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(session.openManager(), TWRC_SUCCESS);
        ASSERT_EQ(session.openSource(), TWRC_SUCCESS);
        // Has to come before enabling, after which the source refuses the setting.
        ASSERT_EQ(set(session, ICAP_PIXELTYPE, TWTY_UINT16, kind.pixelType), TWCC_SUCCESS);
        ASSERT_EQ(session.enable(), TWRC_SUCCESS);
        const HWND dialog = findDialog("test:0");
        ASSERT_TRUE(dialog);
        if (kind.depth)
            driver.choose(dialog, kDepth, kind.depth);
        // The same resolution as in `expected`, otherwise the two pictures would differ in size.
        driver.fillIn(dialog, kResolution, "40");
        // Runs after the common fields are filled in and before OK, so a test can add to them or
        // override them.
        if (inDialog)
            inDialog(dialog);
        driver.clickControl(dialog, IDOK);
        ASSERT_EQ(session.nextNotice(), MSG_XFERREADY);
    }

    static SanePicture expected(const Kind& kind)
    {
        // Scans directly through SANE with the options that the TWAIN side should arrive at.
        return scanWithSane(
            {{"mode", kind.mode}, {"depth", std::to_string(kind.saneDepth)}, {"resolution", "40"}});
    }
};

TEST_P(SourceTransferTest, DeliversTheBackendsPictureAndEndsWithNothingPending)
{
    const auto [mechanism, kind] = GetParam();
    // Taken before the session opens the source, so the two scans do not overlap.
    const SanePicture picture = expected(kind);
    TwainSession session;
    ASSERT_NO_FATAL_FAILURE(scan(session, kind));

    TW_IMAGEINFO info;
    ASSERT_EQ(session(DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info), TWRC_SUCCESS);
    EXPECT_EQ(info.ImageWidth, picture.width);
    EXPECT_EQ(info.ImageLength, picture.height);
    EXPECT_EQ(info.SamplesPerPixel, picture.samples);
    EXPECT_EQ(info.BitsPerSample[0], picture.bits);
    EXPECT_EQ(info.XResolution.Whole, 40);
    // With three samples the type is RGB even at 1 bit each. With one sample the bit depth decides
    // between black and white and gray.
    EXPECT_EQ(info.PixelType, kind.pixelType == TWPT_RGB ? TWPT_RGB
                              : picture.bits == 1        ? TWPT_BW
                                                         : TWPT_GRAY);

    int width = 0, height = 0;
    std::vector<Rgb> colours;
    ScratchDirectory files;
    if (mechanism == Mechanism::Native) {
        TW_UINT32 handle = 0;
        ASSERT_EQ(session(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle), TWRC_XFERDONE);
        // The 32-bit result carries a 16-bit global handle in its low half. The bitmap is the
        // application's to free once its colours are copied.
        colours = coloursOfDib(HGLOBAL{static_cast<uint16_t>(handle)}, width, height);
        GlobalFree(HGLOBAL{static_cast<uint16_t>(handle)});
    } else if (mechanism == Mechanism::Memory) {
        TW_SETUPMEMXFER setup;
        ASSERT_EQ(session(DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &setup), TWRC_SUCCESS);
        // The smallest buffer allowed holds exactly one row.
        EXPECT_EQ(setup.MinBufSize, picture.bytesPerRow);
        std::vector<uint8_t> buffer(setup.Preferred), rows;
        TW_UINT16 answer = TWRC_SUCCESS;
        uint32_t last = 0;
        // TWRC_SUCCESS means that more strips follow, TWRC_XFERDONE comes with the last one, which
        // still carries rows and is checked and kept like the others.
        while (answer == TWRC_SUCCESS) {
            // The flags say that the application owns the memory and passes a plain pointer, not a
            // handle.
            TW_IMAGEMEMXFER strip{.Memory = {TWMF_APPOWNS | TWMF_POINTER, setup.Preferred, buffer.data()}};
            answer = session(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &strip);
            ASSERT_TRUE(answer == TWRC_SUCCESS || answer == TWRC_XFERDONE);
            EXPECT_EQ(strip.BytesPerRow, picture.bytesPerRow);
            // `rows` does not hold this strip yet, so its length gives the number of rows received
            // before it.
            EXPECT_EQ(strip.YOffset, rows.size() / picture.bytesPerRow);
            EXPECT_EQ(strip.BytesWritten, strip.Rows * strip.BytesPerRow);
            rows.insert(rows.end(), buffer.begin(), buffer.begin() + strip.BytesWritten);
            last = strip.Rows;
        }
        // A full strip has as many rows as fit the buffer. Fewer in the last one shows that the
        // source reports what it wrote and not the buffer's size.
        EXPECT_LT(last, setup.Preferred / picture.bytesPerRow) << "the last strip is short";
        std::vector<uint8_t> want = picture.bytes;
        if (picture.bits == 1 && picture.samples == 1)
            for (uint8_t& byte : want)
                byte = static_cast<uint8_t>(~byte); // 0 is black, as the pixel flavour says
        // The inversion also turned the unused bits at the end of each row, which are expected as
        // 0. For a width with remainder 3, 0xFF00 >> 3 ends in 0xE0 and keeps the upper 3 bits.
        // Remainder 0 must be left out, as the mask would then be 0 and erase 8 real pixels.
        if (picture.bits == 1 && picture.samples == 1 && picture.width % 8)
            for (size_t y = 0; y < static_cast<size_t>(picture.height); ++y)
                want[(y + 1) * picture.bytesPerRow - 1] &=
                    static_cast<uint8_t>(0xFF00 >> (picture.width % 8));
        EXPECT_TRUE(rows == want);
        // Raw bytes were compared here, which also covers 16-bit samples. Width, height and
        // colours were not filled in, so the checks below would fail.
        return;
    } else {
        TW_SETUPFILEXFER setup;
        const std::string path = files / (mechanism == Mechanism::Tiff ? "page.tif" : "page.bmp");
        std::strcpy(setup.FileName, path.c_str());
        setup.Format = mechanism == Mechanism::Tiff ? TWFF_TIFF : TWFF_BMP;
        // Name and format are settled first, which is why the transfer itself takes no data.
        ASSERT_EQ(session(DG_CONTROL, DAT_SETUPFILEXFER, MSG_SET, &setup), TWRC_SUCCESS);
        ASSERT_EQ(session(DG_IMAGE, DAT_IMAGEFILEXFER, MSG_GET, nullptr), TWRC_XFERDONE);
        // A reader independent of the source's own file writer.
        const ReadPicture file = readWithImageMagick(path);
        width = file.width;
        height = file.height;
        colours = file.colours();
    }
    EXPECT_EQ(width, picture.width);
    EXPECT_EQ(height, picture.height);
    EXPECT_TRUE(colours == expectedColours(picture));

    // Ends the picture just transferred and tells how many still wait. It comes before disabling
    // the source.
    TW_PENDINGXFERS pending;
    ASSERT_EQ(session(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_SUCCESS);
    EXPECT_EQ(pending.Count, 0);
    EXPECT_EQ(session.disable(), TWRC_SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(
    Mechanisms, SourceTransferTest,
    ::testing::Values(Transfer{Mechanism::Native, kBlackAndWhite}, Transfer{Mechanism::Native, kGray},
                      Transfer{Mechanism::Native, kColour}, Transfer{Mechanism::Native, kEightColours},
                      Transfer{Mechanism::Memory, kBlackAndWhite}, Transfer{Mechanism::Memory, kGray},
                      Transfer{Mechanism::Memory, kColour}, Transfer{Mechanism::Memory, kDeepGray},
                      Transfer{Mechanism::Tiff, kBlackAndWhite}, Transfer{Mechanism::Tiff, kGray},
                      Transfer{Mechanism::Tiff, kColour}, Transfer{Mechanism::Tiff, kEightColours},
                      Transfer{Mechanism::Bmp, kBlackAndWhite}, Transfer{Mechanism::Bmp, kGray},
                      Transfer{Mechanism::Bmp, kColour}),
    [](const auto& info) {
        // Gives names such as `native_rgb1`. They must be unique within the suite and keep to
        // letters, digits and underscores.
        return std::string(kMechanismNames[static_cast<int>(info.param.mechanism)]) + "_" +
               info.param.kind.name;
    });

// A plain TEST_F on the parameterized fixture, so GetParam must not be called here. Samples of 16
// bits are delivered through memory only in the list above.
TEST_F(SourceTransferTest, RefusesANativeBitmapOfDeepSamples)
{
    TwainSession session;
    ASSERT_NO_FATAL_FAILURE(scan(session, kDeepGray));
    TW_UINT32 handle = 0;
    EXPECT_EQ(session(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle), TWRC_FAILURE);
    EXPECT_EQ(session.condition(), TWCC_BADVALUE);
    TW_PENDINGXFERS pending;
    // The refused picture is still pending, so it is dropped with a reset and not ended as a
    // completed transfer.
    EXPECT_EQ(session(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending), TWRC_SUCCESS);
    EXPECT_EQ(session.disable(), TWRC_SUCCESS);
}

TEST_F(SourceTransferTest, TheFeederDeliversThePagesAskedForOrAllItHolds)
{
    // An empty page field asks for everything in the feeder, which holds 10 pages in the test
    // backend. Each round has its own session, closed before the next one opens.
    for (const auto& [pages, count] : {std::pair{"3", 3}, std::pair{"", 10}}) {
        TwainSession session;
        ASSERT_NO_FATAL_FAILURE(scan(session, kGray, [&](HWND dialog) {
            driver.choose(dialog, kFeeder, "Automatic Document Feeder");
            driver.fillIn(dialog, kPages, pages);
            driver.savePicture("pictures/twain_source_dialog.png", dialog);
            expectTidyLayout(dialog);
        }));
        int transferred = 0;
        // Starts at 1 so that the first page is fetched. Each MSG_ENDXFER then stores a new count,
        // and a value other than 0 means another page. The assertions leave the loop on failure,
        // when the count might never reach 0.
        for (TW_PENDINGXFERS pending{1}; pending.Count != 0; ++transferred) {
            TW_UINT32 handle = 0;
            ASSERT_EQ(session(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle), TWRC_XFERDONE);
            GlobalFree(HGLOBAL{static_cast<uint16_t>(handle)});
            ASSERT_EQ(session(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_SUCCESS);
        }
        EXPECT_EQ(transferred, count);
        EXPECT_EQ(session.disable(), TWRC_SUCCESS);
    }
}

TEST_F(SourceTransferTest, ClosingItsDialogAsksToBeClosed)
{
    TwainSession session;
    ASSERT_EQ(session.openManager(), TWRC_SUCCESS);
    ASSERT_EQ(session.openSource(), TWRC_SUCCESS);
    ASSERT_EQ(session.enable(), TWRC_SUCCESS);
    driver.clickControl(findDialog("test:0"), IDCANCEL);
    // Cancelling does not disable the source by itself. It asks the application to do so, and the
    // dialog is gone after `disable`.
    EXPECT_EQ(session.nextNotice(), MSG_CLOSEDSREQ);
    TW_IMAGEINFO info;
    // No scan was started, so there is no picture to describe.
    EXPECT_EQ(session(DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info), TWRC_FAILURE);
    EXPECT_EQ(session.condition(), TWCC_SEQERROR);
    EXPECT_EQ(session.disable(), TWRC_SUCCESS);
    EXPECT_FALSE(findDialog("test:0"));
}

} // namespace
} // namespace qv::test
