// Solves with sparse Cholesky and L D L' factors: every selector on supernodal and simplicial,
// real and complex factors, dense and sparse right-hand sides, checked against dense products.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "linear_algebra_package/lap_chol.hpp"
#include "linear_algebra_package/lap_chol_solve.hpp"

using namespace zelv::LAP;
using cd = std::complex<double>;

namespace {

// Random sparse Hermitian (real: symmetric) positive definite n x n, dense column-major.
std::vector<cd> random_spd(long n, bool complex, unsigned seed, double density = 0.15)
{
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> u(-1, 1), p(0, 1);
    std::vector<cd> a(static_cast<std::size_t>(n * n), 0.0);
    // Only the strict lower triangle is drawn; each value is stored with its conjugate at the
    // mirrored position, which makes the matrix Hermitian. The diagonal stays zero until the next
    // loop.
    for (long j = 0; j < n; ++j)
        for (long i = j + 1; i < n; ++i)
            if (p(g) < density) {
                const cd v(u(g), complex ? u(g) : 0.0);
                a[i + j * n] = v;
                a[j + i * n] = std::conj(v);
            }
    for (long j = 0; j < n; ++j) {
        // Starting from 1 makes the diagonal exceed the summed magnitudes of the rest of its
        // column by 1, and such strict dominance guarantees positive definiteness. Off-diagonals
        // 0.5 and -0.25 give 1.75. The diagonal entry itself is still zero while the sum runs, so
        // it adds nothing.
        double s = 1;
        for (long i = 0; i < n; ++i) s += std::abs(a[i + j * n]);
        a[j + j * n] = s;
    }
    return a;
}

// The upper triangle as a package matrix of the given kind (1 real, 2 interleaved, 3 split).
struct upper_matrix {
    // Held by reference because the destructor needs it to free A, so the common must outlive this
    // object.
    lap_common<double>& c;
    lap_sparse<double> A;
    upper_matrix(lap_common<double>& cm, long n, const std::vector<cd>& d, int xtype) : c(cm)
    {
        // The count uses the same nonzero test as the fill below, so q ends exactly at the
        // allocated size.
        std::size_t nnz = 0;
        for (long j = 0; j < n; ++j)
            for (long i = 0; i <= j; ++i) nnz += d[i + j * n] != 0.0;
        lap_allocate_sparse(c, A, n, n, nnz, 1, 1, 1, xtype);
        long q = 0;
        for (long j = 0; j < n; ++j) {
            // Offsets are written as the columns are walked, and the inner loop climbs, so row
            // indices ascend within each column.
            A.p[j] = q;
            for (long i = 0; i <= j; ++i) {
                const cd v = d[i + j * n];
                if (v == 0.0) continue;
                A.i[q] = i;
                if (xtype == 1) {
                    A.x[q] = v.real();
                } else if (xtype == 2) {
                    // Interleaved storage puts both parts in x, so entry 3 takes x[6] and x[7];
                    // the split kind below keeps one index for both arrays.
                    A.x[2 * q] = v.real();
                    A.x[2 * q + 1] = v.imag();
                } else {
                    A.x[q] = v.real();
                    A.z[q] = v.imag();
                }
                ++q;
            }
        }
        A.p[n] = q;
    }
    ~upper_matrix() { lap_free_sparse(c, A); }
};

// Owns a factor made by make_factor. The contents go back through the common first and the struct
// is deleted after that, so the common has to be declared before the holder. A null L is skipped.
struct factor_holder {
    lap_common<double>& c;
    SparseFactor<double>* L = nullptr;
    ~factor_holder()
    {
        if (L) {
            lap_free_factor(c, *L);
            delete L;
        }
    }
};

enum class layout { supernodal, simplicial_ll, simplicial_ldl };

// Factor of A with the default ordering in the requested layout (left as computed).
SparseFactor<double>* make_factor(lap_common<double>& c, const lap_sparse<double>& A, layout how)
{
    // All three settings are assigned on each call and before the analysis, so no choice from an
    // earlier factor in the same common carries over.
    c.supernodal_mode = how == layout::supernodal ? 2 : 0;
    c.final_as_is = 1;
    c.final_ll = how == layout::simplicial_ll ? 1 : 0;
    SparseFactor<double>* L = lap_chol_analyze(c, &A);
    // A zero shift leaves the factor that of A itself, which the comparisons with the dense matrix
    // rely on.
    const double shift[2] = {0, 0};
    lap_chol_factorize(c, &A, shift, L);
    return L;
}

// Frees only what M points to, as M itself is a member. Results returned by lap_solve are heap
// structs and need a delete as well.
struct dense_holder {
    lap_common<double>& c;
    DenseMatrix<double> M{};
    explicit dense_holder(lap_common<double>& cm) : c(cm) {}
    ~dense_holder() { lap_free_dense(c, M); }
};

// n x k right-hand side of the given kind filled from values.
void fill_dense(lap_common<double>& c, DenseMatrix<double>& B, long n, long k, int xtype, const std::vector<cd>& v)
{
    // The leading dimension equals n, so the single index q = i + j * n addresses both v and B
    // without gaps between columns.
    lap_allocate_dense(c, B, n, k, n, xtype);
    for (long q = 0; q < n * k; ++q) {
        if (xtype == 1) {
            B.x[q] = v[q].real();
        } else if (xtype == 2) {
            B.x[2 * q] = v[q].real();
            B.x[2 * q + 1] = v[q].imag();
        } else {
            B.x[q] = v[q].real();
            B.z[q] = v[q].imag();
        }
    }
}

// Reads entry q of any of the three kinds as a complex number. The flat index is right only where
// the leading dimension equals the row count.
cd entry(const DenseMatrix<double>& X, long q)
{
    if (X.xtype == 1) return X.x[q];
    if (X.xtype == 2) return {X.x[2 * q], X.x[2 * q + 1]};
    return {X.x[q], X.z[q]};
}

// max |A X - B| / (|A| |X| + |B|), entrywise infinity norms.
double residual(const std::vector<cd>& a, long n, const DenseMatrix<double>& X, const std::vector<cd>& b, long k)
{
    double worst = 0, an = 0, xn = 0, bn = 0;
    for (cd v : a) an = std::max(an, std::abs(v));
    for (long q = 0; q < n * k; ++q) {
        xn = std::max(xn, std::abs(entry(X, q)));
        bn = std::max(bn, std::abs(b[q]));
    }
    for (long j = 0; j < k; ++j)
        for (long i = 0; i < n; ++i) {
            cd s = 0;
            for (long t = 0; t < n; ++t) s += a[i + t * n] * entry(X, t + j * n);
            worst = std::max(worst, std::abs(s - b[i + j * n]));
        }
    // A row of A X sums n terms of at most an * xn each, so the denominator bounds the sizes being
    // subtracted. With n = 60, an = 5, xn = 0.2 and bn = 1 it is 61, and a limit of 1e-12 allows
    // an error of 6.1e-11.
    return worst / (an * xn * n + bn);
}

// The generator is seeded on each call, so the same seed gives the same values and a failing case
// can be repeated.
std::vector<cd> random_rhs(long n, long k, bool complex, unsigned seed)
{
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<cd> b(static_cast<std::size_t>(n * k));
    for (cd& v : b) v = cd(u(g), complex ? u(g) : 0.0);
    return b;
}

const char* layout_name(layout l)
{
    return l == layout::supernodal ? "supernodal" : l == layout::simplicial_ll ? "simplicial LL'" : "simplicial LDL'";
}

}  // namespace

// Solves each table row at three sizes, with 1 x 1 as the smallest, and judges the result by its
// residual, so no reference solution is needed.
TEST(SolveDriver, WholeSystemOnEveryLayoutAndKind)
{
    struct row {
        layout how;
        int a_kind;  // factor kind follows the matrix
        int b_kind;
        long k;
    };
    // The column counts run from 1 to 6 to exercise different groupings of right-hand sides. Split
    // matrices (kind 3) appear only with the simplicial layouts.
    const std::vector<row> rows = {
        {layout::supernodal, 1, 1, 1},        {layout::supernodal, 1, 1, 3},       {layout::supernodal, 1, 3, 2},
        {layout::supernodal, 2, 1, 1},        {layout::supernodal, 2, 3, 3},       {layout::simplicial_ll, 1, 1, 1},
        {layout::simplicial_ll, 1, 1, 6},     {layout::simplicial_ll, 1, 2, 2},    {layout::simplicial_ll, 2, 3, 1},
        {layout::simplicial_ll, 3, 3, 2},     {layout::simplicial_ldl, 1, 1, 5},   {layout::simplicial_ldl, 1, 3, 2},
        {layout::simplicial_ldl, 2, 1, 2},    {layout::simplicial_ldl, 3, 3, 3},   {layout::simplicial_ldl, 3, 2, 1},
        {layout::simplicial_ldl, 1, 1, 3},    {layout::simplicial_ll, 1, 1, 4},
    };
    unsigned seed = 1;
    for (const row& r : rows)
        for (long n : {1L, 7L, 60L}) {
            SCOPED_TRACE(std::string(layout_name(r.how)) + " kinds " + std::to_string(r.a_kind) + "/" +
                         std::to_string(r.b_kind) + " k " + std::to_string(r.k) + " n " + std::to_string(n));
            // Declared first so that it is destroyed last: A, F and B all refer to it in their
            // destructors.
            lap_common<double> c;
            // The seed advances twice per case, so the matrix and the right-hand side come from
            // different streams. The first case uses 2 and 3.
            const auto a = random_spd(n, r.a_kind != 1, ++seed);
            upper_matrix A(c, n, a, r.a_kind);
            factor_holder F{c, make_factor(c, A.A, r.how)};
            // Without this check a factor left in another layout would still pass the residual
            // test, and the row would cover the wrong kernels.
            ASSERT_EQ(F.L->is_supernodal != 0, r.how == layout::supernodal);
            const auto b = random_rhs(n, r.k, r.b_kind != 1, ++seed);
            dense_holder B{c};
            fill_dense(c, B.M, n, r.k, r.b_kind, b);
            std::unique_ptr<DenseMatrix<double>> X(lap_solve(c, system_whole, F.L, &B.M));
            ASSERT_TRUE(X);
            // The solution is real only if factor and right-hand side both are. Every other
            // pairing gives a split result, even for an interleaved B.
            EXPECT_EQ(X->xtype, r.a_kind == 1 && r.b_kind == 1 ? 1 : 3);
            EXPECT_LT(residual(a, n, *X, b, r.k), 1e-12);
            // Releases the arrays; the unique_ptr then deletes only the struct.
            lap_free_dense(c, *X);
        }
}

// The parts put together give the whole solve: P' (L')^-1 D^-1 L^-1 P b.
TEST(SolveDriver, PartsComposeToTheWholeSolve)
{
    for (layout how : {layout::supernodal, layout::simplicial_ll, layout::simplicial_ldl})
        for (int kind : {1, 2}) {
            SCOPED_TRACE(std::string(layout_name(how)) + " kind " + std::to_string(kind));
            lap_common<double> c;
            const long n = 40;
            const auto a = random_spd(n, kind == 2, 77);
            upper_matrix A(c, n, a, kind);
            factor_holder F{c, make_factor(c, A.A, how)};
            ASSERT_NE(F.L->ordering_used, 0u);
            const auto b = random_rhs(n, 2, kind == 2, 5);
            dense_holder B{c};
            // The complex right-hand side is split, the same kind the solves return, so each
            // step's output has the kind of the first input.
            fill_dense(c, B.M, n, 2, kind == 2 ? 3 : 1, b);
            // Solves one system and consumes its input, so chained calls leave only the last
            // result to free. B is exempt because several chains start from it.
            auto step = [&](std::uint32_t sys, DenseMatrix<double>* in) {
                DenseMatrix<double>* out = lap_solve(c, sys, F.L, in);
                if (in != &B.M) {
                    lap_free_dense(c, *in);
                    delete in;
                }
                return out;
            };
            DenseMatrix<double>* X = step(system_perm, &B.M);
            // The order is fixed: after P b come L, D and L', and the permutation is undone last.
            // For an LL' factor the diagonal step must leave the values unchanged for the chain to
            // match.
            for (std::uint32_t sys : {system_lower, system_diag, system_upper, system_perm_inverse}) X = step(sys, X);
            std::unique_ptr<DenseMatrix<double>> whole(lap_solve(c, system_whole, F.L, &B.M));
            double worst = 0;
            for (long q = 0; q < 2 * n; ++q) worst = std::max(worst, std::abs(entry(*X, q) - entry(*whole, q)));
            EXPECT_LT(worst, 1e-12);
            // L D and D L' pieces of the same product.
            DenseMatrix<double>* Y = step(system_lower_diag, step(system_perm, &B.M));
            // Y has already had L and D removed in one solve, so only L' remains. Z below splits
            // the work the other way, with D and L' together.
            Y = step(system_upper, Y);
            Y = step(system_perm_inverse, Y);
            DenseMatrix<double>* Z = step(system_lower, step(system_perm, &B.M));
            Z = step(system_diag_upper, Z);
            Z = step(system_perm_inverse, Z);
            double w2 = 0, w3 = 0;
            for (long q = 0; q < 2 * n; ++q) {
                w2 = std::max(w2, std::abs(entry(*Y, q) - entry(*whole, q)));
                w3 = std::max(w3, std::abs(entry(*Z, q) - entry(*whole, q)));
            }
            EXPECT_LT(w2, 1e-12);
            EXPECT_LT(w3, 1e-12);
            // The contents of all four are freed here, but the struct of whole belongs to its
            // unique_ptr, so only X, Y and Z are deleted by hand.
            for (DenseMatrix<double>* M : {X, Y, Z, whole.get()}) lap_free_dense(c, *M);
            delete X;
            delete Y;
            delete Z;
        }
}

// Solves five columns together and then each alone, to show that grouping columns does not change
// a column's answer.
TEST(SolveDriver, FiveColumnsInBlocksMatchOneAtATime)
{
    for (layout how : {layout::simplicial_ll, layout::simplicial_ldl, layout::supernodal}) {
        SCOPED_TRACE(layout_name(how));
        lap_common<double> c;
        const long n = 30;
        const auto a = random_spd(n, false, 9);
        upper_matrix A(c, n, a, 1);
        factor_holder F{c, make_factor(c, A.A, how)};
        const auto b = random_rhs(n, 5, false, 10);
        dense_holder B{c};
        fill_dense(c, B.M, n, 5, 1, b);
        std::unique_ptr<DenseMatrix<double>> X(lap_solve(c, system_whole, F.L, &B.M));
        for (long j = 0; j < 5; ++j) {
            dense_holder Bj{c};
            // Copies column j out of the packed array: with n = 30, column 2 is entries 60 to 89.
            fill_dense(c, Bj.M, n, 1, 1, std::vector<cd>(b.begin() + j * n, b.begin() + (j + 1) * n));
            std::unique_ptr<DenseMatrix<double>> Xj(lap_solve(c, system_whole, F.L, &Bj.M));
            // The simplicial kernels do the same operations per column; the supernodal solves
            // switch from level-2 to level-3 BLAS, which may round differently.
            for (long i = 0; i < n; ++i) {
                if (how == layout::supernodal) EXPECT_NEAR(Xj->x[i], X->x[i + j * n], 1e-14) << j << " " << i;
                else EXPECT_EQ(Xj->x[i], X->x[i + j * n]) << "column " << j << " row " << i;
            }
            lap_free_dense(c, *Xj);
        }
        lap_free_dense(c, *X);
    }
}

// Only the rows that can be nonzero are solved and listed; every row left out is zero in the full
// solve. The whole solve reaches the descendants of b's reach as well (the backward sweep), a
// lower solve only the reach itself.
TEST(SolveDriver, SparseRightHandSideSolvesOnlyItsRows)
{
    // Two independent tridiagonal blocks (rows 0-5 and 6-11); b touches the first only.
    const long n = 12;
    // A diagonal of 4 against at most two off-diagonals of -1 keeps the matrix positive definite.
    // Skipping i = 5 removes the link between rows 5 and 6, which is what separates the blocks.
    std::vector<cd> a(n * n, 0.0);
    for (long i = 0; i < n; ++i) {
        a[i + i * n] = 4;
        if (i + 1 < n && i != 5) a[i + 1 + i * n] = a[i + (i + 1) * n] = -1;
    }
    for (layout how : {layout::supernodal, layout::simplicial_ldl, layout::simplicial_ll})
        for (std::uint32_t sys : {system_whole, system_factors, system_lower, system_upper, system_diag, system_perm}) {
            SCOPED_TRACE(std::string(layout_name(how)) + " system " + std::to_string(sys));
            lap_common<double> c;
            upper_matrix A(c, n, a, 1);
            factor_holder F{c, make_factor(c, A.A, how)};
            std::vector<cd> b(n, 0.0);
            b[2] = 1;
            b[3] = -2;
            dense_holder B{c};
            fill_dense(c, B.M, n, 1, 1, b);
            lap_sparse<double> bp;
            lap_allocate_sparse(c, bp, n, 1, 2, 1, 1, 0, 0);
            // The pattern lists row 3 before row 2, so the solve has to cope with unsorted
            // indices. It names the two rows where b is nonzero.
            bp.i[0] = 3;
            bp.i[1] = 2;
            bp.p[1] = 2;
            DenseMatrix<double> X, W, E;
            // Starts null and is filled in by the solve; the list then belongs to the test, which
            // frees its contents and deletes it below.
            lap_sparse<double>* xp = nullptr;
            lap_allocate_dense(c, X, n, 1, n, 1);
            for (long i = 0; i < n; ++i) X.x[i] = -99;  // rows left out stay as they were
            ASSERT_EQ(lap_solve_into(c, sys, F.L, &B.M, &bp, X, &xp, W, E), 1);
            // Even a factor requested as supernodal must be simplicial after this call. The full
            // solve below therefore runs on the same converted factor.
            EXPECT_FALSE(F.L->is_supernodal);
            ASSERT_TRUE(xp);
            std::vector<bool> listed(n, false);
            for (long t = 0; t < xp->p[1]; ++t) {
                EXPECT_FALSE(listed[xp->i[t]]) << "row listed twice";
                listed[xp->i[t]] = true;
            }
            std::unique_ptr<DenseMatrix<double>> full(lap_solve(c, sys, F.L, &B.M));
            long count = 0;
            for (long i = 0; i < n; ++i) {
                count += listed[i];
                if (listed[i]) {
                    EXPECT_NEAR(X.x[i], full->x[i], 1e-14) << i;
                } else {
                    // An unlisted row must be exactly zero in the full solve, and the -99 must
                    // survive in X, which proves the row was not written at all.
                    EXPECT_EQ(full->x[i], 0.0) << i;
                    EXPECT_EQ(X.x[i], -99) << i;
                }
                if (i >= 6) {
                    EXPECT_FALSE(listed[i]) << i;
                }
            }
            // The forward sweep climbs from b's rows to the root of the first block's elimination
            // tree and the backward sweep comes down to all its descendants, so all six rows are
            // listed. The other systems may list fewer, so their count is not fixed.
            if (sys == system_whole || sys == system_factors) {
                EXPECT_EQ(count, 6);
            }
            lap_free_dense(c, *full);
            lap_free_dense(c, X);
            lap_free_dense(c, W);
            lap_free_dense(c, E);
            lap_free_sparse(c, *xp);
            delete xp;
            lap_free_sparse(c, bp);
        }
}

TEST(SolveDriver, Refusals)
{
    lap_common<double> c;
    const long n = 5;
    const auto a = random_spd(n, false, 3);
    upper_matrix A(c, n, a, 1);
    factor_holder F{c, make_factor(c, A.A, layout::simplicial_ldl)};
    dense_holder B{c};
    fill_dense(c, B.M, n, 1, 1, random_rhs(n, 1, false, 4));
    dense_holder Short{c};
    fill_dense(c, Short.M, n - 1, 1, 1, random_rhs(n - 1, 1, false, 4));
    // Returns the text of the error, or an empty string if the call succeeds. No message is found
    // in an empty string, so a missing refusal fails the checks below.
    auto message = [&](auto&& call) -> std::string {
        try {
            call();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    };
    const std::string bad = message([&] { lap_solve(c, 9, F.L, &B.M); });
    EXPECT_NE(bad.find("方程组无解。"), std::string::npos) << bad;
    EXPECT_EQ(c.status, LAP_INVALID);
    const std::string dims = message([&] { lap_solve(c, system_whole, F.L, &Short.M); });
    EXPECT_NE(dims.find("矩阵维度不匹配。"), std::string::npos) << dims;
    // The type is spelled out because nullptr offers nothing to deduce it from.
    const std::string null = message([&] { lap_solve<double>(c, system_whole, nullptr, &B.M); });
    EXPECT_NE(null.find("空指针。"), std::string::npos) << null;
    // The supernodal solves refuse a simplicial factor and a short workspace.
    DenseMatrix<double> X, E;
    lap_allocate_dense(c, X, n, 1, n, 1);
    lap_allocate_dense(c, E, 1, 1, 1, 1);
    const std::string layout_msg = message([&] { lap_super_forward_solve(c, F.L, &X, &E); });
    EXPECT_NE(layout_msg.find("非超节点形式。"), std::string::npos) << layout_msg;
    lap_free_dense(c, X);
    lap_free_dense(c, E);
}

// Tries a workspace one entry short and then one of exactly the required size, so a bound that is
// off by one in either direction shows up in the forward sweep.
TEST(SupernodalSolve, WorkspaceBoundIsExact)
{
    lap_common<double> c;
    const long n = 50;
    const auto a = random_spd(n, false, 21, 0.3);
    upper_matrix A(c, n, a, 1);
    factor_holder F{c, make_factor(c, A.A, layout::supernodal)};
    // With no rows below any supernode the bound would be 0 and the short workspace would get size
    // -1.
    ASSERT_GT(F.L->max_below_rows, 0);
    const long k = 3;
    DenseMatrix<double> X, E;
    lap_allocate_dense(c, X, n, k, n, 1);
    for (long q = 0; q < n * k; ++q) X.x[q] = 1;
    // One entry below the bound. If max_below_rows were 10, three columns would need 30 entries,
    // so 29 must be refused.
    lap_allocate_dense(c, E, k * F.L->max_below_rows - 1, 1, k * F.L->max_below_rows - 1, 1);
    for (bool forward : {true, false}) {
        try {
            if (forward) lap_super_forward_solve(c, F.L, &X, &E);
            else lap_super_backward_solve(c, F.L, &X, &E);
            ADD_FAILURE() << "short workspace accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(forward ? "工作区空间不足。" : "工作区 E 空间不足。"), std::string::npos)
                << e.what();
        }
    }
    // The old arrays are released before E is allocated again, since the same struct is reused.
    lap_free_dense(c, E);
    lap_allocate_dense(c, E, k * F.L->max_below_rows, 1, k * F.L->max_below_rows, 1);
    EXPECT_NO_THROW(lap_super_forward_solve(c, F.L, &X, &E));
    lap_free_dense(c, X);
    lap_free_dense(c, E);
}
