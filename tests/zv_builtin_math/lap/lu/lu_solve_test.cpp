// Solves with the multifrontal LU's factors: every system code checked against the factors it
// names (A, A.', L, L.', U, U.' with their permutations), transposed complex systems without
// conjugation, iterative refinement and its backward-error test, the statuses of the checked
// entry, and the solver object's solve.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <stdexcept>
#include <vector>

#include "lu_engine_fixture.hpp"

using namespace zelv::LAP;
using namespace lu_fixture;

namespace {

template <class T> std::vector<T> dense_of(const Csc<T>& A)
{
    std::vector<T> D(static_cast<std::size_t>(A.m * A.n), T(0));
    for (long j = 0; j < A.n; ++j)
        for (long q = A.p[static_cast<std::size_t>(j)]; q < A.p[static_cast<std::size_t>(j + 1)]; ++q)
            D[static_cast<std::size_t>(A.i[static_cast<std::size_t>(q)] + j * A.m)] += A.x[static_cast<std::size_t>(q)];
    return D;
}

// The defining equation of each system code, as op(x) - rhs; its largest magnitude relative to
// the right-hand side's.
template <class T> double code_residual(const Factor<T>& f, const Csc<T>& A, long code, const std::vector<T>& x,
                                        const std::vector<T>& b)
{
    const long n = A.n;
    const auto at = [n](long i, long j) { return static_cast<std::size_t>(i + j * n); };
    std::vector<T> Ad = dense_of(A), L(static_cast<std::size_t>(n * n), T(0)), U(L);
    // L comes by rows (Lp, Lj) and U by columns (Up, Ui), so the two loops place their indices the
    // other way round.
    for (long i = 0; i < n; ++i)
        for (long q = f.Lp[static_cast<std::size_t>(i)]; q < f.Lp[static_cast<std::size_t>(i + 1)]; ++q)
            L[at(i, f.Lj[static_cast<std::size_t>(q)])] = f.Lx[static_cast<std::size_t>(q)];
    for (long j = 0; j < n; ++j)
        for (long q = f.Up[static_cast<std::size_t>(j)]; q < f.Up[static_cast<std::size_t>(j + 1)]; ++q)
            U[at(f.Ui[static_cast<std::size_t>(q)], j)] = f.Ux[static_cast<std::size_t>(q)];
    const std::vector<long>&P = f.P, &Q = f.Q;
    // The transposed product reads M(j, i) without conjugating it, which is what separates the
    // transposed systems from conjugate-transposed ones for complex T.
    const auto mul = [&](const std::vector<T>& M, const std::vector<T>& v, bool transposed) {
        std::vector<T> r(static_cast<std::size_t>(n), T(0));
        for (long i = 0; i < n; ++i)
            for (long j = 0; j < n; ++j)
                r[static_cast<std::size_t>(i)] += (transposed ? M[at(j, i)] : M[at(i, j)]) * v[static_cast<std::size_t>(j)];
        return r;
    };
    // Gives r[i] = v[p[i]]: with p = {2, 0, 1}, the vector (a, b, c) becomes (c, a, b).
    const auto gather = [&](const std::vector<T>& v, const std::vector<long>& p) {
        std::vector<T> r(static_cast<std::size_t>(n));
        for (long i = 0; i < n; ++i) r[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(p[static_cast<std::size_t>(i)])];
        return r;
    };
    std::vector<T> lhs, rhs = b;
    // The permutation is moved to the side where a gather can do it. Code 3, P.'*L*x = b, is
    // tested as L*x = P*b, so b is gathered; code 5, L.'*P*x = b, gathers x instead. Codes 0 to 2
    // use A itself, so they also cover the scaling, while codes 3 to 14 use the factors alone.
    switch (code) {
    case 0: lhs = mul(Ad, x, false); break;
    case 1:
    case 2: lhs = mul(Ad, x, true); break;
    case 3: lhs = mul(L, x, false), rhs = gather(b, P); break;
    case 4: lhs = mul(L, x, false); break;
    case 5:
    case 6: lhs = mul(L, gather(x, P), true); break;
    case 7:
    case 8: lhs = mul(L, x, true); break;
    case 9: lhs = mul(U, gather(x, Q), false); break;
    case 10: lhs = mul(U, x, false); break;
    case 11:
    case 12: lhs = mul(U, x, true), rhs = gather(b, Q); break;
    default: lhs = mul(U, x, true); break;
    }
    double worst = 0, size = 0;
    for (long i = 0; i < n; ++i) {
        worst = std::max(worst, static_cast<double>(std::abs(lhs[static_cast<std::size_t>(i)] - rhs[static_cast<std::size_t>(i)])));
        size = std::max(size, static_cast<double>(std::abs(rhs[static_cast<std::size_t>(i)])));
    }
    return worst / std::max(size, 1e-300);
}

template <class T> std::vector<T> random_vector(long n, unsigned seed)
{
    std::mt19937 g(seed);
    std::vector<T> v(static_cast<std::size_t>(n));
    for (T& x : v) x = pick<T>(g);
    return v;
}

template <class T> long solve(Factor<T>& f, const Csc<T>& A, long code, std::vector<T>& x, const std::vector<T>& b,
                              double steps = std::nan(""))
{
    Split<T> s(A);
    R_of<T> params[lu_param_count];
    // NaN marks a parameter as not given, so only the number of refinement steps can differ from
    // the defaults; the default argument leaves that one open too.
    std::fill(params, params + lu_param_count, std::numeric_limits<R_of<T>>::quiet_NaN());
    params[lu_param::refine_steps] = static_cast<R_of<T>>(steps);
    x.assign(static_cast<std::size_t>(A.n), T(0));
    return LAP_LU_solve<T>(f.c, code, A.p.data(), A.i.data(), s.x.data(), s.zp(), x.data(), b.data(), f.N, params,
                           f.info);
}

template <class T> void every_code(const Csc<T>& A, double scale, double bound, const char* what)
{
    Factor<T> f;
    // The scale mode has to be set before go, which computes the factors that all 15 codes then
    // share.
    f.params[lu_param::scale_mode] = static_cast<R_of<T>>(scale);
    ASSERT_EQ(f.go(A), 0) << what;
    const std::vector<T> b = random_vector<T>(A.n, 3);
    for (long code = 0; code <= 14; ++code) {
        std::vector<T> x;
        EXPECT_EQ(solve(f, A, code, x, b), 0) << what << " code " << code;
        EXPECT_LT(code_residual(f, A, code, x, b), bound) << what << " code " << code << " scale " << scale;
    }
}

}  // namespace

TEST(LuSolve, EverySystemCode)
{
    for (double scale : {0.0, 1.0}) {
        every_code(random_matrix<double>(60, 60, 0.06, 2, 1), scale, 1e-10, "random");
        every_code(random_matrix<double>(50, 50, 0.2, 0, 2), scale, 1e-8, "no diagonal");
        every_code(grid(7), scale, 1e-12, "grid");
        every_code(random_matrix<cd>(50, 50, 0.06, 2, 4), scale, 1e-10, "complex");
        // The single-precision instances get 1e-3 where double gets 1e-8 or less, since float
        // carries about 7 decimal digits.
        every_code(random_matrix<float>(40, 40, 0.1, 2, 5), scale, 1e-3, "float");
        every_code(random_matrix<std::complex<float>>(40, 40, 0.1, 2, 6), scale, 1e-3, "complex float");
        // Only singletons: a permuted triangle.
        Csc<double> T{4, 4, {0, 2, 3, 5, 6}, {0, 3, 1, 1, 2, 3}, {2, 1, 3, 1, 5, 4}};
        // Columns 1 and 3 hold one row each, rows 1 and 3. With those rows gone, column 2 is left
        // with row 2 and column 0 with row 0, so the four pivots can be taken one by one without
        // any update.
        every_code(T, scale, 1e-14, "singletons");
    }
}

TEST(LuSolve, TransposedComplexSystemsAreNotConjugated)
{
    const Csc<cd> A = random_matrix<cd>(40, 40, 0.1, 1, 8);
    Factor<cd> f;
    ASSERT_EQ(f.go(A), 0);
    const std::vector<cd> b = random_vector<cd>(40, 9);
    // Each listed code is compared with its successor, so the pairs are (1, 2), (5, 6), (7, 8),
    // (11, 12) and (13, 14). Exact equality is asked for, so conjugating in one code of a pair
    // would show.
    for (long pair : {1L, 5L, 7L, 11L, 13L}) {
        std::vector<cd> x1, x2;
        ASSERT_EQ(solve(f, A, pair, x1, b), 0);
        ASSERT_EQ(solve(f, A, pair + 1, x2, b), 0);
        EXPECT_EQ(x1, x2) << pair;
    }
    std::vector<cd> x;
    solve(f, A, 1, x, b);
    // Equal answers could both be conjugated, so one is also checked against the plain transpose.
    EXPECT_LT(code_residual(f, A, 1, x, b), 1e-12);
}

TEST(LuSolve, RefinementStepsAndStatistics)
{
    // A diagonal system is solved exactly: one evaluation, no correction.
    Csc<double> D{3, 3, {0, 1, 2, 3}, {0, 1, 2}, {2, 4, 8}};
    Factor<double> f;
    ASSERT_EQ(f.go(D), 0);
    std::vector<double> x;
    ASSERT_EQ(solve(f, D, 0, x, {1, 1, 1}), 0);
    // 1/2, 1/4 and 1/8 are exact in binary, so the comparison needs no tolerance and the residual
    // is exactly 0.
    EXPECT_EQ(x, (std::vector<double>{0.5, 0.25, 0.125}));
    EXPECT_EQ(f.info[80], 0);
    EXPECT_EQ(f.info[81], 0);
    EXPECT_EQ(f.info[82], 0);
    EXPECT_EQ(f.info[2], 3);
    EXPECT_GT(f.info[84], 0);
    // No refinement asked: entries 80 and 81 stay 0, 82 and 83 are not written.
    ASSERT_EQ(solve(f, D, 0, x, {1, 1, 1}, 0), 0);
    EXPECT_EQ(f.info[80], 0);
    // The earlier solve left 0 here, so -1 shows that a call resets the entry before it starts and
    // does not keep an old result.
    EXPECT_EQ(f.info[82], -1);
    // A graded matrix: the backward error ends small with at most two corrections.
    const Csc<double> A = random_matrix<double>(80, 80, 0.05, 1e-3, 12);
    Factor<double> g;
    ASSERT_EQ(g.go(A), 0);
    const std::vector<double> b = random_vector<double>(80, 13);
    for (long code : {0L, 1L}) {
        ASSERT_EQ(solve(g, A, code, x, b), 0);
        EXPECT_LE(g.info[81], 2);
        // Entry 81 counts the corrections tried and entry 80 those counted as taken, so 80 can be
        // smaller when the last one brought too little.
        EXPECT_LE(g.info[80], g.info[81]);
        EXPECT_LT(g.info[82] + g.info[83], 1e-14);
        EXPECT_LT(code_residual(g, A, code, x, b), 1e-10);
    }
}

TEST(LuSolve, StepTestCases)
{
    // One row: beta 1, y 1, t 1, |x| 1; the residual sets omega = r / 2.
    struct Case {
        long step;
        double previous;  // omega of the previous step
        double residual;
        bool stops;
        bool restores;
        double taken;
    };
    // The second row gives omega = 1.2e-6 / 2 = 0.6e-6, more than half of 1e-6, so it stops. The
    // third gives 1.5e-6, above 1e-6, so the step is undone. The fourth gives 0.4e-6, below half,
    // so the iteration continues.
    const Case cases[] = {
        {0, 0, 0, true, false, 0},            // exact at step 0
        {1, 1e-6, 1.2e-6, true, false, 0},   // 0.6 of the previous: too little progress
        {1, 1e-6, 3e-6, true, true, 0},      // worse: the previous solution comes back
        {2, 1e-6, 0.8e-6, false, false, 2},  // 0.4 of the previous: go on
    };
    for (const Case& c : cases) {
        double omega[3] = {c.previous, c.previous, 0};
        double beta = 1, y = 1, t = 1, stats[lu_stat_count];
        // saved starts at 7 and x at 1, so the result tells which way the copy went: x = 7 after a
        // restore, saved = 1 when the iteration goes on and keeps the present solution.
        double x = 1, saved = 7, w = c.residual;
        EXPECT_EQ(LAP_LU_refine_step<double>(omega, c.step, &beta, &x, &w, &y, &t, &saved, 1, stats), c.stops);
        EXPECT_DOUBLE_EQ(omega[0], c.residual / 2);
        EXPECT_EQ(x, c.restores ? 7 : 1);
        EXPECT_EQ(saved, c.stops ? 7 : 1);
        EXPECT_EQ(stats[80], c.taken);
        EXPECT_EQ(stats[81], c.step);
        // After a restore the statistics report the error of the solution handed back, not that of
        // the rejected one; omega[0] still holds the new value.
        EXPECT_EQ(stats[82], c.restores ? c.previous : c.residual / 2);
    }
    // A NaN in the data stops at once.
    double omega[3] = {0, 0, 0}, beta = std::nan(""), y = 1, t = 1, x = 1, w = 1, saved = 0, stats[lu_stat_count];
    EXPECT_TRUE(LAP_LU_refine_step<double>(omega, 0, &beta, &x, &w, &y, &t, &saved, 1, stats));
    EXPECT_TRUE(std::isnan(stats[82]));
}

TEST(LuSolve, StatusesOfTheCheckedEntry)
{
    const Csc<double> A = grid(3);
    Factor<double> f;
    ASSERT_EQ(f.go(A), 0);
    std::vector<double> x;
    const std::vector<double> b(9, 1.0);
    Split<double> s(A);
    double stats[lu_stat_count];
    // A marker in an entry that this call does not write: it must survive, while entry 85 is set
    // to -1 even when the call fails.
    stats[86] = 42;
    EXPECT_EQ(LAP_LU_solve<double>(f.c, 0, A.p.data(), A.i.data(), s.x.data(), nullptr, x.data(), b.data(), nullptr,
                                   nullptr, stats),
              -3);
    EXPECT_EQ(stats[86], 42);
    EXPECT_EQ(stats[85], -1);
    EXPECT_EQ(solve(f, A, 15, x, b, 0), -13);
    EXPECT_EQ(solve(f, A, -1, x, b, 0), -13);
    EXPECT_EQ(LAP_LU_solve<double>(f.c, 0, nullptr, A.i.data(), s.x.data(), nullptr, x.data(), b.data(), f.N, nullptr,
                                   stats),
              -5);
    EXPECT_EQ(LAP_LU_solve<double>(f.c, 0, A.p.data(), A.i.data(), s.x.data(), nullptr, nullptr, b.data(), f.N,
                                   nullptr, stats),
              -5);
    // Non-square factors.
    Factor<double> wide;
    const Csc<double> W = random_matrix<double>(3, 5, 0.5, 1, 2);
    ASSERT_GE(wide.go(W), 0);
    std::vector<double> xw(5);
    // The temporary Split lives until the whole call has returned, so its data pointer stays valid
    // for the solve.
    EXPECT_EQ(LAP_LU_solve<double>(wide.c, 0, W.p.data(), W.i.data(), Split<double>(W).x.data(), nullptr, xw.data(),
                                   b.data(), wide.N, nullptr, stats),
              -13);
    EXPECT_EQ(stats[1], 3);
    EXPECT_EQ(stats[16], 5);
    // The workspaces go back.
    const auto index_before = f.c.index_memory.in_use, values_before = f.c.memory_in_use;
    EXPECT_EQ(solve(f, A, 0, x, b), 0);
    EXPECT_EQ(f.c.index_memory.in_use, index_before);
    EXPECT_EQ(f.c.memory_in_use, values_before);
    // Singular factors: codes with U give status 1 without refinement, codes with L only 0.
    const Csc<double> S{2, 2, {0, 2, 4}, {0, 1, 0, 1}, {1, 1, 1, 1}};
    Factor<double> g;
    g.params[lu_param::scale_mode] = 0;
    ASSERT_EQ(g.go(S), 1);
    EXPECT_EQ(solve(g, S, 0, x, {1, 2}), 1);
    EXPECT_EQ(g.info[81], 0);
    // The second pivot is 1 - 1*1 = 0 and the back substitution divides by it, which gives an
    // infinity or a NaN and no error. Code 4 uses L alone, so it does not meet this pivot.
    EXPECT_TRUE(std::isinf(x[0]) || std::isinf(x[1]) || std::isnan(x[0]) || std::isnan(x[1]));
    EXPECT_EQ(solve(g, S, 4, x, {1, 2}), 0);
    EXPECT_EQ(solve(g, S, 10, x, {1, 2}), 1);
}

TEST(LuSolve, SolverObjectSolvesItsRightHandSide)
{
    const Csc<cd> A = random_matrix<cd>(30, 30, 0.1, 2, 21);
    std::unique_ptr<zelv::sparse_matrix<cd>> V(new zelv::sparse_matrix<cd>(30, 30, static_cast<long>(A.x.size())));
    // The sparse value keeps separate start and end arrays, so both are filled from the one
    // pointer array; p[30] then closes the starts.
    for (long j = 0; j < 30; ++j) {
        V->jc()[j] = A.p[static_cast<std::size_t>(j)];
        V->jce()[j] = A.p[static_cast<std::size_t>(j + 1)];
    }
    V->jc()[30] = A.p[30];
    std::copy(A.i.begin(), A.i.end(), V->ir());
    std::copy(A.x.begin(), A.x.end(), V->pr());
    const std::vector<cd> b = random_vector<cd>(30, 22);
    lu_solver<cd, 2> s(*V);
    EXPECT_THROW(s.set_rhs(b.data(), 29), std::runtime_error);
    s.set_rhs(b.data(), 30);
    s.solve();
    // No factorize call comes before: solve makes the factors itself when there are none.
    ASSERT_NE(s.numeric, nullptr);
    const LuNumeric<cd>* first = s.numeric;
    // Copied because solution belongs to the solver and the second solve may write to it again.
    std::vector<cd> x(s.solution, s.solution + 30);
    const std::vector<cd> D = dense_of(A);
    double worst = 0;
    for (long i = 0; i < 30; ++i) {
        cd r = -b[static_cast<std::size_t>(i)];
        for (long j = 0; j < 30; ++j) r += D[static_cast<std::size_t>(i + j * 30)] * x[static_cast<std::size_t>(j)];
        worst = std::max(worst, std::abs(r));
    }
    EXPECT_LT(worst, 1e-12);
    s.solve();  // the factors are reused
    EXPECT_EQ(s.numeric, first);
    // The left-looking object holds no factors of this engine: its solution is zero.
    lu_solver<cd, 0> z(*V);
    z.set_rhs(b.data(), 30);
    z.solve();
    for (long j = 0; j < 30; ++j) EXPECT_EQ(z.solution[j], cd(0));
}
