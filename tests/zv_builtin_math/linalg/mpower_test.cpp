// The matrix power through the registered builtin: repeated squaring, inverses, the
// eigendecomposition path for non-integer and matrix exponents, and the refusals.
#include <cmath>
#include <limits>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "linalg_support.hpp"

namespace linalg_test {
namespace {

// Runs the power of a matrix by name through call() and checks class, values and warnings of what
// comes back. Matrices are written column by column, so {1, 3, 2, 4} is [1 2; 3 4]. Expected
// values are either worked by hand or rebuilt with a plain product, for instance by squaring a
// computed root. Warnings gather in the fixture's streams, which a test must clear between calls
// when it wants the text of one call alone.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Gives each test the captured output, so a warning can be compared as text and its absence
// checked as an empty string.
class MatrixPower : public StreamCapture {};

// Reads the elements by linear index, down the columns. The value must hold real doubles, since
// the payload is taken as a double matrix.
std::vector<double> elements(const za_obj& v) {
    std::vector<double> r;
    for (long i = 0; i < m_of<double>(v).size(); ++i) r.push_back(m_of<double>(v)(i));
    return r;
}

TEST_F(MatrixPower, IntegerExponentsBySquaring) {
    // A = [1 2; 3 4] has A^2 = [7 10; 15 22] and A^3 = [37 54; 81 118], listed by columns as 37,
    // 81, 54, 118. Its determinant is -2, so the inverse is [-2 1; 1.5 -0.5].
    const value a = mat<double>(2, 2, {1, 3, 2, 4});
    struct Case { value exponent; std::vector<double> expected; };
    const Case cases[] = {
        {scalar(3.0), {37, 81, 54, 118}},
        {scalar(1.0), {1, 3, 2, 4}},
        {scalar(0.0), {1, 0, 0, 1}},
        {scalar<signed char>(3), {37, 81, 54, 118}},
        {scalar(3.0f), {37, 81, 54, 118}},
        {scalar(true), {1, 3, 2, 4}},
        {scalar(-1.0), {-2, 1.5, 1, -0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exponent->brief_type_str());
        const auto r = call("mpower", {a, c.exponent});
        // The int8, single and logical exponents must not change the class: the double base
        // decides it here.
        ASSERT_EQ(r->type(), zelv::ZA_DOUBLE);
        const std::vector<double> got = elements(*r);
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-14);
    }
    // 97 through a char exponent: [1 1; 0 1]^k = [1 k; 0 1].
    const auto jordan = call("mpower", {mat<double>(2, 2, {1, 0, 1, 1}), scalar('a')});
    EXPECT_EQ(elements(*jordan), (std::vector<double>{1, 0, 97, 1}));
    // Compared exactly: the entries met while squaring stay whole numbers far below 2^53, so no
    // rounding is tolerated even for an exponent of 1000001.
    const auto big = call("mpower", {mat<double>(2, 2, {1, 0, 1, 1}), scalar(1000001.0)});
    EXPECT_EQ(elements(*big), (std::vector<double>{1, 0, 1000001, 1}));
    EXPECT_EQ(streams().warn, "");
}

TEST_F(MatrixPower, NegativePowersAreInversesRaised) {
    const value a = pseudo_random<double>(6, 6, 9);
    const auto inv2 = call("mpower", {a, scalar(-2.0)});
    const auto sq = call("mpower", {a, scalar(2.0)});
    // A^-2 times A^2 must give the identity, which tests the inverse without needing its values.
    const matrix<double> id = naive_product(m_of<double>(*inv2), m_of<double>(*sq));
    matrix<double> eye(6, 6);
    // Sets the diagonal only and so relies on a new matrix starting out as zeros.
    for (long i = 0; i < 6; ++i) eye(i, i) = 1;
    EXPECT_LT(relative_gap(id, eye), 1e-10);
}

TEST_F(MatrixPower, ClassesOfTheIntegerPath) {
    // The type is a numeric class code: 9 double, 10 single, 11 complex double, 12 complex single.
    // A logical base is raised in double, and an int8 exponent leaves a double base double.
    struct Case { value a; value p; int type; };
    const Case cases[] = {
        {mat<bool>(2, 2, {true, false, true, true}), scalar(2.0), 9},
        {mat<float>(2, 2, {1, 0, 1, 1}), scalar(2.0), 10},
        {mat<cd>(2, 2, {cd(0, 1), 0, 0, 1}), scalar(2.0), 11},
        {mat<cf>(2, 2, {cf(0, 1), 0, 0, 1}), scalar(-1.0), 12},
        {mat<double>(2, 2, {1, 0, 1, 1}), scalar<signed char>(3), 9},
        {zeros(0, 0), scalar(3.0), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a->brief_type_str());
        EXPECT_EQ(call("mpower", {c.a, c.p})->type(), c.type);
    }
    const auto z = call("mpower", {mat<cd>(2, 2, {cd(0, 1), 0, 0, 1}), scalar(2.0)});
    // The top left entry is i, and i^2 = -1 must come out exactly, with a zero imaginary part.
    EXPECT_EQ(m_of<cd>(*z)(0), cd(-1, 0));
    // The identity whatever A holds.
    const auto zero_power = call("mpower", {mat<double>(2, 2, {nan, 1, 2, 3}), scalar(0.0)});
    // Multiplying by A at any point would spread its NaN, so exponent zero has to yield the
    // identity without using the entries.
    EXPECT_EQ(elements(*zero_power), (std::vector<double>{1, 0, 0, 1}));
}

TEST_F(MatrixPower, SingularMatrixToANegativePower) {
    const auto r = call("mpower", {mat<double>(2, 2, {1, 2, 2, 4}), scalar(-1.0)});
    // The determinant is 1*4 - 2*2 = 0. The real result is filled with Inf and a warning is
    // issued, not an error.
    EXPECT_EQ(elements(*r), std::vector<double>(4, inf));
    EXPECT_EQ(streams().warn, "矩阵是奇异的。");
    // Clears the captured text so that the next check sees only the warning of the complex call.
    streams() = {};
    const auto c = call("mpower", {mat<cd>(2, 2, {1, 2, 2, 4}), scalar(-3.0)});
    ASSERT_EQ(c->type(), zelv::ZA_COMPLEX_DOUBLE);
    // The complex case differs from the real one: the result is complex zeros, not Inf, with the
    // same warning.
    for (long i = 0; i < 4; ++i) EXPECT_EQ(m_of<cd>(*c)(i), cd(0, 0));
    EXPECT_EQ(streams().warn, "矩阵是奇异的。");
    streams() = {};
    // A positive power needs no inverse, so the same singular matrix passes without a warning.
    call("mpower", {mat<double>(2, 2, {1, 2, 2, 4}), scalar(2.0)});
    EXPECT_EQ(streams().warn, "");
}

// The square of a computed root gives back the matrix.
template <class T> void expect_square_root(const value& a, int type) {
    // T is the element type of the base, while type is the class expected of the root; the two
    // differ when a real matrix has a complex root.
    const auto r = call("mpower", {a, scalar(0.5)});
    ASSERT_EQ(r->type(), type);
    if (type == zelv::ZA_DOUBLE) {
        EXPECT_LT(relative_gap(naive_product(m_of<double>(*r), m_of<double>(*r)), m_of<double>(*a)), 1e-12);
    } else {
        // The base is copied into a complex matrix so both sides of the comparison have one
        // element type. The sizes are fixed, so the base must be 2x2.
        matrix<cd> ac(2, 2);
        for (long i = 0; i < 4; ++i) ac(i) = cd(m_of<T>(*a)(i));
        EXPECT_LT(relative_gap(naive_product(m_of<cd>(*r), m_of<cd>(*r)), ac), 1e-12);
    }
}

// By columns, {3, 2, 1, 4} is [3 1; 2 4] with trace 7 and determinant 10, hence eigenvalues 2 and
// 5. {1, 3, 2, 4} has determinant -2, so one eigenvalue is negative. The quarter turn has
// eigenvalues i and -i; its principal root is a real rotation, yet the class expected is complex.
TEST_F(MatrixPower, NonIntegerExponentsThroughTheEigendecomposition) {
    // Symmetric positive definite: a real root.
    expect_square_root<double>(mat<double>(2, 2, {4, 1, 1, 3}), zelv::ZA_DOUBLE);
    // Non-symmetric with real positive eigenvalues (2 and 5).
    expect_square_root<double>(mat<double>(2, 2, {3, 2, 1, 4}), zelv::ZA_DOUBLE);
    // A negative eigenvalue: complex root.
    expect_square_root<double>(mat<double>(2, 2, {1, 3, 2, 4}), zelv::ZA_COMPLEX_DOUBLE);
    // Complex eigenvalues (a rotation): complex root.
    expect_square_root<double>(mat<double>(2, 2, {0, 1, -1, 0}), zelv::ZA_COMPLEX_DOUBLE);
    // A complex exponent with zero imaginary part takes this path, not the integer one.
    const auto r = call("mpower", {mat<double>(2, 2, {1, 3, 2, 4}), scalar(cd(2, 0))});
    ASSERT_EQ(r->type(), zelv::ZA_COMPLEX_DOUBLE);
    const std::vector<double> expected{7, 15, 10, 22};
    // The values are those of A^2, but compared with a tolerance because this route rounds. The
    // absolute value of the difference also bounds the imaginary part.
    for (long i = 0; i < 4; ++i) EXPECT_NEAR(std::abs(m_of<cd>(*r)(i) - expected[static_cast<std::size_t>(i)]), 0, 1e-12);
    const auto s = call("mpower", {mat<float>(2, 2, {4, 1, 1, 3}), scalar(0.5)});
    // A double exponent does not widen a single base.
    EXPECT_EQ(s->type(), zelv::ZA_SINGLE);
}

TEST_F(MatrixPower, ScalarToAMatrixPower) {
    // B = [0 1; 1 0] has eigenvalues 1 and -1: 2^B = [1.25 0.75; 0.75 1.25].
    const value b = mat<double>(2, 2, {0, 1, 1, 0});
    const auto r = call("mpower", {scalar(2.0), b});
    ASSERT_EQ(r->type(), zelv::ZA_DOUBLE);
    // The eigenvalues 1 and -1 give 2 and 0.5; their half sum is 1.25 and their half difference
    // 0.75.
    const std::vector<double> expected{1.25, 0.75, 0.75, 1.25};
    const std::vector<double> got = elements(*r);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 1e-15);
    const auto d = call("mpower", {scalar(2.0), mat<double>(2, 2, {1, 0, 0, 2})});
    // With a diagonal exponent the powers 2^1 and 2^2 stand on the diagonal and are expected
    // exactly.
    EXPECT_EQ(elements(*d), (std::vector<double>{2, 0, 0, 4}));
    // A negative base: (-2)^B = V diag((-2)^1, (-2)^-1) V^-1 = [-1.25 -0.75; -0.75 -1.25] + ~0i.
    const auto n = call("mpower", {scalar(-2.0), b});
    // The powers are -2 and -0.5, both real, yet a negative base still makes the result complex.
    ASSERT_EQ(n->type(), zelv::ZA_COMPLEX_DOUBLE);
    const std::vector<double> negative{-1.25, -0.75, -0.75, -1.25};
    for (long i = 0; i < 4; ++i) EXPECT_NEAR(std::abs(m_of<cd>(*n)(i) - negative[static_cast<std::size_t>(i)]), 0, 1e-14);
}

TEST_F(MatrixPower, NaNAndInfiniteExponents) {
    const value a = mat<double>(2, 2, {1, 3, 2, 4});
    EXPECT_TRUE(std::isnan(elements(*call("mpower", {a, scalar(nan)}))[3]));
    // Inf and -Inf both fill the result with Inf for this matrix; the sign of the exponent makes
    // no difference.
    EXPECT_EQ(elements(*call("mpower", {a, scalar(inf)})), std::vector<double>(4, inf));
    EXPECT_EQ(elements(*call("mpower", {a, scalar(-inf)})), std::vector<double>(4, inf));
    const auto c = call("mpower", {mat<cd>(2, 2, {1, 3, 2, 4}), scalar(cd(nan, 0))});
    // A complex NaN exponent must reach the imaginary part too, not just the real one.
    EXPECT_TRUE(std::isnan(m_of<cd>(*c)(0).imag()));
}

TEST_F(MatrixPower, SparseBasesStaySparseOnTheIntegerPath) {
    // The entries form a triangular matrix with ones on the diagonal. Its fifth power has a single
    // off-diagonal 5, so three nonzeros remain.
    auto* sp = new zelv::sparse_matrix<double>(
        std::vector<zelv::triplet<double>>{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, 2, 2);
    const value s = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, sp));
    const auto r = call("mpower", {s, scalar(5.0)});
    ASSERT_EQ(r->type(), zelv::ZA_SPARSE_DOUBLE);
    const auto& m = r->payload<zelv::sparse_matrix<double>>();
    EXPECT_EQ(m.nnz(), 3);
    const auto root = call("mpower", {s, scalar(0.5)});
    // A fractional exponent gives up the sparse storage: the root comes back as a dense double
    // matrix.
    EXPECT_EQ(root->type(), zelv::ZA_DOUBLE);
}

TEST_F(MatrixPower, Refusals) {
    const value m22 = mat<double>(2, 2, {1, 2, 3, 4});
    const value cell = std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(1, 1)));
    // outputs is the number of results asked for; 2 is used to provoke the refusal of surplus
    // outputs.
    struct Case { std::vector<value> in; std::size_t outputs; std::string message; };
    // Which message appears depends on the exponent as well as the class: an int32 matrix is an
    // unsupported type with exponent 2 but breaks the positive integer rule with 0.5. A char
    // matrix is refused with exponent 2, while the call after the loop accepts one with 0.5.
    const Case cases[] = {
        {{m22, m22}, 1,
         "用于对矩阵求幂的维度不正确。请检查并确保矩阵为方阵并且幂为标量。要单独对矩阵的每个元素进行运算，请使用 POWER "
         "(.^)执行按元素求幂。"},
        {{scalar(2.0), nd<double>({2, 3}, 1.0)}, 1, "参数 A 和 B 必须是方阵或者标量。"},
        {{mat<signed char>(2, 2, {1, 2, 3, 4}), scalar<signed char>(2)}, 1, "输入的两个操作数都为整数类型时，必须为标量。"},
        {{scalar<signed char>(2), scalar<short>(2)}, 1, "当两个操作数都为整形标量时，类型必须相同。"},
        {{mat<int>(2, 2, {1, 2, 3, 4}), scalar(2.0)}, 1, "不支持这种类型的输入。"},
        {{mat<char>(2, 2, {'a', 'b', 'c', 'd'}), scalar(2.0)}, 1, "不支持这种类型的输入。"},
        {{mat<int>(2, 2, {1, 2, 3, 4}), scalar(0.5)}, 1, "整数只能提升为正整数幂。"},
        {{scalar<int>(2), m22}, 1, "整数只能提升为正整数幂。"},
        {{cell, scalar(2.0)}, 1, "mpower 函数暂不支持 'cell' 类型进行运算。"},
        {{m22, cell}, 1, "mpower 函数暂不支持 'cell' 类型进行运算。"},
        {{m22}, 1, "输入参数过少。"},
        {{m22, m22, m22}, 1, "输入参数过多。"},
        {{m22, scalar(2.0)}, 2, "输出参数过多。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(failure("mpower", c.in, c.outputs), c.message);
    }
    // char 2x2 to a non-integer power is computed in double.
    EXPECT_EQ(call("mpower", {mat<char>(2, 2, {4, 1, 1, 3}), scalar(0.5)})->type(), zelv::ZA_DOUBLE);
}

}  // namespace
}  // namespace linalg_test
