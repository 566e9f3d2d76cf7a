#pragma once

// What a fuzz target found wrong: printed, then the run stops like on a
// sanitizer report, and libFuzzer keeps the input as a crash artifact.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                                          \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", __FILE__, __LINE__,      \
                         #condition, what);                                                  \
            std::abort();                                                                    \
        }                                                                                    \
    } while (false)
