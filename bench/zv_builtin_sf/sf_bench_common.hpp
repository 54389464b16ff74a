#pragma once
// Inputs and the timed entry loop shared by the special-function benchmarks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace sf_bench {

using entry_fn = void (*)(zelv::sf::value_inputs&, zelv::sf::value_outputs&);

// n points uniform in [low, high), the same on every run.
inline std::vector<double> uniform_points(long n, double low, double high) {
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> u(low, high);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (double& v : x) v = u(gen);
    return x;
}

// A double row.
inline std::shared_ptr<const zelv::za_obj> array_of(const std::vector<double>& x) {
    auto* m = new zelv::matrix<double>(1, static_cast<long>(x.size()));
    std::copy(x.begin(), x.end(), m->data());
    return std::make_shared<const zelv::za_obj>(zelv::ZA_DOUBLE, m);
}

// Times entry on in under mode, counting items elements a call.
inline void time_entry(benchmark::State& state, entry_fn entry, zelv::sf::value_inputs in, zelv::sf::sf_execution mode,
                       long items) {
    zelv::sf::value_outputs out{std::make_shared<zelv::za_obj>()};
    const zelv::sf::sf_execution_scope scope(mode);
    for (auto _ : state) {
        entry(in, out);
        benchmark::DoNotOptimize(out[0]->payload<zelv::matrix<double>>().data());
    }
    state.SetItemsProcessed(state.iterations() * items);
}

// The same, counting the benchmark's range a call.
inline void time_entry(benchmark::State& state, entry_fn entry, zelv::sf::value_inputs in, zelv::sf::sf_execution mode) {
    time_entry(state, entry, std::move(in), mode, state.range(0));
}

}  // namespace sf_bench
