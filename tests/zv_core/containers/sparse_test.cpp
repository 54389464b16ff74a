// Sparse storage, element access, assembly and conversion.

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

using namespace zelv;

namespace {

// Copies n elements so that raw arrays can be compared as vectors; n may be 0, which gives an
// empty vector.
template <class T>
std::vector<T> to_vec(T const* p, long n)
{
    return std::vector<T>(p, p + n);
}

// Column j starts at jc[j], its entries end at jce[j], and the slots from there to jc[j + 1] are
// free. ir and pr are compared over all nzmax slots, so the contents of free slots are checked
// too.
template <class T>
void expect_layout(sparse_matrix<T> const& m, std::vector<long> jc, std::vector<long> jce, std::vector<long> ir,
                   std::vector<T> pr)
{
    EXPECT_EQ(to_vec(m.jc(), m.cols() + 1), jc);
    EXPECT_EQ(to_vec(m.jce(), m.cols()), jce);
    EXPECT_EQ(to_vec(m.ir(), m.nzmax()), ir);
    EXPECT_EQ(to_vec(m.pr(), m.nzmax()), pr);
}

using dt = triplet<double>;

struct AssemblyCase {
    const char* what;
    // Each triplet is value, column, row, in that order: {1, 0, 5} puts a 1 in row 5 of column 0.
    std::vector<dt> entries;
    long rows, cols;
    // The resulting size may exceed the requested one, because a triplet outside it enlarges the
    // matrix.
    long out_rows, out_cols;
    std::vector<long> jc, ir;
    std::vector<double> pr;
};

}  // namespace

TEST(SparseAssembly, TripletsMergeDuplicatesAndSortRows)
{
    // Zero triplets are dropped before merging, yet a sum that cancels, such as 5 and -5, stays
    // stored as 0. In the last case column 1 receives row 2 twice (1 + 10 = 11) and row 0 once, so
    // it ends up as rows 0, 2 with values 2, 11, and jc is 0, 1, 3.
    const AssemblyCase cases[] = {
        {"duplicates summed", {{1, 0, 0}, {2, 0, 0}}, 1, 1, 1, 1, {0, 1}, {0}, {3}},
        {"cancelled sum stays stored", {{5, 0, 0}, {-5, 0, 0}}, 1, 1, 1, 1, {0, 1}, {0}, {0}},
        {"zero then value", {{0, 0, 0}, {4, 0, 0}}, 1, 1, 1, 1, {0, 1}, {0}, {4}},
        {"value then zero", {{4, 0, 0}, {0, 0, 0}}, 1, 1, 1, 1, {0, 1}, {0}, {4}},
        {"negative zero dropped", {{-0.0, 0, 0}}, 1, 1, 1, 1, {0, 0}, {}, {}},
        {"triplet enlarges the size", {{1, 0, 5}}, 2, 2, 6, 2, {0, 1, 1}, {5}, {1}},
        {"empty list keeps the size", {}, 3, 4, 3, 4, {0, 0, 0, 0, 0}, {}, {}},
        {"negative size without triplets", {}, -1, -1, 0, 0, {0}, {}, {}},
        {"rows ordered", {{3, 0, 3}, {1, 0, 1}, {2, 0, 2}}, 4, 1, 4, 1, {0, 3}, {1, 2, 3}, {1, 2, 3}},
        {"columns and duplicates",
         {{1, 1, 2}, {7, 0, 1}, {2, 1, 0}, {10, 1, 2}},
         3,
         2,
         3,
         2,
         {0, 1, 3},
         {1, 0, 2},
         {7, 2, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sparse_matrix<double> m(c.entries, c.rows, c.cols);
        EXPECT_EQ(m.rows(), c.out_rows);
        EXPECT_EQ(m.cols(), c.out_cols);
        EXPECT_EQ(to_vec(m.jc(), m.cols() + 1), c.jc);
        EXPECT_EQ(to_vec(m.ir(), m.nzmax()), c.ir);
        EXPECT_EQ(to_vec(m.pr(), m.nzmax()), c.pr);
        EXPECT_EQ(m.nnz(), static_cast<long>(c.ir.size()));
        // Assembly leaves no spare slots, neither for merged duplicates nor for dropped zeros.
        EXPECT_EQ(m.nzmax(), m.nnz());
    }
}

TEST(SparseAssembly, NaNEntriesStayNaN)
{
    // NaN does not compare equal to zero, so it survives the zero test, and adding 1 to it in the
    // merge leaves NaN.
    sparse_matrix<double> m({{std::nan(""), 0, 0}, {1, 0, 0}}, 1, 1);
    ASSERT_EQ(m.nnz(), 1);
    EXPECT_TRUE(std::isnan(m.get_value(0, 0)));
}

TEST(SparseAssembly, ComplexAndLogicalZeroTests)
{
    using cd = std::complex<double>;
    // A complex value is zero when both parts compare equal to zero, which includes -0.0. A NaN or
    // nonzero part on either side keeps the entry.
    sparse_matrix<cd> z({{cd(0, -0.0), 0, 0}}, 1, 1);
    EXPECT_EQ(z.nnz(), 0);
    sparse_matrix<cd> n({{cd(std::nan(""), 0), 0, 0}, {cd(0, 1), 0, 1}}, 2, 1);
    EXPECT_EQ(n.nnz(), 2);

    // Two true entries merge into a single true, and false counts as the zero that is dropped.
    sparse_matrix<bool> t({{true, 0, 0}, {true, 0, 0}, {false, 1, 0}}, 1, 2);
    EXPECT_EQ(t.nnz(), 1);
    EXPECT_TRUE(t.get_value(0, 0));
    EXPECT_EQ(t.pr()[0], true);
}

TEST(SparseAssembly, NegativeTripletIndexIsRejected)
{
    // Enlarging works for indices that are too big; a negative row or column has no place to go
    // and throws.
    EXPECT_THROW(sparse_matrix<double>({{1, 0, -1}}, 2, 2), std::invalid_argument);
    EXPECT_THROW(sparse_matrix<double>({{1, -3, 0}}, 2, 2), std::invalid_argument);
}

TEST(SparseStorage, ConstructorsAndShape)
{
    sparse_matrix<double> e;
    EXPECT_EQ(e.rows(), 0);
    EXPECT_EQ(e.cols(), 0);
    EXPECT_EQ(e.nnz(), 0);
    EXPECT_EQ(e.nzmax(), 0);
    // Even a matrix without columns has one column start, so jc always has cols + 1 readable
    // elements.
    EXPECT_EQ(to_vec(e.jc(), 1), std::vector<long>{0});
    EXPECT_TRUE(e.is_empty());
    EXPECT_FALSE(e.is_scalar());

    // The third argument asks for slots, not entries: ten are available while every column is
    // still empty.
    sparse_matrix<double> s(3, 4, 10);
    EXPECT_EQ(s.nnz(), 0);
    EXPECT_EQ(s.nzmax(), 10);
    EXPECT_EQ(to_vec(s.jc(), 5), std::vector<long>(5, 0));
    EXPECT_EQ(to_vec(s.jce(), 4), std::vector<long>(4, 0));
    EXPECT_EQ(s.get_value(2, 3), 0.0);
    // Any dimension other than rows and columns reads as 1, a negative index included.
    EXPECT_EQ(s.dim(2), 1);
    EXPECT_EQ(s.dim(-1), 1);
    EXPECT_EQ(s.pages(), 1);
    EXPECT_EQ(s.ndims(), 2);
    EXPECT_FALSE(s.is_empty());

    sparse_matrix<double> neg(-2, -3, -1);
    EXPECT_EQ(neg.rows(), 0);
    EXPECT_EQ(neg.cols(), 0);
    EXPECT_EQ(neg.nzmax(), 0);
    EXPECT_TRUE(sparse_matrix<double>(0, 5, 0).is_empty());
    // Decided by the shape alone; a 1 x 1 matrix without entries is still a scalar.
    EXPECT_TRUE(sparse_matrix<double>(1, 1, 0).is_scalar());
}

TEST(SparseStorage, ResizeForms)
{
    struct Case {
        std::vector<long> dims;
        long rows, cols;
    };
    // No extents mean 1 x 1, one means a column, and extents after the second are ignored, so {2,
    // 3, 4} gives 2 x 3. Unlike conservative_resize, a change of size discards the entries and
    // their slots.
    const Case cases[] = {{{}, 1, 1}, {{5}, 5, 1}, {{2, 3, 4}, 2, 3}};
    for (const auto& c : cases) {
        sparse_matrix<double> m({{1, 0, 0}}, 3, 3);
        m.resize(c.dims);
        EXPECT_EQ(m.rows(), c.rows);
        EXPECT_EQ(m.cols(), c.cols);
        EXPECT_EQ(m.nnz(), 0);
        EXPECT_EQ(m.nzmax(), 0);
    }
    sparse_matrix<double> same({{1, 0, 0}}, 3, 3);
    // An unchanged size is the exception: the entries stay.
    same.resize(3, 3);
    EXPECT_EQ(same.nnz(), 1);
    EXPECT_EQ(same.get_value(0, 0), 1.0);
}

TEST(SparseStorage, SetValueLayouts)
{
    sparse_matrix<double> a(2, 2, 0);
    a.set_value(0, 0, 5);
    // Column 1 is empty, but its start must move to 1 as well, because the new entry lies in front
    // of it.
    expect_layout<double>(a, {0, 1, 1}, {1, 1}, {0}, {5});
    EXPECT_EQ(a.nnz(), 1);

    // Spare slots after the last column are never used: the arrays grow in front of them.
    sparse_matrix<double> b(2, 2, 4);
    b.set_value(1, 1, 5);
    EXPECT_EQ(b.nzmax(), 5);
    EXPECT_EQ(to_vec(b.jc(), 3), (std::vector<long>{0, 0, 1}));
    EXPECT_EQ(to_vec(b.jce(), 2), (std::vector<long>{0, 1}));
    EXPECT_EQ(b.ir()[0], 1);
    EXPECT_EQ(b.pr()[0], 5);
    EXPECT_EQ(b[0], 5);  // the cached pointer follows the moved array

    long const ir[] = {0, 1};
    long const jc[] = {0, 1, 2};
    double const pr[] = {5, 7};
    sparse_matrix<double> c(2, 2, 2, ir, jc, pr);
    // One free slot for column 0 pushes column 1 back from slot 1 to slot 2. The gap shows as
    // jce[0] = 1 against jc[1] = 2, and the free slot holds zeros.
    c.reserve(std::vector<long>{1, 0});
    expect_layout<double>(c, {0, 2, 3}, {1, 3}, {0, 0, 1}, {5, 0, 7});
    EXPECT_EQ(c.nnz(), 2);  // the free slot holds no entry
    EXPECT_EQ(c.size(), c.nnz());
    EXPECT_EQ(c.nzmax(), 3);
    // Fits the free slot of column 0, so jce[0] rises to 2 while column 1 and nzmax stay where
    // they are.
    c.set_value(1, 0, 6);
    expect_layout<double>(c, {0, 2, 3}, {2, 3}, {0, 1, 1}, {5, 6, 7});
    EXPECT_EQ(c.nnz(), 3);
    EXPECT_EQ(c.nzmax(), 3);
}

TEST(SparseStorage, SetValueZeroRules)
{
    sparse_matrix<double> m({{5, 0, 0}}, 2, 2);
    m.set_value(1, 1, 0.0);  // no entry there: nothing stored
    EXPECT_EQ(m.nzmax(), 1);
    m.set_value(0, 0, 0.0);  // a stored entry takes the zero
    EXPECT_EQ(m.get_value(0, 0), 0.0);
    EXPECT_EQ(m.nnz(), 1);
    m.set_value(0, 0, 9.0);
    EXPECT_EQ(m.get_value(0, 0), 9.0);
    EXPECT_EQ(m.nzmax(), 1);
    // NaN is not zero, so this position gets a new entry.
    m.set_value(1, 0, std::nan(""));
    EXPECT_TRUE(std::isnan(m.get_value(1, 0)));
    // Writes outside the matrix are ignored: they neither throw nor enlarge it, and the count
    // below is still the two entries of column 0.
    m.set_value(-1, 0, 3.0);
    m.set_value(0, 2, 3.0);
    m.set_value(2, 0, 3.0);
    EXPECT_EQ(m.nnz(), 2);

    using cd = std::complex<double>;
    sparse_matrix<cd> z(1, 2, 0);
    // Setting a zero where nothing is stored adds no entry, with the same two-part test for
    // complex numbers as in assembly.
    z.set_value(0, 0, cd(0, -0.0));
    z.set_value(0, 1, cd(0, 1));
    EXPECT_EQ(z.nnz(), 1);
    EXPECT_EQ(z.get_value(0, 1), cd(0, 1));

    sparse_matrix<bool> l(1, 1, 0);
    l.set_value(0, 0, false);
    EXPECT_EQ(l.nnz(), 0);
}

TEST(SparseStorage, GetValueOutsideGivesZero)
{
    sparse_matrix<double> m({{1, 0, 0}, {2, 1, 1}}, 2, 2);
    // Reading outside the matrix returns zero instead of throwing, so callers cannot tell it from
    // an unstored element.
    EXPECT_EQ(m.get_value(-1, 0), 0.0);
    EXPECT_EQ(m.get_value(2, 0), 0.0);
    EXPECT_EQ(m.get_value(0, 2), 0.0);
    EXPECT_EQ(m.get_value(1, 1), 2.0);
}

TEST(SparseStorage, ReserveSlotCount)
{
    sparse_matrix<double> m({{1, 0, 0}, {2, 1, 1}}, 2, 2);
    // With a single number, reserve sets the total slot count in both directions, and added slots
    // are zeroed. The vector form used elsewhere adds free slots to each column instead.
    m.reserve(5);
    EXPECT_EQ(m.nzmax(), 5);
    EXPECT_EQ(m.pr()[4], 0.0);
    m.reserve(2);
    EXPECT_EQ(m.nzmax(), 2);
    // Refused before the arrays are touched, which the unchanged slot count and value below
    // confirm.
    EXPECT_THROW(m.reserve(-1), std::length_error);
    EXPECT_EQ(m.nzmax(), 2);
    EXPECT_EQ(m.get_value(1, 1), 2.0);
    // A failed allocation reports the size and leaves the matrix unchanged.
    EXPECT_THROW(m.reserve(1L << 58), internal::insufficient_memory);
    EXPECT_EQ(m.nzmax(), 2);
    EXPECT_EQ(m.get_value(0, 0), 1.0);
}

TEST(SparseStorage, NegativeCountGivesNoFreeSlots)
{
    sparse_matrix<double> m({{1, 0, 0}, {2, 1, 1}}, 2, 2);
    // The -4 counts as 0, so column 0 keeps its single slot. Column 1 gets two free ones and the
    // starts become 0, 1, 4.
    m.reserve(std::vector<long>{-4, 2});
    expect_layout<double>(m, {0, 1, 4}, {1, 2}, {0, 1, 0, 0}, {1, 2, 0, 0});
}

TEST(SparseStorage, ShortCountVectorGivesRemainingColumnsNoFreeSlots)
{
    sparse_matrix<double> m({{1, 0, 0}, {2, 1, 1}}, 2, 2);
    // Columns beyond the end of the vector are treated as if their count were 0.
    m.reserve(std::vector<long>{1});
    expect_layout<double>(m, {0, 2, 3}, {1, 3}, {0, 0, 1}, {1, 0, 2});
}

TEST(SparseAssembly, StoredRowOutsideTheMatrixIsRejected)
{
    long const ir[] = {0, 7};
    long const jc[] = {0, 2};
    double const pr[] = {1, 2};
    // The constructor accepts row 7 in a matrix of two rows. transpose() and compress() use stored
    // rows as indices, so they have to check them and throw.
    sparse_matrix<double> m(2, 1, 2, ir, jc, pr);
    EXPECT_THROW(m.transpose(), std::out_of_range);
    EXPECT_THROW(m.compress(false), std::out_of_range);
}

TEST(SparseStorage, CopyIsIndependent)
{
    long const ir[] = {0, 1};
    long const jc[] = {0, 1, 2};
    double const pr[] = {5, 7};
    sparse_matrix<double> src(2, 2, 2, ir, jc, pr);
    // The free slot makes jc and jce differ, so the copy has to carry both arrays over for its
    // columns to end in the right places.
    src.reserve(std::vector<long>{1, 0});
    sparse_matrix<double> copy(src);
    EXPECT_EQ(to_vec(copy.jc(), 3), to_vec(src.jc(), 3));
    EXPECT_EQ(to_vec(copy.jce(), 2), to_vec(src.jce(), 2));
    EXPECT_EQ(copy.nnz(), src.nnz());
    EXPECT_EQ(copy.nzmax(), src.nzmax());
    // Fills the free slot in the copy's own arrays; the next call overwrites a stored value.
    // Neither may show up in src.
    copy.set_value(1, 0, 6);
    copy.set_value(1, 1, 8);
    EXPECT_EQ(src.get_value(1, 0), 0.0);
    EXPECT_EQ(src.get_value(1, 1), 7.0);
    src = copy;
    EXPECT_EQ(src.get_value(1, 1), 8.0);
    sparse_matrix<double> moved(std::move(copy));
    EXPECT_EQ(moved.get_value(1, 0), 6.0);
}

TEST(SparseAssembly, CompressKeepsFirstOccurrenceOrder)
{
    long const ir[] = {2, 0, 2};
    long const jc[] = {0, 3};
    double const pr[] = {1, 5, 3};
    sparse_matrix<double> m(3, 1, 3, ir, jc, pr);
    // Row 2 occurs twice and is merged at its first position, 1 + 3 = 4, so the rows stay 2, 0 and
    // are not sorted. Passing false keeps all three slots, and the later call with true trims them
    // to the two in use.
    m.compress(false);
    EXPECT_EQ(to_vec(m.ir(), 2), (std::vector<long>{2, 0}));
    EXPECT_EQ(to_vec(m.pr(), 2), (std::vector<double>{4, 5}));
    EXPECT_EQ(m.nnz(), 2);
    EXPECT_EQ(m.nzmax(), 3);
    m.compress(true);
    EXPECT_EQ(m.nzmax(), 2);
}

TEST(SparseAssembly, CompressDropsZerosAndClosesGaps)
{
    long const ir[] = {0, 1, 0};
    long const jc[] = {0, 2, 3};
    double const pr[] = {0.0, 4, 6};
    sparse_matrix<double> m(2, 2, 3, ir, jc, pr);
    // Opens a gap of two slots behind column 0. compress must drop the stored zero, then move the
    // 6 of column 1 forward to slot 1.
    m.reserve(std::vector<long>{2, 0});
    m.compress(true);
    expect_layout<double>(m, {0, 1, 2}, {1, 2}, {1, 0}, {4, 6});
}

TEST(SparseAssembly, ReorderIsStable)
{
    long const ir[] = {1, 0, 1};
    long const jc[] = {0, 3};
    double const pr[] = {10, 20, 30};
    sparse_matrix<double> m(2, 1, 3, ir, jc, pr);
    m.reserve(5);
    // Sorts by row without merging: both entries of row 1 remain, with 10 still before 30. It also
    // gives back the two spare slots.
    m.reorder();
    EXPECT_EQ(to_vec(m.ir(), 3), (std::vector<long>{0, 1, 1}));
    EXPECT_EQ(to_vec(m.pr(), 3), (std::vector<double>{20, 10, 30}));
    EXPECT_EQ(m.nzmax(), 3);
}

TEST(SparseAssembly, ToTripletSkipsFreeSlots)
{
    sparse_matrix<double> m({{1, 0, 0}, {2, 1, 1}}, 2, 2);
    // Column 1 now starts at slot 4. A walk over all slots would report three false zeros, so each
    // column must be read only up to its jce.
    m.reserve(std::vector<long>{3, 0});
    auto t = m.to_triplet();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].value, 1);
    EXPECT_EQ(t[0].col, 0);
    EXPECT_EQ(t[0].row, 0);
    EXPECT_EQ(t[1].value, 2);
    EXPECT_EQ(t[1].col, 1);
    EXPECT_EQ(t[1].row, 1);
}

TEST(SparseAssembly, TransposeSortsRows)
{
    // 2 x 3 with unsorted column storage: column 0 holds rows 1, 0.
    long const ir[] = {1, 0, 1, 0};
    // The matrix has the rows 1 0 2 and 3 4 0. Walking its columns in order fills each result
    // column with ascending rows, so the unsorted input comes out sorted.
    long const jc[] = {0, 2, 3, 4};
    double const pr[] = {3, 1, 4, 2};
    sparse_matrix<double> m(2, 3, 4, ir, jc, pr);
    auto t = m.transpose();
    EXPECT_EQ(t.rows(), 3);
    EXPECT_EQ(t.cols(), 2);
    expect_layout<double>(t, {0, 2, 4}, {2, 4}, {0, 2, 0, 1}, {1, 2, 3, 4});
    auto ct = m.ctranspose();
    EXPECT_EQ(to_vec(ct.pr(), 4), to_vec(t.pr(), 4));
}

TEST(SparseAssembly, CtransposeConjugatesComplex)
{
    using cd = std::complex<double>;
    sparse_matrix<cd> m({{cd(1, 2), 1, 0}, {cd(1, 0), 0, 0}}, 1, 2);
    auto ct = m.ctranspose();
    EXPECT_EQ(ct.get_value(1, 0), cd(1, -2));
    EXPECT_EQ(ct.get_value(0, 0).imag(), 0.0);
    // Conjugating 1 + 0i gives an imaginary part of -0.0. That equals 0.0 in the check above, so
    // the sign bit is what shows that the conjugate was taken.
    EXPECT_TRUE(std::signbit(ct.get_value(0, 0).imag()));
    auto t = m.transpose();
    EXPECT_EQ(t.get_value(1, 0), cd(1, 2));

    using cf = std::complex<float>;
    sparse_matrix<cf> f({{cf(3, 4), 0, 0}}, 1, 1);
    EXPECT_EQ(f.ctranspose().get_value(0, 0), cf(3, -4));

    // Types without an imaginary part pass through unchanged, as a plain transpose.
    sparse_matrix<bool> b({{true, 1, 0}}, 1, 2);
    auto bt = b.ctranspose();
    EXPECT_TRUE(bt.get_value(1, 0));
}

TEST(SparseAssembly, ConservativeResize)
{
    // 4 x 3, entries in rows 0 and 3, a stored zero in row 0 of column 1.
    long const ir[] = {0, 3, 0, 3};
    long const jc[] = {0, 2, 3, 4};
    double const pr[] = {1, 2, 0.0, 4};
    {
        sparse_matrix<double> m(4, 3, 4, ir, jc, pr);
        // Cutting off row 3 removes the 2 and the 4, and the stored zero in column 1 goes too. One
        // entry remains, but the four slots are kept.
        m.conservative_resize(2, 3);
        EXPECT_EQ(m.rows(), 2);
        EXPECT_EQ(m.nnz(), 1);
        EXPECT_EQ(m.nzmax(), 4);
        EXPECT_EQ(m.get_value(0, 0), 1.0);
        EXPECT_EQ(to_vec(m.jc(), 4), (std::vector<long>{0, 1, 1, 1}));
    }
    {
        sparse_matrix<double> m(4, 3, 4, ir, jc, pr);
        // With more rows and fewer columns nothing is filtered by row: columns 0 and 1 keep their
        // three entries, the stored zero among them, and the slots shrink to match.
        m.conservative_resize(5, 2);
        EXPECT_EQ(m.rows(), 5);
        EXPECT_EQ(m.cols(), 2);
        EXPECT_EQ(m.nzmax(), 3);
        EXPECT_EQ(m.get_value(3, 0), 2.0);
    }
    {
        sparse_matrix<double> m(4, 3, 4, ir, jc, pr);
        m.reserve(6);
        // Growing both ways trims the two spare slots, and the added column starts at the end, at
        // 4. The write to (5, 3) then proves that the new corner is usable.
        m.conservative_resize(6, 4);
        EXPECT_EQ(m.nzmax(), m.nnz());
        EXPECT_EQ(to_vec(m.jc(), 5), (std::vector<long>{0, 2, 3, 4, 4}));
        m.set_value(5, 3, 9);
        EXPECT_EQ(m.get_value(5, 3), 9.0);
    }
    {
        sparse_matrix<double> m(4, 3, 4, ir, jc, pr);
        // A negative extent or an unchanged size returns without touching the entries, so even the
        // stored zero stays.
        m.conservative_resize(-1, 3);
        m.conservative_resize(4, 3);
        m.conservative_resize(std::vector<long>{4, -2});
        EXPECT_EQ(m.rows(), 4);
        EXPECT_EQ(m.cols(), 3);
        EXPECT_EQ(m.nzmax(), 4);
    }
}

TEST(SparseAssembly, ToFullLaterDuplicateWins)
{
    long const ir[] = {1, 1};
    long const jc[] = {0, 2};
    double const pr[] = {2, 7};
    sparse_matrix<double> m(2, 1, 2, ir, jc, pr);
    // Both entries are at row 1, and writing them in storage order leaves 7. They are not added up
    // as compress() would do, which would give 9.
    matrix<double> f = m.to_full();
    EXPECT_EQ(f.rows(), 2);
    EXPECT_EQ(f.cols(), 1);
    EXPECT_EQ(f[0], 0.0);
    EXPECT_EQ(f[1], 7.0);

    sparse_matrix<bool> b({{true, 1, 0}}, 2, 2);
    matrix<bool> fb = b.to_full();
    EXPECT_EQ(fb.size(), 4);
    // Row 0 of column 1 in a 2 x 2 array is linear index 0 + 1 * 2 = 2.
    EXPECT_TRUE(fb[2]);
    EXPECT_FALSE(fb[3]);
}

// Column arrays and entries beyond the machine's memory are refused before anything is zeroed
// (a 2^40-column matrix needs 16 TiB of column starts); counts beyond 64 bits likewise.
TEST(SparseStorage, SizesBeyondMemoryAreRefusedUpFront)
{
    EXPECT_THROW(sparse_matrix<double>(1, 1L << 40, 0), internal::insufficient_memory);
    // 2^45 slots of 16 bytes each, 8 for the row and 8 for the value, come to 512 TiB.
    EXPECT_THROW(sparse_matrix<double>(1, 1, 1L << 45), internal::insufficient_memory);
    // One more column start than columns is needed, and that count no longer fits in a long, hence
    // the different exception.
    EXPECT_THROW(sparse_matrix<double>(1, std::numeric_limits<long>::max(), 0), internal::oversized_request);
    // A million columns must still pass, so the limit is not set too low.
    sparse_matrix<double> fits(1, 1L << 20, 0);
    EXPECT_EQ(fits.cols(), 1L << 20);
}

// Arrays that grow past the size of a large block and shrink back keep their entries, and a
// copy made across the threshold is independent.
TEST(SparseStorage, ArraysCrossingTheLargeBlockSize)
{
    sparse_matrix<double> m(10, 1, 3);
    // These writes go straight to slots while every column is still empty, so reserve has to carry
    // over all slot contents and not just counted entries.
    m.ir()[0] = 1;
    m.pr()[0] = 2.5;
    m.ir()[2] = 7;
    m.pr()[2] = -1;
    // Five elements above the threshold, so the row array, whose elements are also 8 bytes,
    // crosses it together with the values.
    long const big = static_cast<long>(internal::large_block_bytes / sizeof(double)) + 5;
    m.reserve(big);
    EXPECT_EQ(m.nzmax(), big);
    EXPECT_EQ(m.ir()[0], 1);
    EXPECT_EQ(m.pr()[2], -1);
    // The very last slot shows whether a copy covers the full length and whether the two matrices
    // share a block.
    m.pr()[big - 1] = 4;
    sparse_matrix<double> const copy(m);
    m.pr()[big - 1] = 5;
    EXPECT_EQ(copy.pr()[big - 1], 4);
    m.reserve(3);
    EXPECT_EQ(m.nzmax(), 3);
    EXPECT_EQ(m.pr()[0], 2.5);
    EXPECT_EQ(m.ir()[2], 7);
    // A block that is large from the start must be zeroed to its end as well.
    sparse_matrix<double> again(10, 1, big);
    EXPECT_EQ(again.pr()[big - 1], 0);
}
