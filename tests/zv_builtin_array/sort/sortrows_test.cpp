// sortrows: values the language cannot write yet (datetime, duration, complex
// parts with signed zeros and NaN), and the key-by-key refinement against a
// plain stable sort of random tied rows.
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numeric>
#include <random>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/table.hpp>

#include "../shape/shape_support.hpp"

namespace {

using namespace shape_test;
using cd = std::complex<double>;

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

std::vector<value> with_args(value x, std::vector<value> args) {
    std::vector<value> in{std::move(x)};
    for (auto& a : args) in.push_back(std::move(a));
    return in;
}

TEST(SortrowsTime, DurationRowsKeepFormatAndPlaceMissing) {
    // [2h 1; NaN 0; 1h 5; 2h 0] in milliseconds.
    auto* d = new zelv::duration(std::vector<long>{4, 2});
    // Column-major: the first four numbers are the hours column and the last four the second key,
    // so row 1 is 2h with 1.
    const double dv[] = {7200000, nan, 3600000, 7200000, 1, 0, 5, 0};
    for (long k = 0; k < 8; ++k) d->data()[k] = dv[k];
    ASSERT_TRUE(d->set_format("h"));
    const value dur = std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, d));
    struct Case {
        std::vector<value> args;
        const char* i;
    };
    // Rows 1 and 4 tie at 2h, so the second column decides: ascending, 0 before 1 puts row 4 ahead
    // of row 1. The key list {1, -2} reverses just that second key and gives 3, 1, 4, 2, with NaN
    // still last.
    const Case cases[] = {
        {{}, "double 4x1 [3 4 1 2]"},
        {{chars("MissingPlacement"), chars("first")}, "double 4x1 [2 3 4 1]"},
        {{chars("descend")}, "double 4x1 [2 1 4 3]"},
        {{row({1, -2})}, "double 4x1 [3 1 4 2]"},
    };
    for (const Case& c : cases) {
        auto out = call_n("sortrows", with_args(dur, c.args), 2);
        EXPECT_EQ(describe(*out[1]), c.i);
        const auto& sorted = out[0]->payload<zelv::duration>();
        EXPECT_EQ(sorted.get_format(), "h");
        EXPECT_EQ(out[0]->type(), zelv::ZA_DURATION);
        // Every element moved with its row.
        const double* idx = out[1]->payload<zelv::matrix<double>>().data();
        for (long r = 0; r < 4; ++r)
            for (long col = 0; col < 2; ++col) {
                // Output row r must equal input row idx[r] in both columns. For idx {3, 4, 1, 2},
                // r = 0 and col = 1 read dv[3 - 1 + 4] = 5, the partner of 1h.
                const double want = dv[static_cast<long>(idx[r]) - 1 + 4 * col];
                const double got = sorted.data()[r + 4 * col];
                EXPECT_TRUE(got == want || (std::isnan(got) && std::isnan(want)));
            }
    }
    // The input is not changed.
    EXPECT_EQ(dur->payload<zelv::duration>().data()[0], 7200000);

    auto* neg = new zelv::duration(std::vector<long>{3, 1});
    const double nv[] = {-7200000, 3600000, 7200000};
    for (long k = 0; k < 3; ++k) neg->data()[k] = nv[k];
    const value n3 = std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, neg));
    auto abs = call_n("sortrows", with_args(n3, {chars("ComparisonMethod"), chars("abs")}), 2);
    // The magnitudes are 2h, 1h and 2h, so 1h leads. The expected order then puts 2h before -2h,
    // so equal magnitudes are not a plain tie here; input order would give 2, 1, 3.
    EXPECT_EQ(describe(*abs[1]), "double 3x1 [2 3 1]");
}

TEST(SortrowsTime, DatetimeRowsKeepZoneAndTiesKeepInputOrder) {
    auto* t = new zelv::datetime(std::vector<long>{4, 1});
    const double tv[] = {86400000, nan, 0, 86400000};
    for (long k = 0; k < 4; ++k) t->data()[k] = tv[k];
    ASSERT_TRUE(t->set_timezone("Asia/Shanghai"));
    const value when = std::make_shared<const za_obj>(za_obj(zelv::ZA_DATETIME, t));
    auto out = call_n("sortrows", {when}, 2);
    EXPECT_EQ(describe(*out[1]), "double 4x1 [3 1 4 2]");
    // Rows 1 and 4 hold the same time and keep that order in both directions, so descending is not
    // the ascending order reversed, which would be 2, 4, 1, 3.
    auto down = call_n("sortrows", {when, chars("descend")}, 2);
    EXPECT_EQ(describe(*down[1]), "double 4x1 [2 1 4 3]");
    const auto& st = out[0]->payload<zelv::datetime>();
    icu::UnicodeString zone;
    display_zone(st).getID(zone);
    EXPECT_TRUE(zone == icu::UnicodeString("Asia/Shanghai"));
    EXPECT_TRUE(std::isnan(st.data()[3]));
    EXPECT_EQ(st.data()[0], 0);

    // The refusal concerns the shape: sortrows takes two dimensions and this input has three. The
    // test therefore sets no elements.
    auto* cube = new zelv::datetime(std::vector<long>{2, 2, 2});
    const value c3 = std::make_shared<const za_obj>(za_obj(zelv::ZA_DATETIME, cube));
    EXPECT_THROW(call_n("sortrows", {c3}, 1), std::invalid_argument);
}

TEST(SortrowsComplex, SignedZerosNaNPartsAndInfinities) {
    struct Case {
        std::vector<cd> column;
        std::vector<const char*> options;
        const char* i;
    };
    const double nz = -0.0;
    // With 'first', the NaN angle of Inf+NaNi is placed ahead as well, so row 2 comes before row 3
    // there and after it by default. Under 'real' the parts act like two successive keys: NaN+1i
    // comes before NaN+2i ascending, and 1+NaNi stays beside the other rows whose real part is 1.
    const Case cases[] = {
        // Angles -pi, 0, pi/2, pi at magnitude 1.
        {{{-1, 0}, {-1, nz}, {0, 1}, {1, 0}}, {}, "double 4x1 [2 4 3 1]"},
        {{{-1, 0}, {-1, nz}, {0, 1}, {1, 0}}, {"descend"}, "double 4x1 [1 3 4 2]"},
        // 0+0i (angle 0) before -0+0i (angle pi); under 'real' they tie and keep row order.
        {{{nz, 0}, {0, 0}}, {}, "double 2x1 [2 1]"},
        {{{nz, 0}, {0, 0}}, {"ComparisonMethod", "real"}, "double 2x1 [1 2]"},
        // A NaN magnitude is missing; Inf+NaNi has infinite magnitude and a NaN angle.
        {{{nan, 1}, {inf, nan}, {inf, 0}, {2, 0}}, {}, "double 4x1 [4 3 2 1]"},
        {{{nan, 1}, {inf, nan}, {inf, 0}, {2, 0}}, {"MissingPlacement", "first"}, "double 4x1 [1 4 2 3]"},
        {{{nan, 1}, {inf, nan}, {inf, 0}, {2, 0}}, {"descend"}, "double 4x1 [1 2 3 4]"},
        // 'real' with NaN parts: NaN real parts last ascending, ordered by imaginary parts.
        {{{nan, 2}, {1, 0}, {nan, 1}, {1, nan}, {1, 2}}, {"ComparisonMethod", "real"}, "double 5x1 [2 5 4 3 1]"},
        {{{nan, 2}, {1, 0}, {nan, 1}, {1, nan}, {1, 2}},
         {"ComparisonMethod", "real", "MissingPlacement", "first"},
         "double 5x1 [3 1 4 2 5]"},
        {{{nan, 2}, {1, 0}, {nan, 1}, {1, nan}, {1, 2}},
         {"descend", "ComparisonMethod", "real"},
         "double 5x1 [1 3 4 5 2]"},
    };
    for (const Case& c : cases) {
        // The numbers form an n-by-1 matrix, so each row is one element and the order depends on a
        // single key.
        std::vector<value> in{nd<cd>({static_cast<long>(c.column.size()), 1}, c.column)};
        for (const char* o : c.options) in.push_back(chars(o));
        auto out = call_n("sortrows", in, 2);
        EXPECT_EQ(describe(*out[1]), c.i) << c.i;
    }
    // Two NaN magnitudes tie, so the second key orders their rows.
    auto tied = call_n("sortrows", {nd<cd>({3, 2}, {{nan, 1}, {1, nan}, {0, 0}, 9, 3, 1})}, 2);
    // The first key puts 0 first and leaves rows 1 and 2 tied; their second keys 9 and 3 then put
    // row 2 ahead of row 1.
    EXPECT_EQ(describe(*tied[1]), "double 3x1 [3 2 1]");
}

// Random matrices of few distinct values and NaN, several key lists and
// placements: the result must be the stable lexicographic order.
TEST(SortrowsReal, MatchesPlainStableSortOfRandomTiedRows) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> v(-3, 3);
    const long rows = 200, cols = 3;
    std::vector<double> data(static_cast<std::size_t>(rows * cols));
    for (double& x : data) {
        const int k = v(gen);
        // A drawn 3 becomes NaN, leaving seven distinct values, -3 to 2 and NaN. Among 200 rows a
        // single key therefore has many ties, which the later keys or the input order must settle.
        x = k == 3 ? nan : k;
    }
    const value a = nd<double>({rows, cols}, data);
    // Keys are one-based columns whose sign gives the direction: {2, -1} sorts by column 2
    // ascending, then by column 1 descending. {3} leaves rows that are equal in column 3 in input
    // order.
    const std::vector<std::vector<long>> key_lists = {{1, 2, 3}, {2, -1}, {-3, 1, -2}, {3}};
    for (const auto& keys : key_lists)
        for (const int placement : {0, 1, 2}) {
            std::vector<double> kd(keys.begin(), keys.end());
            const char* const words[] = {"auto", "first", "last"};
            auto out = call_n("sortrows", {a, row(kd), chars("MissingPlacement"), chars(words[placement])}, 2);
            std::vector<long> want(static_cast<std::size_t>(rows));
            std::iota(want.begin(), want.end(), 0L);
            // Rank of a value in one key's direction: NaN where the placement puts it.
            const auto rank = [&](double x, bool ascend) {
                // With 'auto', NaN follows the direction of the key, so under {2, -1} it goes last
                // in column 2 and first in column 1. An explicit placement applies to both
                // directions alike.
                const bool nan_first = placement == 1 || (placement == 0 && !ascend);
                // These bounds lie far outside -3 to 2 and make NaN an ordinary number, so two
                // NaNs compare equal and the next key decides. They are returned before the
                // negation because nan_first already allows for the direction.
                if (std::isnan(x)) return nan_first ? -1e9 : 1e9;
                // Negation turns descending into ascending: 2 and -3 rank as -2 and 3, so 2 goes
                // first.
                return ascend ? x : -x;
            };
            std::stable_sort(want.begin(), want.end(), [&](long p, long q) {
                for (long k : keys) {
                    const long c = std::labs(k) - 1;
                    const double x = rank(data[static_cast<std::size_t>(p + c * rows)], k > 0);
                    const double y = rank(data[static_cast<std::size_t>(q + c * rows)], k > 0);
                    if (x != y) return x < y;
                }
                // Rows equal in the listed keys are equivalent, and stable_sort then keeps their
                // input order.
                return false;
            });
            const double* idx = out[1]->payload<zelv::matrix<double>>().data();
            for (long r = 0; r < rows; ++r) ASSERT_EQ(idx[r], static_cast<double>(want[static_cast<std::size_t>(r)] + 1));
            // issortedrows must accept the result under the same keys and placement, which holds
            // the two builtins to one order.
            auto sorted = call_n("issortedrows", {out[0], row(kd), chars("MissingPlacement"), chars(words[placement])}, 1);
            EXPECT_EQ(describe(*sorted[0]), "logical 1x1 [1]");
        }
}

}  // namespace

namespace {

using zelv::table;
using zelv::timetable;

value strings_col(std::vector<std::string> v) {
    return std::make_shared<const za_obj>(za_obj(v, static_cast<long>(v.size()), 1));
}
value col(std::vector<double> v) { return nd<double>({static_cast<long>(v.size()), 1}, v); }

// a = [3;1;3;1], b = [2;5;1;5], c = {'x';'y';'z';'w'} (a cell of text).
value fixture(std::vector<std::string> row_names = {}) {
    const value c = cell_of({chars("x"), chars("y"), chars("z"), chars("w")}, 4, 1);
    auto* t = new table(std::vector<table::value_ptr>{col({3, 1, 3, 1}), col({2, 5, 1, 5}), c});
    t->col_names({"a", "b", "c"});
    // Row names are set just when given, so the default fixture has none and can serve the
    // 'RowNames' call that needs a table without them.
    if (!row_names.empty()) t->row_names(row_names);
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_TABLE, t));
}

// Returns the message of a std::invalid_argument, or the word accepted when sortrows returns, so a
// missing refusal shows up as a text mismatch. An exception of an unrelated type is not caught
// here and reaches the test.
std::string message_of(std::vector<value> in) {
    try {
        call_n("sortrows", std::move(in), 1);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "accepted";
}

TEST(SortrowsTable, VariablesNamesAndRowNames) {
    const value t = fixture();
    struct Case {
        std::vector<value> args;
        const char* i;
    };
    // By default the variables are keys from left to right. Rows 2 and 4 tie on a and b, so c puts
    // w ahead of y; rows 1 and 3 tie on a, and b puts row 3 first, giving 4, 2, 3, 1. A repeated
    // key changes nothing, and an empty key list keeps the input order.
    const Case cases[] = {
        {{}, "double 4x1 [4 2 3 1]"},
        {{row({2, 1})}, "double 4x1 [3 1 2 4]"},
        {{cell_of({chars("b"), chars("a")}, 1, 2)}, "double 4x1 [3 1 2 4]"},
        {{cell_of({chars("a"), chars("a")}, 1, 2)}, "double 4x1 [2 4 1 3]"},
        {{row({-2})}, "double 4x1 [2 4 1 3]"},
        {{row({1}), chars("descend")}, "double 4x1 [1 3 2 4]"},
        {{row({3})}, "double 4x1 [4 1 2 3]"},
        {{cell_of({}, 0, 0)}, "double 4x1 [1 2 3 4]"},
    };
    for (const Case& c : cases) {
        auto out = call_n("sortrows", with_args(t, c.args), 2);
        EXPECT_EQ(describe(*out[1]), c.i) << c.i;
        // B is T's rows in the order I, every variable moved.
        const table& b = out[0]->payload<table>();
        const double* idx = out[1]->payload<zelv::matrix<double>>().data();
        const double av[] = {3, 1, 3, 1};
        for (long r = 0; r < 4; ++r)
            EXPECT_EQ(b.column(0)->payload<zelv::matrix<double>>().data()[r], av[static_cast<long>(idx[r]) - 1]);
        EXPECT_EQ(b.col_names(), t->payload<table>().col_names());
    }
    auto by_cell = call_n("sortrows", {t, row({3})}, 1);
    const auto& cells = by_cell[0]->payload<table>().column(2)->payload<zelv::cell_array>();
    EXPECT_EQ(cells.data().data()[0]->as_string(), "w");
    EXPECT_EQ(cells.data().data()[3]->as_string(), "z");

    // Without row names 'RowNames' warns and returns T with I = 1..R.
    auto unsorted = call_n("sortrows", {t, chars("RowNames")}, 2);
    EXPECT_EQ(describe(*unsorted[1]), "double 4x1 [1 2 3 4]");
    const value named = fixture({"r1", "r3", "r2", "r0"});
    auto up = call_n("sortrows", {named, chars("RowNames")}, 2);
    // The names r0 to r3 stand in input rows 4, 1, 3 and 2, which is the expected I. Descending
    // gives the exact reverse because no name repeats.
    EXPECT_EQ(describe(*up[1]), "double 4x1 [4 1 3 2]");
    EXPECT_EQ(up[0]->payload<table>().row_names(), (std::vector<std::string>{"r0", "r1", "r2", "r3"}));
    // The direction applies to the row names.
    auto down = call_n("sortrows", {named, chars("RowNames"), chars("descend")}, 2);
    EXPECT_EQ(describe(*down[1]), "double 4x1 [2 3 1 4]");
    auto by_a = call_n("sortrows", {named, chars("a")}, 1);
    // Sorting by a variable carries the row names along: a gives rows 2, 4, 1, 3, hence r3, r0,
    // r1, r2.
    EXPECT_EQ(by_a[0]->payload<table>().row_names(), (std::vector<std::string>{"r3", "r0", "r1", "r2"}));
}

TEST(SortrowsTable, NaNPlacementAndRefusals) {
    auto* t = new table(std::vector<table::value_ptr>{col({2, nan, 1}), strings_col({"b", "a", "c"})});
    t->col_names({"x", "s"});
    const value v = std::make_shared<const za_obj>(za_obj(zelv::ZA_TABLE, t));
    EXPECT_EQ(describe(*call_n("sortrows", {v}, 2)[1]), "double 3x1 [3 1 2]");
    EXPECT_EQ(describe(*call_n("sortrows", {v, row({1}), chars("ascend"), chars("MissingPlacement"), chars("first")}, 2)[1]),
              "double 3x1 [2 3 1]");
    EXPECT_EQ(describe(*call_n("sortrows", {v, chars("s")}, 2)[1]), "double 3x1 [2 1 3]");

    // The argument after the table selects variables, so a lone 'descend' is looked up as a name
    // and refused rather than read as a direction.
    EXPECT_EQ(message_of({v, chars("descend")}), "无法识别表变量名称 'descend'。");
    EXPECT_EQ(message_of({v, row({3})}), "列排序向量必须包含绝对值介于 1 和第一个参数中的列数之间的整数。");
    EXPECT_EQ(message_of({v, std::make_shared<const za_obj>(za_obj(true))}),
              "表变量下标必须为包含正实整数的数值数组、字符向量、字符串数组或字符向量元胞数组。");
    EXPECT_EQ(message_of({fixture(), row({3}), chars("ascend"), chars("ComparisonMethod"), chars("real")}),
              "元胞数组仅支持一个输入参数。");
    // 'RowNames' could then mean the variable or the row names, so the call is refused instead of
    // choosing one.
    auto* clash = new table(std::vector<table::value_ptr>{col({1, 2})});
    clash->col_names({"RowNames"});
    EXPECT_EQ(message_of({std::make_shared<const za_obj>(za_obj(zelv::ZA_TABLE, clash)), chars("RowNames")}),
              "表变量名称与保留名称 'RowNames' 冲突。");
    auto* deep = new table(std::vector<table::value_ptr>{zeros({2, 1, 2})});
    deep->col_names({"d"});
    EXPECT_EQ(message_of({std::make_shared<const za_obj>(za_obj(zelv::ZA_TABLE, deep))}), "表中变量的维度超过二维。");
}

TEST(SortrowsTimetable, RowTimesByDefault) {
    auto* tt = new timetable(std::vector<timetable::value_ptr>{col({1, 2, 3})});
    tt->col_names({"v"});
    tt->dim_names({"Time", "Variables"});
    // The row times are 3000, NaN and 1000, so sorting by them gives input rows 3, 1, 2. The
    // variable v holds the row numbers 1 to 3, so after the sort it must read the same as I.
    tt->set_row_names_by_duration({3000, nan, 1000});
    const value v = std::make_shared<const za_obj>(za_obj(zelv::ZA_TIMETABLE, tt));
    auto out = call_n("sortrows", {v}, 2);
    EXPECT_EQ(describe(*out[1]), "double 3x1 [3 1 2]");
    const timetable& s = out[0]->payload<timetable>();
    EXPECT_TRUE(s.is_row_names_duration());
    EXPECT_EQ(s.row_names()[0], 1000);
    EXPECT_EQ(describe(*s.column(0)), "double 3x1 [3 1 2]");
    // The row dimension's name sorts by the row times, in the given direction.
    EXPECT_EQ(describe(*call_n("sortrows", {v, chars("Time"), chars("descend")}, 2)[1]), "double 3x1 [2 1 3]");
    EXPECT_EQ(describe(*call_n("sortrows", {v, chars("v"), chars("descend")}, 2)[1]), "double 3x1 [3 2 1]");
    EXPECT_EQ(message_of({v, chars("RowNames")}), "第 1 个输入为时间表时，不支持此语法。");
}

}  // namespace
