// Loads a kernel file and convolves a small image with it.

#include "common/image.h"
#include "common/vexflt.h"

#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The file is reused between runs, so it is emptied first; otherwise the tail of a longer
    // earlier input would remain.
    static const int file = memfd_create("kernel", 0);
    if (ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) < 0)
        return -1;

    const qv::Owned<FilterKernel*, FLTFREEKERNEL> kernel{
        FLTLOADKERNEL(("/proc/self/fd/" + std::to_string(file)).c_str())};
    // The input's length selects the pixel type. A kernel that failed to load is passed on as
    // null, which FLTCONVOLVE refuses.
    const qv::OwnedImage image = qv::createImage(5, 4, static_cast<PixelType>(size % (IMT_FLOAT + 1)));
    FLTCONVOLVE(qv::OpenInstance(image.get(), IMA_READWRITE).id(), kernel.get(), nullptr);
    return 0;
}
