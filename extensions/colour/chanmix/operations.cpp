/*
 * Converts pixels between colour models and gives new images a window with a telling title. Both
 * the dialogs and the played statements come through here, so a change affects either way of
 * working.
 */
#include "extensions/colour/chanmix/operations.h"

#include "common/vexop.h"
#include "platform/kernel/text.h"
#include "platform/user/window.h"

namespace qv::chanmix {
namespace {

/// The host's default title begins with a word of eight letters and a blank or a digit.
constexpr size_t kDefaultWord = 8;
constexpr size_t kOwnTitleRead = 32;
constexpr size_t kActiveTitleRead = 40;

} // namespace

void transform(const Instance& instance, int from, int to, const ProgressBlock* progress)
{
    // HSI to YIQ runs as HSI to RGB, then RGB to YIQ. Two equal models other than RGB also make
    // this round trip.
    if (from != CM_RGB && to != CM_RGB) {
        OPCMTRANSFORM(instance.id(), static_cast<int16_t>(from), CM_RGB, progress);
        OPCMTRANSFORM(instance.id(), CM_RGB, static_cast<int16_t>(to), progress);
    } else {
        OPCMTRANSFORM(instance.id(), static_cast<int16_t>(from), static_cast<int16_t>(to), progress);
    }
}

HWND showNamed(ImageId image, const char* name)
{
    if (!image)
        return {};
    // Fetched before the new window exists, so the title is the source's even if the host
    // activates the new one.
    const HWND active = kit::activeWindow();
    const NewWindowBlock block{image, nullptr, 0};
    const auto window = handleFrom<HWND>(kit::request(SVC_NEWIMAGEWINDOW, toParam(&block)));
    if (!window || !active)
        return window;
    const std::string own = GetWindowText(window).substr(0, kOwnTitleRead);
    // From "Untitled 3" this keeps " 3"; with the name "Sat" and the active title "beads.tif" the
    // window becomes "Sat 3-beads.tif".
    const std::string rest = own.size() > kDefaultWord ? own.substr(kDefaultWord) : std::string();
    const std::string source = GetWindowText(active).substr(0, kActiveTitleRead);
    SetWindowText(window, formatText("%s%s-%s", name, rest.c_str(), source.c_str()));
    return window;
}

} // namespace qv::chanmix
