// An uncontended hold of the workspace lock taken by a worker (the interpreter at its prompt)
// beside a plain recursive mutex's lock and unlock.
#include <benchmark/benchmark.h>

#include <mutex>

#include <zelvara/zv_core/workspace_lock.hpp>

namespace {

void recursive_mutex_lock_unlock(benchmark::State& state) {
    static std::recursive_mutex mutex;
    for (auto _ : state) {
        mutex.lock();
        benchmark::ClobberMemory();
        mutex.unlock();
    }
}
BENCHMARK(recursive_mutex_lock_unlock);

void workspace_hold_uncontended(benchmark::State& state) {
    for (auto _ : state) {
        zelv::workspace_hold hold;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(workspace_hold_uncontended);

}  // namespace
