// The sparse LU solver object with its permutations: P*A*Q = L*U (fill-reducing column order)
// and P*A = L*U (columns kept), on random, grid, singular, rectangular and complex matrices,
// with the fill compared to an independent multifrontal LU; and a factorization whose
// allocations fail one by one.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "linear_algebra_package/lap_lu_factors.hpp"

#ifdef ZV_LU_ORACLE
#include <umfpack.h>
#endif

// The replacements below pair malloc with free; inlined, they look mismatched to the compiler.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Armed >= 0: that many more allocations succeed, the next one throws.
std::atomic<long> allocations_left{-1};

}  // namespace

// Counts down while armed and throws when the count was already 0. With allocations_left = 2, two
// requests see 2 and 1 and succeed, the third sees 0 and throws. The decrement leaves -1, so the
// counter disarms itself and later allocations succeed again.
void* operator new(std::size_t size)
{
    if (allocations_left.load() >= 0 && allocations_left.fetch_sub(1) == 0) throw std::bad_alloc();
    // malloc(0) may return null, which would look like a failure here, so a request of zero bytes
    // becomes one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace zelv::LAP;
using zelv::sparse_matrix;
using cd = std::complex<double>;

namespace {

struct Entry {
    long i, j;
    cd v;
};

template <class T> T value_of(cd v)
{
    if constexpr (std::is_same_v<T, cd>) return v;
    else return v.real();
}

// Column-sorted sparse value; repeated positions are summed.
template <class T> sparse_matrix<T>* build(long m, long n, std::vector<Entry> e)
{
    // Entries are summed in a dense m x n array, column by column, with (i, j) at i + j*m. This
    // costs m*n memory but accepts the entries in any order and leaves the rows of a column
    // sorted.
    std::vector<cd> d(static_cast<std::size_t>(m * n));
    // Marks the positions that were named, apart from their values, so entries that cancel to 0
    // still get a stored position.
    std::vector<char> set(d.size(), 0);
    for (const Entry& x : e) {
        d[static_cast<std::size_t>(x.i + x.j * m)] += x.v;
        set[static_cast<std::size_t>(x.i + x.j * m)] = 1;
    }
    long nnz = 0;
    for (char c : set) nnz += c;
    // The capacity is at least 1, so a matrix without entries still asks for a non-empty array.
    // The caller owns the returned object.
    auto* s = new sparse_matrix<T>(m, n, std::max(nnz, 1L));
    long q = 0;
    for (long j = 0; j < n; ++j) {
        s->jc()[j] = q;
        for (long i = 0; i < m; ++i)
            if (set[static_cast<std::size_t>(i + j * m)]) {
                s->ir()[q] = i;
                s->pr()[q++] = value_of<T>(d[static_cast<std::size_t>(i + j * m)]);
            }
        s->jce()[j] = q;
    }
    s->jc()[n] = q;
    return s;
}

template <class T> std::vector<cd> dense(const sparse_matrix<T>& s)
{
    std::vector<cd> d(static_cast<std::size_t>(s.rows() * s.cols()));
    for (long j = 0; j < s.cols(); ++j)
        for (long k = s.jc()[j]; k < s.jce()[j]; ++k) d[static_cast<std::size_t>(s.ir()[k] + j * s.rows())] += cd(s.pr()[k]);
    return d;
}

template <class T> long stored(const sparse_matrix<T>& s)
{
    long c = 0;
    for (long j = 0; j < s.cols(); ++j) c += s.jce()[j] - s.jc()[j];
    return c;
}

template <class T> bool ascending(const sparse_matrix<T>& s)
{
    for (long j = 0; j < s.cols(); ++j)
        for (long k = s.jc()[j] + 1; k < s.jce()[j]; ++k)
            if (s.ir()[k - 1] >= s.ir()[k]) return false;
    return true;
}

bool is_permutation(const long* p, long n)
{
    std::vector<char> seen(static_cast<std::size_t>(n), 0);
    for (long k = 0; k < n; ++k) {
        if (p[k] < 0 || p[k] >= n || seen[static_cast<std::size_t>(p[k])]) return false;
        seen[static_cast<std::size_t>(p[k])] = 1;
    }
    return true;
}

struct Checked {
    double residual = 0;  // |P*A*Q - L*U|_1 / |A|_1
    long fill = 0;        // nnz(L) + nnz(U), L's unit diagonal included
    long zero_pivots = 0;
};

// Factors with the given variant and checks their form; the residual and fill go back.
template <class T, int N> Checked factor_and_check(const sparse_matrix<T>& A)
{
    // The inner size k is the smaller dimension: the tall 60 x 40 case gives L 60 x 40 and U 40 x
    // 40, the wide 40 x 60 case gives L 40 x 40 and U 40 x 60.
    const long m = A.rows(), n = A.cols(), k = std::min(m, n);
    lu_solver<T, N> solver(A);
    solver.factorize();
    std::unique_ptr<sparse_matrix<T>> L(solver.l_to_sparse()), U(solver.u_to_sparse());
    EXPECT_EQ(L->rows(), m);
    EXPECT_EQ(L->cols(), k);
    EXPECT_EQ(U->rows(), k);
    EXPECT_EQ(U->cols(), n);
    EXPECT_TRUE(ascending(*L) && ascending(*U));
    EXPECT_TRUE(is_permutation(solver.row_perm, m));
    if (N == 1) EXPECT_TRUE(is_permutation(solver.col_perm, n));
    else EXPECT_EQ(solver.col_perm, nullptr);
    const std::vector<cd> a = dense(A), l = dense(*L), u = dense(*U);
    Checked c;
    // The shape is tested with exact equality, since the unit diagonal and the zero triangles come
    // from the structure and not from rounded arithmetic. L is indexed with m rows and U with k
    // rows.
    for (long j = 0; j < k; ++j) {
        EXPECT_EQ(l[static_cast<std::size_t>(j + j * m)], cd(1));
        for (long i = 0; i < j; ++i) EXPECT_EQ(l[static_cast<std::size_t>(i + j * m)], cd(0));
        for (long i = j + 1; i < k; ++i) EXPECT_EQ(u[static_cast<std::size_t>(i + j * k)], cd(0));
        c.zero_pivots += u[static_cast<std::size_t>(j + j * k)] == cd(0) ? 1 : 0;
    }
    double worst = 0, norm = 0;
    for (long j = 0; j < n; ++j) {
        // Both permutations list original indices by new position: entry (i, j) of L*U is compared
        // with A(row_perm[i], col_perm[j]). Without a column permutation, column j stays where it
        // is.
        const long col = N == 1 ? solver.col_perm[j] : j;
        double err = 0, size = 0;
        for (long i = 0; i < m; ++i) {
            cd lu_ij = 0;
            for (long t = 0; t < k; ++t) lu_ij += l[static_cast<std::size_t>(i + t * m)] * u[static_cast<std::size_t>(t + j * k)];
            const cd a_ij = a[static_cast<std::size_t>(solver.row_perm[i] + col * m)];
            err += std::abs(a_ij - lu_ij);
            size += std::abs(a_ij);
        }
        worst = std::max(worst, err);
        norm = std::max(norm, size);
    }
    // The floor of 1 avoids 0/0 for the zero matrix; for a matrix of norm below 1 the residual is
    // therefore an absolute error.
    c.residual = worst / std::max(norm, 1.0);
    c.fill = stored(*L) + stored(*U);
    return c;
}

std::vector<Entry> random_entries(long m, long n, double density, bool diagonal, bool complex, unsigned seed)
{
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> u(-1, 1), pick(0, 1);
    std::vector<Entry> e;
    // A kept diagonal entry is shifted by 4 into [3, 5), well above the off-diagonal range [-1,
    // 1). Where diagonal is set, positions i == j are kept whatever the draw says.
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < m; ++i)
            if (pick(g) < density || (diagonal && i == j)) e.push_back({i, j, cd(u(g) + (i == j ? 4 : 0), complex ? u(g) : 0)});
    return e;
}

// Five-point convection-diffusion on a g x g grid: unsymmetric values, symmetric pattern.
std::vector<Entry> grid_entries(long g)
{
    std::vector<Entry> e;
    for (long y = 0; y < g; ++y)
        for (long x = 0; x < g; ++x) {
            // Grid point (x, y) becomes unknown x + y*g: with g = 20, point (3, 2) is 43 and its
            // neighbours are 42, 44, 23 and 63. In an inner row the four neighbours sum to -4 and
            // cancel the diagonal 4.
            const long r = x + y * g;
            e.push_back({r, r, 4.0});
            if (x > 0) e.push_back({r, r - 1, -1.3});
            if (x + 1 < g) e.push_back({r, r + 1, -0.7});
            if (y > 0) e.push_back({r, r - g, -1.1});
            if (y + 1 < g) e.push_back({r, r + g, -0.9});
        }
    return e;
}

#ifdef ZV_LU_ORACLE
// nnz(L) + nnz(U) of the independent factorization, both diagonals included.
long oracle_fill(const sparse_matrix<double>& A)
{
    const long n = A.cols();
    std::vector<long> p(A.jc(), A.jc() + n + 1), i(A.ir(), A.ir() + p[n]);
    std::vector<double> x(A.pr(), A.pr() + p[n]);
    void *sym = nullptr, *num = nullptr;
    EXPECT_EQ(umfpack_dl_symbolic(A.rows(), n, p.data(), i.data(), x.data(), &sym, nullptr, nullptr), UMFPACK_OK);
    EXPECT_GE(umfpack_dl_numeric(p.data(), i.data(), x.data(), sym, &num, nullptr, nullptr), UMFPACK_OK);
    long lnz = 0, unz = 0, nr = 0, nc = 0, nzud = 0;
    umfpack_dl_get_lunz(&lnz, &unz, &nr, &nc, &nzud, num);
    umfpack_dl_free_symbolic(&sym);
    umfpack_dl_free_numeric(&num);
    return lnz + unz;
}
#endif

struct Case {
    const char* name;
    long m, n;
    std::vector<Entry> entries;
    long zero_pivots;  // at least this many
    double fill_ratio;  // at most this times the oracle's fill (0: not compared)
};

std::vector<Case> cases()
{
    std::vector<Entry> twin = random_entries(80, 80, 0.05, true, false, 5);
    // The loop walks a copy, because push_back on twin may move the storage that is being iterated
    // over.
    for (const Entry& e : std::vector<Entry>(twin))
        if (e.j == 3) twin.push_back({e.i, 9, e.v});  // column 9 = column 3 + what it had
    std::vector<Entry> dup;
    // Column 9 is left out here and then rebuilt as twice column 3, so the matrix has rank 79 at
    // most.
    for (const Entry& e : twin)
        if (e.j != 9) dup.push_back(e);
    for (const Entry& e : twin)
        if (e.j == 3) dup.push_back({e.i, 9, 2.0 * e.v});
    // The last case leaves row 3 and column 3 without entries, so at least one pivot must be
    // exactly zero. The sizes must match the entry lists: 400 is the square of the grid's 20.
    return {
        {"random with diagonal", 200, 200, random_entries(200, 200, 0.02, true, false, 1), 0, 1.7},
        {"random, no diagonal", 150, 150, random_entries(150, 150, 0.03, false, false, 2), 0, 1.7},
        {"grid", 400, 400, grid_entries(20), 0, 1.1},
        {"two parallel columns", 80, 80, dup, 0, 0},
        {"tall", 60, 40, random_entries(60, 40, 0.08, true, false, 3), 0, 0},
        {"wide", 40, 60, random_entries(40, 60, 0.08, true, false, 4), 0, 0},
        {"empty column and row", 6, 6, {{0, 0, 1.0}, {1, 2, 2.0}, {2, 1, 3.0}, {4, 4, 5.0}, {5, 5, 6.0}, {1, 5, 1.0}}, 1, 0},
    };
}

TEST(LapLuPermuted, ResidualFormAndFillOfBothVariants)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<sparse_matrix<double>> A(build<double>(c.m, c.n, c.entries));
        const std::vector<cd> before = dense(*A);
        const Checked four = factor_and_check<double, 1>(*A);
        const Checked three = factor_and_check<double, 2>(*A);
        EXPECT_LT(four.residual, 1e-12);
        EXPECT_LT(three.residual, 1e-12);
        EXPECT_GE(four.zero_pivots, c.zero_pivots);
        EXPECT_EQ(dense(*A), before);  // the argument is never changed
#ifdef ZV_LU_ORACLE
        if (c.fill_ratio > 0) {
            const long oracle = oracle_fill(*A);
            EXPECT_LE(static_cast<double>(four.fill), c.fill_ratio * static_cast<double>(oracle))
                << "ours " << four.fill << " oracle " << oracle;
        }
#endif
    }
}

TEST(LapLuPermuted, ComplexFactorsAreNotConjugated)
{
    // Seed 7 forces a diagonal and seed 8 does not. A conjugated factor would leave errors about
    // as large as the imaginary parts, far above the bound.
    for (unsigned seed : {7u, 8u}) {
        std::unique_ptr<sparse_matrix<cd>> A(build<cd>(120, 120, random_entries(120, 120, 0.03, seed == 7, true, seed)));
        EXPECT_LT((factor_and_check<cd, 1>(*A).residual), 1e-12);
        EXPECT_LT((factor_and_check<cd, 2>(*A).residual), 1e-12);
    }
}

// A singular 2 x 2 gives complete factors: unit L, U(1,1) = 0, L*U = P*A*Q.
TEST(LapLuPermuted, SingularMatrixHasCompleteFactors)
{
    // With all ones the second pivot is 1 - 1*1 = 0 without rounding, hence the exact comparison
    // of the residual with 0.
    std::unique_ptr<sparse_matrix<double>> A(build<double>(2, 2, {{0, 0, 1.0}, {1, 0, 1.0}, {0, 1, 1.0}, {1, 1, 1.0}}));
    const Checked c = factor_and_check<double, 1>(*A);
    EXPECT_EQ(c.residual, 0.0);
    EXPECT_EQ(c.zero_pivots, 1);
    std::unique_ptr<sparse_matrix<double>> Z(build<double>(3, 3, {}));
    const Checked z = factor_and_check<double, 1>(*Z);
    EXPECT_EQ(z.zero_pivots, 3);
    EXPECT_EQ(z.fill, 3);  // the unit diagonal of L only
}

// The arrow with its dense first row and column: the order must take them last.
TEST(LapLuPermuted, ArrowKeepsItsFill)
{
    const long n = 100;
    std::vector<Entry> e;
    // The diagonal n exceeds the sum of the other entries in each column (99 in column 0, 2 in the
    // others), so partial pivoting has no reason to swap rows.
    for (long k = 0; k < n; ++k) e.push_back({k, k, double(n)});
    for (long k = 1; k < n; ++k) {
        e.push_back({k, 0, 1.0});
        e.push_back({0, k, 2.0});
    }
    std::unique_ptr<sparse_matrix<double>> A(build<double>(n, n, e));
    const Checked c = factor_and_check<double, 1>(*A);
    EXPECT_LT(c.residual, 1e-12);
    // With the dense row and column last there is no fill-in: L and U store 100 + 99 entries each,
    // 398 in total, against the limit of 400. Taken first, they would fill the remaining 99 x 99
    // block.
    EXPECT_LE(c.fill, 4 * n);
}

// Every allocation of the factorization fails in turn: each failure raises the memory message,
// and a factorization that finishes hands back complete factors.
TEST(LapLuPermuted, FailedAllocationsRaiseTheMemoryError)
{
    std::unique_ptr<sparse_matrix<double>> A(build<double>(60, 60, random_entries(60, 60, 0.05, true, false, 9)));
    // The message and the solver are made before the counter is armed, so the count covers the
    // factorization alone.
    const std::string message = lap_translate("内存分配失败！");
    long failures = 0;
    for (long n = 0; n < 10000; ++n) {
        lu_solver<double, 1> solver(*A);
        bool failed = false;
        allocations_left = n;
        try {
            solver.factorize();
        } catch (const std::runtime_error& e) {
            allocations_left = -1;
            failed = true;
            EXPECT_EQ(e.what(), message) << "allocation " << n;
        } catch (const std::exception& e) {
            // std::bad_alloc is not a runtime_error, so one that escapes untranslated lands here
            // and fails the test.
            allocations_left = -1;
            ADD_FAILURE() << "allocation " << n << ": " << typeid(e).name() << " " << e.what();
            failed = true;
        }
        allocations_left = -1;
        if (!failed) {
            std::unique_ptr<sparse_matrix<double>> L(solver.l_to_sparse()), U(solver.u_to_sparse());
            ASSERT_TRUE(L && U);
            EXPECT_EQ(L->cols(), 60);
            EXPECT_EQ(U->cols(), 60);
            break;
        }
        ++failures;
    }
    // Guards against a test that passes because nothing was counted: failures equals the first
    // budget that sufficed, so at least 6 allocations must have gone through the replaced
    // operator.
    EXPECT_GT(failures, 5);
}

}  // namespace
