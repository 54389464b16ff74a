// max of a 4000 x 4000 double array through the registered builtin, along dimension 1 with
// indices, along dimension 2 and over all elements, against plain single-threaded loops; and
// two-input max of two 1e7 doubles, of 1e7 doubles and a scalar, and of a 4000 x 1 column and
// a 1 x 4000 row, against a plain std::max loop.
#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace {

// Times the registered max in its reducing form and in its two-input form. The reductions go
// through run_builtin, which counts n * n items for the square input, while run_pair takes the
// item count from its caller because the result can be larger than either operand. Inputs come
// from a fixed integer recurrence, so each run sees the same values. The plain loops read the same
// kind of arrays through raw pointers and write into buffers they reuse.
constexpr long n = 4000;

// The unsigned recurrence wraps around by definition, so overflow is harmless here. Shifting right
// by 8 leaves integers from 0 to 16777215, which a double holds exactly. The first step from v = 1
// gives 1103527590, stored as 4310654.
std::shared_ptr<const zelv::za_obj> square() {
    auto* m = new zelv::matrix<double>(n, n);
    unsigned v = 1;
    for (long i = 0; i < n * n; ++i) {
        v = v * 1103515245u + 12345u;
        (*m)[i] = static_cast<double>(v >> 8);
    }
    return std::make_shared<const zelv::za_obj>(zelv::za_obj(zelv::ZA_DOUBLE, m));
}

// A 0 x 0 placeholder for the second argument, so that the third is read as the dimension or "all"
// and max reduces one array instead of comparing two.
std::shared_ptr<const zelv::za_obj> empty() {
    return std::make_shared<const zelv::za_obj>(zelv::za_obj(zelv::ZA_DOUBLE, new zelv::matrix<double>(0, 0)));
}

void run_builtin(benchmark::State& state, std::vector<std::shared_ptr<const zelv::za_obj>> in, size_t outputs) {
    const zelv::BuiltinFunction f = zelv::lookup_builtin_function("max");
    for (auto _ : state) {
        // New output objects on every pass, so creating and freeing the results is part of the
        // measured time.
        std::vector<std::shared_ptr<zelv::za_obj>> out;
        for (size_t k = 0; k < outputs; ++k) out.push_back(std::make_shared<zelv::za_obj>());
        f(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
    // The count is 16,000,000 per iteration, which holds just for inputs made by square(). Another
    // input size would need its own count.
    state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_max_dim1_with_index(benchmark::State& state) {
    // The final 2 asks for two outputs, the maxima and their indices. The other two reductions ask
    // for the maxima alone.
    run_builtin(state, {square(), empty(),
                        std::make_shared<const zelv::za_obj>(1.0)}, 2);
}

void BM_max_dim2(benchmark::State& state) {
    run_builtin(state, {square(), empty(),
                        std::make_shared<const zelv::za_obj>(2.0)}, 1);
}

void BM_max_all(benchmark::State& state) {
    run_builtin(state, {square(), empty(),
                        std::make_shared<const zelv::za_obj>("all")}, 1);
}

// Row maxima, one pass over the columns in memory order.
void BM_plain_loop_dim2(benchmark::State& state) {
    const auto v = square();
    const double* a = v->payload<zelv::matrix<double>>().data();
    std::vector<double> best(n);
    for (auto _ : state) {
        // Restarts from the first column on every iteration. Without it, best would still hold the
        // final maxima and the update below would never be taken again.
        for (long r = 0; r < n; ++r) best[r] = a[r];
        // Element (r, c) is at c * n + r, so (2, 3) is at 12002. Keeping r in the inner loop makes
        // the reads sequential, whereas swapping the loops would jump n doubles at a time.
        for (long c = 1; c < n; ++c)
            for (long r = 0; r < n; ++r)
                if (a[c * n + r] > best[r]) best[r] = a[c * n + r];
        benchmark::DoNotOptimize(best.data());
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}

constexpr long pair_n = 10000000;

// Same recurrence as square(), but subtracting 8388608 centres the values on zero, from -8388608
// to 8388607. Against a zero scalar, max therefore has to choose from both sides. Seed 1 starts
// with 4310654 - 8388608 = -4077954, and different seeds give the two operands different
// sequences.
std::shared_ptr<const zelv::za_obj> column(long rows, long cols, unsigned seed) {
    auto* m = new zelv::matrix<double>(rows, cols);
    unsigned v = seed;
    for (long i = 0; i < m->size(); ++i) {
        v = v * 1103515245u + 12345u;
        (*m)[i] = static_cast<double>(v >> 8) - 8388608.0;
    }
    return std::make_shared<const zelv::za_obj>(zelv::za_obj(zelv::ZA_DOUBLE, m));
}

void run_pair(benchmark::State& state, std::shared_ptr<const zelv::za_obj> a, std::shared_ptr<const zelv::za_obj> b,
              long items) {
    const zelv::BuiltinFunction f = zelv::lookup_builtin_function("max");
    std::vector<std::shared_ptr<const zelv::za_obj>> in{std::move(a), std::move(b)};
    for (auto _ : state) {
        // Created inside the loop, as in run_builtin, so the cost of the result object is timed
        // too.
        std::vector<std::shared_ptr<zelv::za_obj>> out{std::make_shared<zelv::za_obj>()};
        f(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
    state.SetItemsProcessed(state.iterations() * items);
}

void BM_max_two_arrays(benchmark::State& state) {
    run_pair(state, column(pair_n, 1, 1), column(pair_n, 1, 2), pair_n);
}

void BM_max_array_and_zero(benchmark::State& state) {
    run_pair(state, column(pair_n, 1, 1), std::make_shared<const zelv::za_obj>(0.0), pair_n);
}

void BM_max_column_and_row(benchmark::State& state) {
    // The column and row expand to a 4000 x 4000 result, so the count is n * n = 16,000,000 and
    // not the 8000 input elements.
    run_pair(state, column(n, 1, 1), column(1, n, 2), n * n);
}

// The element loop alone, into a result written before (no page faults), on one thread.
void BM_plain_std_max(benchmark::State& state) {
    const auto a = column(pair_n, 1, 1), b = column(pair_n, 1, 2);
    const double* x = a->payload<zelv::matrix<double>>().data();
    const double* y = b->payload<zelv::matrix<double>>().data();
    std::vector<double> o(pair_n, 0.0);
    for (auto _ : state) {
        // std::max returns its first argument when a comparison with NaN fails. The generated
        // inputs hold no NaN, so no extra test is needed here.
        for (long i = 0; i < pair_n; ++i) o[i] = std::max(x[i], y[i]);
        benchmark::DoNotOptimize(o.data());
    }
    state.SetItemsProcessed(state.iterations() * pair_n);
}

}  // namespace

BENCHMARK(BM_max_two_arrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_max_array_and_zero)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_max_column_and_row)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_std_max)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_max_dim1_with_index)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_max_dim2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_max_all)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_loop_dim2)->Unit(benchmark::kMillisecond);
