// Reads a data file, and puts whatever spectrum it gives through the display, a filter and the inverse.
#include "analysis/vexfft/vexfft.h"
#include "extensions/processing/spectan/data_file.h"

#include <sys/mman.h>
#include <unistd.h>

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int file = memfd_create("spectrum", 0);
    if (ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) < 0)
        std::abort();

    const auto [spectrum, complaint] = spectan::readDataFile("/proc/self/fd/" + std::to_string(file));
    if (complaint)
        return 0;
    const uint16_t flags = FFTS_LOG | (data[size - 1] & FFTS_PHASE);
    const OwnedImage display(FFT2DSPECTRUM(spectrum.get(), IMT_GRAY, flags, 70, nullptr));
    FFT2DHIPASS(spectrum.get(), FFTF_HANNING | FFTF_ELLIPSE | 50, 0.25, 0.25, nullptr);
    FFT2DINVERSE(OpenInstance(display.get(), IMA_READWRITE).id(), spectrum.get(), nullptr);
    return 0;
}
