// Elimination trees, column counts and fill-reducing orderings: small fixtures with known
// answers, and random patterns against an independent compressed-column library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

#include "linear_algebra_package/lap_amd.hpp"
#include "linear_algebra_package/lap_colamd.hpp"
#include "linear_algebra_package/lap_rcm.hpp"
#include "linear_algebra_package/lap_etree.hpp"

using namespace zelv::LAP;

namespace {

// Pattern from (row, col) pairs, rows ascending in each column.
CscMatrix<double> pattern(long m, long n, std::vector<std::pair<long, long>> e)
{
    // Ordering by column first lines the pairs up with the compressed layout. Repeated pairs stay,
    // next to each other, so a caller can build patterns with duplicate rows.
    std::sort(e.begin(), e.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    CscMatrix<double> A(m, n, static_cast<long>(e.size()), 0);
    long q = 0;
    for (long j = 0; j < n; ++j) {
        // An empty column gets p[j] = p[j + 1]. The scan moves on only while the pair's column
        // equals j, so columns have to lie in 0..n-1: a negative one would block the rest.
        A.p[j] = q;
        while (q < static_cast<long>(e.size()) && e[q].second == j) {
            A.i[q] = e[q].first;
            ++q;
        }
    }
    A.p[n] = q;
    return A;
}

CscMatrix<double> random_pattern(std::mt19937_64& rng, long m, long n, double density, bool symmetric)
{
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<std::pair<long, long>> e;
    // Diagonal entries come with chance 0.7 whatever the density. When symmetric, rows start at j
    // and each off-diagonal hit is stored with its mirror image, which needs m == n.
    for (long j = 0; j < n; ++j)
        for (long r = symmetric ? j : 0; r < m; ++r)
            if (r == j ? u(rng) < 0.7 : u(rng) < density) {
                e.push_back({r, j});
                if (symmetric && r != j) e.push_back({j, r});
            }
    return pattern(m, n, e);
}

// parent holds -1 at a root. counts are the entries in each column of the factor, diagonal
// included. With ata the tree belongs to A'A, otherwise to the upper triangle of a symmetric
// matrix.
struct tree_case {
    const char* name;
    long m, n;
    std::vector<std::pair<long, long>> entries;
    bool ata;
    std::vector<long> parent, counts;
};

TEST(EliminationTree, KnownTreesAndCounts)
{
    // In the arrow case eliminating node 0 joins its neighbours 1 and 2, so column 1 gains a fill
    // entry and the counts are 3, 2, 1. In the full row case one shared row makes A'A completely
    // full, giving 4, 3, 2, 1. Without the flag only entries with row < column matter, which is
    // why the lower entries alone give three roots.
    const std::vector<tree_case> cases = {
        {"empty", 0, 0, {}, false, {}, {}},
        {"diagonal", 3, 3, {{0, 0}, {1, 1}, {2, 2}}, false, {-1, -1, -1}, {1, 1, 1}},
        {"diagonal A'A", 3, 3, {{0, 0}, {1, 1}, {2, 2}}, true, {-1, -1, -1}, {1, 1, 1}},
        {"tridiagonal", 3, 3, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}, {2, 2}}, false, {1, 2, -1}, {2, 2, 1}},
        {"upper triangle only", 3, 3, {{0, 1}, {1, 2}}, false, {1, 2, -1}, {2, 2, 1}},
        {"lower entries ignored", 3, 3, {{1, 0}, {2, 0}, {2, 1}}, false, {-1, -1, -1}, {1, 1, 1}},
        {"arrow fills", 3, 3, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}, {2, 2}}, false, {1, 2, -1}, {3, 2, 1}},
        {"full row A'A is a chain", 3, 4, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}, true, {1, 2, 3, -1}, {4, 3, 2, 1}},
        {"empty row A'A", 3, 2, {{0, 0}, {2, 1}}, true, {-1, -1}, {1, 1}},
        {"duplicate rows", 3, 3, {{0, 1}, {0, 1}, {1, 2}}, false, {1, 2, -1}, {2, 2, 1}},
        {"wide without flag", 2, 4, {{0, 2}, {1, 3}}, false, {2, 3, -1, -1}, {2, 2, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CscMatrix<double> A = pattern(c.m, c.n, c.entries);
        // Each step feeds the next: the tree gives the postorder, and the counts need both. The
        // arrays are released with delete[] through the unique_ptr.
        std::unique_ptr<long[]> parent(lap_etree(&A, c.ata));
        ASSERT_TRUE(parent);
        EXPECT_EQ(std::vector<long>(parent.get(), parent.get() + c.n), c.parent);
        std::unique_ptr<long[]> post(lap_postorder(parent.get(), c.n));
        std::unique_ptr<long[]> counts(lap_colcounts(&A, parent.get(), post.get(), c.ata));
        EXPECT_EQ(std::vector<long>(counts.get(), counts.get() + c.n), c.counts);
    }
}

// Column counts by eliminating the pattern column by column (small n only).
std::vector<long> counts_by_elimination(const CscMatrix<double>& A, bool ata)
{
    // Plays the elimination on a dense n x n table and so does not rely on the tree routines.
    const long n = A.n;
    std::vector<std::vector<char>> S(n, std::vector<char>(n, 0));
    for (long j = 0; j < n; ++j)
        for (long q = A.p[j]; q < A.p[j + 1]; ++q) {
            if (ata) {
                // Columns j and k meet in A'A when some row holds an entry of both.
                for (long k = 0; k < n; ++k)
                    for (long t = A.p[k]; t < A.p[k + 1]; ++t)
                        if (A.i[t] == A.i[q]) S[j][k] = S[k][j] = 1;
            } else if (A.i[q] < j) {
                S[A.i[q]][j] = S[j][A.i[q]] = 1;
            }
        }
    std::vector<long> counts(n, 1);
    for (long k = 0; k < n; ++k) {
        std::vector<long> below;
        for (long r = k + 1; r < n; ++r)
            if (S[r][k]) below.push_back(r);
        counts[k] += static_cast<long>(below.size());
        // The rows below the pivot become pairwise connected once it is gone. below = {1, 2} for
        // column 0 marks (2, 1), which column 1 then counts as one more entry. Marking the
        // diagonal as well changes nothing, since the scan starts at k + 1.
        for (long a : below)
            for (long b : below) S[a][b] = 1;
    }
    return counts;
}

TEST(EliminationTree, CountsMatchEliminationOnRandomPatterns)
{
    std::mt19937_64 rng(7);
    for (int t = 0; t < 60; ++t) {
        const bool ata = t % 2;
        // Odd cases use A'A with m from 1 to 17, so both tall and wide shapes come up; the others
        // need a square matrix.
        const long n = 1 + t % 13, m = ata ? 1 + (t * 7) % 17 : n;
        const CscMatrix<double> A = random_pattern(rng, m, n, 0.15, false);
        std::unique_ptr<long[]> parent(lap_etree(&A, ata));
        std::unique_ptr<long[]> post(lap_postorder(parent.get(), n));
        std::unique_ptr<long[]> counts(lap_colcounts(&A, parent.get(), post.get(), ata));
        EXPECT_EQ(std::vector<long>(counts.get(), counts.get() + n), counts_by_elimination(A, ata)) << "case " << t;
    }
}


bool is_permutation(const long* p, long n)
{
    // The range test guards the lookup in seen. n values in 0..n-1 without a repeat leave none
    // out.
    std::vector<char> seen(n, 0);
    for (long k = 0; k < n; ++k) {
        if (p[k] < 0 || p[k] >= n || seen[p[k]]) return false;
        seen[p[k]] = 1;
    }
    return true;
}

// Columns of A in the order p (rows kept), or A(p,p) when sym.
CscMatrix<double> permuted(const CscMatrix<double>& A, const long* p, bool sym)
{
    // p[k] is the old index placed at k, and pinv goes the other way. With p = {2, 0, 1} and sym,
    // the old entry (0, 2) moves to row pinv[0] = 1 and column 0. Otherwise pinv stays the
    // identity and rows keep their places.
    std::vector<long> pinv(A.m);
    for (long k = 0; k < A.m; ++k) pinv[k] = k;
    if (sym)
        for (long k = 0; k < A.n; ++k) pinv[p[k]] = k;
    std::vector<std::pair<long, long>> e;
    for (long k = 0; k < A.n; ++k)
        for (long q = A.p[p[k]]; q < A.p[p[k] + 1]; ++q) e.push_back({pinv[A.i[q]], k});
    return pattern(A.m, A.n, e);
}

// nnz(L) of the Cholesky factor of A+A' (sym) or of A'A.
long factor_entries(const CscMatrix<double>& A, bool sym)
{
    CscMatrix<double> S;
    // Each entry is stored with its transpose because the tree without ata reads the upper
    // triangle alone. Entries that already have a mirror end up twice; the duplicate rows case
    // above expects such repeats to leave the counts unchanged.
    if (sym) {
        std::vector<std::pair<long, long>> e;
        for (long j = 0; j < A.n; ++j)
            for (long q = A.p[j]; q < A.p[j + 1]; ++q) {
                e.push_back({A.i[q], j});
                e.push_back({j, A.i[q]});
            }
        S = pattern(A.n, A.n, e);
    }
    const CscMatrix<double>& M = sym ? S : A;
    std::unique_ptr<long[]> parent(lap_etree(&M, !sym));
    std::unique_ptr<long[]> post(lap_postorder(parent.get(), M.n));
    std::unique_ptr<long[]> counts(lap_colcounts(&M, parent.get(), post.get(), !sym));
    // The column counts include the diagonal, so their sum is the size of L. No numeric
    // factorization is needed.
    return std::accumulate(counts.get(), counts.get() + M.n, 0L);
}

// 5-point Laplacian pattern of a k x k grid.
CscMatrix<double> grid(long k)
{
    std::vector<std::pair<long, long>> e;
    for (long x = 0; x < k; ++x)
        for (long y = 0; y < k; ++y) {
            // Nodes are numbered along y first, so x neighbours lie k apart and y neighbours 1
            // apart; the four tests keep edges from wrapping over the border. On a 3 x 3 grid node
            // 4 gets 1, 7, 3 and 5.
            const long v = x * k + y;
            e.push_back({v, v});
            if (x > 0) e.push_back({v - k, v});
            if (x + 1 < k) e.push_back({v + k, v});
            if (y > 0) e.push_back({v - 1, v});
            if (y + 1 < k) e.push_back({v + 1, v});
        }
    return pattern(k * k, k * k, e);
}

std::vector<long> amd_of(long order, const CscMatrix<double>& A)
{
    // lap_amd returns n + 1 entries with n in the last, or null when it refuses. A refusal looks
    // here like the order of an empty matrix, so refusals are checked on lap_amd directly.
    std::unique_ptr<long[]> P(lap_amd(order, &A));
    if (!P) return {};
    EXPECT_EQ(P[A.n], A.n);
    return std::vector<long>(P.get(), P.get() + A.n);
}

TEST(MinimumDegree, EdgeCases)
{
    const CscMatrix<double> empty = pattern(0, 0, {});
    EXPECT_EQ(amd_of(1, empty), std::vector<long>{});
    const CscMatrix<double> diag = pattern(4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    for (long order : {1, 2, 3}) EXPECT_EQ(amd_of(order, diag), (std::vector<long>{0, 1, 2, 3}));
    for (long order : {0, 4, -1}) EXPECT_EQ(std::unique_ptr<long[]>(lap_amd(order, &diag)), nullptr);
    EXPECT_EQ(amd_of(1, pattern(2, 2, {{1, 0}, {0, 1}})), (std::vector<long>{0, 1}));
    // A full row and column makes node 1 dense: it comes last.
    std::vector<std::pair<long, long>> arrow;
    for (long k = 0; k < 6; ++k) {
        arrow.push_back({k, k});
        arrow.push_back({1, k});
        arrow.push_back({k, 1});
    }
    EXPECT_EQ(amd_of(1, pattern(6, 6, arrow)).back(), 1);
    // Order 1 on a rectangular matrix is order 3.
    std::mt19937_64 rng(3);
    const CscMatrix<double> R = random_pattern(rng, 30, 20, 0.1, false);
    EXPECT_EQ(amd_of(1, R), amd_of(3, R));
    // Order 2 leaves out a row holding more than the dense threshold of entries.
    std::vector<std::pair<long, long>> e;
    for (long j = 0; j < R.n; ++j)
        for (long q = R.p[j]; q < R.p[j + 1]; ++q) e.push_back({R.i[q], j});
    std::vector<std::pair<long, long>> with_dense = e;
    // The extra row 30 holds all 20 columns. Kept, it would make A'A full; left out, the pattern
    // is R again and must order as R does.
    for (long j = 0; j < R.n; ++j) with_dense.push_back({30, j});
    EXPECT_EQ(amd_of(2, pattern(31, 20, with_dense)), amd_of(3, R));
}

TEST(MinimumDegree, PermutationsWithSmallFill)
{
    std::mt19937_64 rng(5);
    for (int t = 0; t < 120; ++t) {
        const long order = 1 + t % 3, n = 2 + t % 150, m = order == 1 ? n : n + t % 40;
        // A chance of 2.5 / n keeps the expected number of off-diagonal entries near 2.5 per row
        // as n grows.
        const CscMatrix<double> A = random_pattern(rng, m, n, 2.5 / n, order == 1);
        const std::vector<long> p = amd_of(order, A);
        ASSERT_TRUE(is_permutation(p.data(), n)) << "case " << t;
        // Never worse than the natural order by much on these patterns.
        const long natural = factor_entries(A, order == 1);
        // The n on top leaves room for tiny patterns: a natural fill of 200 at n = 50 allows 220 +
        // 50 = 270.
        EXPECT_LE(factor_entries(permuted(A, p.data(), order == 1), order == 1), natural * 11 / 10 + n) << "case " << t;
    }
    const CscMatrix<double> G = grid(30);
    const std::vector<long> p = amd_of(1, G);
    // On a 900-node grid the natural order fills a band of width 30, so a working ordering has to
    // cut that by more than half.
    EXPECT_LT(factor_entries(permuted(G, p.data(), true), true), factor_entries(G, true) / 2);
}

std::vector<long> colamd_of(const CscMatrix<double>& A, long* stats, const double* knobs = nullptr)
{
    std::vector<long> p(A.n + 1);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return one. p needs n + 1 slots for the call and is cut to n for the comparisons.
    EXPECT_TRUE(lap_colamd(A.m, A.n, A.p, A.i, p.data(), knobs, stats));
    p.resize(A.n);
    return p;
}

TEST(ColumnMinimumDegree, PlacementAndStatistics)
{
    long stats[20];
    // An empty first column goes last; a full 2 x 2 keeps its order.
    EXPECT_EQ(colamd_of(pattern(3, 3, {{0, 1}, {1, 1}, {1, 2}, {2, 2}}), stats), (std::vector<long>{1, 2, 0}));
    EXPECT_EQ(stats[1], 1);
    EXPECT_EQ(colamd_of(pattern(2, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}), stats), (std::vector<long>{0, 1}));
    // With 400 columns the dense-row threshold is 200 entries.
    for (long len : {200L, 201L}) {
        std::vector<std::pair<long, long>> e;
        // Rows 1 to 50 get 400 / 50 = 8 entries each, so row 0 with 200 or 201 entries is the only
        // one near the threshold. Exactly 200 still counts as sparse; stats[0] counts the rows
        // left out.
        for (long j = 0; j < 400; ++j) e.push_back({1 + j % 50, j});
        for (long j = 0; j < len; ++j) e.push_back({0, j});
        colamd_of(pattern(51, 400, e), stats);
        EXPECT_EQ(stats[0], len > 200 ? 1 : 0) << len;
        EXPECT_EQ(stats[3], 0);
    }
    // Repeated rows: status 1, the same order as without the repeat.
    CscMatrix<double> R = pattern(3, 3, {{0, 0}, {2, 0}, {1, 1}, {2, 1}, {0, 2}, {1, 2}});
    const std::vector<long> clean = colamd_of(R, stats);
    // Column 0 lists row 2 twice. The call still succeeds and reports status 1 in stats[3], then
    // column 0, row 2 and one repeat.
    std::vector<long> rp{0, 3, 5, 7}, ri{0, 2, 2, 1, 2, 0, 1};
    std::vector<long> p(4);
    EXPECT_TRUE(lap_colamd(3, 3, rp.data(), ri.data(), p.data(), nullptr, stats));
    EXPECT_EQ(std::vector<long>(p.begin(), p.begin() + 3), clean);
    EXPECT_EQ((std::vector<long>{stats[3], stats[4], stats[5], stats[6]}), (std::vector<long>{1, 0, 2, 1}));
    // Refusals.
    std::vector<long> bp{0, 1, 2}, bi{0, 3}, zp{1, 1, 2};
    // bi holds row 3 in a matrix with rows 0 to 2: the status is -9, followed by the column, the
    // row and the row count. zp starts at 1 instead of 0, which gives -6 and the offending start.
    EXPECT_FALSE(lap_colamd(3, 2, bp.data(), bi.data(), p.data(), nullptr, stats));
    EXPECT_EQ((std::vector<long>{stats[3], stats[4], stats[5], stats[6]}), (std::vector<long>{-9, 1, 3, 3}));
    EXPECT_FALSE(lap_colamd(3, 2, zp.data(), bi.data(), p.data(), nullptr, stats));
    EXPECT_EQ((std::vector<long>{stats[3], stats[4]}), (std::vector<long>{-6, 1}));
    EXPECT_FALSE(lap_colamd(-1, 2, bp.data(), bi.data(), p.data(), nullptr, stats));
    EXPECT_EQ(stats[3], -3);
    EXPECT_FALSE(lap_colamd(3, 2, bp.data(), nullptr, p.data(), nullptr, stats));
    EXPECT_EQ(stats[3], -1);
    EXPECT_FALSE(lap_colamd(3, 2, bp.data(), bi.data(), p.data(), nullptr, nullptr));
}

// Rows of many entries next to short pivots: stale set-difference marks once corrupted the
// quotient graph here.
TEST(ColumnMinimumDegree, RandomRectangularPatternsGivePermutations)
{
    std::mt19937_64 rng(31);
    long stats[20];
    for (int t = 0; t < 400; ++t) {
        const long n = 5 + t % 60, m = t % 3 == 0 ? n / 2 + 1 : n + 7 * (t % 5);
        const CscMatrix<double> A = random_pattern(rng, m, n, (t % 4 + 1) * 2.0 / n, false);
        const std::vector<long> p = colamd_of(A, stats);
        ASSERT_TRUE(is_permutation(p.data(), n)) << "case " << t;
    }
}

// Without aggressive absorption an element whose variables all leave by mass elimination is
// never absorbed; it once got a parent outside the tree, and its subtree was left out.
TEST(ColumnMinimumDegree, WithoutAggressiveAbsorptionEveryColumnIsPlaced)
{
    std::mt19937_64 rng(43);
    double knobs[20];
    lap_colamd_default_knobs(knobs);
    // The defaults are filled in first, since the array is passed as a whole; entry 2 is the
    // switch for aggressive absorption.
    knobs[2] = 0;
    long stats[20];
    for (int t = 0; t < 400; ++t) {
        const long n = 5 + t % 60, m = t % 3 == 0 ? n / 2 + 1 : n + 7 * (t % 5);
        const CscMatrix<double> A = random_pattern(rng, m, n, (t % 4 + 1) * 2.0 / n, false);
        // Room past the n + 1 entries, so that an overrun shows as a wrong result.
        std::vector<long> p(2 * n + 2, -1);
        ASSERT_TRUE(lap_colamd(A.m, n, A.p, A.i, p.data(), knobs, stats));
        ASSERT_TRUE(is_permutation(p.data(), n)) << "colamd case " << t;
        // Slot n belongs to the call's array of n + 1; slot n + 1 has to keep its -1.
        ASSERT_EQ(p[n + 1], -1) << "colamd case " << t;
        const CscMatrix<double> S = random_pattern(rng, n, n, (t % 4 + 1) * 2.0 / n, true);
        // Without the refill the column ordering still in p would pass the next check even if
        // lap_symamd wrote nothing.
        std::fill(p.begin(), p.end(), -1);
        // lap_symamd takes the row indices before the pointers, the reverse of lap_colamd. Both
        // are arrays of long, so the compiler does not notice a swap.
        ASSERT_TRUE(lap_symamd(n, S.i, S.p, p.data(), knobs, stats));
        ASSERT_TRUE(is_permutation(p.data(), n)) << "symamd case " << t;
        ASSERT_EQ(p[n + 1], -1) << "symamd case " << t;
    }
}

TEST(ColumnMinimumDegree, SymmetricReadsTheLowerTriangle)
{
    long stats[20];
    std::vector<long> p(5);
    const CscMatrix<double> D = pattern(4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {0, 3}, {1, 2}});
    // Both off-diagonal pairs, (0, 3) and (1, 2), lie above the diagonal and are not read, so all
    // four columns count as empty and keep their order.
    EXPECT_TRUE(lap_symamd(4, D.i, D.p, p.data(), nullptr, stats));
    EXPECT_EQ(std::vector<long>(p.begin(), p.begin() + 4), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(stats[0], 4);
    EXPECT_EQ(stats[1], 4);
    // A and its lower triangle order alike.
    std::mt19937_64 rng(17);
    const CscMatrix<double> S = random_pattern(rng, 60, 60, 0.05, true);
    std::vector<std::pair<long, long>> low;
    for (long j = 0; j < S.n; ++j)
        for (long q = S.p[j]; q < S.p[j + 1]; ++q)
            if (S.i[q] >= j) low.push_back({S.i[q], j});
    const CscMatrix<double> L = pattern(60, 60, low);
    std::vector<long> a(61), b(61);
    lap_symamd(60, S.i, S.p, a.data(), nullptr, stats);
    lap_symamd(60, L.i, L.p, b.data(), nullptr, stats);
    EXPECT_TRUE(is_permutation(a.data(), 60));
    EXPECT_EQ(a, b);
}

// After the postorder step the tree of the ordered matrix numbers every subtree consecutively,
// so its own postorder is the identity; the fill does not change.
TEST(ColumnMinimumDegree, PostorderedOrderings)
{
    std::mt19937_64 rng(29);
    for (int t = 0; t < 40; ++t) {
        const bool ata = t % 2 == 0;
        const long n = 5 + t * 3;
        const CscMatrix<double> A = random_pattern(rng, ata ? n + 7 : n, n, 2.5 / n, !ata);
        long stats[20];
        std::vector<long> p(n + 1);
        if (ata)
            lap_colamd(A.m, n, A.p, A.i, p.data(), nullptr, stats);
        else
            lap_symamd(n, A.i, A.p, p.data(), nullptr, stats);
        // Taken before the next call, which rewrites p in place.
        const long before = factor_entries(permuted(A, p.data(), !ata), !ata);
        lap_postorder_permutation(A, p.data(), ata);
        ASSERT_TRUE(is_permutation(p.data(), n));
        const CscMatrix<double> B = permuted(A, p.data(), !ata);
        std::unique_ptr<long[]> parent(lap_etree(&B, ata));
        std::unique_ptr<long[]> post(lap_postorder(parent.get(), n));
        std::vector<long> identity(n);
        std::iota(identity.begin(), identity.end(), 0);
        EXPECT_EQ(std::vector<long>(post.get(), post.get() + n), identity) << "case " << t;
        EXPECT_EQ(factor_entries(B, !ata), before) << "case " << t;
    }
}

std::vector<long> rcm_of(const CscMatrix<double>& A)
{
    std::vector<long> order(A.n);
    rcm_order_pattern(A.n, A.p, A.i, order.data());
    return order;
}

long bandwidth(const CscMatrix<double>& A, const std::vector<long>& order)
{
    std::vector<long> pinv(A.n);
    for (long k = 0; k < A.n; ++k) pinv[order[k]] = k;
    long b = 0;
    for (long j = 0; j < A.n; ++j)
        for (long q = A.p[j]; q < A.p[j + 1]; ++q) b = std::max(b, std::abs(pinv[A.i[q]] - pinv[j]));
    return b;
}

TEST(ReverseCuthillMcKee, OrdersAndBandwidth)
{
    // Equal-degree neighbours 2, 3, 4 of node 1 leave the heap as 2, 4, 3.
    std::vector<std::pair<long, long>> star{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    for (long v : {0L, 2L, 3L, 4L}) {
        star.push_back({1, v});
        star.push_back({v, 1});
    }
    // The walk starts at 0 and visits 0, 1, 2, 4, 3; reversed, that is the expected order.
    EXPECT_EQ(rcm_of(pattern(5, 5, star)), (std::vector<long>{3, 4, 2, 1, 0}));
    // Only lower entries are given, and the path is still followed through 0, 1, 2 and reversed.
    // With no entries at all the order stays 0, 1, 2.
    EXPECT_EQ(rcm_of(pattern(3, 3, {{1, 0}, {2, 1}})), (std::vector<long>{2, 1, 0}));
    EXPECT_EQ(rcm_of(pattern(3, 3, {})), (std::vector<long>{0, 1, 2}));
    // A shuffled grid comes back to a band about as narrow as the grid's side.
    const long k = 20;
    const CscMatrix<double> G = grid(k);
    std::vector<long> shuffle(k * k);
    std::iota(shuffle.begin(), shuffle.end(), 0);
    std::mt19937_64 rng(19);
    std::shuffle(shuffle.begin(), shuffle.end(), rng);
    // The shuffle destroys the grid numbering, whose bandwidth is k = 20, so the narrow band has
    // to be found again from the pattern.
    const CscMatrix<double> S = permuted(G, shuffle.data(), true);
    const std::vector<long> order = rcm_of(S);
    EXPECT_TRUE(is_permutation(order.data(), k * k));
    EXPECT_LE(bandwidth(S, order), k + 2);
}

TEST(ReverseCuthillMcKee, UnsymmetricPatternOrdersAsItsSymmetricPart)
{
    // Patterns whose columns match their rows in count but not in entries must still be merged.
    // Each directed cycle, and every random unsymmetric pattern, orders as its A + A'.
    const auto symmetrized = [](const CscMatrix<double>& A) {
        std::vector<std::pair<long, long>> e;
        for (long j = 0; j < A.n; ++j)
            for (long q = A.p[j]; q < A.p[j + 1]; ++q) {
                e.push_back({A.i[q], j});
                if (A.i[q] != j) e.push_back({j, A.i[q]});
            }
        std::sort(e.begin(), e.end());
        e.erase(std::unique(e.begin(), e.end()), e.end());
        return pattern(A.n, A.n, e);
    };
    std::vector<CscMatrix<double>> cases;
    // The 3-cycle has one entry in each row and column, yet no entry has its mirror. In the 5 x 5
    // case rows and columns both count 2, 2, 1, 1, 2, while 0, 2, 3 form a directed cycle.
    // Comparing counts alone would take either for symmetric.
    cases.push_back(pattern(3, 3, {{1, 0}, {2, 1}, {0, 2}}));
    cases.push_back(pattern(5, 5, {{0, 0}, {2, 0}, {1, 1}, {4, 1}, {3, 2}, {0, 3}, {1, 4}, {4, 4}}));
    std::mt19937_64 rng(23);
    for (int t = 0; t < 60; ++t) {
        const long n = 2 + t % 41;
        cases.push_back(random_pattern(rng, n, n, 2.5 / n, false));
    }
    for (std::size_t c = 0; c < cases.size(); ++c)
        EXPECT_EQ(rcm_of(cases[c]), rcm_of(symmetrized(cases[c]))) << "case " << c;
}

}  // namespace

#ifdef ZV_CS_ORACLE
#include <cs.h>
#ifdef ZV_COLAMD_ORACLE
#include <colamd.h>
#endif

#include <cstdlib>

namespace {

// Wraps a pattern in the library's struct without copying. The arrays still belong to A, so A has
// to outlive the view and the view must not be freed by the library.
struct cs_view {
    cs_dl c{};
    explicit cs_view(const CscMatrix<double>& A)
    {
        c.nzmax = std::max(A.p[A.n], 1L);
        c.m = A.m;
        c.n = A.n;
        c.p = A.p;
        c.i = A.i;
        c.x = nullptr;
        // CSparse marks the compressed-column form by nz = -1; a value of 0 or more means
        // triplets.
        c.nz = -1;
    }
};

TEST(EliminationTreeOracle, TreePostorderAndCountsOnRandomPatterns)
{
    std::mt19937_64 rng(11);
    for (int t = 0; t < 200; ++t) {
        const bool ata = t % 2;
        const long n = 1 + t % 97, m = ata ? 1 + (t * 31) % 120 : n;
        const CscMatrix<double> A = random_pattern(rng, m, n, 3.0 / n, !ata);
        cs_view v(A);
        // The reference arrays come from the library's allocator and go back through cs_dl_free,
        // while ours are released by the unique_ptr. Equality is exact, postorder included, so
        // children have to be visited in the same order.
        long* ref_parent = cs_dl_etree(&v.c, ata);
        long* ref_post = cs_dl_post(ref_parent, n);
        long* ref_counts = cs_dl_counts(&v.c, ref_parent, ref_post, ata);
        std::unique_ptr<long[]> parent(lap_etree(&A, ata));
        std::unique_ptr<long[]> post(lap_postorder(parent.get(), n));
        std::unique_ptr<long[]> counts(lap_colcounts(&A, parent.get(), post.get(), ata));
        EXPECT_TRUE(std::equal(parent.get(), parent.get() + n, ref_parent)) << "case " << t;
        EXPECT_TRUE(std::equal(post.get(), post.get() + n, ref_post)) << "case " << t;
        EXPECT_TRUE(std::equal(counts.get(), counts.get() + n, ref_counts)) << "case " << t;
        cs_dl_free(ref_parent);
        cs_dl_free(ref_post);
        cs_dl_free(ref_counts);
    }
}


// Fill of our ordering against the oracle's on the same patterns: within 10% in total, and no
// single pattern far off.
TEST(MinimumDegreeOracle, FillComparable)
{
    std::mt19937_64 rng(13);
    for (long order : {1L, 2L, 3L}) {
        long ours = 0, theirs = 0;
        std::vector<CscMatrix<double>> cases;
        for (int t = 0; t < 40; ++t) {
            const long n = 20 + t * 7, m = order == 1 ? n : n + t;
            cases.push_back(random_pattern(rng, m, n, 3.0 / n, order == 1));
        }
        cases.push_back(grid(25));
        for (std::size_t t = 0; t < cases.size(); ++t) {
            const CscMatrix<double>& A = cases[t];
            cs_view v(A);
            long* ref = cs_dl_amd(order, &v.c);
            const std::vector<long> p = amd_of(order, A);
            ASSERT_TRUE(is_permutation(p.data(), A.n));
            ASSERT_TRUE(is_permutation(ref, A.n));
            // The oracle's order 2 drops dense rows from A'A; the fill is compared on A'A for both.
            const long f = factor_entries(permuted(A, p.data(), order == 1), order == 1);
            const long g = factor_entries(permuted(A, ref, order == 1), order == 1);
            // For a reference fill of 1000 up to 1310 passes here, while the totals below allow
            // 10%. The constant 10 keeps small patterns from failing over a few entries.
            EXPECT_LE(f, g * 13 / 10 + 10) << "order " << order << " case " << t;
            ours += f;
            theirs += g;
            cs_dl_free(ref);
        }
        EXPECT_LE(ours, theirs * 11 / 10) << "order " << order;
    }
}

#ifdef ZV_COLAMD_ORACLE
// Fill of A'A (column ordering) and of S (symmetric ordering) against the oracle's orderings.
TEST(ColumnMinimumDegreeOracle, FillComparable)
{
    std::mt19937_64 rng(23);
    long ours = 0, theirs = 0, ours_s = 0, theirs_s = 0;
    for (int t = 0; t < 40; ++t) {
        const long n = 20 + t * 9, m = n + t * 3;
        const CscMatrix<double> A = random_pattern(rng, m, n, 3.0 / n, false);
        long stats[20];
        const std::vector<long> p = colamd_of(A, stats);
        ASSERT_TRUE(is_permutation(p.data(), n));
        const long nnz = A.p[n];
        // colamd_l overwrites its input: the row indices share a larger work array, and q carries
        // the column pointers in and the permutation out. Copies keep A intact for the fill
        // counts.
        std::vector<long> work(colamd_l_recommended(nnz, m, n)), q(A.p, A.p + n + 1);
        std::copy(A.i, A.i + nnz, work.begin());
        long ref_stats[COLAMD_STATS];
        ASSERT_TRUE(colamd_l(m, n, static_cast<long>(work.size()), work.data(), q.data(), nullptr, ref_stats));
        const long f = factor_entries(permuted(A, p.data(), false), false);
        const long g = factor_entries(permuted(A, q.data(), false), false);
        EXPECT_LE(f, g * 13 / 10 + 10) << "case " << t;
        ours += f;
        theirs += g;

        const CscMatrix<double> S = random_pattern(rng, n, n, 3.0 / n, true);
        std::vector<long> ps(n + 1), qs(n + 1);
        ASSERT_TRUE(lap_symamd(n, S.i, S.p, ps.data(), nullptr, stats));
        ASSERT_TRUE(is_permutation(ps.data(), n));
        // symamd_l leaves its input alone, so S is passed directly, and it gets its workspace from
        // the two allocator functions.
        ASSERT_TRUE(symamd_l(n, S.i, S.p, qs.data(), nullptr, ref_stats, calloc, free));
        const long fs = factor_entries(permuted(S, ps.data(), true), true);
        const long gs = factor_entries(permuted(S, qs.data(), true), true);
        EXPECT_LE(fs, gs * 13 / 10 + 10) << "case " << t;
        ours_s += fs;
        theirs_s += gs;
    }
    EXPECT_LE(ours, theirs * 11 / 10);
    EXPECT_LE(ours_s, theirs_s * 11 / 10);
}

// The oracle's column ordering of A (its first n entries are the permutation).
std::vector<long> oracle_colamd_of(const CscMatrix<double>& A)
{
    const long nnz = A.p[A.n];
    // q comes back with n + 1 entries, so a caller comparing orders has to stop after n.
    std::vector<long> work(colamd_l_recommended(nnz, A.m, A.n)), q(A.p, A.p + A.n + 1);
    std::copy(A.i, A.i + nnz, work.begin());
    long ref_stats[COLAMD_STATS];
    EXPECT_TRUE(colamd_l(A.m, A.n, static_cast<long>(work.size()), work.data(), q.data(), nullptr, ref_stats));
    return q;
}

// On Laplacian grids the column ordering follows the same minimum-score path as the oracle's:
// equal scores are taken lowest column first and a column's rows in their order of creation.
// Other tie-breaks cost a few percent of fill here (up to 10% on a 1000 x 1000 grid).
TEST(ColumnMinimumDegreeOracle, GridFillMatches)
{
    const auto grid3 = [](long k) {
        std::vector<std::pair<long, long>> e;
        const long n = k * k * k;
        for (long v = 0; v < n; ++v) {
            e.push_back({v, v});
            // (v / s) % k is the coordinate along the axis with stride s. For k = 10, node 234 has
            // coordinates 4, 3 and 2 for strides 1, 10 and 100, and so neighbours 233, 235, 224,
            // 244, 134 and 334.
            for (long s : {1L, k, k * k}) {
                if ((v / s) % k > 0) e.push_back({v - s, v});
                if ((v / s) % k + 1 < k) e.push_back({v + s, v});
            }
        }
        return pattern(n, n, e);
    };
    const std::pair<const char*, CscMatrix<double>> cases[] = {
        {"2-D 16", grid(16)}, {"2-D 100", grid(100)}, {"3-D 10", grid3(10)}, {"3-D 16", grid3(16)}};
    for (const auto& [name, A] : cases) {
        long stats[20];
        const std::vector<long> p = colamd_of(A, stats);
        const std::vector<long> q = oracle_colamd_of(A);
        const long f = factor_entries(permuted(A, p.data(), false), false);
        const long g = factor_entries(permuted(A, q.data(), false), false);
        // The allowance is half a percent, below the few percent that another tie-break costs.
        EXPECT_LE(f, g + g / 200) << name;
    }
}

// Small random patterns and grids against the oracle's column ordering: the permutation itself
// is the oracle's on most of them, and where it differs the fill stays close.
TEST(ColumnMinimumDegreeOracle, SmallPatternsAgree)
{
    std::mt19937_64 rng(29);
    std::vector<CscMatrix<double>> cases;
    for (int t = 0; t < 600; ++t) {
        // m runs from n - 2 to n + 4 and can drop below 1 for tiny n, hence the max on the next
        // line.
        const long n = 1 + t % 40, m = n + (t / 40) % 7 - 2;
        cases.push_back(random_pattern(rng, std::max(m, 1L), n, (1.0 + t % 4) / n, false));
    }
    for (long k = 2; k <= 20; ++k) cases.push_back(grid(k));
    long same = 0, ours = 0, theirs = 0;
    double worst = 1;
    for (const CscMatrix<double>& A : cases) {
        long stats[20];
        const std::vector<long> p = colamd_of(A, stats);
        const std::vector<long> q = oracle_colamd_of(A);
        // Equal permutations give equal fill, so they are counted and skipped; the sums cover the
        // differing cases only. Comparing over p's length leaves out the last slot of q.
        if (std::equal(p.begin(), p.end(), q.begin())) {
            ++same;
            continue;
        }
        const long f = factor_entries(permuted(A, p.data(), false), false);
        const long g = factor_entries(permuted(A, q.data(), false), false);
        ours += f;
        theirs += g;
        worst = std::max(worst, static_cast<double>(f) / std::max(g, 1L));
    }
    const double share = static_cast<double>(same) / static_cast<double>(cases.size());
    std::printf("identical %ld of %zu (%.3f); differing: fill ratio %.4f, worst %.4f\n", same, cases.size(), share,
                static_cast<double>(ours) / std::max(theirs, 1L), worst);
    // With 600 random patterns and 19 grids this asks for at least 62 identical orders. Where
    // orders differ, fill may be 1% higher in total and 10% higher in one case.
    EXPECT_GE(share, 0.1);
    EXPECT_LE(ours, theirs + theirs / 100);
    EXPECT_LE(worst, 1.1);
}
#endif

}  // namespace
#endif
