/*
 * Interprets the small language that describes raw files, computing values while it parses instead
 * of building a tree. One Interpreter goes through the blocks in turn, starting each afresh, and
 * stops at the first that fits. With a file, `@` expressions read numbers from it and signatures
 * rule blocks out; without one, the same expressions collect the header bytes to write. Since a
 * field can be used in later expressions of its block, the order of statements matters.
 */
#include "formats/plugins/flat/description.h"

#include "formats/plugins/flat/tokens.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"

namespace qv::formats::flat {
namespace {

constexpr IffError kUnusable = IFFERR_BADHANDLE;
// Bounds the recursion, so that a text with thousands of opening parentheses fails instead of
// exhausting the stack.
constexpr int kDeepestNesting = 150;

struct ClassWord {
    std::string_view word;
    ColorClass colorClass;
};
constexpr ClassWord kClasses[] = {{"IFFCL_BILEVEL", IFFCL_BILEVEL},
                                  {"IFFCL_GRAY", IFFCL_GRAY},
                                  {"IFFCL_PALETTE", IFFCL_PALETTE},
                                  {"IFFCL_RGB", IFFCL_RGB}};

// Ties a word to a member, so that one table serves both assigning a field and using it in an
// expression. Short fields keep 16 signed bits: 40000 becomes -25536.
struct Field {
    std::string_view word;
    int32_t Description::*value;
    bool isShort = false;
};
constexpr Field kFields[] = {{"width", &Description::width, true},
                             {"height", &Description::height, true},
                             {"bits", &Description::bits, true},
                             {"start_offset", &Description::startOffset},
                             {"line_offset", &Description::lineOffset},
                             {"sample_offset", &Description::sampleOffset},
                             {"sample_offset1", &Description::secondSampleOffset},
                             {"next_sample", &Description::nextSample},
                             {"palette", &Description::paletteOffset}};

// A word without a suffix means the same as its `_low` form.
struct Arrangement {
    std::string_view word;
    bool highByteFirst;
    TwelveBits twelveBits;
};
constexpr Arrangement kArrangements[] = {
    {"lsb_msb", false, TwelveBits::Low},       {"lsb_msb_low", false, TwelveBits::Low},
    {"lsb_msb_high", false, TwelveBits::High}, {"msb_lsb", true, TwelveBits::Low},
    {"msb_lsb_low", true, TwelveBits::Low},    {"msb_lsb_high", true, TwelveBits::High}};

struct ValueType {
    std::string_view word;
    size_t size;
    bool highByteFirst = false;
};
constexpr ValueType kByte{"byte", 1};
constexpr ValueType kValueTypes[] = {
    kByte, {"ishort", 2}, {"ilong", 4}, {"sshort", 2, true}, {"slong", 4, true}};

/// From the loosest binding to the tightest.
constexpr std::string_view kOperatorLevels[] = {"^", "|", "&", "+-", "*/"};

// Keeps the low bytes that fit the type: 258 becomes 02 01 as ishort and 01 02 as sshort.
std::vector<uint8_t> encode(int32_t value, const ValueType& type)
{
    std::vector<uint8_t> bytes(type.size);
    for (size_t i = 0; i < type.size; ++i)
        bytes[type.highByteFirst ? type.size - 1 - i : i] = static_cast<uint8_t>(value >> 8 * i);
    return bytes;
}

/// Even a long gives only its low 16 bits.
int32_t decode(ByteView bytes, const ValueType& type)
{
    if (type.size == 1)
        return bytes[0];
    // The low half lies at the end of a big-endian long and at the start of a little-endian one:
    // slong 00 01 02 03 gives 0x0203. The result is signed, so FF FF is -1, while a single byte is
    // never negative.
    return static_cast<int16_t>(type.highByteFirst ? big16(bytes.last(2)) : little16(bytes));
}

/// Carries a text out while parsing it. With a file it is reading; without, writing the image.
class Interpreter {
public:
    // Keeps only a view of the text, which must outlive the interpreter. The first token is taken
    // from text_ here, so text_ has to be declared before token_.
    Interpreter(std::string_view text, Input* file, const ImageFileDesc& image)
        : text_(text), token_(takeToken(text_)), file_(file), image_(image)
    {
    }

    Description chooseBlock()
    {
        // There is no test for the end of the text: there block() finds no class word and fails,
        // which ends the search. When reading, a block without signatures fits at once.
        do
            block();
        while (file_ ? !hasSignature_ : block_.colorClass != image_.colorClass || block_.bits != image_.bits);
        // Read errors in blocks that were passed over are forgotten, because block() resets them;
        // only one in the chosen block counts.
        require(readError_ == IFF_OK, readError_);
        return block_;
    }

private:
    Token advance() { return std::exchange(token_, takeToken(text_)); }

    bool accept(std::string_view text)
    {
        const bool found = token_.text == text;
        if (found)
            advance();
        return found;
    }

    void expect(std::string_view text) { require(accept(text), kUnusable); }

    template <class Entry, size_t kCount>
    const Entry& expectOneOf(const Entry (&table)[kCount])
    {
        const Entry* entry = std::ranges::find(table, advance().text, &Entry::word);
        require(entry != std::end(table), kUnusable);
        return *entry;
    }

    void block()
    {
        // When writing, size and bits start as the image's own, so a block that does not set bits
        // fits any depth of its class. The assignment also drops header bytes gathered by a block
        // that did not fit.
        block_ = {expectOneOf(kClasses).colorClass, image_.width, image_.height, image_.bits};
        hasSignature_ = true;
        readError_ = IFF_OK;
        expect("{");
        // At least one statement is required: in `{}` the closing brace would be taken for a field
        // name and fail.
        do
            statement();
        while (!accept("}"));
        // Lines are rounded up to two bytes by default: 3 pixels of 8 bits are 24 bits, and (24 +
        // 15) / 16 * 2 gives 4 bytes.
        if (block_.lineOffset == Description::kNone)
            block_.lineOffset = (block_.width * block_.bits + 15) / 16 * 2;
    }

    void statement()
    {
        // Signatures have no field, so a target left from the statement before must not be stored
        // by an `@` inside them.
        target_ = nullptr;
        if (accept("datatype"))
            arrangement();
        else if (accept("byte"))
            signature();
        else
            assignment();
    }

    void arrangement()
    {
        expect(":");
        const Arrangement& chosen = expectOneOf(kArrangements);
        block_.highByteFirst = chosen.highByteFirst;
        block_.twelveBits = chosen.twelveBits;
    }

    void signature()
    {
        expect(":");
        expect("@");
        const int32_t offset = expression();
        expect("=");
        const int32_t value = expression();
        // For `byte: @0 = 66` writing notes the byte 0x42 for offset 0, while reading compares the
        // file's first byte with it.
        if (!file_)
            return block_.header.push_back({offset, encode(value, kByte)});
        // An empty result equals no number, so a failed read rules the block out. Once that has
        // happened readValue gives nothing more, and a later signature cannot bring the block
        // back.
        hasSignature_ = readValue(offset, kByte) == static_cast<uint8_t>(value);
    }

    void assignment()
    {
        const Field& field = expectOneOf(kFields);
        // Set before the expression is evaluated, because storedValue() needs to know whose value
        // to write.
        target_ = field.value;
        expect(":");
        const int32_t value = expression();
        block_.*field.value = field.isShort ? static_cast<int16_t>(value) : value;
        // This sets both distances, so a differing `sample_offset1` has to come after
        // `sample_offset`.
        if (field.value == &Description::sampleOffset)
            block_.secondSampleOffset = value;
    }

    // Each level takes its operands from the next tighter one and works from left to right: 10 - 4
    // - 3 is 3. The levels are not those of C: `1 | 1 ^ 1` is (1 | 1) ^ 1, which is 0.
    int32_t expression(size_t level = 0)
    {
        if (level == std::size(kOperatorLevels))
            return operand();
        int32_t value = expression(level + 1);
        while (token_.kind == Token::Sign &&
               kOperatorLevels[level].find(token_.text) != std::string_view::npos) {
            const char sign = advance().text[0];
            // Each step is computed in 64 bits and then cut to 32, so 2147483647 + 1 wraps to
            // -2147483648 without signed overflow.
            value = static_cast<int32_t>(apply(sign, value, expression(level + 1)));
        }
        return value;
    }

    int64_t apply(char sign, int64_t left, int64_t right) const
    {
        switch (sign) {
        case '^':
            return left ^ right;
        case '|':
            return left | right;
        case '&':
            return left & right;
        case '+':
            return left + right;
        case '-':
            return left - right;
        case '*':
            return left * right;
        default:
            // A block that has been ruled out divides by header values that were never read.
            require(right != 0 || !hasSignature_ || readError_ != IFF_OK, kUnusable);
            return right == 0 ? 0 : left / right;
        }
    }

    int32_t operand()
    {
        // Counts the operands now open, as parentheses and `@` come back here through
        // expression(); the count falls again on leaving, also by an exception.
        const ScopedValue<int> nested(nesting_, nesting_ + 1);
        require(nesting_ <= kDeepestNesting, kUnusable);
        // Gives the field's value so far: `line_offset: width * 3` needs `width` set earlier in
        // the block.
        if (token_.kind == Token::Word)
            return block_.*expectOneOf(kFields).value;
        if (accept("@"))
            return storedValue();
        if (accept("(")) {
            const int32_t value = expression();
            expect(")");
            return value;
        }
        // A minus sign is taken only before a number; `-width` and `-(2)` fail.
        const int64_t sign = accept("-") ? -1 : 1;
        require(token_.kind == Token::Number, kUnusable);
        return static_cast<int32_t>(sign * advance().number);
    }

    // For `width: @4 = ishort` reading gives the number in bytes 4 and 5. Writing a width of 300
    // notes 2C 01 for offset 4 and gives 300 back, so the assignment keeps the image's value.
    int32_t storedValue()
    {
        const int32_t offset = expression();
        expect("=");
        const ValueType& type = expectOneOf(kValueTypes);
        // A value that could not be read counts as 0, so that the rest of the block can still be
        // parsed.
        if (file_)
            return readValue(offset, type).value_or(0);
        if (!target_)
            return 0;
        block_.header.push_back({offset, encode(block_.*target_, type)});
        return block_.*target_;
    }

    /// Nothing once the block is ruled out. A failure matters only if the block is chosen all the same.
    std::optional<int32_t> readValue(int32_t offset, const ValueType& type)
    {
        std::optional<int32_t> value;
        if (hasSignature_) {
            // The error is kept rather than raised, since a later signature may still rule the
            // block out; a short file must not stop the search. Lack of memory says nothing about
            // the block and ends it at once.
            if (const IffError error =
                    errorOf([&] { value = decode(file_->takeAt(offset, type.size), type); }))
                readError_ = error;
            require(readError_ != IFFERR_NOMEMORY, readError_);
        }
        return value;
    }

    std::string_view text_;
    Token token_;
    int nesting_ = 0;
    Input* file_;
    ImageFileDesc image_;

    Description block_;
    int32_t Description::*target_ = nullptr; ///< the field of the present statement
    bool hasSignature_ = true;
    IffError readError_ = IFF_OK;
};

} // namespace

std::string loadDescriptionText()
{
    const std::string source = environmentVariable("FMTFLATD").value_or("fmtflat.des");
    // A value such as `@IFFCL_GRAY {` is itself the text, without the `@`; other values are taken
    // as the path of a file.
    if (source.starts_with('@'))
        return source.substr(1);
    std::optional<std::string> text = readWholeFile(source);
    if (!text)
        fail(IFFERR_OPEN);
    return std::move(*text);
}

Description describeFile(std::string_view text, Input& file)
{
    return Interpreter(text, &file, {}).chooseBlock();
}

Description describeImage(std::string_view text, const ImageFileDesc& image)
{
    return Interpreter(text, nullptr, image).chooseBlock();
}

} // namespace qv::formats::flat
