// Transposes: the tiled kernels over edge tiles, and A.' / A' on values of every kind.
#include <cmath>
#include <limits>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "linalg/transpose.hpp"
#include "linalg_support.hpp"

namespace linalg_test {
namespace {

using zelv::internal::ctranspose_tiled;
using zelv::internal::transpose_tiled;

// Every source element has a distinct nonzero value and the target starts at zero, so a slot that
// is missed or filled from the wrong place shows up in the comparison. The sizes sit at multiples
// of 32 and one step beside them (31, 33, 65, 97), and the one-row and one-column shapes run as
// thin strips.
TEST(TransposeKernel, EveryElementLandsOnceAcrossEdgeTiles) {
    struct Size { long rows, cols; };
    const Size sizes[] = {{1, 1}, {32, 32}, {33, 65}, {1, 100}, {100, 1}, {64, 3}, {31, 97}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.rows) + "x" + std::to_string(s.cols));
        std::vector<long> src(static_cast<std::size_t>(s.rows * s.cols));
        for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<long>(i) + 1;
        std::vector<long> dst(src.size(), 0);
        transpose_tiled(s.rows, s.cols, src.data(), dst.data());
        // Storage is column by column on both sides: element (r, c) sits at r + c * rows in the
        // source and at c + r * cols in the result. For 33x65, element (2, 1) has source index 35,
        // holds 36 and must land at index 131.
        for (long r = 0; r < s.rows; ++r)
            for (long c = 0; c < s.cols; ++c) ASSERT_EQ(dst[c + r * s.cols], src[r + c * s.rows]);
        // Integers have no imaginary part to negate, so the conjugating kernel must give the same
        // elements as the plain one.
        std::vector<long> conj(src.size(), 0);
        ctranspose_tiled(s.rows, s.cols, src.data(), conj.data());
        EXPECT_EQ(conj, dst);
    }
}

// A page with zero rows or zero columns has no elements, even when the other count is 3. The
// arrays really hold three elements, so a loop that wrote before testing its bound would replace a
// 7.
TEST(TransposeKernel, EmptyPagesTouchNothing) {
    double dst[3] = {7, 7, 7};
    const double src[3] = {1, 2, 3};
    transpose_tiled(0, 3, src, dst);
    transpose_tiled(3, 0, src, dst);
    EXPECT_EQ(dst[0], 7);
    EXPECT_EQ(dst[2], 7);
}

// Computing 0 - x would turn 0.0 into 0.0 instead of -0.0, and == cannot tell the two zeros apart,
// so the checks read the sign bit.
TEST(TransposeKernel, ConjugationFlipsOnlyTheSignBitOfImaginaryParts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const cd src[3] = {cd(1, 0.0), cd(2, -0.0), cd(3, nan)};
    cd dst[3];
    ctranspose_tiled(3, 1, src, dst);
    EXPECT_TRUE(std::signbit(dst[0].imag()));
    EXPECT_FALSE(std::signbit(dst[1].imag()));
    EXPECT_TRUE(std::isnan(dst[2].imag()));
    // A NaN compares unequal even to itself, so it is checked by kind and sign; its sign has to
    // flip like that of a number.
    EXPECT_TRUE(std::signbit(dst[2].imag()));
    EXPECT_EQ(dst[0].real(), 1);
}

// Both source handles name one object. The kernel must assign the value into the objects the
// destination already holds; copying the handles would let a later write through one result reach
// the other.
TEST(TransposeKernel, HandlesReceiveCopiesIntoTheirOwnObjects) {
    auto shared = std::make_shared<za_obj>(za_obj(5.0));
    std::vector<std::shared_ptr<za_obj>> src{shared, shared};
    std::vector<std::shared_ptr<za_obj>> dst{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
    // The address is taken before the call so that an assignment into the object can be told from
    // a replaced handle.
    const za_obj* first = dst[0].get();
    transpose_tiled(1, 2, src.data(), dst.data());
    EXPECT_EQ(dst[0].get(), first);
    EXPECT_NE(dst[0].get(), dst[1].get());
    EXPECT_EQ(dst[1]->as_double(), 5.0);
}

TEST(TransposeOperator, ComplexMatrices) {
    // The list fills columns first: column 0 is 1+2i, 4-5i, so row 0 reads 1+2i, 2, 3-3i.
    const value a = mat<cd>(2, 3, {cd(1, 2), cd(4, -5), cd(2, 0), cd(5, 1), cd(3, -3), cd(6, 6)});
    const auto plain = call("transpose", {a});
    const auto conj = call("ctranspose", {a});
    ASSERT_EQ(plain->type(), zelv::ZA_COMPLEX_DOUBLE);
    ASSERT_EQ(conj->type(), zelv::ZA_COMPLEX_DOUBLE);
    EXPECT_EQ(dims_of<cd>(*plain), "3x2");
    const auto& p = m_of<cd>(*plain);
    const auto& c = m_of<cd>(*conj);
    const auto& src = m_of<cd>(*a);
    for (long i = 0; i < 2; ++i)
        for (long j = 0; j < 3; ++j) {
            EXPECT_EQ(p(j, i), src(i, j));
            EXPECT_EQ(c(j, i), std::conj(src(i, j)));
        }
    const auto single = call("ctranspose", {mat<cf>(1, 2, {cf(1, 2), cf(3, -4)})});
    ASSERT_EQ(single->type(), zelv::ZA_COMPLEX_SINGLE);
    EXPECT_EQ(m_of<cf>(*single)(0), cf(1, -2));
    EXPECT_EQ(m_of<cf>(*single)(1), cf(3, 4));
    EXPECT_EQ(dims_of<cf>(*single), "2x1");
}

TEST(TransposeOperator, KeepsTheClassOfEveryArrayKind) {
    const auto i8 = call("ctranspose", {mat<signed char>(1, 3, {1, -2, 3})});
    EXPECT_EQ(i8->type(), zelv::ZA_INT8);
    EXPECT_EQ(dims_of<signed char>(*i8), "3x1");
    EXPECT_EQ(m_of<signed char>(*i8)(1), -2);
    const auto text = call("transpose", {std::make_shared<const za_obj>(za_obj("ab", zelv::ZA_CHAR))});
    EXPECT_EQ(text->type(), zelv::ZA_CHAR);
    EXPECT_EQ(dims_of<char>(*text), "2x1");
    const auto logical = call("ctranspose", {mat<bool>(2, 1, {true, false})});
    EXPECT_EQ(logical->type(), zelv::ZA_LOGICAL);
    EXPECT_EQ(dims_of<bool>(*logical), "1x2");
    const auto strings =
        call("transpose", {std::make_shared<const za_obj>(za_obj(std::vector<std::string>{"x", "y", "z"}, 1, 3))});
    EXPECT_EQ(strings->type(), zelv::ZA_STRING);
    EXPECT_EQ(m_of<std::string>(*strings)(2), "z");
    EXPECT_EQ(dims_of<std::string>(*strings), "3x1");
    // No element moves here, yet the two dimensions must still swap.
    const auto empty = call("transpose", {zeros(0, 5)});
    EXPECT_EQ(dims_of<double>(*empty), "5x0");
    const auto one = call("ctranspose", {scalar(4.5f)});
    EXPECT_EQ(one->type(), zelv::ZA_SINGLE);
    EXPECT_EQ(m_of<float>(*one)(0), 4.5f);
}

TEST(TransposeOperator, CellsAndStructsMoveTheirElements) {
    // The test keeps the raw pointer after wrapping it, to compare element addresses later. It
    // stays usable because the value named cell lives to the end of the test.
    auto* cells = new zelv::cell_array(1, 2);
    *cells->data()(0) = za_obj(1.0);
    *cells->data()(1) = za_obj(cd(0, 1));
    const value cell = std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, cells));
    const auto t = call("ctranspose", {cell});
    ASSERT_EQ(t->type(), zelv::ZA_CELL);
    const auto& moved = t->payload<zelv::cell_array>();
    EXPECT_EQ(moved.rows(), 2);
    // Elements of a cell are moved, not conjugated.
    EXPECT_EQ(moved.data()(1)->payload<matrix<cd>>()(0), cd(0, 1));
    // The result must hold its own element objects, not a second handle to those of the source.
    EXPECT_NE(moved.data()(0).get(), cells->data()(0).get());

    auto* s = new zelv::structure(std::vector<long>{1, 3});
    auto* f = s->create_field_table("v");
    for (long i = 0; i < 3; ++i) *(*f)(i) = za_obj(double(i));
    const auto st = call("transpose", {std::make_shared<const za_obj>(za_obj(zelv::ZA_STRUCT, s))});
    ASSERT_EQ(st->type(), zelv::ZA_STRUCT);
    const auto& ts = st->payload<zelv::structure>();
    EXPECT_EQ(ts.rows(), 3);
    // A 1x3 array turned into 3x1 keeps its linear order, so field v still holds 0, 1, 2 and
    // element 2 reads 2.0.
    EXPECT_EQ((*ts.get_field_table("v"))(2)->as_double(), 2.0);
}

TEST(TransposeOperator, SparseMatrices) {
    auto* sp = new zelv::sparse_matrix<cd>(std::vector<zelv::triplet<cd>>{{cd(2, 3), 1, 0}}, 2, 3);
    const value s = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_COMPLEX_DOUBLE, sp));
    const auto t = call("ctranspose", {s});
    ASSERT_EQ(t->type(), zelv::ZA_SPARSE_COMPLEX_DOUBLE);
    const auto& r = t->payload<zelv::sparse_matrix<cd>>();
    EXPECT_EQ(r.rows(), 3);
    EXPECT_EQ(r.cols(), 2);
    // The count is asserted first because the next line reads entry 0.
    ASSERT_EQ(r.nnz(), 1);
    EXPECT_EQ(r.pr()[0], cd(2, -3));
}

// Whether the result reads the source's elements in place.
template <class T> bool shares(const za_obj& a, const za_obj& b) { return m_of<T>(a).data() == m_of<T>(b).data(); }

TEST(TransposeOperator, VectorsShareTheBlockUntilEitherSideIsWritten) {
    for (const char* op : {"transpose", "ctranspose"}) {
        SCOPED_TRACE(op);
        const value row = mat<double>(1, 3, {1, 2, 3});
        const auto col = call(op, {row});
        EXPECT_EQ(dims_of<double>(*col), "3x1");
        EXPECT_TRUE(shares<double>(*col, *row));
        // A writer makes its own side private first; the other side keeps its elements.
        col->copy_on_write();
        // Writing is allowed only after copy_on_write; without it the 10 stored below would also
        // appear in row through the common block.
        EXPECT_FALSE(shares<double>(*col, *row));
        col->payload<matrix<double>>()[0] = 10;
        EXPECT_EQ(m_of<double>(*row)(0), 1);

        // The helper returns a handle to a const value, so a mutable object is built from it; this
        // round writes to the source and checks that the result keeps 5.
        auto source = std::make_shared<za_obj>(*mat<signed char>(2, 1, {4, 5}));
        const auto back = call(op, {source});
        EXPECT_TRUE(shares<signed char>(*back, *source));
        source->copy_on_write();
        source->payload<matrix<signed char>>()[1] = 9;
        EXPECT_EQ(dims_of<signed char>(*back), "1x2");
        EXPECT_EQ(m_of<signed char>(*back)(1), 5);
    }
    // The plain transpose of a complex vector shares; the conjugate one is a new block.
    const value z = mat<cd>(1, 2, {cd(1, 2), cd(3, -4)});
    EXPECT_TRUE(shares<cd>(*call("transpose", {z}), *z));
    const auto zc = call("ctranspose", {z});
    // Conjugation changes the stored numbers, 3-4i into 3+4i, so sharing would alter the operand.
    EXPECT_FALSE(shares<cd>(*zc, *z));
    EXPECT_EQ(m_of<cd>(*zc)(1), cd(3, 4));
    // Matrices, and vectors whose elements are not adjacent, are copied.
    const value m = mat<double>(2, 2, {1, 2, 3, 4});
    // Transposing 2x2 reorders storage from 1 2 3 4 to 1 3 2 4, which one block cannot serve for
    // both.
    EXPECT_FALSE(shares<double>(*call("transpose", {m}), *m));
    matrix<double> big(3, 4);
    // The view taken from this 3x4 matrix is its row 1, elements 1, 4, 7, 10, which lie three
    // apart. Reading four adjacent elements from the same start would give 4 at index 3 instead of
    // 10.
    for (long i = 0; i < 12; ++i) big[i] = double(i);
    const value strided = std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, new matrix<double>(big.view(1, 4, 1, 3, 1))));
    const auto st = call("transpose", {strided});
    EXPECT_FALSE(shares<double>(*st, *strided));
    EXPECT_EQ(m_of<double>(*st)(3), 10.0);
}

TEST(TransposeOperator, OutputSlotMayBeTheOperand) {
    auto slot = std::make_shared<za_obj>(*mat<double>(1, 3, {1, 2, 3}));
    std::vector<value> in{slot};
    // The same object is operand and result slot, so the builtin must be done with the operand's
    // shape and elements before it replaces them. It is looked up directly because the test has to
    // supply the slot itself.
    std::vector<std::shared_ptr<za_obj>> out{slot};
    zelv::lookup_builtin_function("transpose")(in, out);
    EXPECT_EQ(dims_of<double>(*slot), "3x1");
    EXPECT_EQ(m_of<double>(*slot)(2), 3);
}

TEST(TransposeOperator, Refusals) {
    // The outputs field is the number of results requested, so one table covers wrong input
    // counts, wrong output counts and refused operands.
    struct Case { const char* name; std::vector<value> in; std::size_t outputs; const char* message; };
    const Case cases[] = {
        {"transpose", {nd<double>({2, 3, 4}, 1.0)}, 1, "(c)transpose 操作仅支持二维数组。"},
        {"ctranspose", {}, 1, "输入参数过少。"},
        {"ctranspose", {scalar(1.0), scalar(2.0)}, 1, "输入参数过多。"},
        {"transpose", {scalar(1.0)}, 2, "输出参数过多。"},
        {"ctranspose", {value(za_obj::make_void())}, 1, "ctranspose() 对类型 void 还未实现。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(failure(c.name, c.in, c.outputs), c.message);
    }
}

}  // namespace
}  // namespace linalg_test
