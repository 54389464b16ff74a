// Stores into nested targets (c{i}(j) = v, s.f(j) = v, a(k).f = v) and appends a(k) = q to a
// struct array: 1e5 stores each, which must stay O(1) per store; and 1e6 calls of a one-line
// function file, with the time of the same loop in /usr/bin/python3 reported as the ratio "vs_python".

#include "eval_test_support.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <dlfcn.h>

namespace {

using zv_eval_test::session;

void load_array_library() {
    static const bool loaded = [] {
        zv_eval_test::install_test_runtime();
        return dlopen(ZV_ARRAY_LIBRARY, RTLD_NOW | RTLD_GLOBAL) != nullptr;
    }();
    (void)loaded;
}

void run_program(benchmark::State& state, const std::string& setup, const std::string& loop, long stores) {
    load_array_library();
    for (auto _ : state) {
        session s;
        s.run(setup);
        auto r = s.run(loop);
        if (!r.err.empty()) state.SkipWithError(r.err.c_str());
    }
    state.SetItemsProcessed(state.iterations() * stores);
}

void BM_CellElementStore(benchmark::State& state) {
    run_program(state, "c = {zeros(1, 100000)};", "for j = 1:100000, c{1}(j) = j; end", 100000);
}
BENCHMARK(BM_CellElementStore)->Unit(benchmark::kMillisecond);

void BM_FieldElementStore(benchmark::State& state) {
    run_program(state, "s.f = zeros(1, 100000);", "for j = 1:100000, s.f(j) = j; end", 100000);
}
BENCHMARK(BM_FieldElementStore)->Unit(benchmark::kMillisecond);

void BM_StructArrayFieldStore(benchmark::State& state) {
    run_program(state, "a(100000).f = 0;", "for k = 1:100000, a(k).f = k; end", 100000);
}
BENCHMARK(BM_StructArrayFieldStore)->Unit(benchmark::kMillisecond);

// a(k) = q appends one element per store: amortised growth, like x(end+1) = v.
void BM_StructArrayGrowth(benchmark::State& state) {
    run_program(state, "q.f = 1; a = q;", "for k = 1:100000, a(k) = q; end", 100000);
}
BENCHMARK(BM_StructArrayGrowth)->Unit(benchmark::kMillisecond);

double python_seconds() {
    const auto start = std::chrono::steady_clock::now();
    FILE* p = ::popen("env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 -c 'def f(x):\n    return x + 1\ns = 0\nfor i in range(1000000):\n    s = f(s)\n'", "r");
    if (!p) return 0;
    ::pclose(p);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_UserFunctionCalls(benchmark::State& state) {
    load_array_library();
    const auto folder = std::filesystem::temp_directory_path() / "zv_bench_calls";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "inc.m") << "function r = inc(x)\n  r = x + 1;\nend\n";
    std::filesystem::current_path(folder);
    const double python = python_seconds();
    double ours = 0;
    for (auto _ : state) {
        session s;
        const auto start = std::chrono::steady_clock::now();
        auto r = s.run("t = 0; for i = 1:1000000, t = inc(t); end");
        ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!r.err.empty()) state.SkipWithError(r.err.c_str());
    }
    state.counters["vs_python"] = python > 0 ? ours / python : 0;
}
BENCHMARK(BM_UserFunctionCalls)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
