// unique beside things the language cannot write (signed zero parts, char codes above 127),
// the first and last zero of sparse matrices, the row sorter's orders, and the fast paths
// checked against plain references: a map of values for elements, dense rows for sparse rows.
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <zelvara/zv_core/sparse.hpp>

#include "../shape/shape_support.hpp"
#include "sort/row_sorter.hpp"
#include "unique/sparse_zero.hpp"

namespace {

using namespace shape_test;
using cd = std::complex<double>;

// Runs unique, uniquetol and two internal helpers, and compares the outcome with literal texts or
// with slow reference routines. The literal checks mostly render the outputs c, ia and ic as one
// string, so values, class, shape and numbering are compared together. The random checks draw from
// fixed seeds, give the same data to the builtin and to a reference, and format both alike.
// Positions in ia and ic are 1-based, while the helpers for sparse zeros and row order return
// 0-based ones.
const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// Builds the argument list in the order the builtin expects: the data first, then the options as
// char values in the order given.
std::vector<value> with_options(value x, std::vector<const char*> options) {
    std::vector<value> in{std::move(x)};
    for (const char* o : options) in.push_back(chars(o));
    return in;
}

// "c | ia | ic" of a three-output call.
std::string unique3(value x, std::vector<const char*> options = {}) {
    auto out = call_n("unique", with_options(std::move(x), options), 3);
    return describe(*out[0]) + " | " + describe(*out[1]) + " | " + describe(*out[2]);
}

TEST(UniqueComplex, SignedZerosInfinitiesAndNaNParts) {
    struct Case {
        std::vector<cd> x;
        std::vector<const char*> options;
        const char* expected;
    };
    // Complex values are ordered by magnitude, then by angle, and two values merge when both
    // agree. The sign of a zero part therefore matters when it moves the angle, as on the negative
    // real axis, and is ignored when it does not, as for 5+0i and 5-0i.
    const Case cases[] = {
        // -5+0i has angle pi, -5-0i angle -pi: two values, the second first.
        {{{-5, 0}, {-5, -0.0}},
         {},
         "complex double 1x2 [(-5,-0) (-5,0)] | double 2x1 [2 1] | double 2x1 [2 1]"},
        {{{-5, 0}, {-5, -0.0}},
         {"stable"},
         "complex double 1x2 [(-5,0) (-5,-0)] | double 2x1 [1 2] | double 2x1 [1 2]"},
        // 0 and -0+0i differ in angle (0 and pi); 0 and 0-0i do not.
        {{{0, 0}, {-0.0, 0}, {0, -0.0}},
         {},
         "complex double 1x2 [(0,0) (-0,0)] | double 2x1 [1 2] | double 3x1 [1 2 1]"},
        // Inf and Inf+1i share magnitude and angle: one value, the first met.
        {{inf, {inf, 1}}, {}, "complex double 1x1 [(inf,0)] | double 1x1 [1] | double 2x1 [1 1]"},
        {{inf, {inf, 1}}, {"last"}, "complex double 1x1 [(inf,0)] | double 1x1 [2] | double 2x1 [1 1]"},
        // A NaN part makes a value of its own, after every other, even beside an infinite part.
        {{{inf, nan}, 2, {inf, nan}},
         {},
         "complex double 1x3 [(2,0) (inf,nan) (inf,nan)] | double 3x1 [2 1 3] | double 3x1 [2 1 3]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unique3(nd<cd>({1, static_cast<long>(c.x.size())}, c.x), c.options), c.expected);
    // Rows: 5+0i and 5-0i (angle 0 both) are one row; rows holding a NaN part never merge.
    EXPECT_EQ(unique3(nd<cd>({2, 2}, {{5, 0}, {5, -0.0}, 1, 1}), {"rows"}),
              "complex double 1x2 [(5,0) (1,0)] | double 1x1 [1] | double 2x1 [1 1]");
    // Two rows with identical contents still give two results, because a NaN part keeps a row from
    // equalling another one. Their ia and ic follow input order.
    EXPECT_EQ(unique3(nd<cd>({2, 1}, {{inf, nan}, {inf, nan}}), {"rows"}),
              "complex double 2x1 [(inf,nan) (inf,nan)] | double 2x1 [1 2] | double 2x1 [1 2]");
}

TEST(UniqueChar, CodesAbove127ComeFirst) {
    // Where char is signed, 0xE4 is 228 - 256 = -28 and so sorts before 'a', which is 97. An
    // unsigned comparison would put it last and swap the numbers in ia and ic.
    const value x = nd<char>({1, 3}, {'a', static_cast<char>(0xE4), 'a'});
    EXPECT_EQ(unique3(x), "char 1x2 [-28 97] | double 2x1 [2 1] | double 3x1 [2 1 2]");
    // The same codes as a column with "rows" take the row comparison instead of the element one,
    // and both must agree on the order of negative codes.
    const value rows = nd<char>({3, 1}, {'a', static_cast<char>(0xE4), 'a'});
    EXPECT_EQ(unique3(rows, {"rows"}), "char 2x1 [-28 97] | double 2x1 [2 1] | double 3x1 [2 1 2]");
}

// Builds a sparse value straight from its compressed columns, so that zeros can be stored
// explicitly. ir holds 0-based row indices and jc has cols + 1 entries: column j owns the entries
// from jc[j] up to, but not including, jc[j + 1]. For example jc {0, 0, 1} with ir {0} puts one
// value into row 0 of the second column.
template <class T>
value sparse_raw(int type, long rows, long cols, std::vector<long> ir, std::vector<long> jc, std::vector<T> pr) {
    // A plain array: T may be bool.
    std::unique_ptr<T[]> values(new T[pr.size() + 1]);
    std::copy(pr.begin(), pr.end(), values.get());
    return std::make_shared<const za_obj>(za_obj(
        type, new zelv::sparse_matrix<T>(rows, cols, static_cast<long>(pr.size()), ir.data(), jc.data(), values.get())));
}

TEST(SparseZero, FirstAndLastOfStructuralAndStoredZeros) {
    using zelv::internal::sparse_first_implicit_zero;
    using zelv::internal::sparse_last_implicit_zero;
    // Both positions are 0-based and column-major, and -1 means that the matrix has no zero. In
    // the 3 x 2 case with 7 at (0, 1), the value sits at 0 + 1*3 = 3, so the first zero is at 0
    // and the last at 5.
    struct Case {
        value s;
        long first, last;
    };
    const Case cases[] = {
        {sparse_raw<double>(zelv::ZA_SPARSE_DOUBLE, 0, 3, {}, {0, 0, 0, 0}, {}), -1, -1},
        {sparse_raw<double>(zelv::ZA_SPARSE_DOUBLE, 2, 1, {0, 1}, {0, 2}, {1, 2}), -1, -1},
        // Stored zeros only; -0 is zero, NaN is not.
        {sparse_raw<double>(zelv::ZA_SPARSE_DOUBLE, 1, 3, {0, 0, 0}, {0, 1, 2, 3}, {nan, -0.0, 5}), 1, 1},
        {sparse_raw<double>(zelv::ZA_SPARSE_DOUBLE, 2, 2, {0, 1, 0, 1}, {0, 2, 4}, {0, 1, 3, 0}), 0, 3},
        // One stored value at (0, 1) of 3 x 2: zeros everywhere else.
        {sparse_raw<double>(zelv::ZA_SPARSE_DOUBLE, 3, 2, {0}, {0, 0, 1}, {7}), 0, 5},
        // Full first column, the second missing only its first row.
        {sparse_raw<double>(zelv::ZA_SPARSE_DOUBLE, 2, 2, {0, 1, 1}, {0, 2, 3}, {1, 2, 3}), 2, 2},
        // A structural zero before a stored zero, and a stored zero after the last structural one.
        {sparse_raw<double>(zelv::ZA_SPARSE_DOUBLE, 2, 2, {1, 0, 1}, {0, 1, 3}, {0, 4, 0}), 0, 3},
        {sparse_raw<bool>(zelv::ZA_SPARSE_LOGICAL, 3, 2, {0}, {0, 0, 1}, {true}), 0, 5},
        {sparse_raw<bool>(zelv::ZA_SPARSE_LOGICAL, 2, 2, {0, 1, 0, 1}, {0, 2, 4}, {true, true, true, false}), 3, 3},
        // A complex value with one non-zero part is not zero.
        {sparse_raw<cd>(zelv::ZA_SPARSE_COMPLEX_DOUBLE, 1, 2, {0, 0}, {0, 1, 2}, {{0, 1}, {0, 0}}), 1, 1},
    };
    for (const Case& c : cases) {
        long first = 0, last = 0;
        // The payload has to be requested with the element type that matches the type tag. The
        // default branch stands for complex double, so a table row of another type needs its own
        // case.
        switch (c.s->type()) {
            case zelv::ZA_SPARSE_DOUBLE:
                first = sparse_first_implicit_zero(c.s->payload<zelv::sparse_matrix<double>>());
                last = sparse_last_implicit_zero(c.s->payload<zelv::sparse_matrix<double>>());
                break;
            case zelv::ZA_SPARSE_LOGICAL:
                first = sparse_first_implicit_zero(c.s->payload<zelv::sparse_matrix<bool>>());
                last = sparse_last_implicit_zero(c.s->payload<zelv::sparse_matrix<bool>>());
                break;
            default:
                first = sparse_first_implicit_zero(c.s->payload<zelv::sparse_matrix<cd>>());
                last = sparse_last_implicit_zero(c.s->payload<zelv::sparse_matrix<cd>>());
        }
        EXPECT_EQ(first, c.first) << describe(*c.s);
        EXPECT_EQ(last, c.last) << describe(*c.s);
    }
    // A stored zero at the first zero position and structural zeros after it: one zero group.
    const value s = sparse_raw<double>(zelv::ZA_SPARSE_DOUBLE, 1, 4, {0, 0}, {0, 1, 2, 2, 2}, {-0.0, 3});
    EXPECT_EQ(unique3(s, {"last"}),
              "sparse double 1x2 nzmax 1 jc [0 0 1] ir [0] pr [3] | double 2x1 [4 2] | double 4x1 [1 2 1 1]");
}

TEST(RowSorter, KeysDirectionsAndMissingPlacement) {
    using zelv::internal::sorting::real_row_order;
    using zelv::internal::sorting::complex_abs_row_order;
    // Keys are 1-based column numbers, the earlier ones deciding first, and a negative key sorts
    // that column descending. Placement 0 puts NaN last when ascending and first when descending;
    // 1 puts it first and 2 last whatever the direction. The order comes back as 0-based row
    // numbers.
    const auto order = [](const zelv::matrix<double>& m, std::vector<long> keys, int placement) {
        std::vector<long> o;
        zelv::internal::sorting::row_sorter<double, real_row_order<double>>(m, keys, placement).order(o);
        return o;
    };
    // The column is [2 1 2 1]. Equal rows keep their input order in both directions, so descending
    // gives 0, 2, 1, 3 and not the reversed ascending order, which would be 2, 0, 3, 1. With no
    // keys all rows tie and stay in place.
    zelv::matrix<double> ties(4, 1);
    for (long r = 0; r < 4; ++r) ties[r] = r % 2 ? 1 : 2;
    EXPECT_EQ(order(ties, {1}, 0), (std::vector<long>{1, 3, 0, 2}));
    EXPECT_EQ(order(ties, {-1}, 0), (std::vector<long>{0, 2, 1, 3}));
    EXPECT_EQ(order(ties, {}, 0), (std::vector<long>{0, 1, 2, 3}));
    zelv::matrix<double> gaps(3, 1);
    gaps[0] = 3, gaps[1] = nan, gaps[2] = 1;
    EXPECT_EQ(order(gaps, {1}, 0), (std::vector<long>{2, 0, 1}));
    EXPECT_EQ(order(gaps, {-1}, 0), (std::vector<long>{1, 0, 2}));
    EXPECT_EQ(order(gaps, {1}, 1), (std::vector<long>{1, 2, 0}));
    EXPECT_EQ(order(gaps, {-1}, 2), (std::vector<long>{0, 2, 1}));
    // Keys [1 -2]: ties on column 1 go by column 2 descending, a NaN there first.
    zelv::matrix<double> two(4, 2);
    // Under keys [1 -2] row 1 leads with its 0. Rows 0, 2 and 3 tie on 1, and column 2 descending
    // then gives NaN, 7, 5, which is rows 2, 3, 0.
    const double cells[] = {1, 0, 1, 1, /* column 2 */ 5, 9, nan, 7};
    for (long k = 0; k < 8; ++k) two[k] = cells[k];
    EXPECT_EQ(order(two, {1, -2}, 0), (std::vector<long>{1, 2, 3, 0}));
    EXPECT_EQ(order(two, {2, 1}, 0), (std::vector<long>{0, 3, 1, 2}));

    zelv::matrix<cd> unit(4, 1);
    // All four values have magnitude 1, so the angle alone decides. The angles are 0, pi/2, pi and
    // -pi/2, which makes the ascending order 3, 0, 1, 2.
    unit[0] = 1, unit[1] = cd(0, 1), unit[2] = -1, unit[3] = cd(0, -1);
    std::vector<long> o;
    zelv::internal::sorting::row_sorter<cd, complex_abs_row_order<cd>>(unit, {1}, 0).order(o);
    EXPECT_EQ(o, (std::vector<long>{3, 0, 1, 2}));
    zelv::internal::sorting::row_sorter<cd, complex_abs_row_order<cd>>(unit, {-1}, 0).order(o);
    EXPECT_EQ(o, (std::vector<long>{2, 1, 0, 3}));
}

// The reference: distinct values in a map (NaN apart, in input order), ia first or last,
// ic, and the 'stable' renumbering by first position.
template <class T>
std::string reference(const std::vector<T>& x, bool sorted, bool first) {
    std::map<T, std::vector<long>> groups;
    std::vector<long> nans;
    for (long p = 0; p < static_cast<long>(x.size()); ++p) {
        const T v = x[static_cast<std::size_t>(p)];
        // NaN must not reach the map. It compares as neither less nor greater than any key, so the
        // map would take it for equal to whatever key it met.
        if constexpr (std::is_floating_point_v<T>)
            if (std::isnan(v)) {
                nans.push_back(p);
                continue;
            }
        // -0.0 + 0.0 is 0.0, so both zeros get the same key. Positions are added in rising order,
        // which makes front() the first occurrence and back() the last.
        groups[v + T(0)].push_back(p);
    }
    struct group {
        T value;
        long first, last;
        std::vector<long> members;
    };
    std::vector<group> list;
    // The reported value is read from the input at the first position and not from the key, so a
    // group that began with -0 shows -0. This holds for "last" too, which changes ia but not c.
    for (auto& [v, m] : groups) list.push_back({x[static_cast<std::size_t>(m.front())], m.front(), m.back(), m});
    // Appending the NaNs after the map's groups puts them at the end of the sorted result, one
    // group per NaN.
    for (long p : nans) list.push_back({x[static_cast<std::size_t>(p)], p, p, {p}});
    // A position belongs to one group, so the first positions are all different and the sort needs
    // no rule for ties. It runs before ic is filled because ic stores the final group numbers.
    if (!sorted) std::sort(list.begin(), list.end(), [](const group& a, const group& b) { return a.first < b.first; });
    std::vector<double> c, ia, ic(x.size());
    for (std::size_t j = 0; j < list.size(); ++j) {
        c.push_back(static_cast<double>(list[j].value));
        ia.push_back(static_cast<double>((first ? list[j].first : list[j].last) + 1));
        for (long p : list[j].members) ic[static_cast<std::size_t>(p)] = static_cast<double>(j + 1);
    }
    return describe(*nd<double>({1, static_cast<long>(c.size())}, c)) + " | " +
           describe(*nd<double>({static_cast<long>(ia.size()), 1}, ia)) + " | " +
           describe(*nd<double>({static_cast<long>(ic.size()), 1}, ic));
}

template <class T>
std::string computed(const std::vector<T>& x, std::vector<const char*> options) {
    auto out = call_n("unique", with_options(nd<T>({1, static_cast<long>(x.size())}, x), options), 3);
    // c is converted to double to match the reference, which formats its values as double whatever
    // T is. The types passed in here fit a double exactly; 64-bit integers would not and are
    // checked separately.
    const value c = call("double", {out[0]});
    return describe(*c) + " | " + describe(*out[1]) + " | " + describe(*out[2]);
}

template <class T>
void check_against_reference(const std::vector<T>& x) {
    // The third flag picks the first or last occurrence for ia, and the second chooses between
    // sorted order and order of appearance. They must match the option passed to the builtin.
    EXPECT_EQ(computed(x, {}), reference(x, true, true));
    EXPECT_EQ(computed(x, {"last"}), reference(x, true, false));
    EXPECT_EQ(computed(x, {"stable"}), reference(x, false, true));
}

TEST(UniqueElements, MatchTheReference) {
    std::mt19937_64 gen(7);
    // There are 601 possible integers. At 50 elements repeats are few, while 5000 and 40000
    // elements give large groups, so different sizes and densities are compared with the same
    // reference.
    for (long n : {50L, 5000L, 40000L}) {
        std::uniform_int_distribution<int> small(-300, 300);
        std::vector<int> ints(static_cast<std::size_t>(n));
        for (int& v : ints) v = small(gen);
        check_against_reference(ints);
        std::vector<double> reals(static_cast<std::size_t>(n));
        const double specials[] = {nan, -0.0, 0.0, inf, -inf, 1e308, -1e-308};
        // A seventh of the elements are special values, taken in turn: index 0 gives NaN, 7 gives
        // -0, 14 gives 0, and 49 starts over with NaN. Even the 50-element run thus meets the
        // whole list and two NaNs. The rest are eighths, which binary floating point holds
        // exactly.
        for (std::size_t i = 0; i < reals.size(); ++i)
            reals[i] = i % 7 == 0 ? specials[(i / 7) % 7] : static_cast<double>(small(gen)) / 8;
        check_against_reference(reals);
        // In single precision -1e-308 rounds to -0 and so joins the zero group, which the double
        // run keeps apart.
        std::vector<float> singles(reals.begin(), reals.end());
        check_against_reference(singles);
        std::vector<signed char> bytes(static_cast<std::size_t>(n));
        // The cast wraps to 8 bits, so 300 becomes 44. With at most 256 distinct values the longer
        // inputs are mostly duplicates.
        for (signed char& v : bytes) v = static_cast<signed char>(small(gen));
        check_against_reference(bytes);
    }
    // 64-bit integers beyond 2^53 stay apart; the extremes sort at the ends.
    const long big = 1L << 53;
    std::vector<long> wide(6000);
    // Any detour through double would round 2^53 + 1 to 2^53 and merge the two. The remaining
    // third alternates: index 2 gives -1 and index 5 the minimum, so exactly four values must come
    // out.
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = i % 3 == 0 ? big : i % 3 == 1 ? big + 1 : (i % 2 ? std::numeric_limits<long>::min() : -1);
    auto out = call_n("unique", {nd<long>({1, 6000}, wide)}, 1);
    EXPECT_EQ(describe(*out[0]), "int64 1x4 [-9223372036854775808 -1 9007199254740992 9007199254740993]");
    // Both values round to 2^64 as doubles, and as signed numbers they would be -2 and -1. The
    // results are compared as unsigned integers so that the check itself loses no digits.
    std::vector<unsigned long> uwide(5000, ~0UL);
    uwide[17] = ~0UL - 1;
    out = call_n("unique", {nd<unsigned long>({1, 5000}, uwide)}, 1);
    const auto& c = out[0]->payload<zelv::matrix<unsigned long>>();
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0], ~0UL - 1);
    EXPECT_EQ(c[1], ~0UL);
}

value sparse_of(const zelv::matrix<double>& m) {
    std::vector<zelv::triplet<double>> entries;
    // Entries are collected column by column with rows rising inside a column. NaN != 0 is true,
    // so NaN is stored, while zeros of either sign are left out. The triplet takes the value, then
    // the column, then the row.
    for (long j = 0; j < m.cols(); ++j)
        for (long i = 0; i < m.rows(); ++i)
            if (m[i + j * m.rows()] != 0) entries.push_back({m[i + j * m.rows()], j, i});
    return std::make_shared<const za_obj>(
        za_obj(zelv::ZA_SPARSE_DOUBLE, new zelv::sparse_matrix<double>(entries, m.rows(), m.cols())));
}

// Sparse input gives the dense result for its full array, with c sparse.
TEST(UniqueSparse, MatchesTheDenseResult) {
    std::mt19937_64 gen(11);
    std::uniform_int_distribution<int> pick(0, 9);
    for (long rows : {1L, 7L, 300L}) {
        for (long cols : {1L, 3L}) {
            zelv::matrix<double> m(rows, cols);
            for (long k = 0; k < m.size(); ++k) {
                // Draws 0 to 5 give zero, and so does 7 through 7 - 7. Only 6, 8 and 9 leave an
                // entry, with the values -1, 1 and NaN, so about 70 percent of the cells are zeros
                // to be found as gaps.
                const int p = pick(gen);
                m[k] = p < 6 ? 0.0 : p == 9 ? nan : static_cast<double>(p - 7);
            }
            const value dense = std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, new zelv::matrix<double>(m)));
            const value sparse = sparse_of(m);
            for (auto options : std::vector<std::vector<const char*>>{
                     {}, {"last"}, {"stable"}, {"legacy"}, {"rows"}, {"rows", "last"}, {"rows", "stable"}}) {
                auto d = call_n("unique", with_options(dense, options), 3);
                auto s = call_n("unique", with_options(sparse, options), 3);
                // The type is checked on the raw result because full, applied next, would hide a c
                // that had come back dense.
                ASSERT_EQ(s[0]->type(), zelv::ZA_SPARSE_DOUBLE);
                EXPECT_EQ(describe(*call("full", {s[0]})), describe(*d[0])) << rows << "x" << cols;
                EXPECT_EQ(describe(*s[1]), describe(*d[1])) << rows << "x" << cols << " " << options.size();
                EXPECT_EQ(describe(*s[2]), describe(*d[2])) << rows << "x" << cols << " " << options.size();
            }
        }
    }
}

// uniquetol by rows against the plain walk: every anchor compares with every later
// unassigned row (rows sorted lexicographically, NaN last; a row holding NaN alone).
std::string uniquetol_reference(const zelv::matrix<double>& a, double tol, bool highest) {
    const long r = a.rows(), c = a.cols();
    std::vector<long> order(static_cast<std::size_t>(r));
    for (long i = 0; i < r; ++i) order[static_cast<std::size_t>(i)] = i;
    // The first differing column decides. A NaN ranks after any number, and two NaNs count as
    // equal so that the next column is consulted; without that rule this would not be a consistent
    // ordering for the sort.
    const auto less = [&](long x, long y) {
        for (long k = 0; k < c; ++k) {
            const double u = a[x + k * r], v = a[y + k * r];
            if (std::isnan(u) || std::isnan(v)) {
                if (std::isnan(u) != std::isnan(v)) return std::isnan(v);
                continue;
            }
            if (u != v) return u < v;
        }
        return false;
    };
    // Stability decides which of several equal rows becomes the anchor reported in ia: the
    // earliest one when walking up, the latest when "highest" walks down.
    std::stable_sort(order.begin(), order.end(), less);
    const auto has_nan = [&](long row) {
        for (long k = 0; k < c; ++k)
            if (std::isnan(a[row + k * r])) return true;
        return false;
    };
    // Equality is tested first because inf - inf is NaN and would fail the tolerance test,
    // although equal infinities belong together. Writing the test as a negated <= also rejects any
    // difference that is NaN.
    const auto within = [&](long x, long y) {
        for (long k = 0; k < c; ++k) {
            const double u = a[x + k * r], v = a[y + k * r];
            if (u != v && !(std::fabs(u - v) <= tol)) return false;
        }
        return true;
    };
    // cluster is indexed by place in the sorted order, with -1 for unassigned, whereas anchors
    // holds input row numbers. Mixing the two up would still stay in range and give wrong results
    // silently.
    std::vector<long> cluster(static_cast<std::size_t>(r), -1), anchors;
    for (long s = 0; s < r; ++s) {
        const long i = highest ? r - 1 - s : s;
        if (cluster[static_cast<std::size_t>(i)] >= 0) continue;
        const long id = static_cast<long>(anchors.size());
        anchors.push_back(order[static_cast<std::size_t>(i)]);
        cluster[static_cast<std::size_t>(i)] = id;
        // A row with NaN has already become its own cluster at this point, and skipping the scan
        // keeps it from collecting members.
        if (has_nan(order[static_cast<std::size_t>(i)])) continue;
        // Rows are compared with the anchor and not with the latest member, so clusters do not
        // chain. With tolerance 0.3 and the values 0, 0.25 and 0.5, the second joins 0 but 0.5
        // starts a new cluster.
        for (long x = i + (highest ? -1 : 1); x >= 0 && x < r; x += highest ? -1 : 1)
            if (cluster[static_cast<std::size_t>(x)] < 0 && !has_nan(order[static_cast<std::size_t>(x)]) &&
                within(order[static_cast<std::size_t>(x)], order[static_cast<std::size_t>(i)]))
                cluster[static_cast<std::size_t>(x)] = id;
    }
    const long u = static_cast<long>(anchors.size());
    // With "highest" the ids are handed out from the top down, so they are mirrored to give
    // ascending output. Of three clusters, id 0 goes to slot 2.
    const auto slot = [&](long id) { return highest ? u - 1 - id : id; };
    std::vector<double> cv(static_cast<std::size_t>(u * c)), ia(static_cast<std::size_t>(u)),
        ic(static_cast<std::size_t>(r));
    for (long id = 0; id < u; ++id) {
        const long row = anchors[static_cast<std::size_t>(id)];
        for (long k = 0; k < c; ++k) cv[static_cast<std::size_t>(slot(id) + k * u)] = a[row + k * r];
        ia[static_cast<std::size_t>(slot(id))] = static_cast<double>(row + 1);
    }
    // Cluster numbers are known by sorted place, so they are written back through order to stand
    // at the input row they belong to.
    for (long i = 0; i < r; ++i)
        ic[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] =
            static_cast<double>(slot(cluster[static_cast<std::size_t>(i)]) + 1);
    return describe(*nd<double>({u, c}, cv)) + " | " + describe(*nd<double>({u, 1}, ia)) + " | " +
           describe(*nd<double>({r, 1}, ic));
}

TEST(UniquetolRows, WindowedWalkMatchesThePlainWalk) {
    std::mt19937_64 gen(5);
    std::uniform_int_distribution<int> pick(0, 40);
    for (long cols : {1L, 2L, 3L}) {
        for (bool highest : {false, true}) {
            zelv::matrix<double> a(400, cols);
            for (long k = 0; k < a.size(); ++k) {
                // Finite cells are multiples of 0.25 from 0 to 2.75. With tolerance 0.3 direct
                // neighbours match and values 0.5 apart do not, so results never hinge on rounding
                // near the limit. Draws 39 and 40 add inf and NaN.
                const int p = pick(gen);
                a[k] = p == 40 ? nan : p == 39 ? inf : static_cast<double>(p % 12) / 4;
            }
            const value in = std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, new zelv::matrix<double>(a)));
            std::vector<value> args{in, num(0.3)};
            if (highest) args.push_back(chars("highest"));
            // A data scale of 1 makes 0.3 an absolute tolerance, which is how the reference
            // applies it. The name-value pairs follow the optional "highest" in the argument list.
            for (value v : {chars("DataScale"), num(1), chars("ByRows"), scalar(true)}) args.push_back(v);
            auto out = call_n("uniquetol", args, 3);
            EXPECT_EQ(describe(*out[0]) + " | " + describe(*out[1]) + " | " + describe(*out[2]),
                      uniquetol_reference(a, 0.3, highest))
                << cols << " columns, highest " << highest;
        }
    }
}

}  // namespace
