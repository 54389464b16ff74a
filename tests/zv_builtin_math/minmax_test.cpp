// Decisions of the max and min comparators for values the language cannot easily write (NaN
// parts, signed zero parts, the extreme integers), and the first structural zero of sparse patterns.
#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

#include <zelvara/zv_core/sparse.hpp>

#include "minmax/minmax_comparator.hpp"
#include "minmax/minmax_sparse.hpp"

namespace {

using zelv::MyComparator;
using zelv::internal::abs_method;
using zelv::internal::auto_method;
using zelv::internal::real_method;
using cd = std::complex<double>;
using cf = std::complex<float>;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Sets the NaN flag on a fresh comparator and asks whether candidate c should replace the held
// value r. Both arguments share the deduced type E, so they must have exactly the same type, and
// that type is what selects the element class under test.
template <class C, class E>
bool better(bool include_nan, E c, E r) {
    C cmp;
    cmp.include_nan = include_nan;
    return cmp.better(c, r);
}

using max_auto = MyComparator<zelv::maximum_kind, auto_method>;
using max_abs = MyComparator<zelv::maximum_kind, abs_method>;
using max_real = MyComparator<zelv::maximum_kind, real_method>;
using min_auto = MyComparator<zelv::minimum_kind, auto_method>;
using min_abs = MyComparator<zelv::minimum_kind, abs_method>;

// One row of the decision table: the first value is offered to a comparator that already holds the
// second.
struct complex_case {
    const char* what;
    int comparator;  // 0 max auto, 1 max abs, 2 max real, 3 min auto, 4 min abs
    bool include_nan;
    // Initialised from two-part braces, which keep the sign of a zero; building -1 - 0i by
    // arithmetic could turn the -0 into +0 and lose the case.
    cd candidate, held;
    // False covers ties as well as losses, because an equal candidate leaves the held value in
    // place.
    bool replaces;
};

TEST(MinMaxComparator, ComplexDecisions) {
    // The auto method ranks by magnitude and then by angle: (3,4) and (5,0) both have magnitude 5,
    // and the angle 0.93 beats 0. The abs method drops the sign of the angle, so i and -i tie at
    // pi/2, while 1 with angle 0 beats -i for min.
    const complex_case cases[] = {
        {"infinite magnitude beats NaN part only with includenan", 0, true, {inf, nan}, {inf, 0}, true},
        {"infinite magnitude with NaN part never wins under omitnan", 0, false, {inf, nan}, {inf, 0}, false},
        {"NaN part without infinity is NaN at the magnitude", 0, false, {nan, 1}, {0, 0}, false},
        {"a number replaces a held NaN under omitnan", 0, false, {0, 0}, {nan, 1}, true},
        {"two NaNs keep the held one", 0, true, {nan, 0}, {0, nan}, false},
        {"-1 with +0 imaginary part has angle pi, above -pi", 0, false, {-1, 0.0}, {-1, -0.0}, true},
        {"-1 with -0 imaginary part has angle -pi", 3, false, {-1, -0.0}, {-1, 0.0}, true},
        {"equal magnitude, larger angle wins for max", 0, false, {3, 4}, {5, 0}, true},
        {"abs compares the absolute angle: -pi/2 ties pi/2", 1, false, {0, 1}, {0, -1}, false},
        {"abs min: smaller absolute angle", 4, false, {1, 0}, {0, -1}, true},
        {"real method: real part first", 2, false, {2, 0}, {1, 100}, true},
        {"real method: imaginary part breaks ties", 2, false, {1, 3}, {1, 2}, true},
        {"real method: NaN in either part is NaN", 2, false, {0, nan}, {-5, 0}, false},
        {"equal values keep the held one", 3, false, {1, 1}, {1, 1}, false},
    };
    for (const auto& c : cases) {
        bool got = false;
        // The comparators are distinct types, so the number in the row has to be mapped to a
        // template argument here. A new comparator needs its own case, since default sends any
        // other number to min abs.
        switch (c.comparator) {
            case 0: got = better<max_auto>(c.include_nan, c.candidate, c.held); break;
            case 1: got = better<max_abs>(c.include_nan, c.candidate, c.held); break;
            case 2: got = better<max_real>(c.include_nan, c.candidate, c.held); break;
            case 3: got = better<min_auto>(c.include_nan, c.candidate, c.held); break;
            default: got = better<min_abs>(c.include_nan, c.candidate, c.held); break;
        }
        EXPECT_EQ(got, c.replaces) << c.what;
    }
    // Single precision keys.
    EXPECT_TRUE(better<max_auto>(false, cf(-1, 1), cf(1, 1)));
    // The same pair swapped. Both magnitudes are the square root of 2 and the angles are 3pi/4 and
    // pi/4, so exactly one direction may answer true.
    EXPECT_FALSE(better<max_auto>(false, cf(1, 1), cf(-1, 1)));
}

// Magnitudes of signed integers, where the most negative value has no positive counterpart in its
// own type.
TEST(MinMaxComparator, IntegerMagnitudes) {
    constexpr std::int64_t lo = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max();
    // The magnitude of lo is 2^63, one more than hi = 2^63 - 1. A plain negation in 64 signed bits
    // would overflow, so the answer depends on comparing without it.
    EXPECT_TRUE(better<max_abs>(false, lo, hi));
    EXPECT_FALSE(better<max_abs>(false, hi, lo));
    EXPECT_TRUE(better<min_abs>(false, hi, lo));
    // Magnitude 128 against 127. The casts give both arguments one type, as the deduction in
    // better requires.
    EXPECT_TRUE(better<max_abs>(false, static_cast<signed char>(-128), static_cast<signed char>(127)));
    // 5 and -5 tie in magnitude, so the held value stays.
    EXPECT_FALSE(better<max_abs>(false, static_cast<signed char>(5), static_cast<signed char>(-5)));
    EXPECT_FALSE(better<max_abs>(false, static_cast<unsigned char>(1), static_cast<unsigned char>(255)));
    // The first true is the includenan flag; the elements compared are true against false.
    EXPECT_TRUE(better<max_auto>(true, true, false));
}

TEST(MinMaxComparator, FloatingNanRules) {
    // Each row states the answer for max and for min on the same pair. With a single NaN the two
    // agree, because the flag alone decides; with two NaNs neither replaces. The row -0.0 against
    // 0.0 is a tie, so the sign of zero does not count for real values.
    struct row {
        bool include_nan;
        double c, r;
        bool max_replaces, min_replaces;
    } rows[] = {
        {false, nan, 1, false, false}, {false, 1, nan, true, true},   {true, nan, 1, true, true},
        {true, 1, nan, false, false},  {true, nan, nan, false, false}, {false, nan, nan, false, false},
        {false, -0.0, 0.0, false, false}, {false, inf, 1e308, true, false},
    };
    for (const auto& x : rows) {
        EXPECT_EQ(better<max_auto>(x.include_nan, x.c, x.r), x.max_replaces) << x.c << " " << x.r;
        EXPECT_EQ(better<min_auto>(x.include_nan, x.c, x.r), x.min_replaces) << x.c << " " << x.r;
    }
    EXPECT_FALSE(better<max_abs>(false, 2.0, -2.0));
    EXPECT_TRUE(better<max_abs>(false, -3.0, 2.0));
}

// Pattern of a rows x cols matrix from (row, col) pairs in column-major order, values all zero.
zelv::sparse_matrix<double> pattern(long rows, long cols, const std::vector<std::pair<long, long>>& at) {
    // One slot more than there are columns: column c owns the entries from jc[c] up to, but not
    // including, jc[c + 1].
    std::vector<long> ir, jc(static_cast<size_t>(cols) + 1, 0);
    std::vector<double> pr;
    for (const auto& [r, c] : at) {
        ir.push_back(r);
        pr.push_back(0.0);
        // Counts the entry one slot to the right of its column, so that jc[0] stays 0 for the
        // running sum.
        ++jc[static_cast<size_t>(c) + 1];
    }
    // Turns counts into offsets. For three entries in column 0 and two in column 1, {0, 3, 2}
    // becomes {0, 3, 5}. Row indices were appended in input order, so pairs not grouped by column
    // would end up under the wrong one.
    for (long c = 0; c < cols; ++c) jc[static_cast<size_t>(c) + 1] += jc[static_cast<size_t>(c)];
    // One padding entry keeps both arrays non-empty, since data() of an empty vector may be null.
    // The count passed below is at.size(), which leaves the padding out.
    ir.push_back(0);
    pr.push_back(0.0);
    return zelv::sparse_matrix<double>(rows, cols, static_cast<long>(at.size()), ir.data(), jc.data(), pr.data());
}

TEST(MinMaxSparse, FirstStructuralZero) {
    struct row {
        const char* what;
        long rows, cols;
        std::vector<std::pair<long, long>> stored;
        // Zero-based column-major index. With 3 rows, the gap at row 1 of column 1 is 1 * 3 + 1 =
        // 4. A fully stored matrix gives rows * cols, one past the last element, and a matrix
        // without elements gives 0.
        long expected;
    } rows[] = {
        {"nothing stored", 3, 2, {}, 0},
        {"no columns", 3, 0, {}, 0},
        {"no rows", 0, 4, {}, 0},
        {"gap inside the second column", 3, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}}, 4},
        {"first column ends early", 3, 2, {{0, 0}, {1, 0}}, 2},
        {"second column starts at row 2", 3, 2, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, 3},
        {"fully stored (stored zeros count)", 2, 3, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}, 6},
    };
    for (const auto& x : rows) EXPECT_EQ(zelv::sparse_first_structural_zero(pattern(x.rows, x.cols, x.stored)), x.expected) << x.what;
}

}  // namespace
