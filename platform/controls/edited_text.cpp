/*
 * Keeps text, its selection, a table of line starts and one earlier version in step with each
 * other. A change builds the new text and table aside and then moves them into place, so running
 * out of memory leaves everything as it was. Positions to be selected are rounded back so that no
 * character or CR LF is split. A flag joins successive insertions into one undo step until a
 * selection, a deletion or an undo ends the run.
 */
#include "platform/controls/internal/edited_text.h"

#include <bit>

namespace qv::controls {
namespace {

constexpr std::string_view kSeparators = " /\\\t\r\n";

// Needs a position inside the text. A byte of the form 10xxxxxx has exactly one leading one bit.
bool isContinuation(std::string_view text, size_t position)
{
    return std::countl_one(static_cast<uint8_t>(text[position])) == 1 ||
           (text[position] == '\n' && position > 0 && text[position - 1] == '\r');
}

/// The start of the character that holds the position, or the end of the text.
size_t characterStart(std::string_view text, size_t position)
{
    if (position >= text.size())
        return text.size();
    while (position > 0 && isContinuation(text, position))
        --position;
    return position;
}

// Reads the byte before the position too, so callers pass at least 1 and less than the length.
bool startsWord(std::string_view text, size_t position)
{
    return kSeparators.find(text[position - 1]) != std::string_view::npos &&
           kSeparators.find(text[position]) == std::string_view::npos;
}

std::vector<size_t> lineStartsOf(std::string_view text)
{
    std::vector<size_t> starts{0};
    for (size_t found = text.find("\r\n"); found != std::string_view::npos;
         found = text.find("\r\n", found + 2))
        starts.push_back(found + 2);
    return starts;
}

} // namespace

void EditedText::take(Version&& version)
{
    // Built first, because the move below empties `version.text`.
    std::vector<size_t> lines = lineStartsOf(version.text);
    now_ = std::move(version);
    lines_ = std::move(lines);
}

void EditedText::reset(std::string_view text)
{
    take({std::string(text.substr(0, characterStart(text, kLongest)))});
    before_.reset();
    inserting_ = false;
}

void EditedText::select(size_t anchor, size_t caret)
{
    now_.anchor = characterStart(now_.text, anchor);
    now_.caret = characterStart(now_.text, caret);
    inserting_ = false;
}

void EditedText::selectWordAt(size_t position)
{
    // In "ab cd", position 4 selects 3 to 5: no separator follows, and `select` turns npos into
    // the length. Position 2, on the space, selects the word that ends there.
    const size_t previous = std::string_view(now_.text).substr(0, position).find_last_of(kSeparators);
    select(previous == std::string_view::npos ? 0 : previous + 1,
           now_.text.find_first_of(kSeparators, position));
}

bool EditedText::replaceSelection(std::string_view text, size_t limit)
{
    // With 10 bytes, 4 of them selected, and a limit of 8, 6 stay and 2 may be added. The inner
    // minimum stops the subtraction from wrapping when the kept text already exceeds the limit.
    const size_t kept = now_.text.size() - selection().size();
    text = text.substr(0, characterStart(text, limit - std::min(kept, limit)));
    if (text.empty() && selection().empty())
        return false;
    Version after{now_.text.substr(0, start()) + std::string(text) + now_.text.substr(end())};
    after.anchor = after.caret = start() + text.size();
    std::vector<size_t> lines = lineStartsOf(after.text);
    if (!inserting_) {
        std::optional<Version> before = now_;
        before_ = std::move(before);
    }
    now_ = std::move(after);
    lines_ = std::move(lines);
    inserting_ = !text.empty();
    return true;
}

bool EditedText::undo()
{
    if (!before_)
        return false;
    std::vector<size_t> lines = lineStartsOf(before_->text);
    // Swapping keeps the undone version, so that a second undo restores it.
    std::swap(now_, *before_);
    lines_ = std::move(lines);
    inserting_ = false;
    return true;
}

void EditedText::forgetUndo()
{
    before_.reset();
    inserting_ = false;
}

size_t EditedText::before(size_t position, bool word) const
{
    while (position > 0) {
        position = characterStart(now_.text, position - 1);
        if (!word || (position > 0 && startsWord(now_.text, position)))
            break;
    }
    return position;
}

size_t EditedText::after(size_t position, bool word) const
{
    while (++position < now_.text.size()) {
        if (characterStart(now_.text, position) == position && (!word || startsWord(now_.text, position)))
            return position;
    }
    return now_.text.size();
}

size_t EditedText::lineEnd(size_t line) const
{
    return line + 1 < lines_.size() ? lines_[line + 1] - 2 : now_.text.size();
}

std::string_view EditedText::line(size_t index) const
{
    index = std::min(index, lines_.size() - 1);
    return std::string_view(now_.text).substr(lines_[index], lineEnd(index) - lines_[index]);
}

size_t EditedText::lineOf(size_t position) const
{
    return static_cast<size_t>(std::ranges::upper_bound(lines_, position) - lines_.begin()) - 1;
}

} // namespace qv::controls
