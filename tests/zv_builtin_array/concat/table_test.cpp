// Tables and timetables in concatenation: variables matched by name vertically, rows by
// name horizontally, and tables after a timetable turned into timetables.
#include <zelvara/zv_core/table.hpp>

#include "concat_support.hpp"

namespace zc {
namespace {

using zelv::table;
using timetable = zelv::tabular<0>;

// A table whose variable k is the column vals[k].
value make_table(std::vector<std::string> names, std::vector<std::vector<double>> vals,
                 std::vector<std::string> rows = {}) {
    // The row count comes from the first column, so all columns in vals must be of that length.
    // Without columns the table has no rows.
    const long n = vals.empty() ? 0 : static_cast<long>(vals[0].size());
    auto* t = new table(n, static_cast<long>(names.size()), false);
    for (std::size_t k = 0; k < vals.size(); ++k)
        t->set_column(static_cast<long>(k), value(dbl(n, 1, vals[k])));
    t->col_names(names);
    // Without rows the table stays unnamed, a state the vertical tests tell apart from having
    // names.
    if (!rows.empty()) t->row_names(rows);
    return std::make_shared<za_obj>(zelv::ZA_TABLE, t);
}

value make_timetable(std::vector<std::string> names, std::vector<std::vector<double>> vals, std::vector<double> times) {
    // Here the row times set the row count, so each column must have as many values as there are
    // times.
    const long n = static_cast<long>(times.size());
    auto* t = new timetable(n, static_cast<long>(names.size()), false);
    for (std::size_t k = 0; k < vals.size(); ++k)
        t->set_column(static_cast<long>(k), value(dbl(n, 1, vals[k])));
    t->col_names(names);
    t->set_row_names_by_duration(times);
    return std::make_shared<za_obj>(zelv::ZA_TIMETABLE, t);
}

std::vector<double> column(const za_obj& t, long k) {
    // Anything that is not a table is read as a timetable, so callers may pass only these two
    // types. k counts from zero.
    if (t.type() == zelv::ZA_TABLE) return values(*t.payload<table>().column(k));
    return values(*t.payload<timetable>().column(k));
}

TEST(ConcatTable, VerticalMatchesVariablesByName) {
    // The second table lists y before x. Its x value 10 must land under the first table's x, and
    // the first table also decides the column order of the result.
    auto r = call("vertcat", {make_table({"x", "y"}, {{1}, {2}}), make_table({"y", "x"}, {{20}, {10}})});
    ASSERT_EQ(r->type(), zelv::ZA_TABLE);
    EXPECT_EQ(r->payload<table>().col_names(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(column(*r, 0), (std::vector<double>{1, 10}));
    EXPECT_EQ(column(*r, 1), (std::vector<double>{2, 20}));
    EXPECT_EQ(error_of("vertcat", {make_table({"x", "y"}, {{1}, {2}}), make_table({"x", "z"}, {{1}, {2}})}),
              "所有垂直串联的表必须具有相同的变量名称。");
}

TEST(ConcatTable, VerticalRowNames) {
    auto r = call("vertcat", {make_table({"x"}, {{1, 2}}, {"a", "b"}), make_table({"x"}, {{3, 4}})});
    // Rows without a name are numbered by their place in the result, not in their own table: the
    // second table's first row is row 3, hence Row3.
    EXPECT_EQ(r->payload<table>().row_names(), (std::vector<std::string>{"a", "b", "Row3", "Row4"}));
    auto g = call("vertcat", {make_table({"x"}, {{1, 2}}), make_table({"x"}, {{3, 4}}, {"Row1", "x"})});
    // The generated Row1 clashes with a name the second table really carries, so the generated one
    // gives way and becomes Row1_1. Row2 has no clash and stays as it is.
    EXPECT_EQ(g->payload<table>().row_names(), (std::vector<std::string>{"Row1_1", "Row2", "Row1", "x"}));
    EXPECT_TRUE(call("vertcat", {make_table({"x"}, {{1}}), make_table({"x"}, {{2}})})->payload<table>().row_names().empty());
    // Two names that were both given explicitly are not made unique; the call fails instead.
    EXPECT_EQ(error_of("vertcat", {make_table({"x"}, {{1}}, {"a"}), make_table({"x"}, {{2}}, {"a"})}),
              "所有垂直串联的表行名称不能重复。");
    // A variable that cannot be joined is named by its position.
    auto bad = make_table({"x", "y"}, {{1}, {2}});
    bad->payload<table>();
    auto* t = new table(1, 2, false);
    t->set_column(0L, value(num(1)));
    // Column y is a number in the first table and a struct here, a pair that cannot be joined. The
    // message counts columns from 1, so index 1 is reported as column 2.
    t->set_column(1L, strct({"f"}));
    t->col_names({"x", "y"});
    value with_struct = std::make_shared<za_obj>(zelv::ZA_TABLE, t);
    EXPECT_EQ(error_of("vertcat", {bad, with_struct}), "垂直并置表的第 2 列时发生错误。");
}

TEST(ConcatTable, Horizontal) {
    auto r = call("horzcat", {make_table({"x"}, {{1, 2}}, {"a", "b"}), make_table({"y"}, {{20, 10}}, {"b", "a"})});
    EXPECT_EQ(r->payload<table>().col_names(), (std::vector<std::string>{"x", "y"}));
    // The second table's rows are put into the order of the first table's names: a is 10 and b is
    // 20, so the column reads 10, 20 although it was given as 20, 10.
    EXPECT_EQ(column(*r, 1), (std::vector<double>{10, 20}));
    EXPECT_EQ(error_of("horzcat", {make_table({"x"}, {{1}}), make_table({"x"}, {{2}})}),
              "所有水平串联的表的变量名称不能重复。");
    // Row names on only one side count as a mismatch.
    EXPECT_EQ(error_of("horzcat", {make_table({"x"}, {{1}}, {"a"}), make_table({"y"}, {{2}})}),
              "所有水平串联的表必须具有相同的行名称。");
    EXPECT_EQ(error_of("horzcat", {make_table({"x"}, {{1}}), num(2)}), "所有输入参数都必须为表。");
    // A table followed by a timetable is refused; the opposite order is accepted, as the timetable
    // test shows.
    EXPECT_EQ(error_of("vertcat", {make_table({"x"}, {{1}}), make_timetable({"x"}, {{1}}, {0})}),
              "所有输入参数都必须为表或时间表，且仅当时间表优先时，才能串联时间表和表。");
}

TEST(ConcatTable, TimetablesAndTablesAfterThem) {
    auto r = call("vertcat", {make_timetable({"x"}, {{1, 2}}, {5, 5}), make_timetable({"x"}, {{3}}, {1})});
    ASSERT_EQ(r->type(), zelv::ZA_TIMETABLE);
    // Vertical joining neither sorts the row times nor removes repeated ones.
    EXPECT_EQ(r->payload<timetable>().row_names(), (std::vector<double>{5, 5, 1}));
    // A table below a timetable becomes a timetable with missing row times.
    auto t = call("vertcat", {make_timetable({"x"}, {{1}}, {7}), make_table({"x"}, {{2}})});
    ASSERT_EQ(t->type(), zelv::ZA_TIMETABLE);
    EXPECT_EQ(column(*t, 0), (std::vector<double>{1, 2}));
    // The size is asserted first because the next line indexes the second entry.
    ASSERT_EQ(t->payload<timetable>().row_names().size(), 2u);
    EXPECT_TRUE(std::isnan(t->payload<timetable>().row_names()[1]));
    // Beside it, the table takes the timetable's row times.
    auto h = call("horzcat", {make_timetable({"x"}, {{1, 2}}, {3, 4}), make_table({"y"}, {{5, 6}})});
    EXPECT_EQ(h->payload<timetable>().row_names(), (std::vector<double>{3, 4}));
    EXPECT_EQ(column(*h, 1), (std::vector<double>{5, 6}));
    // Both operands have the same times in another order, which gets a message of its own; the
    // last case, where the times themselves differ, reports mismatched row names.
    EXPECT_EQ(error_of("horzcat", {make_timetable({"x"}, {{1, 2}}, {3, 4}), make_timetable({"y"}, {{1, 2}}, {4, 3})}),
              "暂不支持需要按行时间重排序的 timetable 的并置操作。");
    EXPECT_EQ(error_of("horzcat", {make_timetable({"x"}, {{1, 2}}, {3, 4}), make_timetable({"y"}, {{1, 2}}, {3, 5})}),
              "所有水平串联的表必须具有相同的行名称。");
}

}  // namespace
}  // namespace zc
