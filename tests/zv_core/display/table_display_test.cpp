// Golden texts of table displays and of the cell texts of their variables.
#include "display_fixture.hpp"

#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using namespace zv_test;
using zelv::internal::obj2console;
using zelv::internal::obj2str;

namespace {

using value_ptr = std::shared_ptr<const za_obj>;

// Gives a variable the shared const handle that table_of takes. A missing variable is passed as a
// plain nullptr instead.
value_ptr var(za_obj v) { return std::make_shared<const za_obj>(std::move(v)); }

// n must not be negative, because the cast to size_t would turn it into an enormous count.
std::string sp(int n) { return std::string(static_cast<size_t>(n), ' '); }
std::string us(int n) { return std::string(static_cast<size_t>(n), '_'); }

// Names and variables run in parallel, one name per variable. Row names are set only when some are
// given, so that a table without them shows no row-name column. A null variable shows <null> in
// its rows.
za_obj table_of(std::vector<std::string> names, std::vector<value_ptr> vars, std::vector<std::string> row_names = {}) {
    auto* t = new zelv::table(vars);
    t->col_names(names);
    if (!row_names.empty()) t->row_names(row_names);
    return za_obj(zelv::ZA_TABLE, t);
}

// The lines after the type header, in compact spacing.
std::string body(const za_obj& t, long width = 80) {
    // Compact spacing puts the type header on the first line, so cutting after the first line feed
    // leaves names, underline and rows. In loose spacing the text opens with a blank line and the
    // same cut would remove just that.
    format_scope scope(zelv::fmt_short, compact);
    const std::string text = obj2str(t, width);
    return text.substr(text.find('\n') + 1);
}

za_obj small_table() {
    return table_of({"Age", "Name", "Smoker"},
                    {var(array<double>({2, 1}, {38, 43.5})),
                     var(za_obj(std::vector<std::string>{"Li", "Wang"}, 2, 1)),
                     var(array<bool>({2, 1}, {true, false}))});
}

TEST(TableDisplay, NumericTextAndLogicalVariables) {
    const za_obj t = small_table();
    {
        // The inner block ends the compact scope before the loose one below begins, and both
        // scopes then show the same table.
        format_scope scope(zelv::fmt_short, compact);
        EXPECT_EQ(obj2str(t, 80),
                  "  2x3 table\n"
                  "     Age     Name     Smoker\n"
                  "    ____    ______    ______\n"
                  "      38    \"Li\"        true\n"
                  "    43.5    \"Wang\"     false\n");
    }
    format_scope scope(zelv::fmt_short, loose);
    EXPECT_EQ(obj2str(t, 80),
              "\n  2x3 table\n\n"
              "     Age     Name     Smoker\n"
              "    ____    ______    ______\n\n"
              "      38    \"Li\"        true\n"
              "    43.5    \"Wang\"     false\n\n");
}

TEST(TableDisplay, ColumnWidthsAndCentring) {
    struct Case {
        const char* what;
        za_obj table;
        std::string expected;
    };
    // Four blanks stand before each column. A name or a block of cells narrower than its column is
    // centred, and an odd spare blank goes in front. "A" over the six characters of -12345 has
    // five spare, three before and two after, so its line is 4 + 3 = 7 blanks, the letter and 2
    // blanks. "1" under "Temperature" has ten spare, five on either side, which gives the 9 and
    // the 5.
    const Case cases[] = {
        {"name wider than its cells", table_of({"Temperature"}, {var(array<double>({2, 1}, {1, 2}))}),
         "    Temperature\n    " + us(11) + "\n" + sp(9) + "1" + sp(5) + "\n" + sp(9) + "2" + sp(5) + "\n"},
        {"cells wider than the name", table_of({"A"}, {var(array<double>({2, 1}, {-12345, 1}))}),
         sp(7) + "A  \n    " + us(6) + "\n    -12345\n" + sp(9) + "1\n"},
        {"row names stand right-aligned under a blank header",
         table_of({"x"}, {var(array<double>({2, 1}, {1, 2}))}, {"r1", "row2"}),
         sp(12) + "x\n" + sp(12) + "_\n      r1    1\n    row2    2\n"},
        {"wide characters centre by display width", table_of({"温度"}, {var(array<double>({1, 1}, {1}))}),
         "    温度\n    ____\n" + sp(6) + "1 \n"},
        {"multi-column double keeps its fields", table_of({"P"}, {var(array<double>({1, 2}, {1.5, -2}))}),
         sp(11) + "P" + sp(7) + "\n    " + us(15) + "\n    1.5" + sp(10) + "-2\n"},
        {"six columns give a summary", table_of({"W"}, {var(array<double>({1, 6}, {1, 2, 3, 4, 5, 6}))}),
         sp(9) + "W" + sp(4) + "\n    " + us(10) + "\n    1x6 double\n"},
        {"three dims give a summary", table_of({"C"}, {var(array<char>({1, 2, 3}, {'a', 'b', 'c', 'd', 'e', 'f'}))}),
         sp(9) + "C" + sp(4) + "\n    " + us(10) + "\n    1x2x3 char\n"},
        {"char rows as stored, leading blanks dropped",
         table_of({"S"}, {var(array<char>({2, 3}, {' ', 'x', 'a', 'y', 'b', 'z'}))}),
         "     S \n    ___\n     ab\n    xyz\n"},
        {"int field width from the largest magnitude", table_of({"I"}, {var(array<signed char>({1, 2}, {-128, 5}))}),
         sp(9) + "I" + sp(5) + "\n    " + us(11) + "\n    -128" + sp(6) + "5\n"},
        {"uint64 maximum", table_of({"U"}, {var(za_obj(std::numeric_limits<unsigned long>::max()))}),
         sp(14) + "U" + sp(9) + "\n    " + us(20) + "\n    18446744073709551615\n"},
        {"complex parts", table_of({"Z"}, {var(row<std::complex<double>>({{1, -2}, {1, 0}}))}),
         sp(13) + "Z" + sp(9) + "\n    " + us(19) + "\n    1-2i" + sp(11) + "1+0i\n"},
        {"string cut after 18 characters, line feed escaped",
         table_of({"T"}, {var(za_obj(std::vector<std::string>{"abcdefghijklmnopqrst", "a\nb"}, 2, 1))}),
         sp(15) + "T" + sp(11) + "\n    " + us(23) + "\n    \"abcdefghijklmnopqr...\"\n    \"a\\nb\"" + sp(17) + "\n"},
        {"cell variable, right-aligned in braces",
         table_of({"K"}, {var([] {
                      auto* c = new zelv::cell_array(2, 1);
                      c->data().data()[0] = std::make_shared<za_obj>(5.0);
                      // The ZA_CHAR argument makes this a char text, shown in single quotes. A
                      // string array, as in small_table, shows double quotes.
                      c->data().data()[1] = std::make_shared<za_obj>(za_obj("abc", zelv::ZA_CHAR));
                      return za_obj(zelv::ZA_CELL, c);
                  }())}),
         sp(7) + "K   \n    " + us(7) + "\n      {[5]}\n    {'abc'}\n"},
        {"struct variable shows a summary",
         table_of({"S"}, {var([] {
                      auto* s = new zelv::structure();
                      // The field value is handed over as a raw pointer and is not deleted here.
                      // The column shows the size and type of the struct, so the value 1 does not
                      // appear in the expected text.
                      s->set_field("a", new za_obj(1.0));
                      return za_obj(zelv::ZA_STRUCT, s);
                  }())}),
         sp(9) + "S" + sp(4) + "\n    " + us(10) + "\n    1x1 struct\n"},
        {"sparse variable is made dense", table_of({"Q"}, {var([] {
                      // Value, column, row: 2.5 goes to the second row of a 2x1 matrix. The first
                      // row has no stored entry and shows as 0.
                      std::vector<zelv::triplet<double>> t{{2.5, 0, 1}};
                      return za_obj(zelv::ZA_SPARSE_DOUBLE, new zelv::sparse_matrix<double>(t, 2, 1));
                  }())}),
         "     Q \n    ___\n      0\n    2.5\n"},
        {"categorical variable", table_of({"Colour"}, {var([] {
                      std::vector<std::string> names{"red", "green"};
                      auto* c = new zelv::categorical({2, 1}, true, &names, 0);
                      // Codes count from 1 in the list of names, so 2 selects green, and 0 stands
                      // for an undefined element.
                      c->codes_.data()[0] = 2;
                      c->codes_.data()[1] = 0;
                      return za_obj(zelv::ZA_CATEGORICAL, c);
                  }())}),
         sp(7) + "Colour  \n    " + us(11) + "\n    green      \n    <undefined>\n"},
        {"duration variable right-aligned", table_of({"D"}, {var([] {
                      auto* d = new zelv::duration(2, 1);
                      d->set_format("h");
                      // Durations are stored in milliseconds. 3600000 make one hour, so the two
                      // rows read 1.5 hr and 12 hr in the "h" format.
                      d->data().data()[0] = 3600000.0 * 1.5;
                      d->data().data()[1] = 3600000.0 * 12;
                      return za_obj(zelv::ZA_DURATION, d);
                  }())}),
         sp(7) + "D  \n    " + us(6) + "\n    1.5 hr\n     12 hr\n"},
        {"missing variable", table_of({"A", "M"}, {var(array<double>({2, 1}, {1, 2})), nullptr}),
         "    A       M  \n    _    ______\n    1    <null>\n    2    <null>\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(body(c.table), c.expected) << c.what;
}

TEST(TableDisplay, CellTextsBoundedByWidthPerColumn) {
    // Builds a table with a single cell variable of one row and n columns, each holding a
    // twelve-character text. That is two more than the smallest bound of ten, so the cut becomes
    // visible.
    auto cell_row = [](long n) {
        auto* c = new zelv::cell_array(1, n);
        for (long j = 0; j < n; ++j) c->data().data()[j] = std::make_shared<za_obj>(za_obj("abcdefghijkl", zelv::ZA_CHAR));
        return table_of({"K"}, {var(za_obj(zelv::ZA_CELL, c))});
    };
    // Eight columns at width 80: 10 bytes each; one column: 64 bytes, so the text stays whole.
    const std::string eight = body(cell_row(8));
    // Twelve characters exceed the ten allowed, so the first ten stay and "..." follows inside the
    // quotes.
    EXPECT_NE(eight.find("{'abcdefghij...'}    {'abcdefghij...'}"), std::string::npos) << eight;
    const std::string one = body(cell_row(1));
    EXPECT_NE(one.find("{'abcdefghijkl'}"), std::string::npos) << one;
    // A narrow window never bounds below 10.
    const std::string narrow = body(cell_row(8), 20);
    // Width 20 over eight columns would leave 2 bytes each. The lower bound of ten applies
    // instead, and the text is cut just as at width 80.
    EXPECT_NE(narrow.find("{'abcdefghij...'}"), std::string::npos) << narrow;
}

TEST(TableDisplay, EmptyShapes) {
    format_scope scope(zelv::fmt_short, loose);
    // A table with no variables shows only what precedes the body.
    const za_obj none(zelv::ZA_TABLE, new zelv::table(3, 0, false));
    // The header text is asked from the object itself, so this test fixes the layout around it and
    // not its wording.
    EXPECT_EQ(obj2str(none, 80), "\n  " + none.brief_type_str() + "\n\n");
    // Variables but no rows: names and underline, each as wide as its name.
    const za_obj no_rows = table_of({"Alpha", "B"}, {var(array<double>({0, 1}, {})), var(array<double>({0, 1}, {}))});
    // Loose spacing keeps the blank line after the underline and the closing one although no row
    // stands between them, hence the three line feeds at the end.
    EXPECT_EQ(obj2str(no_rows, 80), "\n  " + no_rows.brief_type_str() + "\n\n    Alpha    B\n    _____    _\n\n\n");
}

TEST(TableDisplay, TimetableShowsRowTimesFirst) {
    auto make = [](std::vector<value_ptr> vars, long rows) {
        auto* t = new zelv::timetable(vars);
        // With no variable to take the row count from, it is set by hand, before the row times are
        // given. It must match the two times below.
        if (vars.empty()) t->resize_rows(rows);
        // Times are in milliseconds, so the second row reads 01:00:00.
        t->set_row_names_by_duration({0, 3600000});
        // The lambda returns a value, where an ASSERT macro would not compile because it returns
        // without one. EXPECT works here.
        EXPECT_TRUE(t->set_format("hh:mm:ss"));
        t->dim_names({"Time", "Variables"});
        if (!vars.empty()) t->col_names({"X"});
        return za_obj(zelv::ZA_TIMETABLE, t);
    };
    const za_obj with_var = make({var(array<double>({2, 1}, {1, 2}))}, 2);
    // The times are eight characters wide, and "Time" is centred over them with two blanks on
    // either side. The first dimension name serves as the heading of that column.
    EXPECT_EQ(body(with_var), "      Time      X\n    ________    _\n    00:00:00    1\n    01:00:00    2\n");
    // Rows but no variables: the row-time column alone.
    const za_obj times_only = make({}, 2);
    EXPECT_EQ(body(times_only), "      Time  \n    ________\n    00:00:00\n    01:00:00\n");
    // Neither rows nor variables: nothing after the header.
    format_scope scope(zelv::fmt_short, compact);
    const za_obj none(zelv::ZA_TIMETABLE, new zelv::timetable());
    EXPECT_EQ(obj2str(none, 80), "  " + none.brief_type_str() + "\n");
}

TEST(TableDisplay, InvalidTextShowsNothingOfTheTable) {
    format_scope scope(zelv::fmt_short, compact);
    // The byte FF cannot occur in valid UTF-8. One such element is enough to replace the whole
    // display, type header included, with the message.
    const za_obj bad = table_of({"T"}, {var(za_obj(std::vector<std::string>{"\xFF"}, 1, 1))});
    EXPECT_EQ(obj2str(bad, 80), "  (该值无法显示)\n");
}

TEST(TableDisplay, FloatRulesFollowTheMode) {
    struct Case {
        int mode;
        const char* expected;
    };
    // Long format gives fourteen decimals. The longG and rational modes give the same text as
    // short inside a table.
    const Case cases[] = {
        {zelv::fmt_short, "3.1416"},
        {zelv::fmt_long, "3.14159265358979"},
        {zelv::fmt_short_e, "3.14159e+00"},
        {zelv::fmt_long_e, "3.141592653589793e+00"},
        {zelv::fmt_long_g, "3.1416"},
        {zelv::fmt_rational, "3.1416"},
    };
    const za_obj t = table_of({"x"}, {var(za_obj(3.14159265358979323846))});
    for (const Case& c : cases) {
        format_scope scope(c.mode, compact);
        const std::string text = obj2str(t, 80);
        // The text ends with a line feed. Searching backwards from the character before it finds
        // the end of the previous line, so what follows is the last row with its own line feed.
        // The text must be at least two characters long.
        const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
        EXPECT_EQ(last, "    " + std::string(c.expected) + "\n") << c.mode;
    }
}

TEST(TableDisplay, ConsoleAndTextAgreeAndTextIsCut) {
    format_scope scope(zelv::fmt_short, compact);
    const za_obj t = small_table();
    std::ostringstream out;
    obj2console(out, t, 80, 3);
    // Writing to a stream and building a string must give the same bytes for a table that fits.
    EXPECT_EQ(out.str(), obj2str(t, 80));

    // 400000 rows are enough to push the text past 4194304 bytes, where it is cut.
    auto* m = new zelv::matrix<double>({400000, 1});
    for (long i = 0; i < 400000; ++i) m->data()[i] = i + 0.5;
    const std::string text = obj2str(table_of({"v"}, {var(za_obj(zelv::ZA_DOUBLE, m))}), 80);
    const std::string marker = "\n\n  ...\n";
    ASSERT_GT(text.size(), 4194304u);
    // find returns the first occurrence. Its being at the very end shows both that the text stops
    // with the marker and that the marker does not appear earlier.
    EXPECT_EQ(text.find(marker), text.size() - marker.size());
}

}  // namespace
