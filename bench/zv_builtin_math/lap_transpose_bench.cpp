// The sparse package's transposes of a 1e6 x 1e6 matrix with 5e6 entries (plain, row-permuted,
// and a column subset of every other column) beside the same calls of an independent sparse
// library; and counted allocation beside plain new[] on 1e6 small blocks (each side alone, and
// in paired rounds of alternating order).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <numeric>
#include <random>
#include <vector>

#include <cholmod.h>

#include "linear_algebra_package/lap_sparse_transpose.hpp"

using namespace zelv::LAP;

namespace {

constexpr long n = 1000000;
constexpr long per_column = 5;

struct Data {
    lap_common<double> c;
    lap_sparse<double> A;
    std::vector<long> perm, fset;
    cholmod_common cm;
    cholmod_sparse* S = nullptr;
    Data()
    {
        cholmod_l_start(&cm);
        std::mt19937_64 rng(5);
        lap_allocate_sparse(c, A, n, n, n * per_column, 1, 1, 0, 1);
        long q = 0;
        std::vector<long> rows(per_column);
        for (long j = 0; j < n; ++j) {
            A.p[j] = q;
            for (auto& r : rows) r = static_cast<long>(rng() % n);
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            for (long r : rows) {
                A.i[q] = r;
                A.x[q++] = 1.0 + static_cast<double>(r % 7);
            }
            rows.resize(per_column);
        }
        A.p[n] = q;
        perm.resize(n);
        std::iota(perm.begin(), perm.end(), 0L);
        std::shuffle(perm.begin(), perm.end(), rng);
        for (long j = 0; j < n; j += 2) fset.push_back(j);
        S = cholmod_l_allocate_sparse(n, n, q, 1, 1, 0, CHOLMOD_REAL, &cm);
        std::copy(A.p, A.p + n + 1, static_cast<SuiteSparse_long*>(S->p));
        std::copy(A.i, A.i + q, static_cast<SuiteSparse_long*>(S->i));
        std::copy(A.x, A.x + q, static_cast<double*>(S->x));
    }
    ~Data()
    {
        cholmod_l_free_sparse(&S, &cm);
        cholmod_l_finish(&cm);
        lap_free_sparse(c, A);
    }
};

Data& data()
{
    static Data d;
    return d;
}

enum Mode { plain, permuted, subset };

void BM_lap(benchmark::State& state)
{
    Data& d = data();
    const Mode mode = static_cast<Mode>(state.range(0));
    for (auto _ : state) {
        lap_sparse<double>* F = mode == subset ? lap_transpose_subset(d.c, &d.A, 1, d.fset.data(), d.fset.size())
                                               : lap_transpose(d.c, &d.A, 1, mode == permuted ? d.perm.data() : nullptr,
                                                               nullptr, 0);
        benchmark::DoNotOptimize(F->i);
        lap_free_sparse(d.c, *F);
        delete F;
    }
}

void BM_oracle(benchmark::State& state)
{
    Data& d = data();
    const Mode mode = static_cast<Mode>(state.range(0));
    for (auto _ : state) {
        cholmod_sparse* F = cholmod_l_ptranspose(d.S, 1, mode == permuted ? reinterpret_cast<SuiteSparse_long*>(d.perm.data()) : nullptr,
                                                 mode == subset ? reinterpret_cast<SuiteSparse_long*>(d.fset.data()) : nullptr,
                                                 mode == subset ? d.fset.size() : 0, &d.cm);
        benchmark::DoNotOptimize(F->i);
        cholmod_l_free_sparse(&F, &d.cm);
    }
}

constexpr long blocks = 1000000;

// One pass of each side: the same sizes, the same order of allocation and release. Each pointer
// is stored in the caller's vector, so that neither side's calls can be dropped (no
// DoNotOptimize on the element: with gcc its read-write operand may go to a temporary, and the
// store into the vector is then lost). Out of line both, so that they are compiled alike
// whatever calls them.
[[gnu::noinline]] void counted_pass(lap_common<double>& c, std::vector<long*>& ptrs)
{
    for (long k = 0; k < blocks; ++k) ptrs[k] = lap_malloc<long>(c, 4 + (k & 7));
    for (long k = 0; k < blocks; ++k) lap_free<long>(c, ptrs[k], 4 + (k & 7));
    benchmark::ClobberMemory();
}

[[gnu::noinline]] void plain_pass(std::vector<long*>& ptrs)
{
    for (long k = 0; k < blocks; ++k) ptrs[k] = new long[4 + (k & 7)];
    for (long k = 0; k < blocks; ++k) delete[] ptrs[k];
    benchmark::ClobberMemory();
}

// Each side alone starts after one untimed pass, so that both time the same warm heap (the first
// pass grows the heap and faults its pages in).
void BM_counted_alloc(benchmark::State& state)
{
    lap_common<double> c;
    std::vector<long*> ptrs(blocks);
    counted_pass(c, ptrs);
    for (auto _ : state) counted_pass(c, ptrs);
}

void BM_plain_new(benchmark::State& state)
{
    std::vector<long*> ptrs(blocks);
    plain_pass(ptrs);
    for (auto _ : state) plain_pass(ptrs);
}

double thread_cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

// Paired rounds in one process: each iteration times one pass of each side (the thread's cpu
// time, which a loaded machine disturbs less than the wall clock), the order swapped every
// iteration; the counters give the median of the per-pair ratios and each side's median.
void BM_counted_vs_new(benchmark::State& state)
{
    lap_common<double> c;
    std::vector<long*> ptrs(blocks);
    counted_pass(c, ptrs);
    plain_pass(ptrs);
    std::vector<double> counted_ms, plain_ms, ratio;
    bool counted_first = true;
    for (auto _ : state) {
        double t[2];
        for (int side = 0; side < 2; ++side) {
            const bool counted = (side == 0) == counted_first;
            const double t0 = thread_cpu_ms();
            if (counted)
                counted_pass(c, ptrs);
            else
                plain_pass(ptrs);
            t[counted ? 0 : 1] = thread_cpu_ms() - t0;
        }
        counted_ms.push_back(t[0]);
        plain_ms.push_back(t[1]);
        ratio.push_back(t[0] / t[1]);
        counted_first = !counted_first;
    }
    const auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        const std::size_t h = v.size() / 2;
        return v.size() % 2 ? v[h] : 0.5 * (v[h - 1] + v[h]);
    };
    state.counters["counted_ms"] = median(counted_ms);
    state.counters["new_ms"] = median(plain_ms);
    state.counters["ratio"] = median(ratio);
}

}  // namespace

BENCHMARK(BM_lap)->Arg(plain)->Arg(permuted)->Arg(subset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_oracle)->Arg(plain)->Arg(permuted)->Arg(subset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_counted_alloc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_new)->Unit(benchmark::kMillisecond);
// The same work in every process, for timing each side as a whole process.
BENCHMARK(BM_counted_alloc)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_plain_new)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_counted_vs_new)->Unit(benchmark::kMillisecond)->MinTime(4);
