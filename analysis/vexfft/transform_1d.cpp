// The tables, and transforms of single signals.
#include "analysis/vexfft/butterflies.h"
#include "common/image_memory.h"

#include <bit>

namespace qv::fft {
namespace {

// One turn in radians; makeTables divides it into as many equal steps as the tables have entries.
constexpr double kFullTurn = 6.2831853;

// Writes the source to dst in bit-reversed order, then lets the butterflies work in place there.
// The arrays must be distinct: with length 8, element 1 receives source element 4 and element 4
// later receives source element 1, which a shared array would already have lost.
template <Direction direction>
Status transform(void* dst, const void* src, const FftTables* tables)
{
    // The one-shot functions pass on whatever FFTCREATETABLES gave, so a length below 2 also ends
    // here.
    if (!tables)
        return IMGERR_NOMEMORY;
    auto* data = static_cast<Bundle<1>*>(dst);
    for (size_t i = 0; i < tables->length; ++i)
        data[i] = static_cast<const Bundle<1>*>(src)[tables->bitReversal[i]];
    runButterflies<direction>(data, *tables);
    return IMG_OK;
}

} // namespace

OwnedTables makeTables(int length)
{
    OwnedTables tables(makeInImageMemory<FftTables>().release());
    FftTables& made = *tables.get();
    made.length = static_cast<uint16_t>(length);
    // Counting trailing zeros gives the logarithm only for a power of two, such as 10 for 1024;
    // the caller's bit_floor sees to that.
    made.log2Length = static_cast<uint16_t>(std::countr_zero(made.length));
    made.twiddles = ImageAllocator<Twiddle>().allocate(length);
    made.bitReversal = ImageAllocator<uint16_t>().allocate(length);

    // The loop computes entry 0 from itself, so it needs a value beforehand.
    made.bitReversal[0] = 0;
    for (int k = 0; k < length; ++k) {
        const double angle = k * (kFullTurn / length);
        static_cast<Twiddle*>(made.twiddles)[k] = {Arithmetic::factor(std::cos(angle)),
                                                   Arithmetic::factor(std::sin(angle))};
        // Halves the reversal of k / 2, which is already known, and puts the lowest bit of k on
        // top. With length 8, entry 1 is 4, so entry 3 is 4 / 2 + 4 = 6.
        made.bitReversal[k] = static_cast<uint16_t>(made.bitReversal[k / 2] / 2 + k % 2 * length / 2);
    }
    return tables;
}

} // namespace qv::fft

using namespace qv;
using namespace qv::fft;

FftTables* FFTCREATETABLES(uint16_t length)
{
    return length < 2
               ? nullptr
               : guarded<FftTables*>(nullptr, [length] { return makeTables(std::bit_floor(length)).take(); });
}

void FFTDESTROYTABLES(FftTables* tables)
{
    if (!tables)
        return;
    // The arrays go first, since their pointers are read from the structure.
    IMFREE(tables->twiddles);
    IMFREE(tables->bitReversal);
    IMFREE(tables);
}

Status FFT1DFORWARDFAST(void* dst, const void* src, const FftTables* tables)
{
    return transform<Direction::Forward>(dst, src, tables);
}

Status FFT1DINVERSEFAST(void* dst, const void* src, const FftTables* tables)
{
    return transform<Direction::Inverse>(dst, src, tables);
}

Status FFT1DFORWARD(void* dst, const void* src, uint16_t length)
{
    // The temporary owner lives until the full expression ends, so the tables outlast the
    // transform. A length of 1000 transforms the first 512 elements and leaves the rest of dst
    // alone.
    return transform<Direction::Forward>(dst, src, OwnedTables(FFTCREATETABLES(length)).get());
}

Status FFT1DINVERSE(void* dst, const void* src, uint16_t length)
{
    return transform<Direction::Inverse>(dst, src, OwnedTables(FFTCREATETABLES(length)).get());
}

Status FFT1DPIXELTOCOMPLEX(void* dst, const void* pixels, uint16_t count, int16_t type)
{
    auto* values = static_cast<Complex<Value>*>(dst);
    return forEachValue(static_cast<PixelType>(type), pixels, count, [values](int x, Value value) {
        values[x] = {value, 0};
    });
}

QV_EXPORT int16_t WEP(int16_t /*reason*/)
{
    return 1;
}
