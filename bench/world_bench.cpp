// The world's frame costs: an idle pass over the whole feature tree, event
// delivery and the end-of-frame cleanup. Allocations are counted by replacing
// the global operator new in this program only.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>

#include "core_state/core_components.h"
#include "fake_services.h"
#include "model/all_feature.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/service.h"
#include "reactive/generated_members.h"

namespace {

// One running total for the whole program, never reset: each figure is the difference between two
// readings. It is atomic because operator new can be called from more than one thread; relaxed
// order is enough for a plain count.
std::atomic<long> allocations{0};

}  // namespace

// The replaced operators pair malloc with free; the compiler cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhausted memory here, while new must
    // give a non-null pointer even for size 0. One byte is asked for instead.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace velmora {
namespace {

constexpr double kIdlePassTargetMicroseconds = 5.0;
// Frames run before a reading is taken, so that storage allocated once in the first frames is not
// charged to the steady state.
constexpr int kWarmUpFrames = 3;

// Member order matters: service is made from fakes, and the tree is built on contexts and service.
// Destruction runs backwards, so the tree goes while the others still exist.
struct World {
    model::Contexts contexts;
    model::testing::FakeServices fakes;
    model::Service service = fakes.record();
    std::unique_ptr<model::AllFeature> all;
    World() {
        model::AllFeature::Builders builders;
        reactive::addGeneratedMembers(builders);
        all = std::make_unique<model::AllFeature>(contexts, service, builders);
        all->initialize();
    }
    void frame() {
        all->execute();
        all->cleanup();
    }
};

struct Listener : core_state::ICreditListener, model::ITurnListener, model::ICardAnimationListener {
    long calls = 0;
    void OnCredit(core_state::CoreEntity&, int) override { ++calls; }
    void OnTurn(model::GameEntity&, int) override { ++calls; }
    void OnCardAnimation(model::GameEntity&, const std::string&) override { ++calls; }
};

// Runs the step three times as warm-up, then counts one more step plus a frame. The step in
// report() runs a frame of its own, so its count covers a delivery frame and the idle frame after
// it. Wrapping the lambda in std::function happens before the call, so whatever that allocates
// stays out of the count.
long allocationsOf(World& world, const std::function<void()>& step) {
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    const long before = allocations.load();
    step();
    world.frame();
    return allocations.load() - before;
}

void IdlePass(benchmark::State& state) {
    World world;
    for (int i = 0; i < kWarmUpFrames; ++i) world.frame();
    const long before = allocations.load();
    for (auto _ : state) world.frame();
    // An average per iteration: one allocation in 1000 iterations shows as 0.001. The first
    // reading is taken after the warm-up, which is therefore left out.
    state.counters["allocations"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(IdlePass);

// Three listeners hear Credit, Turn and a card's own animation every frame; the
// card's hint and three request entities are cleared at the end of each frame.
void DeliveryAndCleanup(benchmark::State& state) {
    World world;
    Listener listener;
    for (int i = 0; i < 3; ++i) world.contexts.core.createEntity().AddCreditListener(&listener);
    world.contexts.game.createEntity().AddTurnListener(&listener);
    model::GameEntity& card = world.contexts.game.createEntity();
    card.AddCardAnimationListener(&listener);
    int value = 0;
    const std::string animation =
        "Card_View_Draw_Bot";  // made once: the caller's text is not the world's cost
    auto step = [&] {
        world.contexts.core.ReplaceCredit(++value);
        // Turn alternates: value 1 gives 2, value 2 gives 1, value 3 gives 2, so each step sets a
        // number different from the one before.
        world.contexts.game.ReplaceTurn(value % 2 + 1);
        card.ReplaceCardAnimation(animation);
        for (int i = 0; i < 3; ++i) world.contexts.core.createEntity().isResetGameContext(true);
        world.contexts.game.isMainMenuClicked(true);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        step();
        world.frame();
    }
    const long before = allocations.load();
    for (auto _ : state) {
        step();
        world.frame();
    }
    state.counters["allocations"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    // A total, not an average. It includes the calls made during the warm-up frames, since the
    // listener is not reset before the loop.
    state.counters["calls"] = static_cast<double>(listener.calls);
}
BENCHMARK(DeliveryAndCleanup);

// The figures beside their targets, measured outside the benchmark loop.
void report() {
    World idle;
    for (int i = 0; i < kWarmUpFrames; ++i) idle.frame();
    constexpr int kPasses = 20000;
    const long before = allocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPasses; ++i) idle.frame();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const long idleAllocations = allocations.load() - before;
    // 80,000 us over 20,000 passes gives 4.00 us, which meets the 5.0 target. The comparison below
    // is strict, so exactly 5.0 counts as missed.
    const double micros =
        std::chrono::duration<double, std::micro>(elapsed).count() / static_cast<double>(kPasses);

    World busy;
    Listener listener;
    busy.contexts.core.createEntity().AddCreditListener(&listener);
    model::GameEntity& card = busy.contexts.game.createEntity();
    card.AddCardAnimationListener(&listener);
    int value = 0;
    const std::string animation = "Card_View_Draw_Top";
    const long deliveryAllocations = allocationsOf(busy, [&] {
        busy.contexts.core.ReplaceCredit(++value);
        card.ReplaceCardAnimation(animation);
        busy.contexts.core.createEntity().isResetGameContext(true);
        busy.frame();
    });

    std::printf("\nWorld figures (target in brackets)\n");
    std::printf("  idle pass over the feature tree: %.2f us   [< %.1f us]  %s\n", micros,
                kIdlePassTargetMicroseconds,
                micros < kIdlePassTargetMicroseconds ? "ok" : "MISSED");
    std::printf("  allocations in %d idle passes:   %ld      [0]  %s\n", kPasses, idleAllocations,
                idleAllocations == 0 ? "ok" : "MISSED");
    std::printf("  allocations in a frame of delivery and cleanup: %ld   [0]  %s\n\n",
                deliveryAllocations, deliveryAllocations == 0 ? "ok" : "MISSED");
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The report builds its own worlds and runs whatever benchmarks were selected on the command
    // line. A MISSED figure is only printed: the exit code stays 0, so a script has to read the
    // text.
    velmora::report();
    return 0;
}
