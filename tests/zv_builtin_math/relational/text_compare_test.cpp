// Comparisons of string arrays, and of text facing a string array, through the registered
// builtins.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/cell_array.hpp>

#include "arith_support.hpp"

namespace {

using namespace arith_test;

value cell_of(std::vector<value> items) {
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(items)));
}
value empty_cell() { return std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array())); }
// The length is passed explicitly because a std::string built from a plain C string ends at the
// first zero byte: "a\0b" would become "a".
value text_with_nul(const char* s, std::size_t n) { return std::make_shared<const za_obj>(za_obj(std::string(s, n))); }

// The expected elements are listed column by column. For {"a"; "c"} > {"b", "a"} the first column
// gives 0 1 and the second 0 1, hence "0 1 0 1".
struct Case {
    const char* op;
    value a;
    value b;
    const char* dims;
    const char* expected;
};

TEST(RelationalText, StringArraysCompareByUnsignedBytes) {
    // A proper prefix sorts first, so "apple" is below "apples". Bytes count as unsigned: 0xC3 is
    // 195 and above 'z' (122), whereas as a signed char it would be negative and sort below it.
    const std::vector<Case> cases = {
        {"le", str("apple"), str("apples"), "1x1", "1"},
        {"lt", str("b"), str("a"), "1x1", "0"},
        {"ge", str("abc"), str("abc"), "1x1", "1"},
        {"lt", str(""), str("a"), "1x1", "1"},
        {"lt", str("B"), str("a"), "1x1", "1"},
        {"gt", str("\xC3\xA9"), str("z"), "1x1", "1"},
        {"ne", str("abc"), str("abc"), "1x1", "0"},
        {"lt", strs(1, 3, {"a", "b", "c"}), str("b"), "1x3", "1 0 0"},
        {"gt", strs(2, 1, {"a", "c"}), strs(1, 2, {"b", "a"}), "2x2", "0 1 0 1"},
        {"lt", strs(0, 0, {}), strs(0, 0, {}), "0x0", ""},
        // Texts differ after a zero byte: they are different texts.
        {"ne", text_with_nul("a\0b", 3), text_with_nul("a\0c", 3), "1x1", "1"},
        {"lt", text_with_nul("a\0b", 3), text_with_nul("a\0c", 3), "1x1", "1"},
        {"eq", text_with_nul("a\0b", 3), text_with_nul("a\0c", 3), "1x1", "0"},
        {"eq", text_with_nul("a\0b", 3), str("a"), "1x1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        const auto r = call(c.op, {c.a, c.b});
        // The type is checked for the 0x0 result too, which has no elements to show it.
        EXPECT_EQ(r->type(), zelv::ZA_LOGICAL);
        EXPECT_EQ(dims_text(*r), c.dims);
        EXPECT_EQ(text(*r), c.expected);
    }
}

TEST(RelationalText, CharAndCellTextFacingAString) {
    const auto ac = cell_of({chars("a"), chars("c")});
    // A char vector counts as one string and a cell as a string array of its own shape. So {"b";
    // "0"} against the 1x2 cell {a, c} expands to 2x2: "b" < "a" is 0 and the other three are 1.
    // An empty char vector is still one empty string and gives 1x1, while an empty cell gives 0x0.
    const std::vector<Case> cases = {
        {"ne", str("abc"), chars("abc"), "1x1", "0"},
        {"lt", str("abc"), chars("abd"), "1x1", "1"},
        {"gt", chars("abd"), str("abc"), "1x1", "1"},
        {"lt", str("b"), ac, "1x2", "0 1"},
        {"lt", strs(2, 1, {"b", "0"}), ac, "2x2", "0 1 1 1"},
        {"lt", str("a"), chars(""), "1x1", "0"},
        {"gt", str("a"), chars(""), "1x1", "1"},
        {"lt", str("a"), empty_cell(), "0x0", ""},
        {"eq", str("abc"), chars("abc"), "1x1", "1"},
        {"eq", chars("abc"), str("abc"), "1x1", "1"},
        {"eq", str("abc"), cell_of({chars("abc"), chars("x")}), "1x2", "1 0"},
        {"eq", strs(1, 2, {"x", "abc"}), str("abc"), "1x2", "0 1"},
        {"eq", strs(1, 2, {"x", "y"}), strs(1, 2, {"x", "z"}), "1x2", "1 0"},
        {"eq", str("abc"), chars(""), "1x1", "0"},
        {"ne", strs(2, 1, {"a", "c"}), ac, "2x2", "0 1 1 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        const auto r = call(c.op, {c.a, c.b});
        EXPECT_EQ(r->type(), zelv::ZA_LOGICAL);
        EXPECT_EQ(dims_text(*r), c.dims);
        EXPECT_EQ(text(*r), c.expected);
    }
}

// The conversions replace operands for the call only: the caller's argument vector keeps its values.
TEST(RelationalText, CallerArgumentsStayAsGiven) {
    std::vector<value> in{str("b"), cell_of({chars("a"), chars("c")})};
    // Keeps the pointer to the original cell, so the check after the call shows that in[1] is the
    // very same object and not merely an equal one.
    const value given = in[1];
    std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
    // Called directly, since the test has to look at its own argument vector afterwards.
    zelv::lookup_builtin_function("le")(in, out);
    EXPECT_EQ(text(*out[0]), "0 1");
    EXPECT_EQ(in[1], given);
    EXPECT_EQ(in[1]->type(), zelv::ZA_CELL);
}

TEST(RelationalText, Refusals) {
    zelv::matrix<char> block(2, 2);
    for (long i = 0; i < 4; ++i) block[i] = 'a';
    const value square = from_matrix(block);
    zelv::matrix<char> wide(2, 3);
    for (long i = 0; i < 6; ++i) wide[i] = 'b';
    // A char matrix with several rows is not one text; only the fact of a refusal is checked here,
    // not its message.
    EXPECT_NE(failure("lt", {str("a"), square}), "");
    EXPECT_EQ(failure("lt", {str("a"), cell_of({scalar(1.0)})}), "输入为元胞数组时只支持字符向量元胞数组。");
    // "eq" refuses a 2x1 string array against a 1x2 cell, although "lt" and "ne" expand the same
    // shapes to 2x2 in the test above.
    EXPECT_EQ(failure("eq", {strs(2, 1, {"a", "b"}), cell_of({chars("a"), chars("b")})}),
              "输入必须具有相同的大小，或者任意一个输入可以为标量。");
    EXPECT_EQ(failure("eq", {str("a"), from_matrix(wide)}), "运算 '==' 不支持输入类型为 string 和 char 的变量。");
    EXPECT_EQ(failure("lt", {strs(1, 2, {"a", "b"}), strs(1, 3, {"a", "b", "c"})}), "矩阵维数必须一致。");
    // Neither operand is a string array, so the cell is not taken as text and is refused as a data
    // type.
    EXPECT_EQ(failure("lt", {cell_of({chars("a")}), chars("a")}), "不支持的数据类型。输入应当为数值、逻辑、或字符矩阵。");
}

}  // namespace
