#pragma once

// The invariants of the fuzz targets: one that fails names itself and its
// line, and stops the run so that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

namespace velmora::fuzz {

[[noreturn]] inline void failed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: %s does not hold\n", file, line, condition);
    std::abort();
}

}  // namespace velmora::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::velmora::fuzz::failed(#condition, __FILE__, __LINE__))
