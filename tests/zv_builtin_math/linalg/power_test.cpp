// The elementwise power and realpow through their registered builtins: result classes, the
// complex-result decision, integer saturation, NaN and Inf exponents, implicit expansion and
// the refusals.
#include <cmath>
#include <limits>

#include <zelvara/zv_core/cell_array.hpp>

#include "linalg_support.hpp"

namespace linalg_test {
namespace {

// Raises arrays element by element and compares the outcome with tables of cases. run() makes the
// call for each row, checks the class code, converts the result to doubles through reals_of() and
// hands them to expect_values(), which accepts NaN where NaN is expected. Results that a double
// cannot show, such as imaginary parts or large 64-bit integers, are read from the typed matrix
// instead. The same table form serves power, realpow and the scalar case of mpower.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Converts the elements to double in column order. Complex values lose their imaginary part, and
// 64-bit integers beyond 2^53 may be rounded.
template <class T> std::vector<double> reals(const za_obj& v) {
    std::vector<double> r;
    const auto& m = m_of<T>(v);
    for (long i = 0; i < m.size(); ++i) {
        // Must be a compile-time branch: a complex number has no cast to double, so the other line
        // would not compile for it.
        if constexpr (std::is_same_v<T, cd> || std::is_same_v<T, cf>) r.push_back(m(i).real());
        else r.push_back(static_cast<double>(m(i)));
    }
    return r;
}

// Picks the element type from the class code: 1 to 4 are signed integers of 8 to 64 bits, 5 to 8
// the unsigned ones, 9 to 12 double, single and their complex forms. Another class gives an empty
// list, which then fails the size check.
std::vector<double> reals_of(const za_obj& v) {
    switch (v.type()) {
    case 1: return reals<signed char>(v);
    case 2: return reals<short>(v);
    case 3: return reals<int>(v);
    case 4: return reals<long>(v);
    case 5: return reals<unsigned char>(v);
    case 6: return reals<unsigned short>(v);
    case 7: return reals<unsigned int>(v);
    case 8: return reals<unsigned long>(v);
    case 9: return reals<double>(v);
    case 10: return reals<float>(v);
    case 11: return reals<cd>(v);
    case 12: return reals<cf>(v);
    default: return {};
    }
}

// NaN compares equal to NaN here.
void expect_values(const std::vector<double>& got, const std::vector<double>& expected) {
    // Has to stop here on a mismatch, since the loop indexes both lists by the length of the
    // first.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (std::isnan(expected[i])) EXPECT_TRUE(std::isnan(got[i])) << i;
        else EXPECT_EQ(got[i], expected[i]) << i;
    }
}

// One table row; type is the class code expected, and expected holds the real values in column
// order.
struct Case {
    const char* what;
    value base;
    value exponent;
    int type;
    std::vector<double> expected;
};

void run(const std::vector<Case>& cases, const char* op = "power") {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = call(op, {c.base, c.exponent});
        // A wrong class leaves run() at once, so the rows after it are not tried; a wrong value
        // lets the loop go on.
        ASSERT_EQ(r->type(), c.type);
        expect_values(reals_of(*r), c.expected);
    }
}

TEST(ElementwisePower, RealResultsAndClasses) {
    // Several rows differ from the C function pow: NaN to the power 0 stays NaN, and 1 to the
    // power NaN is NaN. An int8 exponent makes the result int8, so 20^2 = 400 becomes 127. Char
    // bytes are signed: 0xFF is -1 and gives 2^-1 = 0.5. With single involved, both operands are
    // rounded first, so 1e300 turns into Inf before the power is taken.
    run({
        {"squares", mat<double>(1, 3, {1, 2, 3}), scalar(2.0), 9, {1, 4, 9}},
        {"single exponent", mat<double>(1, 3, {1, 2, 3}), scalar(2.0f), 10, {1, 4, 9}},
        {"int8 exponent converts the squares", mat<double>(1, 2, {20, -20}), scalar<signed char>(2), 1, {127, 127}},
        {"zero exponent", mat<double>(1, 3, {nan, inf, 0}), scalar(0.0), 9, {nan, 1, 1}},
        {"negative zero exponent", mat<double>(1, 3, {nan, inf, 0}), scalar(-0.0), 9, {nan, 1, 1}},
        {"0^0 by the general path", mat<double>(1, 2, {0, 0}), mat<double>(1, 2, {0, 0}), 9, {1, 1}},
        {"cubes keep signed zero and infinity", mat<double>(1, 4, {nan, -inf, -0.0, 2}), scalar(3.0), 9,
         {nan, -inf, 0, 8}},
        {"square roots", mat<double>(1, 2, {4, 9}), scalar(0.5), 9, {2, 3}},
        {"char base", mat<char>(1, 2, {'a', 'b'}), scalar(1.0), 9, {97, 98}},
        {"char with char", mat<char>(1, 1, {2}), mat<char>(1, 1, {3}), 9, {8}},
        {"logical with logical", mat<bool>(1, 2, {true, false}), mat<bool>(1, 2, {false, true}), 9, {1, 0}},
        {"negative char exponent", scalar(2.0), mat<char>(1, 2, {static_cast<char>(0xFF), 1}), 9, {0.5, 2}},
        {"NaN exponent", mat<double>(1, 2, {1, 2}), scalar(nan), 9, {nan, nan}},
        {"NaN base with exponent zero", mat<double>(1, 2, {nan, 1}), mat<double>(1, 2, {0, nan}), 9, {nan, nan}},
        {"Inf exponent", mat<double>(1, 3, {0.5, 1, 2}), scalar(inf), 9, {0, 1, inf}},
        {"-Inf exponent", mat<double>(1, 3, {0.5, 1, 2}), scalar(-inf), 9, {inf, 1, 0}},
        {"zero to -1", scalar(0.0), scalar(-1.0), 9, {inf}},
        {"general exponent", mat<double>(1, 2, {2, 10}), scalar(-1.0), 9, {0.5, 0.1}},
        {"single rounds the double exponent first", scalar(2.0f), mat<double>(1, 2, {0.1, 5}), 10,
         {static_cast<double>(std::pow(2.0f, 0.1f)), 32}},
        {"no negative meets a fraction", mat<double>(1, 2, {4, -1}), mat<double>(1, 2, {0.5, 2}), 9, {2, 1}},
        {"char byte 0x80 is -128", mat<char>(1, 1, {static_cast<char>(0x80)}), mat<double>(1, 1, {0.25}), 9, {nan}},
        {"a double base rounds to single first", mat<double>(1, 1, {1e300}), mat<float>(1, 1, {1.5f}), 10, {inf}},
        {"integral exponents of negative bases", scalar(-2.0), mat<double>(2, 2, {1, 2, 3, 4}), 9, {-2, 4, -8, 16}},
    });
}

TEST(ElementwisePower, ImplicitExpansion) {
    // The column [2; 3] is repeated along the row's three exponents; by columns the result is 2,
    // 3, 4, 9, 8, 27.
    const auto r = call("power", {mat<double>(2, 1, {2, 3}), mat<double>(1, 3, {1, 2, 3})});
    ASSERT_EQ(r->type(), zelv::ZA_DOUBLE);
    EXPECT_EQ(dims_of<double>(*r), "2x3");
    expect_values(reals_of(*r), {2, 3, 4, 9, 8, 27});
    const auto nd3 = call("power", {nd<double>({2, 3}, 2.0), nd<double>({2, 1, 4}, 3.0)});
    // Sizes 2x3 and 2x1x4 combine to 2x3x4: a dimension of 1, also a missing trailing one,
    // stretches to match the other.
    EXPECT_EQ(dims_of<double>(*nd3), "2x3x4");
    // Index 23 is the last of the 24 elements, 2^3 = 8.
    EXPECT_EQ(m_of<double>(*nd3)(23), 8.0);
    // Expansion beyond two dimensions decides the complex result over the expanded pairs.
    EXPECT_EQ(call("power", {nd<double>({2, 2, 2}, -1.0), scalar(5.0)})->type(), zelv::ZA_DOUBLE);
    // Fractional exponents alone do not make the result complex; the bases here are positive.
    EXPECT_EQ(call("power", {nd<double>({2, 3}, 2.0), nd<double>({2, 1, 4}, 0.5)})->type(), zelv::ZA_DOUBLE);
    // A 1x1x2 exponent, 2 on the first page and 0.5 on the second, so that a negative base meets
    // the fraction only on the second page.
    auto* mixed = new matrix<double>(std::vector<long>{1, 1, 2});
    (*mixed)[0] = 2;
    (*mixed)[1] = 0.5;
    const value exponents = std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, mixed));
    const auto promoted = call("power", {mat<double>(2, 1, {4, -4}), exponents});
    ASSERT_EQ(promoted->type(), zelv::ZA_COMPLEX_DOUBLE);
    EXPECT_EQ(dims_of<cd>(*promoted), "2x1x2");
    // The elements are 16, 16, 2 and then the root of -4, which is 2i; that one makes the whole
    // array complex.
    EXPECT_NEAR(std::abs(m_of<cd>(*promoted)(3) - cd(0, 2)), 0, 1e-15);
    const auto empty = call("power", {zeros(0, 3), mat<double>(1, 3, {1, 2, 3})});
    // Zero rows against one row expand to zero rows, not to one.
    EXPECT_EQ(dims_of<double>(*empty), "0x3");
    // A column of negative bases against a row holding a fraction: every pair meets.
    const auto c = call("power", {mat<double>(2, 1, {-1, 2}), mat<double>(1, 2, {0.5, 3})});
    // The -1 meets 0.5 in the first column, which is enough for a complex result.
    EXPECT_EQ(c->type(), zelv::ZA_COMPLEX_DOUBLE);
    EXPECT_EQ(dims_of<cd>(*c), "2x2");
}

TEST(ElementwisePower, ComplexResults) {
    // (-8)^(1/3): the principal cube root.
    const auto r = call("power", {scalar(-8.0), scalar(1.0 / 3)});
    ASSERT_EQ(r->type(), zelv::ZA_COMPLEX_DOUBLE);
    // The magnitude is 2 and the angle 60 degrees: 2*cos 60 = 1 and 2*sin 60 = sqrt(3). The real
    // root -2 is not what is returned.
    EXPECT_NEAR(m_of<cd>(*r)(0).real(), 1.0, 1e-15);
    EXPECT_NEAR(m_of<cd>(*r)(0).imag(), std::sqrt(3.0), 1e-15);
    const auto roots = call("power", {mat<double>(1, 2, {-4, 9}), scalar(0.5)});
    // One negative element promotes the whole array, so the root of 9 is stored as 3+0i. Both
    // roots are expected exactly.
    ASSERT_EQ(roots->type(), zelv::ZA_COMPLEX_DOUBLE);
    EXPECT_EQ(m_of<cd>(*roots)(0), cd(0, 2));
    EXPECT_EQ(m_of<cd>(*roots)(1), cd(3, 0));
    struct ClassCase { const char* what; value base; value exponent; int type; };
    // The result turns complex only if a negative base is actually paired with a fractional
    // exponent. In [1 -2; 3 4] against the row [0.5 2] the -2 sits in the column with exponent 2,
    // so the result stays real; with [-1 3; 2 4] style bases, where -1 stands in the 0.5 column,
    // it does not. -0.0 does not count as negative, nor NaN as a fraction. A complex operand keeps
    // the result complex even at 2+0i, and a single operand makes it complex single.
    const ClassCase classes[] = {
        {"same dims, a negative meets a fraction", mat<double>(1, 2, {-1, 4}), mat<double>(1, 2, {0.5, 2}), 11},
        {"scalar negative base, fractional element", scalar(-2.0), mat<double>(1, 2, {1, 2.5}), 11},
        {"scalar fractional exponent, negative element", mat<double>(2, 2, {1, 3, -2, 4}), scalar(1.5), 11},
        {"full base with row exponent", mat<double>(2, 2, {-1, 3, 2, 4}), mat<double>(1, 2, {0.5, 2}), 11},
        {"negative in the integral column", mat<double>(2, 2, {1, 3, -2, 4}), mat<double>(1, 2, {0.5, 2}), 9},
        {"row base with full exponent", mat<double>(1, 2, {-1, 2}), mat<double>(2, 2, {2, 0.5, 2, 2}), 11},
        {"row base, fractions off the negative column", mat<double>(1, 2, {-1, 2}), mat<double>(2, 2, {2, 2, 0.5, 0.5}),
         9},
        {"negative zero is not negative", mat<double>(1, 2, {-0.0, -0.0}), mat<double>(1, 2, {0.5, 1.5}), 9},
        {"NaN base is not negative", scalar(-1.0), scalar(nan), 9},
        {"single promotion", scalar(-8.0f), scalar(0.25), 12},
        {"complex base", mat<cd>(1, 2, {cd(0, 1), cd(1, 0)}), scalar(2.5), 11},
        {"single with complex double", mat<float>(1, 2, {1, 2}), scalar(cd(0, 1)), 12},
        {"double with complex exponent 2+0i", mat<double>(1, 2, {1, 2}), scalar(cd(2, 0)), 11},
        {"complex double with single", mat<cd>(1, 2, {cd(1, 1), 2}), scalar(3.0f), 12},
    };
    for (const ClassCase& c : classes) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call("power", {c.base, c.exponent})->type(), c.type);
    }
    // The NaN guard of complex results.
    const auto g = call("power", {mat<cd>(1, 2, {cd(nan, 0), cd(1, 2)}), mat<double>(1, 2, {2.5, nan})});
    EXPECT_TRUE(std::isnan(m_of<cd>(*g)(0).real()));
    // A NaN base with a real fractional exponent ends as NaN+0i, whereas a NaN exponent, checked
    // next, also reaches the imaginary part.
    EXPECT_EQ(m_of<cd>(*g)(0).imag(), 0.0);
    EXPECT_TRUE(std::isnan(m_of<cd>(*g)(1).imag()));
    const auto sq = call("power", {scalar(cd(1, 2)), scalar(2.0)});
    // (1+2i)^2 = -3+4i, and one more factor gives -11-2i. Exact equality leaves no room for the
    // rounding that a route through logarithm and angle would bring.
    EXPECT_EQ(m_of<cd>(*sq)(0), cd(-3, 4));
    const auto cube = call("power", {scalar(cd(1, 2)), scalar(3.0)});
    EXPECT_EQ(m_of<cd>(*cube)(0), cd(-11, -2));
}

TEST(ElementwisePower, IntegerResultsAreExactAndSaturate) {
    // Powers are clamped to the integer range: in int8 (-2)^7 = -128 just fits, while (-2)^8 = 256
    // becomes 127. In int64 3037000499^2 still lies below 2^63 and must be exact, but the next
    // base saturates. Double bases with an integer exponent are rounded after the power, not
    // before: 2.5^2 = 6.25 gives 6, 1.5^3 = 3.375 gives 3 and 2^-1 = 0.5 gives 1. A NaN exponent
    // gives 0.
    run({
        {"int8 squares", mat<signed char>(1, 3, {16, 12, 11}), scalar(2.0), 1, {127, 127, 121}},
        {"int8 cubes", mat<signed char>(1, 3, {6, -6, -5}), scalar(3.0), 1, {127, -128, -125}},
        {"int8 exact edge", mat<signed char>(1, 3, {-2, -2, 2}), mat<signed char>(1, 3, {7, 8, 7}), 1, {-128, 127, 127}},
        {"int8 with double exponents", mat<signed char>(1, 4, {-3, -23, 5, 0}), mat<double>(1, 4, {5, 3, 3, 0}), 1,
         {-128, -128, 125, 1}},
        {"int8 Inf exponent", mat<signed char>(1, 4, {0, 1, -1, 2}), scalar(inf), 1, {0, 1, 127, 127}},
        {"int8 NaN exponent", mat<signed char>(1, 2, {0, 2}), scalar(nan), 1, {0, 0}},
        {"int8 exponent beyond its range", mat<signed char>(1, 3, {-1, 1, -2}), mat<double>(1, 3, {201, 200, 201}), 1,
         {-1, 1, -128}},
        {"uint8 saturates high", mat<unsigned char>(1, 3, {2, 16, 3}), mat<unsigned char>(1, 3, {8, 2, 5}), 5,
         {255, 255, 243}},
        {"int32", mat<int>(1, 4, {2, 2, -2, 3}), mat<int>(1, 4, {30, 31, 31, 20}), 3,
         {1073741824, 2147483647, -2147483648.0, 2147483647}},
        {"int16 with logical exponent", mat<short>(1, 2, {-7, -7}), mat<bool>(1, 2, {true, false}), 2, {-7, 1}},
        {"logical base with int exponent", mat<bool>(1, 2, {true, false}), mat<unsigned char>(1, 2, {5, 5}), 5, {1, 0}},
        {"char base with int exponent", mat<char>(1, 2, {'A', static_cast<char>(0xFF)}), mat<int>(1, 2, {2, 3}), 3,
         {4225, -1}},
        {"int exponent of a double base rounds the exact power", mat<double>(1, 3, {2.5, 1.5, 2}),
         mat<signed char>(1, 3, {2, 3, -1}), 1, {6, 3, 1}},
        {"double base to a negative int power", mat<double>(1, 2, {4, 0}), mat<short>(1, 2, {-1, -1}), 2, {0, 32767}},
        {"int64 exact", mat<long>(1, 2, {3037000499L, 3037000500L}), scalar(2.0), 4,
         {9223372030926249001.0, 9223372036854775807.0}},
        {"negative char exponents are exact too", mat<int>(1, 2, {4, 2}), mat<char>(1, 2, {static_cast<char>(0xFF), static_cast<char>(0xFF)}), 3,
         {0, 1}},
        {"double base with an int16 exponent array", mat<double>(1, 2, {3, 300}), mat<short>(1, 2, {2, 2}), 2,
         {9, 32767}},
        {"exponent 1 keeps the base", mat<signed char>(1, 2, {-128, 127}), scalar(true), 1, {-128, 127}},
        {"int exponent zero", mat<signed char>(1, 2, {0, -5}), mat<signed char>(1, 2, {0, 0}), 1, {1, 1}},
    });
    // Exact beyond double precision: 3^39 in int64 and 10^19 in uint64.
    const auto p = call("power", {scalar<long>(3), scalar(39.0)});
    // Read as a 64-bit integer, since 3^39 is above 2^53 and a conversion to double would hide an
    // error in the last digits.
    EXPECT_EQ(m_of<long>(*p)(0), 4052555153018976267L);
    const auto u = call("power", {scalar<unsigned long>(10), mat<double>(1, 2, {19, 20})});
    EXPECT_EQ(m_of<unsigned long>(*u)(0), 10000000000000000000UL);
    // 10^19 still fits below 2^64, about 1.84e19; 10^20 does not and becomes the largest value.
    EXPECT_EQ(m_of<unsigned long>(*u)(1), 18446744073709551615UL);
}

TEST(ElementwisePower, Realpow) {
    // The root of -1e-40 is 1e-20i, small enough to be dropped, so the result is a real 0.
    run({{"real power", scalar(-8.0), scalar(2.0), 9, {64}},
         {"int8 stays int8", scalar<signed char>(3), scalar(2.0), 1, {9}},
         {"negligible imaginary parts are dropped", scalar(-1e-40), scalar(0.5), 9, {0}}},
        "realpow");
    // Here the imaginary part is sqrt(3), far from negligible, so the call fails instead of
    // returning the real part.
    EXPECT_EQ(failure("realpow", {scalar(-8.0), scalar(1.0 / 3)}), "错误使用 realpow，Realpow 生成了复数结果。");
}

TEST(ElementwisePower, Refusals) {
    // A real cell array; the refusal is about its class, not about missing contents.
    const value cell = std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(1, 1)));
    const value text = std::make_shared<const za_obj>(za_obj(std::string("ab")));
    struct Refusal { const char* op; std::vector<value> in; std::size_t outputs; std::string message; };
    // The order of the checks shows in the messages: an int8 array with int16 exponents [1 -2] is
    // refused for the negative exponent, and only with [1 2] for the differing classes. Scalars of
    // two integer classes get another wording than arrays do. A string base is also reported
    // differently, depending on whether the exponent is a scalar or an array.
    const Refusal cases[] = {
        {"power", {scalar(1.0)}, 1, "输入参数过少。"},
        {"power", {scalar(1.0), scalar(1.0), scalar(1.0)}, 1, "输入参数过多。"},
        {"power", {scalar(1.0), scalar(1.0)}, 2, "输出参数过多。"},
        {"realpow", {scalar(1.0), scalar(1.0)}, 2, "输出参数过多。"},
        {"realpow", {scalar(1.0)}, 1, "输入参数过少。"},
        {"power", {cell, scalar(2.0)}, 1, "不支持的数据类型。输入应当为数值、逻辑、或字符矩阵。"},
        {"power", {nd<double>({2, 3}, 1.0), nd<double>({3, 2}, 1.0)}, 1, "矩阵维数必须一致。"},
        {"power", {scalar<signed char>(2), scalar(2.5)}, 1, "整型只能提升为正整数幂。"},
        {"power", {scalar<signed char>(2), scalar(-1.0)}, 1, "整型只能提升为正整数幂。"},
        {"power", {scalar<signed char>(2), scalar(-inf)}, 1, "整型只能提升为正整数幂。"},
        {"power", {mat<short>(1, 2, {1, 2}), mat<short>(1, 2, {2, -1})}, 1, "整型只能提升为正整数幂。"},
        {"power", {mat<short>(1, 2, {1, 2}), mat<double>(1, 2, {2, 0.5})}, 1, "整型只能提升为正整数幂。"},
        {"power", {mat<signed char>(1, 2, {1, 2}), mat<short>(1, 2, {1, -2})}, 1, "整型只能提升为正整数幂。"},
        {"power", {mat<signed char>(1, 2, {1, 2}), mat<short>(1, 2, {1, 2})}, 1,
         "整数数组只能与相同类型整数或双精度类型数组运算。"},
        {"power", {mat<float>(1, 2, {1, 2}), mat<int>(1, 2, {1, 2})}, 1,
         "整数数组只能与相同类型整数或双精度类型数组运算。"},
        {"power", {scalar<signed char>(2), scalar(cd(2, 0))}, 1, "整数只能与同类型整数或双精度标量进行运算。"},
        {"power", {scalar<signed char>(2), scalar<short>(5)}, 1, "整数只能与同类型整数或双精度标量进行运算。"},
        {"power", {text, scalar(2.0)}, 1, "输入类型无效，仅支持数值类型矩阵。"},
        {"power", {text, mat<double>(1, 2, {1, 2})}, 1, "运算 'power' 不支持输入类型为 string 和 double 的变量。"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.message);
        // Compares the complete text, so a refusal raised by a different check fails even if the
        // call is rightly rejected.
        EXPECT_EQ(failure(c.op, c.in, c.outputs), c.message);
    }
}

TEST(ElementwisePower, ScalarMatrixPowerGoesElementwise) {
    // With two scalars mpower follows the elementwise rules: int8 2^7 = 128 saturates at 127, and
    // 0^0 is 1.
    run({{"int8 saturating through mpower", scalar<signed char>(2), scalar<signed char>(7), 1, {127}},
         {"0^0", scalar(0.0), scalar(0.0), 9, {1}}},
        "mpower");
    const auto r = call("mpower", {scalar(-8.0), scalar(1.0 / 3)});
    // The promotion to complex for a negative base with a fractional exponent applies through this
    // name as well.
    EXPECT_EQ(r->type(), zelv::ZA_COMPLEX_DOUBLE);
}

}  // namespace
}  // namespace linalg_test
