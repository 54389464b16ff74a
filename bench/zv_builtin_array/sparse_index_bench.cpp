// Sparse indexing through block: a single-element write into a matrix with n stored entries
// (the kernels rebuild the matrix, so the cost should grow linearly with n and not with the
// dimensions), and column reads A(:,j).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace {

using zelv::za_obj;
using inputs = std::vector<std::shared_ptr<const za_obj>>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

zelv::BuiltinFunction block_fn() {
    static zelv::BuiltinFunction f = [] {
        zelv::BuiltinFunction g = nullptr;
        if (!zelv::lookup_shared_function("block", g)) {
            zelv::load_shared_library("libzv_builtin_array.so");
            zelv::lookup_shared_function("block", g);
        }
        return g;
    }();
    return f;
}

// An n x n matrix with ten stored entries per column spread over the rows.
std::shared_ptr<za_obj> banded(long n, long per_column) {
    std::vector<zelv::triplet<double>> t;
    t.reserve(static_cast<std::size_t>(n * per_column));
    for (long c = 0; c < n; ++c)
        for (long k = 0; k < per_column; ++k) t.push_back({1.0 + k, c, (c * 7 + k * (n / per_column)) % n});
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_SPARSE_DOUBLE), new zelv::sparse_matrix<double>(t, n, n));
}

void BM_SparseElementWrite(benchmark::State& state) {
    const long nnz = state.range(0);
    const long n = nnz / 10;
    auto a = banded(n, 10);
    auto i = std::make_shared<za_obj>(static_cast<double>(n / 2));
    auto v = std::make_shared<za_obj>(3.0);
    auto f = block_fn();
    outputs out;
    for (auto _ : state) {
        inputs in{a, i, i, v};
        f(in, out);
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(nnz);
}
BENCHMARK(BM_SparseElementWrite)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();

void BM_SparseColumnRead(benchmark::State& state) {
    const long n = state.range(0);
    auto a = banded(n, 10);
    auto colon = std::make_shared<za_obj>(":", zelv::ZA_CHAR);
    auto j = std::make_shared<za_obj>(static_cast<double>(n / 2));
    auto f = block_fn();
    outputs out{std::make_shared<za_obj>()};
    for (auto _ : state) {
        inputs in{a, colon, j};
        f(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
}
BENCHMARK(BM_SparseColumnRead)->RangeMultiplier(10)->Range(1000, 1000000);

}  // namespace
