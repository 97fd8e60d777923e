// Whole matches against both brains, headless on a stepped clock: the 99th
// percentile of a frame's logic pass and the CPU a match costs, each beside its
// target. Every match must end with all 52 cards won.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "rules/headless_match.h"

namespace {

constexpr int kMatchesPerBrain = 100;
constexpr double kPassTargetMicros = 200.0;
constexpr double kCpuTargetSeconds = 0.5;

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main() {
    std::vector<double> passes;
    double worstCpu = 0;
    double totalCpu = 0;
    int unfinished = 0;
    int matches = 0;
    for (bool smart : {false, true}) {
        for (int seed = 1; seed <= kMatchesPerBrain; ++seed) {
            const double start = cpuSeconds();
            std::string name = smart ? "bench-smart-" : "bench-normal-";
            name += std::to_string(seed);
            velmora::testing::HeadlessMatch match(name, smart);
            match.expectFailures();  // counted among the unfinished below
            match.engine().random().setSeed(seed);
            match.startOffline();
            // Every third match has a slow frame now and then.
            const bool finished =
                match.playToEnd(static_cast<std::uint64_t>(seed), 900, seed % 3 == 0 ? 11 : 0);
            const auto won =
                match.contexts().game.getGroup(velmora::model::GameMatcher::WonByPlayer).count();
            if (!finished || won != 52 || match.failureCount() != 0) ++unfinished;
            const double cpu = cpuSeconds() - start;
            worstCpu = std::max(worstCpu, cpu);
            totalCpu += cpu;
            ++matches;
            passes.insert(passes.end(), match.passMicros.begin(), match.passMicros.end());
        }
    }
    std::sort(passes.begin(), passes.end());
    const double p99 = passes[passes.size() * 99 / 100];
    std::printf("matches played: %d, unfinished or with a card not won: %d (target 0)\n", matches,
                unfinished);
    std::printf("logic pass, 99th percentile: %.1f us (target < %.0f us)\n", p99,
                kPassTargetMicros);
    std::printf("CPU per match: mean %.3f s, worst %.3f s (target < %.1f s)\n", totalCpu / matches,
                worstCpu, kCpuTargetSeconds);
    return unfinished == 0 && p99 < kPassTargetMicros && worstCpu < kCpuTargetSeconds ? 0 : 1;
}
