// Serial and parallel loops give the same elements, on every loop form of the engine.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "arith/elementwise_impl.hpp"
#include "arith_support.hpp"
#include "execution_support.hpp"

namespace arith_test {
namespace {

using zelv::matrix;
using zelv::internal::elementwise_execution;
using zelv::internal::elementwise_execution_scope;

// The fixed seed makes the data repeatable. The cast truncates toward zero for integer types, and
// lo and hi must lie within the range of T, because converting an out-of-range double to an
// integer is undefined.
template <class T> value random_matrix(std::vector<long> dims, unsigned seed, double lo, double hi) {
    matrix<T> m(dims);
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> dist(lo, hi);
    for (long i = 0; i < m.size(); ++i) m[i] = static_cast<T>(dist(gen));
    return from_matrix(std::move(m));
}

// Operand sizes chosen so that the pair leads the engine into one particular loop form.
struct FormCase {
    const char* what;
    std::vector<long> a_dims;
    std::vector<long> b_dims;
};

using zelv::internal::compute_bound_parallel_threshold;
using zelv::internal::memory_bound_parallel_threshold;

// Loops at either threshold stay on the calling thread, one more element takes a team; the
// broadcast shapes reach the run, block and tile forms.
const FormCase forms[] = {
    {"flat at the threshold", {memory_bound_parallel_threshold, 1}, {memory_bound_parallel_threshold, 1}},
    {"flat above the threshold", {memory_bound_parallel_threshold + 1, 1}, {memory_bound_parallel_threshold + 1, 1}},
    {"compute-bound at the threshold", {1, compute_bound_parallel_threshold}, {1, compute_bound_parallel_threshold}},
    {"compute-bound above the threshold", {1, compute_bound_parallel_threshold + 1}, {1, 1}},
    {"flat 10000", {100, 100}, {100, 100}},
    {"column and row", {100, 1}, {1, 100}},  {"column and row, uneven tiles", {101, 1}, {1, 99}},
    {"rows expand", {1, 200}, {60, 200}},     {"pages", {50, 40}, {50, 40, 6}},
    {"scalar", {1, 1}, {120, 90}},
};

// The serial result is the reference for the other two modes. Automatic is included because it
// picks between them by element count, which the shapes around the thresholds exercise.
TEST(SerialParallel, DoublePlusIdenticalInEveryForm) {
    for (const FormCase& f : forms) {
        SCOPED_TRACE(f.what);
        const auto a = random_matrix<double>(f.a_dims, 1, -1e3, 1e3);
        const auto b = random_matrix<double>(f.b_dims, 2, -1e3, 1e3);
        const auto automatic = call_in(elementwise_execution::automatic, "plus", a, b);
        const auto serial = call_in(elementwise_execution::serial, "plus", a, b);
        const auto parallel = call_in(elementwise_execution::parallel, "plus", a, b);
        EXPECT_TRUE(same_bits<double>(*serial, *parallel));
        EXPECT_TRUE(same_bits<double>(*serial, *automatic));
        // Element (i, j) of a column-and-row sum reads a(i) and b(j).
        const auto& r = serial->payload<matrix<double>>();
        const auto& ma = a->payload<matrix<double>>();
        const auto& mb = b->payload<matrix<double>>();
        // The last row and column lie at the far end of the work, where a wrong split or tile edge
        // would show.
        const long i = r.rows() - 1, j = r.cols() - 1;
        // Recomputes one element from the operands, since an error common to all modes would pass
        // the comparisons above. A dimension of size 1 is read at index 0: for a 100x1 and a 1x100
        // operand, r(99, 99) is a(99, 0) + b(0, 99).
        EXPECT_EQ(r(i, j), ma(ma.rows() == 1 ? 0 : i, ma.cols() == 1 ? 0 : j) + mb(mb.rows() == 1 ? 0 : i, mb.cols() == 1 ? 0 : j));
    }
}

TEST(SerialParallel, IntegerAndMixedPairsIdentical) {
    for (const FormCase& f : forms) {
        SCOPED_TRACE(f.what);
        const auto a = random_matrix<signed char>(f.a_dims, 3, -128, 127);
        // Wider than the int8 range on purpose, so many results saturate and both modes must round
        // and clamp alike.
        const auto b = random_matrix<double>(f.b_dims, 4, -200, 200);
        for (const char* op : {"plus", "minus", "times", "rdivide"}) {
            SCOPED_TRACE(op);
            EXPECT_TRUE(same_bits<signed char>(*call_in(elementwise_execution::serial, op, a, b),
                                               *call_in(elementwise_execution::parallel, op, a, b)));
        }
        // Single with double gives a single result, so the two operands have elements of different
        // widths and one of them is converted on the way.
        const auto s = random_matrix<float>(f.a_dims, 5, -1, 1);
        const auto c = random_matrix<double>(f.b_dims, 6, -1, 1);
        EXPECT_TRUE(same_bits<float>(*call_in(elementwise_execution::serial, "times", s, c),
                                     *call_in(elementwise_execution::parallel, "times", s, c)));
    }
}

TEST(SerialParallel, StringPlusIdentical) {
    std::vector<std::string> texts;
    // Each string differs from the others, so an element written to the wrong position cannot go
    // unnoticed.
    for (int i = 0; i < 10000; ++i) texts.push_back(std::to_string(i));
    const auto a = strs(100, 100, texts);
    const auto b = str("!");
    const auto serial = call_in(elementwise_execution::serial, "plus", a, b);
    const auto parallel = call_in(elementwise_execution::parallel, "plus", a, b);
    const auto& s = serial->payload<matrix<std::string>>();
    const auto& p = parallel->payload<matrix<std::string>>();
    // Fatal, because the loop and the index 9999 below rely on this size.
    ASSERT_EQ(s.size(), 10000);
    for (long i = 0; i < s.size(); ++i) ASSERT_EQ(s[i], p[i]);
    EXPECT_EQ(s[9999], "9999!");
}

// An operand that is a strided view gives the same result as its compact copy.
TEST(StridedOperand, SameAsItsCompactCopy) {
    const auto big = random_matrix<double>({200, 120}, 7, -5, 5);
    const auto& whole = big->payload<matrix<double>>();
    // Every second row and every second column: 100 x 60, row step 2.
    const matrix<double> view = whole.view({100, 60}, {2, 400}, 0);
    const auto strided = from_matrix(view);
    // The same elements packed together in a block of their own, to serve as the reference.
    const auto compact = from_matrix(view.contiguous().dup(false));
    const auto other = random_matrix<double>({100, 60}, 8, -5, 5);
    const auto row = random_matrix<double>({1, 60}, 9, -5, 5);
    for (auto mode : {elementwise_execution::serial, elementwise_execution::parallel}) {
        EXPECT_TRUE(same_bits<double>(*call_in(mode, "plus", strided, other), *call_in(mode, "plus", compact, other)));
        // Subtraction with the view on the right also catches swapped operands, which plus would
        // hide.
        EXPECT_TRUE(same_bits<double>(*call_in(mode, "minus", other, strided), *call_in(mode, "minus", other, compact)));
        // The one-row operand repeats down the rows while the view still moves by its own step.
        EXPECT_TRUE(same_bits<double>(*call_in(mode, "plus", strided, row), *call_in(mode, "plus", compact, row)));
    }
    EXPECT_TRUE(same_bits<double>(*call_in(elementwise_execution::serial, "plus", strided, other),
                                  *call_in(elementwise_execution::parallel, "plus", strided, other)));
}

// Narrow elements against wide ones, in planes and pages: each operand advances by its own width.
TEST(StridedOperand, MixedWidthsSameAsCompactCopy) {
    const auto big = random_matrix<short>({40, 30, 4}, 10, -3e4, 3e4);
    // Every second row (from the second) and every second page: 20 x 30 x 2.
    const matrix<short> view = big->payload<matrix<short>>().view({20, 30, 2}, {2, 40, 2400}, 1);
    const auto strided = from_matrix(view);
    const auto compact = from_matrix(view.contiguous().dup(false));
    // The first size list stays empty because the view is the first operand in each case.
    const FormCase others[] = {{"same shape", {}, {20, 30, 2}}, {"row", {}, {1, 30}},
                               {"column per page", {}, {20, 1, 2}}, {"one page", {}, {20, 30}},
                               {"row per page", {}, {1, 30, 2}}, {"scalar", {}, {1, 1}}};
    for (const FormCase& f : others) {
        SCOPED_TRACE(f.what);
        const auto other = random_matrix<double>(f.b_dims, 11, -300, 300);
        // The last result element reads the last element of each operand, whatever expands.
        const auto sum = call_in(elementwise_execution::serial, "plus", strided, other);
        const auto& r = sum->payload<matrix<short>>();
        const auto& mo = other->payload<matrix<double>>();
        // std::round takes halves away from zero, as the integer rule does. The sum stays within
        // 30300 in magnitude, so the clamp only guards the cast here; the products below do go
        // past the int16 range.
        const double last = std::round(view(19, 29, 1) + mo[mo.size() - 1]);
        EXPECT_EQ(r[r.size() - 1], static_cast<short>(std::clamp(last, -32768.0, 32767.0)));
        for (auto mode : {elementwise_execution::serial, elementwise_execution::parallel}) {
            for (const char* op : {"plus", "times"}) {
                SCOPED_TRACE(op);
                EXPECT_TRUE(same_bits<short>(*call_in(mode, op, strided, other), *call_in(mode, op, compact, other)));
                // With the operands exchanged, the narrow view and the wide doubles trade places,
                // so a step taken from the wrong operand's width would show.
                EXPECT_TRUE(same_bits<short>(*call_in(mode, op, other, strided), *call_in(mode, op, other, compact)));
            }
        }
    }
}

// A rule for the engine that copies its left operand and fails on one chosen value, which lets the
// test decide by its data where an exception arises.
struct failing_rule {
    template <class Out> double apply(double a, double) const {
        if (a == 7777) throw std::runtime_error("element failure");
        return a;
    }
};

// An exception thrown by a thread of the team leaves the region and reaches the caller.
TEST(ParallelRegion, CarriesAnExceptionOut) {
    matrix<double> a(20000, 1), b(20000, 1), out(20000, 1);
    // Only element 7777 matches, so a single thread fails somewhere inside its share while the
    // others run normally.
    for (long i = 0; i < a.size(); ++i) a[i] = static_cast<double>(i), b[i] = 0;
    // Selects the parallel mode for as long as this object lives, so it has to be created before
    // the engine runs.
    elementwise_execution_scope scope(elementwise_execution::parallel);
    using engine = zelv::internal::elementwise<failing_rule, double, double, double>;
    // An exception that escapes a thread of its own would end the program, so it has to be carried
    // to the calling thread and thrown again there.
    EXPECT_THROW(engine::run(a, b, out), std::runtime_error);
    matrix<double> col(200, 1), row(1, 100), plane(200, 100);
    // Here each element of the 200x100 result fails, so several threads may throw at once and the
    // caller must still receive one exception. The column and row shapes also cover a broadcast
    // form.
    for (long i = 0; i < 200; ++i) col[i] = 7777;
    EXPECT_THROW(engine::run(col, row, plane), std::runtime_error);
}

// More threads than items: each item is still written exactly once.
TEST(ParallelRegion, FewItems) {
    // Forces a team on three elements, which the automatic mode would leave on the calling thread,
    // so some threads may get an empty share.
    elementwise_execution_scope scope(elementwise_execution::parallel);
    const auto r = call("plus", {mat<double>(1, 3, {1, 2, 3}), scalar(1.0)});
    EXPECT_EQ(text(*r), "2 3 4");
}

}  // namespace
}  // namespace arith_test
