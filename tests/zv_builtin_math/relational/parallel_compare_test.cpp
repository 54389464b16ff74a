// Above the parallel threshold the comparisons give the same bytes on one thread and on many,
// on every loop form of the engine: flat, strided block, 32x32 tiles, and string arrays.
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "arith_support.hpp"

namespace {

using namespace arith_test;
using zelv::internal::elementwise_execution;
using zelv::internal::elementwise_execution_scope;

// Fill gets the linear index, called in rising order from 0, so a fill that draws from a generator
// gives the same matrix on each run with the same seed.
template <class T, class Fill> value filled(std::vector<long> dims, Fill fill) {
    zelv::matrix<T> m(dims);
    for (long i = 0; i < m.size(); ++i) m[i] = fill(i);
    return from_matrix(std::move(m));
}

// The mode holds only while scope is alive, so the builtin has to be called inside this function.
// The dimensions go in front of the raw result bytes, so two results with equal bytes but
// different shapes still compare as different.
std::string run(elementwise_execution mode, const char* op, value a, value b) {
    elementwise_execution_scope scope(mode);
    const auto r = call(op, {a, b});
    const auto& m = r->payload<zelv::matrix<bool>>();
    return dims_text(*r) + ":" + std::string(reinterpret_cast<const char*>(m.data()), static_cast<std::size_t>(m.size()));
}

// The serial result is the reference; the other two modes are each held against it, so a failure
// names the operator that differs.
void expect_same(const char* op, value a, value b) {
    const std::string serial = run(elementwise_execution::serial, op, a, b);
    EXPECT_EQ(serial, run(elementwise_execution::parallel, op, a, b)) << op;
    EXPECT_EQ(serial, run(elementwise_execution::automatic, op, a, b)) << op;
}

TEST(RelationalParallel, SerialAndParallelAgreeOnEveryLoopForm) {
    // The seed is fixed and both fills below draw from this one generator, ints first, so changing
    // their order changes the data.
    std::mt19937_64 gen(7);
    std::uniform_int_distribution<long> small(-3, 3);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const long two53 = 9007199254740992L;
    // Wide integers near 2^53 against doubles near it, with NaN, -0 and infinities among them.
    const auto ints = filled<long>({1000, 120}, [&](long) { return two53 + small(gen); });
    const auto reals = filled<double>({1000, 120}, [&](long i) {
        switch (i % 7) {
        case 0: return nan;
        case 1: return -0.0;
        case 2: return std::numeric_limits<double>::infinity();
        // Doubles are 1 apart just below 2^53 and 2 apart above it, so these sums are rounded:
        // 2^53 - 3 + 0.5 is stored as 2^53 - 2.
        default: return static_cast<double>(two53 + small(gen)) + (i % 2 ? 0.5 : 0.0);
        }
    });
    for (const char* op : {"lt", "le", "gt", "ge", "ne", "eq"}) expect_same(op, ints, reals);

    // 400x1 against 1x300 expands to 400x300, 120000 results, though neither operand is large by
    // itself.
    const auto column = filled<double>({400, 1}, [](long i) { return static_cast<double>(i % 37); });
    const auto row = filled<float>({1, 300}, [](long j) { return static_cast<float>(j % 41); });
    expect_same("lt", column, row);
    expect_same("eq", row, column);

    const auto matrix = filled<unsigned long>({1000, 200}, [&](long i) { return static_cast<unsigned long>(i % 13); });
    // One value per row, repeated across the 200 columns of matrix. Where char is signed, the
    // values from 128 up turn negative, 200 becoming -56.
    const auto side = filled<char>({1000, 1}, [](long i) { return static_cast<char>(i % 256); });
    expect_same("ge", matrix, side);
    expect_same("ne", side, matrix);
    expect_same("gt", scalar(std::complex<double>(6, 1)), matrix);

    const auto pages = filled<short>({400, 300, 2}, [](long i) { return static_cast<short>(i % 101 - 50); });
    // The second operand has no third dimension, so its 400x300 elements are used again for both
    // pages.
    expect_same("le", pages, filled<bool>({400, 300}, [](long i) { return i % 3 == 0; }));

    std::vector<std::string> words(100000);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = std::to_string(i % 997);
    const auto texts = strs(1, 100000, words);
    // Order is by text and not by number: "10" is less than "5", while "50" is greater.
    expect_same("lt", texts, str("5"));
    // Word i faces word 99999 - i. The two are equal only where i % 997 is 648, so the result
    // holds a few false values among many true ones.
    expect_same("ne", texts, strs(1, 100000, std::vector<std::string>(words.rbegin(), words.rend())));
}

// The exact rule holds in the parallel flat loop as on one element.
TEST(RelationalParallel, LargeFlatResultMatchesTheScalarRule) {
    const long two53 = 9007199254740992L;
    // The values cycle through 2^53 - 1, 2^53 and 2^53 + 1. The last has no double of its own and
    // would round to 2^53, so "gt" is true at i % 3 == 2 only if the comparison does not first
    // convert the integer to double.
    const auto ints = filled<long>({100000, 1}, [&](long i) { return two53 + (i % 3) - 1; });
    const auto reals = filled<double>({100000, 1}, [&](long) { return 9007199254740992.0; });
    elementwise_execution_scope scope(elementwise_execution::automatic);
    const auto r = call("gt", {ints, reals});
    const auto& m = r->payload<zelv::matrix<bool>>();
    for (long i = 0; i < m.size(); ++i) ASSERT_EQ(m[i], i % 3 == 2) << i;
}

}  // namespace
