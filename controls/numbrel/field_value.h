#pragma once

#include "platform/user/messages.h"

namespace qv::numbrel {

inline constexpr int kTextLimit = 12;

/// The number in the control's field, with its range and step. The field's text is the only copy of it.
class FieldValue {
public:
    FieldValue(HWND control, HWND field) : control_(control), field_(field) {}

    /// Carries out one of the messages from `NUMM_GETMIN` to `NUMM_SETSTEP`.
    void obey(uint16_t message, WPARAM wParam, LPARAM lParam);

    bool isFreeText() const;
    /// Whether the text is a number or could be on the way to one.
    bool isWellFormed() const;
    bool isInRange() const;
    /// False, with nothing changed, when the step would leave the range.
    bool step(int direction);

private:
    double read() const;
    void show(double value) const;
    void exchangeNumber(uint16_t message, double& number);

    HWND control_;
    HWND field_;
    double minimum_ = 0;
    double maximum_ = 100;
    double step_ = 1;
};

} // namespace qv::numbrel
