// Cells, struct arrays, strings and brace indexing.
#include <gtest/gtest.h>

#include <zelvara/zv_core/variable_list.hpp>

#include "index_support.hpp"

using namespace zt;
using zelv::cell_array;
using zelv::structure;

namespace {

std::shared_ptr<za_obj> cell_of(std::vector<std::shared_ptr<za_obj>> v, long rows = 1) {
    // Elements are given column by column, and their number must be a multiple of rows: {1, 2, 3,
    // 4} with two rows has 1, 2 in the first column.
    const long cols = static_cast<long>(v.size()) / rows;
    auto c = new cell_array(rows, cols);
    // Assigns into the object each slot already holds rather than replacing the pointer, so the
    // slots must be filled by the constructor.
    for (std::size_t k = 0; k < v.size(); ++k) *c->data()[static_cast<long>(k)] = *v[k];
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CELL), c);
}

// The reference points into the cell's own element, so the cell has to outlive it. k is a
// zero-based linear index.
const za_obj& elem(const za_obj& cell, long k) { return *cell.payload<cell_array>().data()[k]; }

// A 1x1 struct with the given fields, each holding a number.
std::shared_ptr<za_obj> record(std::vector<std::pair<std::string, double>> fields) {
    auto s = new structure(1, 1);
    // Fields are created in the order given, which lets a test build records with the same fields
    // in a different order.
    for (auto& [name, v] : fields) *s->create_field_table(name)->data()[0] = za_obj(v);
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_STRUCT), s);
}

double field(const za_obj& s, const std::string& name, long k) {
    return s.payload<structure>().get_field_table(name)->data()[k]->as_double();
}

TEST(CellIndexing, ParenthesisReferenceSharesElements) {
    auto c = cell_of({num(1), std::make_shared<za_obj>("a", zelv::ZA_CHAR), row({2, 3})});
    auto r = ref(c, {row({3, 1})});
    ASSERT_EQ(r->type(), zelv::ZA_CELL);
    EXPECT_EQ(dims(*r), (std::vector<long>{1, 2}));
    // Subscript 3 comes first, so result element 0 is source element 2, and both use one payload
    // until somebody writes.
    EXPECT_EQ(elem(*r, 0).payload_ptr(), elem(*c, 2).payload_ptr());
    // Writing into the result leaves the source alone.
    assign(r, {num(1)}, cell_of({num(7)}));
    EXPECT_EQ(elems(elem(*c, 2)), (std::vector<double>{2, 3}));
}

TEST(CellIndexing, AssignmentAndDeletion) {
    auto c = cell_of({num(1), num(2)});
    assign(c, {num(5)}, cell_of({num(7)}));
    // Writing element 5 of a 1x2 cell extends the row; slots 3 and 4 are filled with empty
    // doubles.
    EXPECT_EQ(dims(*c), (std::vector<long>{1, 5}));
    EXPECT_EQ(elem(*c, 4).as_double(), 7);
    EXPECT_EQ(elem(*c, 2).type(), zelv::ZA_DOUBLE);
    EXPECT_TRUE(elems(elem(*c, 2)).empty());
    // A non-cell value is wrapped element by element.
    assign(c, {num(2)}, num(5));
    EXPECT_EQ(elem(*c, 1).as_double(), 5);
    // An empty numeric value on the right deletes the element instead of storing it, so the later
    // ones move down: the 7 from index 4 is found at index 3 below.
    assign(c, {num(2)}, empty());
    EXPECT_EQ(dims(*c), (std::vector<long>{1, 4}));
    EXPECT_EQ(elem(*c, 1).type(), zelv::ZA_DOUBLE);
    EXPECT_TRUE(elems(elem(*c, 1)).empty());
    EXPECT_EQ(elem(*c, 3).as_double(), 7);
    // One value spread over a row gives every element its own object.
    auto g = cell_of({num(1), num(2), num(3), num(4)}, 2);
    assign(g, {num(1), colon()}, cell_of({num(9)}));
    EXPECT_EQ(elem(*g, 0).as_double(), 9);
    EXPECT_EQ(elem(*g, 2).as_double(), 9);
    // If both slots held the same object, a later write to one would change the other as well.
    EXPECT_NE(g->payload<cell_array>().data()[0].get(), g->payload<cell_array>().data()[2].get());
    // An empty cell is not a request to delete, unlike the empty numeric value above; it is a
    // value with too few elements.
    EXPECT_EQ(error_of([&] { assign(g, {num(1)}, std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CELL), new cell_array())); }),
              "无法执行赋值，因为左侧的索引与右侧的大小不兼容。");
}

TEST(CellIndexing, ColumnsAndRows) {
    auto g = cell_of({num(1), num(2), num(3), num(4), num(5), num(6)}, 2);
    assign(g, {colon(), num(2)}, cell_of({num(7), num(8)}));  // a 1x2 cell into one column
    // The row shape of the value is no obstacle here: two elements fill the two places of column
    // 2, linear indexes 2 and 3.
    EXPECT_EQ(elem(*g, 2).as_double(), 7);
    EXPECT_EQ(elem(*g, 3).as_double(), 8);
    assign(g, {colon(), num(2)}, empty());
    EXPECT_EQ(dims(*g), (std::vector<long>{2, 2}));
    // With the middle column gone, the old third column (5, 6) moves to linear indexes 2 and 3.
    EXPECT_EQ(elem(*g, 2).as_double(), 5);
    // A column of cells over two columns of a one-row cell needs a 1x2 shape.
    auto r = cell_of({num(1), num(2)});
    // The element count fits, but a 2x1 value does not go into a 1x2 target. The same two values
    // as a 1x2 cell are accepted next.
    EXPECT_EQ(error_of([&] { assign(r, {colon(), row({1, 2})}, cell_of({num(7), num(8)}, 2)); }),
              "无法执行赋值，因为左侧的索引与右侧的大小不兼容。");
    assign(r, {colon(), row({1, 2})}, cell_of({num(7), num(8)}));
    EXPECT_EQ(elem(*r, 1).as_double(), 8);
}

TEST(CellIndexing, CopyOnWriteBetweenVariables) {
    auto a = cell_of({num(1), num(2)});
    // Copies the object as an assignment between variables would, so the write to a has to detach
    // from b first.
    auto b = std::make_shared<za_obj>(*a);
    assign(a, {num(1)}, cell_of({num(8)}));
    EXPECT_EQ(elem(*a, 0).as_double(), 8);
    EXPECT_EQ(elem(*b, 0).as_double(), 1);
}

TEST(BraceIndexing, Reads) {
    auto c = cell_of({num(1), std::make_shared<za_obj>("a", zelv::ZA_CHAR), row({2, 3})});
    // A single subscript gives the element itself, not a list of one.
    auto one = ref(c, {num(2)}, "brace_get");
    EXPECT_EQ(one->type(), zelv::ZA_CHAR);
    auto all = ref(c, {colon()}, "brace_get");
    ASSERT_EQ(all->type(), zelv::ZA_VARIABLE_LIST);
    EXPECT_EQ(all->payload<zelv::VariableList>().data().size(), 3u);
    // An empty subscript is legal and yields an empty list, while having no subscript at all is an
    // error, checked at the end of this test.
    auto none = ref(c, {empty()}, "brace_get");
    ASSERT_EQ(none->type(), zelv::ZA_VARIABLE_LIST);
    EXPECT_TRUE(none->payload<zelv::VariableList>().data().empty());
    // c{end} arrives with end replaced by the count.
    EXPECT_EQ(elems(*ref(c, {num(3)}, "brace_get")), (std::vector<double>{2, 3}));
    auto g = cell_of({num(1), num(2), num(3), num(4)}, 2);
    // Row 1 of a 2x2 cell is linear indexes 0 and 2, so the values are 1 and 3. auto copies the
    // list, which is needed because the object returned by ref is gone after this statement.
    auto r1 = ref(g, {num(1), colon()}, "brace_get")->payload<zelv::VariableList>().data();
    ASSERT_EQ(r1.size(), 2u);
    EXPECT_EQ(r1[0]->as_double(), 1);
    EXPECT_EQ(r1[1]->as_double(), 3);
    EXPECT_EQ(error_of([&] { ref(c, {num(4)}, "brace_get"); }), "索引超出数组元素的边界(3)。");
    EXPECT_EQ(error_of([&] { ref(row({1}), {num(1)}, "brace_get"); }),
              "只能对 cell 类型的变量或外部对象调用花括号索引。");
    EXPECT_EQ(error_of([&] { ref(c, {}, "brace_get"); }), "使用 {} 进行索引时，索引下标不能为空。");
}

TEST(BraceIndexing, ReadsForLongerTargets) {
    auto c = cell_of({num(1), num(2), num(3)});
    auto keep = [&](std::vector<value> subs) {
        inputs in{c};
        for (auto& s : subs) in.push_back(s);
        // The output starts as 42, a value none of the elements has, so it shows whether the
        // builtin wrote a result or left the output alone.
        outputs out{num(42)};
        fn("brace_get_lhs")(in, out);
        return out[0]->as_double();
    };
    EXPECT_EQ(keep({num(2)}), 2);
    EXPECT_EQ(keep({num(5)}), 42);  // not there yet: the caller's value stays
    // An index that is followed by further indexing must select one value, so two subscripts are
    // refused even though both exist.
    EXPECT_EQ(error_of([&] { keep({row({1, 2})}); }),
              "花括号 '{}' 索引生成了包含 2 个值的列表，但当它后面紧跟后续索引操作时，必须返回单一值。");
}

// One growing write: the starting cell, the subscripts, the expected shape, and at, the zero-based
// linear index where the value must be found. The cell is held by pointer, so it can be changed
// even through a const case.
struct brace_set_case {
    const char* what;
    std::shared_ptr<za_obj> cell;
    std::vector<value> subs;
    std::vector<long> dims;
    long at;
};

TEST(BraceIndexing, WritesGrow) {
    auto empty_cell = [] { return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CELL), new cell_array()); };
    // A linear subscript extends a row or a 0x0 or 1x1 cell to the right, and a column downward.
    // For (1,1,2) on 2x2 a second page is added, which starts at linear index 4; (2,3) in a 2x3
    // cell is index 1 + 2*2 = 5.
    const brace_set_case cases[] = {
        {"0x0 with 5", empty_cell(), {num(5)}, {1, 5}, 4},
        {"0x0 with (2,3)", empty_cell(), {num(2), num(3)}, {2, 3}, 5},
        {"1x1 with 3", cell_of({num(0)}), {num(3)}, {1, 3}, 2},
        {"3x1 with 5", cell_of({num(0), num(0), num(0)}, 3), {num(5)}, {5, 1}, 4},
        {"2x2 with (1,1,2)", cell_of({num(0), num(0), num(0), num(0)}, 2), {num(1), num(1), num(2)}, {2, 2, 2}, 4},
        {"colon on 1x1", cell_of({num(0)}), {colon()}, {1, 1}, 0},
        {"logical mask", cell_of({num(0), num(0), num(0)}), {mask({false, true, false})}, {1, 3}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inputs in{c.cell};
        for (auto& s : c.subs) in.push_back(s);
        // The builtin expects the value last, after all subscripts.
        in.push_back(num(7));
        outputs out{std::make_shared<za_obj>()};
        fn("brace_set")(in, out);
        // The result is looked for in the input cell, not in out, because the write happens in
        // place.
        EXPECT_EQ(dims(*c.cell), c.dims);
        EXPECT_EQ(elem(*c.cell, c.at).as_double(), 7);
    }
}

// c{end+1} = v and c(end+1) = {v} in a loop: the cell keeps spare room, so n appends move the
// elements a logarithmic number of times, not n times.
TEST(BraceIndexing, AppendsReuseCapacity) {
    const long n = 5000;
    auto set = [](const std::shared_ptr<za_obj>& c, long k) {
        // k is both the subscript and the value, so after the loop the element at index k must
        // read k + 1.
        inputs in{c, num(static_cast<double>(k)), num(static_cast<double>(k))};
        outputs out{std::make_shared<za_obj>()};
        fn("brace_set")(in, out);
    };
    auto put = [](const std::shared_ptr<za_obj>& c, long k) {
        // Does the same append through parentheses, with the value wrapped in a 1x1 cell.
        assign(c, {num(static_cast<double>(k))}, cell_of({num(static_cast<double>(k))}));
    };
    using grower = void (*)(const std::shared_ptr<za_obj>&, long);
    // The two lambdas have different types; as captureless ones they convert to one function
    // pointer type and can share the loop.
    for (const grower grow : {static_cast<grower>(set), static_cast<grower>(put)}) {
        auto c = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CELL), new cell_array());
        int moves = 0;
        const std::shared_ptr<za_obj>* at = nullptr;
        for (long k = 1; k <= n; ++k) {
            grow(c, k);
            const auto* now = c->payload<cell_array>().data().data();
            // A changed data address means the elements were moved. The first allocation counts
            // too, because at starts as null.
            if (now != at) ++moves;
            at = now;
        }
        // Doubling the room would take about 13 moves for 5000 elements (2^13 = 8192), so 64
        // leaves space for a smaller growth factor but fails any scheme that moves on every
        // append.
        EXPECT_LT(moves, 64);
        ASSERT_EQ(dims(*c), (std::vector<long>{1, n}));
        // Asserting stops at the first wrong element instead of reporting thousands.
        for (long k = 0; k < n; ++k) ASSERT_EQ(elem(*c, k).as_double(), static_cast<double>(k + 1));
        // A copy keeps its elements while the original grows on into the spare room.
        auto copy = std::make_shared<za_obj>(*c);
        grow(c, n + 1);
        // The copy must still count n elements, whatever room the original goes on to use.
        EXPECT_EQ(dims(*copy), (std::vector<long>{1, n}));
        EXPECT_EQ(dims(*c), (std::vector<long>{1, n + 1}));
        EXPECT_EQ(elem(*c, n).as_double(), static_cast<double>(n + 1));
    }
    // A jump ahead fills the gap with empty values, each an object of its own.
    auto g = cell_of({num(1)});
    set(g, 4);
    ASSERT_EQ(dims(*g), (std::vector<long>{1, 4}));
    EXPECT_TRUE(elems(elem(*g, 1)).empty());
    EXPECT_TRUE(elems(elem(*g, 2)).empty());
    EXPECT_NE(g->payload<cell_array>().data()[1].get(), g->payload<cell_array>().data()[2].get());
}

TEST(BraceIndexing, WriteErrors) {
    auto set = [](std::shared_ptr<za_obj> c, std::vector<value> subs) {
        inputs in{c};
        for (auto& s : subs) in.push_back(s);
        in.push_back(num(7));
        outputs out{std::make_shared<za_obj>()};
        fn("brace_set")(in, out);
    };
    auto g = cell_of({num(1), num(2), num(3), num(4)}, 2);
    // A 2x2 cell could grow to reach element 7 in more than one direction, so a linear subscript
    // beyond its end is refused.
    EXPECT_EQ(error_of([&] { set(g, {num(7)}); }), "无法对矩阵进行扩充，不能确定增长的维数。");
    // A colon is accepted for a 1x1 cell, as in the growing cases, but here it would select three
    // elements.
    EXPECT_EQ(error_of([&] { set(cell_of({num(1), num(2), num(3)}), {colon()}); }), "不支持同时赋值多个元素。");
    EXPECT_EQ(error_of([&] { set(g, {mask({true, true})}); }),
              "不支持同时赋值多个元素。使用逻辑值指定索引时，有且只能有一个分量为 true。");
    EXPECT_EQ(error_of([&] { set(g, {num(0)}); }), "索引类型非法。只能为正整数。");
    EXPECT_EQ(error_of([&] { set(g, {row({1, 2})}); }), "索引类型非法。只能为正整数。");
    // None of the refused writes may have changed the shape.
    EXPECT_EQ(dims(*g), (std::vector<long>{2, 2}));
}

TEST(BraceIndexing, CommaListReferences) {
    auto u = undefined();
    auto list = ref(u, {num(3)}, "brace_get_ref");
    // Asking for references changes the target: the undefined variable becomes a cell large enough
    // for subscript 3, laid out as a row.
    EXPECT_EQ(dims(*u), (std::vector<long>{1, 3}));
    ASSERT_EQ(list->payload<zelv::VariableList>().data().size(), 1u);
    // The reference is the cell's own element object.
    *list->payload<zelv::VariableList>().data()[0] = za_obj(5.0);
    EXPECT_EQ(elem(*u, 2).as_double(), 5);
    auto one = cell_of({num(1)});
    ref(one, {row({2, 3})}, "brace_get_ref");
    // A 1x1 cell grows into a column here, whereas brace_set with subscript 3 turns it into a 1x3
    // row.
    EXPECT_EQ(dims(*one), (std::vector<long>{3, 1}));
    auto g = cell_of({num(1), num(2), num(3), num(4)}, 2);
    EXPECT_EQ(error_of([&] { ref(g, {num(5)}, "brace_get_ref"); }), "尝试沿不明确的维度扩展数组。");
    // A colon takes its extent from the target, and an undefined variable has none.
    EXPECT_EQ(error_of([&] { ref(undefined(), {colon()}, "brace_get_ref"); }),
              "当任何索引是冒号(:)时，不支持对不存在的变量进行逗号分隔列表赋值。请使用显式索引或在执行赋值前先定义变量。");
}

TEST(StructIndexing, GrowthAndFieldSets) {
    auto s = record({{"a", 1}, {"b", 2}});
    // Values are matched by field name, so b being listed first in the record must not put 4 into
    // a.
    assign(s, {num(2)}, record({{"b", 4}, {"a", 3}}));  // same fields, other order
    EXPECT_EQ(dims(*s), (std::vector<long>{1, 2}));
    EXPECT_EQ(field(*s, "a", 1), 3);
    EXPECT_EQ(field(*s, "b", 1), 4);
    EXPECT_EQ(error_of([&] { assign(s, {num(3)}, record({{"b", 1}, {"c", 2}})); }),
              "不允许在不同结构体之间进行下标赋值。");
    // The refused assignment must not have grown the array before the field check failed.
    EXPECT_EQ(dims(*s), (std::vector<long>{1, 2}));
    // Merge adds the missing field last; the others keep their values.
    assign(s, {num(3)}, record({{"b", 5}, {"c", 6}}), "struct_set_merge");
    // A reference into the payload of s, so it is taken after the merge and used only before the
    // deletion below changes s again.
    const auto& st = s->payload<structure>();
    EXPECT_EQ(st.fieldnames(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(field(*s, "b", 2), 5);
    EXPECT_EQ(field(*s, "c", 2), 6);
    EXPECT_EQ(field(*s, "a", 0), 1);
    // Elements that existed before the merge get an empty value in the field that was added.
    EXPECT_TRUE(elems(*st.get_field_table("c")->data()[0]).empty());
    // Reference keeps the field names.
    auto r = ref(s, {row({3, 1})});
    EXPECT_EQ(r->payload<structure>().fieldnames(), st.fieldnames());
    // Subscripts {3, 1} put the old first element second, so its a is still 1.
    EXPECT_EQ(field(*r, "a", 1), 1);
    // Deletion keeps the others in order.
    assign(s, {num(2)}, empty());
    EXPECT_EQ(dims(*s), (std::vector<long>{1, 2}));
    // Element 2 is gone and the former third has moved into its place, bringing b = 5 along.
    EXPECT_EQ(field(*s, "b", 1), 5);
}

TEST(StructIndexing, UndefinedTargetTakesTheValue) {
    // Through block only a whole-array assignment gives an undefined target its fields; element
    // assignments of structs come through struct_set_merge.
    auto x = undefined();
    assign(x, {colon()}, record({{"f", 1}}));
    ASSERT_EQ(x->type(), zelv::ZA_STRUCT);
    EXPECT_EQ(field(*x, "f", 0), 1);
    auto w = undefined();
    EXPECT_EQ(error_of([&] { assign(w, {num(2)}, record({{"f", 1}})); }), "不允许在不同结构体之间进行下标赋值。");
    // The failed assignment has to leave the variable undefined, not turned into a struct without
    // fields.
    EXPECT_EQ(w->type(), zelv::ZA_VOID);
    auto y = undefined();
    assign(y, {num(2)}, record({{"f", 1}}), "struct_set_merge");
    // Merging takes the fields from the value and grows the undefined target to reach subscript 2.
    EXPECT_EQ(dims(*y), (std::vector<long>{1, 2}));
    EXPECT_EQ(field(*y, "f", 1), 1);
    EXPECT_EQ(error_of([&] { assign(record({{"f", 1}}), {num(1)}, num(2)); }), "无法从 double 转换为 struct 。");
}

TEST(StringIndexing, AssignAndReference) {
    auto s = std::make_shared<za_obj>(std::vector<std::string>{"a", "b"}, 1, 2);
    // Writing element 4 of a 1x2 array skips slot 3, which must then read as an empty string.
    assign(s, {num(4)}, std::make_shared<za_obj>(std::string("d")));
    const auto& t = s->payload<zelv::matrix<std::string>>();
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[2], "");
    EXPECT_EQ(t[3], "d");
    auto r = ref(s, {row({4, 1})});
    EXPECT_EQ(r->payload<zelv::matrix<std::string>>()[0], "d");
    EXPECT_EQ(r->payload<zelv::matrix<std::string>>()[1], "a");
}

}  // namespace
