// Comparisons with categorical operands: ordinal arrays by category order, others by element
// names, and the refusals of the categorical road.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>

#include "arith_support.hpp"

namespace {

using namespace arith_test;

// Codes count from 1 in list order: here small is 1, medium 2 and large 3, while in shuffled
// medium is 1 and small is 2. The same code can thus mean different names.
const std::vector<std::string> sizes{"small", "medium", "large"};
const std::vector<std::string> shuffled{"medium", "small", "large"};

// A 1xn categorical array; code 0 is undefined.
value cats(const std::vector<std::string>& names, std::vector<long> codes, bool ordinal) {
    // The codes are written straight into the array with no check, so callers must keep them
    // between 0 and the number of names.
    auto* c = new zelv::categorical(1, static_cast<long>(codes.size()), false, &names,
                                    ordinal ? zelv::categorical::ORDINAL : 0);
    for (std::size_t i = 0; i < codes.size(); ++i) c->codes_[static_cast<long>(i)] = codes[i];
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_CATEGORICAL, c));
}
// An empty list is used below as the 0x0 cell.
value cell_of(std::vector<value> items) {
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(items)));
}

struct Case {
    // The expected text holds one digit per element, in storage order.
    const char* op;
    value a;
    value b;
    const char* expected;
};

TEST(RelationalCategorical, Comparisons) {
    // small, large, undefined
    const auto ord = cats(sizes, {1, 3, 0}, true);
    const auto plain = cats(sizes, {1, 3, 0}, false);
    // Undefined has code 0 and sorts below every category: codes 1, 3, 0 against medium (2) give 1
    // 0 1 for lt. Two undefined elements are equal, and empty text matches undefined. Unordered
    // arrays match by name, so shuffled codes 2, 3, 0 equal 1, 3, 0, while 1, 3, 1 agree in large
    // alone although the first codes are the same.
    const std::vector<Case> cases = {
        {"lt", ord, cats(sizes, {2}, true), "1 0 1"},
        {"ge", ord, cats(sizes, {2}, true), "0 1 0"},
        {"eq", ord, cats(sizes, {1, 3, 0}, true), "1 1 1"},
        {"ne", ord, cats(sizes, {1, 2, 2}, true), "0 1 1"},
        // Ordinal against text orders by category position, not by the spelling of the names.
        {"lt", ord, chars("medium"), "1 0 1"},
        {"gt", str("medium"), ord, "1 0 1"},
        {"le", ord, cell_of({chars("small"), chars("small"), chars("")}), "1 0 1"},
        {"eq", ord, chars(""), "0 0 1"},
        {"eq", plain, chars("large"), "0 1 0"},
        {"eq", plain, chars("huge"), "0 0 0"},
        {"ne", chars("small"), plain, "0 1 1"},
        {"eq", plain, cats(shuffled, {2, 3, 0}, false), "1 1 1"},
        {"eq", plain, cats(shuffled, {1, 3, 1}, false), "0 1 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        const auto r = call(c.op, {c.a, c.b});
        EXPECT_EQ(r->type(), zelv::ZA_LOGICAL);
        EXPECT_EQ(dims_text(*r), "1x3");
        EXPECT_EQ(text(*r), c.expected);
    }
    // A single element stretches to the empty cell and gives an empty result. Three elements do
    // not, as the last refusal below shows.
    EXPECT_EQ(dims_text(*call("eq", {cats(sizes, {1}, false), cell_of({})})), "0x0");
}

TEST(RelationalCategorical, Refusals) {
    const auto ord = cats(sizes, {1, 3}, true);
    const auto plain = cats(sizes, {1, 3}, false);
    // Expected when an ordinal array meets a name outside its categories. The unordered array
    // above just answers 0 for the same "huge".
    const char* addcats = "一个或多个数组为分类数组且是有序或受到保护的，这些数组并不都具有相同的类别集。使用 ADDCATS 添加新类别。";
    EXPECT_EQ(failure("lt", {plain, scalar(1.0)}), "没有在 categorical 和 double 数组之间定义比较。");
    EXPECT_EQ(failure("eq", {scalar(true), plain}), "没有在 logical 和 categorical 数组之间定义比较。");
    EXPECT_EQ(failure("eq", {plain, scalar(static_cast<signed char>(1))}), "没有在 categorical 和 int8 数组之间定义比较。");
    // The class of the other operand is judged before the missing order: a string array gets this
    // message, while the char text two lines down gets the one about order.
    EXPECT_EQ(failure("lt", {plain, strs(1, 2, {"small", "large"})}), "没有在 categorical 和 string 数组之间定义比较。");
    EXPECT_EQ(failure("lt", {plain, plain}), "不允许对非有序的分类数组进行关系比较。");
    EXPECT_EQ(failure("gt", {plain, chars("small")}), "不允许对非有序的分类数组进行关系比较。");
    // Both arrays hold the same three names, so it is the differing category order that is
    // refused, for eq as well as lt.
    EXPECT_EQ(failure("lt", {ord, cats(shuffled, {1, 1}, true)}), "有序数组必须具有相同的类别，其顺序也需相同。");
    EXPECT_EQ(failure("eq", {ord, cats(shuffled, {1, 1}, true)}), "有序数组必须具有相同的类别，其顺序也需相同。");
    EXPECT_EQ(failure("ne", {ord, plain}), "无法将有序的分类数组与无序的分类数组进行比较。");
    // The same operands as the line before get another message, because a relational operator
    // refuses the unordered side before the mix of ordinal and unordered matters.
    EXPECT_EQ(failure("lt", {ord, plain}), "不允许对非有序的分类数组进行关系比较。");
    EXPECT_EQ(failure("eq", {ord, chars("huge")}), addcats);
    EXPECT_EQ(failure("lt", {cell_of({chars("huge")}), ord}), addcats);
    EXPECT_EQ(failure("lt", {cats(sizes, {1, 2, 3}, true), cell_of({})}), "矩阵维数必须一致。");
}

}  // namespace
