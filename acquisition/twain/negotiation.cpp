// The capabilities that the program needs of the source, and the settings that it keeps for it.
#include "acquisition/twain/capability_values.h"
#include "acquisition/twain/fixed_text.h"
#include "acquisition/twain/pellway.h"
#include "common/utility.h"
#include "platform/kernel/profile.h"

#include <algorithm>
#include <cstring>

QV_EXPORT LRESULT CHECKAUTOFEEDDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::pellway {
namespace {

using namespace ui;

// The values 1 and 2 equal IDOK and IDCANCEL; the second is why Esc chooses a single image, so
// they cannot be renumbered freely.
enum FeedControl { kUseFeeder = 1, kSingleImage = 2, kFeederState = 100 };

const Dialog kCheckFeed{
    "CHECKFEED", "TWAIN Auto-Feeder Control",
    Column{Row{Label{"The feeder is currently:"}, Label{kFeederState, "", Chars{12}}},
           Buttons{Button{kUseFeeder, "&Use Feeder", Default}, Button{kSingleImage, "&Single Image"}}}};

constexpr const char* kSection = "TWAIN";

bool contains(const std::vector<uint32_t>& items, uint32_t value)
{
    return std::find(items.begin(), items.end(), value) != items.end();
}

// Leaves in mechanism the one to use without asking: file if it is the source's current one, or
// the only one offered. Otherwise it stays -1, as for a source that offers native and memory.
void readMechanisms(Negotiated& result)
{
    result.mechanisms.clear();
    result.mechanism = -1;
    const std::optional<Answer> answer = getCapability(ICAP_XFERMECH);
    if (!answer) {
        // Without an answer native transfer is assumed, which TWAIN requires of every source.
        result.mechanisms = {TWSX_NATIVE};
        return;
    }
    if (answer->container == TWON_ENUMERATION) {
        // The fixed order puts file at the front whatever order the source uses; negotiate and
        // readFileFormats look only at the front to see whether file transfer is possible.
        for (const TW_UINT16 mechanism : {TWSX_FILE, TWSX_NATIVE, TWSX_MEMORY})
            if (contains(answer->items, mechanism))
                result.mechanisms.push_back(mechanism);
        const bool currentIsFile =
            answer->current < answer->items.size() && answer->items[answer->current] == TWSX_FILE;
        if (currentIsFile && contains(answer->items, TWSX_FILE))
            result.mechanism = TWSX_FILE;
        else if (result.mechanisms.size() == 1)
            result.mechanism = result.mechanisms.front();
    } else if (answer->container == TWON_ONEVALUE && answer->items.front() <= TWSX_MEMORY) {
        // A single value above TWSX_MEMORY does not get here, so the list stays empty and
        // negotiate reports the source as unusable.
        result.mechanisms = {static_cast<TW_UINT16>(answer->items.front())};
        result.mechanism = result.mechanisms.front();
    }
}

// To be called only while file is the first mechanism, because that entry is erased when no format
// can be read.
void readFileFormats(Negotiated& result)
{
    result.readableFormats = 0;
    const std::optional<Answer> answer = getCapability(ICAP_IMAGEFILEFORMAT);
    if (answer && answer->container == TWON_ENUMERATION) {
        const bool tiff = contains(answer->items, TWFF_TIFF), bmp = contains(answer->items, TWFF_BMP);
        result.readableFormats = (tiff ? 1 : 0) + (bmp ? 1 : 0);
        // TIFF wins when both are offered. If neither is, the value set here has no effect on a
        // file transfer, as the block below withdraws that mechanism.
        result.fileFormat = tiff ? TWFF_TIFF : TWFF_BMP;
    } else if (answer && answer->container == TWON_ONEVALUE &&
               (answer->items.front() == TWFF_TIFF || answer->items.front() == TWFF_BMP)) {
        result.readableFormats = 1;
        result.fileFormat = static_cast<TW_UINT16>(answer->items.front());
    }
    if (result.readableFormats == 0) {
        result.mechanisms.erase(result.mechanisms.begin());
        if (result.mechanism == TWSX_FILE)
            result.mechanism = -1; // a file transfer needs a format that can be read
    }
}

/// The capability's kind for the settings: 1 a list of more than one entry, 2 a range, else 0.
int settableKind(TW_UINT16 capability)
{
    const std::optional<Answer> answer = getCapability(capability);
    if (!answer)
        return 0;
    if (answer->container == TWON_RANGE)
        return 2;
    return answer->container == TWON_ENUMERATION && answer->items.size() > 1 ? 1 : 0;
}

/// The pixel types, as much as can be used; false when none can.
bool negotiatePixelTypes(Negotiated& result)
{
    const std::optional<Answer> types = getCapability(ICAP_PIXELTYPE);
    bool rgbListed = false;
    bool usable = true;
    if (types && types->container == TWON_ENUMERATION)
        rgbListed = contains(types->items, TWPT_RGB);
    else if (types && types->container == TWON_ONEVALUE)
        rgbListed = types->items.front() == TWPT_RGB, usable = types->items.front() <= TWPT_RGB;
    else
        usable = false;
    if (!usable)
        return false;

    bool rgbAllowed = rgbListed;
    bool chunky = false;
    // The mechanisms are copied into a wider element type only because contains takes 32-bit
    // items.
    const bool memoryListed =
        contains(std::vector<uint32_t>(result.mechanisms.begin(), result.mechanisms.end()), TWSX_MEMORY);
    // Colour depends on the row layout. A source fixed to planar data loses RGB, while one with a
    // list of layouts keeps it and is switched to chunky if memory transfer is possible. Without
    // an answer RGB stays allowed.
    if (rgbListed) {
        const std::optional<Answer> planar = getCapability(ICAP_PLANARCHUNKY);
        if (planar && planar->container == TWON_ENUMERATION)
            chunky = memoryListed; // memory strips are taken as chunky rows
        else if (planar && planar->container == TWON_ONEVALUE)
            rgbAllowed = planar->items.front() == TWPC_CHUNKY;
    }
    if (types->container == TWON_ENUMERATION) {
        Answer offered{.container = TWON_ENUMERATION, .type = TWTY_UINT16};
        // Builds the list in the order black and white, gray, RGB, independent of the source's own
        // order, so the last entry is the richest type.
        for (const uint32_t type : {TWPT_BW, TWPT_GRAY, TWPT_RGB})
            if (contains(types->items, type) && (type != TWPT_RGB || rgbAllowed))
                offered.items.push_back(type);
        if (offered.items.empty())
            return false;
        const auto preferred = std::find(offered.items.begin(), offered.items.end(),
                                         static_cast<uint32_t>(result.preferredPixelType));
        // The saved type is made current if it is offered, otherwise the last entry. A source with
        // black and white and RGB and no saved type gets index 1, RGB. The unset preference -1
        // becomes a large unsigned number that matches no entry.
        offered.current = static_cast<uint32_t>(
            (preferred != offered.items.end() ? preferred : offered.items.end() - 1) - offered.items.begin());
        setCapability(ICAP_PIXELTYPE, offered);
    } else if (rgbListed && !rgbAllowed) {
        // The only type on offer is RGB, and its rows cannot be used.
        return false;
    }
    if (chunky)
        setOneValue(ICAP_PLANARCHUNKY, TWTY_INT16, TWPC_CHUNKY);
    return true;
}

LRESULT checkFeedProcedure(HWND dialog, uint16_t message, WPARAM wParam)
{
    if (message == WM_INITDIALOG) {
        UTLCENTERDIALOG(dialog);
        const std::optional<Answer> loaded = getCapability(CAP_FEEDERLOADED);
        SetDlgItemText(dialog, kFeederState,
                       !loaded                                           ? "(Unknown)"
                       : !loaded->items.empty() && loaded->items.front() ? "Loaded"
                                                                         : "Not loaded");
        return 1;
    }
    if (message != WM_COMMAND)
        return 0;
    if (wParam == kUseFeeder) {
        // The selection dialog is owned by this one and finishes first. This dialog then closes
        // even if the selection was cancelled, in which case multiImage is still false and a
        // single image follows.
        runFileSelection(dialog);
        EndDialog(dialog, 1);
    } else if (wParam == kSingleImage) { // also Esc
        EndDialog(dialog, 2);
    }
    return 1;
}

/// Fixed point with the fraction cut to hundredths.
std::vector<std::string> fields(const std::string& text)
{
    // Splits at commas, keeps empty fields and returns at least one: "" gives one empty field,
    // ",200.0" gives an empty one and "200.0". That is why loadSettings may read field 0
    // unchecked.
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        parts.push_back(text.substr(start, comma - start));
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

// The order matters: the mechanisms decide whether formats and feeder are looked at, the feeder
// dialog can still change mechanism and multiImage, and only then are the image count and
// mechanism set. preferredPixelType must be in place beforehand, so loadSettings has to run
// earlier for a saved type to count.
int negotiate()
{
    Negotiated& result = program().negotiated;
    // A refusal is tolerated, only a lack of memory ends the negotiation. The value is read back
    // below because the source may keep its own flavour; without an answer 0, chocolate, is
    // assumed.
    setOneValue(ICAP_PIXELFLAVOR, TWTY_UINT16, TWPF_CHOCOLATE);
    if (lastSetHadNoMemory())
        return -1;
    const std::optional<Answer> flavour = getCapability(ICAP_PIXELFLAVOR, MSG_GETCURRENT);
    result.flavour =
        flavour && !flavour->items.empty() ? static_cast<TW_UINT16>(flavour->items.front()) : TW_UINT16{0};

    readMechanisms(result);
    if (!result.mechanisms.empty() && result.mechanisms.front() == TWSX_FILE)
        readFileFormats(result);
    if (result.mechanisms.empty())
        return 1;
    // Must be cleared before the feeder dialog opens, because confirming a selection there sets
    // it.
    result.multiImage = false;
    if (result.mechanisms.front() == TWSX_FILE) {
        // Needs the file format that has just been read, and must precede the dialog: a confirmed
        // feeder run replaces this name in the set-up record with its own first path.
        if (result.mechanism == TWSX_FILE)
            makeTemporaryName();
        const std::optional<Answer> feeder = getCapability(CAP_FEEDERENABLED);
        if (feeder && !feeder->items.empty() && feeder->items.front() != 0)
            DialogBoxParam(thisModule(), "CHECKFEED", program().main, CHECKAUTOFEEDDLGPROC);
    }
    if (!negotiatePixelTypes(result))
        return 1;
    // A feeder run keeps the source's own count, so that it can deliver more than one image.
    if (!result.multiImage)
        setOneValue(CAP_XFERCOUNT, TWTY_INT16, 1);
    if (result.mechanism == -1) {
        // Asks the source to let the mechanism be negotiated even after it is enabled, so the
        // choice can wait until the transfer. If it refuses, chooseByList is called now.
        const Answer extended{.container = TWON_ARRAY, .type = TWTY_UINT16, .items = {ICAP_XFERMECH}};
        if (!setCapability(CAP_EXTENDEDCAPS, extended))
            chooseByList();
    } else {
        setOneValue(ICAP_XFERMECH, TWTY_UINT16, static_cast<uint32_t>(result.mechanism));
    }
    return 0;
}

void loadSettings()
{
    Program& state = program();
    Negotiated& result = state.negotiated;
    const std::string& profile = state.settings.profilePath;
    // Set before the resolution and the margins, as both are measured in this unit.
    setOneValue(ICAP_UNITS, TWTY_UINT16, TWUN_INCHES);
    result.pixelTypeKind = settableKind(ICAP_PIXELTYPE);
    result.resolutionKind = settableKind(ICAP_XRESOLUTION);
    result.preferredPixelType = -1;
    const std::string last = GetPrivateProfileString(kSection, "Last Source", "", profile);
    // Values saved for another source are not applied; what remains then is the unit, the two
    // kinds and no preferred type.
    if (last.substr(0, 34) != std::string(state.session.source.ProductName).substr(0, 34))
        return;
    const std::vector<std::string> attributes =
        fields(GetPrivateProfileString(kSection, "Attributes", "", profile));
    // The type is not sent to the source here but kept for negotiatePixelTypes. Negative numbers
    // are raised to 0, so that they cannot be mistaken for -1, which means no preference.
    if (result.pixelTypeKind != 0 && !attributes[0].empty())
        result.preferredPixelType = std::max(std::atoi(attributes[0].c_str()), 0);
    if (result.resolutionKind != 0 && attributes.size() > 1 && !attributes[1].empty()) {
        const TW_FIX32 dpi = fixedFromText(attributes[1]);
        // A fixed-point number travels as 32 bits, the whole part low and the fraction high:
        // "150.5" gives 150 and 32768 shifted up by 16. saveSettings takes it apart the same way.
        const uint32_t bits = static_cast<uint16_t>(dpi.Whole) | uint32_t{dpi.Frac} << 16;
        setOneValue(ICAP_XRESOLUTION, TWTY_FIX32, bits);
        setOneValue(ICAP_YRESOLUTION, TWTY_FIX32, bits);
    }
    const std::vector<std::string> margins =
        fields(GetPrivateProfileString(kSection, "Margins", "", profile));
    // Margins count only as a complete set of four, in the order left, top, right, bottom that
    // saveSettings writes.
    if (margins.size() == 4 &&
        std::none_of(margins.begin(), margins.end(), [](const auto& m) { return m.empty(); })) {
        TW_IMAGELAYOUT layout{.Frame = {fixedFromText(margins[0]), fixedFromText(margins[1]),
                                        fixedFromText(margins[2]), fixedFromText(margins[3])},
                              .DocumentNumber = 1,
                              .PageNumber = 1,
                              .FrameNumber = 1};
        // A refusal is not reported to the person; the condition code is fetched and dropped.
        if (state.session.toSource(DG_IMAGE, DAT_IMAGELAYOUT, MSG_SET, &layout) != TWRC_SUCCESS)
            state.session.status();
    }
}

void saveSettings()
{
    Program& state = program();
    const Negotiated& result = state.negotiated;
    const std::string& profile = state.settings.profilePath;
    const std::optional<Answer> type = getCapability(ICAP_PIXELTYPE);
    const std::optional<Answer> dpi = getCapability(ICAP_XRESOLUTION);
    setOneValue(ICAP_UNITS, TWTY_UINT16, TWUN_INCHES);
    WritePrivateProfileString(kSection, "Last Source",
                              std::string(state.session.source.ProductName).substr(0, 32), profile);
    std::string attributes;
    if (result.pixelTypeKind != 0 && type && type->container == TWON_ENUMERATION &&
        type->current < type->items.size())
        attributes = std::to_string(type->items[type->current]);
    // Written even without a pixel type, so that the resolution always stands in the second field,
    // as in ",200.0".
    attributes += ',';
    if (result.resolutionKind != 0 && dpi) {
        // For a range current is the value itself; for the other containers it is an index into
        // the items, checked against their number.
        const uint32_t bits = dpi->container == TWON_RANGE       ? dpi->current
                              : dpi->current < dpi->items.size() ? dpi->items[dpi->current]
                                                                 : 0;
        attributes += fixedText({static_cast<TW_INT16>(bits & 0xFFFF), static_cast<TW_UINT16>(bits >> 16)});
    }
    WritePrivateProfileString(kSection, "Attributes", attributes, profile);
    TW_IMAGELAYOUT layout;
    // Read after the unit was set to inches, which loadSettings also sets before it applies the
    // margins. If the source gives no layout, the entry in the profile is left alone.
    if (state.session.toSource(DG_IMAGE, DAT_IMAGELAYOUT, MSG_GET, &layout) == TWRC_SUCCESS)
        WritePrivateProfileString(kSection, "Margins",
                                  fixedText(layout.Frame.Left) + ',' + fixedText(layout.Frame.Top) + ',' +
                                      fixedText(layout.Frame.Right) + ',' + fixedText(layout.Frame.Bottom),
                                  profile);
}

} // namespace qv::pellway

LRESULT CHECKAUTOFEEDDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM)
{
    return qv::pellway::checkFeedProcedure(dialog, message, wParam);
}
