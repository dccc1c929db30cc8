// The settings of one dialog, or of one statement that plays.
#pragma once

#include "common/vexop.h"
#include "platform/user/messages.h"

namespace qv::combinel {

/// An operation is known by the id of its button: one of these plus its `ArithmeticOp` or `LogicOp`.
inline constexpr int kArithmetic = 1000;
inline constexpr int kLogic = 1200;

/// So is a destination.
inline constexpr int kCurrentImage = 208;
inline constexpr int kNewImage = 209;

constexpr bool isArithmeticButton(int id)
{
    return id >= kArithmetic && id <= kArithmetic + OPA_MIN;
}

constexpr bool isLogicButton(int id)
{
    return id >= kLogic && id <= kLogic + OPL_NOT;
}

struct OpsRecord {
    HWND dialog; ///< none while a statement plays
    int operation = kArithmetic;
    bool isLogic = false;
    bool withNumber = false;
    int16_t intValue = 0;
    double realValue = 0;
    int destination = kCurrentImage;
    ImageId sourceImage;
    HWND sourceWindow;
    ImageId secondImage; ///< or the background
    HWND secondWindow;
    double offset = 0;
    double scale = 1;
    double blackLevel = 0;
    bool subtract = true;

    int16_t operationIndex() const { return clampToShort(operation - (isLogic ? kLogic : kArithmetic)); }
    bool usesOffset() const { return operation >= kArithmetic && operation <= kArithmetic + OPA_DIFF; }
    bool usesScale() const
    {
        return operation == kArithmetic + OPA_MULT || operation == kArithmetic + OPA_DIV;
    }

    /// Makes the active image the source.
    void takeActiveImage();

    /// Each dialog has its own keys in the profile.
    void readOperations();
    void writeOperations() const;
    void readBackground();
    void writeBackground() const;
};

} // namespace qv::combinel
