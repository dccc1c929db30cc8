#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::controls {

/// A line of UTF-8 with a selection and one step of undo. Positions are bytes and never split a character.
class EditedText {
public:
    static constexpr size_t kLongest = INT16_MAX;

    const std::string& text() const { return now_.text; }
    size_t caret() const { return now_.caret; }
    size_t start() const { return std::min(now_.anchor, now_.caret); }
    size_t end() const { return std::max(now_.anchor, now_.caret); }
    std::string_view selection() const
    {
        return std::string_view(now_.text).substr(start(), end() - start());
    }
    bool canUndo() const { return before_.has_value(); }

    /// Forgets the selection and the undo step.
    void reset(std::string_view text);
    void select(size_t anchor, size_t caret);
    /// Without the separators around it.
    void selectWordAt(size_t position);
    void moveCaret(size_t position, bool extend) { select(extend ? now_.anchor : position, position); }
    /// Puts as much in the selection's place as keeps the text within `limit`. Consecutive insertions are
    /// undone together. False when nothing changed.
    bool replaceSelection(std::string_view text, size_t limit);
    bool undo();

    /// The neighbouring start of a character or a word.
    size_t before(size_t position, bool word) const;
    size_t after(size_t position, bool word) const;

private:
    struct Version {
        std::string text;
        size_t anchor = 0;
        size_t caret = 0;
    };

    Version now_;
    std::optional<Version> before_;
    bool inserting_ = false;
};

} // namespace qv::controls
