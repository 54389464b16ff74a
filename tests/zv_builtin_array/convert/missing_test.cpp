// ismissing of the values the language cannot build yet (dates, durations, categorical arrays,
// tables and timetables), and an allocation failure inside the indicator scan.
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/table.hpp>

#include "../predicates/predicate_support.hpp"

namespace {

using namespace predicate_test;

const double nan = std::numeric_limits<double>::quiet_NaN();

value column(std::vector<double> v) { return nd<double>({static_cast<long>(v.size()), 1}, v); }
// Two overloads, because payloads derive from either matrix_base or container_base; the pointer
// passed in selects the za_obj constructor that matches.
value wrap(int type, zelv::matrix_base* payload) { return std::make_shared<const za_obj>(za_obj(type, payload)); }
value wrap(int type, zelv::container_base* payload) { return std::make_shared<const za_obj>(za_obj(type, payload)); }

value strings(std::vector<long> dims, std::vector<std::string> texts) {
    auto* m = new zelv::matrix<std::string>(dims);
    for (std::size_t i = 0; i < texts.size(); ++i) (*m)[static_cast<long>(i)] = texts[i];
    return wrap(zelv::ZA_STRING, m);
}

value cell_row(std::vector<value> parts) {
    auto* c = new zelv::cell_array(1, static_cast<long>(parts.size()));
    // The parts are pointers to const objects while the cell holds non-const ones, so each za_obj
    // is copied into a new object instead of sharing the pointer.
    for (std::size_t i = 0; i < parts.size(); ++i) c->data()[static_cast<long>(i)] = std::make_shared<za_obj>(*parts[i]);
    return wrap(zelv::ZA_CELL, c);
}

value dates(std::vector<double> ms, const char* zone) {
    auto* d = new zelv::datetime(std::vector<long>{1, static_cast<long>(ms.size())});
    // A null zone leaves the array without a time zone, which is a different state from "UTC":
    // mixing the two is an error in the test below.
    if (zone) d->set_timezone(zone);
    for (std::size_t i = 0; i < ms.size(); ++i) d->data()[static_cast<long>(i)] = ms[i];
    return wrap(zelv::ZA_DATETIME, d);
}

value durations(std::vector<double> ms) {
    auto* d = new zelv::duration(std::vector<long>{1, static_cast<long>(ms.size())});
    for (std::size_t i = 0; i < ms.size(); ++i) d->data()[static_cast<long>(i)] = ms[i];
    return wrap(zelv::ZA_DURATION, d);
}

value calendar(std::vector<za_calendar_duration_elem> parts) {
    auto* c = new zelv::calendar_duration(std::vector<long>{1, static_cast<long>(parts.size())});
    for (std::size_t i = 0; i < parts.size(); ++i) c->data()[static_cast<long>(i)] = parts[i];
    return wrap(zelv::ZA_CALENDAR_DURATION, c);
}

// Codes index {undefined, "a", "b"}.
value categories(std::vector<long> codes) {
    const std::vector<std::string> names{"a", "b"};
    auto* c = new zelv::categorical(1, static_cast<long>(codes.size()), true, &names, 0);
    for (std::size_t i = 0; i < codes.size(); ++i) c->codes_[static_cast<long>(i)] = codes[i];
    return wrap(zelv::ZA_CATEGORICAL, c);
}

value table_of(std::vector<value> vars, std::vector<std::string> names) {
    // The row count comes from the first variable, which must therefore have a matrix payload; no
    // variables means 0 rows. The caller has to give variables of equal height, since nothing here
    // compares them.
    auto* t = new zelv::table(vars.empty() ? 0 : vars[0]->payload<zelv::matrix_base>().rows(),
                              static_cast<long>(vars.size()), false);
    for (std::size_t i = 0; i < vars.size(); ++i) t->set_column(static_cast<long>(i), vars[i]);
    t->col_names(names);
    return wrap(zelv::ZA_TABLE, t);
}

TEST(MissingTimes, StandardValuesAndIndicators) {
    // An explicit indicator replaces the standard one: with {86400000, 5} the NaN element is no
    // longer flagged. The match is made on the stored number, so the same value is found across
    // UTC and Asia/Tokyo. A NaN indicator does match NaN, although the two never compare equal,
    // and an empty indicator flags nothing.
    const value d = dates({0, nan, 86400000}, "UTC");
    EXPECT_EQ(describe_call("ismissing", {d}), "logical 1x3 [0 1 0]");
    EXPECT_EQ(describe_call("ismissing", {d, dates({86400000, 5}, "Asia/Tokyo")}), "logical 1x3 [0 0 1]");
    EXPECT_EQ(describe_call("ismissing", {d, dates({nan}, "UTC")}), "logical 1x3 [0 1 0]");
    EXPECT_EQ(describe_call("ismissing", {d, dates({}, "UTC")}), "logical 1x3 [0 0 0]");
    EXPECT_EQ(failure("ismissing", {d, dates({0}, nullptr)}),
              "无法将具有时区的日期时间数组与没有时区的日期时间数组进行比较。");
    EXPECT_EQ(failure("ismissing", {d, durations({0})}), "第二个参数必须为 datetime 类型。");

    const value t = durations({nan, 1000, -1});
    EXPECT_EQ(describe_call("ismissing", {t}), "logical 1x3 [1 0 0]");
    EXPECT_EQ(describe_call("ismissing", {t, durations({-1, nan})}), "logical 1x3 [1 0 1]");
    EXPECT_EQ(failure("ismissing", {t, num(1)}), "第二个参数必须为 duration 类型。");

    // One NaN component is enough to make a calendar element missing, whatever the others hold.
    // The large but finite first component of big counts as an ordinary value, for ismissing and
    // for allfinite.
    za_calendar_duration_elem month(0, 1, 0, 0, 0, 0), gap(0, 0, 0, 0, 0, nan), big(100000, 0, 0, 0, 0, 0);
    const value c = calendar({month, gap, big});
    EXPECT_EQ(describe_call("ismissing", {c}), "logical 1x3 [0 1 0]");
    EXPECT_EQ(describe_call("ismissing", {c, calendar({big, gap})}), "logical 1x3 [0 1 1]");
    EXPECT_EQ(failure("ismissing", {c, d}), "第二个参数必须为 calendarDuration 类型。");
    EXPECT_EQ(describe_call("allfinite", {c}), "logical 1x1 [0]");
    EXPECT_EQ(describe_call("allfinite", {calendar({month, big})}), "logical 1x1 [1]");
    EXPECT_EQ(describe_call("allfinite", {d}), "logical 1x1 [0]");
    EXPECT_EQ(describe_call("allfinite", {durations({1, std::numeric_limits<double>::infinity()})}),
              "logical 1x1 [0]");
}

TEST(MissingCategorical, UndefinedElementsAndNames) {
    // Code 0 is the undefined element, and empty text matches it just as the standard check does.
    // "<undefined>" is looked up as a category name, finds none and flags nothing. The names "b"
    // and "a" match codes 2 and 1 in any order and leave the zeros alone.
    const value c = categories({1, 0, 2, 0});
    EXPECT_EQ(describe_call("ismissing", {c}), "logical 1x4 [0 1 0 1]");
    EXPECT_EQ(describe_call("ismissing", {c, chars("")}), "logical 1x4 [0 1 0 1]");
    EXPECT_EQ(describe_call("ismissing", {c, str("<undefined>")}), "logical 1x4 [0 0 0 0]");
    EXPECT_EQ(describe_call("ismissing", {c, strings({1, 2}, {"b", "a"})}), "logical 1x4 [1 0 1 0]");
    EXPECT_EQ(failure("ismissing", {c, num(1)}),
              "第二个参数必须为字符串、字符串数组、字符行向量或字符行向量元胞数组。");
    EXPECT_EQ(failure("allfinite", {c}), "不支持这种类型的输入。");
}

TEST(MissingTables, OneFlagPerRowAndVariable) {
    // The expected flags are listed by column, three per variable. The variable "two" has two
    // columns but gets one flag per row: its NaN lies in row 3 of the first column, so only row 3
    // is set.
    const value t = table_of({column({1, nan, 3}), strings({3, 1}, {"a", "", "b"}),
                              nd<int>({3, 1}, {1, 2, 3}), nd<double>({3, 2}, {1, 2, nan, 3, 4, 5})},
                             {"x", "s", "i", "two"});
    EXPECT_EQ(describe_call("ismissing", {t}), "logical 3x4 [0 1 0 0 1 0 0 0 0 0 0 1]");
    // A non-cell indicator applies only to variables of its own type; cell elements to all.
    const value marked = table_of({column({-99, 1, 2}), nd<float>({3, 1}, {1, -99, 2}), nd<int>({3, 1}, {1, 2, -99}),
                                   strings({3, 1}, {"a", "", "b"})},
                                  {"d", "f", "i", "s"});
    // Only the double variable is searched for a bare -99, so the -99 held by the single and int32
    // variables stays unflagged. Wrapped in a cell, as in the next call, it also finds those, in
    // rows 2 and 3.
    EXPECT_EQ(describe_call("ismissing", {marked, num(-99)}), "logical 3x4 [1 0 0 0 0 0 0 0 0 0 0 0]");
    EXPECT_EQ(describe_call("ismissing", {marked, cell_row({num(-99)})}), "logical 3x4 [1 0 0 0 1 0 0 0 1 0 1 0]");

    // Char variables are right-trimmed rows; a 0x0 char indicator has no rows and marks nothing.
    const value words = table_of({nd<char>({2, 3}, {'a', ' ', 'b', ' ', ' ', ' '})}, {"w"});
    EXPECT_EQ(describe_call("ismissing", {words, cell_row({chars("")})}), "logical 2x1 [0 0]");
    const value empty_row = nd<char>({1, 0}, {});
    EXPECT_EQ(describe_call("ismissing", {words, empty_row}), "logical 2x1 [0 1]");
    EXPECT_EQ(describe_call("ismissing", {words, cell_row({empty_row})}), "logical 2x1 [0 1]");

    // Sparse variables: a sparse flag column in tabular form.
    const long ir[1] = {1}, jc[2] = {0, 1};
    const double v[1] = {nan};
    const value sp = wrap(zelv::ZA_SPARSE_DOUBLE, new zelv::sparse_matrix<double>(3, 1, 1, ir, jc, v));
    const value st = table_of({sp, column({1, 2, 3})}, {"p", "q"});
    EXPECT_EQ(describe_call("ismissing", {st}), "logical 3x2 [0 1 0 0 0 0]");
    // "tab" is accepted as a short form of "tabular". The result is then a table with one flag
    // column per variable, so each can keep its own storage, whereas the plain call returns one
    // full 3x2 matrix.
    const auto tab = call("ismissing", {st, chars("OutputFormat"), chars("tab")});
    ASSERT_EQ(tab->type(), zelv::ZA_TABLE);
    const auto& flags = tab->payload<zelv::table>();
    EXPECT_EQ(flags.col_names(), (std::vector<std::string>{"p", "q"}));
    const std::string p = describe(*flags.column(0));
    // Only the start and the end of the text are compared, leaving the capacity and column
    // pointers between them open.
    EXPECT_EQ(p.substr(0, 19), "sparse logical 3x1 ");
    EXPECT_EQ(p.substr(p.size() - 13), "ir [1] pr [1]");
    EXPECT_EQ(describe(*flags.column(1)), "logical 3x1 [0 0 0]");
    EXPECT_EQ(failure("ismissing", {st, chars("OutputFormat"), chars("grid")}).empty(), false);

    // With no rows there is nothing to scan, but the result still has one column per variable.
    const value empty = table_of({column({}), column({})}, {"a", "b"});
    EXPECT_EQ(describe_call("ismissing", {empty}), "logical 0x2 []");
}

TEST(MissingTables, TimetableFlagsKeepRowTimes) {
    auto* tt = new zelv::timetable(2, 1, false);
    tt->set_column(0, column({nan, 1}));
    tt->col_names({"v"});
    // The row times are durations, and the flag timetable must carry over both their values and
    // the fact that they are durations, not dates.
    tt->set_row_names_by_duration({0, 1000});
    const value t = wrap(zelv::ZA_TIMETABLE, tt);
    const auto r = call("ismissing", {t, chars("OutputFormat"), chars("tabular")});
    ASSERT_EQ(r->type(), zelv::ZA_TIMETABLE);
    const auto& flags = r->payload<zelv::timetable>();
    EXPECT_EQ(flags.row_names(), (std::vector<double>{0, 1000}));
    EXPECT_TRUE(flags.is_row_names_duration());
    EXPECT_EQ(describe(*flags.column(0)), "logical 2x1 [1 0]");
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Runs the cell-indicator scan of t (one sparse rows x 1 variable) with address space beyond
// what the process holds for the byte masks and flags made around the match (about 4 rows),
// not for the full double copy made inside it (8 rows). Exits 0 on std::bad_alloc.
[[noreturn]] void scan_with_little_memory(const value& t, long rows) {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    long pages = 0, resident = 0;
    // The first field of statm is the total program size in pages, which is the quantity RLIMIT_AS
    // limits; the resident size is read only to check the line's format.
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) pages = 0;
        std::fclose(f);
    }
    // Allows 6 bytes per row beyond current use. For 8388608 rows that is 48 MiB: enough for the
    // byte masks at about 4 bytes per row (32 MiB), too little for the double copy at 8 bytes per
    // row (64 MiB). A change to the scan's buffers must keep this margin between the two. Only the
    // soft limit is lowered.
    limit.rlim_cur = static_cast<rlim_t>(pages) * 4096 + static_cast<rlim_t>(rows) * 6;
    setrlimit(RLIMIT_AS, &limit);
    // Each outcome has its own exit code: 0 when bad_alloc reaches this caller, 2 for any other
    // exception, and 1 when the call returns as if nothing had failed. _Exit skips destructors and
    // exit handlers, which would otherwise run under the tight limit.
    try {
        call("ismissing", {t, cell_row({num(-99)})});
    } catch (const std::bad_alloc&) {
        std::_Exit(0);
    } catch (...) {
        std::_Exit(2);
    }
    std::_Exit(1);
}

// Only a variable the indicator cannot apply to is skipped: running out of memory inside the
// match is reported, not taken for "nothing missing".
TEST(MissingTablesDeathTest, AllocationFailureReachesTheCaller) {
    // 8 << 20 is 8388608 rows. The count has to be large so that the copy outweighs memory the
    // process already holds, yet the sparse variable itself stores one entry and is cheap to
    // build.
    const long rows = 8L << 20;
    const long ir[1] = {3}, jc[2] = {0, 1};
    const double v[1] = {-99};
    const value t = table_of({wrap(zelv::ZA_SPARSE_DOUBLE, new zelv::sparse_matrix<double>(rows, 1, 1, ir, jc, v))}, {"x"});
    // The scan runs in a child process, so neither the lowered limit nor the exit affects the
    // other tests.
    EXPECT_EXIT(scan_with_little_memory(t, rows), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
