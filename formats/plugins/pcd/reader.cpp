// Photo CD images, which PCDLIB decodes and nothing writes.
#include "common/pcdlib.h"
#include "formats/plugins/skeleton/image_file.h"
#include "platform/kernel/scope.h"

namespace qv::formats::pcd {
namespace {

constexpr size_t kBandPixels = 122880;
/// The steps that can be chosen by number, beside the default.
constexpr std::array<int16_t, 4> kNumberedSteps{1, 2, 4, 5};

// Lack of memory is reported as such, whatever error the caller names for other failures.
void check(PcdError error, IffError otherwise = IFFERR_READ)
{
    require(error == PCD_OK, error == PCDERR_NOMEMORY ? IFFERR_NOMEMORY : otherwise);
}

// The high byte of the value tells how the step is chosen: 0 takes the default, 1 takes the
// request's number as an index, so number 2 means step 4. Other choices and numbers outside the
// table are refused.
int16_t stepOf(const Request& request)
{
    enum { kDefault = 0, kByNumber = 1 };
    const int choice = request.value() >> 8;
    if (choice == kDefault)
        return PCDRES_BASE;
    require(choice == kByNumber && request.number() >= 0 && request.number() < std::ssize(kNumberedSteps),
            IFFERR_BADARG);
    return kNumberedSteps[request.number()];
}

// Decodes through a library handle, a band of rows at a time. Changes of step, orientation or
// color class go to the library first and then through restart(), which drops the band and
// describes the image anew; without it readLine() would serve rows of the old form.
class PcdReader : public Reader {
public:
    PcdReader(const char* path, ImageFileDesc& desc) : Reader(desc)
    {
        HPHOTOCD opened;
        check(PHOTOCDOPENIMAGE(path, &opened), IFFERR_OPEN);
        // Taken over before the next check, so that a failure further on still closes the image.
        photo_.reset(opened);
        PcdInfo info;
        check(PHOTOCDGETINFO(opened, &info));
        check(PHOTOCDSETFORMAT(opened, PCDFORMAT_RGB));
        chooseStep(PCDRES_BASE);
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_PAGECOUNT:
            // The value matches the choices in stepOf(): one default page, or as many as there are
            // numbered steps.
            return request.giveWord(request.value() == 0   ? 1
                                    : request.value() == 1 ? kNumberedSteps.size()
                                                           : 0);
        case IFFC_SELECTPAGE:
            return chooseStep(stepOf(request));
        case IFFC_PCDGETORIENTATION:
            return request.giveWord(static_cast<uint16_t>(orientation()));
        case IFFC_PCDSETORIENTATION:
            check(PHOTOCDSETORIENT(photo_.get(), request.value()), IFFERR_BADARG);
            return restart();
        case IFFC_PCDCOLORCLASS:
            return chooseClass(request.value());
        default:
            return Reader::control(request);
        }
    }

    void close() override { photo_.reset(); }

private:
    int16_t orientation() const
    {
        int16_t present = 0;
        check(PHOTOCDGETORIENT(photo_.get(), &present));
        return present;
    }

    void chooseStep(int16_t step)
    {
        check(PHOTOCDSETRES(photo_.get(), step));
        // The orientation is asked for after the step has changed, so the one set again is what
        // the library reports for the new step.
        check(PHOTOCDSETORIENT(photo_.get(), orientation()));
        restart();
    }

    void chooseClass(int colorClass)
    {
        require(colorClass == IFFCL_PALETTE || colorClass == IFFCL_RGB, IFFERR_UNSUPPORTED);
        check(PHOTOCDSETFORMAT(photo_.get(), colorClass == IFFCL_RGB ? PCDFORMAT_RGB : PCDFORMAT_PALETTE));
        // Stored after the library has accepted the format, so a refusal leaves both as they were.
        colorClass_ = static_cast<ColorClass>(colorClass);
        restart();
    }

    void restart()
    {
        // An empty band contains no line, which makes the next readLine() load one.
        band_ = {};
        RECT bounds;
        check(PHOTOCDGETRECT(photo_.get(), &bounds));
        describe(bounds.right, bounds.bottom, colorClass_, 8, desc_.compression);
    }

    void loadBandOf(int line)
    {
        const int lines = static_cast<int>(kBandPixels / width());
        const int top = line - line % lines;
        const RECT band = makeRect(0, top, image_.width, std::min<int>(top + lines, image_.height));
        // Emptied before rows_ is overwritten and set again after success, so a failed read cannot
        // leave old bounds over new contents.
        band_ = {};
        rows_.resize((band.bottom - band.top) * lineBytes());
        check(PHOTOCDREADBAND(photo_.get(), &band, rows_.data(), static_cast<int32_t>(lineBytes())));
        band_ = band;
    }

    void readLine(ByteSpan line) override
    {
        if (line_ < band_.top || line_ >= band_.bottom)
            loadBandOf(line_);
        const uint8_t* row = &rows_[(band_.bottom - 1 - line_) * line.size()];
        if (image_.colorClass == IFFCL_RGB)
            swapRedAndBlue(line.data(), row, width());
        else
            std::copy_n(row, line.size(), line.begin());
    }

    // Bands are found by line number, so a jump in either direction needs no reading in between.
    std::optional<int> reposition(int line) override { return line; }

    Owned<HPHOTOCD, PHOTOCDCLOSEIMAGE> photo_;
    // Must agree with the format set in the library, as readLine() picks its conversion by the
    // class described from it.
    ColorClass colorClass_ = IFFCL_RGB;
    RECT band_; ///< what `rows_` holds, from its last row up
    std::vector<uint8_t> rows_;
};

} // namespace
} // namespace qv::formats::pcd

std::unique_ptr<qv::formats::ImageFile> qv::formats::openReader(const Location& location, ImageFileDesc& desc)
{
    // The library opens images by path, so a location without a name cannot be read.
    require(location.name(), IFFERR_UNSUPPORTED);
    return std::make_unique<pcd::PcdReader>(location.name(), desc);
}

std::unique_ptr<qv::formats::ImageFile> qv::formats::openWriter(const Location& /*location*/,
                                                                ImageFileDesc& /*desc*/, bool /*append*/)
{
    fail(IFFERR_UNSUPPORTED);
}
