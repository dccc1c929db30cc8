/*
 * Shows an image's properties in a modal dialog and stores the descriptions that were edited.
 * STDIMAGEINFO puts the image and the permission to edit into a shared record before the dialog
 * runs, because the dialog procedure gets at them only there. Opening the dialog fills the fields
 * and keeps a copy of each description; OK compares the fields with those copies, and Cancel skips
 * that step.
 */
#include "common/image.h"
#include "common/qvstdfil.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"
#include "platform/kernel/text.h"

using namespace qv;
using namespace qv::ui;

namespace {

enum Control { kFile = 100, kSize = 101, kType = 102, kResolution = 103, kFirstText = 110 };

// Indexed by the image's type, so the order must follow the type numbers.
constexpr std::array kTypeNames{"Bilevel", "8-bit gray", "Palette", "RGB", "12-bit gray", "Float"};

// clang-format off
const Dialog informationDialog{300, "Image Information", Column{
    Grid{2,
        Label{"File:"}, Edit{kFile, Chars{40}, Style{ES_READONLY}},
        Label{"Size:"}, Label{kSize, "", Chars{24}},
        Label{"Type:"}, Label{kType, "", Chars{24}},
        Label{"Resolution:"}, Label{kResolution, "", Chars{24}},
        Label{"Description &1:"}, Edit{kFirstText, Chars{40}},
        Label{"Description &2:"}, Edit{kFirstText + 1, Chars{40}},
        Label{"Description &3:"}, Edit{kFirstText + 2, Chars{40}},
        Label{"Description &4:"}, Edit{kFirstText + 3, Chars{40}}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

/// The dialog is modal, so there is one at a time.
struct Shown {
    ImageId image;
    bool editable = false;
    // The descriptions as the dialog first showed them, against which store() compares.
    std::array<std::string, kDescriptionCount> texts;
};
Shown shown;

int dotsPerInch(int32_t dotsPerMetre)
{
    // An inch is 0.0254 metres, hence 254 / 10000; the 5000 rounds to the nearest. 11811 dots per
    // metre give 3004994 / 10000 = 300.
    return (dotsPerMetre * 254 + 5000) / 10000;
}

void show(HWND dialog)
{
    const Image image(shown.image);
    const Resolution resolution = image.resolution();
    SetDlgItemText(dialog, kFile, image.path());
    SetDlgItemText(dialog, kSize, formatText("%d x %d pixels", image.width(), image.height()));
    SetDlgItemText(dialog, kType, kTypeNames.at(image.type()));
    SetDlgItemText(dialog, kResolution,
                   resolution.x > 0
                       ? formatText("%d x %d dpi", dotsPerInch(resolution.x), dotsPerInch(resolution.y))
                       : std::string("Not known"));
    for (size_t i = 0; i < shown.texts.size(); ++i) {
        // The description fields have consecutive numbers from kFirstText on, in the order of the
        // descriptions.
        const int id = kFirstText + static_cast<int>(i);
        shown.texts[i] = image.description(static_cast<int>(i));
        SetDlgItemText(dialog, id, shown.texts[i]);
        // One character less than the buffer size leaves room for the closing zero.
        SendDlgItemMessage(dialog, id, EM_LIMITTEXT, kMaxInfoText - 1);
        EnableWindow(GetDlgItem(dialog, id), shown.editable);
    }
}

/// Only texts that a person changed are stored, so that an untouched image stays unchanged.
void store(HWND dialog)
{
    for (size_t i = 0; i < shown.texts.size(); ++i) {
        std::string text = GetDlgItemText(dialog, kFirstText + static_cast<int>(i));
        // Disabling a field does not keep a program from setting its text, so the permission is
        // checked here as well.
        if (!shown.editable || text == shown.texts[i])
            continue;
        Image(shown.image).setDescription(static_cast<int>(i), std::move(text));
        Image(shown.image).setModified(true);
    }
}

LRESULT informationProcedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_INITDIALOG) {
        show(dialog);
    } else if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        if (wParam == IDOK)
            store(dialog);
        // OK answers 1 even when no text was changed; the image's modified mark tells the
        // difference.
        EndDialog(dialog, wParam == IDOK ? 1 : 0);
    } else {
        return 0;
    }
    return 1;
}

} // namespace

int16_t STDIMAGEINFO(HWND parent, ImageId image, int16_t editable)
{
    // An image that does not exist answers 0, as Cancel does, without showing a dialog.
    if (!Image(image).exists())
        return 0;
    return guarded(int16_t{0}, [&] {
        // Clears the texts of the previous run; show() fills them again when the dialog opens.
        shown = {image, editable != 0, {}};
        return static_cast<int16_t>(runDialog(informationDialog, parent, informationProcedure) == 1);
    });
}
