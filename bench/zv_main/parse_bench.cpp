// Parsing a 10,000-line function file (split into functions, then each function parsed).

#include <zelvara/zv_main/mfile.hpp>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kLines = 10000;

// The file opens with one line, then takes blocks of 8 until the count reaches 9999: 1 + 1250 * 8
// = 10001, and the closing "end" makes 10002. A block edited to another number of lines needs the
// same change in the 8 added below.
std::string write_function_file() {
    const auto path = (std::filesystem::temp_directory_path() / "zv_parse_bench.m").string();
    std::ofstream out(path);
    int lines = 0;
    out << "function r = zv_parse_bench(n)\n";
    ++lines;
    while (lines < kLines - 1) {
        out << "  a = [1, 2, 3; 4, 5, 6] * n' + sum(x(1:end), 2);\n"
               "  if a(1) > 0 && ~isempty(b)\n"
               "    s.field{k} = @(t) t.^2 - 3*t + 1;\n"
               "  else\n"
               "    for k = 1:10\n"
               "      c = c + k / (1 + abs(-k));\n"
               "    end\n"
               "  end\n";
        lines += 8;
    }
    out << "end\n";
    // The stream closes as the function returns, which flushes the text before the caller parses
    // the path.
    return path;
}

void ParseFunctionFile(benchmark::State& state) {
    const std::string path = write_function_file();
    std::string error;
    for (auto _ : state) {
        auto bodies = zelv::mfile::parse_function_file(path, error);
        // The file defines one function, so one body is expected; with any other count the
        // benchmark is reported as failed, along with the parser's message.
        if (bodies.size() != 1) state.SkipWithError(("parse failed: " + error).c_str());
        benchmark::DoNotOptimize(bodies);
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(kLines) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    std::remove(path.c_str());
}
BENCHMARK(ParseFunctionFile)->Unit(benchmark::kMillisecond);

}  // namespace
