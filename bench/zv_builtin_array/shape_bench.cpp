// Shape builtin costs: reshape of a 1e7-element array against one copy of its bytes, permute
// of a 1000x1000x10 array (plain transpose of each page, and a page-to-row order) against a
// naive strided loop, and repmat doubling both dims of a 1000x1000 matrix.
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {
// The builtins under test (private to the library, declared here to link it).
void builtin_reshape(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_permute(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_repmat(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
}  // namespace zelv::internal

namespace {

using zelv::za_obj;
using list = std::vector<std::shared_ptr<const za_obj>>;
using outs = std::vector<std::shared_ptr<za_obj>>;

// Each element holds its own linear index, which a double represents exactly at these sizes.
std::shared_ptr<za_obj> filled(const std::vector<long>& dims) {
    auto* m = new zelv::matrix<double>(dims);
    for (long k = 0; k < m->size(); ++k) (*m)[k] = static_cast<double>(k);
    return std::make_shared<za_obj>(zelv::ZA_DOUBLE, m);
}

// Builds the 1 x N double argument that carries the target size, dimension order or tile counts to
// a builtin.
std::shared_ptr<za_obj> row(std::vector<double> v) {
    auto* m = new zelv::matrix<double>(1, static_cast<long>(v.size()));
    for (std::size_t k = 0; k < v.size(); ++k) (*m)[static_cast<long>(k)] = v[k];
    return std::make_shared<za_obj>(zelv::ZA_DOUBLE, m);
}

void BM_ReshapeBuiltin(benchmark::State& state) {
    // The requested 1000 x 10000 has the same 1e7 elements as the input, which reshape requires.
    // Both arguments are built before the loop and stay out of the timing.
    list in{filled({1, 10000000}), row({1000, 10000})};
    for (auto _ : state) {
        outs out{std::make_shared<za_obj>()};
        zelv::internal::builtin_reshape(in, out);
        benchmark::DoNotOptimize(out[0]->payload<zelv::matrix<double>>().data());
    }
}
BENCHMARK(BM_ReshapeBuiltin)->Unit(benchmark::kMillisecond);

void BM_ReshapeByteCopy(benchmark::State& state) {
    std::vector<double> src(10000000, 1.0);
    for (auto _ : state) {
        // The vector is allocated and zero-filled in each iteration before the copy overwrites it,
        // so the time covers more than the memcpy alone.
        std::vector<double> dst(src.size());
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(double));
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(BM_ReshapeByteCopy)->Unit(benchmark::kMillisecond);

void BM_PermuteBuiltin(benchmark::State& state) {
    // Argument 0 swaps rows and columns within each page and keeps the size 1000 x 1000 x 10.
    // Argument 1 brings the pages to the front, giving 10 x 1000 x 1000, where result element (p,
    // i, j) comes from source element (i, j, p).
    const std::vector<double> order = state.range(0) == 0 ? std::vector<double>{2, 1, 3} : std::vector<double>{3, 1, 2};
    list in{filled({1000, 1000, 10}), row(order)};
    for (auto _ : state) {
        outs out{std::make_shared<za_obj>()};
        zelv::internal::builtin_permute(in, out);
        benchmark::DoNotOptimize(out[0]->payload<zelv::matrix<double>>().data());
    }
}
BENCHMARK(BM_PermuteBuiltin)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reference for [2 1 3]: one strided read per element, in result order.
void BM_PermuteNaive(benchmark::State& state) {
    // These must match the dimensions that BM_PermuteBuiltin passes to filled(), or the two
    // timings cover different amounts of data.
    const long n = 1000, pages = 10;
    std::vector<double> src(static_cast<std::size_t>(n * n * pages), 1.0);
    for (auto _ : state) {
        std::vector<double> dst(src.size());
        // Writes run through memory in order while each read jumps a whole source column, 1000
        // doubles or 8000 bytes. For i = 2, j = 3, p = 1 the target is 1003002 and the source
        // 1002003.
        for (long p = 0; p < pages; ++p)
            for (long j = 0; j < n; ++j)
                for (long i = 0; i < n; ++i) dst[static_cast<std::size_t>(i + n * j + n * n * p)] = src[static_cast<std::size_t>(j + n * i + n * n * p)];
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(BM_PermuteNaive)->Unit(benchmark::kMillisecond);

void BM_RepmatDoubling(benchmark::State& state) {
    // Two tiles in each direction turn 1000 x 1000 into 2000 x 2000, four times the input.
    list in{filled({1000, 1000}), row({2, 2})};
    for (auto _ : state) {
        outs out{std::make_shared<za_obj>()};
        zelv::internal::builtin_repmat(in, out);
        benchmark::DoNotOptimize(out[0]->payload<zelv::matrix<double>>().data());
    }
}
BENCHMARK(BM_RepmatDoubling)->Unit(benchmark::kMillisecond);

void BM_RepmatOutputBytes(benchmark::State& state) {
    // Four million doubles is the size of the 2000 x 2000 result in BM_RepmatDoubling, so this
    // copies as many bytes as that builtin has to produce.
    std::vector<double> src(4000000, 1.0);
    for (auto _ : state) {
        std::vector<double> dst(src.size());
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(double));
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(BM_RepmatOutputBytes)->Unit(benchmark::kMillisecond);

}  // namespace
