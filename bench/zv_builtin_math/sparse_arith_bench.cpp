// Sparse plus dense through the registered builtin against a plain loop that copies the dense
// operand into a new array (not zeroed first, as the builtin's result) and adds the stored
// entries: 2000x2000 with 4e4 entries.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using namespace zelv;
using namespace zelv::internal;

namespace {

// Times the registered plus and minus builtins on a sparse and a dense operand, and a hand-written
// loop that forms the same sum. The operands are built before each timing loop starts, so the
// measured work is the operation plus creating and freeing its result. Every run counts n * n
// items per iteration, which keeps the rates comparable.
constexpr long n = 2000;
constexpr long entries = 40000;

std::shared_ptr<const za_obj> dense() {
    auto m = std::make_unique<matrix<double>>(std::vector<long>{n, n});
    for (long i = 0; i < m->size(); ++i) (*m)[i] = std::sin(static_cast<double>(i));
    return std::make_shared<za_obj>(ZA_DOUBLE, m.release());
}

// Entries spread over the columns at pseudo-random rows.
std::shared_ptr<const za_obj> sparse() {
    std::vector<triplet<double>> t;
    unsigned long s = 12345;
    for (long k = 0; k < entries; ++k) {
        s = s * 6364136223846793005UL + 1442695040888963407UL;
        // k * n / entries equals k / 20, so each column gets 20 entries: k = 0 to 19 go to column
        // 0, k = 20 to 39 to column 1. The row uses the high bits because the low bits of such a
        // generator repeat quickly.
        t.push_back({1.0 + static_cast<double>(k % 7), (k * n) / entries, static_cast<long>((s >> 33) % n)});
    }
    return std::make_shared<za_obj>(ZA_SPARSE_DOUBLE, new sparse_matrix<double>(t, n, n));
}

void run_builtin(benchmark::State& state, const char* name, std::shared_ptr<const za_obj> a,
                 std::shared_ptr<const za_obj> b) {
    const BuiltinFunction fn = lookup_builtin_function(name);
    value_inputs in{a, b};
    for (auto _ : state) {
        // A fresh slot per iteration keeps an earlier result's array from being reused.
        value_outputs out{std::make_shared<za_obj>()};
        fn(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_sparse_plus_dense(benchmark::State& state) { run_builtin(state, "plus", sparse(), dense()); }
void BM_dense_plus_sparse(benchmark::State& state) { run_builtin(state, "plus", dense(), sparse()); }
void BM_sparse_minus_dense(benchmark::State& state) { run_builtin(state, "minus", sparse(), dense()); }

void BM_loop_copy_add(benchmark::State& state) {
    const auto d = dense();
    const auto s = sparse();
    const double* x = d->payload<matrix<double>>().data();
    const auto& sp = s->payload<sparse_matrix<double>>();
    for (auto _ : state) {
        std::unique_ptr<matrix<double>> r;
        {
            blocks_for_overwrite unwritten;
            r = std::make_unique<matrix<double>>(std::vector<long>{n, n});
        }
        double* y = r->data();
        // Must write all n * n elements before the additions below, since the array was not
        // zeroed.
        std::copy(x, x + n * n, y);
        // Column j owns entries jc[j] up to but excluding jce[j]; row 5 of column 3 lands at y[3 *
        // 2000 + 5] = y[6005].
        for (long j = 0; j < n; ++j)
            for (long k = sp.jc()[j]; k < sp.jce()[j]; ++k) y[j * n + sp.ir()[k]] += sp.pr()[k];
        benchmark::DoNotOptimize(r.get());
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}

}  // namespace

BENCHMARK(BM_sparse_plus_dense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dense_plus_sparse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sparse_minus_dense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loop_copy_add)->Unit(benchmark::kMillisecond);
