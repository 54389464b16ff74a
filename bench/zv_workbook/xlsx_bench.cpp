// The zipped XML workbook layer on 1e6 cells (100000 rows of five numbers and five short texts),
// one whole write or read per run, for the side-by-side script
// bench/zv_builtin_fs/workbook_vs_python.sh. The file is ZV_BENCH_XLSX (default
// /tmp/zv_bench.xlsx).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <zelvara/zv_workbook/xlsx.hpp>

namespace {

using namespace zelv::workbook;

std::string bench_file() {
    const char* p = std::getenv("ZV_BENCH_XLSX");
    return p ? p : "/tmp/zv_bench.xlsx";
}

constexpr std::uint32_t rows = 100000, cols = 10;

void BM_WriteMillionCells(benchmark::State& state) {
    for (auto _ : state) {
        auto doc = XLDocument::create();
        XLWorksheet& ws = doc->worksheet(1);
        for (std::uint32_t r = 1; r <= rows; ++r)
            for (std::uint32_t c = 1; c <= cols; ++c) {
                if (c <= 5) ws.set(r, c, r * 0.5 + c);
                else ws.set(r, c, "t" + std::to_string((r + c) % 1000));
            }
        doc->save(bench_file());
    }
}
BENCHMARK(BM_WriteMillionCells)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadMillionCells(benchmark::State& state) {
    for (auto _ : state) {
        auto doc = XLDocument::open(bench_file());
        const XLWorksheet& ws = doc->worksheet(1);
        double sum = 0;
        std::size_t chars = 0;
        ws.for_each_cell([&](std::uint32_t, std::uint32_t, const XLCellValue& v) {
            if (v.type == XLValueType::String) chars += v.text.size();
            else sum += v.as_double();
        });
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_ReadMillionCells)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
