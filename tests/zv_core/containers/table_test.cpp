// Tables: construction, columns, names, row resizing and copies.

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace zelv;

namespace {

using names = std::vector<std::string>;

// Builds small tables from columns made by col and checks shape, names, resizing and sharing
// through the public calls. A column is a holder over a payload, so the copy tests compare holder
// pointers and payload pointers separately. Calls with a bad name or index are expected to change
// nothing, while mismatched rows, unsupported column types and oversized growth must throw; after
// a failed resize the table is read again to show that it did not change. The last test covers
// operations that must be refused for the kind of table they are called on.
std::shared_ptr<za_obj const> col(long rows, double first = 0)
{
    auto* m = new matrix<double>(rows, 1);
    // Element 0 does not exist in a column of no rows.
    if (rows > 0) (*m)[0] = first;
    return std::make_shared<za_obj>(ZA_DOUBLE, m);
}

// Two rows and the default names Var1 to Var3; the first elements 1, 2 and 3 tell the columns
// apart.
table three_columns()
{
    return table({col(2, 1), col(2, 2), col(2, 3)});
}

}  // namespace

TEST(Table, Construction)
{
    // A negative row count becomes 0. Passing true fills the table with double columns, here 0x1
    // each.
    table t(-2, 3, true);
    EXPECT_EQ(t.rows(), 0);
    EXPECT_EQ(t.cols(), 3);
    EXPECT_EQ(t.col_names(), (names{"Var1", "Var2", "Var3"}));
    for (long k = 0; k < 3; ++k) {
        auto c = t.column(k);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->type(), ZA_DOUBLE);
        EXPECT_EQ(c->payload<matrix<double>>().dim_vec(), (std::vector<long>{0, 1}));
    }
    // With false the columns stay null, though the table still reports its two rows.
    table absent(2, 3, false);
    EXPECT_EQ(absent.rows(), 2);
    EXPECT_EQ(absent.column(1), nullptr);
    EXPECT_EQ(absent.dim_names(), (names{"Row", "Variables"}));

    table none(std::vector<table::value_ptr>{});
    EXPECT_EQ(none.dim_vec(), (std::vector<long>{0, 0}));
    try {
        // Columns of 3 and 4 rows cannot form one table, so the constructor has to throw.
        table bad({col(3), col(4)});
        FAIL() << "rows of different counts accepted";
    } catch (std::invalid_argument const& e) {
        EXPECT_STREQ(e.what(), "所有变量的行数需要一致。");
    }
    // A function handle counts as one row.
    table fh({std::make_shared<za_obj>(function_handle())});
    EXPECT_EQ(fh.rows(), 1);
}

TEST(Table, ShapeQueries)
{
    table t = three_columns();
    // Indexes outside the two dimensions, negative ones included, read as 1.
    EXPECT_EQ(t.dim(5), 1);
    EXPECT_EQ(t.dim(-1), 1);
    EXPECT_EQ(t.pages(), 1);
    EXPECT_EQ(t.ndims(), 2);
    EXPECT_FALSE(t.is_empty());
    EXPECT_TRUE(table(0, 3, true).is_empty());
}

TEST(Table, InsertPositionsAndNames)
{
    struct Case {
        long index;
        table::InsertMode mode;
        long pos;
    };
    // An index out of range is clamped to the nearest column before the mode applies: 10 becomes
    // 2, giving position 2 before it and 3 after it, and -4 becomes 0, giving 0 and 1.
    const Case cases[] = {{10, table::before, 2}, {10, table::after, 3}, {-4, table::before, 0},
                          {-4, table::after, 1},  {1, table::before, 1},  {1, table::after, 2}};
    for (const auto& c : cases) {
        table t = three_columns();
        t.insert_column("n", col(2), c.index, c.mode);
        EXPECT_EQ(t.cols(), 4);
        EXPECT_EQ(t.column_index("n"), c.pos);
    }
    table t = three_columns();
    // An unknown name stands for the last column. Inserting before it gives 2; the table then has
    // four columns, so inserting after it gives 4.
    t.insert_column("n", col(2), std::string("nosuch"), table::before);
    EXPECT_EQ(t.column_index("n"), 2);
    t.insert_column("m", col(2), std::string("nosuch"), table::after);
    EXPECT_EQ(t.column_index("m"), 4);

    table e;
    // There is no column to insert next to, and the new one simply becomes column 0.
    e.append_column("first", col(0));
    EXPECT_EQ(e.column_index("first"), 0);

    table u = three_columns();
    u.col_names({"x", "x_1", "z"});
    // Both x and x_1 are taken, so the suffix counts on to x_2.
    u.append_column("x", col(2));
    EXPECT_EQ(u.column_name(3), "x_2");
}

TEST(Table, ColumnNeverTakesADimensionName)
{
    table t = three_columns();
    // Row and Variables are the default dimension names, so columns asking for them get a suffix
    // just as with a duplicate column name.
    t.append_column("Row", col(2));
    EXPECT_EQ(t.column_name(3), "Row_1");
    t.append_column("Variables", col(2));
    EXPECT_EQ(t.column_name(4), "Variables_1");
    t.rename_column(0, "Variables");
    // Whatever name the clash above leaves on the column, Var1 must still be available to it.
    t.rename_column(0, "Var1");
    EXPECT_EQ(t.column_name(0), "Var1");
    // In a full list of names, a clash with a dimension name is replaced by the default for that
    // position: index 2 gives Var3.
    t.col_names({"a", "b", "Row", "d", "e"});
    EXPECT_EQ(t.column_name(2), "Var3");
    // True although no column bears the name, because dimension names are counted too.
    EXPECT_TRUE(t.has_column("Row"));
}

TEST(Table, MissingNamesAndIndexesChangeNothing)
{
    table t = three_columns();
    // A missing name gives the column count, not -1, so callers must compare the result with
    // cols().
    EXPECT_EQ(t.column_index("nosuch"), t.cols());
    EXPECT_EQ(t.column("nosuch"), nullptr);
    EXPECT_EQ(t.column(-1), nullptr);
    EXPECT_EQ(t.column_name(9), "");
    t.remove_column("nosuch");
    t.set_column("nosuch", col(2, 9));
    t.rename_column("nosuch", "q");
    t.remove_column(-1);
    EXPECT_EQ(t.col_names(), (names{"Var1", "Var2", "Var3"}));
    t.set_column("Var2", col(2, 9));
    EXPECT_EQ(t.column(1)->payload<matrix<double>>()[0], 9.0);
    // Later columns move down by one, which puts Var3 at index 1.
    t.remove_column(1);
    EXPECT_EQ(t.col_names(), (names{"Var1", "Var3"}));
    EXPECT_EQ(t.cols(), 2);
    t.rename_column("Var3", "c");
    EXPECT_EQ(t.column_name(1), "c");
}

TEST(Table, NameSetters)
{
    table t = three_columns();
    // A list of the wrong length or with duplicates is rejected as a whole, so no name from it is
    // applied.
    t.col_names({"a", "b"});
    t.col_names({"a", "a", "b"});
    EXPECT_EQ(t.col_names(), (names{"Var1", "Var2", "Var3"}));
    // Refused in turn for having three names, for a duplicate, and for clashing with a column
    // name.
    t.dim_names({"R", "V", "X"});
    t.dim_names({"R", "R"});
    t.dim_names({"R", "Var1"});
    EXPECT_EQ(t.dim_names(), (names{"Row", "Variables"}));
    t.dim_names({"R", "V"});
    EXPECT_EQ(t.dim_names(), (names{"R", "V"}));

    t.row_names({"r1"});
    t.row_names({"r", "r"});
    EXPECT_TRUE(t.row_names().empty());
    t.row_names({"r1", "r2"});
    EXPECT_EQ(t.display_string(1), "r2");
    // A row past the end gives empty text rather than an error.
    EXPECT_EQ(t.display_string(2), "");
    // Would duplicate the second row's name, so it is ignored, as is the rename past the end
    // below.
    t.rename_row(0, "r2");
    t.rename_row(5, "x");
    t.rename_row(0, "first");
    EXPECT_EQ(t.row_names(), (names{"first", "r2"}));
    // An empty list is accepted in spite of the row count and removes the names; renaming a row
    // afterwards must not bring them back.
    t.row_names({});
    EXPECT_TRUE(t.row_names().empty());
    t.rename_row(0, "x");
    EXPECT_TRUE(t.row_names().empty());
}

TEST(Table, ResizeRowsKeepsElements)
{
    auto* st = new structure(2, 1);
    st->create_field_table("f");
    // Two columns wide, to show that growing the rows leaves the width of a column alone.
    auto* cell = new cell_array(2, 2);
    table t({col(2, 5), std::make_shared<za_obj>(ZA_CELL, cell), std::make_shared<za_obj>(ZA_STRUCT, st),
             std::make_shared<za_obj>(std::vector<std::string>{"a", "b"}, 2, 1)});
    t.row_names({"a", "b"});
    t.resize_rows(4);
    EXPECT_EQ(t.rows(), 4);
    // Added rows get empty names, although row_names itself refuses duplicates.
    EXPECT_EQ(t.row_names(), (names{"a", "b", "", ""}));
    auto const& m = t.column(0)->payload<matrix<double>>();
    EXPECT_EQ(m.dim_vec(), (std::vector<long>{4, 1}));
    EXPECT_EQ(m[0], 5.0);
    EXPECT_EQ(m[3], 0.0);
    EXPECT_EQ(t.column(1)->payload<cell_array>().dim_vec(), (std::vector<long>{4, 2}));
    EXPECT_EQ(t.column(2)->payload<structure>().dim_vec(), (std::vector<long>{4, 1}));
    auto const& s = t.column(3)->payload<matrix<std::string>>();
    EXPECT_EQ(s[1], "b");
    EXPECT_EQ(s[2], "");
    t.resize_rows(-3);
    EXPECT_EQ(t.rows(), 0);
}

TEST(Table, ResizeRowsUnsharesColumns)
{
    table t({col(2, 1)});
    table copy(t);
    // The copy has its own column holders over shared payloads, so resizing has to separate the
    // data first or the original would grow with it.
    EXPECT_EQ(copy.column(0)->payload_ptr(), t.column(0)->payload_ptr());
    EXPECT_NE(copy.column(0).get(), t.column(0).get());
    copy.resize_rows(3);
    EXPECT_EQ(t.column(0)->payload<matrix<double>>().rows(), 2);
    EXPECT_EQ(copy.column(0)->payload<matrix<double>>().rows(), 3);
}

TEST(Table, UnsupportedColumnStopsResize)
{
    // The unsupported column comes last, so the two before it would show a partly done resize. The
    // message counts columns from 1, hence 3.
    table t({col(1), col(1), std::make_shared<za_obj>(function_handle())});
    auto before = t.column(0)->payload_ptr();
    try {
        t.resize_rows(4);
        FAIL() << "function handle column resized";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "无法变更列 3 的大小 - 数据类型不支持。");
    }
    EXPECT_EQ(t.rows(), 1);
    EXPECT_EQ(t.column(0)->payload_ptr(), before);
    // The row count does not change, so even the unsupported column is no obstacle.
    t.resize_rows(1);
    EXPECT_EQ(t.rows(), 1);
}

TEST(Table, FailedResizeLeavesTableAsItWas)
{
    // The first column has no elements to allocate; the second cannot grow that far.
    auto* empty = new matrix<double>(2, 0);
    table t({std::make_shared<za_obj>(ZA_DOUBLE, empty), col(2, 7)});
    t.row_names({"a", "b"});
    // 2^60 doubles would need 2^63 bytes, while the first column has no elements at any row count.
    // Its dimensions must still be 2x0 afterwards.
    EXPECT_THROW(t.resize_rows(1L << 60), std::bad_alloc);
    EXPECT_EQ(t.rows(), 2);
    EXPECT_EQ(t.row_names(), (names{"a", "b"}));
    EXPECT_EQ(t.column(0)->payload<matrix<double>>().dim_vec(), (std::vector<long>{2, 0}));
    EXPECT_EQ(t.column(1)->payload<matrix<double>>().dim_vec(), (std::vector<long>{2, 1}));
    EXPECT_EQ(t.column(1)->payload<matrix<double>>()[0], 7.0);
}

TEST(Table, CopyOnWriteOfTableValues)
{
    struct Case {
        bool deep;
        bool column_payload_shared_after;
    };
    const Case cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        za_obj v(ZA_TABLE, new table({col(2, 1)}));
        za_obj w(v);
        w.copy_on_write(c.deep);
        EXPECT_NE(v.payload_ptr(), w.payload_ptr());
        auto& tw = w.payload<table>();
        auto const& tv = v.payload<table>();
        EXPECT_NE(tw.column(0).get(), tv.column(0).get());
        EXPECT_EQ(tw.column(0)->payload_ptr() == tv.column(0)->payload_ptr(), c.column_payload_shared_after);
        // Needed in the shallow case, where both columns still share a payload and writing 8 would
        // change v as well.
        tw.column(0)->copy_on_write(false);
        tw.column(0)->payload<matrix<double>>()[0] = 8;
        EXPECT_EQ(tv.column(0)->payload<matrix<double>>()[0], 1.0);
    }
}

TEST(Table, GuardsOfTimetableOperations)
{
    tabular<1> t;
    const char* guard = "对 zelv_core 中 tabular 中的函数调用错误，需要开发者检查代码！";
    // Passes only for a runtime_error with exactly the guard text. ADD_FAILURE does not leave the
    // test, so the remaining guards are still checked after a miss.
    auto expect_guard = [&](auto&& f) {
        try {
            f();
            ADD_FAILURE() << "no guard";
        } catch (std::runtime_error const& e) {
            EXPECT_STREQ(e.what(), guard);
        }
    };
    expect_guard([&] { display_pattern(t); });
    expect_guard([&] { t.set_timezone("UTC"); });
    expect_guard([&] { t.set_timezone(); });
    expect_guard([&] { display_zone(t); });
    expect_guard([&] { t.is_row_names_datetime(); });
    expect_guard([&] { t.set_format("y"); });
    expect_guard([&] { t.set_row_names_by_duration({}); });
    // The other kind of table refuses numeric row names, and must still have one entry for each of
    // its two rows afterwards.
    tabular<0> tt(2, 1, true);
    expect_guard([&] { tt.row_names(std::vector<double>{1, 2}); });
    EXPECT_EQ(tt.row_names().size(), 2u);
}
