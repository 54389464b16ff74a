// Matrix division through the registered builtins: square, over- and under-determined systems
// checked by their residuals, the singular and rank-deficient warnings, the elementwise hand-off
// and the refusals.
#include <cmath>
#include <limits>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "linalg_support.hpp"

// Declared by hand, which spares the LAPACKE header; it reads the library-wide flag for the NaN
// scan of inputs.
extern "C" int LAPACKE_get_nancheck(void);

namespace linalg_test {
namespace {

double nan_value() { return std::numeric_limits<double>::quiet_NaN(); }

// Compared for equality with all the captured output, so the final newline counts and a warning
// printed twice would fail.
const char* const near_singular = "警告：在当前机器精度下矩阵接近奇异。\n";

class MatrixDivision : public StreamCapture {};

template <class T> matrix<T> product(const matrix<T>& a, const matrix<T>& b) { return naive_product(a, b); }

// The real branch is needed because std::conj of a real number returns a complex one.
template <class T> matrix<T> adjoint(const matrix<T>& a) {
    matrix<T> r(a.cols(), a.rows());
    for (long i = 0; i < a.rows(); ++i)
        for (long j = 0; j < a.cols(); ++j) {
            if constexpr (std::is_floating_point_v<T>) r(j, i) = a(i, j);
            else r(j, i) = std::conj(a(i, j));
        }
    return r;
}

// |A*X - B| relative to |B| for square and wide systems; for tall ones the normal equations.
template <class T> double residual(const matrix<T>& a, const matrix<T>& x, const matrix<T>& b) {
    const matrix<T> ax = product(a, x);
    // A square or wide system of full row rank can be met exactly, so A*X is compared with B
    // itself.
    if (a.rows() <= a.cols()) return relative_gap(ax, b);
    matrix<T> r(b.rows(), b.cols());
    for (long i = 0; i < r.size(); ++i) r(i) = ax(i) - b(i);
    // A tall system generally has no exact solution. The least-squares X is the one that leaves a
    // residual orthogonal to the columns of A, so A'*(A*X - B) must vanish. Against a zero
    // reference the scale in relative_gap stays 1, which makes this an absolute bound.
    const matrix<T> normal = product(adjoint(a), r);
    matrix<T> zero(normal.rows(), normal.cols());
    return relative_gap(normal, zero);
}

template <class T> void check_left(long m, long n, long k, double tolerance) {
    SCOPED_TRACE(std::to_string(m) + "x" + std::to_string(n) + " \\ " + std::to_string(k) + " columns");
    const value a = pseudo_random<T>(m, n, 3), b = pseudo_random<T>(m, k, 4);
    const auto x = call("mldivide", {a, b});
    // Stops the helper before the payload is read as matrix<T>, which must match the real type of
    // the object.
    ASSERT_EQ(x->type(), zelv::matrix_elem_traits<T>::code);
    EXPECT_EQ(dims_of<T>(*x), std::to_string(n) + "x" + std::to_string(k));
    EXPECT_LT(residual(m_of<T>(*a), m_of<T>(*x), m_of<T>(*b)), tolerance);
}

TEST_F(MatrixDivision, LeftDivisionSolvesSquareTallAndWideSystems) {
    // Float-based systems get looser limits, 1e-3 and 1e-4 against 1e-10, as float carries only
    // about seven decimal digits.
    check_left<double>(50, 50, 3, 1e-10);
    check_left<double>(40, 7, 2, 1e-10);
    check_left<double>(6, 15, 2, 1e-10);
    check_left<float>(20, 20, 1, 1e-3);
    check_left<cd>(30, 30, 2, 1e-10);
    check_left<cd>(25, 6, 1, 1e-10);
    check_left<cf>(5, 12, 3, 1e-4);
    EXPECT_EQ(streams().out, "");
}

TEST_F(MatrixDivision, RightDivisionSolvesXTimesAEqualsB) {
    struct Shape { long rows_b, cols; long rows_a; };
    // After transposing, A.' is cols x rows_a, so the three shapes cover each kind of system: 5x5
    // is square, 4x9 is wide, and 8x3 is tall and goes through the normal equations.
    for (const Shape s : {Shape{3, 5, 5}, Shape{2, 4, 9}, Shape{4, 8, 3}}) {
        SCOPED_TRACE(std::to_string(s.rows_a) + "x" + std::to_string(s.cols));
        const value b = pseudo_random<double>(s.rows_b, s.cols, 5), a = pseudo_random<double>(s.rows_a, s.cols, 6);
        const auto x = call("mrdivide", {b, a});
        ASSERT_EQ(x->type(), zelv::ZA_DOUBLE);
        EXPECT_EQ(dims_of<double>(*x), std::to_string(s.rows_b) + "x" + std::to_string(s.rows_a));
        // X*A = B is A.' * X.' = B.'.
        const matrix<double> at = adjoint(m_of<double>(*a)), xt = adjoint(m_of<double>(*x)),
                             bt = adjoint(m_of<double>(*b));
        EXPECT_LT(residual(at, xt, bt), 1e-10);
    }
}

TEST_F(MatrixDivision, ExactCases) {
    struct Case { const char* op; value a; value b; std::vector<double> x; std::string warning; };
    const Case cases[] = {
        {"mldivide", mat<double>(2, 2, {2, 0, 0, 4}), mat<double>(2, 1, {2, 4}), {1, 1}, ""},
        {"mldivide", mat<double>(1, 2, {1, 2}), scalar(3.0), {0, 1.5}, ""},
        {"mldivide", mat<double>(2, 3, {1, 2, 2, 4, 3, 6}), mat<double>(2, 1, {1, 2}), {0, 0, 1.0 / 3},
         "警告：秩亏，秩 = 1 。\n"},
        {"mldivide", zeros(2, 3), mat<double>(2, 1, {1, 1}), {0, 0, 0}, "警告：秩亏，秩 = 0 。\n"},
        {"mldivide", scalar(2.0), mat<double>(1, 2, {2, 4}), {1, 2}, ""},
        {"mrdivide", mat<double>(1, 2, {2, 4}), scalar(2.0), {1, 2}, ""},
        {"mrdivide", mat<double>(1, 2, {2, 4}), mat<double>(2, 2, {2, 0, 0, 4}), {1, 1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.warning);
        // SetUp runs once per test, not per case, so without this a warning from an earlier case
        // would break the comparison below.
        streams() = {};
        const auto x = call(c.op, {c.a, c.b});
        ASSERT_EQ(x->type(), zelv::ZA_DOUBLE);
        const auto& m = m_of<double>(*x);
        ASSERT_EQ(m.size(), static_cast<long>(c.x.size()));
        for (long i = 0; i < m.size(); ++i) EXPECT_NEAR(m(i), c.x[static_cast<std::size_t>(i)], 1e-15);
        // The warnings are expected in out, not in warn: the hook fills warn only for text flushed
        // to ZELV_IO_WARNING.
        EXPECT_EQ(streams().out, c.warning);
    }
}

TEST_F(MatrixDivision, ExactlySingularSystemsGiveNaNAndTheWarning) {
    struct Case { const char* op; value a; value b; };
    // In [1 2; 2 4] the second row is twice the first, and elimination hits an exact zero pivot: 2
    // - 0.5 * 4 = 0. The right-hand sides are consistent, yet NaN is still required. The 3x2 case
    // has a zero column and shows that tall systems follow this rule too, unlike wide ones, which
    // warn about their rank and return a solution.
    const Case cases[] = {
        {"mldivide", mat<double>(2, 2, {1, 2, 2, 4}), mat<double>(2, 1, {1, 2})},
        {"mldivide", mat<double>(3, 2, {1, 2, 3, 0, 0, 0}), mat<double>(3, 1, {1, 2, 3})},
        {"mrdivide", mat<double>(1, 2, {1, 2}), mat<double>(2, 2, {1, 2, 2, 4})},
        {"mldivide", mat<float>(2, 2, {1, 2, 2, 4}), mat<float>(2, 1, {1, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a->brief_type_str());
        streams() = {};
        const auto x = call(c.op, {c.a, c.b});
        if (x->type() == zelv::ZA_SINGLE) {
            for (long i = 0; i < m_of<float>(*x).size(); ++i) EXPECT_TRUE(std::isnan(m_of<float>(*x)(i)));
        } else {
            ASSERT_EQ(x->type(), zelv::ZA_DOUBLE);
            // Each double case has two unknowns. Without the size check an empty result would pass
            // the loop below unseen.
            EXPECT_EQ(m_of<double>(*x).size(), 2);
            for (long i = 0; i < m_of<double>(*x).size(); ++i) EXPECT_TRUE(std::isnan(m_of<double>(*x)(i)));
        }
        EXPECT_EQ(streams().out, near_singular);
    }
    streams() = {};
    const auto z = call("mldivide", {mat<cd>(2, 2, {cd(1, 1), cd(2, 2), cd(2, 2), cd(4, 4)}), mat<cd>(2, 1, {1, 1})});
    ASSERT_EQ(z->type(), zelv::ZA_COMPLEX_DOUBLE);
    for (long i = 0; i < 2; ++i) {
        EXPECT_TRUE(std::isnan(m_of<cd>(*z)(i).real()));
        // The NaN fill is purely real: the imaginary part must be exactly zero, so NaNs that
        // merely spread through complex arithmetic would fail here.
        EXPECT_EQ(m_of<cd>(*z)(i).imag(), 0.0);
    }
    EXPECT_EQ(streams().out, near_singular);
}

TEST_F(MatrixDivision, NearlySingularSystemsAreSolvedWithoutAWarning) {
    // Far above the double rounding unit of about 2.2e-16, so 1 + e differs from 1 and the second
    // pivot, about 1e-13, is not zero. B is A times {1, 1}. The test checks the residual and not
    // x, because a matrix this badly conditioned lets x drift much further than A*X - B. The
    // absence of a warning is part of the expected behaviour.
    const double e = 1e-13;
    const value a = mat<double>(2, 2, {1, 1, 1, 1 + e});
    const value b = mat<double>(2, 1, {2, 2 + e});
    const auto x = call("mldivide", {a, b});
    ASSERT_EQ(x->type(), zelv::ZA_DOUBLE);
    EXPECT_LT(residual(m_of<double>(*a), m_of<double>(*x), m_of<double>(*b)), 1e-12);
    EXPECT_EQ(streams().out, "");
}

TEST_F(MatrixDivision, NaNEntriesGiveNaNWithoutAWarning) {
    const int before = LAPACKE_get_nancheck();
    // With its scan on, LAPACKE rejects an input holding NaN and returns without solving, so this
    // result needs the scan off. A is diagonal, so the NaN in B reaches x(0).
    const auto x = call("mldivide", {mat<double>(2, 2, {1, 0, 0, 2}), mat<double>(2, 1, {nan_value(), 4})});
    ASSERT_EQ(x->type(), zelv::ZA_DOUBLE);
    EXPECT_TRUE(std::isnan(m_of<double>(*x)(0)));
    const auto y = call("mldivide", {mat<double>(2, 2, {nan_value(), 1, 2, 3}), mat<double>(2, 1, {1, 1})});
    EXPECT_TRUE(std::isnan(m_of<double>(*y)(0)));
    EXPECT_EQ(streams().out, "");
    // LAPACKE's NaN scan is switched only around the solve.
    EXPECT_EQ(LAPACKE_get_nancheck(), before);
}

TEST_F(MatrixDivision, ResultClassesAndEmptyOperands) {
    struct Case { const char* op; value a; value b; int type; std::string dims; };
    const Case cases[] = {
        {"mldivide", mat<signed char>(2, 2, {2, 0, 0, 4}), mat<signed char>(2, 1, {2, 4}), 9, "2x1"},
        {"mldivide", mat<float>(2, 2, {2, 0, 0, 4}), mat<cd>(2, 1, {2, 4}), 11, "2x1"},
        {"mldivide", mat<cf>(2, 2, {2, 0, 0, 4}), mat<double>(2, 1, {2, 4}), 12, "2x1"},
        {"mldivide", mat<bool>(2, 2, {true, false, false, true}), mat<char>(2, 1, {'a', 'b'}), 9, "2x1"},
        {"mldivide", zeros(0, 3), zeros(0, 2), 9, "3x2"},
        {"mldivide", zeros(3, 0), nd<double>({3, 2}, 1.0), 9, "0x2"},
        {"mrdivide", zeros(2, 0), zeros(3, 0), 9, "2x3"},
        {"mldivide", nd<float>({0, 3}, 0.0f), zeros(0, 2), 10, "3x2"},
        {"mrdivide", nd<double>({2, 2, 2}, 4.0), scalar(2.0), 9, "2x2x2"},
        {"mldivide", scalar(2.0), nd<double>({2, 2, 2}, 4.0), 9, "2x2x2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " -> " + c.dims);
        const auto x = call(c.op, {c.a, c.b});
        ASSERT_EQ(x->type(), c.type);
        switch (c.type) {
        case 9: EXPECT_EQ(dims_of<double>(*x), c.dims);
            // These two shapes come from operands without elements, where the result still has six
            // entries and they must be zeros.
            if (c.dims == "3x2" || c.dims == "2x3") {
                for (long i = 0; i < m_of<double>(*x).size(); ++i) EXPECT_EQ(m_of<double>(*x)(i), 0.0);
            }
            break;
        case 10: EXPECT_EQ(dims_of<float>(*x), c.dims); break;
        case 11: EXPECT_EQ(dims_of<cd>(*x), c.dims); break;
        case 12: EXPECT_EQ(dims_of<cf>(*x), c.dims); break;
        }
    }
}

TEST_F(MatrixDivision, Refusals) {
    const value cell22 = std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(2, 2)));
    const value m22 = mat<double>(2, 2, {1, 2, 3, 4});
    struct Case { const char* op; std::vector<value> in; std::size_t outputs; std::string message; };
    // Only a scalar divisor skips the size check: a 2x2 matrix dividing the scalar 5 is refused.
    // The type message names the divisor first, so mrdivide with a cell on the right reports cell
    // before double. Asking for zero outputs is refused with the same text as asking for two.
    const Case cases[] = {
        {"mldivide", {m22, scalar(5.0)}, 1, "矩阵 A 和 B 必须有相同的行数。"},
        {"mrdivide", {scalar(5.0), m22}, 1, "矩阵 A 和 B 必须有相同的列数。"},
        {"mldivide", {nd<double>({2, 2, 2}, 1.0), m22}, 1, "参数必须为二维参数，或者至少一个参数必须为标量。"},
        {"mrdivide", {m22, nd<double>({2, 2, 2}, 1.0)}, 1, "参数必须为二维参数，或者至少一个参数必须为标量。"},
        {"mldivide", {cell22, m22}, 1, "运算不支持类型为 cell 和 double 的数据"},
        {"mldivide", {m22, cell22}, 1, "运算不支持类型为 double 和 cell 的数据"},
        {"mrdivide", {m22, cell22}, 1, "运算不支持类型为 cell 和 double 的数据"},
        {"mldivide", {m22}, 1, "输入参数过少。"},
        {"mldivide", {m22, m22, m22}, 1, "输入参数过多。"},
        {"mrdivide", {m22, m22}, 2, "输出参数过多。"},
        {"mldivide", {m22, m22}, 0, "输出参数过多。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(failure(c.op, c.in, c.outputs), c.message);
    }
}

TEST_F(MatrixDivision, SparseOperands) {
    // A triplet is value, row, column with zero-based indices, so {4, 1, 1} puts 4 in the lower
    // right corner.
    auto sparse = [](int code, std::vector<zelv::triplet<double>> entries) {
        return std::make_shared<const za_obj>(za_obj(code, new zelv::sparse_matrix<double>(entries, 2, 2)));
    };
    // diag(2, 4) is symmetric and positive definite, as Cholesky requires, and dividing {2, 4} by
    // it gives {1, 1} from either side.
    const value s = sparse(zelv::ZA_SPARSE_DOUBLE, {{2, 0, 0}, {4, 1, 1}});
    const auto x = call("mldivide", {s, mat<double>(2, 1, {2, 4})});
    ASSERT_EQ(x->type(), zelv::ZA_DOUBLE);
    // Solved by Cholesky: exact to rounding.
    EXPECT_DOUBLE_EQ(m_of<double>(*x)(0), 1.0);
    EXPECT_DOUBLE_EQ(m_of<double>(*x)(1), 1.0);
    const auto xs = call("mldivide", {s, s});
    ASSERT_EQ(xs->type(), zelv::ZA_SPARSE_DOUBLE);
    // The quotient is the identity, and just its two diagonal entries may be stored: an explicit
    // zero would raise the count.
    EXPECT_EQ(xs->payload<zelv::sparse_matrix<double>>().nnz(), 2);
    // A dense single operand lowers the result to single, though the sparse one is double.
    const auto single = call("mldivide", {s, mat<float>(2, 1, {2, 4})});
    EXPECT_EQ(single->type(), zelv::ZA_SINGLE);
    const auto y = call("mrdivide", {mat<double>(1, 2, {2, 4}), s});
    ASSERT_EQ(y->type(), zelv::ZA_DOUBLE);
    EXPECT_DOUBLE_EQ(m_of<double>(*y)(1), 1.0);
    auto* bools = new zelv::sparse_matrix<bool>(std::vector<zelv::triplet<bool>>{{true, 0, 0}}, 2, 2);
    const value logical = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_LOGICAL, bools));
    // When one matrix is sparse and the other dense, the sparse one is accepted as the divisor
    // alone; these two calls have it as the dividend.
    EXPECT_EQ(failure("mldivide", {mat<double>(2, 2, {1, 0, 0, 1}), s}), "暂不支持的计算，请调用稠密二元运算！");
    EXPECT_EQ(failure("mrdivide", {s, mat<double>(2, 2, {1, 0, 0, 1})}), "暂不支持的计算，请调用稠密二元运算！");
    EXPECT_EQ(failure("mldivide", {logical, s}), "输入参数类型未支持！");
    // This text ends in an ASCII exclamation mark and the one above in a full-width one. The
    // comparison is exact, so the difference must be kept.
    EXPECT_EQ(failure("mldivide", {s, logical}), "输入参数类型未支持!");
}

TEST_F(MatrixDivision, OperandsAreLeftUnchanged) {
    // LAPACK's solvers overwrite both the matrix and the right-hand side, so the builtins have to
    // work on copies; a solve in place would replace the 4 and 1 of A with its factors. The second
    // call passes one object as both operands.
    const value a = mat<double>(2, 2, {4, 1, 2, 3});
    const value b = mat<double>(2, 1, {1, 2});
    call("mldivide", {a, b});
    call("mrdivide", {b, b});
    EXPECT_EQ(m_of<double>(*a)(0), 4.0);
    EXPECT_EQ(m_of<double>(*a)(1), 1.0);
    EXPECT_EQ(m_of<double>(*b)(1), 2.0);
}

}  // namespace
}  // namespace linalg_test
