/*
 * Runs two modeless dialogs that combine images, from opening to closing, and passes the host's
 * notifications to both. Opening loads the settings into a record, and the window's messages find
 * their object through a pointer kept in the window. An activation or a change of images renews
 * the source and the list of possible partners, after which the derived dialog shows what can be
 * done. Both dialogs share one client, which leaves the host once neither is open.
 */
#include "extensions/processing/combinel/ops_dialog.h"

#include "common/utility.h"
#include "extensions/kit/client.h"
#include "extensions/kit/statements.h"
#include "platform/user/mdi.h"

namespace qv::combinel {
namespace {

constexpr int kCaptionsDown = 8;
constexpr size_t kLongestTitle = 100;

kit::Client client{OPSCLIENTPROC};

// Palette images count as gray, so a palette source can be paired with a gray image and the
// reverse.
PixelType kindOf(ImageId image)
{
    const PixelType type = Image(image).type();
    return type == IMT_PALETTE ? IMT_GRAY : type;
}

} // namespace

void OpsDialog::show()
{
    if (life.activate())
        return;
    // Comes before readProfile, so that settings left from an earlier opening cannot serve as its
    // defaults.
    record_ = {};
    candidates_.clear();
    readProfile();
    life.open(declaration_, procedure, toParam(this));
    joinHost();
}

void OpsDialog::listImages(Occasion occasion)
{
    if (!life.isOpen())
        return;
    record_.takeActiveImage();
    if (record_.sourceImage)
        findCandidates();
    showAvailability(record_.sourceImage && occasion != Occasion::ImageClosing, occasion);
    refresh();
}

void OpsDialog::adopt(const OpsRecord& played)
{
    if (!life.isOpen())
        return;
    record_ = played;
    // The copy above also took over the played record's window handle, so the dialog's own is put
    // back.
    record_.dialog = life.window();
    const auto named = std::ranges::find(candidates_, played.secondImage, &kit::ShownImage::image);
    // An image that is not listed falls back to the first entry; one found in third place gives
    // index 2.
    chooseSecond(named == candidates_.end() ? 0 : named - candidates_.begin());
    showAvailability(static_cast<bool>(record_.sourceImage), Occasion::Activation);
    refresh();
}

LRESULT OpsDialog::procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // The object's address comes only with this message, so it must be stored before the line
    // below reads it.
    if (message == WM_INITDIALOG)
        SetWindowLong(window, DWL_USER, lParam);
    auto* dialog = pointerFrom<OpsDialog>(GetWindowLong(window, DWL_USER));
    switch (message) {
    case WM_INITDIALOG:
        dialog->onInitDialog(window);
        return 1;
    case WM_ACTIVATE:
        dialog->life.onActivate(wParam);
        return 0;
    case WM_COMMAND:
        dialog->onCommand(wParam, lParam);
        return 1;
    case WM_DESTROY:
        dialog->onDestroy();
        return 0;
    default:
        return 0;
    }
}

void OpsDialog::onInitDialog(HWND window)
{
    life.onInitDialog(window);
    record_.dialog = window;
    listImages(Occasion::Activation);
    kit::placeAtRightEdge(window, kCaptionsDown);
}

void OpsDialog::onCommand(int id, LPARAM notification)
{
    if (id == kApply) {
        apply();
        kit::endWaitForUser();
    } else if (id == IDCANCEL) {
        life.destroy();
    } else if (id == kCurrentImage || id == kNewImage) {
        // The id alone is not enough, as the list sends other notifications too; the code is in
        // the high word of lParam.
        record_.destination = id;
    } else if (id == listId_ && HIWORD(notification) == CBN_SELCHANGE) {
        chooseSecond(SendDlgItemMessage(life.window(), id, CB_GETCURSEL));
    } else {
        takeSetting(id, notification);
    }
}

void OpsDialog::onDestroy()
{
    writeProfile();
    life.onDestroy();
    // Asked after life.onDestroy, so that this dialog no longer counts and only the other can keep
    // the client joined.
    if (!operationsDialog().life.isOpen() && !backgroundDialog().life.isOpen())
        client.leave();
    kit::endWaitForUser();
}

void OpsDialog::findCandidates()
{
    candidates_ = kit::shownImages();
    std::erase_if(candidates_, [source = record_.sourceImage](const kit::ShownImage& shown) {
        return shown.image == source || kindOf(shown.image) != kindOf(source);
    });

    const HWND list = GetDlgItem(life.window(), listId_);
    SendMessage(list, CB_RESETCONTENT);
    for (const kit::ShownImage& candidate : candidates_)
        SendMessage(list, CB_ADDSTRING, 0,
                    toParam(GetWindowText(candidate.window).substr(0, kLongestTitle).c_str()));
    if (!candidates_.empty())
        UTLCOMBOSETUP(list);
    chooseSecond(0);
}

void OpsDialog::chooseSecond(size_t index)
{
    // Without a selection CB_GETCURSEL answers -1, which as size_t lies beyond the list and so
    // gives no second image.
    const kit::ShownImage chosen = index < candidates_.size() ? candidates_[index] : kit::ShownImage{};
    record_.secondImage = chosen.image;
    record_.secondWindow = chosen.window;
    SendDlgItemMessage(life.window(), listId_, CB_SETCURSEL, static_cast<WPARAM>(index));
}

void OpsDialog::refresh()
{
    CheckRadioButton(life.window(), kCurrentImage, kNewImage, record_.destination);
    showRecord();
}

void joinHost()
{
    client.join();
}

} // namespace qv::combinel

using namespace qv::combinel;

LRESULT OPSCLIENTPROC(HWND /*window*/, int16_t /*clientId*/, int16_t /*stage*/, uint16_t message,
                      WPARAM wParam, LPARAM /*lParam*/)
{
    for (OpsDialog* dialog : {&operationsDialog(), &backgroundDialog()}) {
        if (message == WM_ENABLE)
            dialog->life.enable(wParam != 0);
        else if (message == WM_MDIACTIVATE && wParam != 0)
            dialog->listImages(Occasion::Activation);
        else if (message == HOSTN_IMAGESCHANGED)
            dialog->listImages(Occasion::ImageClosing);
        else if (message == HOSTN_CLOSING)
            dialog->life.destroy();
    }
    if (message == HOSTN_UNREGISTERED)
        client.forget();
    else if (message == HOSTN_CLOSING)
        client.leave();
    return 0;
}
