/*
 * Reads one line of a macro into an assignment to a field, an assignment to an element, or a call.
 * The parser keeps a view of what is still unread, and each step cuts off what it has consumed. A
 * line with nothing but blanks or a comment gives no statement, and a syntax error throws
 * `UserError`.
 */
#include "standins/host/script/parser.h"

#include "platform/kernel/text.h"

#include <charconv>

namespace qv::host {
namespace {

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool isLetter(char c)
{
    return (lowerCase(c) >= 'a' && lowerCase(c) <= 'z') || c == '_';
}

class LineParser {
public:
    explicit LineParser(std::string_view line) : rest_(line) {}

    // `next()` has to run first: it skips the blanks, so that `empty()` then sees whether anything
    // else is left. An apostrophe begins a comment.
    bool atEnd() { return next() == '\'' || rest_.empty(); }

    Statement statement()
    {
        Statement result = assignmentOrCall();
        if (!atEnd())
            fail("the end of the line");
        return result;
    }

private:
    Statement assignmentOrCall()
    {
        std::string first = name("a statement");
        if (accept('.')) {
            std::string field = name("a field name");
            expect('=');
            return FieldAssignment{std::move(first), std::move(field), value()};
        }
        Call call{std::move(first)};
        arguments(call);
        // `a(3)` reads as a call until an equals sign follows. With two arguments the sign is left
        // unread, and `statement` reports it.
        if (call.arguments.size() == 1 && accept('='))
            return ElementAssignment{std::move(call.name), call.arguments.front(), value()};
        return call;
    }

    void arguments(Call& call)
    {
        expect('(');
        if (accept(')'))
            return;
        do {
            next();
            const char* start = rest_.data();
            call.arguments.push_back(value());
            // Both pointers lie in the same line, so their distance is the length of the argument
            // as written. `value` may have skipped blanks after it, which are cut off here: `( 007
            // , x)` keeps "007" beside the number 7.
            const std::string_view spelling(start, rest_.data() - start);
            call.spellings.emplace_back(spelling.substr(0, spelling.find_last_not_of(" \t") + 1));
        } while (accept(','));
        expect(')');
    }

    Value value()
    {
        if (accept('"'))
            return quotedText();
        const std::string_view start = rest_;
        // A name or number counts only if it fills the whole argument. In `12abc` the number stops
        // at the "a", so the start is restored and all of it is taken as unquoted text.
        if (std::optional<Value> token = isLetter(next()) ? nameOrElement() : number(); token && endsValue())
            return std::move(*token);
        rest_ = start;
        return unquotedText();
    }

    std::optional<Value> nameOrElement()
    {
        std::string variable = name("a name");
        if (!accept('('))
            return Name{std::move(variable)};
        const std::optional<double> index = number();
        // Gives nothing instead of failing, so that `value` can go back and try unquoted text.
        if (!index || !accept(')'))
            return std::nullopt;
        return Element{std::move(variable), *index};
    }

    bool endsValue() { return next() == ',' || next() == ')' || atEnd(); }

    std::string name(const char* wanted)
    {
        if (!isLetter(next()))
            fail(wanted);
        const auto* end = std::ranges::find_if(rest_, [](char c) { return !isLetter(c) && !isDigit(c); });
        return take(end - rest_.begin());
    }

    std::string quotedText()
    {
        // The explicit length of 2 keeps the zero character in the set; a zero before the closing
        // quote counts as a missing quote.
        const size_t length = rest_.find_first_of(std::string_view("\"\0", 2));
        if (length == std::string_view::npos || rest_[length] != '"')
            throw UserError("Syntax error: the text has no closing quote.");
        std::string text = take(length);
        rest_.remove_prefix(1);
        return text;
    }

    /// Nothing when the text does not begin with a number.
    std::optional<double> number()
    {
        // The sign is read here because `from_chars` takes no plus.
        const bool negative = accept('-');
        if (!negative)
            accept('+');
        double magnitude = 0;
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), magnitude);
        if (error == std::errc::result_out_of_range)
            fail("a number of a usable size");
        // `from_chars` would also accept "inf", "nan" or a second minus, so the first character
        // must be a digit or a point.
        if (error != std::errc() || (!isDigit(rest_.front()) && rest_.front() != '.'))
            return std::nullopt;
        rest_.remove_prefix(end - rest_.data());
        return negative ? -magnitude : magnitude;
    }

    Unquoted unquotedText()
    {
        std::string_view text = rest_.substr(0, rest_.find_first_of(",)"));
        text = text.substr(0, text.find_last_not_of(" \t") + 1);
        if (text.empty())
            fail("a number, a text or a name");
        return Unquoted{take(text.size())};
    }

    /// The next character that is not a blank, or 0 at the end.
    char next()
    {
        // Without a non-blank the search gives `npos`, and `min` turns that into the whole length.
        rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t"), rest_.size()));
        return rest_.empty() ? '\0' : rest_.front();
    }

    bool accept(char wanted)
    {
        const bool found = next() == wanted;
        if (found)
            rest_.remove_prefix(1);
        return found;
    }

    void expect(char wanted)
    {
        if (!accept(wanted))
            fail(formatText("\"%c\"", wanted));
    }

    std::string take(size_t length)
    {
        std::string text(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return text;
    }

    [[noreturn]] static void fail(const std::string& wanted)
    {
        throw UserError("Syntax error: expected " + wanted + ".");
    }

    // A view of the caller's line, which must outlive the parser.
    std::string_view rest_;
};

} // namespace

std::optional<Statement> parseLine(std::string_view line)
{
    LineParser parser(line);
    return parser.atEnd() ? std::nullopt : std::optional(parser.statement());
}

} // namespace qv::host
