#pragma once
// For one file of a test program: the global operator new, replaced so that while
// fail_in_workers is set an allocation on an OpenMP worker thread fails, the failure happening
// inside a parallel region.
#include <atomic>
#include <cstdlib>
#include <new>

#include <omp.h>

// The replacement pairs malloc with free throughout; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<bool> fail_in_workers{false};

void* operator new(std::size_t size) {
    if (fail_in_workers.load(std::memory_order_relaxed) && omp_in_parallel() && omp_get_thread_num() != 0)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
