// Table construction and take-apart costs against the copy ceiling: table2array of a 1e6 x 10
// table against a loop of column memcpy, array2table of the same matrix, table(x1,...,x10)
// (which should copy nothing), head and tail at three heights (which should cost the same),
// and table2cell of a 1e5 x 3 table.
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace {

using zelv::za_obj;
using list = std::vector<std::shared_ptr<const za_obj>>;
using outs = std::vector<std::shared_ptr<za_obj>>;

// Takes the list by value, so passing a kept list copies its shared pointers and not the matrices
// behind them. The lookup by name and the single output slot are part of what each pass times.
std::shared_ptr<za_obj> call(const char* name, list in) {
    zelv::BuiltinFunction f = zelv::lookup_builtin_function(name);
    outs out{std::make_shared<za_obj>()};
    f(in, out);
    return out[0];
}

// Fills by linear index with whole numbers from 0 to 976, repeating.
std::shared_ptr<za_obj> matrix_of(long rows, long cols) {
    auto* m = new zelv::matrix<double>(rows, cols);
    for (long k = 0; k < rows * cols; ++k) (*m)[k] = static_cast<double>(k % 977);
    return std::make_shared<za_obj>(zelv::ZA_DOUBLE, m);
}

// Gives every column its own matrix, so a table built from them starts from separate blocks of
// memory.
list columns_of(long rows, long cols) {
    list out;
    for (long j = 0; j < cols; ++j) out.push_back(matrix_of(rows, 1));
    return out;
}

constexpr long k_rows = 1000000, k_cols = 10;

void BM_Table2Array(benchmark::State& state) {
    // The table is built once, outside the timing. The result of each pass is a temporary, so its
    // release is timed too.
    const auto t = call("table", columns_of(k_rows, k_cols));
    for (auto _ : state) benchmark::DoNotOptimize(call("table2array", {t}));
    // Eight bytes per double, so one pass counts as 80 MB. The memcpy row and array2table use the
    // same figure, which makes their rates comparable.
    state.SetBytesProcessed(state.iterations() * k_rows * k_cols * 8);
}
BENCHMARK(BM_Table2Array)->Unit(benchmark::kMillisecond);

// The ceiling: one new matrix filled by one memcpy per column.
void BM_ColumnMemcpy(benchmark::State& state) {
    const list cols = columns_of(k_rows, k_cols);
    for (auto _ : state) {
        auto* m = new zelv::matrix<double>(k_rows, k_cols);
        // Columns lie one after another in the matrix, so column j starts at element j * k_rows:
        // column 3 at element 3000000.
        for (long j = 0; j < k_cols; ++j)
            std::memcpy(m->data() + j * k_rows, cols[j]->payload<zelv::matrix<double>>().data(), k_rows * 8);
        // Wrapped in a value as a builtin's result is, so that this allocation is counted here as
        // well.
        auto v = std::make_shared<za_obj>(zelv::ZA_DOUBLE, m);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(state.iterations() * k_rows * k_cols * 8);
}
BENCHMARK(BM_ColumnMemcpy)->Unit(benchmark::kMillisecond);

void BM_Array2Table(benchmark::State& state) {
    const auto a = matrix_of(k_rows, k_cols);
    for (auto _ : state) benchmark::DoNotOptimize(call("array2table", {a}));
    state.SetBytesProcessed(state.iterations() * k_rows * k_cols * 8);
}
BENCHMARK(BM_Array2Table)->Unit(benchmark::kMillisecond);

void BM_TableFromColumns(benchmark::State& state) {
    const list cols = columns_of(k_rows, k_cols);
    // Only the ten pointers in cols are copied for the call, which is why this row is reported in
    // microseconds.
    for (auto _ : state) benchmark::DoNotOptimize(call("table", cols));
}
BENCHMARK(BM_TableFromColumns)->Unit(benchmark::kMicrosecond);

void BM_Head(benchmark::State& state) {
    // The height comes from the registered argument and the width stays at 3, so a time that grows
    // between the rows means the cost depends on the table's height.
    const auto t = call("table", columns_of(state.range(0), 3));
    const auto k = std::make_shared<za_obj>(8.0);
    for (auto _ : state) benchmark::DoNotOptimize(call("head", {t, k}));
}
BENCHMARK(BM_Head)->Arg(1000)->Arg(100000)->Arg(k_rows)->Unit(benchmark::kMicrosecond);

void BM_Tail(benchmark::State& state) {
    const auto t = call("table", columns_of(state.range(0), 3));
    const auto k = std::make_shared<za_obj>(8.0);
    // Asks for the last 8 rows, the same count as head, at the same three heights.
    for (auto _ : state) benchmark::DoNotOptimize(call("tail", {t, k}));
}
BENCHMARK(BM_Tail)->Arg(1000)->Arg(100000)->Arg(k_rows)->Unit(benchmark::kMicrosecond);

void BM_Table2Cell(benchmark::State& state) {
    // At this size a pass converts 300000 table elements.
    const auto t = call("table", columns_of(100000, 3));
    for (auto _ : state) benchmark::DoNotOptimize(call("table2cell", {t}));
}
BENCHMARK(BM_Table2Cell)->Unit(benchmark::kMillisecond);

}  // namespace
