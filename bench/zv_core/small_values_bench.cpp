// The cost of many small values: 1e6 char rows of 9 bytes gathered into a 1 x 1e6 cell, made and
// freed, timed apart. "handles" builds the cell from its handles, "slots" the way a sized cell is
// filled (an empty double per slot first, then each element put in).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace {

using zelv::cell_array;
using zelv::za_obj;

constexpr long k_count = 1'000'000;
const char k_text[] = "abcdefghi";

std::shared_ptr<za_obj> text_row() { return std::make_shared<za_obj>(k_text, 1L, 9L); }

std::shared_ptr<za_obj> from_handles() {
    std::vector<std::shared_ptr<za_obj>> rows;
    rows.reserve(k_count);
    for (long k = 0; k < k_count; ++k) rows.push_back(text_row());
    return std::make_shared<za_obj>(zelv::ZA_CELL, new cell_array({1, k_count}, std::move(rows)));
}

std::shared_ptr<za_obj> into_slots() {
    auto* c = new cell_array(1, k_count);
    auto v = std::make_shared<za_obj>(zelv::ZA_CELL, c);
    for (long k = 0; k < k_count; ++k) c->data()[k] = text_row();
    return v;
}

using clock_type = std::chrono::steady_clock;

template <std::shared_ptr<za_obj> (*Make)()> void make(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = clock_type::now();
        auto v = Make();
        state.SetIterationTime(std::chrono::duration<double>(clock_type::now() - t0).count());
        benchmark::DoNotOptimize(v.get());
    }
    state.SetItemsProcessed(state.iterations() * k_count);
}

template <std::shared_ptr<za_obj> (*Make)()> void free_all(benchmark::State& state) {
    for (auto _ : state) {
        auto v = Make();
        const auto t0 = clock_type::now();
        v.reset();
        state.SetIterationTime(std::chrono::duration<double>(clock_type::now() - t0).count());
    }
    state.SetItemsProcessed(state.iterations() * k_count);
}

}  // namespace

BENCHMARK(make<from_handles>)->Name("make/handles")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(make<into_slots>)->Name("make/slots")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(free_all<from_handles>)->Name("free/handles")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(free_all<into_slots>)->Name("free/slots")->UseManualTime()->Unit(benchmark::kMillisecond);
