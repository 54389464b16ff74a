// Per-element queries and splitting: cellfun('isempty'/'length') over 1e6 cells, num2cell of a
// 1000x1000 double and mat2cell of it into 10x10 blocks, each against a plain loop that builds
// the same result directly.
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {
// The builtins under test (private to the library, declared here to link it).
void builtin_cellfun(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_num2cell(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_mat2cell(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
}  // namespace zelv::internal

namespace {

using zelv::za_obj;
using list = std::vector<std::shared_ptr<const za_obj>>;
using outs = std::vector<std::shared_ptr<za_obj>>;

// Large enough that the cost per cell dominates; mixed_cells() lays the cells out as one 1 x
// 1000000 row.
constexpr long k_cells = 1000000;
// Also the column stride in BM_PlainMat2cell. The block literals there and the tens() sizes assume
// 100 blocks of 10 along each side, so all of them must change together with this value.
constexpr long k_side = 1000;

// Every third cell empty, the others rows of 1 to 3 elements.
std::shared_ptr<za_obj> mixed_cells() {
    auto* c = new zelv::cell_array(1, k_cells);
    std::vector<double> row{1, 2, 3};
    // The remainder picks the content: k = 0 gives an empty double with no payload, k = 1 the row
    // {1, 2}, k = 2 the row {1, 2, 3}, and then the pattern repeats.
    for (long k = 0; k < k_cells; ++k)
        c->data()[k] = k % 3 == 0 ? std::make_shared<za_obj>(zelv::ZA_DOUBLE, nullptr)
                                  : std::make_shared<za_obj>(row.data(), 1L, k % 3 + 1);
    return std::make_shared<za_obj>(zelv::ZA_CELL, c);
}

std::shared_ptr<za_obj> square() {
    auto* m = new zelv::matrix<double>(k_side, k_side);
    // Values lie in [0, 1) and repeat every 977 elements. As 977 does not divide the side,
    // neighbouring columns differ: the second column starts at 1000 % 977 = 23, so at 23/977.
    for (long k = 0; k < m->size(); ++k) (*m)[k] = static_cast<double>(k % 977) / 977.0;
    return std::make_shared<za_obj>(zelv::ZA_DOUBLE, m);
}

std::shared_ptr<za_obj> tens() {
    // One hundred block sizes of 10 add up to k_side, as mat2cell requires of the sizes along each
    // dimension. The same row serves for both rows and columns.
    std::vector<double> v(100, 10.0);
    return std::make_shared<za_obj>(v.data(), 1L, 100L);
}

// The input list is built once by the caller and reused for each iteration, so its construction is
// not timed. The output slot is created and released inside the loop, which puts freeing the
// result into the measured time, as in the plain loops.
void run(void (*f)(list&, outs&), list in, benchmark::State& state) {
    for (auto _ : state) {
        outs out{std::make_shared<za_obj>()};
        f(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}

void BM_CellfunIsempty(benchmark::State& state) {
    run(zelv::internal::builtin_cellfun, {std::make_shared<za_obj>("isempty", zelv::ZA_CHAR), mixed_cells()}, state);
}
BENCHMARK(BM_CellfunIsempty)->Unit(benchmark::kMillisecond);

void BM_CellfunLength(benchmark::State& state) {
    run(zelv::internal::builtin_cellfun, {std::make_shared<za_obj>("length", zelv::ZA_CHAR), mixed_cells()}, state);
}
BENCHMARK(BM_CellfunLength)->Unit(benchmark::kMillisecond);

// The yardsticks for the two queries: the same answers read straight off the cells.
template <class T, class F>
void plain_query(benchmark::State& state, F&& f) {
    const auto cells = mixed_cells();
    for (auto _ : state) {
        const auto& e = cells->payload<zelv::cell_array>().data();
        // The result takes the shape of the cell array, so one linear index k addresses both sides
        // in the loop below.
        auto* m = new zelv::matrix<T>(e.dim_vec());
        auto result = std::make_shared<za_obj>(zelv::matrix_elem_traits<T>::code, m);
        // Empty cells go through the same payload call as the others; the functors recognise them
        // by a size of zero.
        for (long k = 0; k < e.size(); ++k) (*m)[k] = f(e[k]->template payload<zelv::matrix<double>>());
        benchmark::DoNotOptimize(result);
    }
}

void BM_PlainIsempty(benchmark::State& state) {
    plain_query<bool>(state, [](const zelv::matrix<double>& m) { return m.size() == 0; });
}
BENCHMARK(BM_PlainIsempty)->Unit(benchmark::kMillisecond);

void BM_PlainLength(benchmark::State& state) {
    plain_query<double>(state, [](const zelv::matrix<double>& m) {
        // The size test comes first because length is 0 for any empty array, while the larger
        // dimension of a 0 x 5 matrix would be 5.
        return m.size() == 0 ? 0.0 : static_cast<double>(std::max(m.rows(), m.cols()));
    });
}
BENCHMARK(BM_PlainLength)->Unit(benchmark::kMillisecond);

void BM_Num2cell(benchmark::State& state) { run(zelv::internal::builtin_num2cell, {square()}, state); }
BENCHMARK(BM_Num2cell)->Unit(benchmark::kMillisecond);

void BM_PlainNum2cell(benchmark::State& state) {
    const auto a = square();
    for (auto _ : state) {
        const auto& m = a->payload<zelv::matrix<double>>();
        auto* c = new zelv::cell_array(m.dim_vec());
        auto result = std::make_shared<za_obj>(zelv::ZA_CELL, c);
        // One object is allocated per element, a million per iteration, which is the main work
        // here.
        for (long k = 0; k < m.size(); ++k) c->data()[k] = std::make_shared<za_obj>(m[k]);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_PlainNum2cell)->Unit(benchmark::kMillisecond);

void BM_Mat2cell(benchmark::State& state) { run(zelv::internal::builtin_mat2cell, {square(), tens(), tens()}, state); }
BENCHMARK(BM_Mat2cell)->Unit(benchmark::kMillisecond);

void BM_PlainMat2cell(benchmark::State& state) {
    const auto a = square();
    for (auto _ : state) {
        const auto& m = a->payload<zelv::matrix<double>>();
        auto* c = new zelv::cell_array(100, 100);
        auto result = std::make_shared<za_obj>(zelv::ZA_CELL, c);
        // Here i counts block columns and j block rows, so the inner loop walks down one column of
        // blocks.
        for (long i = 0; i < 100; ++i)
            for (long j = 0; j < 100; ++j) {
                auto* b = new zelv::matrix<double>(10, 10);
                // Storage is column-major, so a block is copied as ten runs of ten doubles. For i
                // = 3, j = 2, t = 4 the source offset is 20 + 34 * 1000 = 34020 and the target
                // offset is 40.
                for (long t = 0; t < 10; ++t)
                    std::memcpy(b->data() + t * 10, m.data() + j * 10 + (i * 10 + t) * k_side, 10 * sizeof(double));
                // The row index comes first, so j precedes i although i is the outer loop.
                c->data()(j, i) = std::make_shared<za_obj>(zelv::ZA_DOUBLE, b);
            }
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_PlainMat2cell)->Unit(benchmark::kMillisecond);

}  // namespace
