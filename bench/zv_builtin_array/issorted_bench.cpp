// issorted costs against a plain loop over the same data: a sorted 1e7-double vector, a
// 1e4x1e3 matrix (sorted along both dimensions) along dimensions 1 and 2, and a 1e6x1e3
// sparse matrix with 1e6 stored entries against a loop over its stored entries.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {
// The builtin under test (private to the library, declared here to link it).
void builtin_issorted(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
}  // namespace zelv::internal

namespace {

using zelv::za_obj;
using list = std::vector<std::shared_ptr<const za_obj>>;
using outs = std::vector<std::shared_ptr<za_obj>>;

// rows x cols, element (i, j) = i + j: sorted along both dimensions.
std::shared_ptr<const za_obj> grid(long rows, long cols) {
    auto* m = new zelv::matrix<double>(rows, cols);
    for (long j = 0; j < cols; ++j)
        for (long i = 0; i < rows; ++i) m->data()[i + j * rows] = static_cast<double>(i + j);
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, m));
}

// 1e6 x 1e3 with 1e3 ascending entries at the foot of each column, zeros above them.
std::shared_ptr<const za_obj> sparse_columns() {
    std::vector<zelv::triplet<double>> entries;
    for (long j = 0; j < 1000; ++j)
        for (long k = 0; k < 1000; ++k) entries.push_back({static_cast<double>(k + 1), j, 999000 + k});
    return std::make_shared<const za_obj>(
        za_obj(zelv::ZA_SPARSE_DOUBLE, new zelv::sparse_matrix<double>(entries, 1000000, 1000)));
}

void run(benchmark::State& state, const std::shared_ptr<const za_obj>& a, double dim) {
    list in{a};
    if (dim > 0) in.push_back(std::make_shared<const za_obj>(dim));
    for (auto _ : state) {
        outs out(1);
        zelv::internal::builtin_issorted(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}

void BM_issorted_vector(benchmark::State& state) { run(state, grid(10000000, 1), 0); }
void BM_loop_vector(benchmark::State& state) {
    const auto a = grid(10000000, 1);
    const double* x = a->payload<zelv::matrix<double>>().data();
    for (auto _ : state) {
        bool ok = true;
        for (long i = 1; i < 10000000 && ok; ++i) ok = !(x[i] < x[i - 1]);
        benchmark::DoNotOptimize(ok);
    }
}
void BM_issorted_dim1(benchmark::State& state) { run(state, grid(10000, 1000), 1); }
void BM_issorted_dim2(benchmark::State& state) { run(state, grid(10000, 1000), 2); }
void BM_loop_dim2(benchmark::State& state) {
    const auto a = grid(10000, 1000);
    const double* x = a->payload<zelv::matrix<double>>().data();
    for (auto _ : state) {
        bool ok = true;
        for (long j = 1; j < 1000 && ok; ++j)
            for (long i = 0; i < 10000 && ok; ++i) ok = !(x[i + j * 10000] < x[i + (j - 1) * 10000]);
        benchmark::DoNotOptimize(ok);
    }
}
void BM_issorted_sparse(benchmark::State& state) { run(state, sparse_columns(), 1); }
void BM_loop_sparse(benchmark::State& state) {
    const auto a = sparse_columns();
    const auto& s = a->payload<zelv::sparse_matrix<double>>();
    const long *jc = s.jc(), *jce = s.jce();
    const double* pr = s.pr();
    for (auto _ : state) {
        bool ok = true;
        for (long j = 0; j < s.cols() && ok; ++j)
            for (long k = jc[j] + 1; k < jce[j] && ok; ++k) ok = !(pr[k] < pr[k - 1]);
        benchmark::DoNotOptimize(ok);
    }
}

}  // namespace

BENCHMARK(BM_issorted_vector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loop_vector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_issorted_dim1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_issorted_dim2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loop_dim2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_issorted_sparse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loop_sparse)->Unit(benchmark::kMillisecond);
