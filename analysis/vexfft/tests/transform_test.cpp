/*
 * Checks the transforms against three references of growing strictness: the definition of the
 * Fourier transform, a plain radix 2 version that must match to the last bit in floating point,
 * and the original image after a round trip. The same source serves both builds, and
 * `isFixedPoint` selects tolerances or skips what only floating point promises. The remaining
 * tests cover clipping, refused input, the sequence of progress steps, and failures forced at any
 * point of a chain of operations.
 */
#include "analysis/vexarz/area.h"
#include "analysis/vexfft/tests/spectra.h"
#include "platform/kernel/module.h"
#include "testing/faults.h"
#include "testing/progress_log.h"

#include <cstring>
#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::Each;
using Bytes = std::vector<uint8_t>;

/// One element of the forward transform of every `stride`th sample, straight from its definition.
Number naiveDft(const Number* samples, int count, int stride, int k)
{
    // The conventions under test are a positive exponent and a division by the length in the
    // forward direction, so element 0 is the mean. A negative `k` is allowed, which the centred
    // spectra rely on.
    Number sum;
    for (int j = 0; j < count; ++j)
        sum += samples[j * stride] * std::polar(1.0 / count, 2 * M_PI * j * k / count);
    return sum;
}

/// The build's complex values, which are eight bytes in both.
using Signal = std::vector<FftFixedComplex>;

Numbers numbersOf(const Signal& signal)
{
    Numbers numbers;
    for (const FftFixedComplex value : signal) {
        // The same eight bytes read as floats; which reading counts depends on the build.
        // One-dimensional fixed-point values have 256 units to a level, not the 128 of spectra
        // held in images.
        const auto floats = std::bit_cast<FftComplex>(value);
        numbers.push_back(isFixedPoint() ? Number(value.re, value.im) / 256.0 : Number(floats.re, floats.im));
    }
    return numbers;
}

Signal signalOf(const Bytes& pixels)
{
    Signal signal(pixels.size());
    FFT1DPIXELTOCOMPLEX(signal.data(), pixels.data(), pixels.size(), IMT_GRAY);
    return signal;
}

Status inverseInto(const OwnedImage& image, const OwnedImage& spectrum,
                   const ProgressBlock* progress = nullptr)
{
    // The area instance is a temporary that stays open until the inverse has returned.
    return FFT2DINVERSE(AreaInstance(image.get(), IMA_READWRITE).id(), spectrum.get(), progress);
}

OwnedImage constantImage(int width, int height, uint8_t level)
{
    return makeImage<uint8_t>(IMT_GRAY, width, Bytes(width * height, level));
}

TEST(Builds, EachTestProgramRunsItsOwnAndTheSharedNameIsTheFloatingOne)
{
    // Ties the build to the name of the running program, so that a wrongly linked test cannot pass
    // unnoticed.
    EXPECT_EQ(isFixedPoint(), std::string_view(program_invocation_short_name).starts_with("vexffti"));
    const Library module(LoadLibrary("VEXFFT.DLL"));
    auto* convert = findExport<decltype(FFT1DPIXELTOCOMPLEX)>(module.get(), "FFT1DPIXELTOCOMPLEX");
    ASSERT_TRUE(convert);
    // The module loaded by name accepts floats even when this program itself is the fixed-point
    // one.
    EXPECT_EQ(convert(nullptr, nullptr, 0, IMT_FLOAT), IMG_OK);
}

TEST(OneDimension, TablesRoundTheLengthDown)
{
    // 15 is rounded down to 8, which is three bits. Index 1 is 001 in binary and reversed 100,
    // hence 4 in second place.
    const Owned<FftTables*, FFTDESTROYTABLES> tables(FFTCREATETABLES(15));
    EXPECT_EQ(tables.get()->log2Length, 3);
    EXPECT_THAT(std::vector(tables.get()->bitReversal, tables.get()->bitReversal + tables.get()->length),
                ::testing::ElementsAre(0, 4, 2, 6, 1, 5, 3, 7));
    EXPECT_EQ(FFTCREATETABLES(1), nullptr);
    EXPECT_EQ(FFT1DFORWARD(nullptr, nullptr, 0), IMGERR_NOMEMORY);
}

TEST(OneDimension, AgreesWithTheDefinitionAndComesBack)
{
    // Covers the shortest length, a short one and one with many stages.
    for (const int length : {2, 8, 256}) {
        const Signal signal = signalOf(bytesOf(randomImage(IMT_GRAY, length, 1).get()));
        Signal spectrum(length);
        Signal back(length);
        FFT1DFORWARD(spectrum.data(), signal.data(), length);
        FFT1DINVERSE(back.data(), spectrum.data(), length);
        const std::array numbers{numbersOf(signal), numbersOf(spectrum), numbersOf(back)};
        for (int k = 0; k < length; ++k) {
            // One-dimensional spectra are not centred, so element `k` is compared with frequency
            // `k` directly.
            ASSERT_LT(abs(numbers[1][k] - naiveDft(numbers[0].data(), length, 1, k)),
                      isFixedPoint() ? 0.01 : 1e-4);
            // The way back divides by nothing, since the forward transform has already done so.
            ASSERT_LT(abs(numbers[2][k] - numbers[0][k]), isFixedPoint() ? 0.2 : 1e-3);
        }
    }
}

TEST(OneDimension, AConstantIsExact)
{
    const Owned<FftTables*, FFTDESTROYTABLES> tables(FFTCREATETABLES(1024));
    Signal signal = signalOf(Bytes(1024, 255));
    Signal spectrum(1024);
    FFT1DFORWARDFAST(spectrum.data(), signal.data(), tables.get());
    // The mean in element 0 and exact zeros elsewhere: no rounding error may build up over the ten
    // stages, in either build.
    Numbers expected(1024);
    expected[0] = 255;
    EXPECT_EQ(numbersOf(spectrum), expected);
    FFT1DINVERSEFAST(signal.data(), spectrum.data(), tables.get());
    EXPECT_THAT(numbersOf(signal), Each(Number(255)));
}

/// The floating-point transform as a textbook writes radix 2: every butterfly in its own step, in order.
std::vector<FftComplex> textbookTransform(const std::vector<FftComplex>& signal, bool forward)
{
    const Owned<FftTables*, FFTDESTROYTABLES> tables(FFTCREATETABLES(signal.size()));
    const auto* twiddles = static_cast<const FftComplex*>(tables.get()->twiddles);
    std::vector<FftComplex> data(signal.size());
    // Putting the input in bit-reversed order first lets the stages work in place and leave the
    // result in natural order.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = signal[tables.get()->bitReversal[i]];
    // Halving at each of the log2(n) stages divides by n in total. For length 8 that is 0.5 three
    // times, or 1/8.
    const float scale = forward ? 0.5F : 1.0F;
    for (size_t span = 1; span < data.size(); span *= 2) {
        for (size_t group = 0; group < data.size(); group += 2 * span) {
            for (size_t j = 0; j < span; ++j) {
                // Stage by stage the step through the table shrinks. At length 8 a span of 1 uses
                // only entry 0, a span of 2 entries 0 and 2, and a span of 4 entries 0 to 3.
                const FftComplex w = twiddles[j * data.size() / (2 * span)];
                // The inverse turns the other way, by the conjugate factor.
                const float sine = forward ? w.im : -w.im;
                FftComplex& u = data[group + j];
                FftComplex& v = data[group + j + span];
                const FftComplex turned{v.re * w.re - v.im * sine, v.im * w.re + v.re * sine};
                // `u` must keep its old value until `v` has been computed from it, so the sum
                // waits in a variable.
                const FftComplex sum{(u.re + turned.re) * scale, (u.im + turned.im) * scale};
                v = {(u.re - turned.re) * scale, (u.im - turned.im) * scale};
                u = sum;
            }
        }
    }
    return data;
}

/// Of floats, or of complex values of them.
template <class Floats>
std::vector<uint32_t> bitsOf(const std::vector<Floats>& values)
{
    // Comparing bits is stricter than comparing floats: 0.0 and -0.0 count as different.
    std::vector<uint32_t> bits(values.size() * sizeof(Floats) / sizeof(uint32_t));
    std::memcpy(bits.data(), values.data(), bits.size() * sizeof(uint32_t));
    return bits;
}

TEST(OneDimension, FloatingPointGivesTheTextbookResultToTheBit)
{
    if (isFixedPoint())
        GTEST_SKIP() << "fixed point rounds in its own way";
    for (const int length : {2, 4, 8, 64, 512, 1024, 4096}) {
        std::vector<FftComplex> signal(length);
        // Division by 3 gives values that no float holds exactly, so a different order of
        // operations would show in the last bits.
        for (int i = 0; i < length; ++i)
            signal[i] = {static_cast<float>((i * 37 % 101) - 50) / 3, static_cast<float>(i * 53 % 89)};
        for (const bool forward : {true, false}) {
            std::vector<FftComplex> actual(length);
            (forward ? FFT1DFORWARD : FFT1DINVERSE)(actual.data(), signal.data(), length);
            ASSERT_EQ(bitsOf(actual), bitsOf(textbookTransform(signal, forward))) << length << forward;
        }
    }
}

/// Each pair of rows as one signal, split by symmetry, then each column: both forms, to the bit.
void expectTheResultOfItsSteps(const OwnedImage& image, const std::vector<float>& pixels)
{
    const int width = OpenInstance(image.get(), IMA_READ).width();
    const int height = OpenInstance(image.get(), IMA_READ).height();
    const int stored = width / 2 + 1;
    std::vector<std::vector<FftComplex>> rows(height, std::vector<FftComplex>(stored));
    // Rows are taken in twos, so the height must be even.
    for (int y = 0; y < height; y += 2) {
        std::vector<FftComplex> pair(width);
        for (int x = 0; x < width; ++x) {
            // Changing the sign of every other pixel, like a chessboard, moves frequency 0 from
            // the corner to the middle of the spectrum.
            const auto value = [&](int row) { return pixels[row * width + x] * (1 - (x + row) % 2 * 2); };
            pair[x] = {value(y), value(y + 1)};
        }
        const std::vector<FftComplex> z = textbookTransform(pair, true);
        for (int k = 0; k < stored; ++k) {
            // The remainder makes element 0 its own mirror.
            const FftComplex mirror = z[(width - k) % width];
            // With z = a + ib for two real rows, the part of z that is symmetric under conjugation
            // belongs to the first row and the rest to the second. If z[k] is (3, 5) and its
            // mirror (1, 1), the rows get (2, 2) and (3, -1).
            rows[y][k] = {(z[k].re + mirror.re) / 2, (z[k].im - mirror.im) / 2};
            rows[y + 1][k] = {(z[k].im + mirror.im) / 2, (mirror.re - z[k].re) / 2};
        }
    }
    std::vector<FftComplex> half(height * stored);
    std::vector<FftComplex> full(height * width);
    for (int k = 0; k < stored; ++k) {
        std::vector<FftComplex> column(height);
        for (int y = 0; y < height; ++y)
            column[y] = rows[y][k];
        const std::vector<FftComplex> spectrum = textbookTransform(column, true);
        for (int y = 0; y < height; ++y) {
            half[y * stored + k] = full[y * width + k] = spectrum[y];
            // Column 0 and the middle column have no partner elsewhere in the full form. At width
            // 8 columns 1 to 3 supply columns 7 to 5.
            if (k > 0 && k < width / 2) {
                const FftComplex mirror = spectrum[(height - y) % height];
                // The mirror reverses the rows as well, and row 0 maps to itself.
                full[y * width + width - k] = {mirror.re, -mirror.im};
            }
        }
    }
    for (const bool isHalf : {true, false})
        EXPECT_EQ(bitsOf(pixelsOf<float>(spectrumOf(image, isHalf).get())), bitsOf(isHalf ? half : full));
}

TEST(Forward, FloatingPointGivesTheResultOfItsStepsToTheBit)
{
    if (isFixedPoint())
        GTEST_SKIP() << "fixed point rounds in its own way";
    const OwnedImage gray = randomImage(IMT_GRAY, 64, 32);
    const Bytes levels = bytesOf(gray.get());
    expectTheResultOfItsSteps(gray, std::vector<float>(levels.begin(), levels.end()));
    const OwnedImage floats = randomImage(IMT_FLOAT, 32, 64);
    expectTheResultOfItsSteps(floats, pixelsOf<float>(floats.get()));
    // Sums of these would overflow unless halved at every stage.
    const OwnedImage huge =
        makeImage<float>(IMT_FLOAT, 16, 16, [](int x, int y) { return (x * y % 3) * 1e37F; });
    expectTheResultOfItsSteps(huge, pixelsOf<float>(huge.get()));
}

TEST(Forward, BothFormsAgreeWithTheDefinitionForEveryType)
{
    for (const auto& [type, width, height] :
         {std::tuple{IMT_GRAY, 64, 64}, {IMT_PALETTE, 2, 2}, {IMT_GRAY12, 4, 16}, {IMT_FLOAT, 32, 2}}) {
        // One more column and row than the transform can use: it has to round down to powers of
        // two and ignore the rest.
        const OwnedImage image = randomImage(type, width + 1, height + 1);
        const OpenInstance source(image.get(), IMA_READ);
        Numbers rows;
        for (int16_t y = 0; y < height; ++y) {
            Bytes bytes(width + 1);
            // Fixed point works from these eight-bit levels for all types. Floating point uses the
            // pixels' own values for 12-bit and float images, which the copies below put in place.
            IMGETLINE(source.id(), y, bytes.data(), IML_BYTES);
            Numbers row(bytes.begin(), bytes.end());
            if (type == IMT_GRAY12 && !isFixedPoint())
                std::ranges::copy(source.line<uint16_t>(y), row.begin());
            if (type == IMT_FLOAT && !isFixedPoint())
                std::ranges::copy(source.line<float>(y), row.begin());
            // Frequencies are counted from the middle, so column 0 is -width / 2.
            for (int x = 0; x < width; ++x)
                rows.push_back(naiveDft(row.data(), width, 1, x - width / 2));
        }
        // First the full form, then the half one, which is the left part of the same rows with the
        // middle column included.
        for (const int stored : {width, width / 2 + 1}) {
            const Numbers actual = elementsOf(spectrumOf(image, stored < width));
            ASSERT_EQ(std::ssize(actual), stored * height);
            for (int i = 0; i < stored * height; ++i)
                ASSERT_LT(
                    abs(actual[i] - naiveDft(&rows[i % stored], height, width, i / stored - height / 2)),
                    isFixedPoint() ? 0.02 : 1e-3)
                    << type << " at " << i;
        }
    }
}

TEST(Inverse, GivesTheImageBack)
{
    const OwnedImage image = randomImage(IMT_GRAY, 256, 256);
    const Bytes pixels = bytesOf(image.get());
    for (const bool half : {false, true}) {
        // The spectrum is made from the saved pixels, because `image` receives the result and
        // after the first round holds rounded values.
        ASSERT_EQ(inverseInto(image, spectrumOf(makeImage(IMT_GRAY, 256, pixels), half)), IMG_OK);
        const Bytes back = bytesOf(image.get());
        for (size_t i = 0; i < pixels.size(); ++i)
            ASSERT_NEAR(back[i], pixels[i], isFixedPoint() ? 6 : 1) << i;
    }
}

TEST(Inverse, StaysInsideTheAreaTheTargetAndTheSpectrum)
{
    const OwnedImage image = createImage(5, 3, IMT_GRAY);
    // The rectangle includes its last row and column, so together with the area from (1, 1) on
    // only columns and rows 1 to 2 remain.
    const AreaInstance target(image.get(), IMA_READWRITE, {0, 0, 2, 2});
    ARZSETHANDLEINST(target.id(), createArea(RECT{1, 1, 9, 9}).take());
    EXPECT_EQ(FFT2DINVERSE(target.id(), spectrumOf(constantImage(8, 8, 255), true).get(), nullptr), IMG_OK);
    // A spectrum smaller than the target changes only its own 2 x 2 pixels in the corner, and so
    // replaces one of the 255s.
    EXPECT_EQ(inverseInto(image, spectrumOf(constantImage(2, 2, 7), false)), IMG_OK);
    EXPECT_EQ(bytesOf(image.get()), (Bytes{7, 7, 0, 0, 0, 7, 7, 255, 0, 0, 0, 255, 255, 0, 0}));
}

TEST(Inverse, Saturates)
{
    // The inverse adds without dividing: 64 elements of 250 give 16000 in the first pixel, above
    // the limit of both targets.
    const auto loud = [] { return makeSpectrum(32, 2, [](int, int) { return 250; }); };
    const OwnedImage words = createImage(1, 1, IMT_GRAY12);
    const OwnedImage floats = createImage(1, 1, IMT_FLOAT);
    inverseInto(words, loud());
    inverseInto(floats, loud());
    EXPECT_THAT(pixelsOf<uint16_t>(words.get()), Each(4095));
    // Float pixels are also held to the range of gray levels.
    EXPECT_THAT(pixelsOf<float>(floats.get()), Each(255));
}

TEST(Transforms, RefuseWhatTheyCannotTake)
{
    const auto forward = [](int width, int height, PixelType type) {
        const OwnedImage image = createImage(width, height, type);
        return FFT2DFORWARD(OpenInstance(image.get(), IMA_READ).id(), 0, nullptr).status();
    };
    EXPECT_EQ(forward(4, 4, IMT_RGB), IMGERR_BADTYPE);
    EXPECT_EQ(forward(4, 1, IMT_GRAY), IMGERR_TOOSMALL);
    // The full form would need 32768 parts in a row, one more than `int16_t` can hold.
    EXPECT_EQ(forward(16384, 2, IMT_GRAY), IMGERR_BADSIZE);
    // The second image is gray and cannot pass for a spectrum; the empty one below fails earlier,
    // when it is opened.
    EXPECT_EQ(inverseInto(constantImage(4, 4, 0), constantImage(4, 4, 0)), IMGERR_BADTYPE);
    EXPECT_EQ(inverseInto(constantImage(4, 4, 0), {}), IMGERR_NOACCESS);

    const auto sizeOf = [](int width, int height) {
        std::array<int16_t, 4> size{};
        size[3] = FFTGETSIZE(createImage(width, height, IMT_FLOAT).get(), &size[0], &size[1], &size[2]);
        return size;
    };
    // 258 pixels are 129 elements, the half form of width 256.
    EXPECT_THAT(sizeOf(258, 64), ::testing::ElementsAre(256, 64, 129, IMG_OK));
    // In turn: neither 100 nor 98 is a power of two, 1 and 3 are too narrow, and a height must be
    // a power of two of at least 2.
    for (const SIZE bad : {SIZE{100, 4}, {1, 4}, {3, 4}, {8, 1}, {8, 6}})
        EXPECT_THAT(sizeOf(bad.width, bad.height), ::testing::ElementsAre(0, 0, 0, IMGERR_BADSIZE));
}

TEST(Transforms, ReportTheirSteps)
{
    const OwnedImage image = constantImage(8, 4, 1);
    ProgressLog log;
    // One log takes both operations. The forward transform is an argument, so its steps come
    // first.
    inverseInto(image, spectrumOf(image, true, log.block()), log.block());
    // The inverse counts 5 stored columns and 4 rows, one step each, from 0 to 8.
    EXPECT_EQ(log.text(), "start 0..7 0 2 5 6 7 end start 0..8 0 1 2 3 4 5 6 7 8 end");
}

TEST(Operations, ACancelOrAFailedAllocationAnywhereIsReportedAndLeaksNothing)
{
    const OwnedImage image = randomImage(IMT_GRAY, 8, 8);
    const OpenInstance pixels(image.get(), IMA_READWRITE);
    for (const Fault fault : {Fault::ProgressStep, Fault::Allocation}) {
        failEach(fault, [&](Failure& failure) {
            ProgressLog log;
            // The four operations form one chain that ends at the first failure with its status.
            // The images own their handles, so an early return frees what was made up to then.
            const Status status = failure.during([&] {
                const OwnedImage spectrum(FFT2DFORWARD(pixels.id(), 1, log.block()));
                if (!spectrum)
                    return spectrum.get().status();
                const OwnedImage picture(FFT2DSPECTRUM(spectrum.get(), IMT_GRAY, 0, 1, log.block()));
                if (!picture)
                    return picture.get().status();
                if (const Status cut = FFT2DSPIKECUT(spectrum.get(), 0, -0.2, -0.2, 0.2, 0.2, log.block()))
                    return cut;
                return FFT2DINVERSE(pixels.id(), spectrum.get(), log.block());
            });
            // A run in which no fault struck has to succeed in full.
            if (!failure.happened())
                EXPECT_EQ(status, IMG_OK);
            else if (fault == Fault::ProgressStep)
                EXPECT_EQ(status, IMGERR_CANCELLED);
            else
                EXPECT_THAT(status, ::testing::AnyOf(IMGERR_NOMEMORY, IMGERR_NOACCESS));
        });
    }
}

} // namespace
} // namespace qv::test
