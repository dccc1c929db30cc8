/*
 * Lets the user combine the active image with a number or another image. Input goes through
 * `takeSetting` into `record_`, and choices that affect other controls are followed by
 * `showRecord`. That fits the record to the type of the source: `showOperations` may replace the
 * operation and sets `isLogic`, so it has to run before `showFields`, which picks the fields by
 * both.
 */
#include "extensions/kit/number_field.h"
#include "extensions/processing/combinel/apply.h"
#include "extensions/processing/combinel/ops_dialog.h"

namespace qv::combinel {
namespace {

using namespace ui;
using kit::Number;
using kit::Real;

// The operation buttons are not listed, since their ids are `kArithmetic` or `kLogic` plus an
// index, the very values that `operation` holds.
enum ControlId {
    kOtherImage = 202,
    kImageList = 203,
    kWithNumber = 204,
    kIntValue = 205,
    kRealValue = 210,
    kOffset = 500,
    kScale = 501,
    kFactorName = 502,
};

// Bounds the three real fields; the operand may be as low as the negative of it, while offset and
// scale start at 0.
constexpr double kLargestValue = 1e9;

// clang-format off
const Dialog declaration{"DLG_OPS", "Arithmetic Operations", Column{
    Row{Group{"Arithmetic", Grid{2, Radio{kArithmetic + OPA_ADD, "Add"},         Radio{kArithmetic + OPA_SUB, "Subtract"},
                                    Radio{kArithmetic + OPA_DIFF, "Difference"}, Radio{kArithmetic + OPA_MULT, "Multiply"},
                                    Radio{kArithmetic + OPA_DIV, "Divide"},      Radio{kArithmetic + OPA_AVG, "Average"},
                                    Radio{kArithmetic + OPA_MAX, "Maximum"},     Radio{kArithmetic + OPA_MIN, "Minimum"}}},
        Group{"Logic", Grid{2, Radio{kLogic + OPL_AND, "AND"}, Radio{kLogic + OPL_OR, "OR"},
                               Radio{kLogic + OPL_XOR, "XOR"}, Radio{kLogic + OPL_NAND, "NAND"},
                               Radio{kLogic + OPL_NOR, "NOR"}, Radio{kLogic + OPL_NOT, "NOT"}}, SameGroup, Stretch}},
    Group{"With", Grid{2, Radio{kWithNumber, "Number: "},     Stack{Number{kRealValue, 9, Real}, Number{kIntValue, 9, Hidden}},
                          Radio{kOtherImage, "Other Image:"}, Combo{kImageList, Chars{24}, Stretch},
                          Label{kFactorName, "Offset:"},      Stack{Number{kOffset, 9, Real}, Number{kScale, 9, Real, Hidden}}}},
    Group{"Result", Row{Radio{kCurrentImage, "Current Image"}, Radio{kNewImage, "New Image"}}},
    Buttons{Button{kApply, "Apply", Default}, Button{IDCANCEL, "Close"}}}};
// clang-format on

constexpr std::pair<int, double OpsRecord::*> kRealFields[] = {
    {kRealValue, &OpsRecord::realValue}, {kOffset, &OpsRecord::offset}, {kScale, &OpsRecord::scale}};

class OperationsDialog final : public OpsDialog {
public:
    OperationsDialog() : OpsDialog(declaration, kImageList) {}

private:
    void readProfile() override { record_.readOperations(); }
    void writeProfile() const override { record_.writeOperations(); }
    void apply() const override { applyOperation(record_); }

    void showAvailability(bool hasSource, Occasion /*occasion*/) override
    {
        // Without another image a number is the only operand left. This never switches back, so
        // the choice stays when an image is opened later.
        record_.withNumber |= candidates_.empty();
        enableItem(life.window(), kOtherImage, !candidates_.empty());
        // One image is enough here, unlike for a background, because a number can be the other
        // operand.
        enableItem(life.window(), kApply, hasSource || !candidates_.empty());
    }

    void showRecord() override
    {
        // With no source the limits of an 8-bit gray image apply, and both groups are offered.
        const PixelType type = record_.sourceImage ? Image(record_.sourceImage).type() : IMT_GRAY;
        CheckDlgButton(life.window(), kWithNumber, record_.withNumber);
        CheckDlgButton(life.window(), kOtherImage, !record_.withNumber);
        enableItem(life.window(), kImageList, !record_.withNumber);
        // A bilevel image takes arithmetic only with another image, and a float image takes no
        // logic. As no type is both, at least one group is always offered.
        showOperations(type != IMT_BILEVEL || !record_.withNumber, type != IMT_FLOAT);
        showFields(type == IMT_GRAY12 ? kMaxGray12 : UINT8_MAX);
    }

    void showOperations(bool hasArithmetic, bool hasLogic)
    {
        const auto isOffered = [=](int id) {
            return (hasArithmetic && isArithmeticButton(id)) || (hasLogic && isLogicButton(id));
        };
        // With a bilevel source and Add chosen, a switch to Number withdraws arithmetic, and the
        // first logic operation takes over. The flag is worked out after this, so it matches the
        // replacement.
        if (!isOffered(record_.operation))
            record_.operation = hasArithmetic ? kArithmetic : kLogic;
        record_.isLogic = isLogicButton(record_.operation);

        for (const int first : {kArithmetic, kLogic}) {
            // Ids run on without a gap within a group, and the first that is in neither ends the
            // loop. The buttons are checked one by one because the choice spans two ranges of ids.
            for (int id = first; isArithmeticButton(id) || isLogicButton(id); ++id) {
                enableItem(life.window(), id, isOffered(id));
                CheckDlgButton(life.window(), id, id == record_.operation);
            }
        }
    }

    void showFields(int16_t white)
    {
        const HWND window = life.window();
        // Changes the record and not just the display: 3000 from a 12-bit image becomes 255 with
        // an 8-bit one and does not come back. For arithmetic the number is not in use and stays.
        if (record_.isLogic)
            record_.intValue = std::clamp<int16_t>(record_.intValue, 0, white);
        kit::setNumber(window, kIntValue, record_.intValue, 0, white);
        for (const auto& [id, field] : kRealFields)
            kit::setNumber(window, id, record_.*field, id == kRealValue ? -kLargestValue : 0, kLargestValue);

        // Offset and scale share one place in the layout, as do the two operands, so the unused
        // one must be hidden. With a number neither factor is shown.
        const bool hasOffset = !record_.withNumber && record_.usesOffset();
        const bool hasScale = !record_.withNumber && record_.usesScale();
        SetDlgItemText(window, kFactorName, hasOffset ? "Offset:" : hasScale ? "Scale:" : "");
        showItem(window, kOffset, hasOffset);
        showItem(window, kScale, hasScale);
        showItem(window, kIntValue, record_.isLogic);
        showItem(window, kRealValue, !record_.isLogic);
        // The operand stays visible when another image is chosen, but cannot be edited.
        for (const int id : {kIntValue, kRealValue})
            enableItem(window, id, record_.withNumber);
    }

    void takeSetting(int id, LPARAM notification) override
    {
        if (isArithmeticButton(id) || isLogicButton(id)) {
            // The button's id is the value to store. The fields depend on it, so everything is
            // shown anew.
            record_.operation = id;
            showRecord();
        } else if (id == kWithNumber || id == kOtherImage) {
            record_.withNumber = id == kWithNumber;
            // Needed for more than the fields, since the operand also decides whether arithmetic
            // is offered for a bilevel source.
            showRecord();
        } else if (kit::isNewNumber(notification)) {
            takeNumber(id);
        }
    }

    void takeNumber(int id)
    {
        // The whole and the real operand are stored apart, so going from logic to arithmetic and
        // back does not overwrite either.
        if (id == kIntValue)
            record_.intValue = kit::wholeNumberIn(life.window(), id);
        // An id that is not in the table changes nothing here.
        for (const auto& [fieldId, field] : kRealFields) {
            if (fieldId == id)
                record_.*field = kit::numberIn(life.window(), id);
        }
    }
};

} // namespace

OpsDialog& operationsDialog()
{
    // One object serves the menu and the macros, built when first asked for.
    static OperationsDialog dialog;
    return dialog;
}

} // namespace qv::combinel
