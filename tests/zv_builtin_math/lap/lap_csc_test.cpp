// The compressed-column matrix: ownership, filtering, addition, products, permutations, graph
// searches and triangular solves on small fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "linear_algebra_package/lap_csc_dm.hpp"

using namespace zelv::LAP;
using cd = std::complex<double>;

namespace {

// Column-major dense m x n array of a matrix (duplicates summed).
template <class T> std::vector<T> dense_of(const CscMatrix<T>& A)
{
    // The index row + column * m matches the literal vectors in the tests. A matrix whose x is
    // null contributes 1 per stored entry, so patterns can be compared too.
    std::vector<T> d(static_cast<std::size_t>(A.m * A.n), T(0));
    for (long j = 0; j < A.n; ++j)
        for (long k = A.p[j]; k < A.p[j + 1]; ++k) d[A.i[k] + j * A.m] += A.x ? A.x[k] : T(1);
    return d;
}

// A matrix given column by column as (row, value) lists, in the given storage order.
template <class T> CscMatrix<T> columns(long m, const std::vector<std::vector<std::pair<long, T>>>& cols)
{
    // The entries are counted first because the constructor fixes the size of i and x, and the
    // loop below writes without a capacity check.
    long nnz = 0;
    for (const auto& c : cols) nnz += static_cast<long>(c.size());
    CscMatrix<T> A(m, static_cast<long>(cols.size()), nnz, 1);
    long q = 0;
    for (std::size_t j = 0; j < cols.size(); ++j) {
        A.p[j] = q;
        for (const auto& e : cols[j]) {
            A.i[q] = e.first;
            A.x[q++] = e.second;
        }
    }
    // This closes the last column. For two columns of 2 and 1 entries, p becomes 0, 2, 3.
    A.p[cols.size()] = q;
    return A;
}

// The rows come back in storage order, not sorted, so a test can pin the order in which an
// operation leaves its entries.
std::vector<long> rows_of(const CscMatrix<double>& A, long j)
{
    return std::vector<long>(A.i + A.p[j], A.i + A.p[j + 1]);
}

// Returns the exception text, or "no error" when nothing is thrown, so a call that wrongly
// succeeds fails the comparison. The lambdas passed in delete the call's result, which keeps that
// case from leaking.
template <class F> std::string message_of(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(CscMatrix, ConstructorsHoldAtLeastOneSlotAndMovesLeaveAnEmptyMatrix)
{
    // A requested capacity of zero or below is raised to one zeroed slot, so i[0] and x[0] can be
    // read even in an empty matrix.
    for (long cap : {0L, -3L}) {
        CscMatrix<double> A(2, 3, cap, 1);
        EXPECT_EQ(A.nzmax, 1);
        EXPECT_EQ(A.i[0], 0);
        EXPECT_EQ(A.x[0], 0.0);
        EXPECT_EQ(A.nz, -1);
    }
    CscMatrix<double> pattern(2, 2, 4, 0);
    EXPECT_EQ(pattern.x, nullptr);
    // Reading the source after the move is deliberate: p must be null and nzmax 0, or two objects
    // would release the same arrays.
    CscMatrix<double> moved(std::move(pattern));
    EXPECT_EQ(moved.x, nullptr);
    EXPECT_EQ(pattern.p, nullptr);
    EXPECT_EQ(pattern.nzmax, 0);

    // A borrowed array is never released; a copy owns fresh arrays.
    long p[3] = {0, 1, 2};
    long i[2] = {1, 0};
    double x[2] = {5, 6};
    {
        // The view wraps stack arrays, which must not be freed. The scope ends before x and i are
        // read again, so both destructors have run by then, and the 9 written to the copy must not
        // have reached x[0].
        CscMatrix<double> view(2, 2, 2, 1, p, i, x, 0, 0, 0);
        CscMatrix<double> copy(view);
        EXPECT_NE(copy.i, i);
        EXPECT_EQ(copy.owns_i, 1);
        copy.x[0] = 9;
    }
    EXPECT_EQ(x[0], 5);
    EXPECT_EQ(i[0], 1);
}

TEST(CscMatrix, DenseConstructorDropsZerosAndTrims)
{
    // Read by columns this is (1, 0), (-0.0, 2), (0, NaN). Negative zero equals zero and is
    // dropped, while NaN differs from zero and stays, leaving three entries.
    const double d[6] = {1, 0, -0.0, 2, 0, std::nan("")};
    CscMatrix<double> A(d, 2, 3);
    EXPECT_EQ(A.p[3], 3);
    EXPECT_EQ(A.nzmax, 3);
    EXPECT_EQ(rows_of(A, 1), (std::vector<long>{1}));
    EXPECT_TRUE(std::isnan(A.x[2]));
}

TEST(CscMatrix, DropZerosRemovesExactZerosOnly)
{
    // A complex entry goes when both parts are zero, whatever their sign. The value (0, 1)
    // survives through its imaginary part.
    CscMatrix<cd> A = columns<cd>(3, {{{0, cd(0, 0)}, {1, cd(0, 1)}, {2, cd(-0.0, 0)}}});
    EXPECT_EQ(A.drop_zeros(), 1);
    EXPECT_EQ(A.i[0], 1);
    EXPECT_EQ(A.x[0], cd(0, 1));
    // Dropping the last entry still leaves one slot, so nzmax is 1 although the count is 0.
    CscMatrix<double> R = columns<double>(2, {{{0, -0.0}, {1, 0.0}}});
    EXPECT_EQ(R.drop_zeros(), 0);
    EXPECT_EQ(R.nzmax, 1);
    EXPECT_EQ(R.p[1], 0);
    // Without values every entry is kept.
    CscMatrix<double> P(2, 1, 2, 0);
    P.p[1] = 2;
    P.i[1] = 1;
    EXPECT_EQ(P.drop_zeros(), 2);
}

TEST(CscMatrix, OffDiagonalFilterKeepsColumnOrder)
{
    CscMatrix<double> A = columns<double>(3, {{{2, 1}, {0, 2}, {1, 3}}, {{1, 4}, {0, 5}, {2, 6}}, {{0, 7}, {2, 8}, {1, 9}}});
    // The predicate gets row, column, value and a caller pointer, which is null here. Survivors
    // close up without being sorted: column 0 stores rows 2, 0, 1 and must end as 2, 1.
    const long kept = A.keep_entries([](long r, long c, const double&, void*) { return r != c; }, nullptr);
    EXPECT_EQ(kept, 6);
    EXPECT_EQ(rows_of(A, 0), (std::vector<long>{2, 1}));
    EXPECT_EQ(rows_of(A, 1), (std::vector<long>{0, 2}));
    EXPECT_EQ(rows_of(A, 2), (std::vector<long>{0, 1}));
}

TEST(CscMatrix, TransposeSortsAndConjugatesOnlyWhenAsked)
{
    // Row 0 is stored second in both columns, yet column 0 of the transpose must list rows 0 and 1
    // in ascending order.
    CscMatrix<cd> A = columns<cd>(3, {{{2, cd(1, 1)}, {0, cd(2, 0)}}, {{1, cd(3, 0)}, {0, cd(1, 2)}}});
    // The argument 1 asks for values and 0 for the pattern alone, hence the null x of P. The entry
    // (1, 2) keeps its sign in T and becomes (1, -2) in H.
    std::unique_ptr<CscMatrix<cd>> T(A.transpose(1)), H(A.ctranspose(1)), P(A.transpose(0));
    EXPECT_EQ(T->m, 2);
    EXPECT_EQ(T->n, 3);
    EXPECT_EQ(std::vector<long>(T->i + T->p[0], T->i + T->p[1]), (std::vector<long>{0, 1}));
    EXPECT_EQ(T->x[1], cd(1, 2));
    EXPECT_EQ(H->x[1], cd(1, -2));
    EXPECT_EQ(P->x, nullptr);
}

TEST(CscMatrix, ColumnViewsBorrowTheColumn)
{
    CscMatrix<double> A = columns<double>(3, {{{0, 1}, {1, 2}, {2, 3}}, {}});
    // The views point into A's own arrays, so A has to outlive them; it is declared first and
    // therefore destroyed last. With 1 as second argument the view starts at the second stored
    // entry and holds the values 2 and 3.
    std::unique_ptr<CscMatrix<double>> all(A.column_view(0, 0)), below(A.column_view(0, 1)), empty(A.column_view(1, 0));
    EXPECT_EQ(all->p[1], 3);
    EXPECT_EQ(all->i, A.i);
    EXPECT_EQ(below->p[1], 2);
    EXPECT_EQ(below->x[0], 2);
    EXPECT_EQ(empty->p[1], 0);
}

TEST(CscMatrix, AddFormsMatchTheDenseSum)
{
    // 2 x 3 operand; B as matrix, column, row and scalar, with cancellations.
    CscMatrix<double> A = columns<double>(2, {{{1, 2}, {0, 1}}, {}, {{0, 3}}});
    struct Case {
        CscMatrix<double> B;
        std::vector<double> want;  // 2*A - B spread over A's shape
    };
    std::vector<Case> cases;
    // Doubling A gives 2, 4, 0, 0, 6, 0 by columns. Subtracting 2 at (0,0) and 6 at (0,2) cancels
    // two entries, which must vanish from storage as well as read as zero.
    cases.push_back({columns<double>(2, {{{0, 2}}, {{1, 1}}, {{0, 6}}}), {0, 4, 0, -1, 0, 0}});
    // A column operand is repeated across the columns: 2 is taken from row 0 of all three, so even
    // the empty middle column gains -2.
    cases.push_back({columns<double>(2, {{{0, 2}}}), {0, 4, -2, 0, 4, 0}});
    // A row operand gives one number per column. The 4 is taken from both rows of column 0, and
    // the stored 0 for column 2 must not create an entry there.
    cases.push_back({columns<double>(1, {{{0, 4}}, {}, {{0, 0}}}), {-2, 0, 0, 0, 6, 0}});
    // A scalar reaches every position, so positions A does not store become -2, and the one where
    // 2*1 meets 2 cancels.
    cases.push_back({columns<double>(1, {{{0, 2}}}), {0, 2, -2, -2, 4, -2}});
    // A 1 x 1 operand with nothing stored acts as zero, leaving 2*A. The check for stored zeros
    // below skips this case.
    cases.push_back({columns<double>(1, {{}}), {2, 4, 0, 0, 6, 0}});
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::unique_ptr<CscMatrix<double>> Z(A.Add(cases[c].B, 2.0, -1.0));
        EXPECT_EQ(dense_of(*Z), cases[c].want) << "case " << c;
        for (long k = 0; k < Z->p[Z->n]; ++k)
            if (c != 4) {
                EXPECT_NE(Z->x[k], 0.0) << "case " << c;
            }
    }
    // Full cancellation leaves no entries but keeps one slot allocated.
    std::unique_ptr<CscMatrix<double>> none(A.Add(A, 1.0, -1.0));
    EXPECT_EQ(none->p[none->n], 0);
    EXPECT_EQ(none->nzmax, 1);
    // A 3 x 3 operand fits none of the four accepted shapes next to a 2 x 3 matrix, so the call
    // must throw.
    CscMatrix<double> wrong(3, 3, 0, 1);
    EXPECT_EQ(message_of([&] { delete A.Add(wrong, 1.0, 1.0); }),
              "Add函数只支持A为矩阵、B为标量、列向量、行向量、矩阵的情况。检查矩阵维度是否一致！");
}

TEST(CscMatrix, SparseAddLetsTheLargerOperandLead)
{
    CscMatrix<double> s = columns<double>(1, {{{0, 1}}});
    CscMatrix<double> A = columns<double>(3, {{{0, 1}}, {}, {}});
    // The scalar comes first, yet the result takes the 3 x 3 shape. Adding 1 everywhere turns the
    // single stored 1 into 2 and the other eight positions into 1.
    std::unique_ptr<CscMatrix<double>> Z(sp_add(s, A));
    EXPECT_EQ(dense_of(*Z), (std::vector<double>{2, 1, 1, 1, 1, 1, 1, 1, 1}));
    CscMatrix<double> B(2, 4, 0, 1), C(3, 4, 0, 1);
    EXPECT_THROW(delete sp_add(C, B), std::invalid_argument);
    // Sparse plus dense with broadcasting, and the refusals of empty operands.
    const double d[3] = {1, 2, 3};
    // The 3 x 1 dense operand is repeated over the three columns, so just the first position
    // differs, 1 + 1 = 2. The result is a plain array from new[], which is why it is held and
    // deleted as one.
    std::unique_ptr<double[]> R(sp_add(A, d, 3, 1));
    EXPECT_EQ(std::vector<double>(R.get(), R.get() + 9), (std::vector<double>{2, 2, 3, 1, 2, 3, 1, 2, 3}));
    CscMatrix<double> e(0, 0, 0, 1);
    // An empty dense operand and an empty sparse operand are refused with different texts, so the
    // two messages must not be merged.
    EXPECT_EQ(message_of([&] { delete[] sp_add(s, d, 0, 0); }), "sp_add: 发生了错误！");
    EXPECT_EQ(message_of([&] { delete[] sp_add(e, d, 1, 1); }), "sp_add: 出现了错误！");
}

TEST(CscMatrix, SymmetryTestIsExact)
{
    struct Case {
        CscMatrix<cd> A;
        bool symmetric;
    };
    std::vector<Case> cases;
    // asymmetric_nnz gives true for a matrix equal to its conjugate transpose: 2+i against 2-i
    // passes, while two equal values 2+i, the next case, do not.
    cases.push_back({columns<cd>(2, {{{0, 1}, {1, cd(2, 1)}}, {{0, cd(2, -1)}}}), true});
    cases.push_back({columns<cd>(2, {{{0, 1}, {1, cd(2, 1)}}, {{0, cd(2, 1)}}}), false});
    // A diagonal entry must equal its own conjugate, so 1+i fails. NaN fails as well because it
    // compares unequal to itself, and a matrix with no entries passes.
    cases.push_back({columns<cd>(2, {{{0, cd(1, 1)}}, {}}), false});
    cases.push_back({columns<cd>(2, {{{0, cd(std::nan(""), 0)}}, {}}), false});
    cases.push_back({CscMatrix<cd>(3, 3, 0, 1), true});
    for (std::size_t c = 0; c < cases.size(); ++c) EXPECT_EQ(cases[c].A.asymmetric_nnz(), cases[c].symmetric) << c;
    EXPECT_THROW(CscMatrix<cd>(2, 3, 0, 1).asymmetric_nnz(), std::invalid_argument);
}

TEST(CscMatrix, ProductKeepsCancelledSumsAndScansInOrder)
{
    CscMatrix<double> row = columns<double>(1, {{{0, 1}}, {{0, 1}}});
    CscMatrix<double> col = columns<double>(2, {{{0, 1}, {1, -1}}});
    // The sum 1*1 + 1*(-1) is zero but stays as a stored entry. Unlike addition, the general
    // product does not filter its result.
    std::unique_ptr<CscMatrix<double>> R(row.Mul(col));
    ASSERT_EQ(R->p[1], 1);
    EXPECT_EQ(R->x[0], 0.0);

    // Rows of a column appear as the scan first meets them.
    CscMatrix<double> A = columns<double>(3, {{{2, 1}}, {{0, 1}, {1, 1}}});
    CscMatrix<double> B = columns<double>(2, {{{1, 1}, {0, 1}}});
    // B's column names row 1 first, so A's column 1 brings in rows 0 and 1, and then column 0 adds
    // row 2. Walking A's columns in their own order would give 2, 0, 1.
    std::unique_ptr<CscMatrix<double>> P(A.Mul(B));
    EXPECT_EQ(rows_of(*P, 0), (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(P->nzmax, 3);

    CscMatrix<double> a23(2, 3, 0, 1);
    EXPECT_EQ(message_of([&] { delete a23.Mul(a23); }), "A的列数与B的行数不相等！");
    EXPECT_THROW(delete a23.Mul(a23), std::runtime_error);
    // The inner sizes agree at 0 here, so the dimension check passes, and the refusal carries a
    // different message.
    CscMatrix<double> e30(3, 0, 0, 1), e04(0, 4, 0, 1);
    EXPECT_EQ(message_of([&] { delete e30.Mul(e04); }), "Mul: 发生了错误！");

    // Scalar operands: a missing entry gives an empty product, a stored 0 keeps 0*Inf.
    CscMatrix<double> none(1, 1, 0, 1), zero = columns<double>(1, {{{0, 0.0}}});
    CscMatrix<double> big = columns<double>(3, {{{0, 1}, {1, HUGE_VAL}}, {}, {}, {}});
    // For the stored 0, 0*1 gives zero and is dropped, while 0*Inf gives NaN and is kept, so one
    // entry remains whichever side the scalar is on. The empty scalar yields a 3 x 4 result
    // without entries.
    std::unique_ptr<CscMatrix<double>> Z0(none.Mul(big)), Z1(zero.Mul(big)), Z2(big.Mul(zero));
    EXPECT_EQ(Z0->m, 3);
    EXPECT_EQ(Z0->n, 4);
    EXPECT_EQ(Z0->p[4], 0);
    ASSERT_EQ(Z1->p[4], 1);
    EXPECT_TRUE(std::isnan(Z1->x[0]));
    EXPECT_EQ(Z2->p[4], 1);

    // Without values the pattern is still complete.
    CscMatrix<double> pat(3, 2, 3, 0);
    // Three items suffice for both arrays: p has n + 1 = 3 pointers and A stores three entries. B
    // has values, but one operand without them makes the product a pattern.
    std::copy_n(A.p, 3, pat.p);
    std::copy_n(A.i, 3, pat.i);
    std::unique_ptr<CscMatrix<double>> PP(pat.Mul(B));
    EXPECT_EQ(PP->x, nullptr);
    EXPECT_EQ(PP->p[1], 3);
}

TEST(CscMatrix, DenseProductsAndTheirRefusals)
{
    CscMatrix<double> A = columns<double>(2, {{{0, 1}, {1, 2}}, {{1, 3}}});
    const double B[4] = {1, 2, 3, 4};
    // B holds the columns (1, 2) and (3, 4). The first column of A*B is 1 and 2*1 + 3*2 = 8; the
    // first column of B*A is 1*1 + 3*2 = 7 and 2*1 + 4*2 = 10.
    std::unique_ptr<double[]> R(sp_mul(A, B, 2, 2)), L(sp_mul(B, A, 2, 2));
    EXPECT_EQ(std::vector<double>(R.get(), R.get() + 4), (std::vector<double>{1, 8, 3, 18}));
    EXPECT_EQ(std::vector<double>(L.get(), L.get() + 4), (std::vector<double>{7, 10, 9, 12}));
    const double zero = 0;
    CscMatrix<double> inf = columns<double>(2, {{{0, HUGE_VAL}}, {}});
    // A zero dense scalar yields 0 even against Inf, unlike the sparse scalar product, where a
    // stored 0 gives NaN.
    std::unique_ptr<double[]> Z(sp_mul(inf, &zero, 1, 1));
    EXPECT_EQ(Z[0], 0.0);
    CscMatrix<double> e(0, 0, 0, 1);
    // An empty matrix times a 1 x 1 array is accepted; the test passes if this line does not
    // throw. The same matrix against a 2 x 2 array is refused.
    std::unique_ptr<double[]> E(sp_mul(e, B, 1, 1));
    EXPECT_EQ(message_of([&] { delete[] sp_mul(e, B, 2, 2); }), "sp_mul: 发生了错误！");
    EXPECT_EQ(message_of([&] { delete[] sp_mul(A, B, 1, 4); }), "A的列数与B的行数不相等！");
    EXPECT_EQ(message_of([&] { delete[] sp_mul(B, A, 4, 1); }), "维度不兼容！");
}

TEST(CscMatrix, PermutationsAndPostorders)
{
    CscMatrix<double> A = columns<double>(3, {{{0, 1}, {1, 2}, {2, 3}}, {{1, 4}}});
    const long pinv[3] = {2, 1, 0}, q[2] = {1, 0};
    // pinv sends old row r to new row pinv[r], while q[k] names the old column that becomes column
    // k. Old column 0 lands in column 1 with its rows 0, 1, 2 turned into 2, 1, 0; storage order
    // is kept, so rows may end up descending.
    std::unique_ptr<CscMatrix<double>> Z(A.permute(pinv, q, 1));
    EXPECT_EQ(rows_of(*Z, 0), (std::vector<long>{1}));
    EXPECT_EQ(rows_of(*Z, 1), (std::vector<long>{2, 1, 0}));
    EXPECT_EQ(Z->x[1], 1);

    const long p[3] = {2, 0, 1};
    // The inverse satisfies inv[p[k]] = k: p[0] = 2 gives inv[2] = 0. A null permutation comes
    // back as null.
    std::unique_ptr<long[]> inv(lap_inverse_perm(p, 3));
    EXPECT_EQ(std::vector<long>(inv.get(), inv.get() + 3), (std::vector<long>{1, 2, 0}));
    EXPECT_EQ(lap_inverse_perm(nullptr, 3), nullptr);

    struct Case {
        std::vector<long> parent, post;
    };
    // A parent of -1 marks a root. Children precede their parent, and both roots and siblings are
    // taken in ascending order: in the first case root 2 stands alone, then 0 and 1 come before
    // their parent 3.
    const Case cases[] = {
        {{3, 3, -1, -1}, {2, 0, 1, 3}},
        {{1, 2, 3, -1}, {0, 1, 2, 3}},
        {{-1, -1, -1}, {0, 1, 2}},
        {{2, 2, -1, 2}, {0, 1, 3, 2}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // For the empty forest data() may be null. The compared range then has length zero, so the
        // result pointer is not read.
        std::unique_ptr<long[]> post(lap_postorder(c.parent.data(), static_cast<long>(c.parent.size())));
        EXPECT_EQ(std::vector<long>(post.get(), post.get() + c.post.size()), c.post);
    }
    EXPECT_EQ(lap_postorder(nullptr, 3), nullptr);
    long head = -1;
    EXPECT_THROW(lap_tdfs(0, 0, &head, nullptr, nullptr, nullptr), std::invalid_argument);
}

TEST(CscMatrix, RandomPermutationsFollowTheSeed)
{
    // Seed -1 gives the reversed order and seed 0 gives null instead of an array, so callers must
    // be ready for a null permutation.
    std::unique_ptr<long[]> rev(lap_random_perm(5, -1));
    EXPECT_EQ(std::vector<long>(rev.get(), rev.get() + 5), (std::vector<long>{4, 3, 2, 1, 0}));
    EXPECT_EQ(lap_random_perm(5, 0), nullptr);
    // Seeds 7 and 2^32 + 7 must agree, so the upper bits of the seed have no effect here. The
    // shift needs a 64-bit long.
    std::unique_ptr<long[]> a(lap_random_perm(8, 7)), b(lap_random_perm(8, (1L << 32) + 7));
    EXPECT_EQ(std::vector<long>(a.get(), a.get() + 8), std::vector<long>(b.get(), b.get() + 8));
    // Sorting shows that each index occurs once without tying the test to one shuffle.
    std::vector<long> sorted(a.get(), a.get() + 8);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<long>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(CscMatrix, SearchesMarkAndReachRestores)
{
    // Chain 0 -> 1 -> 2.
    CscMatrix<double> G = columns<double>(3, {{{1, 1}}, {{2, 1}}, {}});
    long xi[6], ps[3];
    // The search fills xi downward from the given top 3 and returns the new top. Node 2 finishes
    // first and lands in xi[2], node 0 last in xi[0], so nodes stand before those they lead to.
    EXPECT_EQ(lap_dfs(0, &G, 3, xi, ps, static_cast<const long*>(nullptr)), 0);
    EXPECT_EQ(std::vector<long>(xi, xi + 3), (std::vector<long>{0, 1, 2}));
    // Visited nodes are marked by making their column pointer negative, and lap_dfs leaves the
    // marks in place. G cannot be searched again, so H is built afresh.
    EXPECT_LT(G.p[0], 0);
    const long none[3] = {-1, -1, -1};
    CscMatrix<double> H = columns<double>(3, {{{1, 1}}, {{2, 1}}, {}});
    // With no column behind node 0 its edges are not followed: one slot is used and the top moves
    // from 3 to 2.
    EXPECT_EQ(lap_dfs(0, &H, 3, xi, ps, none), 2);
    EXPECT_EQ(xi[2], 0);
    EXPECT_THROW(lap_dfs(0, &H, 3, nullptr, ps, none), std::runtime_error);

    // Lower L: column 0 rows 0, 2; column 1 rows 1, 2; column 2 row 2; b in rows 0 then 1.
    CscMatrix<double> L = columns<double>(3, {{{0, 1}, {2, 1}}, {{1, 1}, {2, 1}}, {{2, 1}}});
    CscMatrix<double> b = columns<double>(3, {{{0, 1}, {1, 1}}});
    const std::vector<long> before(L.p, L.p + 4);
    // Starting at row 0 puts 2 and then 0 at the end of xi; row 1 is placed in front, giving 1, 0,
    // 2. Unlike lap_dfs, reach must undo its marks, or L would stay damaged.
    EXPECT_EQ(L.reach(b, 0, xi, nullptr), 0);
    EXPECT_EQ(std::vector<long>(xi, xi + 3), (std::vector<long>{1, 0, 2}));
    EXPECT_EQ(std::vector<long>(L.p, L.p + 4), before);
    CscMatrix<double> empty(3, 1, 0, 1);
    // A top equal to n means that nothing was reached.
    EXPECT_EQ(L.reach(empty, 0, xi, nullptr), 3);
    // The solution keeps the order of reach instead of sorted rows. Row 2 gets 0 - 1 - 1 = -2.
    std::unique_ptr<CscMatrix<double>> x(L.lower_solve(b));
    EXPECT_EQ(rows_of(*x, 0), (std::vector<long>{1, 0, 2}));
    EXPECT_EQ(dense_of(*x), (std::vector<double>{1, 1, -2}));
}

TEST(CscMatrix, SparseSolveArguments)
{
    CscMatrix<double> L = columns<double>(2, {{{0, 2}, {1, 1}}, {{1, 1}}});
    CscMatrix<double> b = columns<double>(2, {{{1, 3}, {0, 4}}});
    long xi[4];
    double v[2];
    // Every row maps to no column: nothing is divided, the pattern is b's rows reversed.
    const long none[2] = {-1, -1};
    // A division by the diagonal would show as 4/2 = 2 in v[0]. The value 4 proves that b was just
    // scattered into v.
    EXPECT_EQ(L.sparse_triangular_solve(b, 0, xi, v, none, 1), 0);
    EXPECT_EQ(std::vector<long>(xi, xi + 2), (std::vector<long>{0, 1}));
    EXPECT_EQ(v[0], 4);
    EXPECT_EQ(v[1], 3);
    EXPECT_EQ(message_of([&] { L.sparse_triangular_solve(b, 0, nullptr, v, nullptr, 1); }), "xi与x不能为空！");
    // Another lo is refused before anything is touched.
    const std::vector<long> before(L.p, L.p + 3);
    // A search would flip column pointers, so the comparison with the earlier copy shows that the
    // lo check runs before it.
    EXPECT_EQ(message_of([&] { L.sparse_triangular_solve(b, 0, xi, v, nullptr, 2); }), "lo的取值应当为0或1");
    EXPECT_EQ(std::vector<long>(L.p, L.p + 3), before);

    CscMatrix<double> tall(3, 1, 0, 1);
    // The two solvers refuse a size mismatch with different exception types and slightly different
    // texts; neither type derives from the other, so a handler for one misses the other.
    EXPECT_EQ(message_of([&] { delete L.lower_solve(tall); }), "L的列与B的行不相等！");
    EXPECT_THROW(delete L.lower_solve(tall), std::runtime_error);
    EXPECT_THROW(delete L.upper_solve(tall), std::invalid_argument);
    EXPECT_EQ(message_of([&] { delete L.upper_solve(tall); }), "L的列数与B的行数不相等！");
    CscMatrix<double> nocol(2, 0, 0, 1), e0(0, 0, 0, 1), e01(0, 1, 0, 1);
    // A right-hand side without columns still gives a result with a readable p[1], set to 0.
    std::unique_ptr<CscMatrix<double>> r0(L.lower_solve(nocol)), r1(e0.lower_solve(e01));
    EXPECT_EQ(r0->p[1], 0);
    EXPECT_EQ(r1->m, 0);
    EXPECT_EQ(r1->p[1], 0);
}

TEST(CscMatrix, DenseSolvesByTheirResidual)
{
    // Lower with unsorted off-diagonal entries, upper with the diagonal last.
    CscMatrix<cd> L = columns<cd>(3, {{{0, cd(2, 1)}, {2, 3}, {1, cd(0, -1)}}, {{1, 4}, {2, 1}}, {{2, cd(1, 1)}}});
    CscMatrix<cd> U = columns<cd>(3, {{{0, 3}}, {{0, cd(1, 2)}, {1, 2}}, {{1, -1}, {0, 5}, {2, cd(0, 2)}}});
    const std::vector<cd> b = {cd(1, 2), cd(-3, 0), cd(0.5, 4)};
    struct Case {
        const CscMatrix<cd>* G;
        // A pointer to member lets one loop drive all four solvers.
        bool (CscMatrix<cd>::*solve)(cd*) const;
        bool transpose;
    };
    const Case cases[] = {
        {&L, &CscMatrix<cd>::lower_solve_inplace, false},
        {&L, &CscMatrix<cd>::lower_transpose_solve_inplace, true},
        {&U, &CscMatrix<cd>::upper_solve_inplace, false},
        {&U, &CscMatrix<cd>::upper_transpose_solve_inplace, true},
    };
    for (const Case& c : cases) {
        // The solvers overwrite their argument, so each case starts from a fresh copy of b, which
        // is needed again for the residual.
        std::vector<cd> x = b;
        EXPECT_TRUE((c.G->*c.solve)(x.data()));
        const std::vector<cd> d = dense_of(*c.G);
        for (long r = 0; r < 3; ++r) {
            cd s = 0;
            // For a transposed solve the factor is read as G(k, r), without conjugation, so this
            // residual would also expose a solver that conjugates.
            for (long k = 0; k < 3; ++k) s += (c.transpose ? d[k + r * 3] : d[r + k * 3]) * x[k];
            EXPECT_LT(std::abs(s - b[r]), 1e-12);
        }
        EXPECT_THROW((c.G->*c.solve)(nullptr), std::invalid_argument);
    }
    // The transposed solve does not conjugate.
    CscMatrix<cd> one = columns<cd>(1, {{{0, cd(0, 2)}}});
    cd x = 4;
    // Solving 2i * x = 4 gives -2i; a conjugated pivot would give +2i.
    one.lower_transpose_solve_inplace(&x);
    EXPECT_EQ(x, cd(0, -2));
    // A zero pivot gives Inf without an error.
    CscMatrix<double> z = columns<double>(1, {{{0, 0.0}}});
    double y = 1;
    z.lower_solve_inplace(&y);
    EXPECT_TRUE(std::isinf(y));
}

TEST(CscMatrix, MatchingAndComponents)
{
    // Anti-diagonal: the matching pairs column 0 with row 1.
    CscMatrix<double> A = columns<double>(2, {{{1, 1}}, {{0, 1}}});
    // The result has one entry per row followed by one per column. The first half gives the column
    // matched to each row, the second the row matched to each column.
    EXPECT_EQ(lap_maxtrans(A, 0), (std::vector<long>{1, 0, 1, 0}));
    // A column without entries stays unmatched.
    CscMatrix<double> B = columns<double>(2, {{{0, 1}, {1, 1}}, {}});
    const std::vector<long> mb = lap_maxtrans(B, 0);
    // Index 3 is column 1, as the two row entries come first; -1 stands for unmatched.
    EXPECT_EQ(mb[3], -1);

    // Cycle 0 -> 1 -> 0 and a single node 2 reached from 1.
    CscMatrix<double> C = columns<double>(3, {{{1, 1}}, {{0, 1}, {2, 1}}, {}});
    const std::vector<long> before(C.p, C.p + 4);
    auto scc = lap_scc(C);
    EXPECT_EQ(std::vector<long>(C.p, C.p + 4), before);
    ASSERT_EQ(scc->nb, 2);
    std::vector<std::vector<long>> blocks;
    // Block b occupies positions r[b] to r[b + 1] - 1 of the permutation. The blocks are sorted
    // afterwards because their order is not part of the check, but nodes inside a block are
    // compared as they come.
    for (long b = 0; b < scc->nb; ++b) blocks.emplace_back(scc->p.begin() + scc->r[b], scc->p.begin() + scc->r[b + 1]);
    std::sort(blocks.begin(), blocks.end());
    EXPECT_EQ(blocks, (std::vector<std::vector<long>>{{0, 1}, {2}}));

    long p[2] = {7, 7}, rr[5] = {0, 0, 0, 0, 0};
    const long wi[2] = {1, 3};
    // Neither flag in wi selects its row, so p keeps its 7s and the boundary after group 2 stays
    // equal to rr[2], which is 0.
    lap_dm_collect_unmatched(2, wi, p, rr, 2);
    EXPECT_EQ(rr[3], 0);
    EXPECT_EQ(p[0], 7);

    EXPECT_THROW(DmDecomposition(-1, 0), std::invalid_argument);
    CscMatrix<double> norows(0, 3, 0, 1);
    EXPECT_EQ(message_of([&] { lap_dmperm(norows, 0); }), "置换出错。");
}

TEST(CscMatrix, DecompositionOfACoarseExample)
{
    // 3 x 4: columns 2 and 3 compete for row 2; row 0 only meets column 0.
    CscMatrix<double> A = columns<double>(3, {{{0, 1}, {1, 1}}, {{1, 1}}, {{2, 1}}, {{2, 1}}});
    auto D = lap_dmperm(A, 0);
    // Every boundary array runs from 0 to the size and never decreases.
    EXPECT_EQ(D->cc[0], 0);
    EXPECT_EQ(D->cc[4], 4);
    EXPECT_EQ(D->rr[0], 0);
    EXPECT_EQ(D->rr[4], 3);
    EXPECT_EQ(D->r[D->nb], 3);
    EXPECT_EQ(D->s[D->nb], 4);
    // Columns 3 (unmatched) and 2 with row 2 are under-determined; rows and columns 0 and 1
    // form the square part, two blocks of one.
    EXPECT_EQ((std::vector<long>(D->cc, D->cc + 5)), (std::vector<long>{0, 1, 2, 4, 4}));
    EXPECT_EQ((std::vector<long>(D->rr, D->rr + 5)), (std::vector<long>{0, 1, 3, 3, 3}));
    // The under-determined part counts as one block. The square part splits in two because column
    // 1 meets just row 1, so columns 0 and 1 form no cycle.
    EXPECT_EQ(D->nb, 3);
    // Sorted copies prove that p and q are permutations and leave the order within blocks open.
    std::vector<long> q = D->q, p = D->p;
    std::sort(q.begin(), q.end());
    std::sort(p.begin(), p.end());
    EXPECT_EQ(q, (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(p, (std::vector<long>{0, 1, 2}));
}

TEST(CscMatrix, PatternOperandsCountAsOnes)
{
    CscMatrix<double> s(1, 1, 1, 0);
    s.p[1] = 1;
    CscMatrix<double> row(1, 2, 2, 0);
    row.p[1] = 1;
    row.p[2] = 2;
    CscMatrix<double> A = columns<double>(2, {{{0, 3}}, {{1, 4}}});
    // The row pattern acts as (1, 1) and the scalar pattern as 1. Both add 1 to every position of
    // diag(3, 4), so the two sums are equal.
    std::unique_ptr<CscMatrix<double>> P(s.Mul(A)), Q(A.Mul(s)), Z(A.Add(row, 1.0, 1.0)), W(A.Add(s, 1.0, 1.0));
    EXPECT_EQ(dense_of(*P), (std::vector<double>{3, 0, 0, 4}));
    EXPECT_EQ(dense_of(*Q), (std::vector<double>{3, 0, 0, 4}));
    EXPECT_EQ(dense_of(*Z), (std::vector<double>{4, 1, 1, 5}));
    EXPECT_EQ(dense_of(*W), (std::vector<double>{4, 1, 1, 5}));
    const double d[2] = {1, 2};
    std::unique_ptr<double[]> R(sp_mul(row, d, 2, 1)), S(sp_add(row, d, 1, 2));
    EXPECT_EQ(R[0], 3);
    EXPECT_EQ(S[1], 3);
}

TEST(CscMatrix, ReallocationKeepsEntriesAndTrimsToTheStoredCount)
{
    CscMatrix<double> A = columns<double>(3, {{{0, 1}, {2, 2}}});
    long* const same = A.i;
    // Asking for the current capacity must not move the arrays, so pointers into them stay valid.
    A.reallocate(A.nzmax);
    EXPECT_EQ(A.i, same);
    A.reallocate(5);
    EXPECT_EQ(A.nzmax, 5);
    EXPECT_EQ((std::vector<long>(A.i, A.i + 5)), (std::vector<long>{0, 2, 0, 0, 0}));
    EXPECT_EQ(A.x[1], 2);
    EXPECT_EQ(A.x[4], 0);
    // Zero means trim to the stored count, here 2. For a matrix with no entries the trim stops at
    // one slot.
    A.reallocate(0);
    EXPECT_EQ(A.nzmax, 2);
    CscMatrix<double> E(2, 2, 4, 1);
    E.reallocate(0);
    EXPECT_EQ(E.nzmax, 1);
    E.reset(3, 1, 0, 0);
    EXPECT_EQ(E.m, 3);
    EXPECT_EQ(E.x, nullptr);
}

TEST(CscMatrix, ReachSearchesEachNodeOnce)
{
    // b repeats row 0 and names row 1, which row 0 already reaches.
    CscMatrix<double> L = columns<double>(3, {{{0, 1}, {1, 1}}, {{1, 1}, {2, 1}}, {{2, 1}}});
    CscMatrix<double> b = columns<double>(3, {{{0, 1}, {1, 1}, {0, 1}}});
    long xi[6];
    // Row 0 finds all three nodes, so the later entries 1 and 0 are already marked and skipped.
    // Listing a node twice would push the top below 0, outside xi.
    const long top = L.reach(b, 0, xi, nullptr);
    EXPECT_EQ(top, 0);
    EXPECT_EQ((std::vector<long>(xi, xi + 3)), (std::vector<long>{0, 1, 2}));
    // A node without a column is listed and leads nowhere.
    const long pinv[3] = {0, -1, 2};
    // Node 1 is listed but its edge to node 2 is not followed, so two nodes remain and the top is
    // 1. This call also relies on the previous one having restored L's pointers.
    EXPECT_EQ(L.reach(b, 0, xi, pinv), 1);
    EXPECT_EQ((std::vector<long>(xi + 1, xi + 3)), (std::vector<long>{0, 1}));
}
