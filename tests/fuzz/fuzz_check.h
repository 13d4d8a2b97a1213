// What a fuzz target does when a property fails: says which and stops the
// run, so libFuzzer keeps the input and the replay tests fail.
#pragma once

#include <cstdio>
#include <cstdlib>

#define LIVEQR_FUZZ_CHECK(condition)                                                     \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)
