// cumsum, cumprod and cummax of a 1e4 x 1e3 double array along either dimension through the
// registered builtins against plain loops, and any, all and anynan over 1e7 elements. Run
// under OMP_THREAD_LIMIT=1 for the single-threaded figures.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace {

using value = std::shared_ptr<const zelv::za_obj>;

// Runs cumulative and any/all style builtins by name on a column-major double matrix and, for the
// cumulative ones, an equivalent loop on equal data. array builds the input, call times a builtin
// with a new output slot per iteration, and plain times the loop with its operation supplied as a
// functor. Both report count items per iteration, so their rates compare directly.
constexpr long rows = 10000, cols = 1000, count = rows * cols;

// Apart from the first element, the values lie within 1e-9 of 1. A running product over 10000 of
// them therefore drifts by about 1e-5 at most and neither overflows nor fades to zero. They are
// also non-zero and not NaN, so first alone decides how soon all can stop.
value array(double first) {
    auto* m = new zelv::matrix<double>(rows, cols);
    (*m)[0] = first;
    for (long i = 1; i < count; ++i) (*m)[i] = 1.0 + 1e-9 * std::sin(static_cast<double>(i));
    return std::make_shared<const zelv::za_obj>(zelv::za_obj(zelv::ZA_DOUBLE, m));
}

// The pointer is valid only while the object behind v lives, so the caller must hold on to v.
const double* data_of(const value& v) { return v->payload<zelv::matrix<double>>().data(); }

void call(benchmark::State& state, const char* name, std::vector<value> in) {
    const zelv::BuiltinFunction f = zelv::lookup_builtin_function(name);
    for (auto _ : state) {
        // Creating the slot, and freeing the previous result at the end of the iteration, are part
        // of the measured time.
        std::vector<std::shared_ptr<zelv::za_obj>> out{std::make_shared<zelv::za_obj>()};
        f(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

value num(double x) { return std::make_shared<const zelv::za_obj>(zelv::za_obj(x)); }
value word(const char* w) { return std::make_shared<const zelv::za_obj>(zelv::za_obj(w, zelv::ZA_CHAR)); }

struct plus_op {
    double operator()(double s, double x) const { return s + x; }
};
struct times_op {
    double operator()(double s, double x) const { return s * x; }
};
// A NaN in x compares false and leaves the running maximum r as it was.
struct max_op {
    double operator()(double r, double x) const { return x > r ? x : r; }
};

// The loop a user would write: along dimension 1 down each column, along dimension 2 row by row
// over the contiguous direction.
template <class Op> void plain(benchmark::State& state, int dim, double start) {
    const value v = array(0.5);
    const double* a = data_of(v);
    std::vector<double> y(count);
    Op op;
    for (auto _ : state) {
        if (dim == 1) {
            for (long c = 0; c < cols; ++c) {
                double r = start;
                // Element (i, c) sits at c * rows + i, so (3, 2) is at 20003. r restarts for each
                // column, and each step needs the one before it, which ties the inner loop to
                // serial order.
                for (long i = 0; i < rows; ++i) y[c * rows + i] = r = op(r, a[c * rows + i]);
            }
        } else {
            for (long i = 0; i < rows; ++i) y[i] = op(start, a[i]);
            // Columns must go in rising order, since column c reads the finished results of column
            // c - 1. Within a column the elements do not depend on one another, so the inner loop
            // can be vectorised.
            for (long c = 1; c < cols; ++c)
                for (long i = 0; i < rows; ++i) y[c * rows + i] = op(y[(c - 1) * rows + i], a[c * rows + i]);
        }
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_cumsum_dim1(benchmark::State& s) { call(s, "cumsum", {array(0.5), num(1)}); }
void BM_cumsum_dim2(benchmark::State& s) { call(s, "cumsum", {array(0.5), num(2)}); }
void BM_cumprod_dim1(benchmark::State& s) { call(s, "cumprod", {array(0.5), num(1)}); }
void BM_cumprod_dim2(benchmark::State& s) { call(s, "cumprod", {array(0.5), num(2)}); }
void BM_cummax_dim1(benchmark::State& s) { call(s, "cummax", {array(0.5), num(1)}); }
void BM_cummax_dim2(benchmark::State& s) { call(s, "cummax", {array(0.5), num(2)}); }
void BM_plain_sum_dim1(benchmark::State& s) { plain<plus_op>(s, 1, 0.0); }
void BM_plain_sum_dim2(benchmark::State& s) { plain<plus_op>(s, 2, 0.0); }
void BM_plain_prod_dim1(benchmark::State& s) { plain<times_op>(s, 1, 1.0); }
void BM_plain_prod_dim2(benchmark::State& s) { plain<times_op>(s, 2, 1.0); }
void BM_plain_max_dim1(benchmark::State& s) { plain<max_op>(s, 1, -INFINITY); }
void BM_plain_max_dim2(benchmark::State& s) { plain<max_op>(s, 2, -INFINITY); }

// Decided at the first element (0 for all, non-zero for any) or never (every element read).
void BM_any_first(benchmark::State& s) { call(s, "any", {array(0.5), word("all")}); }
void BM_any_never(benchmark::State& s) {
    // The matrix is left as constructed. The row stands for a full scan only if its elements are
    // zero, because one non-zero element would settle the answer early.
    auto* m = new zelv::matrix<double>(rows, cols);
    call(s, "any", {std::make_shared<const zelv::za_obj>(zelv::za_obj(zelv::ZA_DOUBLE, m)), word("all")});
}
// Element 0 is zero here, which makes the answer false at once, while the next row has no zero
// anywhere.
void BM_all_first(benchmark::State& s) { call(s, "all", {array(0.0), word("all")}); }
void BM_all_never(benchmark::State& s) { call(s, "all", {array(0.5), word("all")}); }
void BM_anynan_none(benchmark::State& s) { call(s, "anynan", {array(0.5)}); }

}  // namespace

// Each cumulative builtin is registered just before its loop, so the two rows to compare stand
// together in the report.
BENCHMARK(BM_cumsum_dim1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_sum_dim1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cumsum_dim2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_sum_dim2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cumprod_dim1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_prod_dim1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cumprod_dim2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_prod_dim2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cummax_dim1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_max_dim1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cummax_dim2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_max_dim2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_any_first)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_any_never)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_all_first)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_all_never)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_anynan_none)->Unit(benchmark::kMillisecond);
