// Plus, minus, times and the elementwise divisions with sparse operands, on layouts the language does
// not build: free slots between columns, unsorted and repeated rows, strided dense views, an
// output that is an operand or shares its payload, and results too large to hold.
#include <complex>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/sparse.hpp>

#include "arith_sparse/sparse_arith.hpp"
#include "arith_support.hpp"

namespace {

using namespace arith_test;

const char* const ops[] = {"plus", "minus", "rdivide", "ldivide", "times"};

struct entry {
    long row;
    long col;
    double value;
};

// Entries listed column by column, kept in the order given (rows need not ascend).
value sp(long rows, long cols, std::vector<entry> entries) {
    std::vector<long> ir, jc(cols + 1, 0);
    std::vector<double> pr;
    for (const auto& e : entries) {
        ir.push_back(e.row);
        pr.push_back(e.value);
        ++jc[e.col + 1];
    }
    for (long j = 0; j < cols; ++j) jc[j + 1] += jc[j];
    pr.push_back(0);
    auto* m = new zelv::sparse_matrix<double>(rows, cols, static_cast<long>(entries.size()), ir.data(), jc.data(), pr.data());
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, m));
}

// Size, then each column's entries as row:value, then the capacity.
std::string show(const za_obj& v) {
    if (v.type() != zelv::ZA_SPARSE_DOUBLE) return std::to_string(v.type()) + " " + dims_text(v) + " " + text(v);
    const auto& m = v.payload<zelv::sparse_matrix<double>>();
    std::string s = std::to_string(m.rows()) + "x" + std::to_string(m.cols());
    for (long j = 0; j < m.cols(); ++j) {
        s += " |";
        for (long k = m.jc()[j]; k < m.jce()[j]; ++k) s += " " + std::to_string(m.ir()[k]) + ":" + num(m.pr()[k]);
    }
    return s + " | nzmax " + std::to_string(m.nzmax());
}

value d34() { return sp(3, 4, {{0, 0, 1}, {2, 0, -2}, {1, 1, 4}, {0, 3, 0.5}, {2, 3, 8}}); }
value e34() { return sp(3, 4, {{1, 0, 3}, {1, 1, -4}, {0, 2, 2}, {2, 3, 8}}); }
value dense34() { return mat<double>(3, 4, {1, 0, 2, -1, 0, 3, 0, 0, 5, 6, 0, 4}); }

// A copy of v whose columns carry free slots after their entries.
value with_free_slots(const value& v, std::vector<long> free_per_column) {
    auto* m = new zelv::sparse_matrix<double>(v->payload<zelv::sparse_matrix<double>>());
    m->reserve(free_per_column);
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, m));
}

TEST(SparseArith, FreeSlotsBetweenColumnsAreNotEntries) {
    const value slotted = with_free_slots(d34(), {2, 1, 0, 3});
    const value row = sp(1, 4, {{0, 0, 2}, {0, 3, -1}});
    const value slotted_row = with_free_slots(row, {1, 1, 1, 1});
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        for (const value& other : {e34(), dense34(), scalar(0.0), scalar(2.0), sp(1, 1, {{0, 0, 3}})}) {
            EXPECT_EQ(show(*call(op, {slotted, other})), show(*call(op, {d34(), other})));
            EXPECT_EQ(show(*call(op, {other, slotted})), show(*call(op, {other, d34()})));
        }
        EXPECT_EQ(show(*call(op, {slotted_row, e34()})), show(*call(op, {row, e34()})));
    }
}

// Rows out of order and a repeated row read as the canonical column (repeats summed).
TEST(SparseArith, UnsortedAndRepeatedRows) {
    const value messy = sp(3, 2, {{2, 0, 1}, {0, 0, 5}, {2, 0, 2}, {1, 1, 4}, {0, 1, -1}});
    const value canonical = sp(3, 2, {{0, 0, 5}, {2, 0, 3}, {0, 1, -1}, {1, 1, 4}});
    const value other = sp(3, 2, {{1, 0, 7}, {0, 1, 1}});
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        EXPECT_EQ(show(*call(op, {messy, other})), show(*call(op, {canonical, other})));
        EXPECT_EQ(show(*call(op, {other, messy})), show(*call(op, {other, canonical})));
        EXPECT_EQ(show(*call(op, {messy, scalar(2.0)})), show(*call(op, {canonical, scalar(2.0)})));
    }
}

// A dense operand read through its strides gives what its contiguous copy gives.
TEST(SparseArith, StridedDenseOperand) {
    zelv::matrix<double> wide(6, 8);
    for (long i = 0; i < wide.size(); ++i) wide(i) = i % 5 == 0 ? 0.0 : static_cast<double>(i);
    // Every second row and every second column, from row 1.
    const value view = from_matrix(wide.view(3, 4, 1, 12, 2));
    const value copy = from_matrix(view->payload<zelv::matrix<double>>().contiguous());
    ASSERT_EQ(view->payload<zelv::matrix<double>>().row_stride(), 2);
    ASSERT_EQ(copy->payload<zelv::matrix<double>>().row_stride(), 1);
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        EXPECT_EQ(show(*call(op, {view, d34()})), show(*call(op, {copy, d34()})));
        EXPECT_EQ(show(*call(op, {d34(), view})), show(*call(op, {d34(), copy})));
    }
}

// x = x op y: the output slot is the first operand's value; it must be read as it was.
TEST(SparseArith, OutputIsAnOperand) {
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        for (const value& other : {e34(), dense34(), scalar(2.0)}) {
            const value a = d34();
            const std::string expected = show(*call(op, {d34(), other}));
            std::vector<std::shared_ptr<za_obj>> out{std::const_pointer_cast<za_obj>(a)};
            std::vector<value> in{a, other};
            zelv::lookup_builtin_function(op)(in, out);
            EXPECT_EQ(show(*out[0]), expected);
        }
    }
}

// An output that shares its payload with another value leaves that value unchanged.
TEST(SparseArith, SharedOutputPayload) {
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        const auto keeper = std::make_shared<za_obj>(*d34());
        const std::string before = show(*keeper);
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>(*keeper)};
        std::vector<value> in{e34(), d34()};
        zelv::lookup_builtin_function(op)(in, out);
        EXPECT_EQ(show(*keeper), before);
        EXPECT_EQ(show(*out[0]), show(*call(op, {e34(), d34()})));
    }
}

// A failure, of the sizes or of memory, leaves the output as the caller gave it. A result of
// 2^64 positions fails for memory where it is dense or where implicit zeros divide into NaN;
// an empty sparse sum or product of that size is made.
TEST(SparseArith, FailureKeepsOutput) {
    const value tall = sp(1L << 62, 1, {});
    struct Case {
        value a, b;
        bool sparse_pair;
    };
    const Case huge[] = {{tall, sp(1, 4, {}), true}, {tall, zeros({1, 4}), false}, {zeros({1, 4}), tall, false}};
    for (const char* op : ops)
        for (const auto& c : huge) {
            SCOPED_TRACE(op);
            const std::string name = op;
            std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>(7.0)};
            std::vector<value> in{c.a, c.b};
            if (name == "times" || (c.sparse_pair && (name == "plus" || name == "minus"))) {
                zelv::lookup_builtin_function(op)(in, out);
                EXPECT_EQ(out[0]->type(), zelv::ZA_SPARSE_DOUBLE);
                EXPECT_EQ(out[0]->payload<zelv::sparse_matrix<double>>().rows(), 1L << 62);
                EXPECT_EQ(out[0]->payload<zelv::sparse_matrix<double>>().nzmax(), 0);
                continue;
            }
            EXPECT_THROW(zelv::lookup_builtin_function(op)(in, out), std::bad_alloc);
            EXPECT_EQ(out[0]->type(), zelv::ZA_DOUBLE);
            EXPECT_EQ(text(*out[0]), "7");
        }
    for (const char* op : ops)
        for (const value& other : {sp(4, 3, {}), zeros({2, 4})}) {
            SCOPED_TRACE(op);
            std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>(7.0)};
            std::vector<value> in{d34(), other};
            EXPECT_ANY_THROW(zelv::lookup_builtin_function(op)(in, out));
            EXPECT_EQ(text(*out[0]), "7");
        }
}

// The capacity of a sparse result is its entries; a quotient by a number keeps the pattern.
TEST(SparseArith, CapacityIsTheEntries) {
    const value huge = sp(1000000, 1000000, {{2, 3, 8}});
    EXPECT_EQ(show(*call("rdivide", {d34(), e34()})),
              "3x4 | 0:inf 2:-inf | 0:nan 1:-1 2:nan | 1:nan 2:nan | 0:inf 1:nan 2:1 | nzmax 10");
    const auto q = call("rdivide", {huge, scalar(2.0)});
    const auto& m = q->payload<zelv::sparse_matrix<double>>();
    EXPECT_EQ(m.nnz(), 1);
    EXPECT_EQ(m.nzmax(), 1);
    EXPECT_EQ(m.pr()[0], 4.0);
    EXPECT_EQ(show(*call("minus", {d34(), d34()})), "3x4 | | | | | nzmax 0");
    EXPECT_EQ(show(*call("plus", {sp(3, 1, {{0, 0, 1}, {2, 0, 2}}), sp(1, 2, {{0, 0, 10}})})),
              "3x2 | 0:11 1:10 2:12 | 0:1 2:2 | nzmax 5");
}

// Two dense operands handed to the sparse road directly are refused; the output stays.
TEST(SparseArith, TwoDenseOperandsRefused) {
    za_obj out(7.0);
    EXPECT_THROW(
        {
            try {
                zelv::internal::sparse_elementwise_plus(*scalar(1.0), *scalar(2.0), out);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "稀疏二元运算需要有输入参数为稀疏类型！");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(text(out), "7");
}

}  // namespace
