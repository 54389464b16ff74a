// Tree, postorder and counts of package matrices and one ordering end to end; the compressed-
// column symbolic analysis for LU and QR.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

#include "linear_algebra_package/lap_chol_symbolic.hpp"
#include "linear_algebra_package/lap_csc_symbolic.hpp"

#ifdef ZV_LAP_ORACLE
#include <cholmod.h>
#endif
#ifdef ZV_CS_ORACLE
#include <cs.h>
#endif

using namespace zelv::LAP;

namespace {

// Pattern-only package matrix from (row, col) pairs in the given order per column.
struct pattern_matrix {
    // Kept for the destructor: the arrays must be freed through the common that allocated them.
    lap_common<double>& c;
    lap_sparse<double> A;
    pattern_matrix(lap_common<double>& cm, long m, long n, std::vector<std::pair<long, long>> e, int stype)
        : c(cm)
    {
        // Sorts by column alone. Being stable, it leaves rows in the order given, so a test can
        // supply unsorted or repeated row indices.
        std::stable_sort(e.begin(), e.end(), [](auto a, auto b) { return a.second < b.second; });
        lap_allocate_sparse(c, A, m, n, e.size(), 0, 1, stype, 0);
        std::size_t q = 0;
        for (long j = 0; j < n; ++j) {
            // Written for empty columns too, which then start and end at the same q.
            A.p[j] = static_cast<long>(q);
            while (q < e.size() && e[q].second == j) {
                A.i[q] = e[q].first;
                ++q;
            }
        }
        A.p[n] = static_cast<long>(q);
    }
    ~pattern_matrix() { lap_free_sparse(c, A); }
};

std::vector<std::pair<long, long>> tridiagonal_lower(long n)
{
    std::vector<std::pair<long, long>> e;
    // n diagonal entries and n - 1 below them; n = 4 gives 7.
    for (long j = 0; j < n; ++j) {
        e.push_back({j, j});
        if (j + 1 < n) e.push_back({j + 1, j});
    }
    return e;
}

}  // namespace

TEST(CholSymbolic, KnownTreesCountsAndStatistics)
{
    lap_common<double> c;
    struct row {
        const char* name;
        long n;
        std::vector<std::pair<long, long>> entries;
        std::vector<long> parent, post, counts;
        // lnz is the sum of the column counts and flops the sum of their squares: counts 2, 2, 2,
        // 1 give 7 and 4 + 4 + 4 + 1 = 13. anz counts stored entries of the lower triangle,
        // repeats included, so "repeats" has 5 although its factor has 4.
        double lnz, flops, anz;
    };
    const std::vector<row> rows = {
        {"empty", 0, {}, {}, {}, {}, 0, 0, 0},
        {"diagonal", 3, {{0, 0}, {1, 1}, {2, 2}}, {-1, -1, -1}, {0, 1, 2}, {1, 1, 1}, 3, 3, 3},
        {"tridiagonal", 4, tridiagonal_lower(4), {1, 2, 3, -1}, {0, 1, 2, 3}, {2, 2, 2, 1}, 7, 13, 7},
        // Repeated row indices count once; the upper entry of column 0 is ignored.
        {"repeats", 3, {{0, 0}, {2, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}, {2, -1, -1}, {1, 0, 2}, {2, 1, 1}, 4, 6, 5},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        pattern_matrix L(c, r.n, r.n, r.entries, -1);
        // One spare entry each: an empty problem still passes arrays.
        std::vector<long> parent(r.n + 1), post(r.n + 1), counts(r.n + 1), first(r.n + 1), depth(r.n + 1);
        // No count can be -1, so a call that fails to write the field is noticed, even for the
        // empty matrix where 0 is expected.
        c.matrix_entries = -1;
        ASSERT_TRUE(lap_chol_analyze_ordering(c, &L.A, 0, nullptr, nullptr, 0, parent.data(), post.data(),
                                              counts.data(), first.data(), depth.data()));
        // Drops the spare entry so that the vectors compare equal to the expected ones in length
        // as well.
        for (auto* v : {&parent, &post, &counts}) v->resize(r.n);
        EXPECT_EQ(parent, r.parent);
        EXPECT_EQ(post, r.post);
        EXPECT_EQ(counts, r.counts);
        EXPECT_EQ(c.lnz, r.lnz);
        EXPECT_EQ(c.flops, r.flops);
        EXPECT_EQ(c.matrix_entries, r.anz);
        // A root has depth 0 and any other node one more than its parent.
        for (long j = 0; j < r.n; ++j)
            EXPECT_EQ(depth[j], r.parent[j] == -1 ? 0 : depth[r.parent[j]] + 1) << j;
        // Every row mark is back at rest.
        for (auto f : c.row_flags) EXPECT_EQ(f, -1);
        // The same common serves all rows of the table, so marks left over from one analysis could
        // be taken for marks of the next.
        EXPECT_EQ(c.mark, 0);
    }
}

TEST(CholSymbolic, WeightedPostorderAndBrokenTrees)
{
    lap_common<double> c;
    // Node 9 has the children 3, 4 and 6 (weights 5, 2, 5); the rest hang below 3, 4 or 6.
    const std::vector<long> parent = {3, 3, 4, 9, 9, 6, 9, 6, 6, -1};
    // Children are placed by ascending weight, and equal weights by number: 4 with weight 2 comes
    // first, then 3 and 6, both with 5.
    std::vector<long> weight = {0, 0, 0, 5, 2, 0, 5, 0, 0, 0};
    std::vector<long> post(10);
    ASSERT_EQ(lap_chol_postorder(c, parent.data(), 10, weight.data(), post.data()), 10);
    std::vector<long> children;
    // Keeps just the children of node 9; the nodes below them would hide the order being tested.
    for (long v : post)
        if (v == 3 || v == 4 || v == 6) children.push_back(v);
    EXPECT_EQ(children, (std::vector<long>{4, 3, 6}));
    // Clamped weights: -7 counts as 0, 99 as 9.
    weight = {0, 0, 0, 99, -7, 0, 5, 0, 0, 0};
    ASSERT_EQ(lap_chol_postorder(c, parent.data(), 10, weight.data(), post.data()), 10);
    children.clear();
    for (long v : post)
        if (v == 3 || v == 4 || v == 6) children.push_back(v);
    EXPECT_EQ(children, (std::vector<long>{4, 6, 3}));
    // Without weights children go by number, roots by number; a forest.
    const std::vector<long> forest = {2, 2, -1, -1, 3};
    post.resize(5);
    ASSERT_EQ(lap_chol_postorder(c, forest.data(), 5, nullptr, post.data()), 5);
    EXPECT_EQ(post, (std::vector<long>{0, 1, 2, 4, 3}));
    // The list heads are shared workspace and have to be back at -1 for the next call.
    for (auto h : c.row_heads) EXPECT_EQ(h, -1);
    // A parent beyond the nodes: that subtree is not placed.
    const std::vector<long> broken = {1, 7, -1};
    post.assign(3, -5);
    EXPECT_EQ(lap_chol_postorder(c, broken.data(), 3, nullptr, post.data()), 1);
    EXPECT_EQ(post[0], 2);
}

TEST(CholSymbolic, Refusals)
{
    lap_common<double> c;
    // The three storage forms: lower triangle (-1), upper triangle (1) and unsymmetric (0). The
    // tree routine refuses the first and the counting routine the second.
    pattern_matrix L(c, 3, 3, tridiagonal_lower(3), -1);
    pattern_matrix U(c, 3, 3, {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}}, 1);
    pattern_matrix R(c, 2, 3, {{0, 0}, {1, 1}, {0, 2}}, 0);
    std::vector<long> a(3), b(3), d(3), e(3), f(3);
    auto expect_error = [&](auto&& call, const char* text, int status) {
        // Cleared before each call, so a status left by an earlier refusal cannot satisfy the
        // check.
        c.status = 0;
        try {
            call();
            // Reached when the call returns normally; it records a failure and does not throw, so
            // the handler below is not entered.
            ADD_FAILURE() << "no error for " << text;
        } catch (const std::runtime_error& err) {
            EXPECT_NE(std::string(err.what()).find(text), std::string::npos) << err.what();
            EXPECT_EQ(c.status, status) << text;
        }
    };
    expect_error([&] { lap_chol_etree(c, &L.A, a.data()); }, "不支持对称下三角矩阵。", -4);
    expect_error([&] { lap_chol_etree<double>(c, nullptr, a.data()); }, "lap_chol_etree_impl", -4);
    expect_error([&] { lap_chol_rowcolcounts(c, &U.A, nullptr, 0, a.data(), b.data(), d.data(), e.data(), f.data()); },
                 "不支持对称上三角矩阵。", -4);
    // The matrix form is acceptable here, which leaves the null postorder as the reason for the
    // refusal.
    expect_error([&] { lap_chol_rowcolcounts(c, &L.A, nullptr, 0, a.data(), nullptr, d.data(), e.data(), f.data()); },
                 "空指针。", -4);
    expect_error([&] { lap_chol_postorder<double>(c, nullptr, 3, nullptr, b.data()); }, "lap_chol_postorder", -4);
    // fset: repeated, negative and one past the columns.
    for (std::vector<long> fset : {std::vector<long>{0, 0}, std::vector<long>{-1}, std::vector<long>{3}}) {
        // R has 3 columns, so a subset may name 0 .. 2, each once. Tree and postorder are valid
        // for two separate roots, so the subset is the one thing wrong.
        std::vector<long> parent(2, -1), post = {0, 1}, counts(2), first(2), depth(2);
        expect_error([&] { lap_chol_rowcolcounts(c, &R.A, fset.data(), fset.size(), parent.data(), post.data(),
                                                 counts.data(), first.data(), depth.data()); },
                     "fset 无效。", -4);
    }
    // Unsymmetric input leaves the symmetric entry count alone.
    c.status = 0;
    // An arbitrary value that must still be there after the call.
    c.matrix_entries = 42;
    // Two entries, one per row: for an unsymmetric matrix the analysis concerns A times its
    // transpose.
    std::vector<long> parent(2), post(2), counts(2), first(2), depth(2);
    ASSERT_TRUE(lap_chol_analyze_ordering(c, &R.A, 0, nullptr, nullptr, 0, parent.data(), post.data(), counts.data(),
                                          first.data(), depth.data()));
    EXPECT_EQ(c.matrix_entries, 42);
    EXPECT_EQ(counts, (std::vector<long>{1, 1}));  // rows 0 and 1 share no column
}

TEST(CscSymbolic, EdgeCases)
{
    auto csc = [](long m, long n, std::vector<std::pair<long, long>> e) {
        // Sorted by column as in pattern_matrix, since the loop below takes entries in column
        // order.
        std::stable_sort(e.begin(), e.end(), [](auto a, auto b) { return a.second < b.second; });
        CscMatrix<double> A(m, n, static_cast<long>(e.size()), 0);
        std::size_t q = 0;
        for (long j = 0; j < n; ++j) {
            A.p[j] = static_cast<long>(q);
            for (; q < e.size() && e[q].second == j; ++q) A.i[q] = e[q].first;
        }
        A.p[n] = static_cast<long>(q);
        return A;
    };
    // Two steps: the first call frees the arrays inside, the second the structure itself.
    auto release = [](CscSymbolic* S) {
        lap_free_symbolic<double>(S);
        delete S;
    };
    {
        CscMatrix<double> A = csc(3, 3, {{0, 0}, {1, 1}, {2, 1}});
        // Last argument 0 asks for the LU analysis, which merely estimates sizes: four times the 3
        // entries plus n = 3 gives 15 for both factors. Order 0 is the natural one, so no column
        // permutation is stored.
        CscSymbolic* S = lap_symbolic(0, &A, 0);
        EXPECT_EQ(S->q, nullptr);
        EXPECT_EQ(S->lnz, 4 * 3 + 3);
        EXPECT_EQ(S->unz, 15);
        release(S);
        // Order numbers outside the accepted range are refused for LU and for QR alike.
        EXPECT_THROW(lap_symbolic(4, &A, 0), std::runtime_error);
        EXPECT_THROW(lap_symbolic(-1, &A, 1), std::runtime_error);
    }
    {
        // No two rows share a column, so each node is its own root, each count is 1 and the row
        // permutation is the identity. m2 equal to 4 means that no row had to be added.
        CscMatrix<double> I = csc(4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
        CscSymbolic* S = lap_symbolic(0, &I, 1);
        EXPECT_EQ(std::vector<long>(S->parent, S->parent + 4), (std::vector<long>(4, -1)));
        EXPECT_EQ(std::vector<long>(S->cp, S->cp + 4), (std::vector<long>(4, 1)));
        EXPECT_EQ(std::vector<long>(S->pinv, S->pinv + 4), (std::vector<long>{0, 1, 2, 3}));
        EXPECT_EQ(std::vector<long>(S->leftmost, S->leftmost + 4), (std::vector<long>{0, 1, 2, 3}));
        EXPECT_EQ(S->unz, 4);
        EXPECT_EQ(S->lnz, 4);
        EXPECT_EQ(S->m2, 4);
        release(S);
    }
    {
        // First column empty, second full: a fictitious row.
        CscMatrix<double> A = csc(2, 2, {{0, 1}, {1, 1}});
        CscSymbolic* S = lap_symbolic(0, &A, 1);
        // Column 0 has no row to pivot on, so an extra row 2 is added and placed first. Rows 0 and
        // 1 follow at positions 1 and 2, giving the permutation {1, 2, 0}.
        EXPECT_EQ(S->m2, 3);
        EXPECT_EQ(std::vector<long>(S->pinv, S->pinv + 3), (std::vector<long>{1, 2, 0}));
        // One entry for column 0, the extra row, and two for column 1.
        EXPECT_EQ(S->lnz, 3);
        release(S);
    }
}

#ifdef ZV_LAP_ORACLE
namespace {
// Ties the library's start and finish calls to a scope, so the workspace is released even when an
// ASSERT leaves the test early.
struct Oracle {
    cholmod_common cm;
    Oracle() { cholmod_l_start(&cm); }
    ~Oracle() { cholmod_l_finish(&cm); }
};
}  // namespace

// Symmetric (either triangle, with free slots in unpacked columns) and unsymmetric random
// patterns, natural and permuted, with and without a column subset, against the oracle's
// analysis of one ordering.
TEST(CholSymbolicOracle, AnalyzeOrderingMatches)
{
    // The fixed seed makes a trial number printed with a failure reproducible.
    std::mt19937_64 rng(2026);
    Oracle o;
    lap_common<double> c;
    std::uniform_real_distribution<double> u(0, 1);
    for (int trial = 0; trial < 300; ++trial) {
        // Cycles through -1, 0 and 1, that is lower, unsymmetric and upper. The symmetric forms
        // need a square matrix, hence the choice of n below.
        const int stype = static_cast<int>(trial % 3) - 1;
        const long m = 1 + static_cast<long>(rng() % 40);
        const long n = stype ? m : 1 + static_cast<long>(rng() % 40);
        const double density = 0.02 + 0.2 * u(rng);
        std::vector<std::pair<long, long>> e;
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < m; ++i)
                if ((stype > 0 && i > j) || (stype < 0 && i < j)) {
                    continue;
                } else if (i == j ? u(rng) < 0.8 : u(rng) < density) {
                    e.push_back({i, j});
                }
        // Unpacked copy with a free slot after every column.
        lap_sparse<double> A;
        // Room for one extra slot per column. The column lengths go to nz, as the start of the
        // next column no longer marks the end of this one.
        lap_allocate_sparse(c, A, m, n, e.size() + n, 0, 0, stype, 0);
        std::size_t q = 0;
        long slot = 0;
        for (long j = 0; j < n; ++j) {
            A.p[j] = slot;
            long cnt = 0;
            while (q < e.size() && e[q].second == j) {
                A.i[slot++] = e[q++].first;
                ++cnt;
            }
            A.nz[j] = cnt;
            // Row 0 is a valid index, so code that runs up to p[j + 1] and ignores nz would see an
            // entry that does not exist and differ from the oracle.
            A.i[slot++] = 0;  // free slot: not an entry
        }
        A.p[n] = slot;
        // The oracle gets the same pattern packed, without the free slots.
        cholmod_sparse* S = cholmod_l_allocate_sparse(m, n, std::max<std::size_t>(e.size(), 1), 0, 1, stype,
                                                      CHOLMOD_PATTERN, &o.cm);
        auto* Sp = static_cast<SuiteSparse_long*>(S->p);
        auto* Si = static_cast<SuiteSparse_long*>(S->i);
        q = 0;
        for (long j = 0; j < n; ++j) {
            Sp[j] = static_cast<SuiteSparse_long>(q);
            while (q < e.size() && e[q].second == j) {
                Si[q] = e[q].first;
                ++q;
            }
        }
        Sp[n] = static_cast<SuiteSparse_long>(q);
        const bool permuted = rng() % 2;
        std::vector<long> perm(m);
        std::iota(perm.begin(), perm.end(), 0L);
        if (permuted) std::shuffle(perm.begin(), perm.end(), rng);
        std::vector<long> fset;
        // A column subset applies to the unsymmetric form alone.
        const bool subset = stype == 0 && rng() % 2;
        if (subset)
            for (long j = 0; j < n; ++j)
                if (rng() % 3) fset.push_back(j);
        // Shuffled because a subset is a set: its order must not affect the result.
        std::shuffle(fset.begin(), fset.end(), rng);
        std::vector<long> parent(m), post(m), counts(m), first(m), depth(m);
        // A null subset pointer stands for all columns.
        ASSERT_TRUE(lap_chol_analyze_ordering(c, &A, permuted ? 1 : 0, perm.data(), subset ? fset.data() : nullptr,
                                              fset.size(), parent.data(), post.data(), counts.data(), first.data(),
                                              depth.data()));
        std::vector<SuiteSparse_long> rparent(m), rpost(m), rcounts(m), rfirst(m), rlevel(m);
        std::vector<SuiteSparse_long> rperm(perm.begin(), perm.end()), rfset(fset.begin(), fset.end());
        ASSERT_TRUE(cholmod_l_analyze_ordering(S, permuted ? CHOLMOD_GIVEN : CHOLMOD_NATURAL, rperm.data(),
                                               subset ? rfset.data() : nullptr, fset.size(), rparent.data(),
                                               rpost.data(), rcounts.data(), rfirst.data(), rlevel.data(), &o.cm));
        // SuiteSparse_long need not be the same type as long, and vectors of different element
        // types do not compare.
        const auto as_long = [](const std::vector<SuiteSparse_long>& v) { return std::vector<long>(v.begin(), v.end()); };
        EXPECT_EQ(parent, as_long(rparent)) << trial;
        EXPECT_EQ(post, as_long(rpost)) << trial;
        EXPECT_EQ(counts, as_long(rcounts)) << trial;
        EXPECT_EQ(first, as_long(rfirst)) << trial;
        EXPECT_EQ(depth, as_long(rlevel)) << trial;
        // Both are sums of whole numbers held in double, so exact equality is reasonable.
        EXPECT_EQ(c.lnz, o.cm.lnz) << trial;
        EXPECT_EQ(c.flops, o.cm.fl) << trial;
        // Skipped for unsymmetric input, where the analysis leaves matrix_entries as it was.
        if (stype) {
            EXPECT_EQ(c.matrix_entries, o.cm.anz) << trial;
        }
        // The weighted postorder of the counts, as the analysis uses it.
        std::vector<long> wpost(m);
        // A result of m means that each node was placed.
        ASSERT_EQ(lap_chol_postorder(c, parent.data(), m, counts.data(), wpost.data()), m);
        std::vector<SuiteSparse_long> rwpost(m);
        ASSERT_EQ(cholmod_l_postorder(rparent.data(), m, rcounts.data(), rwpost.data(), &o.cm), m);
        EXPECT_EQ(wpost, as_long(rwpost)) << trial;
        cholmod_l_free_sparse(&S, &o.cm);
        lap_free_sparse(c, A);
    }
}
#endif

#ifdef ZV_CS_ORACLE
// The QR analysis against the compressed-column library's.
TEST(CscSymbolicOracle, QrAnalysisMatches)
{
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> u(0, 1);
    for (int trial = 0; trial < 200; ++trial) {
        const long m = 1 + static_cast<long>(rng() % 30), n = 1 + static_cast<long>(rng() % 30);
        std::vector<std::pair<long, long>> e;
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < m; ++i)
                if (u(rng) < 0.12) e.push_back({i, j});
        CscMatrix<double> A(m, n, static_cast<long>(e.size()), 0);
        std::size_t q = 0;
        for (long j = 0; j < n; ++j) {
            A.p[j] = static_cast<long>(q);
            for (; q < e.size() && e[q].second == j; ++q) A.i[q] = e[q].first;
        }
        A.p[n] = static_cast<long>(q);
        // A view that borrows the arrays of A, so both analyses read the same pattern and ref
        // needs no freeing. The braces zero the fields not set here, including the value pointer.
        cs_dl ref{};
        ref.m = m;
        ref.n = n;
        ref.nzmax = std::max<long>(A.p[n], 1);
        ref.p = A.p;
        ref.i = A.i;
        // The library's mark for compressed-column form, as opposed to triplets.
        ref.nz = -1;
        CscSymbolic* S = lap_symbolic(0, &A, 1);
        cs_dls* R = cs_dl_sqr(0, &ref, 1);
        ASSERT_NE(R, nullptr);
        EXPECT_EQ(S->m2, R->m2) << trial;
        EXPECT_EQ(S->lnz, static_cast<long>(R->lnz)) << trial;
        EXPECT_EQ(S->unz, static_cast<long>(R->unz)) << trial;
        // Compares the m real rows; positions of added rows lie beyond them.
        EXPECT_EQ(std::vector<long>(S->pinv, S->pinv + m), std::vector<long>(R->pinv, R->pinv + m)) << trial;
        EXPECT_EQ(std::vector<long>(S->parent, S->parent + n), std::vector<long>(R->parent, R->parent + n)) << trial;
        cs_dl_sfree(R);
        lap_free_symbolic<double>(S);
        delete S;
    }
}
#endif
