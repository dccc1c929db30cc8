#include "platform/controls/internal/edited_text.h"

#include <bit>

namespace qv::controls {
namespace {

constexpr std::string_view kSeparators = " /\\";

/// The start of the character that holds the position, or the end of the text.
size_t characterStart(std::string_view text, size_t position)
{
    if (position >= text.size())
        return text.size();
    while (position > 0 && std::countl_one(static_cast<uint8_t>(text[position])) == 1)
        --position;
    return position;
}

bool startsWord(std::string_view text, size_t position)
{
    return kSeparators.find(text[position - 1]) != std::string_view::npos && text[position] != ' ';
}

} // namespace

void EditedText::reset(std::string_view text)
{
    now_ = {std::string(text.substr(0, characterStart(text, kLongest)))};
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
    const size_t previous = std::string_view(now_.text).substr(0, position).find_last_of(kSeparators);
    select(previous == std::string_view::npos ? 0 : previous + 1,
           now_.text.find_first_of(kSeparators, position));
}

bool EditedText::replaceSelection(std::string_view text, size_t limit)
{
    const size_t kept = now_.text.size() - selection().size();
    text = text.substr(0, characterStart(text, limit - std::min(kept, limit)));
    if (text.empty() && selection().empty())
        return false;
    if (!inserting_)
        before_ = now_;
    now_.text.replace(start(), selection().size(), text);
    now_.anchor = now_.caret = start() + text.size();
    inserting_ = !text.empty();
    return true;
}

bool EditedText::undo()
{
    if (!before_)
        return false;
    std::swap(now_, *before_);
    inserting_ = false;
    return true;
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

} // namespace qv::controls
