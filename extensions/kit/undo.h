#pragma once

#include "extensions/kit/services.h"

namespace qv::kit {

/// Brackets a change of an image in place, so that the host can offer to undo it.
class [[nodiscard]] UndoableChange {
public:
    /// No window means the active one.
    UndoableChange(const std::string& title, const RECT& rect, HWND window = {}) : window_(window)
    {
        const UndoBlock block{title.c_str(), rect, window};
        request(SVC_UNDOBEGIN, toParam(&block));
    }
    ~UndoableChange() { request(SVC_UNDOEND, window_.value); }
    UndoableChange(const UndoableChange&) = delete;
    UndoableChange& operator=(const UndoableChange&) = delete;

private:
    HWND window_;
};

} // namespace qv::kit
