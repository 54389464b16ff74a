// Table builtins through the registry: shared payloads, names and heights that the language
// cannot show, the interval codes of time ranges, and builtins of other libraries missing.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/timerange.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace {

using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;
using inputs = std::vector<value>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

// Runs a builtin with one output slot and returns what it left there. An unknown name throws
// logic_error, which the checks for runtime_error below do not accept, so a missing registration
// cannot pass for an expected refusal.
std::shared_ptr<za_obj> call(const char* name, inputs in) {
    zelv::BuiltinFunction f = nullptr;
    if (!zelv::lookup_shared_function(name, f)) throw std::logic_error(std::string("no builtin ") + name);
    outputs out{std::make_shared<za_obj>()};
    f(in, out);
    return out[0];
}

// A column of consecutive numbers: column(4, 10) holds 10, 11, 12, 13, so a value tells which row
// and variable it came from.
value column(long rows, double first) {
    auto m = new zelv::matrix<double>(rows, 1);
    for (long i = 0; i < rows; ++i) (*m)[i] = first + static_cast<double>(i);
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DOUBLE), m);
}

value text(const char* s) { return std::make_shared<za_obj>(s, zelv::ZA_CHAR); }

value names(std::vector<std::string> v) {
    auto c = new zelv::cell_array(1, static_cast<long>(v.size()));
    for (std::size_t k = 0; k < v.size(); ++k) c->data()[static_cast<long>(k)] = std::make_shared<za_obj>(v[k].c_str(), zelv::ZA_CHAR);
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CELL), c);
}

// Durations are stored in milliseconds: hours(3) holds 3600000, 7200000 and 10800000.
value hours(long rows) {
    auto d = new zelv::duration(rows, 1);
    for (long i = 0; i < rows; ++i) d->data()[i] = 3600000.0 * static_cast<double>(i + 1);
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DURATION), d);
}

value datetime_at(int day) {
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DATETIME), new zelv::datetime(2020, 3, day, 13, 45, 10, 0));
}

// The reference points into the payload of v. It may be used on a temporary within one expression,
// but must not be kept beyond the object that holds the table.
const zelv::table& as_table(const std::shared_ptr<za_obj>& v) { return v->payload<zelv::table>(); }

TEST(TableVariables, ShareTheirPayloadsWithTheInputs) {
    const value a = column(4, 1), b = column(4, 10), c = column(4, 20);
    const auto t = call("table", {a, b, c});
    // Equal payload pointers prove that table took the variables over without copying their data.
    for (long j = 0; j < 3; ++j) EXPECT_EQ(as_table(t).column(j)->payload_ptr(), (j == 0 ? a : j == 1 ? b : c)->payload_ptr());

    struct Case {
        const char* builtin;
        inputs extra;
        // Where variable a stands in the result, counted from 0; -1 means that the rows were cut,
        // so the first column must have a payload of its own.
        long column_of_a;
    };
    // Moving variable 1 with no place given sends it to the end, index 2. Removing variable 2
    // leaves a at 0, and adding a variable before the first pushes it to 1.
    const Case cases[] = {
        {"movevars", {std::make_shared<za_obj>(1.0)}, 2},
        {"removevars", {std::make_shared<za_obj>(2.0)}, 0},
        {"renamevars", {std::make_shared<za_obj>(1.0), text("p")}, 0},
        {"addvars", {column(4, 0), text("Before"), std::make_shared<za_obj>(1.0)}, 1},
        {"head", {std::make_shared<za_obj>(2.0)}, -1},
    };
    for (const Case& k : cases) {
        inputs in{t};
        in.insert(in.end(), k.extra.begin(), k.extra.end());
        const auto r = call(k.builtin, in);
        if (k.column_of_a >= 0)
            EXPECT_EQ(as_table(r).column(k.column_of_a)->payload_ptr(), a->payload_ptr()) << k.builtin;
        else
            EXPECT_NE(as_table(r).column(0)->payload_ptr(), a->payload_ptr()) << k.builtin;
        // The input table keeps its own variables and names.
        EXPECT_EQ(as_table(t).column_name(0), "Var1") << k.builtin;
        // All cases work on the same t, so a builtin that changed its input would also spoil the
        // cases after it.
        EXPECT_EQ(as_table(t).cols(), 3) << k.builtin;
    }
}

TEST(TableVariables, HeadOfCellsSharesTheElements) {
    auto c = new zelv::cell_array(3, 1);
    for (long i = 0; i < 3; ++i) c->data()[i] = std::make_shared<za_obj>(static_cast<double>(i));
    const value cells = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CELL), c);
    const auto t = call("table", {cells});
    // Two of three rows remain, so elements 1 and 2 of c are expected. The column is a new cell
    // array, but its elements are the old objects.
    const auto r = call("tail", {t, std::make_shared<za_obj>(2.0)});
    const auto& kept = as_table(r).column(0)->payload<zelv::cell_array>().data();
    // Stops here if the length is wrong, before the elements are indexed.
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0]->payload_ptr(), c->data()[1]->payload_ptr());
    EXPECT_EQ(kept[1]->payload_ptr(), c->data()[2]->payload_ptr());
}

TEST(TableHeight, StaysWithoutVariables) {
    // A fieldless 1x3 struct, and removing every variable, keep the rows.
    const value s = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_STRUCT), new zelv::structure(1, 3));
    // The three elements of the struct give the rows and its missing fields the variables, so the
    // height cannot be taken from a first column.
    EXPECT_EQ(as_table(call("struct2table", {s})).rows(), 3);
    const auto t = call("table", {column(5, 0), column(5, 0)});
    const auto empty = call("removevars", {t, names({"Var1", "Var2"})});
    EXPECT_EQ(as_table(empty).rows(), 5);
    EXPECT_EQ(as_table(empty).cols(), 0);
    // head must cut the stored height from 5 to 2 with no column to measure.
    EXPECT_EQ(as_table(call("head", {empty, std::make_shared<za_obj>(2.0)})).rows(), 2);
}

TEST(TableDimensionNames, CarriedBetweenTheTwoKinds) {
    // timetable_dims holds the dimension names after table2timetable; variables_back holds the
    // variable names once timetable2table has turned the row times into a variable again.
    struct Case {
        inputs table_args;
        std::vector<std::string> timetable_dims, variables_back;
    };
    // The first time variable becomes the row times, and its name replaces the first dimension
    // name: "Date" wins over "Obs". In the last case the times are the second variable, so "Var2"
    // names the rows and comes back in front of "Var1".
    const Case cases[] = {
        // The row-time variable's name Var1 clashes with the new default variable names: the
        // first dimension name stays Time, the second still comes over.
        {{hours(3), column(3, 1), text("DimensionNames"), names({"Obs", "Fields"})}, {"Time", "Fields"}, {"Time", "Var2"}},
        {{hours(3), column(3, 1), text("VariableNames"), names({"Date", "x"}), text("DimensionNames"),
          names({"Obs", "Fields"})},
         {"Date", "Fields"},
         {"Date", "x"}},
        {{column(3, 1), hours(3)}, {"Var2", "Variables"}, {"Var2", "Var1"}},
    };
    for (const Case& c : cases) {
        const auto tt = call("table2timetable", {call("table", c.table_args)});
        EXPECT_EQ(tt->payload<zelv::tabular<0>>().dim_names(), c.timetable_dims);
        const auto back = call("timetable2table", {tt});
        // The first dimension name returns to the default "Row" on the way back, as its former
        // value now names a variable; the second one is carried over.
        EXPECT_EQ(as_table(back).dim_names(), (std::vector<std::string>{"Row", c.timetable_dims[1]}));
        EXPECT_EQ(as_table(back).col_names(), c.variables_back);
    }
}

TEST(TimeRange, StoresTheIntervalCode) {
    struct Case {
        // A null keyword means a call with two arguments. The end may also be a text: d5 with
        // "days" asks for the whole unit around one time.
        value start, end, keyword;
        int code;
    };
    const value h1 = hours(1), d5 = datetime_at(5), d9 = datetime_at(9);
    // The same bounds have separate codes for the two kinds of limits, 4 apart: open is 2 for
    // durations and 6 for datetimes, and the default is 0 or 4. "closedleft" gives the same code
    // as no keyword, so the default range includes its start but not its end. Units of time have
    // codes of their own.
    const Case cases[] = {
        {h1, h1, nullptr, 0},           {d5, d9, nullptr, 4},           {h1, h1, text("open"), 2},
        {h1, h1, text("closed"), 3},    {h1, h1, text("openleft"), 1},  {d5, d9, text("closedleft"), 4},
        {d5, d9, text("closedright"), 5}, {d5, d9, text("OPEN"), 6},    {d5, d9, text("months"), 10},
        {d5, text("days"), nullptr, 12}, {d5, d9, text("sec"), 15},
    };
    for (const Case& c : cases) {
        inputs in{c.start, c.end};
        if (c.keyword) in.push_back(c.keyword);
        const auto r = call("timerange", in);
        ASSERT_EQ(r->type(), zelv::ZA_TIMERANGE);
        EXPECT_EQ(r->payload<zelv::timerange>().get_type(), c.code);
    }
}

TEST(MissingBuiltins, ReportedOnlyWhereNeeded) {
    // This program holds no array library: no horzcat, vertcat or mat2cell.
    const auto one = call("table", {column(2, 1)});
    // A single variable needs no joining, so the call works although horzcat is absent.
    EXPECT_EQ(call("table2array", {one})->payload<zelv::matrix<double>>()[1], 2.0);
    const auto two = call("table", {column(2, 1), column(2, 3)});
    // Two variables do have to be joined. The try block is there to read the message, which must
    // name the builtin that was not found.
    try {
        call("table2array", {two});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("horzcat"), std::string::npos);
    }
    // A column that would be merged stays a cell column.
    auto c = new zelv::cell_array(2, 1);
    c->data()[0] = std::make_shared<za_obj>(1.0);
    c->data()[1] = std::make_shared<za_obj>(2.0);
    // Both cells hold a number, so they could be merged into one numeric column; without vertcat
    // the cells are kept as they are, and no error is raised.
    const auto t = call("cell2table", {std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CELL), c)});
    EXPECT_EQ(as_table(t).column(0)->type(), zelv::ZA_CELL);
    EXPECT_EQ(as_table(t).rows(), 2);
    // table2cell cuts cells and arrays itself and needs mat2cell only for other kinds.
    const auto cells = call("table2cell", {t});
    EXPECT_EQ(cells->payload<zelv::cell_array>().data()[1]->payload<zelv::matrix<double>>()[0], 2.0);
    // Taken by value on purpose: the result of the call is gone after this statement, and a
    // reference into it would dangle.
    const auto rows = call("table2cell", {two})->payload<zelv::cell_array>().data();
    // Row 1 and column 1, counted from 0: the second variable holds 3 and 4, so the cell must hold
    // 4.
    EXPECT_EQ(rows(1, 1)->payload<zelv::matrix<double>>()[0], 4.0);
    // A duration column is one of the other kinds, so the absent mat2cell shows up as an error
    // here.
    EXPECT_THROW(call("table2cell", {call("table", {hours(2)})}), std::runtime_error);
}

}  // namespace
