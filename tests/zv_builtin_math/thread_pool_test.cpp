// One thread pool: BLAS runs on the OpenMP team of the elementwise kernels, and once the work is
// done no thread of the process keeps a processor busy.
#include <cblas.h>
#include <time.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "arith_support.hpp"

namespace arith_test {
namespace {

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

TEST(ThreadPool, BlasRunsOnOpenMP) {
    // 0 sequential, 1 its own threads, 2 OpenMP.
    EXPECT_EQ(openblas_get_parallel(), 2);
}

TEST(ThreadPool, NoThreadBusyAfterTheWork) {
    zelv::matrix<double> m(std::vector<long>{600, 600});
    for (long i = 0; i < m.size(); ++i) m[i] = static_cast<double>(i % 17) - 8;
    const value a = from_matrix(m);
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(call("mtimes", {a, a})->payload<zelv::matrix<double>>().size(), 600 * 600);
        ASSERT_EQ(call("plus", {a, a})->payload<zelv::matrix<double>>().size(), 600 * 600);
    }
    // Spinning that ends soon after the last region is allowed; then everything sleeps.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double before = process_cpu_seconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LT(process_cpu_seconds() - before, 0.02);
}

}  // namespace
}  // namespace arith_test
