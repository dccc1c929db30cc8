// SANE backends read a page in a thread of their own, which the read completing a frame cancels wherever it
// is, even inside the allocator, whose lock it would then keep. Whoever reads a frame reads its last byte
// only once that thread has ended.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <thread>

namespace qv {

/// The threads that the process has now.
inline size_t threadCount()
{
    std::error_code error;
    size_t count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
         it.increment(error))
        ++count;
    return count;
}

/// Waits, two seconds at the most, until the process has no more threads than `threadsBefore`.
inline void letReaderFinish(size_t threadsBefore)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (threadCount() > threadsBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

} // namespace qv
