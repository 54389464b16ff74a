// Text conversions: char of a 1x1e5 cell of texts against a plain loop copying the same cell's
// texts into a blank-padded matrix; string of 1e6 doubles; str2double of 1e6 short texts.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {
// The builtins under test (private to the library, declared here to link it).
void builtin_char(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_string(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_str2double(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
}  // namespace zelv::internal

namespace {

using zelv::za_obj;
using list = std::vector<std::shared_ptr<const za_obj>>;
using outs = std::vector<std::shared_ptr<za_obj>>;

std::string text_of(long k) { return "t" + std::to_string(k * 7919 % 100000); }

std::shared_ptr<za_obj> text_cell(long n) {
    auto* c = new zelv::cell_array(1, n);
    for (long k = 0; k < n; ++k) c->data()[k] = std::make_shared<za_obj>(text_of(k).c_str(), zelv::ZA_CHAR);
    return std::make_shared<za_obj>(zelv::ZA_CELL, c);
}

void CharOfCell(benchmark::State& state) {
    list in{text_cell(100000)};
    for (auto _ : state) {
        outs out{za_obj::make_void()};
        zelv::internal::builtin_char(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
}
BENCHMARK(CharOfCell)->Unit(benchmark::kMillisecond);

// The same work by hand on the same cell: widest text, blank fill, each text's bytes down its
// row (no checks).
void PlainCopyLoop(benchmark::State& state) {
    const auto cell = text_cell(100000);
    const auto& elements = cell->payload<zelv::cell_array>().data();
    const long n = elements.size();
    for (auto _ : state) {
        long width = 0;
        for (long j = 0; j < n; ++j) width = std::max(width, elements[j]->payload<zelv::matrix<char>>().size());
        std::vector<char> m(static_cast<std::size_t>(n * width), ' ');
        for (long j = 0; j < n; ++j) {
            const auto& t = elements[j]->payload<zelv::matrix<char>>();
            const char* p = t.data();
            for (long c = 0, len = t.size(); c < len; ++c) m[static_cast<std::size_t>(j + c * n)] = p[c];
        }
        benchmark::DoNotOptimize(m.data());
    }
}
BENCHMARK(PlainCopyLoop)->Unit(benchmark::kMillisecond);

std::shared_ptr<za_obj> fractions(long n) {
    auto* m = new zelv::matrix<double>(n, 1);
    for (long k = 0; k < n; ++k) {
        const double v = (k + 1) * 0.6180339887;
        (*m)[k] = v - static_cast<double>(static_cast<long>(v));
    }
    return std::make_shared<za_obj>(zelv::ZA_DOUBLE, m);
}

void StringOfDoubles(benchmark::State& state) {
    list in{fractions(1000000)};
    for (auto _ : state) {
        outs out{za_obj::make_void()};
        zelv::internal::builtin_string(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
}
BENCHMARK(StringOfDoubles)->Unit(benchmark::kMillisecond);

void Str2doubleOfStrings(benchmark::State& state) {
    list numbers{fractions(1000000)};
    outs texts{za_obj::make_void()};
    zelv::internal::builtin_string(numbers, texts);
    list in{texts[0]};
    for (auto _ : state) {
        outs out{za_obj::make_void()};
        zelv::internal::builtin_str2double(in, out);
        benchmark::DoNotOptimize(out[0].get());
    }
}
BENCHMARK(Str2doubleOfStrings)->Unit(benchmark::kMillisecond);

}  // namespace
