#pragma once

// Members of a room that never read while another member sends it the
// largest in-room messages, beside a pair bouncing moves in a room of its own.

#include <cstddef>
#include <functional>

#include "bench/relay/bench_process.h"

namespace velmora::bench {

struct NonReaderFigures {
    double restMiB = 0;
    double peakMiB = 0;
    double pairP99Ms = 0;
    std::size_t moves = 0;
    std::size_t sent = 0;
    bool senderKept = false;
};

// Starts a fresh relay with `startRelay`, runs the scene and stops the relay.
NonReaderFigures measureNonReaders(const std::function<Server()>& startRelay);

}  // namespace velmora::bench
