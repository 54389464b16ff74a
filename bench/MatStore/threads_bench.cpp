// Level-3 writes of eight 1e6-element double variables with 0, 1 and 4 compression threads.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include <zelvara/MatStore/mat_store.hpp>

namespace {

void BM_WriteLevel3(benchmark::State& state)
{
    MatVariableMap vars;
    std::mt19937_64 rng(1);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int k = 0; k < 8; ++k) {
        zxArray* a = zxCreateDoubleMatrix(1000000, 1, 0);
        // Few distinct values, so that compression has work to do and something to gain.
        for (std::size_t i = 0; i < 1000000; ++i) zxGetDoubles(a)[i] = digit(rng);
        vars["v" + std::to_string(k)] = a;
    }
    const std::string path = "/tmp/matstore_threads_bench.mat";
    for (auto _ : state)
        if (MatWriteWithOptions(path.c_str(), vars, 3, static_cast<int>(state.range(0)), nullptr) != 0)
            state.SkipWithError("write failed");
    std::remove(path.c_str());
    MatFreeData(vars);
}

}  // namespace

BENCHMARK(BM_WriteLevel3)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
