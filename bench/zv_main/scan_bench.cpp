// Scanner throughput: a 10 MB source file through the source-file scanner, and a 1 MB one-line
// matrix literal through the language scanner. Reported as bytes per second.

#include "parse/scan_traits.hpp"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

std::string source_file(std::size_t bytes)
{
    const std::string function =
        "function [y, n] = smooth_signal(x, width)\n"
        "%SMOOTH_SIGNAL moving average with edge handling\n"
        "    if nargin < 2, width = 5; end\n"
        "    n = numel(x);\n"
        "    y = zeros(size(x));\n"
        "    for k = 1:n\n"
        "        lo = max(1, k - floor(width/2)); hi = min(n, k + floor(width/2));\n"
        "        y(k) = sum(x(lo:hi)) ./ (hi - lo + 1);\n"
        "    end\n"
        "    s.name = 'smooth'; s.data = {y, \"done\", [1 -2; 3e-4 0x1F]};\n"
        "    disp done\n"
        "end\n\n";
    std::string text;
    text.reserve(bytes + function.size());
    // Whole copies only, so the text ends on a function boundary and may pass the requested size
    // by less than one copy, which the reserve above allows for.
    while (text.size() < bytes)
        text += function;
    return text;
}

std::string matrix_line(std::size_t bytes)
{
    std::string text = "A = [";
    // Pair 0 gives "0 -1.5e-3; ", pair 1 "1 1.5e-3, " and pair 3 "3 -1.5e-3, ", so the scanner
    // keeps meeting a minus with a space before it and none after. Rows differ in length, the
    // first ending after pair 0 and the next after pair 7; that does no harm, as the text is
    // scanned and not evaluated.
    for (int k = 0; text.size() < bytes; ++k) {
        text += std::to_string(k % 1000);
        text += k % 3 == 0 ? " -" : " ";
        text += "1.5e-3";
        text += k % 7 == 0 ? "; " : ", ";
    }
    text += "0];\n";
    return text;
}

template <class Engine>
void scan_all(benchmark::State& state, const std::string& text)
{
    std::ostringstream sink;
    for (auto _ : state) {
        // Reading tokens uses up the engine's input, so each pass needs a new one.
        Engine s(text, &sink);
        std::size_t tokens = 0;
        // Code 279 is the only way out of this loop, so an engine used here must return it at some
        // point for its text.
        while (s.next_token().code != 279)
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void source_file_10mb(benchmark::State& state)
{
    // Static, so the text is built once even when the library calls this function again to settle
    // the iteration count.
    static const std::string text = source_file(10 << 20);
    scan_all<zelv::scanp::mfile_engine>(state, text);
}

void one_line_matrix_1mb(benchmark::State& state)
{
    static const std::string text = matrix_line(1 << 20);
    scan_all<zelv::scanp::language_engine>(state, text);
}

}  // namespace

BENCHMARK(source_file_10mb)->Unit(benchmark::kMillisecond);
BENCHMARK(one_line_matrix_1mb)->Unit(benchmark::kMillisecond);
