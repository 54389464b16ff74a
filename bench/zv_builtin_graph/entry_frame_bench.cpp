// The frame every graphics builtin runs in (a wait for queued closes, then the graphics lock)
// around an empty body, with the queue idle, beside the same empty body called directly.
#include <benchmark/benchmark.h>

#include "builtins/entry_frame.hpp"

namespace {

using zelv::graph::inputs_t;
using zelv::graph::outputs_t;

void emptyBody(inputs_t& in, outputs_t& out) {
    benchmark::DoNotOptimize(in.data());
    benchmark::DoNotOptimize(out.data());
}

void EntryFrameEmptyBody(benchmark::State& state) {
    // The queue's worker starts once, before the timing.
    zelv::graph::CallBack::instance().waitIdle();
    inputs_t in;
    outputs_t out;
    for (auto _ : state) zelv::graph::graphicsEntry<&emptyBody>(in, out);
}
BENCHMARK(EntryFrameEmptyBody);

void EmptyBodyDirect(benchmark::State& state) {
    inputs_t in;
    outputs_t out;
    for (auto _ : state) {
        auto* volatile body = &emptyBody;
        body(in, out);
    }
}
BENCHMARK(EmptyBodyDirect);

}  // namespace
