// upper of a 100 MB char row against a plain loop writing the same bytes, upper-cased, into a
// fresh buffer of the same size.
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {
// The builtin under test (private to the library, declared here to link it).
void builtin_upper(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
}  // namespace zelv::internal

namespace {

using zelv::za_obj;

constexpr long k_bytes = 100L * 1000 * 1000;

std::shared_ptr<za_obj> text_row() {
    static const char unit[] = "The quick brown fox, 中文 jumps.\n";
    auto* m = new zelv::matrix<char>(1, k_bytes);
    const std::size_t u = sizeof unit - 1;
    for (long k = 0; k < k_bytes; ++k) m->data()[k] = unit[static_cast<std::size_t>(k) % u];
    return std::make_shared<za_obj>(zelv::ZA_CHAR, m);
}

void UpperBuiltin(benchmark::State& state) {
    std::vector<std::shared_ptr<const za_obj>> in{text_row()};
    for (auto _ : state) {
        std::vector<std::shared_ptr<za_obj>> out{za_obj::make_void()};
        zelv::internal::builtin_upper(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
}
BENCHMARK(UpperBuiltin)->Unit(benchmark::kMillisecond);

void UpperPlainLoop(benchmark::State& state) {
    const auto text = text_row();
    const char* src = text->payload<zelv::matrix<char>>().data();
    for (auto _ : state) {
        std::vector<char> dst(static_cast<std::size_t>(k_bytes));
        for (long k = 0; k < k_bytes; ++k) {
            const char c = src[k];
            dst[static_cast<std::size_t>(k)] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        }
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(UpperPlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace
