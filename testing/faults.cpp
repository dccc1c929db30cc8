/*
 * Replaces the allocation operators and the file calls with versions that ask `Failure::strikes`
 * whether to fail. The failure armed by `during` is counted per thread, and `failEach` runs an
 * attempt again and again with the failure one place later each time. What is not made to fail
 * goes on to `malloc`, the system call or the next library's function.
 */
#include "testing/faults.h"

#include "platform/kernel/census.h"

#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qv::test {
namespace {

thread_local size_t allocatedBytes = 0;

} // namespace

size_t bytesAllocated()
{
    return allocatedBytes;
}

thread_local Failure* Failure::armed_ = nullptr;

bool Failure::strikes(Fault fault)
{
    if (!armed_ || armed_->fault_ != fault)
        return false;
    ++armed_->seen_;
    // With N = 3, the third write and all later ones fail, but only the third read, close or
    // allocation does.
    return fault == Fault::Write ? armed_->happened() : armed_->seen_ == armed_->nth_;
}

int failEach(Fault fault, const std::function<void(Failure&)>& attempt)
{
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE("with failure number " + std::to_string(nth));
        const std::vector<std::string> before = liveObjects();
        Failure failure(fault, nth);
        attempt(failure);
        EXPECT_EQ(liveObjects(), before) << "The attempt left something behind.";
        // Code that allocates twice is struck in attempts 1 and 2; the third meets no failure, so
        // the answer is 2. A failed test ends the loop early.
        if (!failure.happened() || ::testing::Test::HasFailure())
            return nth - 1;
    }
}

} // namespace qv::test

// The test program's own definitions take the place of the run-time library's in every module, so the
// product needs no switches for any of this.

using qv::test::Failure;
using qv::test::Fault;

extern "C" [[gnu::visibility("default")]] ssize_t write(int descriptor, const void* data, size_t size)
{
    // Standard input, output and error are left alone, so the test's own messages get through and
    // are not counted.
    if (descriptor > STDERR_FILENO && Failure::strikes(Fault::Write)) {
        errno = ENOSPC;
        return -1;
    }
    return syscall(SYS_write, descriptor, data, size);
}

// Reads and closes go on to the run-time library's own, which threads may be cancelled in.
extern "C" [[gnu::visibility("default")]] ssize_t read(int descriptor, void* data, size_t size)
{
    static const auto next = reinterpret_cast<ssize_t (*)(int, void*, size_t)>(dlsym(RTLD_NEXT, "read"));
    if (descriptor > STDERR_FILENO && Failure::strikes(Fault::Read)) {
        errno = EIO;
        return -1;
    }
    return next(descriptor, data, size);
}

extern "C" [[gnu::visibility("default")]] int close(int descriptor)
{
    static const auto next = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "close"));
    // The descriptor is really closed before the failure is reported, so nothing leaks. A close
    // that fails by itself is not counted.
    const int closed = next(descriptor);
    if (descriptor > STDERR_FILENO && closed == 0 && Failure::strikes(Fault::Close)) {
        errno = EIO;
        return -1;
    }
    return closed;
}

void* operator new(size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    qv::test::allocatedBytes += size;
    // `malloc(0)` may return null, which would look like a failure, so at least one byte is asked
    // for.
    return Failure::strikes(Fault::Allocation) ? nullptr : std::malloc(size == 0 ? 1 : size);
}

void* operator new(size_t size)
{
    // Every form of `new` ends in the one above, so each allocation is counted once.
    void* block = operator new(size, std::nothrow);
    return block ? block : throw std::bad_alloc();
}

void* operator new[](size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void* operator new[](size_t size)
{
    return operator new(size);
}

[[gnu::noinline]] void operator delete(void* block) noexcept
{
    // Matches the `malloc` above; the other forms of `delete` end here.
    std::free(block);
}

void operator delete(void* block, size_t /*size*/) noexcept
{
    operator delete(block);
}

void operator delete[](void* block) noexcept
{
    operator delete(block);
}

void operator delete[](void* block, size_t /*size*/) noexcept
{
    operator delete(block);
}
