// Tables and timetables: variables shared with the caller, row-count checks, names, row times.
#include <zelvara/zv_core/function_handle.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "zvx_support.hpp"

using namespace zvx_test;
using zelv::za_obj;

namespace {

std::vector<std::string> variables(const zxArray* t, const char* (*name)(const zxArray*, std::int64_t))
{
    std::vector<std::string> out;
    for (std::int64_t k = 0; name(t, k); ++k) out.emplace_back(name(t, k));
    return out;
}

std::vector<std::string> table_vars(const zxArray* t) { return variables(t, zxGetTableColumnName); }

owned column(std::size_t rows, double first)
{
    owned c(zxCreateDoubleMatrix(rows, 1, 0));
    for (std::size_t i = 0; i < rows; ++i) zxGetDoubles(c.get())[i] = first + static_cast<double>(i);
    return c;
}

}  // namespace

TEST(ZvxTables, CreatedShapeAndNames)
{
    owned t(zxCreateTable(3, 2));
    EXPECT_EQ(table_vars(t.get()), (std::vector<std::string>{"Var1", "Var2"}));
    for (std::int64_t k = 0; k < 2; ++k) {
        const zxArray* c = zxGetTableColumnRO(t.get(), k);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(zxIsRealDouble(c));
        EXPECT_EQ(zxGetM(c), 3u);
        EXPECT_EQ(zxGetN(c), 1u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(zxGetDoubles(c)[i], 0);
    }
    EXPECT_STREQ(zxGetTableDimensionName(t.get(), 0), "Row");
    EXPECT_STREQ(zxGetTableDimensionName(t.get(), 1), "Variables");
    EXPECT_EQ(zxGetTableDimensionName(t.get(), 2), nullptr);
    owned null_table(zxCreateNullTable(2, 1));
    EXPECT_EQ(zxGetTableColumnRO(null_table.get(), 0), nullptr);
    owned c = column(2, 1);
    zxSetTableColumn(null_table.get(), 0, c.get());
    EXPECT_EQ(zxGetDoubles(zxGetTableColumnRO(null_table.get(), 0))[1], 2);

    owned tt(zxCreateTimeTable(2, 1));
    EXPECT_STREQ(zxGetTimeTableDimensionName(tt.get(), 0), "Time");
    EXPECT_TRUE(zxIsTimeTableRowTimeDatetime(tt.get()));
    char buf[8];
    EXPECT_EQ(zxGetTimeTableRowTimeString(tt.get(), 1, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "NaT");
    EXPECT_EQ(zxGetTimeTableRowTimeString(tt.get(), 2, buf, sizeof buf), -2);
    EXPECT_EQ(zxGetTableColumnRO(tt.get(), 0), nullptr);  // a timetable is no table
}

TEST(ZvxTables, ColumnsOfOtherRowCountsAreRefused)
{
    owned t(zxCreateTable(3, 2));
    owned two = column(2, 5);
    owned three = column(3, 5);
    zxSetTableColumn(t.get(), 0, two.get());
    zxSetTableColumnByName(t.get(), "Var2", two.get());
    zxInsertTableColumn(t.get(), 0, 0, "x", two.get());
    zxAppendTableColumn(t.get(), "x", two.get());
    EXPECT_EQ(table_vars(t.get()), (std::vector<std::string>{"Var1", "Var2"}));
    EXPECT_EQ(zxGetM(zxGetTableColumnRO(t.get(), 0)), 3u);
    EXPECT_EQ(zxGetM(zxGetTableColumnRO(t.get(), 1)), 3u);

    zxSetTableColumn(t.get(), 1, three.get());
    const zxArray* stored = zxGetTableColumnByNameRO(t.get(), "Var2");
    EXPECT_EQ(value(stored).payload_ptr(), value(three.get()).payload_ptr());  // shared, not copied
    EXPECT_NE(stored, three.get());                                            // the caller keeps its handle

    owned tt(zxCreateTimeTable(3, 1));
    zxSetTimeTableColumn(tt.get(), 0, two.get());
    EXPECT_EQ(zxGetM(zxGetTimeTableColumnRO(tt.get(), 0)), 3u);

    // Columns of one row count make a table; mixed counts make none.
    owned four = column(4, 0);
    const zxArray* mixed[] = {three.get(), four.get()};
    EXPECT_EQ(zxCreateTableFromColumns(2, mixed), nullptr);
    EXPECT_EQ(zxCreateTimeTableFromColumns(2, mixed), nullptr);
    const zxArray* same[] = {three.get(), three.get()};
    owned made(zxCreateTableFromColumns(2, same));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(table_vars(made.get()), (std::vector<std::string>{"Var1", "Var2"}));
    EXPECT_EQ(value(zxGetTableColumnRO(made.get(), 1)).payload_ptr(), value(three.get()).payload_ptr());
    owned empty(zxCreateTableFromColumns(0, nullptr));
    EXPECT_EQ(zxGetM(empty.get()), 0u);
    EXPECT_EQ(zxGetN(empty.get()), 0u);
}

TEST(ZvxTables, InsertRenameAndNameLists)
{
    owned c = column(2, 0);
    struct insert_case {
        std::int64_t pos;
        int mode;
        const char* name;
        std::vector<std::string> expected;
    } const inserts[] = {
        {0, 1, "x", {"Var1", "x", "Var2", "Var3"}},
        {10, 0, "x", {"Var1", "Var2", "x", "Var3"}},
        {-4, 0, "x", {"x", "Var1", "Var2", "Var3"}},
        {2, 1, "Var1", {"Var1", "Var2", "Var3", "Var1_1"}},
        {0, 0, "Row", {"Row_1", "Var1", "Var2", "Var3"}},
    };
    for (const insert_case& k : inserts) {
        owned t(zxCreateTable(2, 3));
        zxInsertTableColumn(t.get(), k.pos, k.mode, k.name, c.get());
        EXPECT_EQ(table_vars(t.get()), k.expected) << k.pos << " " << k.name;
    }
    owned t(zxCreateTable(2, 1));
    zxAppendTableColumn(t.get(), "x", c.get());
    zxAppendTableColumn(t.get(), "x", c.get());
    zxAppendTableColumn(t.get(), "x", c.get());
    EXPECT_EQ(table_vars(t.get()), (std::vector<std::string>{"Var1", "x", "x_1", "x_2"}));
    zxInsertTableColumnByName(t.get(), "missing", 0, "m", c.get());
    EXPECT_EQ(zxGetTableColumnName(t.get(), 3), std::string("m"));

    struct rename_case {
        const char* to;
        const char* var1_after;
    } const renames[] = {{"Row", "Var1"}, {"Variables", "Var1"}, {"x", "Var1"}, {"Var1", "Var1"}, {"y", "y"}};
    for (const rename_case& r : renames) {
        owned u(zxCreateTable(2, 2));
        zxRenameTableColumn(u.get(), 1, "x");
        zxRenameTableColumnByName(u.get(), "Var1", r.to);
        EXPECT_STREQ(zxGetTableColumnName(u.get(), 0), r.var1_after) << r.to;
    }
    owned u(zxCreateTable(2, 2));
    EXPECT_TRUE(zxIsTableColumn(u.get(), "Row"));
    EXPECT_FALSE(zxIsTableColumn(u.get(), "row"));
    const char* repeated[] = {"a", "a"};
    const char* with_dim[] = {"a", "Row"};
    const char* good[] = {"a", "b"};
    zxSetTableColumnNames(u.get(), repeated);
    zxSetTableColumnNames(u.get(), with_dim);
    EXPECT_EQ(table_vars(u.get()), (std::vector<std::string>{"Var1", "Var2"}));
    zxSetTableColumnNames(u.get(), good);
    EXPECT_EQ(table_vars(u.get()), (std::vector<std::string>{"a", "b"}));
    zxSetTableDimensionName(u.get(), 0, "Variables");  // would equal the other
    zxSetTableDimensionName(u.get(), 0, "a");          // would equal a variable
    EXPECT_STREQ(zxGetTableDimensionName(u.get(), 0), "Row");
    zxSetTableDimensionName(u.get(), 0, "Obs");
    EXPECT_STREQ(zxGetTableDimensionName(u.get(), 0), "Obs");
    zxRemoveTableColumnByName(u.get(), "a");
    zxRemoveTableColumn(u.get(), 5);
    EXPECT_EQ(table_vars(u.get()), (std::vector<std::string>{"b"}));
}

TEST(ZvxTables, RowNamesAndResize)
{
    owned t(zxCreateTable(2, 1));
    EXPECT_EQ(zxGetTableRowName(t.get(), 0), nullptr);
    zxRenameTableRow(t.get(), 0, "r");
    EXPECT_EQ(zxGetTableRowName(t.get(), 0), nullptr);
    const char* repeated[] = {"p", "p"};
    zxSetTableRowNames(t.get(), repeated);
    EXPECT_EQ(zxGetTableRowName(t.get(), 0), nullptr);
    const char* names[] = {"p", "q"};
    zxSetTableRowNames(t.get(), names);
    EXPECT_STREQ(zxGetTableRowName(t.get(), 1), "q");
    zxRenameTableRow(t.get(), 1, "p");
    EXPECT_STREQ(zxGetTableRowName(t.get(), 1), "q");
    zxSetTableRowNames(t.get(), nullptr);
    EXPECT_EQ(zxGetTableRowName(t.get(), 0), nullptr);

    zxResizeTableRows(t.get(), 4);
    EXPECT_EQ(zxGetM(t.get()), 4u);
    EXPECT_EQ(zxGetM(zxGetTableColumnRO(t.get(), 0)), 4u);
    // A function-handle variable cannot be resized: the table keeps its size.
    za_obj fh(zelv::function_handle(zelv::FH_BUILTIN, "sin"));
    owned one(zxCreateTable(1, 1));
    zxAppendTableColumn(one.get(), "f", handle(fh));
    ASSERT_EQ(table_vars(one.get()), (std::vector<std::string>{"Var1", "f"}));
    zxResizeTableRows(one.get(), 3);
    EXPECT_EQ(zxGetM(one.get()), 1u);
    EXPECT_EQ(zxGetM(zxGetTableColumnRO(one.get(), 0)), 1u);
    zxResizeTableRows(t.get(), -3);
    EXPECT_EQ(zxGetM(t.get()), 0u);
}

TEST(ZvxTables, RowTimesFormatAndZone)
{
    owned tt(zxCreateTimeTable(2, 1));
    const double ms[] = {0, 3600000};
    char buf[64];
    zxSetTimeTableRowTimesByDuration(tt.get(), ms);
    EXPECT_TRUE(zxIsTimeTableRowTimeDuration(tt.get()));
    EXPECT_EQ(zxGetTimeTableFormat(tt.get(), buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "hh:mm:ss");
    EXPECT_EQ(zxGetTimeTableRowTimeString(tt.get(), 1, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "01:00:00");
    EXPECT_EQ(zxSetTimeTableTimeZone(tt.get(), "UTC"), -2);
    EXPECT_EQ(zxGetTimeTableTimeZone(tt.get(), buf, sizeof buf), -2);
    EXPECT_EQ(zxSetTimeTableFormat(tt.get(), "hh:mm"), 0);
    EXPECT_EQ(zxSetTimeTableFormat(tt.get(), "mm"), 1);
    EXPECT_EQ(zxGetTimeTableFormat(tt.get(), buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "hh:mm");

    zxSetTimeTableRowTimesByDatetime(tt.get(), ms);
    EXPECT_TRUE(zxIsTimeTableRowTimeDatetime(tt.get()));
    EXPECT_EQ(zxSetTimeTableTimeZone(tt.get(), "UTC"), 0);
    EXPECT_GT(zxGetTimeTableTimeZone(tt.get(), buf, 1), 0);  // cut off: the length comes back
    EXPECT_EQ(zxSetTimeTableFormat(tt.get(), "yyyy-MM-dd HH:mm"), 0);
    EXPECT_EQ(zxGetTimeTableRowTimeString(tt.get(), 1, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "1970-01-01 01:00");
    zxRenameTimeTableRow(tt.get(), 1, NAN);
    EXPECT_EQ(zxGetTimeTableRowTimeString(tt.get(), 1, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "NaT");

    owned t(zxCreateTable(1, 1));
    EXPECT_EQ(zxSetTimeTableTimeZone(t.get(), "UTC"), 1);
    EXPECT_EQ(zxSetTimeTableFormat(t.get(), "hh:mm"), 1);
    EXPECT_EQ(zxGetTimeTableFormat(t.get(), buf, sizeof buf), -1);
    EXPECT_EQ(zxGetTimeTableRowTimeString(t.get(), 0, buf, sizeof buf), -1);
}

TEST(ZvxTables, ChangesReachNoSharer)
{
    owned source(zxCreateTable(2, 1));
    za_obj input(value(source.get()));
    owned c = column(2, 7);
    zxAppendTableColumn(handle(input), "x", c.get());
    zxGetDoublesRW(zxGetTableColumnRW(handle(input), 0))[0] = 9;
    EXPECT_EQ(table_vars(source.get()), (std::vector<std::string>{"Var1"}));
    EXPECT_EQ(zxGetDoubles(zxGetTableColumnRO(source.get(), 0))[0], 0);
    EXPECT_EQ(zxGetDoubles(zxGetTableColumnRO(handle(input), 0))[0], 9);
    // Writing through the table's variable does not reach the caller's column it shares.
    zxGetDoublesRW(zxGetTableColumnByNameRW(handle(input), "x"))[0] = -1;
    EXPECT_EQ(zxGetDoubles(c.get())[0], 7);
}
