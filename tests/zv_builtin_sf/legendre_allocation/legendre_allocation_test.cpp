// legendre allocates its work array once per call, not once per element of X.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include <gsl/gsl_sf_legendre.h>

#include <omp.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"
#include "sf_test_values.hpp"

namespace {

// Byte count that allocate() looks for. Zero turns the counting off, because allocate() tests n !=
// 0 first, so the test sets it just before the call it measures.
std::atomic<std::size_t> watched_size{0};
std::atomic<long> watched_blocks{0};

// Serves the two plain throwing forms, which are the ones that count blocks. A request for 0 bytes
// becomes malloc(1), since operator new must not return null on success.
void* allocate(std::size_t n) {
    if (n != 0 && n == watched_size.load(std::memory_order_relaxed)) watched_blocks.fetch_add(1);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
// The nothrow forms return null on failure and go straight to malloc, so blocks taken through them
// are not counted.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// The aligned forms too, so that no other definition of the operators is linked in.
namespace {
void* allocate_aligned(std::size_t n, std::align_val_t a) noexcept {
    const std::size_t align = static_cast<std::size_t>(a);
    // aligned_alloc wants a size that is a multiple of the alignment, so n is rounded up: 100
    // bytes at alignment 64 give (100 + 63) / 64 * 64 = 128. The block is released with std::free
    // like the others.
    return std::aligned_alloc(align, (n + align - 1) / align * align);
}
}  // namespace
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = allocate_aligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return allocate_aligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return allocate_aligned(n, a); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace sf_test;

// One thread: one block; the team: one per thread at most.
TEST(SfLegendreAllocation, OneWorkArrayPerThreadAndCall) {
    const long points = 1000;
    std::vector<double> x(static_cast<std::size_t>(points));
    // Dividing by points - 1 puts both ends of [-1, 1] in the row: i = 0 gives -1 and i = 999
    // gives 1.
    for (long i = 0; i < points; ++i) x[static_cast<std::size_t>(i)] = -1.0 + 2.0 * static_cast<double>(i) / (points - 1);
    inputs in{scalar(2000.0), row<double>(x)};
    for (zelv::sf::sf_execution mode : {zelv::sf::sf_execution::serial, zelv::sf::sf_execution::parallel}) {
        zelv::sf::sf_execution_scope scope(mode);
        outputs out{std::make_shared<za_obj>()};
        // Blocks are recognised by exact size, so this expression must equal the work array's byte
        // count. The serial check for exactly 1 proves that it does; the upper bound for the team
        // would also accept 0.
        watched_size = (gsl_sf_legendre_array_n(2000) + 1) * sizeof(double);
        watched_blocks = 0;
        zelv::proto_legendre_zelv(in, out);
        // Switched off before the checks, so that their own allocations cannot count.
        watched_size = 0;
        if (mode == zelv::sf::sf_execution::serial) EXPECT_EQ(watched_blocks.load(), 1);
        else EXPECT_LE(watched_blocks.load(), std::max(2, omp_get_max_threads()));
        // One row for each order m = 0 .. 2000, one column for each point.
        EXPECT_EQ(out[0]->payload<matrix<double>>().rows(), 2001);
        EXPECT_EQ(out[0]->payload<matrix<double>>().cols(), points);
    }
}

}  // namespace
