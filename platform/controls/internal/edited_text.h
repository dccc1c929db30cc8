#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::controls {

/// Text in UTF-8 with a selection and one step of undo. Positions are bytes and never split a character.
/// Lines end at CR LF, which counts as two bytes and is never split either.
class EditedText {
public:
    /// Positions travel in 16-bit words.
    static constexpr size_t kLongest = UINT16_MAX;

    const std::string& text() const { return now_.text; }
    size_t caret() const { return now_.caret; }
    size_t anchor() const { return now_.anchor; }
    size_t start() const { return std::min(now_.anchor, now_.caret); }
    size_t end() const { return std::max(now_.anchor, now_.caret); }
    std::string_view selection() const
    {
        return std::string_view(now_.text).substr(start(), end() - start());
    }
    bool canUndo() const { return before_.has_value(); }

    /// Forgets the selection and the undo step. Keeps no more than `kLongest` bytes.
    void reset(std::string_view text);
    void select(size_t anchor, size_t caret);
    /// Without the separators around it.
    void selectWordAt(size_t position);
    void moveCaret(size_t position, bool extend) { select(extend ? now_.anchor : position, position); }
    /// Puts as much in the selection's place as keeps the text within `limit`. Consecutive insertions are
    /// undone together. False when nothing changed. When memory runs out it throws and changes nothing.
    bool replaceSelection(std::string_view text, size_t limit);
    bool undo();
    /// The next change starts a step of its own.
    void forgetUndo();

    /// The neighbouring start of a character or a word.
    size_t before(size_t position, bool word) const;
    size_t after(size_t position, bool word) const;

    /// There is always at least one line.
    size_t lineCount() const { return lines_.size(); }
    /// Where a line starts, and where its CR LF or the text ends; `line` is clamped to the last line.
    size_t lineStart(size_t line) const { return lines_[std::min(line, lines_.size() - 1)]; }
    size_t lineEnd(size_t line) const;
    std::string_view line(size_t index) const;
    /// The line that holds the position, or that ends there.
    size_t lineOf(size_t position) const;

private:
    struct Version {
        std::string text;
        size_t anchor = 0;
        size_t caret = 0;
    };

    void take(Version&& version);

    Version now_;
    std::optional<Version> before_;
    std::vector<size_t> lines_{0};
    bool inserting_ = false;
};

} // namespace qv::controls
