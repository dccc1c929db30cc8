// A short, repeatable fuzzing run for the tests: `run CORPUS [ROUNDS]` gives the target each file of the
// corpus, then ROUNDS inputs made from them by a fixed sequence of mutations. A finding aborts, as under the
// fuzzer; `QV_FUZZ_KEEP=FILE` writes each input there before it is tried, so the last one can be replayed.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The return value is ignored below: a finding shows only as the process ending inside this call,
// so reaching the last line of main means that there was none.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Input = std::vector<uint8_t>;

constexpr size_t kLongestInput = 1 << 16;
constexpr uint8_t kTellingBytes[] = {0x00, 0x01, 0x7f, 0x80, 0xff, 0xfe, '0', '9', '-', ' ', '\n', '\r', '"'};

std::vector<Input> readCorpus(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            names.push_back(entry.path());
    // A directory is listed in no fixed order, and the mutator picks its inputs by index. Sorting
    // makes the same corpus give the same run.
    std::ranges::sort(names);
    std::vector<Input> corpus;
    for (const auto& name : names) {
        std::ifstream file(name, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // An empty folder counts as one empty input, because the mutator reads an element of the
    // corpus without asking whether there is one.
    if (corpus.empty())
        corpus.emplace_back();
    return corpus;
}

class Mutator {
public:
    // Keeps a reference, so the corpus must outlive the mutator and stay unchanged.
    explicit Mutator(const std::vector<Input>& corpus) : corpus_(corpus) {}

    Input next()
    {
        Input input = corpus_[below(corpus_.size())];
        const size_t steps = 1 + below(4);
        for (size_t step = 0; step < steps; ++step)
            mutate(input);
        if (input.size() > kLongestInput)
            input.resize(kLongestInput);
        return input;
    }

private:
    // A number from 0 to bound - 1. For a bound of 0 it is 0, as bound - 1 would wrap round to the
    // largest size_t.
    size_t below(size_t bound)
    {
        return bound ? std::uniform_int_distribution<size_t>(0, bound - 1)(random_) : 0;
    }
    uint8_t anyByte() { return static_cast<uint8_t>(below(256)); }

    void mutate(Input& input)
    {
        // `at` may be the size itself, so cases that touch one byte clamp it to the last. The span
        // may also reach one past the end: with 10 bytes and `at` 8 it is 1 to 3, hence the
        // std::min on the ends of ranges.
        const size_t at = below(input.size() + 1);
        const size_t span = 1 + below(std::min<size_t>(16, input.size() - at + 1));
        // An empty input can only grow: the cases after 0 need a byte to work on.
        switch (below(input.empty() ? 1 : 8)) {
        case 0:
            input.insert(input.begin() + at, span, anyByte());
            break;
        case 1:
            input[std::min(at, input.size() - 1)] ^= 1U << below(8);
            break;
        case 2:
            input[std::min(at, input.size() - 1)] = kTellingBytes[below(std::size(kTellingBytes))];
            break;
        case 3:
            input[std::min(at, input.size() - 1)] = anyByte();
            break;
        case 4:
            input.erase(input.begin() + at, input.begin() + std::min(input.size(), at + span));
            break;
        case 5:
            // Keeps the first `at` bytes, from none to all of them.
            input.resize(at);
            break;
        case 6: {
            // The bytes are copied out first, since a vector must not insert a range of itself. At
            // the very end the last byte is doubled.
            const Input copy(input.begin() + std::min(at, input.size() - 1),
                             input.begin() + std::min(at + span, input.size()));
            input.insert(input.begin() + at, copy.begin(), copy.end());
            break;
        }
        default: {
            // Splices in up to 64 bytes of a seed, possibly the one that this input began as, or
            // nothing when `from` is its size.
            const Input& other = corpus_[below(corpus_.size())];
            const size_t from = below(other.size() + 1);
            input.insert(input.begin() + at, other.begin() + from,
                         other.begin() + std::min(other.size(), from + span * 4));
        }
        }
    }

    const std::vector<Input>& corpus_;
    // The constant seed repeats the choices from run to run, though another standard library may
    // distribute the same numbers differently.
    std::mt19937_64 random_{20260101};
};

void tryInput(const Input& input, const char* keep)
{
    // The stream is closed at the end of this block, so the bytes are in the file before the
    // target can abort.
    if (keep) {
        std::ofstream file(keep, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("Usage: run CORPUS [ROUNDS]\n", stderr);
        return 2;
    }
    const std::vector<Input> corpus = readCorpus(argv[1]);
    // Text that is no number gives 0 rounds, which tries the seeds alone.
    const long rounds = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 2000;
    const char* keep = std::getenv("QV_FUZZ_KEEP");
    for (const Input& input : corpus)
        tryInput(input, keep);
    Mutator mutator(corpus);
    for (long round = 0; round < rounds; ++round)
        tryInput(mutator.next(), keep);
    std::printf("%zu seeds and %ld mutations: no finding\n", corpus.size(), rounds);
    return 0;
}
