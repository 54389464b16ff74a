// The matrix product through the registered builtin: type rules, the BLAS routes, the scalar
// hand-off to the elementwise product and the refusals.
#include <zelvara/zv_builtin_base/numeric_cast.hpp>

#include "linalg_support.hpp"

namespace linalg_test {
namespace {

// Multiplies small operands, pseudo-random ones and ones with gaps between their elements, then
// checks class, size and values. Hand-worked rows fix the class rules, while larger products are
// compared with a plain triple loop. Most tests let call() provide the result; the aliasing test
// passes its own output slots, because there the slot's previous content matters. Operands are
// listed column by column.
TEST(MatrixProduct, SmallProductsAndResultClasses) {
    // type is the class code of the result and re its real parts in column order; imaginary parts
    // are not compared here.
    struct Case { const char* what; value a; value b; int type; std::string dims; std::vector<double> re; };
    // [1 2; 3 4] times [5 6; 7 8] is [19 22; 43 50], listed as 19, 43, 22, 50. Chars count by
    // their codes: 1*97 + 2*98 = 293. An int8 scalar makes the result int8, so 100*2 = 200 becomes
    // 127. An inner dimension of zero still gives a full 3x4 result, made of zeros.
    const Case cases[] = {
        {"matrix times column", mat<double>(2, 2, {1, 3, 2, 4}), mat<double>(2, 1, {5, 6}), 9, "2x1", {17, 39}},
        {"matrix times matrix", mat<double>(2, 2, {1, 3, 2, 4}), mat<double>(2, 2, {5, 7, 6, 8}), 9, "2x2",
         {19, 43, 22, 50}},
        {"row times column", mat<double>(1, 3, {1, 2, 3}), mat<double>(3, 1, {4, 5, 6}), 9, "1x1", {32}},
        {"column times row", mat<double>(2, 1, {1, 2}), mat<double>(1, 2, {3, 4}), 9, "2x2", {3, 6, 4, 8}},
        {"row times char column", mat<double>(1, 2, {1, 2}), mat<char>(2, 1, {'a', 'b'}), 9, "1x1", {293}},
        {"char scalars go elementwise", scalar('a'), scalar('b'), 9, "1x1", {9506}},
        {"logical matrices", mat<bool>(2, 2, {true, true, true, true}), mat<bool>(2, 2, {true, true, true, true}),
         9, "2x2", {2, 2, 2, 2}},
        {"single times double", mat<float>(1, 2, {1, 2}), mat<double>(2, 1, {3, 4}), 10, "1x1", {11}},
        {"single times complex double", mat<float>(1, 2, {1, 2}), mat<cd>(2, 1, {cd(1, 1), cd(2, 0)}), 12, "1x1",
         {5}},
        {"int8 scalar times matrix", scalar<signed char>(2), mat<double>(1, 2, {1, 2}), 1, "1x2", {2, 4}},
        {"int8 scalar saturates", scalar<signed char>(100), mat<double>(1, 2, {1, 2}), 1, "1x2", {100, 127}},
        {"empty inner dimension", zeros(3, 0), zeros(0, 4), 9, "3x4", std::vector<double>(12, 0.0)},
        {"empty outer dimension", zeros(0, 3), zeros(3, 4), 9, "0x4", {}},
        {"scalar times 3-D array", scalar(2.0), nd<double>({2, 2, 2}, 1.5), 9, "2x2x2", std::vector<double>(8, 3.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = call("mtimes", {c.a, c.b});
        // Must stop on a wrong class, since the switch below picks the element type from the
        // expected code.
        ASSERT_EQ(r->type(), c.type);
        std::vector<double> re;
        // Covers the four classes the table uses; a row with another class needs its own case, or
        // re stays empty and its size goes unchecked.
        switch (c.type) {
        case 1: for (long i = 0; i < m_of<signed char>(*r).size(); ++i) re.push_back(m_of<signed char>(*r)(i));
            EXPECT_EQ(dims_of<signed char>(*r), c.dims); break;
        case 9: for (long i = 0; i < m_of<double>(*r).size(); ++i) re.push_back(m_of<double>(*r)(i));
            EXPECT_EQ(dims_of<double>(*r), c.dims); break;
        case 10: for (long i = 0; i < m_of<float>(*r).size(); ++i) re.push_back(m_of<float>(*r)(i));
            EXPECT_EQ(dims_of<float>(*r), c.dims); break;
        case 12: for (long i = 0; i < m_of<cf>(*r).size(); ++i) re.push_back(m_of<cf>(*r)(i).real());
            EXPECT_EQ(dims_of<cf>(*r), c.dims); break;
        }
        // Exact comparison works because the products and sums in the table are small whole
        // numbers or 3.0.
        EXPECT_EQ(re, c.re);
    }
}

TEST(MatrixProduct, ComplexResultStaysComplexWithZeroImaginaryParts) {
    // The product is also reachable as mul. Here (1+i) + (1-i) = 2, and the vanished imaginary
    // part must not turn the class into real.
    const auto r = call("mul", {mat<cd>(1, 2, {cd(1, 1), cd(1, -1)}), mat<cd>(2, 1, {cd(1, 0), cd(1, 0)})});
    ASSERT_EQ(r->type(), zelv::ZA_COMPLEX_DOUBLE);
    EXPECT_EQ(m_of<cd>(*r)(0), cd(2, 0));
}

// Multiplies an m by k matrix by a k by n one. The tolerance is relative and has to suit the
// precision of T.
template <class T> void expect_matches_naive(long m, long k, long n, double tolerance) {
    const value a = pseudo_random<T>(m, k, 1), b = pseudo_random<T>(k, n, 2);
    const auto r = call("mtimes", {a, b});
    // Checked before the payload is read as T; two operands of one floating class must keep that
    // class.
    ASSERT_EQ(r->type(), zelv::matrix_elem_traits<T>::code);
    EXPECT_LT(relative_gap(m_of<T>(*r), naive_product(m_of<T>(*a), m_of<T>(*b))), tolerance);
}

TEST(MatrixProduct, AgreesWithAPlainLoopForEveryFloatingType) {
    // Three different sizes make a mix-up of rows, columns and inner dimension show. The bounds
    // follow the precision: 1e-13 for double and 1e-5 for single.
    expect_matches_naive<double>(37, 53, 29, 1e-13);
    expect_matches_naive<float>(37, 53, 29, 1e-5);
    expect_matches_naive<cd>(37, 53, 29, 1e-13);
    expect_matches_naive<cf>(37, 53, 29, 1e-5);
    // With one column on the right the product is a matrix times a vector, for complex double here
    // and for single on the next line.
    expect_matches_naive<cd>(37, 53, 1, 1e-13);
    expect_matches_naive<float>(5, 9, 1, 1e-5);
}

TEST(MatrixProduct, RowOperandsAgreeWithAPlainLoop) {
    // Row times column is a dot product, row times matrix a transposed matrix-vector product.
    expect_matches_naive<double>(1, 1000, 1, 1e-13);
    // The odd length 999 and the short rows of 2 exercise sizes that are no multiple of a usual
    // vector width.
    expect_matches_naive<float>(1, 999, 1, 1e-5);
    expect_matches_naive<cd>(1, 77, 1, 1e-13);
    expect_matches_naive<cf>(1, 77, 1, 1e-5);
    expect_matches_naive<double>(1, 53, 29, 1e-13);
    expect_matches_naive<float>(1, 2, 3, 1e-5);
    expect_matches_naive<cd>(1, 53, 29, 1e-13);
    expect_matches_naive<cf>(1, 2, 3, 1e-5);
    // A row across the columns of a 3x4 array: its elements lie three apart.
    matrix<double> big(3, 4);
    // Each element equals its own linear index, so a result shows which positions were read.
    for (long i = 0; i < 12; ++i) big[i] = double(i);
    // Starts at element 1 and steps by 3, which selects 1, 4, 7 and 10.
    const value row = std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, new matrix<double>(big.view(1, 4, 1, 3, 1))));
    const auto dot = call("mtimes", {row, mat<double>(4, 1, {1, 1, 1, 1})});
    EXPECT_EQ(dims_of<double>(*dot), "1x1");
    // The sum is 22; reading four neighbours instead would give 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(m_of<double>(*dot)(0), 1.0 + 4.0 + 7.0 + 10.0);
    const auto across = call("mtimes", {row, mat<double>(4, 2, {1, 0, 0, 0, 0, 0, 0, 2})});
    EXPECT_EQ(dims_of<double>(*across), "1x2");
    EXPECT_EQ(m_of<double>(*across)(0), 1.0);
    // The second column holds only a 2 in its last place, so it picks the last row element: 2*10 =
    // 20.
    EXPECT_EQ(m_of<double>(*across)(1), 20.0);
}

TEST(MatrixProduct, StridedOperandsAreReadThroughTheirLayout) {
    // A 2x2 window of a 4x4 array: its columns lie four elements apart.
    matrix<double> big(4, 4);
    for (long i = 0; i < 16; ++i) big[i] = double(i);
    // Starts at element 5 with columns four apart, giving [5 9; 6 10]. Read as packed storage it
    // would be [5 7; 6 8], with row sums 12 and 14 in place of 14 and 16.
    const matrix<double> window = big.view(2, 2, 5, 4, 1);
    const value a = std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, new matrix<double>(window)));
    const auto r = call("mtimes", {a, mat<double>(2, 1, {1, 1})});
    ASSERT_EQ(r->type(), zelv::ZA_DOUBLE);
    EXPECT_EQ(m_of<double>(*r)(0), 5.0 + 9.0);
    EXPECT_EQ(m_of<double>(*r)(1), 6.0 + 10.0);
}

TEST(MatrixProduct, OperandsAreLeftUnchanged) {
    const value a = mat<double>(2, 2, {1, 2, 3, 4});
    // Holds a copy of the number, not a reference, so a change to the operand would show
    // afterwards.
    const auto before = m_of<double>(*a)(3);
    // Both operands are the same object. The last element of the product is 2*3 + 4*4 = 22, which
    // differs from the stored 4, so writing into the operand would be noticed.
    call("mtimes", {a, a});
    EXPECT_EQ(m_of<double>(*a)(3), before);
}

TEST(MatrixProduct, AFilledOutputSlotIsOverwrittenAndOperandsSurviveAliasing) {
    const value a = mat<double>(2, 2, {1, 3, 2, 4});
    const value b = mat<double>(2, 2, {5, 7, 6, 8});
    // The slot holds a stale array of the product's size.
    auto slot = std::make_shared<za_obj>(*mat<double>(2, 2, {-1, -1, -1, -1}));
    std::vector<value> in{a, b};
    // The vector holds the same object as slot, so the result is read back through slot after the
    // call.
    std::vector<std::shared_ptr<za_obj>> out{slot};
    zelv::lookup_builtin_function("mtimes")(in, out);
    EXPECT_EQ(m_of<double>(*slot)(0), 19.0);
    EXPECT_EQ(m_of<double>(*slot)(3), 50.0);
    // A = A*A with the slot being the operand itself.
    auto self = std::make_shared<za_obj>(*mat<double>(2, 2, {1, 3, 2, 4}));
    std::vector<value> in_self{self, self};
    std::vector<std::shared_ptr<za_obj>> out_self{self};
    zelv::lookup_builtin_function("mtimes")(in_self, out_self);
    // A^2 = [7 10; 15 22]. Writing straight over the operand would spoil later elements: once 7
    // replaces the leading 1, the next one would be 3*7 + 4*3 = 33 and not 15.
    EXPECT_EQ(m_of<double>(*self)(0), 7.0);
    EXPECT_EQ(m_of<double>(*self)(1), 15.0);
    EXPECT_EQ(m_of<double>(*self)(2), 10.0);
    EXPECT_EQ(m_of<double>(*self)(3), 22.0);
    // A slot sharing its array with an operand is not written in place.
    auto shared = std::make_shared<za_obj>(*b);
    std::vector<value> in_shared{a, b};
    std::vector<std::shared_ptr<za_obj>> out_shared{shared};
    zelv::lookup_builtin_function("mtimes")(in_shared, out_shared);
    // The slot was copied from b and shares its array, so b must keep its 5 while the slot shows
    // 19.
    EXPECT_EQ(m_of<double>(*b)(0), 5.0);
    EXPECT_EQ(m_of<double>(*shared)(0), 19.0);
}

TEST(MatrixProduct, Refusals) {
    // The cell has a null payload: its refusal has to follow from the class alone, before any
    // content is read.
    const value cell = std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, nullptr));
    struct Case { std::vector<value> in; std::size_t outputs; std::string message; };
    // Integer classes are allowed only with limits: an int8 matrix times an int8 column is
    // refused, as are scalars of two different integer classes, and single with int8. The size
    // message needs an inner mismatch, here 2 columns against 1 row.
    const Case cases[] = {
        {{mat<signed char>(2, 2, {1, 3, 2, 4}), mat<signed char>(2, 1, {1, 1})}, 1,
         "mtimes 不完全支持整数类型，请保证至少一个输入参数为标量。"},
        {{scalar<signed char>(2), scalar<short>(3)}, 1, "mtimes 不支持 int8 与 int16 相乘。"},
        {{scalar(1.0f), scalar<signed char>(1)}, 1, "mtimes 不支持 single 与 int8 相乘。"},
        {{cell, mat<double>(2, 2, {1, 2, 3, 4})}, 1, "mtimes 不支持 cell 与 double 相乘。"},
        {{nd<double>({2, 2, 2}, 1.0), mat<double>(2, 2, {1, 2, 3, 4})}, 1,
         "参数必须为二维参数，或者至少一个参数必须为标量。"},
        {{mat<double>(1, 2, {1, 2}), mat<double>(1, 2, {1, 2})}, 1,
         "第一个矩阵的列必须等于第二个矩阵的行。如果要执行逐个分量的乘法，请使用 .* 运算。"},
        {{scalar(1.0)}, 1, "输入参数的数目必须为 2。"},
        {{scalar(1.0), scalar(2.0)}, 2, "输出参数过多。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The whole message is compared, including the class names put into it.
        EXPECT_EQ(failure("mtimes", c.in, c.outputs), c.message);
    }
}

}  // namespace
}  // namespace linalg_test
