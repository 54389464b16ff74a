// Cells, structs, strings and sparse arrays in concatenation, and the builtins cat, blkdiag
// and circshift.
#include "concat_support.hpp"

namespace zc {
namespace {

using zelv::ZA_CELL;
using zelv::ZA_DOUBLE;

// The reference points into v, so the result object has to stay in a local while its elements are
// inspected.
const zelv::cell_array& cells(const za_obj& v) { return v.payload<zelv::cell_array>(); }

TEST(Registration, EveryBuiltinUnderBothNames) {
    for (const char* name : {"horzcat", "vertcat", "cat", "blkdiag", "circshift", "colon"}) {
        SCOPED_TRACE(name);
        // Two failed lookups would compare equal in the next check, so the plain name is first
        // required to resolve.
        EXPECT_NE(fn(name), nullptr);
        EXPECT_EQ(fn(name), fn(("builtin::" + std::string(name)).c_str()));
    }
}

TEST(ConcatContainers, NonCellBesideCellBecomesOneElement) {
    auto r = call("horzcat", {cell({num(1)}), num(2)});
    ASSERT_EQ(r->type(), ZA_CELL);
    EXPECT_EQ(dims(*r), (std::vector<long>{1, 2}));
    EXPECT_EQ(values(*cells(*r).data()[1]), (std::vector<double>{2}));
    // The 1x2 double is wrapped whole into one element and not spread over two, so the result is
    // 1x3 and its last element holds both numbers.
    auto w = call("horzcat", {cell({num(1), num(2)}), row({3, 4})});
    EXPECT_EQ(dims(*w), (std::vector<long>{1, 3}));
    EXPECT_EQ(values(*cells(*w).data()[2]), (std::vector<double>{3, 4}));
    // A 0x0 double beside a cell contributes no element at all.
    EXPECT_EQ(dims(*call("horzcat", {cell({num(1)}), empty()})), (std::vector<long>{1, 1}));
    // A whole array counts as one element: 1x1 beside {1}, too few rows beside {1; 2}.
    EXPECT_EQ(dims(*call("horzcat", {cell({num(1)}), iota({2, 2})})), (std::vector<long>{1, 2}));
    // The inner vertcat builds a 2x1 cell. The 2x2 double has two rows of its own, but once
    // wrapped it counts as 1x1, so the row counts 2 and 1 clash.
    EXPECT_EQ(error_of("horzcat", {call("vertcat", {cell({num(1)}), cell({num(2)})}), iota({2, 2})}),
              "矩阵行数不同，不能左右并置。");
}

TEST(ConcatContainers, CellElementsSharePayloads) {
    auto inner = row({1, 2, 3});
    auto r = call("vertcat", {cell({inner}), cell({num(5)})});
    // Equal payload pointers show that joining cells shares the contents of their elements and
    // does not deep-copy them.
    EXPECT_EQ(cells(*r).data()[0]->payload_ptr(), inner->payload_ptr());
}

TEST(ConcatContainers, Structs) {
    // [[], s]: the empty double is absorbed.
    auto s = strct({"a", "b"});
    auto r = call("horzcat", {empty(), s, empty(1, 0)});
    ASSERT_EQ(r->type(), zelv::ZA_STRUCT);
    EXPECT_EQ(dims(*r), (std::vector<long>{1, 1}));
    // Fields in another order join; the first operand's order is kept.
    auto r2 = call("vertcat", {strct({"a", "b"}), strct({"b", "a"})});
    EXPECT_EQ(dims(*r2), (std::vector<long>{2, 1}));
    // The second struct lists its fields as b, a; fields are matched by name, and the order of the
    // first operand survives.
    EXPECT_EQ(r2->payload<zelv::structure>().fieldnames(), (std::vector<std::string>{"a", "b"}));
    // Two 0x1 structs: an empty result that still carries the fields.
    auto e = call("vertcat", {strct({"a", "b"}, 0, 1), strct({"a", "b"}, 0, 1)});
    EXPECT_EQ(dims(*e), (std::vector<long>{0, 1}));
    EXPECT_EQ(e->payload<zelv::structure>().fieldnames().size(), 2u);
    // Emptiness alone is not enough to be absorbed: a 0x0x2 double is refused beside a struct,
    // while the 0x0 and 1x0 ones above vanish.
    EXPECT_EQ(error_of("horzcat", {strct({"a"}), iota({0, 0, 2})}), "结构体数组只能与结构体数组进行并置。");
}

TEST(ConcatContainers, StringsCountOneElementPerTextRow) {
    // The char row becomes one string element, so both operands count as 1x1 and stack to 2x1.
    auto r = call("vertcat", {str("ab"), text("cd")});
    ASSERT_EQ(r->type(), zelv::ZA_STRING);
    const auto& m = r->payload<zelv::matrix<std::string>>();
    ASSERT_EQ(dims(*r), (std::vector<long>{2, 1}));
    EXPECT_EQ(m[0], "ab");
    EXPECT_EQ(m[1], "cd");
    EXPECT_EQ(dims(*call("horzcat", {str("ab"), text("cd")})), (std::vector<long>{1, 2}));
    // Column-major storage makes the two rows "xy" and "zw". Stacked under "a" they become
    // elements 1 and 2, so index 2 is "zw".
    auto two_rows = typed<char>(2, 2, {'x', 'z', 'y', 'w'});
    auto v = call("vertcat", {str("a"), two_rows});
    EXPECT_EQ(v->payload<zelv::matrix<std::string>>()[2], "zw");
    // The two text rows count as a 2x1 string array, which does not fit beside the 1x1 string.
    EXPECT_EQ(error_of("horzcat", {str("a"), two_rows}), "矩阵行数不同，不能左右并置。");
    // Beside a string the cell gives way and the result is a string array, unlike a cell beside a
    // number, which stays a cell.
    auto c = call("horzcat", {cell({text("p")}), str("q")});
    EXPECT_EQ(c->type(), zelv::ZA_STRING);
}

TEST(ConcatSparse, FillAndExactReservation) {
    // [S; 0 5] with S = speye(2): the zero of the dense row is not stored.
    auto s = sparse(2, 2, {{1, 0, 0}, {1, 1, 1}});
    auto r = call("vertcat", {s, row({0, 5})});
    ASSERT_EQ(r->type(), zelv::ZA_SPARSE_DOUBLE);
    const auto& m = r->payload<zelv::sparse_matrix<double>>();
    EXPECT_EQ(m.rows(), 3);
    EXPECT_EQ(m.cols(), 2);
    EXPECT_EQ(m.nnz(), 3);
    // Room is reserved for exactly the stored entries: two from the sparse part plus the 5.
    // Counting the dense row by its size would have given 4.
    EXPECT_EQ(m.nzmax(), 3);
    EXPECT_EQ(m.get_value(2, 1), 5);
    EXPECT_EQ(m.get_value(1, 1), 1);
    // Compressed columns: jc[1] = 1 says column 0 holds one entry, so entries 1 and 2 belong to
    // column 1, with ascending row indices 1 and 2.
    EXPECT_EQ(m.jc()[1], 1);
    EXPECT_EQ(m.ir()[1], 1);
    EXPECT_EQ(m.ir()[2], 2);
    // NaN is stored, -0 is not; horizontal placement shifts the columns.
    auto h = call("horzcat", {s, dbl(2, 1, {NAN, -0.0})});
    const auto& hm = h->payload<zelv::sparse_matrix<double>>();
    EXPECT_EQ(hm.cols(), 3);
    // Two entries from s and the NaN. A test for x != 0 has the same effect, as NaN differs from 0
    // and -0 equals it.
    EXPECT_EQ(hm.nnz(), 3);
    EXPECT_TRUE(std::isnan(hm.get_value(0, 2)));
    // The support helper builds double sparse arrays, so the logical one is constructed here. A
    // dense logical beside it keeps the result sparse logical, and its true adds the second stored
    // entry.
    auto l = call("horzcat", {std::make_shared<za_obj>(zelv::ZA_SPARSE_LOGICAL,
                                                       new zelv::sparse_matrix<bool>(std::vector<zelv::triplet<bool>>{{true, 0, 0}}, 1, 1)),
                              std::make_shared<za_obj>(true)});
    EXPECT_EQ(l->type(), zelv::ZA_SPARSE_LOGICAL);
    EXPECT_EQ(l->payload<zelv::sparse_matrix<bool>>().nnz(), 2);
}

TEST(Cat, AlongAnyDimension) {
    struct Case {
        const char* name;
        inputs in;
        std::vector<long> dims;
        std::vector<double> elems;
    };
    // The first input is the dimension, which may also be logical or an integer class. Joining
    // along dimension 1 interleaves storage: 2x3 over 1x3 gives the columns 1 2 1, 3 4 2 and 5 6
    // 3. Sizes missing below a high dimension count as 1, so cat(5, 1, 2) is 1x1x1x1x2. A 0x0
    // operand is dropped, which leaves cat(3, [], A) two-dimensional.
    const Case cases[] = {
        {"cat(3, A, B)", {num(3), iota({2, 3}), iota({2, 3})}, {2, 3, 2}, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}},
        {"cat(1, 2x3, 1x3)", {num(1), iota({2, 3}), iota({1, 3})}, {3, 3}, {1, 2, 1, 3, 4, 2, 5, 6, 3}},
        {"cat(2, ones(2,1), 2x3)", {num(2), iota({2, 1}), iota({2, 3})}, {2, 4}, {1, 2, 1, 2, 3, 4, 5, 6}},
        {"cat(4, A, B)", {num(4), iota({1, 2}), iota({1, 2})}, {1, 2, 1, 2}, {1, 2, 1, 2}},
        {"cat(5, 1, 2)", {num(5), num(1), num(2)}, {1, 1, 1, 1, 2}, {1, 2}},
        {"cat(3, [], A)", {num(3), empty(), iota({2, 2})}, {2, 2}, {1, 2, 3, 4}},
        {"cat(3, 2x3, 2x3x2)", {num(3), iota({2, 3}), iota({2, 3, 2})}, {2, 3, 3}, {}},
        {"cat(1)", {num(1)}, {0, 0}, {}},
        {"cat(true, A, B)", {std::make_shared<za_obj>(true), row({1}), row({2})}, {2, 1}, {1, 2}},
        {"cat(int8(2), A, B)", {typed<signed char>(1, 1, {2}), row({1}), row({2})}, {1, 2}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = call("cat", c.in);
        EXPECT_EQ(dims(*r), c.dims);
        // An empty list means that just the dims are checked, as for the 2x3 and 2x3x2 pair.
        if (!c.elems.empty()) {
            EXPECT_EQ(values(*r), c.elems);
        }
    }
    // Structs and cells follow the same shape rule: two 1x1 operands along dimension 3 give 1x1x2.
    auto st = call("cat", {num(3), strct({"a"}), strct({"a"})});
    EXPECT_EQ(st->type(), zelv::ZA_STRUCT);
    EXPECT_EQ(dims(*st), (std::vector<long>{1, 1, 2}));
    auto cc = call("cat", {num(3), cell({num(1)}), cell({num(2)})});
    EXPECT_EQ(cc->type(), ZA_CELL);
    EXPECT_EQ(dims(*cc), (std::vector<long>{1, 1, 2}));
}

TEST(Cat, Messages) {
    struct Case {
        const char* name;
        inputs in;
        const char* message;
    };
    const char* const bad_dim = "维度参数必须为正整数实标量。";
    // Positive Inf and 1e9 are reported as too large, while -Inf and NaN count as invalid
    // dimensions. A char is refused as a dimension although logical and int8 values are accepted.
    const Case cases[] = {
        {"cat(0, A, B)", {num(0), num(1), num(2)}, bad_dim},
        {"cat(-1, A, B)", {num(-1), num(1), num(2)}, bad_dim},
        {"cat(1.5, A, B)", {num(1.5), num(1), num(2)}, bad_dim},
        {"cat(NaN, A, B)", {num(NAN), num(1), num(2)}, bad_dim},
        {"cat(-Inf, A, B)", {num(-INFINITY), num(1), num(2)}, bad_dim},
        {"cat('a', A, B)", {text("a"), num(1), num(2)}, bad_dim},
        {"cat([1 2], A, B)", {row({1, 2}), num(1), num(2)}, bad_dim},
        {"cat(Inf, A, B)", {num(INFINITY), num(1), num(2)}, "DIM 输入超出了最大维数。"},
        {"cat(1e9, A, B)", {num(1e9), num(1), num(2)}, "DIM 输入超出了最大维数。"},
        {"cat(3, 2x3, 2x4)", {num(3), iota({2, 3}), iota({2, 4})}, "要串联的数组维度不一致。"},
        {"cat(1, 1x2, 1x3)", {num(1), iota({1, 2}), iota({1, 3})}, "要串联的数组维度不一致。"},
        {"cat(3, S1, S2)", {num(3), sparse(1, 1, {{1, 0, 0}}), sparse(1, 1, {{2, 0, 0}})},
         "输入必须为二维矩阵，或者用于串联的稀疏矩阵的维度必须 <= 2。"},
        {"cat()", {}, "输入参数过少。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error_of("cat", c.in), c.message);
    }
    // Sparse operands of the same kind join along dimension 2, so the refusal above comes from
    // dimension 3 and not from the operands.
    auto s = call("cat", {num(2), sparse(1, 1, {{1, 0, 0}}), sparse(1, 1, {{2, 0, 0}})});
    EXPECT_EQ(s->type(), zelv::ZA_SPARSE_DOUBLE);
    EXPECT_EQ(s->payload<zelv::sparse_matrix<double>>().cols(), 2);
}

TEST(Blkdiag, NumbersCellsAndSparse) {
    auto r = call("blkdiag", {iota({2, 2}), num(5)});
    EXPECT_EQ(dims(*r), (std::vector<long>{3, 3}));
    // Column by column this is 1 2 0, 3 4 0 and 0 0 5: the 2x2 block, then the scalar at row 3,
    // column 3.
    EXPECT_EQ(values(*r), (std::vector<double>{1, 2, 0, 3, 4, 0, 0, 0, 5}));
    // A leading empty operand shifts the blocks; a later one changes nothing.
    EXPECT_EQ(dims(*call("blkdiag", {empty(0, 2), num(5)})), (std::vector<long>{1, 3}));
    EXPECT_EQ(dims(*call("blkdiag", {num(5), empty(0, 2)})), (std::vector<long>{1, 1}));
    // When all operands are empty their sizes still add up: 2 + 0 rows and 0 + 3 columns.
    EXPECT_EQ(dims(*call("blkdiag", {empty(2, 0), empty(0, 3)})), (std::vector<long>{2, 3}));
    EXPECT_EQ(dims(*call("blkdiag", {})), (std::vector<long>{0, 0}));
    // The integer operand fixes the class, so 300 saturates to 127, the int8 maximum.
    auto i8 = call("blkdiag", {typed<signed char>(1, 1, {1}), num(300)});
    EXPECT_EQ(i8->type(), zelv::ZA_INT8);
    EXPECT_EQ(values(*i8), (std::vector<double>{1, 0, 0, 127}));

    auto sp = call("blkdiag", {sparse(2, 2, {{1, 0, 0}, {2, 1, 1}}), row({3, 0})});
    ASSERT_EQ(sp->type(), zelv::ZA_SPARSE_DOUBLE);
    const auto& m = sp->payload<zelv::sparse_matrix<double>>();
    EXPECT_EQ(m.rows(), 3);
    EXPECT_EQ(m.cols(), 4);
    // The row [3 0] is placed at row 2 from column 2 on. Its zero is not stored, which leaves the
    // two diagonal entries plus the 3.
    EXPECT_EQ(m.nnz(), 3);
    EXPECT_EQ(m.get_value(2, 2), 3);

    auto c = call("blkdiag", {cell({num(1)}), cell({num(2)})});
    ASSERT_EQ(c->type(), ZA_CELL);
    EXPECT_EQ(dims(*c), (std::vector<long>{2, 2}));
    // Index 1 is row 1, column 0, an off-diagonal position; it is filled with a cell element
    // holding the number 0, not an empty array.
    EXPECT_EQ(values(*cells(*c).data()[1]), (std::vector<double>{0}));
    // Each filler is an object of its own, so changing one off-diagonal element cannot change
    // another.
    EXPECT_NE(cells(*c).data()[1].get(), cells(*c).data()[2].get());

    auto s = call("blkdiag", {str("a"), str("b")});
    const auto& sm = s->payload<zelv::matrix<std::string>>();
    EXPECT_EQ(sm[0], "a");
    // The numeric filler 0 appears as the text "0" in a string result.
    EXPECT_EQ(sm[1], "0");
    EXPECT_EQ(sm[3], "b");
    // Char output truncates 65.9 to 65 and turns -3 into 0. The result is 2x3, so the stored
    // columns are 97 0, 0 65 and 0 0.
    auto ch = call("blkdiag", {text("a"), row({65.9, -3})});
    EXPECT_EQ(values(*ch), (std::vector<double>{97, 0, 0, 65, 0, 0}));
}

TEST(Blkdiag, Messages) {
    struct Case {
        const char* name;
        inputs in;
        const char* message;
    };
    // Being empty does not excuse a third dimension. A non-empty cell operand has to be 1x1
    // whether it comes first or second, and an empty double is not absorbed beside a cell.
    const Case cases[] = {
        {"two structs", {strct({"a"}), strct({"a"})}, "blkdiag 不支持输入 struct。"},
        {"a 3-D operand", {iota({2, 2, 2}), num(1)}, "输入数组必须为二维。"},
        {"an empty 3-D operand", {iota({0, 0, 2}), num(1)}, "输入数组必须为二维。"},
        {"a 1x2 cell then a 1x1 cell", {cell({num(1), num(2)}), cell({num(3)})}, "输入元胞必须为标量"},
        {"a 1x1 cell then a 1x2 cell", {cell({num(3)}), cell({num(1), num(2)})}, "输入元胞必须为标量"},
        {"a cell then an empty double", {cell({num(3)}), empty()}, "blkdiag 中元胞数组只能与元胞数组拼接。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error_of("blkdiag", c.in), c.message);
    }
    // An empty cell in front lifts the scalar rule here: the 1x2 cell that follows passes with its
    // shape unchanged.
    EXPECT_EQ(dims(*call("blkdiag", {cell({}), cell({num(1), num(2)})})), (std::vector<long>{1, 2}));
}

TEST(Circshift, VectorsAndMatrices) {
    struct Case {
        const char* name;
        inputs in;
        std::vector<double> elems;
    };
    // Storage is column-major, hence 1 3 2 4. The four values differ, so every shift of this
    // matrix can be told from the others.
    const value a = dbl(2, 2, {1, 3, 2, 4});  // [1 2; 3 4]
    // A scalar shift acts on the first dimension longer than 1: along the columns of 1:5, but
    // along the rows of A, giving [3 4; 1 2]. Shifts wrap by length, so 8 on five elements equals
    // 3, and -1 moves elements towards the front. A vector gives one shift per dimension; its
    // third entry, like DIM 3, meets a dimension of length 1 and changes nothing.
    const Case cases[] = {
        {"circshift(1:5, 3)", {row({1, 2, 3, 4, 5}), num(3)}, {3, 4, 5, 1, 2}},
        {"circshift(1:5, -1)", {row({1, 2, 3, 4, 5}), num(-1)}, {2, 3, 4, 5, 1}},
        {"circshift(1:5, 8)", {row({1, 2, 3, 4, 5}), num(8)}, {3, 4, 5, 1, 2}},
        {"circshift(A, 1)", {a, num(1)}, {3, 1, 4, 2}},
        {"circshift(A, [0 1])", {a, row({0, 1})}, {2, 4, 1, 3}},
        {"circshift(A, 1, 2)", {a, num(1), num(2)}, {2, 4, 1, 3}},
        {"circshift(A, [1 1 1])", {a, row({1, 1, 1})}, {4, 2, 3, 1}},
        {"circshift(A, 1, 3)", {a, num(1), num(3)}, {1, 3, 2, 4}},
        {"circshift(A, true, 1)", {a, std::make_shared<za_obj>(true), num(1)}, {3, 1, 4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(values(*call("circshift", c.in)), c.elems);
    }
    auto e = empty(0, 3);
    // With nothing to move, the result shares the payload of the empty input, which also keeps its
    // 0x3 shape.
    EXPECT_EQ(call("circshift", {e, num(2)})->payload_ptr(), e->payload_ptr());
    // Cell elements move as whole values, so the second one wraps round to the front.
    auto c = call("circshift", {cell({num(1), num(2)}), num(1)});
    ASSERT_EQ(c->type(), ZA_CELL);
    EXPECT_EQ(values(*cells(*c).data()[0]), (std::vector<double>{2}));
}

TEST(Circshift, Messages) {
    struct Case {
        const char* name;
        inputs in;
        const char* message;
    };
    const value a = iota({2, 2});
    // A logical shift is refused here but accepted when DIM is given, as the test above shows. [1
    // 2] is a valid shift vector on its own, yet with DIM the shift has to be a scalar. DIM 0 is
    // an integer scalar, so it gets past that check and fails the range check with a message of
    // its own.
    const Case cases[] = {
        {"circshift(A)", {a}, "输入参数过少。"},
        {"circshift(A, [])", {a, empty()}, "偏移类型无效: 必须为有限实整数向量。"},
        {"circshift(A, 1.5)", {a, num(1.5)}, "第 2 个参数必须为有限整数向量，输入参数不能转化为整数。"},
        {"circshift(A, true)", {a, std::make_shared<za_obj>(true)}, "第 2 个参数必须为有限整数向量，输入参数不能转化为整数。"},
        {"circshift(A, [1 2], 1)", {a, row({1, 2}), num(1)}, "在 CIRCSHIFT(X,K,DIM) 中，K 和 DIM 必须为有限实整数标量。"},
        {"circshift(A, 1, 1.5)", {a, num(1), num(1.5)}, "在 CIRCSHIFT(X,K,DIM) 中，K 和 DIM 必须为有限实整数标量。"},
        {"circshift(A, 1, 0)", {a, num(1), num(0)}, "维度参数必须是处于索引范围内的正整数标量。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error_of("circshift", c.in), c.message);
    }
}

}  // namespace
}  // namespace zc
