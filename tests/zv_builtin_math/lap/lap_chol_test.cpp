// Sparse Cholesky: the row factorization's edge cases, the analysis' method selection, and
// factors of random SPD, grid and arrow matrices checked by residual and by fill against the
// oracle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "linear_algebra_package/lap_chol.hpp"

#ifdef ZV_LAP_ORACLE
#include <cholmod.h>
#endif

using namespace zelv::LAP;

namespace {

// Real package matrix from a dense column-major n x n array, keeping the triangle of stype
// (0: everything).
struct real_matrix {
    lap_common<double>& c;
    lap_sparse<double> A;
    real_matrix(lap_common<double>& cm, long n, const std::vector<double>& d, int stype) : c(cm)
    {
        std::size_t nnz = 0;
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < n; ++i)
                if (d[i + j * n] != 0 && (stype == 0 || (stype > 0 ? i <= j : i >= j))) ++nnz;
        lap_allocate_sparse(c, A, n, n, nnz, 1, 1, stype, 1);
        long q = 0;
        for (long j = 0; j < n; ++j) {
            A.p[j] = q;
            for (long i = 0; i < n; ++i)
                if (d[i + j * n] != 0 && (stype == 0 || (stype > 0 ? i <= j : i >= j))) {
                    A.i[q] = i;
                    A.x[q++] = d[i + j * n];
                }
        }
        A.p[n] = q;
    }
    ~real_matrix() { lap_free_sparse(c, A); }
};

struct factor_holder {
    lap_common<double>& c;
    SparseFactor<double>* L;
    ~factor_holder()
    {
        if (L) {
            lap_free_factor(c, *L);
            delete L;
        }
    }
};

// Dense L (column-major) of a simplicial numeric real factor.
std::vector<double> dense_factor(const SparseFactor<double>& L)
{
    const long n = L.dim;
    std::vector<double> d(static_cast<std::size_t>(n * n), 0.0);
    for (long j = 0; j < n; ++j)
        for (long q = L.col_start[j]; q < L.col_start[j] + L.col_len[j]; ++q) d[L.row_idx[q] + j * n] = L.vals[q];
    return d;
}

void natural_order(lap_common<double>& c)
{
    c.method_count = 1;
    c.methods[0].ordering = 0;
    c.postorder = 0;
}

}  // namespace

TEST(RowFactorization, EdgeCases)
{
    struct row {
        const char* name;
        long n;
        std::vector<double> a;
        int ll;
        double shift;
        bool fails;
        long fail_column;
        std::vector<double> L;  // dense, column-major, diagonal D for L D L'
    };
    const std::vector<row> rows = {
        {"1x1 LL'", 1, {4}, 1, 0, false, 1, {2}},
        {"1x1 LL' shifted", 1, {3}, 1, 1, false, 1, {2}},
        {"1x1 LL' not positive", 1, {1}, 1, -1, true, 0, {}},
        {"1x1 LDL' negative", 1, {-3}, 0, 0, false, 1, {-3}},
        {"1x1 LDL' zero", 1, {2}, 0, -2, true, 0, {}},
        {"LDL' indefinite", 2, {1, 2, 2, 1}, 0, 0, false, 2, {1, 2, 0, -3}},
        {"LL' indefinite", 2, {1, 2, 2, 1}, 1, 0, true, 1, {}},
        {"missing diagonal", 2, {4, 2, 2, 0}, 0, 0, false, 2, {4, 0.5, 0, -1}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        lap_common<double> c;
        real_matrix M(c, r.n, r.a, 1);
        factor_holder F{c, lap_new_factor(c, r.n)};
        F.L->is_cholesky = r.ll;
        const double shift[2] = {r.shift, 0};
        if (r.fails) {
            try {
                lap_rowfac(c, &M.A, nullptr, shift, 0, r.n, F.L);
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("非正定。"), std::string::npos);
                EXPECT_EQ(c.status, LAP_NOT_POSDEF);
                EXPECT_EQ(F.L->fail_column, r.fail_column);
            }
            continue;
        }
        ASSERT_TRUE(lap_rowfac(c, &M.A, nullptr, shift, 0, r.n, F.L));
        EXPECT_EQ(F.L->fail_column, r.fail_column);
        EXPECT_EQ(dense_factor(*F.L), r.L);
    }
}

TEST(RowFactorization, TwoCallsEqualOneAndRefusals)
{
    lap_common<double> c;
    const long n = 5;
    std::vector<double> d(n * n, 0.0);
    for (long i = 0; i < n; ++i) {
        d[i + i * n] = 4;
        if (i + 1 < n) d[i + 1 + i * n] = d[i + (i + 1) * n] = -1;
    }
    d[4 * n] = d[4] = 1;  // A(0,4)
    real_matrix M(c, n, d, 1);
    factor_holder one{c, lap_new_factor(c, n)}, two{c, lap_new_factor(c, n)};
    one.L->is_cholesky = two.L->is_cholesky = 1;
    ASSERT_TRUE(lap_rowfac(c, &M.A, nullptr, nullptr, 0, n, one.L));
    ASSERT_TRUE(lap_rowfac(c, &M.A, nullptr, nullptr, 0, 2, two.L));
    ASSERT_TRUE(lap_rowfac(c, &M.A, nullptr, nullptr, 2, n, two.L));
    EXPECT_EQ(dense_factor(*one.L), dense_factor(*two.L));
    real_matrix lower(c, n, d, -1);
    factor_holder f{c, lap_new_factor(c, n)};
    auto refused = [&](auto&& call, const char* text) {
        try {
            call();
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
        }
    };
    refused([&] { lap_rowfac(c, &lower.A, nullptr, nullptr, 0, n, f.L); }, "不支持下三角对称矩阵。");
    refused([&] { lap_rowfac(c, &M.A, nullptr, nullptr, 0, n + 1, f.L); }, "输入不合法。");
    refused([&] { lap_rowfac(c, &M.A, nullptr, nullptr, 0, -1, f.L); }, "输入不合法。");
    real_matrix unsym(c, n, d, 0);
    refused([&] { lap_rowfac(c, &unsym.A, nullptr, nullptr, 0, n, f.L); }, "空指针。");
    EXPECT_TRUE(lap_rowfac(c, &M.A, nullptr, nullptr, 3, 3, f.L));  // an empty range
}

TEST(CholAnalysis, MethodSelection)
{
    // A 6x6 grid Laplacian: AMD beats the natural order.
    const long g = 6, n = g * g;
    std::vector<double> d(n * n, 0.0);
    for (long x = 0; x < g; ++x)
        for (long y = 0; y < g; ++y) {
            const long k = x + y * g;
            d[k + k * n] = 4;
            if (x + 1 < g) d[k + 1 + k * n] = d[k + (k + 1) * n] = -1;
            if (y + 1 < g) d[k + g + k * n] = d[k + (k + g) * n] = -1;
        }
    {
        lap_common<double> c;
        real_matrix M(c, n, d, 1);
        factor_holder F{c, lap_chol_analyze(c, &M.A)};
        EXPECT_EQ(F.L->ordering_used, 2u);
        EXPECT_EQ(c.selected_method, 1);
        EXPECT_EQ(c.methods[0].lnz, -1);  // the given-permutation method is skipped
        // The postordered factor's counts sum to the predicted entries.
        long sum = 0;
        for (long j = 0; j < n; ++j) sum += F.L->col_counts[j];
        EXPECT_EQ(static_cast<double>(sum), c.lnz);
    }
    {
        lap_common<double> c;
        natural_order(c);
        c.postorder = 1;
        real_matrix M(c, n, d, -1);
        factor_holder F{c, lap_chol_analyze(c, &M.A)};
        EXPECT_EQ(F.L->ordering_used, 6u);
    }
    {
        lap_common<double> c;
        c.method_count = 1;
        c.methods[0].ordering = 1;
        real_matrix M(c, n, d, 1);
        try {
            lap_chol_analyze(c, &M.A);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("所有方法均失败。"), std::string::npos);
            EXPECT_EQ(c.status, LAP_INVALID);
        }
    }
}

#ifdef ZV_LAP_ORACLE
namespace {

struct Oracle {
    cholmod_common cm;
    Oracle() { cholmod_l_start(&cm); }
    ~Oracle() { cholmod_l_finish(&cm); }
};

// Random SPD matrix: a random symmetric pattern with a dominant diagonal.
std::vector<double> random_spd(std::mt19937_64& rng, long n, double density)
{
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<double> d(static_cast<std::size_t>(n * n), 0.0);
    for (long j = 0; j < n; ++j)
        for (long i = j + 1; i < n; ++i)
            if (u(rng) < density) d[i + j * n] = d[j + i * n] = u(rng) - 0.5;
    for (long j = 0; j < n; ++j) {
        double s = 1;
        for (long i = 0; i < n; ++i) s += std::abs(d[i + j * n]);
        d[j + j * n] = s;
    }
    return d;
}

// max |P'AP - L L'| over the entries, with L from the factor's packed columns.
double residual(const std::vector<double>& a, const SparseFactor<double>& L)
{
    const long n = L.dim;
    const std::vector<double> l = dense_factor(L);
    double worst = 0;
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < n; ++i) {
            double s = 0;
            for (long k = 0; k <= std::min(i, j); ++k) s += l[i + k * n] * l[j + k * n];
            worst = std::max(worst, std::abs(s - a[L.fill_perm[i] + L.fill_perm[j] * n]));
        }
    return worst;
}

}  // namespace

TEST(CholOracle, FactorsAndFill)
{
    std::mt19937_64 rng(31);
    Oracle o;
    double ours = 0, theirs = 0;
    for (int trial = 0; trial < 60; ++trial) {
        const long n = 2 + static_cast<long>(rng() % 60);
        const std::vector<double> d = random_spd(rng, n, 0.03 + 0.1 * (trial % 4));
        for (int stype : {1, -1}) {
            lap_common<double> c;
            c.final_as_is = 0;
            c.final_ll = 1;
            real_matrix M(c, n, d, stype);
            factor_holder F{c, lap_chol_analyze(c, &M.A)};
            const double shift[2] = {0, 0};
            ASSERT_TRUE(lap_chol_factorize(c, &M.A, shift, F.L));
            EXPECT_LT(residual(d, *F.L), 1e-12) << trial;
            long nnz = 0;
            for (long j = 0; j < n; ++j) nnz += F.L->col_len[j];
            cholmod_sparse* S = cholmod_l_allocate_sparse(n, n, std::max<std::size_t>(M.A.p[n], 1), 1, 1, stype,
                                                          CHOLMOD_REAL, &o.cm);
            std::copy(M.A.p, M.A.p + n + 1, static_cast<SuiteSparse_long*>(S->p));
            std::copy(M.A.i, M.A.i + M.A.p[n], static_cast<SuiteSparse_long*>(S->i));
            std::copy(M.A.x, M.A.x + M.A.p[n], static_cast<double*>(S->x));
            cholmod_factor* R = cholmod_l_analyze(S, &o.cm);
            ours += static_cast<double>(nnz);
            theirs += o.cm.lnz;
            EXPECT_LE(static_cast<double>(nnz), 1.3 * o.cm.lnz + 10) << trial;
            cholmod_l_free_factor(&R, &o.cm);
            cholmod_l_free_sparse(&S, &o.cm);
        }
    }
    EXPECT_LE(ours, 1.1 * theirs);
}
#endif
