// sortrows and issortedrows costs on a 1e6x3 double matrix with 100 distinct
// values in column 1 (so most of the work is refining ties): [B,I]=sortrows(A)
// and sortrows(A,[2 -1]) against a plain std::stable_sort of row numbers with a
// lexicographic comparator followed by the same gather; issortedrows of the
// sorted matrix against a plain loop over neighbouring row pairs.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {
// The builtins under test (private to the library, declared here to link them).
void builtin_sortrows(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_issortedrows(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
}  // namespace zelv::internal

namespace {

using zelv::za_obj;
using list = std::vector<std::shared_ptr<const za_obj>>;
using outs = std::vector<std::shared_ptr<za_obj>>;

constexpr long n = 1000000;

double frac(double x) { return x - std::floor(x); }

// Column 1: 100 values, column 2: 1000 values, column 3: distinct fractions.
std::shared_ptr<const za_obj> tied_matrix() {
    auto* m = new zelv::matrix<double>(n, 3);
    double* d = m->data();
    for (long i = 0; i < n; ++i) {
        d[i] = std::floor(frac((i + 1) * 0.6180339887498949) * 100);
        d[n + i] = std::floor(frac((i + 1) * 0.4142135623730951) * 1000);
        d[2 * n + i] = frac((i + 1) * 0.7320508075688772);
    }
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, m));
}

std::shared_ptr<const za_obj> sorted_matrix() {
    list in{tied_matrix()};
    outs out{std::make_shared<za_obj>()};
    zelv::internal::builtin_sortrows(in, out);
    return out[0];
}

std::shared_ptr<const za_obj> keys(std::vector<double> k) {
    auto* m = new zelv::matrix<double>(1, static_cast<long>(k.size()));
    std::copy(k.begin(), k.end(), m->data());
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, m));
}

void run(benchmark::State& state, void (*f)(list&, outs&), list in, std::size_t outputs) {
    for (auto _ : state) {
        outs out;
        for (std::size_t k = 0; k < outputs; ++k) out.push_back(std::make_shared<za_obj>());
        f(in, out);
        benchmark::DoNotOptimize(out[0]->payload_ptr().get());
    }
}

void BM_sortrows_two_outputs(benchmark::State& state) {
    run(state, zelv::internal::builtin_sortrows, {tied_matrix()}, 2);
}
BENCHMARK(BM_sortrows_two_outputs)->Unit(benchmark::kMillisecond);

void BM_sortrows_keys_2_minus1(benchmark::State& state) {
    run(state, zelv::internal::builtin_sortrows, {tied_matrix(), keys({2, -1})}, 1);
}
BENCHMARK(BM_sortrows_keys_2_minus1)->Unit(benchmark::kMillisecond);

// The plain yardstick: a stable sort of row numbers by the listed columns
// (negative: descending), then B and I built the same way.
void plain_sortrows(const zelv::matrix<double>& m, const std::vector<int>& cols, benchmark::State& state) {
    const double* d = m.data();
    for (auto _ : state) {
        std::vector<long> order(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 0L);
        std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
            for (int c : cols) {
                const double* k = d + (std::abs(c) - 1) * n;
                if (k[a] != k[b]) return c > 0 ? k[a] < k[b] : k[a] > k[b];
            }
            return false;
        });
        zelv::matrix<double> out(n, 3);
        zelv::matrix<double> index(n, 1);
        for (long c = 0; c < 3; ++c)
            for (long i = 0; i < n; ++i) out.data()[c * n + i] = d[c * n + order[static_cast<std::size_t>(i)]];
        for (long i = 0; i < n; ++i) index.data()[i] = static_cast<double>(order[static_cast<std::size_t>(i)] + 1);
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(index.data());
    }
}

void BM_plain_stable_sort(benchmark::State& state) {
    const auto a = tied_matrix();
    plain_sortrows(a->payload<zelv::matrix<double>>(), {1, 2, 3}, state);
}
BENCHMARK(BM_plain_stable_sort)->Unit(benchmark::kMillisecond);

void BM_plain_stable_sort_2_minus1(benchmark::State& state) {
    const auto a = tied_matrix();
    plain_sortrows(a->payload<zelv::matrix<double>>(), {2, -1}, state);
}
BENCHMARK(BM_plain_stable_sort_2_minus1)->Unit(benchmark::kMillisecond);

void BM_issortedrows(benchmark::State& state) { run(state, zelv::internal::builtin_issortedrows, {sorted_matrix()}, 1); }
BENCHMARK(BM_issortedrows)->Unit(benchmark::kMillisecond);

void BM_plain_pair_loop(benchmark::State& state) {
    const auto a = sorted_matrix();
    const zelv::matrix<double>& m = a->payload<zelv::matrix<double>>();
    const double* d = m.data();
    const long rows = m.rows(), cols = m.cols();
    for (auto _ : state) {
        bool sorted = true;
        for (long i = 1; i < rows && sorted; ++i)
            for (long c = 0; c < cols; ++c) {
                const double u = d[c * rows + i - 1], l = d[c * rows + i];
                if (u < l) break;
                if (u > l) {
                    sorted = false;
                    break;
                }
            }
        benchmark::DoNotOptimize(sorted);
    }
}
BENCHMARK(BM_plain_pair_loop)->Unit(benchmark::kMillisecond);

}  // namespace
