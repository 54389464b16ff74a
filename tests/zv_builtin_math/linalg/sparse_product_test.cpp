// Matrix products with a sparse operand, called on the kernels and the product's road directly:
// the elementwise forms with a 1x1 operand (which the language's * sends to the elementwise
// times), result classes of every type pair, IEEE values at implicit zeros, row order and
// capacity of sparse results, operands with free slots or unsorted rows, and the refusals.
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "arith_sparse/sparse_elements.hpp"
#include "linalg/sparse_product.hpp"
#include "linalg_support.hpp"

namespace linalg_test {
namespace {

using zelv::sparse_matrix;
using zelv::internal::mtimes_sparse_scalar;
using zelv::internal::sparse_mtimes;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Indices are zero-based. A zero value, or the same row twice in one column, is legal and stays a
// separate stored entry; several tests depend on operands holding such entries.
template <class T> struct entry {
    long row;
    long col;
    T value;
};

// Entries listed column by column, kept in the order given (rows need not ascend).
template <class T> sparse_matrix<T> sparse_of(long rows, long cols, const std::vector<entry<T>>& entries) {
    // jc has one slot more than there are columns: column j occupies positions jc[j] up to, but
    // not including, jc[j + 1].
    std::vector<long> ir, jc(static_cast<std::size_t>(cols) + 1, 0);
    // One spare element: the arrays are never empty.
    std::unique_ptr<T[]> pr(new T[entries.size() + 1]());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        ir.push_back(entries[k].row);
        pr[k] = entries[k].value;
        // Counting into slot col + 1 lets the running sum below turn counts into column starts.
        // Entries in columns 0 and 2 of a three-column matrix give 0,1,0,1 and then 0,1,1,2. Only
        // the counts are used, so entries not grouped by ascending column would land in the wrong
        // column, and a col outside 0..cols-1 would write out of range.
        ++jc[static_cast<std::size_t>(entries[k].col) + 1];
    }
    for (long j = 0; j < cols; ++j) jc[j + 1] += jc[j];
    ir.push_back(0);
    // The count passed is entries.size(), not ir.size(), which includes the padding element.
    return sparse_matrix<T>(rows, cols, static_cast<long>(entries.size()), ir.data(), jc.data(), pr.get());
}

// The sparse code is found by carrying the dense code's distance from ZA_DOUBLE over to
// ZA_SPARSE_DOUBLE, which works only while both groups list the element types in the same order.
// For float: 10 - 9 + 26 = 27.
template <class T> value sp(long rows, long cols, const std::vector<entry<T>>& entries) {
    return std::make_shared<const za_obj>(
        za_obj(zelv::matrix_elem_traits<T>::code - zelv::ZA_DOUBLE + zelv::ZA_SPARSE_DOUBLE,
               new sparse_matrix<T>(sparse_of(rows, cols, entries))));
}

// Complex values recurse into their two real parts, so a NaN in one part is spelled out without
// hiding the other, as in (inf,nan).
template <class T> std::string num(T x) {
    if constexpr (std::is_floating_point_v<T>) {
        // Handled before the stream, which may print a NaN with a sign and would make the expected
        // text depend on the sign bit.
        if (std::isnan(x)) return "nan";
        // Default formatting keeps six significant digits, so the expected strings can't tell
        // closer values apart; a negative zero prints as -0 and would not match 0.
        std::ostringstream s;
        s << x;
        return s.str();
    } else {
        return "(" + num(x.real()) + "," + num(x.imag()) + ")";
    }
}

// Size, then each column's entries as row:value, then the capacity; every sparse result is
// checked canonical on the way: rows ascending, no stored zero, no free slot, capacity = count.
template <class T> std::string show_sparse(const sparse_matrix<T>& m) {
    std::string s = std::to_string(m.rows()) + "x" + std::to_string(m.cols());
    EXPECT_EQ(m.jc()[0], 0);
    for (long j = 0; j < m.cols(); ++j) {
        // jce is the end of the entries in use and jc[j + 1] the start of the next column; any
        // difference between them is a free slot.
        EXPECT_EQ(m.jce()[j], m.jc()[j + 1]) << "column " << j;
        s += " |";
        for (long k = m.jc()[j]; k < m.jce()[j]; ++k) {
            // The first entry of a column has no predecessor to compare with. The comparison is
            // strict, so a repeated row fails as well as a descending one.
            if (k > m.jc()[j]) {
                EXPECT_LT(m.ir()[k - 1], m.ir()[k]) << "column " << j;
            }
            // NaN has to count as nonzero here, since expected results such as 0:nan store it.
            EXPECT_TRUE(zelv::internal::sparse_arith_detail::nonzero(m.pr()[k]));
            s += " " + std::to_string(m.ir()[k]) + ":" + num(m.pr()[k]);
        }
    }
    // This holds for a result without entries too: the capacity may not keep a minimum of spare
    // room.
    EXPECT_EQ(m.nzmax(), m.nnz());
    return s;
}

// Linear indexing runs down the columns, so the rows (1 2), (6 8) print as 2x2 1 6 2 8. An empty
// matrix prints its size alone.
template <class T> std::string show_dense(const matrix<T>& m) {
    std::string s = std::to_string(m.rows()) + "x" + std::to_string(m.cols());
    for (long i = 0; i < m.size(); ++i) s += " " + num(m(i));
    return s;
}

// The type code, then the value as above.
std::string show(const za_obj& v) {
    // With the code in front, a result of the wrong class fails even where its values print the
    // same.
    std::string s = std::to_string(v.type()) + " ";
    switch (v.type()) {
    case zelv::ZA_DOUBLE: return s + show_dense(v.payload<matrix<double>>());
    case zelv::ZA_SINGLE: return s + show_dense(v.payload<matrix<float>>());
    case zelv::ZA_COMPLEX_DOUBLE: return s + show_dense(v.payload<matrix<cd>>());
    case zelv::ZA_COMPLEX_SINGLE: return s + show_dense(v.payload<matrix<cf>>());
    case zelv::ZA_SPARSE_DOUBLE: return s + show_sparse(v.payload<sparse_matrix<double>>());
    case zelv::ZA_SPARSE_SINGLE: return s + show_sparse(v.payload<sparse_matrix<float>>());
    case zelv::ZA_SPARSE_COMPLEX_DOUBLE: return s + show_sparse(v.payload<sparse_matrix<cd>>());
    case zelv::ZA_SPARSE_COMPLEX_SINGLE: return s + show_sparse(v.payload<sparse_matrix<cf>>());
    // A type outside the eight result classes becomes a readable mismatch instead of a payload
    // read as the wrong type.
    default: return s + "?";
    }
}

// Turns either outcome into one string: the shown result, or the message of the exception.
// Refusals and values can therefore share one table, and the road is a parameter so that both
// roads use the same code.
std::string product(void (*road)(const za_obj&, const za_obj&, za_obj&), const value& a, const value& b) {
    za_obj out;
    try {
        road(*a, *b, out);
    } catch (const std::exception& e) {
        return e.what();
    }
    // Outside the try block, so an exception raised while formatting is not mistaken for a refusal
    // by the road.
    return show(out);
}

// 3x3 storing 2 at (0,0) and -1 at (2,1).
value b33() { return sp<double>(3, 3, {{0, 0, 2}, {2, 1, -1}}); }

struct Case {
    const char* what;
    value a;
    value b;
    const char* expected;
};

void run(void (*road)(const za_obj&, const za_obj&, za_obj&), const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // All cases share one assertion, so the trace is what names the failing one; EXPECT_EQ
        // lets the remaining cases run.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(product(road, c.a, c.b), c.expected);
    }
}

// An infinite or NaN scalar fills the result, because implicit zeros take part: 0 * inf is NaN, so
// all nine places of b33 are stored. Finite scalars touch stored entries only, and products equal
// to zero are dropped. Repeated rows are summed before that test: 1 and -1 scaled by 2 give 2 - 2
// = 0 and leave no entry.
TEST(SparseProduct, ScalarOperandGivesTheElementwiseProduct) {
    // Complex cases: (2+0i)(inf+0i) has imaginary part 2*0 + 0*inf, hence (inf,nan). For
    // (1+0i)(inf+inf i) both parts come out NaN, and the infinities must be restored. Single
    // results convert the factors first: 1e200 and 1e300 become inf, while 1e-50 becomes 0 and is
    // dropped.
    run(mtimes_sparse_scalar, {
        {"dense scalar, sparse matrix", scalar(5.0), b33(), "26 3x3 | 0:10 | 2:-5 |"},
        {"sparse matrix, dense scalar", b33(), scalar(5.0), "26 3x3 | 0:10 | 2:-5 |"},
        {"sparse 1x1, sparse matrix", sp<double>(1, 1, {{0, 0, 5}}), b33(), "26 3x3 | 0:10 | 2:-5 |"},
        {"zero scalar leaves nothing", scalar(0.0), b33(), "26 3x3 | | |"},
        {"rows out of order", scalar(2.0), sp<double>(3, 1, {{2, 0, 1}, {0, 0, 3}}), "26 3x1 | 0:6 2:2"},
        {"1x1 listing its row twice", sp<double>(1, 1, {{0, 0, 1}, {0, 0, -1}}), b33(), "26 3x3 | | |"},
        {"1x1 storing nothing", sp<double>(1, 1, {}), b33(), "26 3x3 | | |"},
        {"infinite scalar meets the implicit zeros",
         scalar(inf), b33(), "26 3x3 | 0:inf 1:nan 2:nan | 0:nan 1:nan 2:-inf | 0:nan 1:nan 2:nan"},
        {"NaN in a sparse 1x1",
         sp<double>(1, 1, {{0, 0, nan}}), mat<double>(1, 2, {1, 0}), "26 1x2 | 0:nan | 0:nan"},
        {"stored zero times infinity", sp<double>(2, 1, {{0, 0, 0}, {1, 0, 3}}), scalar(inf), "26 2x1 | 0:nan 1:inf"},
        {"cancelling repeats of one row", sp<double>(2, 1, {{1, 0, 1}, {1, 0, -1}}), scalar(2.0), "26 2x1 |"},
        {"real factor enters as x + 0i", scalar(2.0), sp<cd>(1, 2, {{0, 1, cd(inf, 0)}}), "28 1x2 | | 0:(inf,nan)"},
        {"infinities recovered", scalar(1.0), sp<cd>(2, 1, {{1, 0, cd(inf, inf)}}), "28 2x1 | 1:(inf,inf)"},
        {"double scalar infinite in single",
         scalar(1e200), sp<float>(2, 2, {{0, 0, 1}}), "27 2x2 | 0:inf 1:nan | 0:nan 1:nan"},
        {"sparse single 1x1 with a double beyond single", sp<float>(1, 1, {{0, 0, 1}}),
         mat<double>(2, 1, {1e300, 1e-50}), "27 2x1 | 0:inf"},
        {"complex single scalar with sparse double keeps double",
         scalar(cf(0, 1)), sp<double>(1, 2, {{0, 0, 3}}), "28 1x2 | 0:(0,3) |"},
        {"sparse double 1x1 with complex single", sp<double>(1, 1, {{0, 0, 2}}),
         mat<cf>(1, 2, {cf(1, 1), cf(0, 0)}), "28 1x2 | 0:(2,2) |"},
        {"sparse 1x1 with dense single", sp<double>(1, 1, {{0, 0, 2}}), mat<float>(1, 2, {1, 3}), "27 1x2 | 0:2 | 0:6"},
        {"empty operand keeps the expanded shape", scalar(5.0), sp<double>(0, 3, {}), "26 0x3 | | |"},
        {"empty dense operand", sp<double>(1, 1, {{0, 0, 1}}), zeros(2, 0), "26 2x0"},
    });
}

TEST(SparseProduct, ScalarRoadRefusals) {
    const value logical_sparse = std::make_shared<const za_obj>(
        za_obj(zelv::ZA_SPARSE_LOGICAL, new sparse_matrix<bool>(sparse_of<bool>(1, 1, {{0, 0, true}}))));
    // The two type messages differ only in their last character: a full-width exclamation mark
    // when the left operand is refused, an ASCII one when it is the right. The strings must keep
    // that difference, as it shows which operand was rejected.
    run(mtimes_sparse_scalar, {
        {"integer scalar on the left", scalar<signed char>(2), b33(), "输入参数类型未支持！"},
        {"sparse logical on the left", logical_sparse, b33(), "输入参数类型未支持！"},
        {"integer on the right", b33(), scalar<signed char>(2), "输入参数类型未支持!"},
        {"char on the right", b33(), scalar('a'), "输入参数类型未支持!"},
        {"two dense operands", scalar(1.0), zeros(3, 3), "稀疏二元运算需要有输入参数为稀疏类型！"},
    });
}

// Unlike the elementwise form, a matrix product skips implicit zeros: (1 nan) times a column
// storing only its first row gives 1. A stored zero does take part, so inf against it gives NaN. A
// 1x1 operand switches to the elementwise rules, which is why 2 times the dense (inf 3) comes back
// sparse.
TEST(SparseProduct, MatrixProducts) {
    const value s23 = sp<double>(2, 3, {{0, 0, 1}, {1, 1, 2}, {0, 2, 3}});
    // Mismatched sizes give one message when an operand is empty and another when neither is, so
    // the emptiness check has to stay ahead of the general one. In the last case 1e200 becomes inf
    // in single before multiplying, giving NaN; multiplying in double first would give 0.
    run(sparse_mtimes, {
        {"sparse times dense", sp<double>(2, 2, {{0, 0, 1}, {1, 1, 2}}), mat<double>(2, 2, {1, 3, 2, 4}),
         "9 2x2 1 6 2 8"},
        {"dense times sparse", mat<double>(2, 2, {1, 3, 2, 4}), sp<double>(2, 2, {{1, 0, 1}, {0, 1, 1}}),
         "9 2x2 2 4 1 3"},
        {"sparse times sparse", sp<double>(2, 2, {{0, 0, 1}, {1, 1, 2}}), sp<double>(2, 2, {{1, 0, 4}, {0, 1, 3}}),
         "26 2x2 | 1:8 | 0:3"},
        {"exact cancellation", sp<double>(1, 2, {{0, 0, 1}, {0, 1, -1}}), sp<double>(2, 1, {{0, 0, 1}, {1, 0, 1}}),
         "26 1x1 |"},
        {"NaN meets no stored entry", mat<double>(1, 2, {1, nan}), sp<double>(2, 1, {{0, 0, 1}}), "9 1x1 1"},
        {"stored zero meets infinity", mat<double>(1, 2, {inf, 1}), sp<double>(2, 1, {{0, 0, 0}}), "9 1x1 nan"},
        {"sparse stored zero meets infinity", sp<double>(1, 1, {{0, 0, 0}}), sp<double>(1, 2, {{0, 1, inf}}),
         "26 1x2 | | 0:nan"},
        {"sparse stored zero times dense infinity", sp<double>(1, 2, {{0, 1, 0}}), mat<double>(2, 1, {1, inf}),
         "9 1x1 nan"},
        {"empty inner sizes, dense result", zeros(3, 0), sp<double>(0, 2, {}), "9 3x2 0 0 0 0 0 0"},
        {"empty inner sizes, sparse result", sp<double>(3, 0, {}), sp<double>(0, 4, {}), "26 3x4 | | | |"},
        {"empty outer size", sp<double>(0, 2, {}), sp<double>(2, 3, {{0, 0, 1}}), "26 0x3 | | |"},
        {"empty operand, mismatched inner sizes", sp<double>(0, 3, {}), sp<double>(2, 2, {{0, 0, 1}}),
         "维度不匹配。"},
        {"mismatch between sparse matrices", s23, sp<double>(2, 2, {{0, 0, 1}}), "不支持的运算。"},
        {"mismatch with a dense left operand", zeros(2, 3), sp<double>(2, 2, {{0, 0, 1}}), "不支持的运算。"},
        {"mismatch with a dense right operand", s23, zeros(2, 2), "不支持的运算。"},
        {"dense beyond two dimensions", nd<double>({2, 2, 2}, 1.0), sp<double>(2, 2, {{0, 0, 1}}),
         "参数必须为二维参数，或者至少一个参数必须为标量。"},
        {"sparse with a dense array beyond two dimensions", sp<double>(2, 2, {{0, 0, 1}}), nd<double>({2, 2, 2}, 1.0),
         "参数必须为二维参数，或者至少一个参数必须为标量。"},
        {"integer right operand", sp<double>(2, 2, {{0, 0, 1}}), mat<signed char>(2, 2, {1, 2, 3, 4}),
         "输入参数类型未支持!"},
        {"logical left operand", mat<bool>(2, 2, {true, true, true, true}), sp<double>(2, 2, {{0, 0, 1}}),
         "输入参数类型未支持！"},
        {"1x1 operand goes elementwise", sp<double>(1, 1, {{0, 0, 2}}), mat<double>(1, 2, {inf, 3}),
         "26 1x2 | 0:inf | 0:6"},
        {"complex single with sparse double", mat<cf>(1, 2, {cf(0, 1), cf(1, 0)}), sp<double>(2, 1, {{0, 0, 2}}),
         "11 1x1 (0,2)"},
        {"sparse double with complex single", sp<double>(1, 2, {{0, 0, 2}}), mat<cf>(2, 1, {cf(0, 1), cf(1, 0)}),
         "11 1x1 (0,2)"},
        {"sparse complex single with dense double", sp<cf>(1, 2, {{0, 0, cf(1, 1)}}), mat<double>(2, 1, {2, 5}),
         "12 1x1 (2,2)"},
        {"single times complex double stays single", mat<float>(1, 2, {1, 2}), sp<cd>(2, 1, {{1, 0, cd(0, 1)}}),
         "12 1x1 (0,2)"},
        {"real row times complex infinity", mat<double>(1, 2, {2, 3}), sp<cd>(2, 1, {{1, 0, cd(inf, 0)}}),
         "11 1x1 (inf,nan)"},
        {"complex zero test keeps a tiny imaginary part", sp<cd>(1, 1, {{0, 0, cd(0, 1e-300)}}),
         sp<cd>(1, 2, {{0, 0, cd(1, 0)}}), "28 1x2 | 0:(0,1e-300) |"},
        {"single result rounds each factor first", mat<double>(1, 1, {1e200}), sp<float>(1, 2, {{0, 0, 0}}),
         "27 1x2 | 0:nan | 0:nan"},
    });
}

// Every column's rows come out ascending whatever order the operand columns touch them in, and
// free slots between columns or unsorted rows in an operand change nothing.
TEST(SparseProduct, SparseResultIsCanonical) {
    // Column 1 of B picks column 2 of A (rows 90, 3) before column 0 (rows 50, 10).
    const value a = sp<double>(100, 3, {{50, 0, 1}, {10, 0, 1}, {0, 1, 5}, {90, 2, 2}, {3, 2, 2}});
    const value b = sp<double>(3, 2, {{1, 0, 1}, {2, 1, 1}, {0, 1, 3}});
    // Column 0 is A's column 1 times 1, so 0:5. Column 1 takes 90:2 and 3:2 from A's column 2,
    // then 50:3 and 10:3 from column 0 times 3, and must be reordered.
    const std::string expected = "26 100x2 | 0:5 | 3:2 10:3 50:3 90:2";
    EXPECT_EQ(product(sparse_mtimes, a, b), expected);
    auto* slotted = new sparse_matrix<double>(a->payload<sparse_matrix<double>>());
    // Asks for 2, 0 and 3 spare slots in the three columns. A kernel that walked to the next
    // column's start instead of jce would now read unused slots.
    slotted->reserve(std::vector<long>{2, 0, 3});
    EXPECT_EQ(product(sparse_mtimes, std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, slotted)), b),
              expected);
    // A column that touches most rows is written in a scan of the rows.
    const value rows3 = sp<double>(3, 2, {{2, 0, 1}, {0, 0, 2}, {1, 1, 4}});
    // B lists row 1 first, so the rows are touched in the order 1, 2, 0, and all three are filled.
    EXPECT_EQ(product(sparse_mtimes, rows3, sp<double>(2, 1, {{1, 0, 1}, {0, 0, 1}})), "26 3x1 | 0:2 1:4 2:1");
    const value d = pseudo_random<double>(2, 100, 3);
    // Goes through the mtimes entry point rather than a kernel, with a's unsorted rows as the
    // right operand, and compares with the plain product of the full matrices.
    const auto r = call("mtimes", {d, a});
    EXPECT_LT(relative_gap(m_of<double>(*r), naive_product(m_of<double>(*d), a->payload<sparse_matrix<double>>().to_full())),
              1e-15);
}

// The kernels on their own, with shapes the product's road never passes.
TEST(SparseProduct, KernelsOnTheirOwn) {
    using zelv::internal::mtimes_dense_sparse;
    using zelv::internal::mtimes_sparse_dense;
    using zelv::internal::mtimes_sparse_sparse;
    const sparse_matrix<double> s23 = sparse_of<double>(2, 3, {{0, 0, 1}, {1, 2, 4}});
    matrix<double> r;
    // Called directly, the kernel expands a 1x1 into a dense 2x3 result, where the road would have
    // returned a sparse one. Only (0,0) and (1,2) are stored; the other four places are 0 * inf.
    mtimes_dense_sparse(m_of<double>(*scalar(inf)), s23, r);
    EXPECT_EQ(show_dense(r), "2x3 inf nan nan nan nan inf");
    mtimes_sparse_dense(s23, m_of<double>(*scalar(2.0)), r);
    EXPECT_EQ(show_dense(r), "2x3 2 0 0 0 0 8");
    sparse_matrix<double> x;
    mtimes_sparse_sparse(sparse_of<double>(1, 1, {{0, 0, 3}}), s23, x);
    EXPECT_EQ(show_sparse(x), "2x3 | 0:3 | | 1:12");
    // A 1x1 against an empty operand with other inner sizes: the empty test comes first.
    EXPECT_THROW(mtimes_sparse_sparse(sparse_of<double>(1, 1, {{0, 0, 3}}), sparse_of<double>(0, 3, {}), x),
                 std::runtime_error);
    // The dense kernel accepts the same shapes that the sparse one refuses just above, and
    // replaces the 2x3 left in r with an empty 0x3.
    mtimes_dense_sparse(m_of<double>(*scalar(2.0)), sparse_of<double>(0, 3, {}), r);
    EXPECT_EQ(show_dense(r), "0x3");
}

// A dense result whose element count does not fit is refused before anything is allocated.
TEST(SparseProduct, OversizedDenseResultIsAnAllocationFailure) {
    // The inner size is 0, so neither operand holds an element, yet the result would need 2^40 *
    // 2^40 = 2^80 of them, more than a 64-bit count can hold. The shift itself needs a 64-bit
    // long.
    const long huge = 1L << 40;
    const value tall = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, new sparse_matrix<double>(huge, 0, 0)));
    za_obj out;
    // Called without product(), which would reduce the exception to its text and lose the type
    // being checked.
    EXPECT_THROW(sparse_mtimes(*tall, *zeros(0, huge), out), zelv::internal::insufficient_memory);
}

// The result classes of the three products, checked against the product of the full matrices
// formed in the result's element type.
template <class T> matrix<T> filled(long rows, long cols, unsigned seed) {
    // Returned by value, because the object that owns the random matrix is a temporary and ends
    // with this statement.
    return m_of<T>(*pseudo_random<T>(rows, cols, seed));
}

template <class T> sparse_matrix<T> thinned(const matrix<T>& m) {
    std::vector<entry<T>> e;
    // Columns form the outer loop, giving the grouping sparse_of needs. With three rows, each
    // column loses one: row 0 in column 0, row 1 in column 1, row 2 in column 2, then row 0 again.
    for (long j = 0; j < m.cols(); ++j)
        for (long i = 0; i < m.rows(); ++i)
            if ((i + 2 * j) % 3 != 0) e.push_back({i, j, m(i, j)});
    return sparse_of(m.rows(), m.cols(), e);
}

// Converts each element before any multiplication, matching kernels that round the factors first;
// converting a finished double product could differ from a single result in the last digits.
template <class R, class T> matrix<R> converted(const matrix<T>& m) {
    matrix<R> r(m.rows(), m.cols());
    for (long i = 0; i < m.size(); ++i) r(i) = zelv::internal::sparse_arith_detail::to_result<R>(m(i));
    return r;
}

template <class T> matrix<T> full_of(const sparse_matrix<T>& s) { return s.to_full(); }

// ds, sd and ss are the expected type codes for dense times sparse, sparse times dense and sparse
// times sparse. The shapes 3x4 and 4x2 share the inner size 4, and no operand is 1x1, so the
// kernels' scalar expansion stays out of play.
template <class TA, class TB> void check_pair(int ds, int sd, int ss) {
    using namespace zelv::internal;
    const matrix<TA> a = filled<TA>(3, 4, 1);
    const matrix<TB> b = filled<TB>(4, 2, 2);
    const sparse_matrix<TA> sa = thinned(a);
    const sparse_matrix<TB> sb = thinned(b);
    // The element type is taken from the result itself, so the reference product is formed in
    // whatever class the kernel chose, while the code comparison checks that the choice was right.
    const auto expect = [&](auto&& result, int code, int expected_code, const auto& dense_a, const auto& dense_b) {
        using R = typename std::decay_t<decltype(result)>::value_type;
        EXPECT_EQ(code, expected_code);
        const matrix<R> want = naive_product(converted<R>(dense_a), converted<R>(dense_b));
        // real_of reduces a complex type to its component type, so complex single gets the loose
        // bound as well.
        constexpr bool single = std::is_same_v<typename sparse_arith_detail::real_of<R>::type, float>;
        EXPECT_LT(relative_gap(result, want), single ? 1e-6 : 1e-14);
    };
    {
        using R = sparse_arith_detail::product_elem_t<matrix<TA>, sparse_matrix<TB>>;
        matrix<R> r;
        mtimes_dense_sparse(a, sb, r);
        expect(r, sparse_arith_detail::dense_code<R>(), ds, a, full_of(sb));
    }
    {
        using R = sparse_arith_detail::product_elem_t<sparse_matrix<TA>, matrix<TB>>;
        matrix<R> r;
        mtimes_sparse_dense(sa, b, r);
        expect(r, sparse_arith_detail::dense_code<R>(), sd, full_of(sa), b);
    }
    {
        using R = sparse_arith_detail::product_elem_t<sparse_matrix<TA>, sparse_matrix<TB>>;
        sparse_matrix<R> r;
        mtimes_sparse_sparse(sa, sb, r);
        // Called only for its checks on canonical form; the text is dropped. It has to look at r
        // itself, since full_of no longer shows order or free slots.
        show_sparse(r);
        expect(full_of(r), sparse_arith_detail::sparse_code<R>(), ss, full_of(sa), full_of(sb));
    }
}

TEST(SparseProduct, EveryTypePairMatchesTheFullProduct) {
    // Rows: left double, single, complex double, complex single; columns the same for the
    // right operand. Codes of dense times sparse, sparse times dense, sparse times sparse.
    struct Codes { int ds, sd, ss; };
    // Real single on either side makes the result single, and so does any single operand between
    // two sparse ones. When complex single meets a double class and one operand is dense,
    // precision follows the sparse operand: dense double times sparse complex single gives 12,
    // sparse double times dense complex single gives 11. The table is therefore not symmetric.
    const Codes codes[4][4] = {
        {{9, 9, 26}, {10, 10, 27}, {11, 11, 28}, {12, 11, 29}},
        {{10, 10, 27}, {10, 10, 27}, {12, 12, 29}, {12, 12, 29}},
        {{11, 11, 28}, {12, 12, 29}, {11, 11, 28}, {12, 11, 29}},
        {{11, 12, 29}, {12, 12, 29}, {11, 12, 29}, {12, 12, 29}},
    };
    // i must be the table row belonging to TA; nothing ties the two together but the calls below.
    const auto row = [&]<class TA>(int i) {
        check_pair<TA, double>(codes[i][0].ds, codes[i][0].sd, codes[i][0].ss);
        check_pair<TA, float>(codes[i][1].ds, codes[i][1].sd, codes[i][1].ss);
        check_pair<TA, cd>(codes[i][2].ds, codes[i][2].sd, codes[i][2].ss);
        check_pair<TA, cf>(codes[i][3].ds, codes[i][3].sd, codes[i][3].ss);
    };
    // TA appears in no parameter and can't be deduced, so the call operator is named in order to
    // pass it.
    row.operator()<double>(0);
    row.operator()<float>(1);
    row.operator()<cd>(2);
    row.operator()<cf>(3);
}

}  // namespace
}  // namespace linalg_test
