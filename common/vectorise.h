#pragma once

/// Marks a hot loop's function: it is compiled once more for AVX2, and the processor picks at load time.
#if defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define QV_VECTORISED [[gnu::target_clones("avx2", "default")]]
#else
#define QV_VECTORISED
#endif
