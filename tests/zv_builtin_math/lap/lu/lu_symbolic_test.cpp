// Symbolic analysis of the multifrontal LU: singletons, strategy, pre-ordering, fronts, chains
// and estimates on small patterns built by hand, and invariants on random patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <limits>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include "linear_algebra_package/lap_lu_symbolic.hpp"

using namespace zelv::LAP;

namespace {

// A sparse pattern by columns: column j holds i[p[j]] to i[p[j+1]-1]. p starts as {0}, so it has n
// + 1 entries once n columns are appended.
struct Pattern {
    long m = 0, n = 0;
    std::vector<long> p{0}, i;
    std::vector<double> x;

    // Columns given as lists of rows; every entry gets the value 1 + its row.
    static Pattern of(long m, const std::vector<std::vector<long>>& cols)
    {
        // The rows are taken as given, without sorting or checks, so that invalid patterns can be
        // built as well. {{0, 1}, {2}} gives p = {0, 2, 3}, i = {0, 1, 2} and x = {1, 2, 3}.
        Pattern P;
        P.m = m;
        P.n = static_cast<long>(cols.size());
        for (const auto& c : cols) {
            for (long r : c) {
                P.i.push_back(r);
                P.x.push_back(1.0 + static_cast<double>(r));
            }
            P.p.push_back(static_cast<long>(P.i.size()));
        }
        return P;
    }
};

// Bundles one analysis with its memory accounts. S is released through the same c that was passed
// to the analysis, in the destructor, so a test that stops at a failed ASSERT frees it as well.
template <class T> struct Analysis {
    using R = typename lap_value_of<T>::real;
    lap_common<R> c;
    LuSymbolic<R>* S = nullptr;
    R stats[lu_stat_count];
    long status = 0;
    ~Analysis() { lu_free_symbolic(c, &S); }

    long run(const Pattern& A, const long* order = nullptr, const R* params = nullptr)
    {
        // Complex values go in interleaved, each real part followed by a 0, and the argument after
        // the values stays null.
        std::vector<R> xs;
        if constexpr (lap_is_complex<T>::value) {
            for (double v : A.x) {
                xs.push_back(static_cast<R>(v));
                xs.push_back(0);
            }
        } else {
            for (double v : A.x) xs.push_back(static_cast<R>(v));
        }
        status = LAP_LU_symbolic<T>(c, A.m, A.n, A.p.data(), A.i.data(), xs.empty() ? nullptr : xs.data(), nullptr,
                                    order, nullptr, nullptr, &S, params, stats);
        return status;
    }
};

Pattern diagonal(long n)
{
    std::vector<std::vector<long>> cols;
    for (long j = 0; j < n; ++j) cols.push_back({j});
    return Pattern::of(n, cols);
}

Pattern upper_triangle(long n)
{
    std::vector<std::vector<long>> cols;
    for (long j = 0; j < n; ++j) {
        std::vector<long> c(static_cast<std::size_t>(j + 1));
        std::iota(c.begin(), c.end(), 0L);
        cols.push_back(c);
    }
    return Pattern::of(n, cols);
}

Pattern full(long n)
{
    std::vector<std::vector<long>> cols;
    std::vector<long> all(static_cast<std::size_t>(n));
    std::iota(all.begin(), all.end(), 0L);
    for (long j = 0; j < n; ++j) cols.push_back(all);
    return Pattern::of(n, cols);
}

std::vector<double> params_with(std::initializer_list<std::pair<int, double>> entries)
{
    // Entries left at NaN take the default, as the block size test shows: NaN gives 32 there.
    // Tests set just what they vary.
    std::vector<double> p(lu_param_count, std::numeric_limits<double>::quiet_NaN());
    for (auto [k, v] : entries) p[static_cast<std::size_t>(k)] = v;
    return p;
}

bool is_permutation_of(const long* p, long n)
{
    std::vector<long> v(p, p + n);
    std::sort(v.begin(), v.end());
    for (long k = 0; k < n; ++k)
        if (v[static_cast<std::size_t>(k)] != k) return false;
    return true;
}

}  // namespace

TEST(LuSymbolic, DiagonalMatrixIsAllSingletonsAndSymmetric)
{
    Analysis<double> a;
    ASSERT_EQ(a.run(diagonal(6)), 0);
    const auto& S = *a.S;
    EXPECT_EQ(S.singleton_count, 6);
    EXPECT_EQ(a.stats[lu_stat::s_size], 0);
    EXPECT_EQ(S.strategy, lu_strategy_symmetric);
    for (long k = 0; k < 6; ++k) EXPECT_EQ(S.row_order[k], S.col_order[k]);
    // No fronts: the sentinels and the whole column count in the dummy front.
    EXPECT_EQ(S.front_count, 0);
    EXPECT_EQ(S.chain_count, 0);
    // With no chains, entry 0 is already the sentinel past the last one, so it holds the front
    // count, 0. The largest sizes are 1 and not 0.
    EXPECT_EQ(S.chain_first_front[0], 0);
    EXPECT_EQ(S.chain_row_bound[0], 0);
    EXPECT_EQ(S.chain_col_bound[0], 0);
    EXPECT_EQ(S.largest_chain_rows, 1);
    EXPECT_EQ(S.largest_chain_cols, 1);
    EXPECT_EQ(S.front_pivots[0], 0);
    EXPECT_EQ(S.valid_tag, lu_symbolic_tag);
    // All pivots singletons: no flops, L + U holds only the diagonal.
    EXPECT_EQ(a.stats[lu_stat::flops + lu_stats_estimates], 0);
    EXPECT_EQ(S.lu_entry_bound, 6);
}

TEST(LuSymbolic, UpperTriangleIsRemovedColumnByColumn)
{
    Analysis<double> a;
    ASSERT_EQ(a.run(upper_triangle(5)), 0);
    EXPECT_EQ(a.S->singleton_count, 5);
    // Row 4 also has a single entry at the start, but the column search takes the whole matrix:
    // column 0 holds only row 0, and each column taken leaves the next one with a single row.
    EXPECT_EQ(a.stats[lu_stat::col_singletons], 5);
    EXPECT_EQ(a.stats[lu_stat::row_singletons], 0);
    for (long k = 0; k < 5; ++k) EXPECT_EQ(a.S->col_order[k], k);
}

TEST(LuSymbolic, GivenOrderStartingWithoutSingletonHasNone)
{
    // Columns 0 and 1 form a full 2 x 2 block; column 2 is a singleton, but it comes later.
    const Pattern A = Pattern::of(3, {{0, 1}, {0, 1}, {2}});
    // The search follows the given order and stops at its first column, which has two rows, even
    // though column 2 would qualify.
    const long order[] = {0, 1, 2};
    Analysis<double> a;
    ASSERT_EQ(a.run(A, order), 0);
    EXPECT_EQ(a.S->singleton_count, 0);
    EXPECT_EQ(a.S->ordering, lu_ordering::given);
    // With the order starting at the singleton, the search takes it.
    const long order2[] = {2, 0, 1};
    Analysis<double> b;
    ASSERT_EQ(b.run(A, order2), 0);
    EXPECT_EQ(b.S->singleton_count, 1);
    EXPECT_EQ(b.S->col_order[0], 2);
}

TEST(LuSymbolic, EmptyColumnsGoLastInReverseOrder)
{
    // Columns 1 and 3 are empty; column 4's only entry lies in the singleton row of column 0
    // once column 0 is taken, so it empties too.
    const Pattern A = Pattern::of(5, {{0}, {}, {1, 2, 3}, {}, {0}, {1, 2, 3}, {1, 2, 3, 4}});
    Analysis<double> a;
    ASSERT_EQ(a.run(A), 0);
    const auto& S = *a.S;
    EXPECT_EQ(a.stats[lu_stat::empty_cols], 3);
    EXPECT_EQ(S.empty_col_count, 3);
    EXPECT_EQ(S.col_order[6], 1);
    EXPECT_EQ(S.col_order[5], 3);
    EXPECT_EQ(S.col_order[4], 4);
    EXPECT_TRUE(is_permutation_of(S.col_order, 7));
    EXPECT_TRUE(is_permutation_of(S.row_order, 5));
}

TEST(LuSymbolic, InvalidPatternsAreRefusedWithoutLeaks)
{
    struct Case {
        const char* what;
        Pattern A;
        long status;
    };
    const Case cases[] = {
        {"duplicate row", Pattern::of(3, {{0, 0}, {1}, {2}}), lu_invalid_matrix},
        {"decreasing pair", Pattern::of(3, {{2, 1}, {1}, {0}}), lu_invalid_matrix},
        {"row out of range", Pattern::of(3, {{0, 3}, {1}, {2}}), lu_invalid_matrix},
    };
    for (const Case& k : cases) {
        Analysis<double> a;
        const auto before = a.c.index_memory.in_use + a.c.byte_memory.in_use;
        EXPECT_EQ(a.run(k.A), k.status) << k.what;
        EXPECT_EQ(a.stats[lu_stat::status], k.status) << k.what;
        EXPECT_EQ(a.S, nullptr) << k.what;
        EXPECT_EQ(a.c.index_memory.in_use + a.c.byte_memory.in_use, before) << k.what;
    }
    Analysis<double> a;
    const long bad_order[] = {0, 0, 2};
    EXPECT_EQ(a.run(diagonal(3), bad_order), lu_invalid_order);
    EXPECT_EQ(a.c.index_memory.in_use, 0u);
    Analysis<double> b;
    Pattern no_rows = Pattern::of(0, {{}});
    // An empty vector may have a null data pointer; this element gives the call a real one, so the
    // zero row count is what it has to refuse.
    no_rows.i.push_back(0);
    EXPECT_EQ(b.run(no_rows), lu_size_not_positive);
}

TEST(LuSymbolic, ImpossibleSizeIsOutOfMemoryBeforeAnyAllocation)
{
    lap_common<double> c;
    LuSymbolic<double>* S = nullptr;
    // 2^61 rows of 8-byte indices need 2^64 bytes, which wraps to 0 in 64-bit arithmetic, so the
    // size has to be checked before it is multiplied out. The matrix itself has one empty column
    // and costs the test almost nothing.
    const long huge = 1L << 61;
    std::vector<long> p{0, 0};
    long i = 0;
    double stats[lu_stat_count];
    EXPECT_EQ(LAP_LU_symbolic<double>(c, huge, 1, p.data(), &i, nullptr, nullptr, nullptr, nullptr, nullptr, &S,
                                      nullptr, stats),
              lu_out_of_memory);
    EXPECT_EQ(S, nullptr);
    EXPECT_EQ(c.index_memory.in_use, 0u);
}

TEST(LuSymbolic, Parameters)
{
    struct Case {
        double block;
        long expected;
    };
    // The results are even numbers from 2 to 64: 33 goes up to 34, 1 to 2 and 7.9 to 8, while 100
    // is cut to 64. NaN stands for the default 32.
    const Case cases[] = {{33, 34}, {1, 2}, {100, 64}, {std::numeric_limits<double>::quiet_NaN(), 32}, {7.9, 8}};
    for (const Case& k : cases) {
        Analysis<double> a;
        const auto params = params_with({{lu_param::block_size, k.block}});
        ASSERT_EQ(a.run(full(3), nullptr, params.data()), 0);
        EXPECT_EQ(a.S->block_size, k.expected) << k.block;
    }
    // Strategy 2 on a rectangular matrix (or any strategy) is unsymmetric.
    const Pattern rect = Pattern::of(4, {{0, 1}, {1, 2}, {2, 3}});
    for (double s : {2.0, 3.0}) {
        Analysis<double> a;
        const auto params = params_with({{lu_param::strategy, s}});
        ASSERT_EQ(a.run(rect, nullptr, params.data()), 0);
        EXPECT_EQ(a.S->strategy, lu_strategy_unsymmetric);
        EXPECT_EQ(a.S->diagonal_preferred, 0);
    }
}

TEST(LuSymbolic, DenseRowThresholdOfTenThousandColumns)
{
    Analysis<double> a;
    const auto params = params_with({{lu_param::singleton_search, 0}});
    // With the singleton search on, a diagonal matrix would be used up by singletons, as in the
    // first test; with it off, all 10000 columns reach the ordering.
    ASSERT_EQ(a.run(diagonal(10000), nullptr, params.data()), 0);
    EXPECT_EQ(a.S->singleton_count, 0);
    EXPECT_EQ(a.S->dense_row_threshold, 320);
}

TEST(LuOrderColumns, FrontsOfSmallPatterns)
{
    // A full 3 x 3 pattern: one front of three pivots; the pivot first, then the columns
    // eliminated with it, the last one first.
    {
        const Pattern A = full(3);
        // Adds up to 18 + 12 + 32 + 24 + 3 + 9 = 98 words for 9 entries. The pattern lies at the
        // front of W and the rest is room for the ordering to work in.
        const long Alen = 2 * 9 + 4 * 3 + 8 * 4 + 6 * 4 + 3 + 9;
        // p is a copy because the call overwrites it: column pointers go in, the column order
        // comes out in its first n entries.
        std::vector<long> W(static_cast<std::size_t>(Alen), 0), p(A.p);
        std::copy(A.i.begin(), A.i.end(), W.begin());
        double knobs[lu_order_param_count];
        lu_default_params(knobs);
        long stats[lu_order_stat_count], npiv[3], nrows[3], ncols[3], parent[3], cols[3], in_front[3], nfr = 0;
        ASSERT_TRUE(LAP_LU_order_columns<double>(3, 3, Alen, W.data(), p.data(), knobs, stats, npiv, nrows, ncols,
                                                 parent, cols, &nfr, in_front));
        EXPECT_EQ(nfr, 1);
        EXPECT_EQ(npiv[0], 3);
        EXPECT_EQ(nrows[0], 3);
        EXPECT_EQ(ncols[0], 3);
        EXPECT_EQ(parent[0], -1);
        EXPECT_EQ(std::vector<long>(p.begin(), p.begin() + 3), (std::vector<long>{0, 2, 1}));
        for (long r = 0; r < 3; ++r) EXPECT_EQ(in_front[r], 0);
    }
    // A diagonal pattern: n one-column fronts and the identity order.
    {
        const long n = 5;
        const Pattern A = diagonal(n);
        const long Alen = 2 * n + 4 * n + 8 * (n + 1) + 6 * (n + 1) + n + n;
        std::vector<long> W(static_cast<std::size_t>(Alen), 0), p(A.p);
        std::copy(A.i.begin(), A.i.end(), W.begin());
        double knobs[lu_order_param_count];
        lu_default_params(knobs);
        long stats[lu_order_stat_count], npiv[n], nrows[n], ncols[n], parent[n], cols[n], in_front[n], nfr = 0;
        ASSERT_TRUE(LAP_LU_order_columns<double>(n, n, Alen, W.data(), p.data(), knobs, stats, npiv, nrows, ncols,
                                                 parent, cols, &nfr, in_front));
        // No two columns share a row, so nothing merges: each front is a root with one pivot,
        // marked by parent -1.
        EXPECT_EQ(nfr, n);
        for (long k = 0; k < n; ++k) {
            EXPECT_EQ(p[k], k);
            EXPECT_EQ(npiv[k], 1);
            EXPECT_EQ(parent[k], -1);
        }
    }
}

TEST(LuFrontAnalysis, SmallPatternsAndSizes)
{
    // Row form of a full 3 x 3 pattern: one front of three pivot columns.
    std::vector<long> ri(64, 0), rp(8, 0);
    for (long r = 0; r < 3; ++r)
        for (long c = 0; c < 3; ++c) ri[static_cast<std::size_t>(40 + 3 * r + c)] = c;
    for (long r = 0; r <= 3; ++r) rp[static_cast<std::size_t>(r)] = 40 + 3 * r;
    long order[3], mark[3], link[3], ncols[3], nrows[3], npiv[3], parent[3], nfr = 0, comp = 0;
    ASSERT_TRUE(LAP_LU_front_analysis<double>(3, 3, ri.data(), rp.data(), order, false, mark, link, ncols, nrows, npiv,
                                              parent, &nfr, &comp));
    EXPECT_EQ(nfr, 1);
    EXPECT_EQ(npiv[0], 3);
    EXPECT_EQ(nrows[0], 3);
    EXPECT_EQ(ncols[0], 3);
    EXPECT_EQ(parent[0], -1);
    // Subtree maxima over a chain of three fronts of sizes 6, 2 and 4.
    const long fr[] = {2, 1, 2}, fc[] = {3, 2, 2}, fp[] = {1, 2, -1}, fn[] = {1, 1, 1};
    long size[3];
    // The parent comes after its child, so one pass upward is enough: front 1 gets max(2, 6) = 6
    // and front 2 then max(4, 6) = 6.
    LAP_LU_front_sizes<double>(3, size, fr, fc, fp, fn);
    EXPECT_EQ(std::vector<long>(size, size + 3), (std::vector<long>{6, 6, 6}));
    long work[4];
    // The list may be shorter than the range: 2 distinct values out of 0..3 pass. A repeat fails,
    // and so does 4, the first value out of range. A null list is accepted and needs no workspace
    // either.
    const long partial[] = {2, 0};
    EXPECT_TRUE(lap_is_permutation(partial, work, 4, 2));
    const long repeated[] = {1, 1};
    EXPECT_FALSE(lap_is_permutation(repeated, work, 4, 2));
    const long beyond[] = {4};
    EXPECT_FALSE(lap_is_permutation(beyond, work, 4, 1));
    EXPECT_TRUE(lap_is_permutation(nullptr, nullptr, 4, 4));
}

TEST(LuSymbolic, ChainRowBoundIsOdd)
{
    struct Case {
        long n;
        long bound;
    };
    for (const Case& k : {Case{4, 5}, Case{3, 3}}) {
        Analysis<double> a;
        const auto params = params_with({{lu_param::singleton_search, 0}, {lu_param::strategy, 1}});
        ASSERT_EQ(a.run(full(k.n), nullptr, params.data()), 0);
        ASSERT_EQ(a.S->chain_count, 1);
        // An even row count of 4 goes up to 5 and an odd 3 stays 3. The column bound is not
        // rounded.
        EXPECT_EQ(a.S->chain_row_bound[0], k.bound) << k.n;
        EXPECT_EQ(a.S->chain_col_bound[0], k.n);
        EXPECT_EQ(a.S->largest_chain_rows, k.bound);
    }
}

TEST(LuSymbolic, DoubleAndComplexDifferOnlyInEntryTerms)
{
    std::mt19937 gen(7);
    std::vector<std::vector<long>> cols(40);
    for (long j = 0; j < 40; ++j) {
        // The set sorts the rows and drops repeats, which the analysis would refuse as an invalid
        // matrix. Including j gives each column a diagonal entry and so 1 to 4 rows.
        std::set<long> rows{j};
        for (int t = 0; t < 3; ++t) rows.insert(static_cast<long>(gen() % 40));
        cols[static_cast<std::size_t>(j)].assign(rows.begin(), rows.end());
    }
    const Pattern A = Pattern::of(40, cols);
    Analysis<double> a;
    Analysis<std::complex<double>> b;
    ASSERT_EQ(a.run(A), 0);
    ASSERT_EQ(b.run(A), 0);
    EXPECT_EQ(a.stats[lu_stat::entry_bytes], 8);
    EXPECT_EQ(b.stats[lu_stat::entry_bytes], 16);
    const auto& S = *a.S;
    const auto& Z = *b.S;
    // These counts bound the comparisons below, so a difference here has to end the test before an
    // array is read past its end.
    ASSERT_EQ(S.front_count, Z.front_count);
    ASSERT_EQ(S.chain_count, Z.chain_count);
    // 41 entries for 40 columns: the slot after the order is compared as well. The front arrays
    // likewise include the entry after the last front.
    EXPECT_TRUE(std::equal(S.col_order, S.col_order + 41, Z.col_order));
    EXPECT_TRUE(std::equal(S.row_order, S.row_order + 41, Z.row_order));
    EXPECT_TRUE(std::equal(S.front_pivots, S.front_pivots + S.front_count + 1, Z.front_pivots));
    EXPECT_TRUE(std::equal(S.chain_row_bound, S.chain_row_bound + S.chain_count + 1, Z.chain_row_bound));
    EXPECT_EQ(S.lu_entry_bound, Z.lu_entry_bound);
    EXPECT_EQ(a.stats[lu_stat::flops + lu_stats_estimates], b.stats[lu_stat::flops + lu_stats_estimates]);
    EXPECT_EQ(a.stats[lu_stat::symbolic_size], b.stats[lu_stat::symbolic_size]);
    // The entry terms: twice the entry size, more units.
    EXPECT_GT(Z.numeric_init_units, S.numeric_init_units);
    EXPECT_GT(Z.numeric_final_estimate, S.numeric_final_estimate);
}

TEST(LuSymbolic, RandomPatternsGiveValidOrdersAndRealSingletons)
{
    std::mt19937 gen(11);
    for (int trial = 0; trial < 60; ++trial) {
        const long m = 5 + static_cast<long>(gen() % 40), n = 5 + static_cast<long>(gen() % 40);
        std::vector<std::vector<long>> cols(static_cast<std::size_t>(n));
        // Up to 4 rows are drawn per column and about one draw in five is dropped, so empty
        // columns can occur and their handling is tested too.
        const int per = 1 + static_cast<int>(gen() % 4);
        for (auto& c : cols) {
            std::set<long> rows;
            for (int t = 0; t < per; ++t)
                if (gen() % 5) rows.insert(static_cast<long>(gen() % static_cast<unsigned>(m)));
            c.assign(rows.begin(), rows.end());
        }
        const Pattern A = Pattern::of(m, cols);
        // Every path: the column ordering with fronts, the symmetric ordering, a given order
        // (singletons along it, fronts from the front analysis) and the package's natural order.
        const double strategies[] = {0, 1, 3, 1, 0};
        // Entry trial % 5 of the two arrays picks the path: remainder 3 uses strategy 1 with the
        // shuffled order, remainder 4 strategy 0 with ordering 5. The 60 trials run each path 12
        // times.
        const double orderings[] = {1, 1, 1, 1, 5};
        const auto params = params_with(
            {{lu_param::strategy, strategies[trial % 5]}, {lu_param::ordering, orderings[trial % 5]}});
        std::vector<long> given(static_cast<std::size_t>(n));
        std::iota(given.begin(), given.end(), 0L);
        std::shuffle(given.begin(), given.end(), gen);
        Analysis<double> a;
        ASSERT_EQ(a.run(A, trial % 5 == 3 ? given.data() : nullptr, params.data()), 0) << trial;
        const auto& S = *a.S;
        // The natural order can be expected only when the strategy turned out unsymmetric and some
        // columns are left for fronts.
        if (trial % 5 == 4 && S.strategy == lu_strategy_unsymmetric && S.front_count > 0) {
            EXPECT_EQ(S.ordering, lu_ordering::natural) << trial;
        }
        ASSERT_TRUE(is_permutation_of(S.col_order, n)) << trial;
        ASSERT_TRUE(is_permutation_of(S.row_order, m)) << trial;
        // Pivot k of the singletons: its column has no rows outside the first k + 1 pivot rows,
        // or its row no columns outside the first k + 1 pivot columns.
        std::vector<long> rpos(static_cast<std::size_t>(m)), cpos(static_cast<std::size_t>(n));
        // The inverse orders: rpos[r] is the position at which row r is taken, which turns the
        // question whether a row is among the first k + 1 into a comparison with k.
        for (long k = 0; k < m; ++k) rpos[static_cast<std::size_t>(S.row_order[k])] = k;
        for (long k = 0; k < n; ++k) cpos[static_cast<std::size_t>(S.col_order[k])] = k;
        for (long k = 0; k < S.singleton_count; ++k) {
            const long j = S.col_order[k], r = S.row_order[k];
            bool col_single = false, has = false;
            long worst_row = -1;
            for (long q = A.p[j]; q < A.p[j + 1]; ++q) {
                // A singleton must hold its own pivot entry; without has, an empty column would
                // pass with worst_row = -1.
                has |= A.i[q] == r;
                worst_row = std::max(worst_row, rpos[static_cast<std::size_t>(A.i[q])]);
            }
            // For k = 0 the column may hold nothing but the pivot row; for k = 3 it may also hold
            // the rows of pivots 0 to 2, which are gone by then.
            col_single = has && worst_row <= k;
            long worst_col = -1;
            bool in_row = false;
            for (long jj = 0; jj < n; ++jj)
                for (long q = A.p[jj]; q < A.p[jj + 1]; ++q)
                    if (A.i[q] == r) {
                        in_row = true;
                        worst_col = std::max(worst_col, cpos[static_cast<std::size_t>(jj)]);
                    }
            const bool row_single = in_row && has && worst_col <= k;
            EXPECT_TRUE(col_single || row_single) << "trial " << trial << " pivot " << k;
        }
        // Fronts: pivots add up, parents come later, row bounds are odd.
        long piv = 0;
        for (long f = 0; f < S.front_count; ++f) {
            piv += S.front_pivots[f];
            // -1 marks a root, which has no parent to compare. Children before parents lets one
            // forward pass carry values up the tree.
            if (S.parent_front[f] != -1) {
                EXPECT_GT(S.parent_front[f], f);
            }
        }
        // The entry after the last front holds the pivot columns that belong to no front, so it
        // has to be added for the sum to match.
        EXPECT_EQ(piv + S.front_pivots[S.front_count], n - S.singleton_count) << trial;
        for (long h = 0; h < S.chain_count; ++h) EXPECT_EQ(S.chain_row_bound[h] % 2, 1);
        EXPECT_EQ(S.chain_first_front[S.chain_count], S.front_count);
        EXPECT_GE(S.lu_entry_bound, static_cast<double>(std::min(m, n)));
    }
}

namespace {
// Reports success but returns column 0 for each position, so the refusal must come from a check of
// the returned order.
int repeated_ordering(long, long ncol, int, const long*, const long*, long* perm, void*, double*)
{
    for (long k = 0; k < ncol; ++k) perm[k] = 0;
    return 1;
}
// Gives 3, 2, 1, 0 for four columns. The pointer handed to the analysis arrives as calls, which
// counts the invocations.
int reversed_ordering(long, long ncol, int, const long*, const long*, long* perm, void* calls, double*)
{
    ++*static_cast<int*>(calls);
    for (long k = 0; k < ncol; ++k) perm[k] = ncol - 1 - k;
    return 1;
}
}  // namespace

TEST(LuSymbolic, UserOrderingIsValidated)
{
    // A pattern without singletons and without symmetry: the unsymmetric path calls the function.
    const Pattern A = Pattern::of(4, {{0, 1}, {1, 2}, {2, 3}, {0, 3}});
    const auto params = params_with({{lu_param::ordering, lu_ordering::user}, {lu_param::strategy, 1}});
    lap_common<double> c;
    LuSymbolic<double>* S = nullptr;
    double stats[lu_stat_count];
    EXPECT_EQ(LAP_LU_symbolic<double>(c, 4, 4, A.p.data(), A.i.data(), A.x.data(), nullptr, nullptr,
                                      repeated_ordering, nullptr, &S, params.data(), stats),
              lu_ordering_failed);
    EXPECT_EQ(S, nullptr);
    EXPECT_EQ(stats[lu_stat::status], lu_ordering_failed);
    EXPECT_EQ(c.index_memory.in_use, 0u);
    int calls = 0;
    ASSERT_EQ(LAP_LU_symbolic<double>(c, 4, 4, A.p.data(), A.i.data(), A.x.data(), nullptr, nullptr,
                                      reversed_ordering, &calls, &S, params.data(), stats),
              0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(S->ordering, lu_ordering::user);
    // This test keeps c and S itself, outside Analysis, so it has to release S by hand.
    lu_free_symbolic(c, &S);
}

TEST(LuSymbolic, FloatInstanceUsesItsOwnSizes)
{
    Analysis<float> f;
    Analysis<double> d;
    ASSERT_EQ(f.run(full(5)), 0);
    ASSERT_EQ(d.run(full(5)), 0);
    EXPECT_EQ(f.stats[lu_stat::entry_bytes], 4);
    // The symbolic object counts 21 units against 22.
    EXPECT_EQ(d.stats[lu_stat::symbolic_size] - f.stats[lu_stat::symbolic_size], 1);
    EXPECT_TRUE(std::equal(d.S->col_order, d.S->col_order + 6, f.S->col_order));
}
