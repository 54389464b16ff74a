/*
 * Exercises the helpers that interpret arguments of table functions: picking columns, finding an
 * insert position, checking and setting names, generating default names and computing the row
 * times of a timetable. Column selectors and insert positions arrive 1-based, as logical masks or
 * as names, and leave as 0-based indices. The setters change the table they are given, so several
 * tests look at its state after a call has failed. For row times, options first pass through a
 * NameValueParser, and both that parser and its result are handed on to timetable_set_rowTime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/table.hpp>

#include "value_helpers.hpp"

using namespace zelv;
using namespace zelv::internal;
using namespace testing_values;

namespace {

using args_t = std::vector<value>;

value two_var_table() {
    // One row and two columns, a number named "a" and a string named "b". The index and name
    // checks below depend on this shape.
    auto t = std::make_unique<table>(std::vector<table::value_ptr>{row<double>({1}), str("x")});
    t->col_names({"a", "b"});
    return std::make_shared<za_obj>(ZA_TABLE, t.release());
}

value strings(std::vector<std::string> t) { return std::make_shared<za_obj>(t, 1, static_cast<long>(t.size())); }

}  // namespace

TEST(TableArgs, NewNamesAndLocations) {
    EXPECT_EQ(generate_newName({}, "Var1"), "Var1");
    // The suffix counts up from _1 until the name is free; here _1 is taken as well, so the result
    // is Var1_2.
    EXPECT_EQ(generate_newName({"Var1", "Var1_1"}, "Var1"), "Var1_2");
    EXPECT_EQ(generate_newName({"x", "x_1"}, "x"), "x_2");

    auto tv = two_var_table();
    const table& t = tv->payload<table>();
    // The result is the given position minus 1, so 0 is valid and gives -1. There is no upper
    // check here: 5 gives 4 although the table has two columns.
    EXPECT_EQ(parse_location(row<double>({0}), t), -1);
    EXPECT_EQ(parse_location(row<double>({5}), t), 4);
    // A mask gives the position of its single true value and may be longer than the table is wide.
    EXPECT_EQ(parse_location(row<bool>({false, true, false}), t), 1);
    EXPECT_EQ(parse_location(text("b"), t), 1);
    EXPECT_EQ(error_of([&] { parse_location(row<double>({1.5}), t); }), "插入位置需要是非负整数标量。");
    EXPECT_EQ(error_of([&] { parse_location(row<bool>({true, true}), t); }), "插入位置指定为逻辑向量时，必须包含单个 true 值。");
    EXPECT_EQ(error_of([&] { parse_location(row<bool>({false, false}), t); }), "插入位置指定为逻辑向量时，必须包含单个 true 值。");
    // Variable names are case-sensitive, unlike option names.
    EXPECT_EQ(error_of([&] { parse_location(text("B"), t); }), "无法识别表变量名称 'B'。");
    EXPECT_EQ(error_of([&] { parse_location(array<char>({2, 1}, {'a', 'b'}), t); }),
              "插入位置需要指定为正整数标量、变量名称或包含单个 true 值的逻辑向量。");
}

TEST(TableArgs, VariableSelectors) {
    auto t = two_var_table();
    struct Case { value selector; std::vector<long> expected; };
    // Order and repeats of the selector are kept, so b, a, b gives 1, 0, 1. A mask may be shorter
    // than the table, and an empty selector picks nothing.
    const Case cases[] = {
        {strings({"b", "a", "b"}), {1, 0, 1}},
        {text("b"), {1}},
        {row<bool>({false, true}), {1}},
        {row<bool>({true}), {0}},
        {row<double>({2, 1}), {1, 0}},
        {array<double>({0, 0}, {}), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_vars(args_t{t, c.selector}), c.expected);
    struct Bad { value selector; const char* message; };
    // Numbers above 2 and a true value past the second column are out of range, while 0 and 1.5
    // are not valid indices in the first place.
    const Bad bad[] = {
        {row<double>({3, 1}), "变量索引超出了表维度。"},
        {row<double>({0}), "数组索引必须为正整数。"},
        {row<double>({1.5}), "数组索引必须为正整数。"},
        {row<bool>({true, false, true}), "变量索引超出了表维度。"},
        {text("c"), "无法识别表变量名称: 'c'"},
        {array<char>({2, 2}, {'a', 'b', 'a', 'b'}),
         "表变量名称下标必须为字符向量、字符串数组、字符向量元胞数组、正整数或逻辑数组。"},
    };
    for (const auto& b : bad) EXPECT_EQ(error_of([&] { parse_vars(args_t{t, b.selector}); }), b.message);
}

TEST(TableArgs, NameChecks) {
    EXPECT_EQ(error_of([] { VariableNamesValid({"Time"}, true); }), "变量名称不可为 \"Time\"。");
    // The second argument decides whether "Time" is reserved. error_of returns the text "<no
    // error>" when nothing is thrown.
    EXPECT_EQ(error_of([] { VariableNamesValid({"Time"}, false); }), "<no error>");
    EXPECT_EQ(error_of([] { VariableNamesValid({"a", ""}, false); }), "名称必须为非空文本。");
    EXPECT_EQ(error_of([] { VariableNamesValid({"a", "a"}, true); }), "重复的维度或变量名称: 'a'");
    EXPECT_EQ(error_of([] { RowNamesValid({"RowNames"}); }), "表名称不能为 \"RowNames\" 或 \"VariableNames\"。");
    // Dimension names share one name space with the variable names, so "a" clashes although each
    // list has no repeats of its own.
    EXPECT_EQ(error_of([] { DimensionNamesValid({"Row", "a"}, {"a", "b"}); }), "重复的维度或变量名称: 'a'");
}

TEST(TableArgs, NameOptions) {
    auto tv = std::make_shared<za_obj>(*two_var_table());
    // The calls below change the table through the pointer t, so copy_on_write has to come before
    // that pointer is taken.
    tv->copy_on_write();
    table* t = &tv->payload<table>();
    const std::vector<std::string> before = t->col_names();
    EXPECT_EQ(error_of([&] { parse_table_name(args_t{text("VariableNames"), strings({"x"})}, t, 0, false); }),
              "名称的数量必须等于表变量的数量。");
    EXPECT_EQ(t->col_names(), before);
    // Options take effect one after another: the new variable name "x" is already set when
    // "DimensionNames" is checked, and that is what it clashes with.
    EXPECT_EQ(error_of([&] {
                  parse_table_name(args_t{text("VariableNames"), strings({"x", "y"}), text("DimensionNames"),
                                          strings({"x", "Variables"})},
                                   t, 0, false);
              }),
              "重复的维度或变量名称: 'x'");
    // The variable names set before the error stay in place; the failed call does not roll them
    // back. In the earlier case the count check failed before anything was changed.
    EXPECT_EQ(t->col_names(), (std::vector<std::string>{"x", "y"}));
    parse_table_name(args_t{text("Row"), strings({"r1"})}, t, 0, false);
    EXPECT_EQ(t->row_names(), (std::vector<std::string>{"r1"}));
    // With the last argument true, a string scalar is refused as an option name, as with
    // char_vector_names.
    EXPECT_EQ(error_of([&] { parse_table_name(args_t{str("RowNames"), strings({"r1"})}, t, 0, true); }),
              "选项名称必须为字符向量。");
}

// GoogleTest builds a new fixture for each test, so the parser's memory of given options does not
// leak from one test into another.
class RowTimes : public ::testing::Test {
protected:
    NameValueParser parser;
    void SetUp() override {
        parser.add_double_option("SampleRate", 1.0);
        parser.add_generic_object_option("TimeStep", nullptr);
        parser.add_generic_object_option("StartTime", nullptr);
    }
    std::unique_ptr<tabular<0>> three_rows() {
        return std::make_unique<tabular<0>>(std::vector<tabular<0>::value_ptr>{array<double>({3, 1}, {1, 2, 3})});
    }
};

TEST_F(RowTimes, RegularTimes) {
    auto tt = three_rows();
    auto none = parser.parse({}, 0);
    // The parsed result still holds the default SampleRate of 1.0, so this error shows that a
    // default does not count as a given rate.
    EXPECT_EQ(error_of([&] { timetable_set_rowTime(nullptr, parser, none, tt.get()); }),
              "在指定 startTime 的情况下，必须指定时间步或采样率。");

    auto rate = parser.parse(args_t{text("SampleRate"), row<double>({2})}, 0);
    timetable_set_rowTime(nullptr, parser, rate, tt.get());
    // Row times are in milliseconds: at 2 samples per second the step is 1000 / 2 = 500.
    EXPECT_EQ(tt->row_names(), (std::vector<double>{0, 500, 1000}));
    EXPECT_TRUE(tt->is_row_names_duration());

    auto step_value = std::make_unique<duration>(1, 1);
    step_value->data()[0] = 1500;
    step_value->set_format("mm:ss");
    auto step = parser.parse(args_t{text("TimeStep"), std::make_shared<za_obj>(ZA_DURATION, step_value.release())}, 0);
    // The second call replaces the row times set by the first, now with a step of 1500 ms.
    timetable_set_rowTime(nullptr, parser, step, tt.get());
    EXPECT_EQ(tt->row_names(), (std::vector<double>{0, 1500, 3000}));
}

TEST_F(RowTimes, CalendarSteps) {
    auto tt = three_rows();
    auto start = std::make_unique<datetime>(std::vector<long>{1, 1});
    // UTC has no clock changes, so the expected distances are whole days of 86400000 ms.
    start->set_timezone("UTC");
    start->data()[0] = datetime::from_ymdhms(2023, 1, 31, 0, 0, 0, 0);
    // Read now, because start gives up its object below when the options are built.
    const double jan31 = start->data()[0];
    auto month = std::make_unique<calendar_duration>(std::vector<long>{1, 1});
    month->data()[0] = za_calendar_duration_elem(0, 1, 0, 0, 0, 0.0);
    auto opts = parser.parse(args_t{text("StartTime"), std::make_shared<za_obj>(ZA_DATETIME, start.release()),
                                    text("TimeStep"), std::make_shared<za_obj>(ZA_CALENDAR_DURATION, month.release())},
                             0);
    timetable_set_rowTime(nullptr, parser, opts, tt.get());
    // Each time is counted from the start, not from the previous row. Adding one month to 28
    // February would give 28 March, whereas two months from 31 January give 31 March, which is 28
    // + 31 = 59 days later.
    const auto& t = tt->row_names();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0], jan31);
    EXPECT_EQ(t[1] - jan31, 28 * 86400000.0);  // 28 February 2023
    EXPECT_EQ(t[2] - jan31, 59 * 86400000.0);  // 31 March, not 28 March
    EXPECT_TRUE(tt->is_row_names_datetime());
}

TEST_F(RowTimes, ExplicitTimes) {
    auto tt = three_rows();
    // Four times do not fit the three rows of tt. The same object is used again below on a table
    // without rows, which takes its row count of 4 from it.
    auto four = std::make_unique<duration>(1, 4);
    auto fourv = std::make_shared<za_obj>(ZA_DURATION, four.release());
    EXPECT_EQ(error_of([&] { NameValueParser::result_map o; timetable_set_rowTime(fourv, parser, o, tt.get()); }),
              "行时间的长度必须和其他表变量的行数一致。");
    EXPECT_EQ(error_of([&] { NameValueParser::result_map o; timetable_set_rowTime(row<double>({1, 2, 3}), parser, o, tt.get()); }),
              "行时间必须指定为 datetime 或 duration 向量。");
    auto empty = std::make_unique<tabular<0>>();
    NameValueParser::result_map o;
    timetable_set_rowTime(fourv, parser, o, empty.get());
    EXPECT_EQ(empty->rows(), 4);
}

TEST(TableArgs, DefaultVariableNames) {
    struct Case {
        std::vector<std::string> variables;
        long position;
        const char* expected;
    };
    const Case cases[] = {
        {{"x", "y"}, 3, "Var3"},
        {{"x", "Var3"}, 3, "Var3_1"},
        {{"Var3", "Var3_1"}, 3, "Var3_2"},
        {{"x", "Var3_1"}, 3, "Var3"},
        {{"x", "y"}, -1, "Var-1"},
    };
    for (const Case& c : cases) {
        // One column is made for each name, so that the name list matches the table's width.
        std::vector<table::value_ptr> columns(c.variables.size(), row<double>({1}));
        table t(columns);
        t.col_names(c.variables);
        EXPECT_EQ(default_variable_name(t, c.position), c.expected) << c.position;
    }
    table dims(std::vector<table::value_ptr>{row<double>({1})});
    dims.dim_names({"Var2", "D"});
    // Dimension names count as taken too, so Var2 is skipped although no variable has that name.
    EXPECT_EQ(default_variable_name(dims, 2), "Var2_1");
    // Row names follow the same rule with their own prefix.
    const std::vector<std::string> rows{"Row2", "Row2_1"};
    // The caller supplies the test for a taken name. Row2 and Row2_1 are both in use, so the
    // counter moves on to _2.
    EXPECT_EQ(default_table_name("Row", 2, [&](const std::string& n) { return std::find(rows.begin(), rows.end(), n) != rows.end(); }),
              "Row2_2");
}
