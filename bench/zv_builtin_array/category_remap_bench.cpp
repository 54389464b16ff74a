// reordercats of a 1x1e6 categorical over 10 and 1000 categories (the order reversed), beside a
// plain loop that gathers the same codes through a table into a fresh block.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "categorical/categorical_builtins.hpp"

namespace {

// Measures reordercats and a hand-written table lookup on identical codes and the same reversal,
// so the gap between them is what the builtin adds to the bare gather. Both keep their last result
// alive while the next is made, which gives them a like pattern of memory use. Setup lies outside
// the timed loops.
constexpr long k_n = 1000000;

// Codes are 1-based. 7919 shares no factor with 10 or 1000, so all categories occur equally often
// in a scattered order: with 10 categories the codes start 1, 10, 9.
long code_at(long i, long categories) { return (i * 7919) % categories + 1; }

void ReorderCats(benchmark::State& state) {
    const long k_categories = state.range(0);
    std::vector<std::string> names;
    for (long k = 1; k <= k_categories; ++k) names.push_back(std::to_string(k));
    auto* payload = new zelv::categorical(1, k_n, false, &names, 0);
    for (long i = 0; i < k_n; ++i) payload->codes_.data()[i] = code_at(i, k_categories);
    auto* order = new zelv::matrix<double>(1, k_categories);
    // Lists the old categories from last to first: 10, 9, ..., 1 for ten.
    for (long k = 0; k < k_categories; ++k) order->data()[k] = static_cast<double>(k_categories - k);
    zelv::internal::cat_inputs in{std::make_shared<zelv::za_obj>(zelv::ZA_CATEGORICAL, payload),
                                  std::make_shared<zelv::za_obj>(zelv::ZA_DOUBLE, order)};
    // Kept across iterations, so the previous result is still held when the next call begins.
    zelv::internal::cat_outputs out(1);
    for (auto _ : state) {
        zelv::internal::builtin_reordercats(in, out);
        benchmark::DoNotOptimize(out[0]->payload<zelv::categorical>().codes_.data());
    }
}
BENCHMARK(ReorderCats)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void RemapLoop(benchmark::State& state) {
    const long k_categories = state.range(0);
    std::vector<long> codes(static_cast<std::size_t>(k_n)), table(static_cast<std::size_t>(k_categories) + 1, 0);
    for (long i = 0; i < k_n; ++i) codes[static_cast<std::size_t>(i)] = code_at(i, k_categories);
    // Slot 0 is spare so that codes index directly. With ten categories, code 3 becomes 8 and code
    // 10 becomes 1.
    for (long k = 1; k <= k_categories; ++k) table[static_cast<std::size_t>(k)] = k_categories + 1 - k;
    // The previous result lives until the new one replaces it, as d = reordercats(c, o) keeps d.
    std::unique_ptr<long[]> kept;
    for (auto _ : state) {
        std::unique_ptr<long[]> result(new long[k_n]);
        for (long i = 0; i < k_n; ++i) result[i] = table[static_cast<std::size_t>(codes[static_cast<std::size_t>(i)])];
        benchmark::DoNotOptimize(result.get());
        kept = std::move(result);
    }
}
BENCHMARK(RemapLoop)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
