// Indexed reference, assignment and deletion of sparse targets through block.
#include <limits>

#include <gtest/gtest.h>

#include "sparse_support.hpp"

using namespace zt;

namespace {

// [1 0 2; 0 3 0]
std::shared_ptr<za_obj> sample() { return sp(2, 3, {1, 0, 0, 3, 2, 0}); }

// One indexed read and its expected outcome. `subs` is the subscript list handed to ref: empty for
// A(), one entry for linear indexing, two for rows and columns. `full` lists the elements column
// by column, so [1 0 2; 0 3 0] is written 1, 0, 0, 3, 2, 0.
struct ref_case {
    const char* what;
    std::shared_ptr<za_obj> a;
    std::vector<value> subs;
    std::vector<long> dims;
    std::vector<double> full;
};

// Results are compared in dense form, so a case fixes shape and values without depending on how
// the entries lie in storage. With K = [5 1 5], the column-major list 1, 0, 0, 3, 2, 0 gives 2, 1,
// 2.
TEST(SparseReference, Forms) {
    // The shape rules differ by target: on a matrix the result takes the shape of K, while on a
    // row it stays a row even when K is a column. For I = [2 1 2], the columns (1,0), (0,3) and
    // (2,0) become (0,1,0), (3,0,3) and (0,2,0).
    const ref_case cases[] = {
        {"element is a 1x1 sparse", sample(), {num(2), num(2)}, {1, 1}, {3}},
        {"zero element has no entry", sample(), {num(2), num(3)}, {1, 1}, {0}},
        {"A(:) column-major", sample(), {colon()}, {6, 1}, {1, 0, 0, 3, 2, 0}},
        {"A(K) row on a matrix keeps the row", sample(), {row({5, 1, 5})}, {1, 3}, {2, 1, 2}},
        {"A(K) column", sample(), {col({4, 2})}, {2, 1}, {3, 0}},
        {"A(K) matrix-shaped", sample(), {dbl(2, 2, {1, 4, 5, 6})}, {2, 2}, {1, 3, 2, 0}},
        {"A(K) on a row gives a row", sp(1, 3, {0, 5, 6}), {col({3, 2})}, {1, 2}, {6, 5}},
        {"mask on a matrix, one row", sample(), {mask({true, false, false, true})}, {1, 2}, {1, 3}},
        {"mask with no true is 0x0", sample(), {mask({false, false})}, {0, 0}, {}},
        {"empty K on a row", sp(1, 3, {1, 2, 3}), {dbl(1, 0, {})}, {1, 0}, {}},
        {"A(:,J) repeats columns", sample(), {colon(), row({3, 1, 3})}, {2, 3}, {2, 0, 1, 0, 2, 0}},
        {"A(:,[]) keeps the rows", sample(), {colon(), dbl(1, 0, {})}, {2, 0}, {}},
        {"A(I,:) reorders and repeats", sample(), {row({2, 1, 2}), colon()}, {3, 3}, {0, 1, 0, 3, 0, 3, 0, 2, 0}},
        {"A(I,:) by mask", sample(), {mask({false, true}), colon()}, {1, 3}, {0, 3, 0}},
        {"A(I,J)", sample(), {row({2, 1}), row({3, 2, 1})}, {2, 3}, {0, 2, 3, 0, 0, 1}},
        {"A(I,J) with an empty list", sample(), {dbl(1, 0, {}), row({1, 2})}, {0, 2}, {}},
        {"A() is A", sample(), {}, {2, 3}, {1, 0, 0, 3, 2, 0}},
    };
    for (const auto& c : cases) {
        // The checks below are non-fatal and share their lines between the cases, so the trace is
        // what names the failing one.
        SCOPED_TRACE(c.what);
        auto r = ref(c.a, c.subs);
        // sfull returns an empty list for a value that is not sparse, which would match the cases
        // with no elements. The type check rules that out.
        EXPECT_EQ(r->type(), zelv::ZA_SPARSE_DOUBLE);
        EXPECT_EQ(sdims(*r), c.dims);
        EXPECT_EQ(sfull(*r), c.full);
    }
}

// The result must not depend on which gather path runs, so the expected values are computed from
// the sample rather than taken from a smaller reference.
TEST(SparseReference, ManyRowPositionsTakeTheSameEntries) {
    // More than 128 row positions switch the two-list gather to its lookup path.
    std::vector<double> rows, want;
    // Even k asks for row 1 and odd k for row 2, so the row list is 1, 2, 1, 2 and so on, with 150
    // repeats of each.
    for (int k = 0; k < 300; ++k) rows.push_back(k % 2 ? 2 : 1);
    auto r = ref(sample(), {row(rows), row({1, 2})});
    // Column 1 of the sample is (1,0), giving 1, 0, 1, 0 down the result. Column 2 is (0,3),
    // giving 0, 3, 0, 3. The outer loop runs over columns because sfull is column-major.
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 300; ++k) want.push_back(c == 0 ? (k % 2 ? 0 : 1) : (k % 2 ? 3 : 0));
    EXPECT_EQ(sdims(*r), (std::vector<long>{300, 2}));
    EXPECT_EQ(sfull(*r), want);
}

// Covers two storage effects that the dense comparison cannot show: whether a whole-array read
// makes a new matrix, and whether explicitly stored zeros survive an operation.
TEST(SparseReference, WholeArraySharesAndZerosVanish) {
    auto a = sample();
    auto r = ref(a, {colon(), colon()});
    // Compares addresses, not contents: an equal copy would fail here.
    EXPECT_EQ(&storage<double>(*r), &storage<double>(*a));
    // The triplets are (1,1,1), (1,1,-1) and (2,1,4). The two at (1,1) add up to 0, yet the sum
    // keeps its entry, so z is 2x1 with two stored entries, one of them zero.
    auto z = call1("sparse", {row({1, 1, 2}), row({1, 1, 1}), row({1, -1, 4})});
    EXPECT_EQ(stored(*z), 2);
    // The linear and the column form both have to drop the zero while gathering, leaving just the
    // 4.
    EXPECT_EQ(stored(*ref(z, {colon()})), 1);
    EXPECT_EQ(stored(*ref(z, {colon(), num(1)})), 1);
    // A write elsewhere drops the stored zero too.
    assign(z, {num(2), num(2)}, num(5));
    // The write at (2,2) grows z to 2x2. The entries are then 4 and 5; had the old zero been
    // carried along, the count would be 3.
    EXPECT_EQ(stored(*z), 2);
    EXPECT_EQ(sfull(*z), (std::vector<double>{0, 4, 0, 5}));
}

// A sparse logical subscript must select by its true positions, as a dense mask does. The mask is
// a row with true at 1, 4 and 5, which picks 1, 3 and 2.
TEST(SparseReference, SparseMaskSubscript) {
    auto a = sample();
    auto m = call1("sparse", {mask({true, false, false, true, true, false})});
    auto r = ref(a, {m});
    EXPECT_EQ(sdims(*r), (std::vector<long>{1, 3}));
    EXPECT_EQ(sfull(*r), (std::vector<double>{1, 3, 2}));
    // Positions 1, 4 and 5 are exactly the sample's nonzeros, so writing zero there must leave no
    // entry at all.
    assign(a, {m}, num(0));
    EXPECT_EQ(stored(*a), 0);
}

// The number in a bounds message is the limit that was exceeded: 6 elements for a linear index, 2
// for a row and 3 for a column. Zero and a fraction have separate messages.
TEST(SparseReference, Refusals) {
    EXPECT_EQ(error_of([&] { ref(sample(), {num(1), num(1), num(1)}); }), "稀疏矩阵仅支持 2 以下维度的操作。");
    EXPECT_EQ(error_of([&] { ref(sample(), {num(7)}); }), "索引超出数组元素的边界(6)。");
    EXPECT_EQ(error_of([&] { ref(sample(), {num(3), num(1)}); }), "索引超出数组元素的边界(2)。");
    EXPECT_EQ(error_of([&] { ref(sample(), {num(1), num(4)}); }), "索引超出数组元素的边界(3)。");
    EXPECT_EQ(error_of([&] { ref(sample(), {num(0)}); }), "数组索引必须为正整数或逻辑值。");
    EXPECT_EQ(error_of([&] { ref(sample(), {num(1.5)}); }), "数组索引必须为正整数、逻辑值、':' 或 'end'。");
}

// One assignment and the state it must leave. `a` is both target and result, so each case needs an
// object of its own.
struct assign_case {
    const char* what;
    std::shared_ptr<za_obj> a;
    std::vector<value> subs;
    value v;
    int type;
    std::vector<long> dims;
    std::vector<double> full;
    // Counted separately because sfull shows a stored zero and an absent entry alike.
    long stored;
};

// Each row checks type, shape, values and entry count together, since an assignment can change all
// four: a complex value changes the type, an index past the end the shape, and a zero the count.
TEST(SparseAssign, Kernels) {
    // sfull folds a complex element into real + 1000 * imag, so this value appears as 1000 in the
    // expected list.
    const std::complex<double> i1{0, 1};
    // In the mask case the true positions 1, 2 and 4 receive 0, 4 and 5: the entry at 1 goes, 2
    // gains one and 4 is overwritten, leaving three. For single targets the value is judged after
    // conversion, so 1e-50 becomes 0 and removes its entry, while 1e300 becomes infinity and keeps
    // one.
    const assign_case cases[] = {
        {"growth keeps entries", sp(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}), {num(4), num(4)}, num(1), zelv::ZA_SPARSE_DOUBLE, {4, 4},
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 4},
        {"zero removes the entry", sample(), {num(2), num(2)}, num(0), zelv::ZA_SPARSE_DOUBLE, {2, 3}, {1, 0, 0, 0, 2, 0}, 2},
        {"linear scalar spread", sample(), {row({2, 6})}, num(9), zelv::ZA_SPARSE_DOUBLE, {2, 3}, {1, 9, 0, 3, 2, 9}, 5},
        {"last repeat wins", sample(), {row({2, 2})}, row({7, 8}), zelv::ZA_SPARSE_DOUBLE, {2, 3}, {1, 8, 0, 3, 2, 0}, 4},
        {"linear growth of a row", sp(1, 2, {1, 0}), {num(4)}, num(5), zelv::ZA_SPARSE_DOUBLE, {1, 4}, {1, 0, 0, 5}, 2},
        {"mask with a dense vector", sample(), {mask({true, true, false, true})}, row({0, 4, 5}), zelv::ZA_SPARSE_DOUBLE, {2, 3},
         {0, 4, 0, 5, 2, 0}, 3},
        {"A(:,J) = dense column", sample(), {colon(), num(2)}, col({5, 6}), zelv::ZA_SPARSE_DOUBLE, {2, 3}, {1, 0, 5, 6, 2, 0}, 4},
        {"A(:,J) grows columns", sample(), {colon(), num(5)}, num(1), zelv::ZA_SPARSE_DOUBLE, {2, 5},
         {1, 0, 0, 3, 2, 0, 0, 0, 1, 1}, 5},
        {"A(I,:) = sparse row", sample(), {num(1), colon()}, sp(1, 3, {0, 0, 9}), zelv::ZA_SPARSE_DOUBLE, {2, 3},
         {0, 0, 0, 3, 9, 0}, 2},
        {"A(I,:) = 0 clears the row", sample(), {num(1), colon()}, num(0), zelv::ZA_SPARSE_DOUBLE, {2, 3}, {0, 0, 0, 3, 0, 0}, 1},
        {"A(I,J) = dense block", sample(), {row({1, 2}), row({1, 3})}, dbl(2, 2, {1, 3, 2, 4}), zelv::ZA_SPARSE_DOUBLE, {2, 3},
         {1, 3, 0, 3, 2, 4}, 5},
        {"A(I,J) row into a column region", sample(), {row({1, 2}), num(2)}, row({7, 8}), zelv::ZA_SPARSE_DOUBLE, {2, 3},
         {1, 0, 7, 8, 2, 0}, 4},
        {"A(:) = dense", sp(2, 2, {1, 0, 0, 1}), {colon()}, row({0, 1, 2, 0}), zelv::ZA_SPARSE_DOUBLE, {2, 2}, {0, 1, 2, 0}, 2},
        {"A(:,:) = scalar", sp(2, 2, {1, 0, 0, 1}), {colon(), colon()}, num(2), zelv::ZA_SPARSE_DOUBLE, {2, 2}, {2, 2, 2, 2}, 4},
        {"A(:,:) = sparse of its size", sp(2, 2, {1, 0, 0, 1}), {colon(), colon()}, sp(2, 2, {0, 5, 0, 0}), zelv::ZA_SPARSE_DOUBLE,
         {2, 2}, {0, 5, 0, 0}, 1},
        {"complex value makes it complex", sample(), {num(1), num(2)}, typed<std::complex<double>>(1, 1, {i1}),
         zelv::ZA_SPARSE_COMPLEX_DOUBLE, {2, 3}, {1, 0, 1000, 3, 2, 0}, 4},
        {"single target stays single", call1("sparse", {typed<float>(1, 2, {1, 0})}), {num(2)}, num(2.5), zelv::ZA_SPARSE_SINGLE,
         {1, 2}, {1, 2.5}, 2},
        {"single target: a tiny double rounds to zero and clears", call1("sparse", {typed<float>(1, 2, {1, 2})}), {num(2)},
         num(1e-50), zelv::ZA_SPARSE_SINGLE, {1, 2}, {1, 0}, 1},
        {"single target: beyond range is infinite", call1("sparse", {typed<float>(1, 2, {1, 2})}), {num(1)}, num(1e300),
         zelv::ZA_SPARSE_SINGLE, {1, 2}, {std::numeric_limits<double>::infinity(), 2}, 2},
        {"logical target converts", call1("sparse", {mask({true, false})}), {num(2)}, num(5), zelv::ZA_SPARSE_LOGICAL, {1, 2},
         {1, 1}, 2},
        {"int8 value converts", sample(), {num(1)}, typed<signed char>(1, 1, {-4}), zelv::ZA_SPARSE_DOUBLE, {2, 3},
         {-4, 0, 0, 3, 2, 0}, 3},
        {"sparse single into sparse double", sample(), {num(2)}, call1("sparse", {typed<float>(1, 1, {6})}),
         zelv::ZA_SPARSE_DOUBLE, {2, 3}, {1, 6, 0, 3, 2, 0}, 4},
        {"undefined target takes the sparse value", undefined(), {num(2), num(3)}, sp(1, 1, {5}), zelv::ZA_SPARSE_DOUBLE,
         {2, 3}, {0, 0, 0, 0, 0, 5}, 1},
        {"new variable A(:) = column is a row", undefined(), {colon()}, sp(2, 1, {4, 0}), zelv::ZA_SPARSE_DOUBLE, {1, 2},
         {4, 0}, 1},
        {"new variable A(:,:) = V copies V", undefined(), {colon(), colon()}, sp(2, 2, {0, 1, 2, 0}), zelv::ZA_SPARSE_DOUBLE,
         {2, 2}, {0, 1, 2, 0}, 2},
        {"3-D dense value folds", sp(2, 2, {0, 0, 0, 0}), {colon(), colon()}, iota({2, 1, 2}), zelv::ZA_SPARSE_DOUBLE, {2, 2},
         {1, 2, 3, 4}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case is const, but that covers only the pointer: the object behind it is changed in
        // place and then inspected.
        assign(c.a, c.subs, c.v);
        EXPECT_EQ(c.a->type(), c.type);
        EXPECT_EQ(sdims(*c.a), c.dims);
        EXPECT_EQ(sfull(*c.a), c.full);
        EXPECT_EQ(stored(*c.a), c.stored);
    }
}

// A write must not show through another object made from the same value, nor disturb its own
// source when target and value are one object.
TEST(SparseAssign, OtherSharersKeepTheOldValue) {
    auto a = sample();
    auto b = std::make_shared<za_obj>(*a);
    assign(a, {num(1), num(2)}, num(4));
    EXPECT_EQ(sfull(*b), (std::vector<double>{1, 0, 0, 3, 2, 0}));
    EXPECT_EQ(sfull(*a), (std::vector<double>{1, 0, 4, 3, 2, 0}));
    // The target as its own value is read before it changes.
    auto r = sp(1, 3, {1, 0, 2});
    // Position 3 takes the old 1, position 2 the 0 and position 1 the old 2, giving [2 0 1].
    // Reading while writing would store 1 at position 3 first and then copy it back, giving [1 0
    // 1].
    assign(r, {row({3, 2, 1})}, r);
    EXPECT_EQ(sfull(*r), (std::vector<double>{2, 0, 1}));
}

// Covers size mismatches, growth with no clear direction and values that the target type cannot
// hold. Where a target is kept in a variable, it is also read back to show that the failed call
// changed nothing.
TEST(SparseAssign, Refusals) {
    EXPECT_EQ(error_of([&] { assign(sample(), {num(1), num(1), num(1)}, num(1)); }), "稀疏矩阵仅支持 2 以下维度的操作。");
    EXPECT_EQ(error_of([&] { assign(sample(), {row({1, 2})}, row({1, 2, 3})); }),
              "无法执行赋值，因为左侧的索引与右侧的大小不兼容。");
    EXPECT_EQ(error_of([&] { assign(sample(), {colon(), num(1)}, col({1, 2, 3})); }),
              "无法执行赋值，因为左侧的索引与右侧的大小不兼容。");
    EXPECT_EQ(error_of([&] { assign(sample(), {row({1, 2}), row({1, 2})}, row({1, 2, 3})); }),
              "无法执行赋值，因为左侧的索引与右侧的大小不兼容。");
    // Position 9 lies past the 6 elements of a 2x3 matrix, and a linear index does not say whether
    // rows or columns should grow. A row vector has no such doubt and does grow in the Kernels
    // cases.
    EXPECT_EQ(error_of([&] { assign(sample(), {num(9)}, num(1)); }), "试图沿模糊的维增大数组。");
    // Both sides hold six elements, but 3x2 is not 2x3: with two colons the shapes must agree, not
    // just the counts.
    EXPECT_EQ(error_of([&] { assign(sample(), {colon(), colon()}, sp(3, 2, {1, 2, 3, 4, 5, 6})); }),
              "无法执行赋值，因为左侧的索引与右侧的大小不兼容。");
    EXPECT_EQ(error_of([&] { assign(undefined(), {colon()}, sp(2, 2, {1, 2, 3, 4})); }), "B 必须为行向量或列向量。");
    EXPECT_EQ(error_of([&] { assign(call1("sparse", {mask({true})}), {num(1)}, typed<std::complex<double>>(1, 1, {{1, 1}})); }),
              "无法从 complex double 转换为 sparse logical 。");
    // A NaN has no truth value: a logical target refuses it and keeps its entries.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto logical_target = call1("sparse", {mask({true, false})});
    EXPECT_EQ(error_of([&] { assign(logical_target, {colon()}, num(nan)); }), "无法将 NaN 转换为逻辑值。");
    EXPECT_EQ(error_of([&] { assign(logical_target, {num(1)}, num(nan)); }), "无法将 NaN 转换为逻辑值。");
    // Only the first of the two values is NaN. The valid second one must not be written either.
    EXPECT_EQ(error_of([&] { assign(logical_target, {row({1, 2})}, sp(1, 2, {nan, 1})); }), "无法将 NaN 转换为逻辑值。");
    EXPECT_EQ(sfull(*logical_target), (std::vector<double>{1, 0}));
    auto a = sample();
    // Asks only that some error text arrives for a cell value, leaving its wording open.
    EXPECT_EQ(error_of([&] { assign(a, {num(1)}, std::make_shared<za_obj>(zelv::ZA_CELL, new zelv::cell_array(std::vector<long>{1, 1}))); }).empty(),
              false);
    EXPECT_EQ(sfull(*a), (std::vector<double>{1, 0, 0, 3, 2, 0}));
}

// Uses dimensions whose full size cannot be stored, so operations that touch few entries must not
// allocate or count by rows times columns.
TEST(SparseAssign, HugeWholeArrayFillIsOutOfMemory) {
    auto huge = call1("sparse", {num(1e6), num(1e6)});
    // Filling with 1 would need 1e6 * 1e6 = 1e12 entries.
    const std::string m = error_of([&] { assign(huge, {colon()}, num(1)); });
    // Only the word for memory is looked for, so the rest of the message may vary.
    EXPECT_NE(m.find("内存"), std::string::npos) << m;
    EXPECT_EQ(stored(*huge), 0);
    // A zero fill and a single write need no room for the whole matrix.
    assign(huge, {colon(), colon()}, num(0));
    assign(huge, {num(1e6), num(1e6)}, num(3));
    EXPECT_EQ(stored(*huge), 1);
    EXPECT_EQ(sdims(*huge), (std::vector<long>{1000000, 1000000}));
    // Reads one element because sfull on the whole matrix would itself allocate 1e12 doubles.
    auto r = ref(huge, {num(1e6), num(1e6)});
    EXPECT_EQ(sfull(*r), std::vector<double>{3});
    // Positions beyond the int64 range are refused, never wrapped.
    auto tall = call1("sparse", {num(4e18), num(4)});
    // Position 1 would fit by itself; the linear form is refused because of the matrix's total
    // size.
    EXPECT_NE(error_of([&] { ref(tall, {num(1)}); }).find("内存"), std::string::npos);
    EXPECT_NE(error_of([&] { assign(tall, {num(4e18), num(4)}, num(1)); }).find("内存"), std::string::npos);
    EXPECT_EQ(stored(*tall), 0);
    // Reading the same corner by row and column still works and yields an unstored zero.
    EXPECT_EQ(sfull(*ref(tall, {num(4e18), num(4)})), std::vector<double>{0});
}

// There is no target field, because each deletion starts from a fresh sample.
struct delete_case {
    const char* what;
    std::vector<value> subs;
    std::vector<long> dims;
    std::vector<double> full;
};

TEST(SparseDelete, Shapes) {
    // Repeated positions delete once: [3 1 3] removes columns 1 and 3 and leaves (0,3). Linear
    // deletion of 1 and 4 keeps positions 2, 3, 5 and 6, giving the row 0, 0, 2, 0.
    const delete_case cases[] = {
        {"a column", {colon(), num(2)}, {2, 2}, {1, 0, 2, 0}},
        {"columns in any order, repeated", {colon(), row({3, 1, 3})}, {2, 1}, {0, 3}},
        {"a row", {num(1), colon()}, {1, 3}, {0, 3, 0}},
        {"linear positions make a row", {row({1, 4})}, {1, 4}, {0, 0, 2, 0}},
        {"A(:) = [] empties", {colon()}, {0, 0}, {}},
        {"A(:,:) = [] keeps the columns", {colon(), colon()}, {0, 3}, {}},
        {"nothing selected", {colon(), dbl(1, 0, {})}, {2, 3}, {1, 0, 0, 3, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = sample();
        // The empty value turns the assignment into a deletion.
        assign(a, c.subs, empty());
        EXPECT_EQ(a->type(), zelv::ZA_SPARSE_DOUBLE);
        EXPECT_EQ(sdims(*a), c.dims);
        EXPECT_EQ(sfull(*a), c.full);
    }
    // A column vector stays a column under linear deletion, whereas the matrix above collapsed
    // into a row.
    auto column = sp(3, 1, {1, 2, 3});
    assign(column, {num(2)}, empty());
    EXPECT_EQ(sdims(*column), (std::vector<long>{2, 1}));
    EXPECT_EQ(sfull(*column), (std::vector<double>{1, 3}));
}

TEST(SparseDelete, Refusals) {
    EXPECT_EQ(error_of([&] { assign(sample(), {num(1), num(1)}, empty()); }), "不允许执行索引空矩阵赋值。");
    // The lists cover the whole 2x3 matrix, yet without a colon the deletion is still refused.
    EXPECT_EQ(error_of([&] { assign(sample(), {row({1, 2}), row({1, 2, 3})}, empty()); }), "不允许执行索引空矩阵赋值。");
    auto none = call1("sparse", {num(0), num(0)});
    // Two empty lists on a 0x0 matrix are accepted. The call is unguarded, so an exception would
    // fail the test.
    assign(none, {dbl(1, 0, {}), dbl(1, 0, {})}, empty());
    EXPECT_EQ(sdims(*none), (std::vector<long>{0, 0}));
    EXPECT_EQ(error_of([&] { assign(sample(), {num(3), colon()}, empty()); }), "索引超出数组元素的边界(2)。");
    EXPECT_EQ(error_of([&] { assign(sample(), {num(7)}, empty()); }), "索引超出数组元素的边界(6)。");
    EXPECT_EQ(error_of([&] { assign(sample(), {num(1), num(1), num(1)}, empty()); }), "稀疏矩阵仅支持 2 以下维度的操作。");
}

}  // namespace
