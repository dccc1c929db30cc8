/*
 * Lets the user subtract a background image or correct by it. The class fills in the steps that
 * `OpsDialog` leaves open, and `record_` is the state they share: `takeSetting` carries input into
 * it, `showRecord` carries it back to the controls, and `apply` hands it on. The dialog also
 * changes its height, to show a message when there is no image to use as background.
 */
#include "extensions/kit/number_field.h"
#include "extensions/processing/combinel/apply.h"
#include "extensions/processing/combinel/ops_dialog.h"

namespace qv::combinel {
namespace {

using namespace ui;
using kit::Number;

// `kCorrect` and `kSubtract` have to stay neighbours in this order, since `showRecord` passes them
// to `CheckRadioButton` as the two ends of a range.
enum ControlId { kMessage = 211, kImageList = 401, kCorrect = 403, kSubtract = 404, kBlackLevel = 405 };

constexpr const char* kNoBackground = "(Cannot find background image)";
constexpr const char* kNoImages = "(Cannot find foregnd. and backgnd. images)";
constexpr int kBelowMessage = 10;

// clang-format off
const Dialog declaration{"DLG_BACK", "Background", Column{
    Row{Label{"Background Image:"}, Combo{kImageList, Chars{24}, Stretch}},
    Group{"Method", Radio{kSubtract, "Background Subtraction."},
                    Row{Radio{kCorrect, "Background Correction."}, Spacer{}, Label{"Black Level:"}, Number{kBlackLevel}}},
    Group{"Result", Row{Radio{kCurrentImage, "Current Image"}, Radio{kNewImage, "New Image"}}},
    Buttons{Button{kApply, "Apply", Default}, Button{IDCANCEL, "Close"}},
    Spacer{0},
    Label{kMessage, kNoImages}}};
// clang-format on

class BackgroundDialog final : public OpsDialog {
public:
    BackgroundDialog() : OpsDialog(declaration, kImageList) {}

private:
    void readProfile() override { record_.readBackground(); }
    void writeProfile() const override { record_.writeBackground(); }
    void apply() const override { applyBackground(record_); }

    void showAvailability(bool hasSource, Occasion occasion) override
    {
        // When the source is closing, one of the candidates is about to take its place.
        const size_t needed = occasion == Occasion::ImageClosing ? 2 : 1;
        // Of two candidates one is still left as the background after the other has become the
        // source; a single one would have nothing to be paired with.
        enableItem(life.window(), kApply, candidates_.size() >= needed);
        enableItem(life.window(), kImageList, !candidates_.empty());
        // The text tells which images are lacking. It is set even while the message is hidden.
        SetDlgItemText(life.window(), kMessage, hasSource ? kNoBackground : kNoImages);
        showMessage(candidates_.empty());
    }

    /// The dialog ends above the message unless that has something to say.
    void showMessage(bool shown) const
    {
        // Both rectangles must be in the same coordinates, since the height is their difference.
        // With the dialog's top at 100 and the message from 300 to 316, the height is 226 with the
        // message and 200 without. Controls placed below the message would be cut off, so it has
        // to stay last in the layout.
        const RECT dialog = windowRect(life.window());
        const RECT message = windowRect(GetDlgItem(life.window(), kMessage));
        const int bottom = shown ? message.bottom + kBelowMessage : message.top;
        showItem(life.window(), kMessage, shown);
        // The flags make the call ignore the empty handle and the two zeros, so only the size
        // changes.
        SetWindowPos(life.window(), {}, 0, 0, widthOf(dialog), bottom - dialog.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void showRecord() override
    {
        CheckRadioButton(life.window(), kCorrect, kSubtract, record_.subtract ? kSubtract : kCorrect);
        kit::setNumber(life.window(), kBlackLevel, record_.blackLevel, 0, UINT8_MAX);
        // Subtraction does not use a black level.
        enableItem(life.window(), kBlackLevel, !record_.subtract);
    }

    void takeSetting(int id, LPARAM notification) override
    {
        if (id == kSubtract || id == kCorrect) {
            record_.subtract = id == kSubtract;
            // Needed to enable or disable the black level along with the method. A new number
            // needs no such call, as its field shows it already.
            showRecord();
        } else if (id == kBlackLevel && kit::isNewNumber(notification)) {
            record_.blackLevel = kit::numberIn(life.window(), id);
        }
    }
};

} // namespace

OpsDialog& backgroundDialog()
{
    // Built at the first call and the same object from then on, so the menu and the macros work on
    // one record.
    static BackgroundDialog dialog;
    return dialog;
}

} // namespace qv::combinel
