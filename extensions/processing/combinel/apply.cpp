/*
 * Turns a record into a call of the image operations and the macro statement that repeats it.
 * `applyOperation` and `applyBackground` choose one of three functions and the titles, and
 * `carryOut` opens the target, runs the function and delivers the result. With a copy the result
 * becomes a new image; otherwise the source is changed within an undoable change and repainted.
 * The statement is recorded inside the chosen function, after the call, so a second image that
 * fails to open leaves no statement.
 */
#include "extensions/processing/combinel/apply.h"

#include "extensions/kit/modeless_dialog.h"
#include "extensions/kit/statements.h"
#include "extensions/kit/undo.h"
#include "extensions/processing/combinel/operands.h"

namespace qv::combinel {
namespace {

// Callers pass `.data()` of the returned temporary, which lives until the call is over. Keeping
// that pointer any longer would leave it dangling.
template <class T>
std::array<T, 3> forEachChannel(T value)
{
    return {value, value, value};
}

void complain(const OpsRecord& record, const char* text)
{
    if (record.dialog)
        kit::showMessage(record.dialog, text);
}

int newImageFlag(const OpsRecord& record)
{
    // The last argument of the recorded statements; `recordFrom` reads any value but 0 as a new
    // image.
    return record.destination == kNewImage ? 1 : 0;
}

const char* operationName(const OpsRecord& record)
{
    // The index counts within its group, so the group must follow the same flag.
    return constantName(record.isLogic ? ConstantGroup::Logic : ConstantGroup::Arithmetic,
                        record.operationIndex(), "?");
}

void combineWithNumber(const OpsRecord& record, const Target& target, const ProgressBlock& progress)
{
    // Logic takes the whole number and arithmetic the real one, which the record keeps apart. The
    // three channels get the same value, so the statement needs it just once.
    const InstanceId instance = target.instance.get();
    if (record.isLogic) {
        OPNUMBERLOGIC(instance, forEachChannel(record.intValue).data(), record.operationIndex(), &progress);
        kit::record(formatText("QvOpNumberLogic(%d, %s, %d)", record.intValue, operationName(record),
                               newImageFlag(record)));
    } else {
        OPNUMBERARITH(instance, forEachChannel(record.realValue).data(), record.operationIndex(), &progress);
        kit::record(formatText("QvOpNumberArithmetics(%s, %s, %d)", kit::realText(record.realValue).c_str(),
                               operationName(record), newImageFlag(record)));
    }
}

void combineWithImage(const OpsRecord& record, const Target& target, const ProgressBlock& progress)
{
    // Opened before the operation is called, so on failure no pixel has been combined.
    const OwnedInstance second = openSecond(record, target.rect);
    if (!second)
        return complain(record, "Error Opening Second Image");

    const InstanceId instance = target.instance.get();
    const int number = kit::numberOf(record.secondWindow);
    if (record.isLogic) {
        OPIMAGELOGIC(instance, second.get(), record.operationIndex(), &progress);
        kit::record(
            formatText("QvOpImageLogic(%d, %s, %d)", number, operationName(record), newImageFlag(record)));
    } else {
        // The call and the statement have one place for both factors, and the operation decides
        // which it is. Operations with neither pass 0.
        const double value = record.usesOffset() ? record.offset : record.usesScale() ? record.scale : 0;
        OPIMAGEARITH(instance, second.get(), forEachChannel(value).data(), record.operationIndex(),
                     &progress);
        kit::record(formatText("QvOpImageArithmetics(%d, %s, %s, %d)", number, kit::realText(value).c_str(),
                               operationName(record), newImageFlag(record)));
    }
}

void evenOutBackground(const OpsRecord& record, const Target& target, const ProgressBlock& progress)
{
    const OwnedInstance background = openSecond(record, target.rect);
    if (!background)
        return;

    const int number = kit::numberOf(record.secondWindow);
    if (record.subtract) {
        OPBKGNDSUBTRACT(target.instance.get(), background.get(), &progress);
        kit::record(formatText("QvOpBkgndSubtract(%d, %d)", number, newImageFlag(record)));
    } else {
        // The statement takes a whole number, so a level of 12.5 is written as 12 there, while the
        // call gets the level as it stands.
        const int blackLevel = truncateToInt(record.blackLevel);
        OPBKGNDCORRECT(target.instance.get(), background.get(), forEachChannel(record.blackLevel).data(),
                       &progress);
        kit::record(formatText("QvOpBkgndCorrect(%d, %d, %d)", number, blackLevel, newImageFlag(record)));
    }
}

using Operation = void(const OpsRecord&, const Target&, const ProgressBlock&);

/// The record is a copy, since a new window makes the dialog's own change. The host hears of the result
/// while the instance is still open: the new window, or the end of the change and then its repainting.
void carryOut(const OpsRecord record, Operation operation, const char* progressTitle,
              const std::string& undoTitle)
{
    std::optional<Target> target = openTarget(record);
    if (!target)
        return complain(record, "Error Opening Source Image");

    const ProgressBlock progress = kit::progressTitled(progressTitle);
    // The source is left alone in this case, so there is no change to undo. The operation writes
    // through the instance into the copy, whose ownership then passes on.
    if (target->copy) {
        operation(record, *target, progress);
        kit::showImage(std::move(target->copy));
        return;
    }
    {
        // The inner block makes `change` end before the redisplay; without the braces it would
        // last until after the repainting.
        const kit::UndoableChange change(undoTitle, target->rect);
        operation(record, *target, progress);
    }
    kit::redisplay(record.sourceWindow, target->rect);
}

} // namespace

void applyOperation(const OpsRecord& record)
{
    // NOT has a single operand. It goes through `combineWithNumber` even if the record names
    // another image, and is recorded as a number statement.
    const bool needsImage = !record.withNumber && record.operation != kLogic + OPL_NOT;
    carryOut(record, needsImage ? combineWithImage : combineWithNumber,
             record.isLogic ? "Logical Ops" : "Arithmetic Ops",
             kit::undoTitleIn(record.dialog, record.operation, "Operation"));
}

void applyBackground(const OpsRecord& record)
{
    const char* title = record.subtract ? "Backgnd Subtract." : "Backgnd Correct.";
    // Without a second image nothing is opened, and neither a call nor a statement follows.
    if (record.secondImage)
        carryOut(record, evenOutBackground, title, title);
}

} // namespace qv::combinel
