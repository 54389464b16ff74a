// Text blocks whose building fails inside the threads that share it: the failure reaches the caller
// as the out-of-memory error, the texts built so far are let go, and the source is intact.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <omp.h>

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/repeated_texts.hpp>

#include "../../support/worker_allocation_failures.hpp"

using namespace zelv;

namespace {

const std::string k_long(40, 'l');

struct failing_workers {
    failing_workers() { fail_in_workers = true; }
    ~failing_workers() { fail_in_workers = false; }
};

}  // namespace

TEST(TextBlockFailures, FailedBuildIsReportedAndLetGo) {
    if (omp_get_max_threads() < 2) GTEST_SKIP() << "one thread: nothing is built in a region";
    const long n = 200003;  // long enough for the threads to share the work
    matrix<std::string> source(n, 1);
    for (long k = 0; k < n; ++k) source[k] = std::to_string(k) + (k % 2 ? k_long : "");
    const std::vector<std::string> texts{"short", k_long};
    {
        const failing_workers failing;
        EXPECT_THROW(repeated_texts(n, 1, texts), internal::insufficient_memory);
        EXPECT_THROW(matrix<std::string>{source}, internal::insufficient_memory);
        // Short texts need no allocation of their own.
        EXPECT_NO_THROW(repeated_texts(n, 1, {"a", "b"}));
    }
    for (long k = 0; k < n; ++k)
        if (source[k] != std::to_string(k) + (k % 2 ? k_long : "")) {
            ADD_FAILURE() << "source element " << k << " is '" << source[k] << "'";
            break;
        }
    // Nothing of the failed source is left for the next block on this thread.
    const matrix<std::string> empty(n, 1);
    EXPECT_EQ(empty[0], "");
    EXPECT_EQ(empty[n - 1], "");
    const matrix<std::string> built = repeated_texts(n, 1, texts);
    EXPECT_EQ(built[n - 1], texts[(n - 1) % 2]);
}
