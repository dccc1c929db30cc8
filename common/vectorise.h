#pragma once

/// Marks a hot loop's function: it is compiled once more for AVX2, and the processor picks at load time.
#if defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define QV_VECTORISED [[gnu::target_clones("avx2", "default")]]
#else
#define QV_VECTORISED
#endif

/// Stands before a loop whose iterations share no memory, where the compiler cannot see that.
#ifdef __clang__
#define QV_INDEPENDENT_ITERATIONS
#else
#define QV_INDEPENDENT_ITERATIONS _Pragma("GCC ivdep")
#endif
