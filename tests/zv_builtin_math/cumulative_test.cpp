// The dimension code of any and all, results of the cumulative operations and anynan that do
// not depend on how many threads share the work, and anynan of durations.
#include <omp.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../support/described_values.hpp"
#include "reductions/cumulative.hpp"
#include "reductions/reduction_builtins.hpp"

namespace {

using namespace builtin_calls;
using zelv::matrix;
using zelv::internal::cum_choice;
using zelv::internal::cum_op;

// Expected codes in the table: -1 for 'all', the dimension itself when it is one the reduction
// works along, and 0 when it lies beyond the last dimension or before the first one whose size is
// not 1. For a 1x5 row, 1 gives 0 and 2 gives 2. A scalar has no such first dimension, so 1 and 2
// both come back unchanged.
struct DimCase {
    const char* what;
    std::vector<long> dims;
    value arg;
    long code;  // -2: rejected
};

TEST(AnyAllDimension, CodesAndRejections) {
    // A thrown rejection is recorded as -2 because the accepted codes in the table are -1, 0 and
    // positive numbers, so the two cannot be confused.
    const long rejected = -2;
    // 2^63 is one more than the largest signed long, so this case needs an unsigned input to
    // express it exactly.
    const auto u64 = [](unsigned long v) { return scalar<unsigned long>(v); };
    const DimCase cases[] = {
        {"string all", {4, 5}, str("all"), -1},
        {"'a'", {4, 5}, chars("a"), -1},
        {"'AL'", {4, 5}, chars("AL"), -1},
        {"1", {4, 5}, num(1), 1},
        {"2", {4, 5}, num(2), 2},
        {"beyond", {4, 5}, num(3), 0},
        {"int8 2", {4, 5}, scalar<signed char>(2), 2},
        {"true", {4, 5}, scalar<bool>(true), 1},
        {"single 2", {4, 5}, scalar<float>(2.0f), 2},
        {"row, before the first non-singleton", {1, 5}, num(1), 0},
        {"row, along", {1, 5}, num(2), 2},
        {"row, beyond", {1, 5}, num(7), 0},
        {"scalar 1", {1, 1}, num(1), 1},
        {"scalar 2", {1, 1}, num(2), 2},
        {"scalar 3", {1, 1}, num(3), 0},
        {"0x0 dim 1", {0, 0}, num(1), 1},
        {"0x0 dim 3", {0, 0}, num(3), 0},
        {"singleton between", {3, 1, 4}, num(2), 2},
        {"3-D beyond", {3, 1, 4}, num(4), 0},
        {"1e10", {3, 1, 4}, num(1e10), 0},
        {"0", {4, 5}, num(0), rejected},
        {"false", {4, 5}, scalar<bool>(false), rejected},
        {"2.5", {4, 5}, num(2.5), rejected},
        {"NaN", {4, 5}, num(NAN), rejected},
        {"-Inf", {4, 5}, num(-INFINITY), rejected},
        {"empty", {4, 5}, empty_double(0, 0), rejected},
        {"[1 2]", {4, 5}, mat<double>(1, 2, {1, 2}), rejected},
        {"1+2i", {4, 5}, scalar(std::complex<double>(1, 2)), rejected},
        {"''", {4, 5}, chars(""), rejected},
        {"string ''", {4, 5}, str(""), rejected},
        {"'all '", {4, 5}, chars("all "), rejected},
        {"'2'", {4, 5}, chars("2"), rejected},
        {"2x3 char", {4, 5}, mat<char>(2, 3, {'a', 'a', 'l', 'l', 'l', 'l'}), rejected},
        {"sparse 0", {4, 5}, std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, new zelv::sparse_matrix<double>(1, 1, 0))), rejected},
        {"uint64 2^63", {4, 5}, u64(9223372036854775808ul), rejected},
    };
    for (const DimCase& c : cases) {
        SCOPED_TRACE(c.what);
        long got = 0;
        // Only std::invalid_argument counts as a rejection; an exception of another type leaves
        // the loop and fails the whole test.
        try {
            got = zelv::internal::parse_dim_argument(c.dims, c.arg);
        } catch (const std::invalid_argument& e) {
            // The text is compared as well as the type, so each kind of bad argument must end in
            // this one message.
            EXPECT_STREQ(e.what(), "维度参数必须为正整数标量、由唯一正整数组成的向量或 'all'。");
            got = rejected;
        }
        EXPECT_EQ(got, c.code);
    }
    EXPECT_EQ(zelv::internal::first_non_singleton_dim({}), 0);
    // The result is 1-based and 0 means that no dimension qualifies. A size of 0 does qualify,
    // which is why {1, 0} gives 2 rather than 0.
    EXPECT_EQ(zelv::internal::first_non_singleton_dim({1, 1}), 0);
    EXPECT_EQ(zelv::internal::first_non_singleton_dim({1, 0}), 2);
    EXPECT_EQ(zelv::internal::first_non_singleton_dim({1, 1, 3}), 3);
}

// Values with NaN, infinities, signed zeros and integers near their bounds, so that every rule
// of the operations is met somewhere along the lines.
template <class T> T sample(std::mt19937_64& gen) {
    // One draw from 16 values decides the kind of element, so each special value below appears
    // with a chance of 1 in 16 and short lines still hold mostly ordinary numbers.
    std::uniform_int_distribution<int> pick(0, 15);
    const int k = pick(gen);
    if constexpr (std::is_same_v<T, bool>) {
        return k % 3 != 0;
    } else if constexpr (std::is_integral_v<T>) {
        if (k == 0) return std::numeric_limits<T>::max();
        if (k == 1) return std::numeric_limits<T>::min();
        // Small values dominate, with a few negative ones. Cast to unsigned long, the negatives
        // wrap to the top of the range: -1 becomes 2^64 - 1, another value near the bound.
        std::uniform_int_distribution<long> v(-3, 60);
        return static_cast<T>(v(gen));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (k == 0) return std::numeric_limits<T>::quiet_NaN();
        if (k == 1) return -std::numeric_limits<T>::infinity();
        if (k == 2) return T(-0.0);
        std::uniform_real_distribution<double> v(-2, 2);
        return static_cast<T>(v(gen));
    } else {
        using R = typename T::value_type;
        // Each part is sampled separately, so a NaN or infinity can sit in one part while the
        // other is finite.
        return T(sample<R>(gen), sample<R>(gen));
    }
}

// The seed fixes the contents, so a failing shape can be reproduced. The type code comes from the
// same T as the matrix, which matters because callers pass a->type() on to the driver to select
// the element type.
template <class T> value random_array(const std::vector<long>& dims, unsigned seed) {
    auto* m = new matrix<T>(dims);
    std::mt19937_64 gen(seed);
    for (long i = 0; i < m->size(); ++i) (*m)[i] = sample<T>(gen);
    return std::make_shared<const za_obj>(za_obj(zelv::matrix_elem_traits<T>::code, m));
}

// Compares memory instead of values, because NaN is unequal to itself and -0.0 equals 0.0 under
// ==. Dimensions are tested before memcmp, so the byte count taken from x also fits y. R must be
// the element type that both payloads really hold, since they are fetched before the types are
// compared.
template <class R> bool same_bits(const za_obj& a, const za_obj& b) {
    const auto& x = a.payload<matrix<R>>();
    const auto& y = b.payload<matrix<R>>();
    return a.type() == b.type() && x.dim_vec() == y.dim_vec() && std::memcmp(x.data(), y.data(), sizeof(R) * x.size()) == 0;
}

// Runs one operation over the same input with one thread and with four, and requires identical
// bits. R is the element type of the result: logical input accumulates as double, other types keep
// their own.
template <cum_op Op, class T> void compare_thread_counts(const char* op_name) {
    using R = std::conditional_t<std::is_same_v<T, bool>, double, T>;
    // Along every dimension: runs of memory, strided lines, runs of lines crossing pages, more
    // threads than lines.
    const std::vector<std::vector<long>> shapes = {{7, 5, 3}, {23, 1}, {2, 3}};
    unsigned seed = 1;
    for (const auto& dims : shapes) {
        const value a = random_array<T>(dims, seed++);
        for (long dim = 1; dim <= static_cast<long>(dims.size()); ++dim)
            for (int v = 0; v < 4; ++v) {
                // The two bits of v fill the two flags, so 0 to 3 cover the four combinations: v =
                // 1 gives {false, true} and v = 2 gives {true, false}.
                const cum_choice choice{v >= 2, v % 2 == 1};
                SCOPED_TRACE(std::string(op_name) + " " + zelv::type_str(a->type()) + " " + dims_text(dims) + " dim " +
                             std::to_string(dim) + " variant " + std::to_string(v));
                // Four threads split every shape unevenly, some of them with fewer lines than threads.
                za_obj one, many;
                // The single-threaded run is the reference. With shape {2, 3} along dimension 1
                // there are three lines for four threads, and with {23, 1} only one line.
                zelv::internal::cumulative_driver<Op>(a->type(), choice, a, one, dim, 1);
                zelv::internal::cumulative_driver<Op>(a->type(), choice, a, many, dim, 4);
                EXPECT_TRUE(same_bits<R>(one, many));
            }
    }
}

// These five types reach the four branches of sample: floating point, complex, integer (signed and
// unsigned) and logical.
template <cum_op Op> void compare_all_types(const char* op_name) {
    compare_thread_counts<Op, double>(op_name);
    compare_thread_counts<Op, std::complex<float>>(op_name);
    compare_thread_counts<Op, signed char>(op_name);
    compare_thread_counts<Op, unsigned long>(op_name);
    compare_thread_counts<Op, bool>(op_name);
}

TEST(Cumulative, SameBitsOnEveryThreadCount) {
    compare_all_types<cum_op::sum>("cumsum");
    compare_all_types<cum_op::prod>("cumprod");
    compare_all_types<cum_op::max>("cummax");
    compare_all_types<cum_op::min>("cummin");
}

// A strided line walked by the contiguous rows of a block equals the same line walked alone.
TEST(Cumulative, StridedLinesEqualTheirTranspose) {
    // Nine columns of six rows, so neighbours along dimension 2 are six elements apart in memory.
    const value a = random_array<double>({6, 9}, 7);
    const auto& m = a->payload<matrix<double>>();
    auto* t = new matrix<double>(std::vector<long>{9, 6});
    // Storage is by columns, so row i of the 6x9 array becomes column i of the 9x6 one. For i = 2
    // and j = 3, element 20 of m goes to element 21 of t.
    for (long i = 0; i < 6; ++i)
        for (long j = 0; j < 9; ++j) (*t)[i * 9 + j] = m[j * 6 + i];
    const value at = std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, t));
    for (int v = 0; v < 4; ++v) {
        const cum_choice choice{v >= 2, v % 2 == 1};
        za_obj rows, cols;
        // The same products are accumulated along dimension 2 here and along dimension 1 of the
        // transpose below, so only the memory layout differs between the two calls.
        zelv::internal::cumulative_driver<cum_op::prod>(zelv::ZA_DOUBLE, choice, a, rows, 2, 3);
        zelv::internal::cumulative_driver<cum_op::prod>(zelv::ZA_DOUBLE, choice, at, cols, 1, 3);
        const auto& r = rows.payload<matrix<double>>();
        const auto& c = cols.payload<matrix<double>>();
        // Results are matched with the same index mapping as the transpose. Bytes are compared
        // because the input can contain NaN, which would never compare equal.
        for (long i = 0; i < 6; ++i)
            for (long j = 0; j < 9; ++j)
                EXPECT_EQ(std::memcmp(&r[j * 6 + i], &c[i * 9 + j], sizeof(double)), 0) << "variant " << v;
    }
}

// Sets the OpenMP thread limit for one scope and puts the old one back on exit, so a test cannot
// change the thread count seen by later tests.
struct ThreadScope {
    // A default member initializer runs before the constructor body, so this reads the old limit
    // before omp_set_num_threads replaces it.
    int previous = omp_get_max_threads();
    explicit ThreadScope(int n) { omp_set_num_threads(n); }
    ~ThreadScope() { omp_set_num_threads(previous); }
};

TEST(Anynan, OneNanAnywhereOnEveryThreadCount) {
    for (long n : {1024L, 1025L, 5000L})
        for (long at : {-1L, 0L, n / 2, n / 7, n - 1}) {
            auto* m = new matrix<double>(1, n);
            // The other elements are not assigned here, so the expected false at -1 relies on a
            // new matrix holding no NaN.
            if (at >= 0) (*m)[at] = NAN;
            const value a = std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, m));
            for (int threads : {1, 2, 3, 7, 16}) {
                // Declared inside the loop, so the limit is restored before the next count is set.
                ThreadScope scope(threads);
                SCOPED_TRACE(std::to_string(n) + " elements, NaN at " + std::to_string(at) + ", " + std::to_string(threads) +
                             " threads");
                EXPECT_EQ(describe(*call("anynan", {a})), at >= 0 ? "logical 1x1 [1]" : "logical 1x1 [0]");
            }
        }
}

TEST(Anynan, ComplexPartsAboveTheSerialLimit) {
    auto* m = new matrix<std::complex<float>>(1, 3000);
    (*m)[2999] = std::complex<float>(1, NAN);
    // Only the imaginary part of the last element is NaN, so a scan that looked at real parts
    // alone, or stopped short of the end, would answer false.
    const value a = std::make_shared<const za_obj>(za_obj(zelv::ZA_COMPLEX_SINGLE, m));
    ThreadScope scope(4);
    EXPECT_EQ(describe(*call("anynan", {a})), "logical 1x1 [1]");
}

// Durations are scanned as their milliseconds, calendar durations by their seconds part alone.
TEST(Anynan, DurationsAndCalendarDurations) {
    auto* d = new zelv::duration(1, 3);
    const value durations = std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, d));
    EXPECT_EQ(describe(*call("anynan", {durations})), "logical 1x1 [0]");
    // The NaN is written through the pointer kept from before the wrapping, so the second call
    // sees it only because the object wraps this same duration.
    d->data()[2] = NAN;
    EXPECT_EQ(describe(*call("anynan", {durations})), "logical 1x1 [1]");
    auto* c = new zelv::calendar_duration(2, 2);
    const value calendar = std::make_shared<const za_obj>(za_obj(zelv::ZA_CALENDAR_DURATION, c));
    // A nonzero month count must not affect the answer; the seconds of the same element are then
    // set to NaN to show what does.
    c->data()[3].months = -7;
    EXPECT_EQ(describe(*call("anynan", {calendar})), "logical 1x1 [0]");
    c->data()[3].seconds = NAN;
    EXPECT_EQ(describe(*call("anynan", {calendar})), "logical 1x1 [1]");
}

}  // namespace
