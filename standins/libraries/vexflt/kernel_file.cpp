/*
 * Loads convolution kernels from text files and frees them. A path is first resolved, with bare
 * names going to the module's own kernel directory; then the text becomes a flat list of numbers,
 * which parseKernel checks and wraps. The header gives width, height, divisor and bias, and the
 * weights follow row by row. The caller owns the result and must return it to FLTFREEKERNEL, which
 * also keeps the count of live kernels right.
 */
#include "common/vexflt.h"
#include "platform/kernel/census.h"
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace qv::flt {
namespace {

constexpr size_t kLongestFile = 65536;
constexpr size_t kHeaderNumbers = 4;
constexpr float kLongestSide = 31;

Tally liveKernels{"filter kernel"};

// Owns the storage that the base's `weights` points into, so the vector must not be resized once
// the kernel is built.
struct LoadedKernel : FilterKernel {
    std::vector<float> numbers;
};

std::string locate(std::string_view path)
{
    const std::string_view directory = directoryOf(path);
    const bool inCurrentDirectory = directory.size() == 2 && directory.front() == '.';
    // A bare name goes to the kernel directory even if the current directory has such a file; a
    // name behind a dot and a separator goes there only if the file is missing here.
    if (directory.empty() || (inCurrentDirectory && !pathExists(path)))
        return joinPath(moduleDirectory() + "kernels", fileNameOf(path));
    return std::string(path);
}

/// Empty unless every word outside the comments is a finite number.
std::vector<float> numbersIn(std::string_view text)
{
    std::vector<float> numbers;
    for (std::string_view line : splitLines(text)) {
        line = line.substr(0, line.find('#'));
        while (!(line = trimmed(line)).empty()) {
            const std::string_view word = line.substr(0, line.find_first_of(" \t"));
            float number = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
            // The word must be used up entirely, so "1x" fails; "nan" parses but is not finite.
            if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(number))
                return {};
            numbers.push_back(number);
            line.remove_prefix(word.size());
        }
    }
    return numbers;
}

bool isSide(float number)
{
    // The remainder also rules out fractions: 2.5 leaves 0.5, while 3 leaves 1.
    return number >= 1 && number <= kLongestSide && std::fmod(number, 2.0F) == 1;
}

std::unique_ptr<LoadedKernel> parseKernel(std::string_view text)
{
    auto kernel = std::make_unique<LoadedKernel>();
    const std::vector<float>& numbers = kernel->numbers = numbersIn(text);
    // The sides are checked before they are multiplied, so the product is at most 961 and fits the
    // cast. A 3 by 1 kernel needs exactly 4 + 3 = 7 numbers.
    if (numbers.size() < kHeaderNumbers || !isSide(numbers[0]) || !isSide(numbers[1]) || numbers[2] == 0 ||
        numbers.size() != kHeaderNumbers + static_cast<size_t>(numbers[0] * numbers[1]))
        return nullptr;

    static_cast<FilterKernel&>(*kernel) = {.width = static_cast<int16_t>(numbers[0]),
                                           .height = static_cast<int16_t>(numbers[1]),
                                           .divisor = numbers[2],
                                           .bias = numbers[3],
                                           .strength = 100,
                                           .weights = &numbers[kHeaderNumbers]};
    return kernel;
}

} // namespace
} // namespace qv::flt

using namespace qv;
using namespace qv::flt;

FilterKernel* FLTLOADKERNEL(const char* path)
{
    return guarded<FilterKernel*>(nullptr, [path] {
        // A file that cannot be read counts as empty text, which is too short for a header and
        // gives null.
        auto kernel = parseKernel(readWholeFile(locate(textOrEmpty(path)), kLongestFile).value_or(""));
        if (kernel)
            liveKernels.add();
        return kernel.release();
    });
}

void FLTFREEKERNEL(FilterKernel* kernel)
{
    if (kernel)
        liveKernels.remove();
    // The base has no virtual destructor, so the cast is what releases the vector. Kernels built
    // by a caller must not be passed here.
    delete static_cast<LoadedKernel*>(kernel);
}
