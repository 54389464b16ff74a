// The sparse builtin and the stored-entry counts: sizes, merged duplicates, types and messages.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "sparse_support.hpp"

using namespace zt;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// One call of sparse and what it must give. full is the dense content in column-major order; an
// empty full skips that comparison, as for the 10-by-10 result, whose size and stored count are
// checked instead.
struct build_case {
    const char* what;
    inputs in;
    int type;
    std::vector<long> dims;
    std::vector<double> full;
    long stored;
    long nzmax;  // -1: not compared
};

TEST(SparseBuiltin, Builds) {
    // A zero value is dropped when passed in, but not when it arises from merging: a triplet with
    // value 0 stores nothing, while 1 and -1 at one place leave a stored 0. Merging also keeps the
    // room of the original triplets, so two duplicates give one entry with nzmax 2. Without a
    // size, the largest row and column index set it.
    const build_case cases[] = {
        {"dense drops zeros", {dbl(2, 2, {1, 0, 0, 4})}, zelv::ZA_SPARSE_DOUBLE, {2, 2}, {1, 0, 0, 4}, 2, 2},
        {"0x3 dense", {dbl(0, 3, {})}, zelv::ZA_SPARSE_DOUBLE, {0, 3}, {}, 0, -1},
        {"single dense", {typed<float>(1, 2, {0, 2})}, zelv::ZA_SPARSE_SINGLE, {1, 2}, {0, 2}, 1, -1},
        {"logical dense", {mask({true, false, true})}, zelv::ZA_SPARSE_LOGICAL, {1, 3}, {1, 0, 1}, 2, -1},
        {"complex with zero real part kept",
         {typed<std::complex<double>>(1, 2, {{0, 2}, {0, 0}})}, zelv::ZA_SPARSE_COMPLEX_DOUBLE, {1, 2}, {2000, 0}, 1, -1},
        {"sparse(m,n)", {num(2), num(3)}, zelv::ZA_SPARSE_DOUBLE, {2, 3}, {0, 0, 0, 0, 0, 0}, 0, 0},
        {"negative size counts as 0", {num(-1), num(3)}, zelv::ZA_SPARSE_DOUBLE, {0, 3}, {}, 0, -1},
        {"triplets size by largest index", {row({1, 2, 3, 7, 10}), row({1, 2, 3, 3, 10}), row({1, 1, 1, 3, 3})},
         zelv::ZA_SPARSE_DOUBLE, {10, 10}, {}, 5, -1},
        {"duplicates summed", {row({1, 1}), row({1, 1}), row({2, 3})}, zelv::ZA_SPARSE_DOUBLE, {1, 1}, {5}, 1, 2},
        {"cancelling sum stays stored", {row({1, 1}), row({1, 1}), row({1, -1})}, zelv::ZA_SPARSE_DOUBLE, {1, 1}, {0}, 1, -1},
        {"scalar row index expands", {row({1, 2}), num(1), num(5)}, zelv::ZA_SPARSE_DOUBLE, {2, 1}, {5, 5}, 2, -1},
        {"rows sorted within a column", {row({3, 1}), row({1, 1}), row({7, 8})}, zelv::ZA_SPARSE_DOUBLE, {3, 1}, {8, 0, 7}, 2, -1},
        {"zero value stores nothing", {num(1), num(1), num(0)}, zelv::ZA_SPARSE_DOUBLE, {1, 1}, {0}, 0, -1},
        {"explicit size", {num(2), num(3), num(0), num(4), num(5)}, zelv::ZA_SPARSE_DOUBLE, {4, 5}, {}, 0, -1},
        {"nzmax reserves", {row({1, 1}), row({1, 1}), row({1, 1}), num(1), num(1), num(5)}, zelv::ZA_SPARSE_DOUBLE, {1, 1}, {2}, 1, 5},
        {"integer indices, single values", {typed<signed char>(1, 2, {1, 2}), row({1, 2}), typed<float>(1, 2, {1, 2})},
         zelv::ZA_SPARSE_SINGLE, {2, 2}, {1, 0, 0, 2}, 2, -1},
        {"empty triplets", {empty(), empty(), empty()}, zelv::ZA_SPARSE_DOUBLE, {0, 0}, {}, 0, -1},
        {"empty triplets with size", {empty(), empty(), empty(), num(3), num(4)}, zelv::ZA_SPARSE_DOUBLE, {3, 4}, {}, 0, -1},
        {"scalar against empty", {num(1), empty(), num(5)}, zelv::ZA_SPARSE_DOUBLE, {0, 0}, {}, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = call1("sparse", c.in);
        EXPECT_EQ(r->type(), c.type);
        EXPECT_EQ(sdims(*r), c.dims);
        if (!c.full.empty()) {
            EXPECT_EQ(sfull(*r), c.full);
        }
        EXPECT_EQ(stored(*r), c.stored);
        if (c.nzmax >= 0) {
            // nzmax is read through storage<double>, so a case that sets it must expect
            // ZA_SPARSE_DOUBLE.
            EXPECT_EQ(storage<double>(*r).nzmax(), c.nzmax);
        }
    }
}

TEST(SparseBuiltin, KeepsNaNAndSharesSparseInput) {
    auto r = call1("sparse", {row({0, nan})});
    // NaN does not equal 0, so it is kept as an entry while the 0 beside it is dropped.
    EXPECT_EQ(stored(*r), 1);
    EXPECT_TRUE(std::isnan(storage<double>(*r).pr()[0]));
    auto again = call1("sparse", {r});
    // Equal addresses show that a sparse argument comes back with its storage shared rather than
    // copied, so code that wrote into such a result would change the input as well.
    EXPECT_EQ(&storage<double>(*again), &storage<double>(*r));
}

TEST(SparseBuiltin, Refusals) {
    // Each pair holds the expected message and the arguments. The sizes in fourth and fifth place
    // must come together, so four arguments are refused. An index must be at least 1 and within a
    // given size: row 0 is refused, and so is row 3 in a 2-by-2 matrix. Two scalar indices do not
    // expand to three values.
    const std::pair<const char*, inputs> cases[] = {
        {"输入参数过少。", {}},
        {"输入参数过多。", {num(1), num(1), num(1), num(1), num(1), num(1), num(1)}},
        {"输入参数不足。没有给定矩阵列数。", {num(1), num(1), num(1), num(1)}},
        {"不支持将该类型对象转化为稀疏矩阵。", {typed<int>(1, 1, {3})}},
        {"不支持将该类型对象转化为稀疏矩阵。", {std::make_shared<za_obj>("ab", zelv::ZA_CHAR)}},
        {"输入必须为二维矩阵。", {iota({2, 3, 2})}},
        {"维数必须为整数。", {num(2.5), num(3)}},
        {"稀疏矩阵大小必须为整数。", {num(1), num(1), num(1), num(1.5), num(2)}},
        {"矩阵大小必须为非负整数。", {num(1), num(1), num(1), num(-1), num(2)}},
        {"稀疏矩阵非零元个数必须为整数。", {num(1), num(1), num(1), num(2), num(2), num(0.5)}},
        {"非零元个数必须为非负整数。", {num(1), num(1), num(1), num(2), num(2), num(-1)}},
        {"不支持的下标数据类型。", {mask({true, true}), row({1, 2}), num(1)}},
        {"不支持的数据类型，仅可以创建单精度、双精度浮点或逻辑稀疏矩阵。", {row({1, 2}), row({1, 2}), typed<int>(1, 2, {1, 2})}},
        {"i, j, s 向量长度必须一致。", {num(1), num(1), row({1, 2, 3})}},
        {"i, j, s 向量长度必须一致。", {row({1, 2}), row({1, 2, 3}), num(1)}},
        {"nzmax 必须大于或等于非零元个数。", {row({1, 2}), row({1, 1}), row({1, 1}), num(2), num(2), num(1)}},
        {"下标超出数组边界。", {num(3), num(1), num(1), num(2), num(2)}},
        {"下标必须为正整数。", {num(0), num(1), num(1)}},
        {"下标必须为整数", {num(1.5), num(1), num(1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(error_of([&] { call1("sparse", c.second); }), c.first);
    }
    // The number of requested outputs is the size of the outputs vector, so the builtin is called
    // directly here with two placeholders.
    outputs two{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
    inputs one{num(1)};
    EXPECT_EQ(error_of([&] { fn("sparse")(one, two); }), "输出参数过多。");
}

TEST(SparseBuiltin, AllocationAndPattern) {
    auto a = call1("spalloc", {num(3), num(4), num(10)});
    EXPECT_EQ(sdims(*a), (std::vector<long>{3, 4}));
    EXPECT_EQ(stored(*a), 0);
    EXPECT_EQ(storage<double>(*a).nzmax(), 10);
    EXPECT_EQ(sdims(*call1("spalloc", {mask({true}), num(4), num(1)})), (std::vector<long>{1, 4}));
    // Negative, fractional and non-scalar arguments share one message; a vector is refused rather
    // than read as a list of dimensions.
    for (inputs bad : {inputs{num(-1), num(4), num(1)}, inputs{num(3), num(4), num(-2)}, inputs{num(2.5), num(4), num(1)},
                       inputs{row({1, 2}), num(4), num(1)}})
        EXPECT_EQ(error_of([&] { call1("spalloc", bad); }), "输入的 m，n，sz 必须是非负整数标量。");
    EXPECT_EQ(error_of([&] { call1("spalloc", {num(3), num(4)}); }), "输入参数过少。");

    auto z = call1("sparse", {row({1, 1, 2}), row({1, 1, 2}), row({1, -1, 4})});  // stores a zero at (1,1)
    auto ones = call1("spones", {z});
    // spones follows the stored pattern, not the values: the entry at (1,1) holds 1 - 1 = 0 and
    // still becomes 1.
    EXPECT_EQ(sfull(*ones), (std::vector<double>{1, 0, 0, 1}));
    auto c = call1("spones", {call1("sparse", {typed<std::complex<double>>(1, 2, {{0, 3}, {0, 0}})})});
    EXPECT_EQ(c->type(), zelv::ZA_SPARSE_DOUBLE);
    EXPECT_EQ(sfull(*c), (std::vector<double>{1, 0}));
    auto d = call1("spones", {typed<float>(1, 3, {0, -2, std::numeric_limits<float>::quiet_NaN()})});
    EXPECT_EQ(d->type(), zelv::ZA_SPARSE_SINGLE);
    // In dense input 0 is not part of the pattern, while -2 and NaN are, so both become 1. The
    // result stays single.
    EXPECT_EQ(sfull(*d), (std::vector<double>{0, 1, 1}));
    EXPECT_EQ(error_of([&] { call1("spones", {typed<int>(1, 1, {1})}); }), "不支持将该类型对象转化为稀疏矩阵。");
    EXPECT_EQ(error_of([&] { call1("spones", {iota({1, 1, 2})}); }), "输入必须为二维矩阵。");
}

// One input for nnz and nonzeros. list holds the expected values as doubles whatever list_type is,
// so logical true is 1 and the character a is 97.
struct count_case {
    const char* what;
    value a;
    double count;
    int list_type;
    std::vector<double> list;
};

TEST(StoredEntries, CountAndList) {
    // Holds one stored entry whose value is 0. nnz must give 0 for it, so it has to test the
    // values rather than return the stored count.
    auto stored_zero = call1("sparse", {row({1, 1}), row({1, 1}), row({1, -1})});
    const count_case cases[] = {
        {"NaN and infinities count, signed zeros not", row({0, -0.0, nan, inf, -inf, 5}), 4, zelv::ZA_DOUBLE, {nan, inf, -inf, 5}},
        {"int8 keeps its type", typed<signed char>(1, 3, {0, -3, 5}), 2, zelv::ZA_INT8, {-3, 5}},
        {"logical lists true", mask({false, true, true}), 2, zelv::ZA_LOGICAL, {1, 1}},
        {"char lists characters", std::make_shared<za_obj>("a", zelv::ZA_CHAR), 1, zelv::ZA_CHAR, {97}},
        {"complex counts either part", typed<std::complex<double>>(1, 2, {{0, 2}, {0, 0}}), 1, zelv::ZA_COMPLEX_DOUBLE, {0}},
        {"pages in order", iota({1, 2, 2}), 4, zelv::ZA_DOUBLE, {1, 2, 3, 4}},
        {"empty", dbl(0, 3, {}), 0, zelv::ZA_DOUBLE, {}},
        {"sparse lists dense", sp(2, 2, {0, 3, 4, 0}), 2, zelv::ZA_DOUBLE, {3, 4}},
        {"stored zero not counted", stored_zero, 0, zelv::ZA_DOUBLE, {}},
        {"sparse logical", call1("sparse", {mask({true, false})}), 1, zelv::ZA_LOGICAL, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = call1("nnz", {c.a});
        EXPECT_EQ(elems(*n), std::vector<double>{c.count});
        auto l = call1("nonzeros", {c.a});
        EXPECT_EQ(l->type(), c.list_type);
        // The list is a column even when it is empty, so an input without nonzeros gives 0 by 1.
        const std::vector<long> want{static_cast<long>(c.list.size()), 1};
        // Values are compared for double and logical lists. For the int8, char and complex cases
        // the type and the count are checked, and the values in list take no part.
        if (c.list_type == zelv::ZA_DOUBLE || c.list_type == zelv::ZA_LOGICAL) {
            EXPECT_EQ(dims(*l), want);
            const auto got = elems(*l);
            ASSERT_EQ(got.size(), c.list.size());
            for (std::size_t k = 0; k < got.size(); ++k)
                EXPECT_TRUE(got[k] == c.list[k] || (std::isnan(got[k]) && std::isnan(c.list[k])));
        }
    }
    EXPECT_EQ(error_of([&] { call1("nnz", {std::make_shared<za_obj>(zelv::ZA_CELL, new zelv::cell_array(std::vector<long>{1, 1}))}); }),
              "不支持的输入类型。");
    EXPECT_EQ(error_of([&] { call1("nonzeros", {}); }), "输入参数过少。");
    EXPECT_EQ(error_of([&] { call1("nonzeros", {num(1), num(2)}); }), "输入参数过多。");
}

TEST(StoredEntries, RowAndColumnCounts) {
    // In column-major order this is [1 0 2; 0 0 3], with 1, 0 and 2 entries by column and 2 and 1
    // by row.
    auto s = sp(2, 3, {1, 0, 0, 0, 2, 3});
    outputs two{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
    inputs in{s};
    fn("getNNZcounts")(in, two);
    EXPECT_EQ(elems(*two[0]), (std::vector<double>{1, 0, 2}));
    EXPECT_EQ(elems(*two[1]), (std::vector<double>{2, 1}));
    // Without a dimension the outputs are the column counts, then the row counts. Dimension 1
    // selects the row counts and 2 the column counts, so dimension 1 matches the second output
    // above.
    EXPECT_EQ(elems(*call1("getNNZcounts", {s, num(1)})), (std::vector<double>{2, 1}));
    EXPECT_EQ(elems(*call1("getNNZcounts", {s, num(2)})), (std::vector<double>{1, 0, 2}));
    auto m0 = call1("sparse", {num(3), num(0)});
    // A 3-by-0 matrix has no columns to count, giving 0 by 1, but it still has three rows with 0
    // entries.
    EXPECT_EQ(dims(*call1("getNNZcounts", {m0})), (std::vector<long>{0, 1}));
    EXPECT_EQ(elems(*call1("getNNZcounts", {m0, num(1)})), (std::vector<double>{0, 0, 0}));
    for (value dim : {num(0), num(3), num(1.5), std::make_shared<za_obj>("a", zelv::ZA_CHAR)})
        EXPECT_EQ(error_of([&] { call1("getNNZcounts", {s, dim}); }), "维度必须是正整数且只能是 1 或 2。");
    inputs with_dim{s, num(1)};
    // A given dimension selects one of the two results, so asking for two outputs is refused.
    EXPECT_EQ(error_of([&] { fn("getNNZcounts")(with_dim, two); }), "当指定维度时，只能有一个输出参数。");
    EXPECT_EQ(error_of([&] { call1("getNNZcounts", {row({1, 2})}); }), "参数 1 必须为稀疏矩阵。");
}

}  // namespace

namespace {

TEST(StoredEntries, ImpliedRowBounds) {
    // Passes two placeholders, which the builtin replaces with the lower and the upper bounds of
    // the rows of A*x for lb <= x <= ub.
    auto call2 = [](inputs in) {
        outputs out{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
        fn("constrImpliedBoundaries")(in, out);
        return out;
    };
    // A is [1 -2; 0 3]. The lower bound takes lb under positive entries and ub under negative
    // ones: row 1 gives 1*0 - 2*2 = -4 and row 2 gives 3*(-1) = -3. The upper bound swaps them:
    // 1*4 - 2*(-1) = 6 and 3*2 = 6.
    auto a = sp(2, 2, {1, 0, -2, 3});
    auto r = call2({a, col({0, -1}), col({4, 2})});
    EXPECT_EQ(elems(*r[0]), (std::vector<double>{-4, -3}));
    EXPECT_EQ(elems(*r[1]), (std::vector<double>{6, 6}));
    // Row or column bounds, single or logical; a single matrix gives the double result.
    auto s = call1("sparse", {typed<float>(2, 2, {1, 0, -2, 3})});
    r = call2({s, typed<float>(1, 2, {0, -1}), row({4, 2})});
    EXPECT_EQ(elems(*r[0]), (std::vector<double>{-4, -3}));
    r = call2({a, mask({false, true}), mask({true, true})});
    // Logical bounds act as 0 and 1: row 1 has lower 1*0 - 2*1 = -2 and upper 1*1 - 2*1 = -1, and
    // row 2 has 3*1 for both.
    EXPECT_EQ(elems(*r[0]), (std::vector<double>{-2, 3}));
    EXPECT_EQ(elems(*r[1]), (std::vector<double>{-1, 3}));
    // -Inf and +Inf from two entries of one row give NaN; a row without entries gives 0 and 0.
    r = call2({sp(2, 2, {1, 0, 1, 0}), col({-inf, inf}), col({0, 0})});
    EXPECT_TRUE(std::isnan(elems(*r[0])[0]));
    EXPECT_EQ(elems(*r[1]), (std::vector<double>{0, 0}));
    EXPECT_EQ(elems(*r[0])[1], 0);
    r = call2({sp(1, 2, {1, -1}), col({-inf, 0}), col({0, inf})});
    // The entry -1 pairs with ub = Inf here, so both terms are -Inf and their sum stays -Inf
    // instead of turning into NaN.
    EXPECT_EQ(elems(*r[0]), std::vector<double>{-inf});
    EXPECT_EQ(elems(*r[1]), std::vector<double>{0});

    // The type of lb is checked before the matrix: a full first argument with a char lb is
    // reported for its lb. A sparse logical matrix is refused with the same message as a full one.
    const std::pair<const char*, inputs> cases[] = {
        {"lb 需为向量", {a, dbl(2, 2, {1, 2, 3, 4}), col({1, 2})}},
        {"ub 需为向量", {a, col({1, 2}), dbl(2, 2, {1, 2, 3, 4})}},
        {"lb lu 的维度需要和 A 的列数相同", {a, col({1, 2, 3}), col({1, 2})}},
        {"lb 类型必须为Single, Double 或 Logical。", {row({1, 2}), std::make_shared<za_obj>("ab", zelv::ZA_CHAR), col({1, 2})}},
        {"ub 类型必须为Single, Double 或 Logical。", {a, col({1, 2}), typed<int>(2, 1, {1, 2})}},
        {"参数 1 必须为稀疏矩阵。", {row({1, 2}), col({1, 2}), col({1, 2})}},
        {"参数 1 必须为稀疏矩阵。", {call1("sparse", {mask({true, true})}), col({1, 2}), col({1, 2})}},
        {"输入参数过少。", {a, col({1, 2})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(error_of([&] { call2(c.second); }), c.first);
    }
    inputs ok{a, col({0, -1}), col({4, 2})};
    // Both bounds must be requested, so a single placeholder is too few.
    outputs one{std::make_shared<za_obj>()};
    EXPECT_EQ(error_of([&] { fn("constrImpliedBoundaries")(ok, one); }), "输出参数过少。");
}

}  // namespace
