// Elimination trees, column counts and fill-reducing orderings: small fixtures with known
// answers, and random patterns against an independent compressed-column library.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "linear_algebra_package/lap_etree.hpp"

using namespace zelv::LAP;

namespace {

// Pattern from (row, col) pairs, rows ascending in each column.
CscMatrix<double> pattern(long m, long n, std::vector<std::pair<long, long>> e)
{
    std::sort(e.begin(), e.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    CscMatrix<double> A(m, n, static_cast<long>(e.size()), 0);
    long q = 0;
    for (long j = 0; j < n; ++j) {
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
    for (long j = 0; j < n; ++j)
        for (long r = symmetric ? j : 0; r < m; ++r)
            if (r == j ? u(rng) < 0.7 : u(rng) < density) {
                e.push_back({r, j});
                if (symmetric && r != j) e.push_back({j, r});
            }
    return pattern(m, n, e);
}

struct tree_case {
    const char* name;
    long m, n;
    std::vector<std::pair<long, long>> entries;
    bool ata;
    std::vector<long> parent, counts;
};

TEST(EliminationTree, KnownTreesAndCounts)
{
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
    const long n = A.n;
    std::vector<std::vector<char>> S(n, std::vector<char>(n, 0));
    for (long j = 0; j < n; ++j)
        for (long q = A.p[j]; q < A.p[j + 1]; ++q) {
            if (ata) {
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
        const long n = 1 + t % 13, m = ata ? 1 + (t * 7) % 17 : n;
        const CscMatrix<double> A = random_pattern(rng, m, n, 0.15, false);
        std::unique_ptr<long[]> parent(lap_etree(&A, ata));
        std::unique_ptr<long[]> post(lap_postorder(parent.get(), n));
        std::unique_ptr<long[]> counts(lap_colcounts(&A, parent.get(), post.get(), ata));
        EXPECT_EQ(std::vector<long>(counts.get(), counts.get() + n), counts_by_elimination(A, ata)) << "case " << t;
    }
}

}  // namespace

#ifdef ZV_CS_ORACLE
#include <cs.h>

namespace {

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

}  // namespace
#endif
