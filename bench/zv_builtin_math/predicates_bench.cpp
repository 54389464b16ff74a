// The predicates through their registered builtins against plain loops over the same data:
// isequal of two equal 1e7-element double arrays (against memcmp and an element loop),
// issymmetric of a symmetric 4000x4000 double, strcmp of a 1e5-element cellstr against a text.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

using namespace zelv;
using namespace zelv::internal;

namespace {

// Times isequal, issymmetric and strcmp through the registry, with hand-written scans as
// yardsticks for the first two. The numeric inputs are built so that the answer is true, which
// forces a scan to read everything before it can answer. run does the lookup and the timing loop
// for the builtins, while plus_zero supplies the equal second operand for the isequal, memcmp and
// element-loop cases.
constexpr long big_n = 10000000;
constexpr long sym_n = 4000;

std::shared_ptr<const za_obj> doubles(long rows, long cols) {
    auto m = std::make_unique<matrix<double>>(std::vector<long>{rows, cols});
    for (long i = 0; i < m->size(); ++i) (*m)[i] = std::sin(static_cast<double>(i));
    return std::make_shared<za_obj>(ZA_DOUBLE, m.release());
}

// r * c equals c * r, so mirrored elements come from the same sine argument and match exactly: (2,
// 3) and (3, 2) both hold sin(6).
std::shared_ptr<const za_obj> symmetric(long n) {
    auto m = std::make_unique<matrix<double>>(std::vector<long>{n, n});
    for (long c = 0; c < n; ++c)
        for (long r = 0; r < n; ++r) (*m)[r + c * n] = std::sin(static_cast<double>(r * c));
    return std::make_shared<za_obj>(ZA_DOUBLE, m.release());
}

void run(benchmark::State& state, const char* name, value_inputs in, long items) {
    BuiltinFunction fn = nullptr;
    // A failed lookup or a null pointer reports an error and returns before the timing loop, so fn
    // is never called through null.
    if (!lookup_shared_function(name, fn) || !fn) {
        state.SkipWithError("builtin not registered");
        return;
    }
    value_outputs out{std::make_shared<za_obj>()};
    for (auto _ : state) {
        fn(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * items);
}

// An equal copy made by the library's own plus (which also links the library in).
std::shared_ptr<const za_obj> plus_zero(const std::shared_ptr<const za_obj>& a) {
    // Adding 0.0 leaves each of these values bit for bit the same, since the one zero, sin(0), is
    // positive. A negative zero would turn positive and make memcmp see a difference where == does
    // not.
    value_inputs in{a, std::make_shared<za_obj>(0.0)};
    value_outputs out{std::make_shared<za_obj>()};
    elementwise_plus(in, out);
    return out[0];
}

void BM_isequal_1e7(benchmark::State& state) {
    const auto a = doubles(1, big_n);
    run(state, "isequal", {a, plus_zero(a)}, big_n);
}

void BM_memcmp_1e7(benchmark::State& state) {
    const auto a = doubles(1, big_n), b = plus_zero(a);
    const double* x = a->payload<matrix<double>>().data();
    const double* y = b->payload<matrix<double>>().data();
    // The bytes are equal, so memcmp must go through all 80,000,000 of them before returning 0.
    for (auto _ : state) benchmark::DoNotOptimize(std::memcmp(x, y, big_n * sizeof(double)));
    state.SetItemsProcessed(state.iterations() * big_n);
}

void BM_loop_equal_1e7(benchmark::State& state) {
    const auto a = doubles(1, big_n), b = plus_zero(a);
    const double* x = a->payload<matrix<double>>().data();
    const double* y = b->payload<matrix<double>>().data();
    for (auto _ : state) {
        bool eq = true;
        // The early exit is not taken with equal data. It stays in the loop so that the comparison
        // has the same stopping rule as a real equality test.
        for (long i = 0; i < big_n; ++i)
            if (x[i] != y[i]) {
                eq = false;
                break;
            }
        benchmark::DoNotOptimize(eq);
    }
    state.SetItemsProcessed(state.iterations() * big_n);
}

void BM_issymmetric_4000(benchmark::State& state) { run(state, "issymmetric", {symmetric(sym_n)}, sym_n * sym_n); }

void BM_loop_symmetric_4000(benchmark::State& state) {
    const auto a = symmetric(sym_n);
    const double* x = a->payload<matrix<double>>().data();
    for (auto _ : state) {
        bool sym = true;
        // The break below leaves just the inner loop, so sym is tested here as well to end the
        // outer one.
        for (long c = 0; c < sym_n && sym; ++c)
            for (long r = c; r < sym_n; ++r)
                if (x[r + c * sym_n] != x[c + r * sym_n]) {
                    sym = false;
                    break;
                }
        benchmark::DoNotOptimize(sym);
    }
    // Counts all 16,000,000 elements, not the pairs compared, to match the count given to the
    // builtin.
    state.SetItemsProcessed(state.iterations() * sym_n * sym_n);
}

void BM_strcmp_cellstr_1e5(benchmark::State& state) {
    constexpr long n = 100000;
    auto* cell = new cell_array(1, n);
    // The names repeat every 977 cells, so "item500" matches at 500, 1477, 2454 and so on. That is
    // 102 matches in 100,000 cells, and the result is mostly false.
    for (long i = 0; i < n; ++i)
        cell->data()[i] = std::make_shared<za_obj>(za_obj(("item" + std::to_string(i % 977)).c_str(), ZA_CHAR));
    run(state, "strcmp",
        {std::make_shared<za_obj>(ZA_CELL, cell), std::make_shared<za_obj>(za_obj("item500", ZA_CHAR))}, n);
}

}  // namespace

BENCHMARK(BM_isequal_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_memcmp_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loop_equal_1e7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_issymmetric_4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loop_symmetric_4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strcmp_cellstr_1e5)->Unit(benchmark::kMillisecond);
