// The six comparisons with sparse operands: every operator over sparse/sparse, sparse/dense,
// dense/sparse and sparse/scalar pairs checked against the same comparison of the dense forms,
// the capacity and layout of the sparse logical results, and the refusals of the sparse road.
#include <complex>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "arith_support.hpp"
#include "logical/logical_support.hpp"

namespace {

using namespace arith_test;
using cd = std::complex<double>;
using cf = std::complex<float>;

const double nan = std::numeric_limits<double>::quiet_NaN();
const float nanf = std::numeric_limits<float>::quiet_NaN();
const char* const ops[] = {"lt", "le", "gt", "ge", "ne", "eq"};

template <class T> struct entry {
    long row;
    long col;
    T value;
};

template <class T> constexpr int sparse_code() {
    if constexpr (std::is_same_v<T, double>) return zelv::ZA_SPARSE_DOUBLE;
    else if constexpr (std::is_same_v<T, float>) return zelv::ZA_SPARSE_SINGLE;
    else if constexpr (std::is_same_v<T, cd>) return zelv::ZA_SPARSE_COMPLEX_DOUBLE;
    else if constexpr (std::is_same_v<T, cf>) return zelv::ZA_SPARSE_COMPLEX_SINGLE;
    else return zelv::ZA_SPARSE_LOGICAL;
}

// A sparse matrix of the given entries, listed column by column with rows ascending; stored
// zeros stay stored.
template <class T> value sp(long rows, long cols, std::vector<entry<T>> entries) {
    std::vector<long> ir, jc(cols + 1, 0);
    std::unique_ptr<T[]> pr(new T[entries.size() + 1]);
    std::size_t n = 0;
    for (const auto& e : entries) {
        ir.push_back(e.row);
        pr[n++] = e.value;
        ++jc[e.col + 1];
    }
    for (long j = 0; j < cols; ++j) jc[j + 1] += jc[j];
    auto* m = new zelv::sparse_matrix<T>(rows, cols, static_cast<long>(n), ir.data(), jc.data(), pr.get());
    return std::make_shared<const za_obj>(za_obj(sparse_code<T>(), m));
}

template <class T> value full_of(const za_obj& v) { return from_matrix(v.payload<zelv::sparse_matrix<T>>().to_full()); }

// The dense form of a sparse operand; a dense operand stays as it is.
value dense_form(const value& v) {
    switch (v->type()) {
    case zelv::ZA_SPARSE_DOUBLE: return full_of<double>(*v);
    case zelv::ZA_SPARSE_SINGLE: return full_of<float>(*v);
    case zelv::ZA_SPARSE_COMPLEX_DOUBLE: return full_of<cd>(*v);
    case zelv::ZA_SPARSE_COMPLEX_SINGLE: return full_of<cf>(*v);
    case zelv::ZA_SPARSE_LOGICAL: return full_of<bool>(*v);
    default: return v;
    }
}

bool is_sparse(const value& v) { return v->type() >= zelv::ZA_SPARSE_DOUBLE && v->type() <= zelv::ZA_SPARSE_LOGICAL; }

// The sparse result of op must be a well-formed sparse logical matrix whose dense form equals
// the dense comparison of the dense forms.
void expect_as_dense(const char* op, const value& a, const value& b) {
    SCOPED_TRACE(std::string(op) + " " + std::to_string(a->type()) + "/" + std::to_string(b->type()));
    const auto got = call(op, {a, b});
    ASSERT_EQ(got->type(), zelv::ZA_SPARSE_LOGICAL);
    const std::string layout = logical_test::show(*got);
    EXPECT_EQ(layout.find('<'), std::string::npos) << layout;
    const auto& s = got->payload<zelv::sparse_matrix<bool>>();
    EXPECT_LE(s.nnz(), s.nzmax());
    const auto reference = call(op, {dense_form(a), dense_form(b)});
    const value dense = full_of<bool>(*got);
    EXPECT_EQ(dims_text(*dense), dims_text(*reference));
    EXPECT_EQ(text(*dense), text(*reference)) << layout;
}

// Each pair is compared as given (one side at least sparse), and with either sparse side
// replaced by its dense form.
void expect_pairs(const std::vector<std::pair<value, value>>& pairs) {
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE("pair " + std::to_string(i));
        const auto& [a, b] = pairs[i];
        for (const char* op : ops) {
            expect_as_dense(op, a, b);
            if (is_sparse(a) && is_sparse(b)) {
                expect_as_dense(op, a, dense_form(b));
                expect_as_dense(op, dense_form(a), b);
            }
        }
    }
}

// A 3x4 double with NaN, -0, a stored zero, negatives and infinities.
value d34() {
    return sp<double>(3, 4, {{0, 0, 2.0}, {2, 0, -0.0}, {1, 1, nan}, {2, 1, -1.0}, {1, 2, 0.0},
                             {0, 3, 4.0}, {1, 3, -std::numeric_limits<double>::infinity()}, {2, 3, 1.0}});
}
value e34() { return sp<double>(3, 4, {{0, 0, 2.0}, {1, 0, 3.0}, {1, 1, 5.0}, {0, 2, nan}, {2, 3, 1.0}}); }

TEST(SparseCompare, SparseWithSparseAndDenseForms) {
    expect_pairs({
        {d34(), e34()},
        {e34(), d34()},
        {d34(), d34()},
        {sp<double>(3, 4, {}), sp<double>(3, 4, {})},
        // One-row operands, a NaN in a one-row column, one-column operands.
        {sp<double>(1, 4, {{0, 0, -1.0}, {0, 1, nan}, {0, 3, 3.0}}), d34()},
        {d34(), sp<double>(1, 4, {{0, 0, -1.0}, {0, 1, nan}, {0, 3, 3.0}})},
        {d34(), sp<float>(3, 1, {{0, 0, 2.0f}, {2, 0, nanf}})},
        {sp<float>(3, 1, {{1, 0, -2.0f}}), e34()},
        // Scalars with and without an entry, and a NaN scalar.
        {sp<double>(1, 1, {{0, 0, 2.0}}), sp<double>(3, 3, {{1, 1, 5.0}})},
        {sp<double>(1, 1, {}), sp<double>(3, 3, {{0, 0, -1.0}})},
        {sp<double>(1, 1, {{0, 0, nan}}), d34()},
        {d34(), sp<double>(1, 1, {{0, 0, nan}})},
        {d34(), sp<double>(1, 1, {{0, 0, -1.0}})},
        // Row against column gives the outer shape; two one-row operands.
        {sp<double>(1, 3, {{0, 0, 1.0}, {0, 2, -1.0}}), sp<double>(2, 1, {{1, 0, 1.0}})},
        {sp<cf>(1, 3, {{0, 0, {-1.0f, 0.0f}}, {0, 2, {4.0f, 0.0f}}}), sp<float>(2, 1, {{1, 0, 3.0f}})},
        {sp<double>(1, 4, {{0, 0, 1.0}, {0, 1, -2.0}}), sp<double>(1, 4, {{0, 1, -2.0}, {0, 2, 3.0}})},
        // Empty results.
        {sp<double>(0, 5, {}), sp<double>(1, 5, {{0, 1, 1.0}})},
        {sp<double>(1, 5, {{0, 1, 1.0}}), sp<double>(0, 5, {})},
        {sp<double>(1, 1, {{0, 0, -1.0}}), sp<double>(0, 0, {})},
    });
}

TEST(SparseCompare, ElementClassesAndPrecision) {
    expect_pairs({
        // Complex parts: ordering reads real parts, equality both parts.
        {sp<cd>(2, 2, {{0, 0, {1.0, 5.0}}, {1, 0, {0.0, 5.0}}, {1, 1, {2.0, 0.0}}}),
         sp<double>(2, 2, {{0, 0, 1.0}, {0, 1, 0.5}, {1, 1, 2.0}})},
        {sp<cd>(2, 2, {{0, 0, {0.5, 9.0}}, {1, 1, {2.0, 0.0}}}), sp<bool>(2, 2, {{0, 0, true}})},
        {sp<cd>(1, 1, {{0, 0, {2.0, 3.0}}}), sp<double>(3, 3, {{0, 0, 1.0}, {1, 1, 2.0}, {2, 2, 5.0}})},
        {sp<cf>(1, 1, {{0, 0, {0.0f, 1.0f}}}), sp<double>(2, 2, {})},
        {sp<cf>(2, 2, {{0, 0, {1.0f, nanf}}, {1, 1, {nanf, 0.0f}}}), sp<cf>(2, 2, {{0, 0, {1.0f, 0.0f}}})},
        {sp<cd>(2, 1, {{0, 0, {1.0, -1.0}}}), sp<cf>(2, 1, {{0, 0, {1.0f, -1.0f}}, {1, 0, {0.0f, 2.0f}}})},
        // Single against double: 0.1f widens to a value above the double 0.1.
        {sp<double>(1, 1, {{0, 0, 0.1}}), sp<float>(1, 1, {{0, 0, 0.1f}})},
        {sp<float>(1, 2, {{0, 0, 0.1f}, {0, 1, -0.0f}}), sp<double>(1, 2, {{0, 0, 0.1}})},
        {sp<float>(2, 2, {{0, 0, 0.1f}, {1, 1, 3.0f}}), sp<float>(2, 2, {{0, 0, 0.1f}, {0, 1, 2.0f}})},
        // Logical operands, a stored false included.
        {sp<bool>(2, 3, {{0, 0, true}, {1, 1, true}, {0, 2, false}}), sp<bool>(2, 3, {{0, 0, true}, {0, 1, true}})},
        {sp<bool>(1, 3, {{0, 1, true}}), sp<double>(2, 3, {{0, 1, 1.0}, {1, 1, 0.5}, {0, 2, -1.0}})},
        {sp<double>(2, 2, {{0, 0, 0.5}, {1, 0, 2.0}, {1, 1, nan}}), sp<bool>(2, 2, {{0, 0, true}, {1, 0, true}})},
        {sp<cf>(2, 2, {{0, 0, {0.0f, 2.0f}}, {1, 0, {1.0f, 0.0f}}}), sp<bool>(2, 2, {{0, 0, true}, {1, 0, true}})},
    });
}

TEST(SparseCompare, SparseWithScalar) {
    const std::vector<value> scalars = {scalar(0.0),       scalar(-1.0),          scalar(2.0),
                                        scalar(nan),       scalar(-0.0),          scalar(0.5f),
                                        scalar(true),      scalar(false),         cplx(0.0, 1.0),
                                        cplx(2.0, 0.0),    cplxf(-1.0f, 0.0f)};
    const std::vector<value> sparse = {d34(), sp<float>(2, 2, {{0, 0, 0.5f}, {1, 1, nanf}}),
                                       sp<cd>(2, 2, {{0, 0, {0.0, 1.0}}, {1, 0, {2.0, 0.0}}}),
                                       sp<bool>(2, 2, {{1, 0, true}}), sp<double>(0, 3, {})};
    for (const value& s : sparse)
        for (const value& x : scalars)
            for (const char* op : ops) {
                expect_as_dense(op, s, x);
                expect_as_dense(op, x, s);
            }
}

TEST(SparseCompare, SparseWithDenseShapes) {
    const value dense23 = mat<double>(2, 3, {-1.0, 0.0, nan, 2.0, 0.5, -0.0});
    const value column = mat<float>(2, 1, {-1.0f, 3.0f});
    const value row = mat<bool>(1, 3, {true, false, true});
    zelv::matrix<cd> complex_elems(1, 3);
    complex_elems[0] = {1.0, 5.0};
    complex_elems[1] = {3.0, -1.0};
    complex_elems[2] = {-1.0, 9.0};
    const value complex_row = from_matrix(std::move(complex_elems));
    const value s23 = sp<double>(2, 3, {{0, 0, -1.0}, {1, 1, 2.0}, {0, 2, nan}});
    const value s13 = sp<double>(1, 3, {{0, 0, 2.0}, {0, 2, -1.0}});
    const value s21 = sp<cd>(2, 1, {{1, 0, {0.0, 3.0}}});
    const std::vector<std::pair<value, value>> pairs = {
        {s23, dense23}, {s23, column},       {s23, row},          {s13, column},
        {s21, row},     {s21, complex_row},  {s13, dense23},      {sp<bool>(2, 3, {{0, 1, true}}), dense23},
        {sp<double>(0, 3, {}), row},         {sp<float>(2, 1, {{0, 0, 0.1f}}), mat<double>(1, 2, {0.1, -2.0})},
    };
    for (const auto& [s, d] : pairs)
        for (const char* op : ops) {
            expect_as_dense(op, s, d);
            expect_as_dense(op, d, s);
        }
}

// Only true positions are stored; the capacity is bounded by the operands' entries only when
// two sparse operands compare false at zero, otherwise it is the element count.
TEST(SparseCompare, ResultCapacityAndLayout) {
    struct Case {
        const char* op;
        value a;
        value b;
        const char* expected;
    };
    const value empty34 = sp<double>(3, 4, {});
    const Case cases[] = {
        {"lt", empty34, empty34, "sparse 3x4 cap 0:"},
        {"ne", empty34, empty34, "sparse 3x4 cap 0:"},
        {"gt", empty34, empty34, "sparse 3x4 cap 0:"},
        {"le", empty34, empty34,
         "sparse 3x4 cap 12: (0,0) (1,0) (2,0) (0,1) (1,1) (2,1) (0,2) (1,2) (2,2) (0,3) (1,3) (2,3)"},
        {"eq", empty34, empty34,
         "sparse 3x4 cap 12: (0,0) (1,0) (2,0) (0,1) (1,1) (2,1) (0,2) (1,2) (2,2) (0,3) (1,3) (2,3)"},
        {"ge", sp<double>(2, 2, {{1, 0, -1.0}, {0, 1, 1.0}}), sp<double>(2, 2, {{1, 0, -0.5}, {1, 1, nan}}),
         "sparse 2x2 cap 4: (0,0) (0,1)"},
        {"lt", sp<double>(1, 1, {{0, 0, 2.0}}), sp<double>(3, 3, {{1, 1, 5.0}}), "sparse 3x3 cap 9: (1,1)"},
        {"gt", sp<double>(3, 3, {{0, 0, 1.0}, {2, 1, -1.0}}), sp<double>(3, 3, {{2, 1, -2.0}}),
         "sparse 3x3 cap 3: (0,0) (2,1)"},
        {"ne", sp<double>(3, 1, {{1, 0, 1.0}}), sp<double>(1, 2, {{0, 1, 1.0}}), "sparse 3x2 cap 5: (1,0) (0,1) (2,1)"},
        {"lt", sp<double>(1, 1, {{0, 0, nan}}), sp<double>(2, 2, {{0, 0, 1.0}}), "sparse 2x2 cap 4:"},
        {"ne", sp<double>(1, 1, {{0, 0, nan}}), sp<double>(2, 1, {{0, 0, nan}}), "sparse 2x1 cap 2: (0,0) (1,0)"},
        {"ge", sp<double>(1, 1, {{0, 0, nan}}), sp<double>(2, 1, {}), "sparse 2x1 cap 2:"},
        {"lt", sp<double>(0, 5, {}), sp<double>(1, 5, {{0, 0, 1.0}}), "sparse 0x5 cap 0:"},
        // Comparisons true at zero store every position that no entry decides otherwise.
        {"ge", d34(), scalar(0.0), "sparse 3x4 cap 12: (0,0) (1,0) (2,0) (0,1) (0,2) (1,2) (2,2) (0,3) (2,3)"},
        {"eq", d34(), scalar(0.0), "sparse 3x4 cap 12: (1,0) (2,0) (0,1) (0,2) (1,2) (2,2)"},
        {"eq", d34(), sp<double>(1, 1, {}), "sparse 3x4 cap 12: (1,0) (2,0) (0,1) (0,2) (1,2) (2,2)"},
        {"le", sp<float>(1, 1, {{0, 0, -0.0f}}), sp<bool>(2, 2, {{1, 1, false}}),
         "sparse 2x2 cap 4: (0,0) (1,0) (0,1) (1,1)"},
        // A dense operand leaves room for the sparse side's entries and for each position where
        // its element against 0 is true.
        {"lt", sp<double>(2, 2, {}), scalar(1.0), "sparse 2x2 cap 4: (0,0) (1,0) (0,1) (1,1)"},
        {"eq", scalar(1.0), sp<double>(2, 2, {{1, 1, 1.0}}), "sparse 2x2 cap 1: (1,1)"},
        {"gt", mat<bool>(1, 2, {true, false}), sp<double>(1, 1, {}), "sparse 1x2 cap 1: (0,0)"},
        {"lt", sp<double>(2, 3, {{0, 1, -1.0}}), mat<double>(1, 3, {0.0, 0.0, 2.0}),
         "sparse 2x3 cap 3: (0,1) (0,2) (1,2)"},
        {"ne", mat<double>(2, 1, {0.0, nan}), sp<double>(2, 2, {{0, 0, 1.0}, {1, 1, 2.0}}),
         "sparse 2x2 cap 4: (0,0) (1,0) (1,1)"},
        {"ge", sp<double>(1, 1, {{0, 0, 3.0}}), scalar(3.0), "sparse 1x1 cap 1: (0,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " -> " + c.expected);
        EXPECT_EQ(logical_test::show(*call(c.op, {c.a, c.b})), c.expected);
    }
}

TEST(SparseCompare, RefusedOperands) {
    const value s34 = sp<double>(3, 4, {{0, 0, 1.0}});
    auto* int3d = new zelv::matrix<int>(std::vector<long>{2, 2, 2});
    const value int_cube = std::make_shared<const za_obj>(za_obj(zelv::ZA_INT32, int3d));
    const value cell = std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(1, 1)));
    const std::string integers = "不支持稀疏矩阵和整数数组做运算。";
    const std::string non_numeric = "不支持稀疏矩阵和非数值数组做运算。";
    const std::string nd = "不支持稀疏矩阵和高维数值数组做运算。";
    const std::string shapes = "输入矩阵维度不兼容！";
    struct Case {
        value a;
        value b;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {s34, scalar(static_cast<signed char>(1)), integers},
        {mat<int>(1, 2, {1, 2}), s34, integers},
        {int_cube, s34, integers},
        {chars("ab"), s34, non_numeric},
        {s34, chars("a"), non_numeric},
        {s34, str("x"), non_numeric},
        {cell, s34, non_numeric},
        {s34, zeros({2, 3, 2}), nd},
        {zeros({3, 4, 1, 2}), sp<bool>(1, 1, {}), nd},
        {s34, zeros({4, 3}), shapes},
        {sp<double>(4, 3, {}), s34, shapes},
        {sp<double>(0, 4, {}), zeros({2, 4}), shapes},
        {sp<double>(2, 3, {}), sp<float>(3, 2, {}), shapes},
        // Accepted shapes.
        {s34, zeros({1, 4}), ""},
        {s34, zeros({3, 1}), ""},
        {zeros({1, 1}), s34, ""},
        {sp<double>(1, 4, {}), zeros({3, 1}), ""},
    };
    for (const char* op : ops)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(op) + " -> " + c.expected);
            EXPECT_EQ(failure(op, {c.a, c.b}), c.expected);
        }
}

// The output slot may be the value of an operand: the result must still be computed from the
// operand as it was.
TEST(SparseCompare, OutputSlotIsAnOperand) {
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        const value a = d34(), b = e34();
        const auto reference = call(op, {dense_form(a), dense_form(b)});
        std::vector<std::shared_ptr<za_obj>> out{std::const_pointer_cast<za_obj>(a)};
        std::vector<value> in{a, b};
        zelv::lookup_builtin_function(op)(in, out);
        ASSERT_EQ(out[0]->type(), zelv::ZA_SPARSE_LOGICAL);
        EXPECT_EQ(text(*full_of<bool>(*out[0])), text(*reference));
    }
}

}  // namespace

namespace {

// An operand whose columns carry free slots after their entries (rows and values of those
// slots are not entries) compares as its packed form.
TEST(SparseCompare, OperandWithFreeSlots) {
    auto* m = new zelv::sparse_matrix<double>(d34()->payload<zelv::sparse_matrix<double>>());
    m->reserve(std::vector<long>{2, 1, 0, 3});
    const value slotted = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, m));
    const value row = sp<double>(1, 4, {{0, 0, 2.0}, {0, 3, -1.0}});
    auto* r = new zelv::sparse_matrix<double>(row->payload<zelv::sparse_matrix<double>>());
    r->reserve(std::vector<long>{1, 1, 1, 1});
    const value slotted_row = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, r));
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        EXPECT_EQ(logical_test::show(*call(op, {slotted, e34()})), logical_test::show(*call(op, {d34(), e34()})));
        EXPECT_EQ(logical_test::show(*call(op, {e34(), slotted})), logical_test::show(*call(op, {e34(), d34()})));
        EXPECT_EQ(logical_test::show(*call(op, {slotted, scalar(0.0)})), logical_test::show(*call(op, {d34(), scalar(0.0)})));
        EXPECT_EQ(logical_test::show(*call(op, {slotted_row, e34()})), logical_test::show(*call(op, {row, e34()})));
    }
}

}  // namespace

namespace {

// A result whose element count does not fit a 64-bit count fails as an allocation failure and
// leaves the output value as it was.
TEST(SparseCompare, ResultTooLargeKeepsOutput) {
    const value tall = sp<double>(1L << 62, 1, {});
    const std::vector<std::pair<value, value>> pairs = {
        {tall, sp<double>(1, 4, {})}, {tall, zeros({1, 4})}, {mat<bool>(1, 4, {true, false, true, false}), tall}};
    for (const char* op : ops)
        for (const auto& [a, b] : pairs) {
            SCOPED_TRACE(op);
            std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>(7.0)};
            std::vector<value> in{a, b};
            EXPECT_THROW(zelv::lookup_builtin_function(op)(in, out), std::bad_alloc);
            EXPECT_EQ(out[0]->type(), zelv::ZA_DOUBLE);
            EXPECT_EQ(text(*out[0]), "7");
        }
}

}  // namespace
