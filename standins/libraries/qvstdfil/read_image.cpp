/*
 * Reads an image file through the format library into a new image and answers its id or an error
 * code. The file's content is asked first which plug-in reads it, and failing that its extension
 * is looked up in the host's profile. A plan then settles the image's type, its palette and how a
 * line is converted; it also sets the sample layout, so it has to be made before the first line is
 * read. Lines are read in file order and stored at their own rows, while the tracker is told of
 * the progress and may cancel. Scoped objects close the file and the tracker on every way out.
 */
#include "common/host.h"
#include "common/image.h"
#include "common/qvstdfil.h"
#include "formats/library/descriptions.h"
#include "formats/library/toviff.h"
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "platform/user/user.h"

#include <numeric>

using namespace qv;

namespace {

// Stands in as the owner when STDREADIMAGE is called without one.
HWND libraryOwner;

constexpr int kStepLines = 16;

std::string profileOf(HWND owner)
{
    // Starts as zeros, so without an owner the path is empty and no profile is searched.
    std::vector<char> path(kMaxPath);
    if (owner)
        SendMessage(owner, WM_HOSTSERVICE, SVC_GETINIPATH, toParam(path.data()));
    return path.data();
}

/// The plug-in that the profile's table of formats gives files with the path's extension.
std::string plugInForExtension(const std::string& profile, std::string_view path)
{
    const std::string_view extension = extensionOf(path);
    if (profile.empty() || extension.empty())
        return {};
    // A key of FORMATS is also the name of a section, whose Ext is compared. The first match wins,
    // and the key's own value names the plug-in.
    for (const std::string& format : profileKeys("FORMATS", profile)) {
        if (equalsIgnoringCase(extensionOf(GetPrivateProfileString(format, "Ext", "", profile)), extension))
            return GetPrivateProfileString("FORMATS", format, "", profile);
    }
    return {};
}

/// A file open in the format library until the end of the scope.
class ImageFile {
public:
    ImageFile(std::string plugIn, const char* path) : plugIn_(std::move(plugIn))
    {
        // The description keeps a pointer into plugIn_, so the string has to live in this object
        // and stay unchanged while the file is open.
        desc_.plugIn = plugIn_.c_str();
        open_ = TOVIFFOPEN(&desc_, path, IFFMODE_READLARGE) == IFF_OK;
    }
    ~ImageFile()
    {
        if (open_)
            TOVIFFCLOSE(&desc_);
    }
    // A copy would close the file a second time and point into the other object's string.
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    explicit operator bool() const { return open_; }
    const ImageFileDesc& desc() const { return desc_; }
    ImageFileDesc& desc() { return desc_; }

    bool control(uint16_t code, int16_t value, void* data)
    {
        return TOVIFFCONTROL(&desc_, code, value, 0, data) == IFF_OK;
    }
    bool read(void* line) { return TOVIFFREAD(&desc_, line, 1) == IFF_OK; }

    /// The image's rows in the order in which the file gives them.
    std::vector<int> rows() const
    {
        // A negative height counts as no rows.
        std::vector<int> rows(std::max<int>(desc_.height, 0));
        std::iota(rows.begin(), rows.end(), 0);
        if (desc_.lineOrder == IFFORDER_BOTTOMUP)
            std::ranges::reverse(rows);
        if (desc_.lineOrder != IFFORDER_INTERLACED)
            return rows;
        rows.clear();
        // Four passes, each with its first row and step. Eight rows come as 0, 4, 2, 6, 1, 3, 5,
        // 7.
        for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int y = first; y < desc_.height; y += step)
                rows.push_back(y);
        }
        return rows;
    }

private:
    std::string plugIn_;
    ImageFileDesc desc_;
    bool open_ = false;
};

/// What the file's lines become.
struct Plan {
    PixelType type;
    Palette768 palette = kGrayPalette;
    int fileBytes = 1; ///< of a pixel in a line as it is read
};

constexpr Rgb kBlackPixel = rgbOf(0);
constexpr Rgb kWhitePixel = rgbOf(255);

/// Indices are read as they are stored, so that they fit the file's table.
Plan planIndexed(ImageFile& file)
{
    // Black and white stand in the first two entries unless the palette call replaces them.
    Plan plan{IMT_PALETTE, {kBlackPixel, kWhitePixel}};
    file.control(IFFC_SAMPLELAYOUT, IFFLAYOUT_RAW, nullptr);
    file.control(IFFC_PALETTE, 0, plan.palette.data());
    const auto startsWith = [&](Rgb first, Rgb second) {
        return plan.palette[0] == first && plan.palette[1] == second;
    };
    // One-bit files may number either colour first. Both orders become bilevel, and the palette is
    // kept in the plan because storeLine() needs it to tell which index is white.
    if (file.desc().bits == 1 &&
        (startsWith(kBlackPixel, kWhitePixel) || startsWith(kWhitePixel, kBlackPixel)))
        return {IMT_BILEVEL, plan.palette};
    // A table that is just the gray ramp adds nothing, so the image becomes plain gray.
    return plan.palette == kGrayPalette ? Plan{IMT_GRAY} : plan;
}

std::optional<Plan> planFor(ImageFile& file)
{
    const ImageFileDesc& desc = file.desc();
    switch (desc.colorClass) {
    case IFFCL_BILEVEL:
    case IFFCL_PALETTE:
        return desc.bits <= 8 ? std::optional(planIndexed(file)) : std::nullopt;
    case IFFCL_GRAY:
        // Gray has no table that explains its samples, so they are asked for scaled and not raw.
        file.control(IFFC_SAMPLELAYOUT, IFFLAYOUT_SCALED, nullptr);
        return desc.bits <= 8 ? std::optional(Plan{IMT_GRAY}) : std::nullopt;
    case IFFCL_RGB:
    case IFFCL_RGBA:
        if (desc.bits != 8)
            return std::nullopt;
        // With an alpha channel a pixel takes 4 bytes in the file's line, of which the image keeps
        // three.
        return Plan{IMT_RGB, kGrayPalette, desc.colorClass == IFFCL_RGB ? 3 : 4};
    default:
        return std::nullopt;
    }
}

void storeLine(const Plan& plan, std::span<const uint8_t> read, std::span<uint8_t> line, int width)
{
    if (plan.type == IMT_BILEVEL) {
        // The line holds one index per byte. A set bit means white, whichever index the file gives
        // that colour.
        for (int x = 0; x < width; ++x)
            setBit(line.data(), x, plan.palette[read[x]] == kWhitePixel);
    } else if (plan.type == IMT_RGB) {
        // Steps by the size of a pixel in the file but copies only its three colours, so a fourth
        // byte is passed over.
        for (int x = 0; x < width; ++x)
            std::copy_n(&read[plan.fileBytes * x], sizeof(Rgb), &line[sizeof(Rgb) * x]);
    } else {
        std::copy_n(read.begin(), width, line.begin());
    }
}

/// Open from the start to the end of the scope.
class Tracking {
public:
    Tracking(TrackerProc tracker, const char* path, int height) : tracker_(tracker), height_(height)
    {
        const std::string text = "Reading " + std::string(fileNameOf(path));
        send(TRACK_OPEN, 0, 0, text.c_str());
        // The range is cut to what a short can hold, as are the steps, while height_ keeps the
        // full value to recognise the last line.
        send(TRACK_RANGE, 0, clampToShort(height));
    }
    ~Tracking() { send(TRACK_CLOSE); }
    Tracking(const Tracking&) = delete;
    Tracking& operator=(const Tracking&) = delete;

    /// Every so many lines, and at the end.
    [[nodiscard]] bool cancelledAt(int lines)
    {
        // With 40 lines the tracker hears of 0, 16, 32 and 40. An answer of 1 cancels; without a
        // tracker send() gives 0, so nothing is cancelled.
        return (lines % kStepLines == 0 || lines == height_) && send(TRACK_STEP, clampToShort(lines)) == 1;
    }

private:
    int16_t send(int16_t code, int16_t a = 0, int16_t b = 0, const char* text = "")
    {
        return tracker_ ? tracker_(code, a, b, text) : int16_t{0};
    }

    TrackerProc tracker_;
    int height_;
};

void takeDescription(ImageFile& file, const Image& image, const char* path)
{
    std::array<int32_t, 2> dpi{};
    // Both directions must be known. Dots per inch become dots per metre: 300 * 10000 / 254 rounds
    // to 11811.
    if (file.control(IFFC_RESOLUTION, 3, dpi.data()) && dpi[0] > 0 && dpi[1] > 0)
        image.setResolution({MulDiv(dpi[0], 10000, 254), MulDiv(dpi[1], 10000, 254)});
    readDescriptions(file.desc(), image);
    image.setPath(fullPath(path));
    // Comes after the setters, so that a freshly read image counts as unmodified whatever they
    // did.
    image.setModified(false);
}

ImageId read(HWND owner, const char* path, TrackerProc tracker)
{
    // The plug-in found from the content goes before the extension, which may be missing or wrong.
    const char* identified = TOVIFFIDENTIFY(path, 1);
    ImageFile file(identified ? identified : plugInForExtension(profileOf(owner), path), path);
    if (!file)
        return ImageId{IMGERR_NOACCESS};
    const std::optional<Plan> plan = planFor(file);
    if (!plan)
        return ImageId{IMGERR_BADTYPE};

    const int width = file.desc().width;
    OwnedImage image = createImage(width, file.desc().height, plan->type);
    const OpenInstance target(image.get(), IMA_READWRITE);
    if (!target)
        return ImageId{IMGERR_NOMEMORY};
    if (plan->type == IMT_PALETTE)
        Image(image.get()).setPalette(plan->palette);

    // Four bytes per pixel fit the widest line that a plan allows, RGB with alpha.
    std::vector<uint8_t> buffer(size_t{4} * width);
    Tracking tracking(tracker, path, target.height());
    int lines = 0;
    for (const int y : file.rows()) {
        // Passes the number of lines finished so far, so the first call reports 0 before anything
        // is read.
        if (tracking.cancelledAt(lines++))
            return ImageId{IMGERR_CANCELLED};
        if (!file.read(buffer.data()))
            return ImageId{IMGERR_NOACCESS};
        // y is the row in the image, not the count of lines read, so files stored bottom up or
        // interlaced come out in order.
        storeLine(*plan, buffer, target.line<uint8_t>(y), width);
    }
    // The loop reports at most one line less than the height; this call reports the full count and
    // gives a last chance to cancel.
    if (tracking.cancelledAt(lines))
        return ImageId{IMGERR_CANCELLED};
    takeDescription(file, Image(image.get()), path);
    // Only here does the image pass to the caller; on the earlier returns it still belongs to
    // image.
    return image.take();
}

} // namespace

void STDSETOWNER(HWND owner)
{
    libraryOwner = owner;
}

ImageId STDREADIMAGE(HWND owner, const char* path, const void* /*reserved*/, TrackerProc tracker)
{
    if (!path)
        return ImageId{IMGERR_BADARG};
    return guarded([&] { return read(owner ? owner : libraryOwner, path, tracker); });
}
