// 2 .* S through the times operator against a plain loop that copies the column arrays and
// scales the stored values into a new sparse matrix: S the five-point Laplacian of a 1000 x 1000
// grid (1e6 x 1e6, 5e6 entries).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

using namespace zelv;
using namespace zelv::internal;

namespace {

// Times the scalar-times-sparse operator against a loop that rebuilds the same result by hand.
// Both runs read one shared matrix, built on first use and kept until the program ends, so neither
// may change it. Items are stored entries, not matrix elements.
constexpr long grid = 1000, n = grid * grid;

const std::shared_ptr<const za_obj>& laplacian() {
    static const std::shared_ptr<const za_obj> s = [] {
        std::vector<triplet<double>> t;
        for (long k = 0; k < n; ++k) {
            t.push_back({4, k, k});
            // Skips the link at the end of a grid line: k = 999 gives 1000 % 1000 = 0, so points
            // 999 and 1000 stay unconnected. Each link is pushed twice, mirrored, to keep the
            // matrix symmetric.
            if ((k + 1) % grid) {
                t.push_back({-1, k + 1, k});
                t.push_back({-1, k, k + 1});
            }
            if (k + grid < n) {
                t.push_back({-1, k + grid, k});
                t.push_back({-1, k, k + grid});
            }
        }
        return std::make_shared<const za_obj>(ZA_SPARSE_DOUBLE, new sparse_matrix<double>(t, n, n));
    }();
    return s;
}

void BM_two_times_sparse(benchmark::State& state) {
    value_inputs in{std::make_shared<const za_obj>(2.0), laplacian()};
    for (auto _ : state) {
        value_outputs out{std::make_shared<za_obj>()};
        elementwise_times(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
    state.SetItemsProcessed(state.iterations() * laplacian()->payload<sparse_matrix<double>>().nnz());
}

void BM_loop_scale_stored(benchmark::State& state) {
    const auto& s = laplacian()->payload<sparse_matrix<double>>();
    const long nz = s.nnz();
    for (auto _ : state) {
        std::unique_ptr<sparse_matrix<double>> r;
        {
            // Limited to the allocation, so every array of r must then be filled in full by the
            // copies below.
            blocks_for_overwrite unwritten;
            r = std::make_unique<sparse_matrix<double>>(n, n, nz);
        }
        // jc has one more element than there are columns, while jce has exactly one per column.
        std::copy(s.jc(), s.jc() + n + 1, r->jc());
        std::copy(s.jce(), s.jce() + n, r->jce());
        std::copy(s.ir(), s.ir() + nz, r->ir());
        const double* x = s.pr();
        double* y = r->pr();
        // Scaling by 2 leaves the positions of the entries as they are, so only the values need
        // computing.
        for (long k = 0; k < nz; ++k) y[k] = 2 * x[k];
        benchmark::DoNotOptimize(r.get());
    }
    state.SetItemsProcessed(state.iterations() * nz);
}

}  // namespace

BENCHMARK(BM_two_times_sparse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loop_scale_stored)->Unit(benchmark::kMillisecond);
