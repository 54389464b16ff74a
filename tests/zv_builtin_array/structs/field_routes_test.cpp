// Field assignment and reads on tables and timetables, the extern route's checks, the in-place
// contract of setfield_inplace, and which element objects the cell builders share.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace {

using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;
using inputs = std::vector<value>;
using outputs = std::vector<std::shared_ptr<za_obj>>;
using timetable = zelv::tabular<0>;

// Finds the builtin in the shared registry, so the tests call it by its registered name and not
// through a direct link to its implementation.
zelv::BuiltinFunction fn(const char* name) {
    zelv::BuiltinFunction f = nullptr;
    zelv::lookup_shared_function(name, f);
    return f;
}

// Builds an n x 1 double, the shape a table variable needs: one row for each row of the table.
std::shared_ptr<za_obj> col(std::vector<double> v) {
    return std::make_shared<za_obj>(v.data(), static_cast<long>(v.size()), 1L);
}
// text and str differ only in the type they ask for: text gives a char value, str takes the
// constructor's default, which the tests use as a string scalar. Field names must work as either.
value text(const char* s) { return std::make_shared<za_obj>(s, zelv::ZA_CHAR); }
value str(const char* s) { return std::make_shared<za_obj>(s); }

// Reads in linear order and loses the shape, so it compares contents only. The payload must be a
// double matrix.
std::vector<double> values(const za_obj& v) {
    const auto& m = v.payload<zelv::matrix<double>>();
    std::vector<double> out;
    for (long i = 0; i < m.size(); ++i) out.push_back(m(i));
    return out;
}

// Makes a cell of char values, a row unless `column` is set. Linear filling serves both layouts
// because one dimension is always 1.
value cell_of(std::vector<std::string> texts, bool column = false) {
    const long n = static_cast<long>(texts.size());
    auto* c = column ? new zelv::cell_array(n, 1) : new zelv::cell_array(1, n);
    for (long i = 0; i < n; ++i) c->data()[i] = std::make_shared<za_obj>(texts[static_cast<std::size_t>(i)].c_str(), zelv::ZA_CHAR);
    return std::make_shared<za_obj>(zelv::ZA_CELL, c);
}

// A 3-row table with variables x = [1;2;3] and y = [4;5;6].
std::shared_ptr<za_obj> table_xy() {
    auto* t = new zelv::table(3, 2, false);
    // Columns count from 0 here, while the builtins count variables from 1.
    t->set_column(0, value(col({1, 2, 3})));
    t->set_column(1, value(col({4, 5, 6})));
    t->col_names({"x", "y"});
    return std::make_shared<za_obj>(zelv::ZA_TABLE, t);
}

// A 2-row timetable with variable v and row times of 1 s and 2 s.
std::shared_ptr<za_obj> timetable_v() {
    auto* t = new timetable(2, 1, false);
    t->set_column(0, value(col({7, 8})));
    t->col_names({"v"});
    // Row times are in milliseconds, so 1000 stands for 1 s. The RowTimes tests use the same unit
    // for 5000 and 6000.
    t->set_row_names_by_duration({1000, 2000});
    return std::make_shared<za_obj>(zelv::ZA_TIMETABLE, t);
}

// For builtins that return a value. The slot is filled beforehand, so the in-place tests do not
// use this helper: they pass a null slot to see that nothing is written.
std::shared_ptr<za_obj> call(const char* name, inputs in) {
    outputs out{std::make_shared<za_obj>()};
    fn(name)(in, out);
    return out[0];
}

// Returns the message as text so that a whole table of failing calls can be compared with expected
// strings. A call that succeeds yields "(no error)", which then shows up in the failed comparison.
std::string error_of(const char* name, inputs in) {
    outputs out{std::make_shared<za_obj>()};
    try {
        fn(name)(in, out);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// setfield works on a value of its own: the result carries the new column while the input table
// still reads 1, 2, 3.
TEST(TableFields, SetfieldReplacesVariableAndLeavesInputAlone) {
    auto t = table_xy();
    auto r = call("setfield", {t, text("x"), col({10, 20, 30})});
    EXPECT_EQ(values(*r->payload<zelv::table>().column(0)), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(values(*t->payload<zelv::table>().column(0)), (std::vector<double>{1, 2, 3}));
    // By position too, and a string scalar names the variable as a char row does.
    auto p = call("setfield", {t, std::make_shared<za_obj>(2.0), col({0, 0, 0})});
    // Position 2.0 is one-based and so reaches column(1), the variable y.
    EXPECT_EQ(values(*p->payload<zelv::table>().column(1)), (std::vector<double>{0, 0, 0}));
    auto s = call("setfield", {t, str("y"), col({9, 9, 9})});
    EXPECT_EQ(values(*s->payload<zelv::table>().column(1)), (std::vector<double>{9, 9, 9}));
}

// The counterpart of setfield: the object passed as first argument is itself changed, although the
// input list holds it as const, and the null output slot stays null.
TEST(TableFields, InPlaceChangesTargetAndWritesNoOutput) {
    auto t = table_xy();
    inputs in{t, text("y"), col({-1, -2, -3})};
    outputs out{nullptr};
    fn("setfield_inplace")(in, out);
    EXPECT_EQ(out[0], nullptr);
    EXPECT_EQ(values(*t->payload<zelv::table>().column(1)), (std::vector<double>{-1, -2, -3}));
}

// RowNames and VariableNames go through the same field route as variables, but set and return the
// table's labels instead of its data.
TEST(TableFields, Properties) {
    auto t = table_xy();
    auto named = call("setfield", {t, text("RowNames"), cell_of({"a", "b", "c"})});
    EXPECT_EQ(named->payload<zelv::table>().row_names(), (std::vector<std::string>{"a", "b", "c"}));
    // An empty cell removes the row names; it is not refused as a count of 0 against 3 rows.
    auto cleared = call("setfield", {named, text("RowNames"), std::make_shared<za_obj>(zelv::ZA_CELL, new zelv::cell_array())});
    EXPECT_TRUE(cleared->payload<zelv::table>().row_names().empty());
    // Starts again from t, which has no row names, because the earlier calls left it alone.
    auto renamed = call("setfield", {t, text("VariableNames"), cell_of({"p", "q"})});
    EXPECT_EQ(renamed->payload<zelv::table>().col_names(), (std::vector<std::string>{"p", "q"}));

    auto rows = call("getfield", {named, text("RowNames")});
    ASSERT_EQ(rows->type(), zelv::ZA_CELL);
    // The names went in as a 1x3 row and come back as a 3x1 column, one per table row.
    // VariableNames below come back as a row, one per column.
    EXPECT_EQ(rows->payload<zelv::cell_array>().dim_vec(), (std::vector<long>{3, 1}));
    EXPECT_EQ(rows->payload<zelv::cell_array>().data()[2]->as_string(), "c");
    auto none = call("getfield", {t, text("RowNames")});
    // A table without row names answers with a 0x0 cell, not with an error.
    EXPECT_EQ(none->payload<zelv::cell_array>().dim_vec(), (std::vector<long>{0, 0}));
    auto vars = call("getfield", {t, str("VariableNames")});
    EXPECT_EQ(vars->payload<zelv::cell_array>().dim_vec(), (std::vector<long>{1, 2}));
    EXPECT_EQ(vars->payload<zelv::cell_array>().data()[1]->as_string(), "y");
    EXPECT_EQ(values(*call("getfield", {t, text("y")})), (std::vector<double>{4, 5, 6}));
}

// Each case breaks one rule: a variable or name list of the wrong length, names that are not text,
// or more than one variable in a read. The counts are 3 rows and 2 variables, so two values or a
// single name are too few.
TEST(TableFields, Errors) {
    struct Case {
        const char* builtin;
        inputs in;
        const char* message;
    };
    // One table serves all the cases, so a store that damaged it would also disturb the cases
    // after it.
    auto t = table_xy();
    const Case cases[] = {
        {"setfield", {t, text("x"), col({1, 2})}, "要对表变量赋值，变量行数必须与表的行数一致。"},
        {"setfield", {t, text("RowNames"), cell_of({"a"})}, "表行名称个数必须和表行数一致。"},
        {"setfield", {t, text("RowNames"), std::make_shared<za_obj>(1.0)}, "表行名称必须为文本。"},
        {"setfield", {t, text("VariableNames"), cell_of({"a"})}, "表列名称个数必须和表变量个数一致。"},
        {"setfield", {t, text("VariableNames"), std::make_shared<za_obj>(1.0)}, "表列名称必须为文本。"},
        {"getfield", {t, text("x"), text("y")}, "只能指定一个表变量索引。"},
        {"getfield", {t, cell_of({"x", "y"})}, "只能指定一个表变量索引。"},
    };
    for (const auto& c : cases) EXPECT_EQ(error_of(c.builtin, c.in), c.message) << c.message;
    // A failed store leaves the table as it was.
    EXPECT_EQ(values(*t->payload<zelv::table>().column(0)), (std::vector<double>{1, 2, 3}));
}

// A timetable keeps its row labels as times: RowTimes takes a duration and returns one, while
// variables are stored as in a plain table.
TEST(TimetableFields, RowTimesAndVariables) {
    auto tt = timetable_v();
    auto* d = new zelv::duration(2, 1);
    d->data()[0] = 5000;
    d->data()[1] = 6000;
    // The display format is set so that the read below can show that it travels with the times and
    // is not lost when they are stored as plain numbers.
    d->set_format("s");
    auto r = call("setfield", {tt, text("RowTimes"), std::make_shared<za_obj>(zelv::ZA_DURATION, d)});
    // The timetable itself holds the times as doubles in milliseconds.
    EXPECT_EQ(r->payload<timetable>().row_names(), (std::vector<double>{5000, 6000}));
    auto times = call("getfield", {r, text("RowTimes")});
    ASSERT_EQ(times->type(), zelv::ZA_DURATION);
    EXPECT_EQ(times->payload<zelv::duration>().get_format(), "s");
    EXPECT_EQ(times->payload<zelv::duration>().dim_vec(), (std::vector<long>{2, 1}));
    EXPECT_EQ(times->payload<zelv::duration>().data()(1), 6000);
    // RowNames is an ordinary variable name in a timetable, and this one has none of that name.
    EXPECT_NE(error_of("setfield", {tt, text("RowNames"), col({1, 2})}), "(no error)");
    auto v = call("setfield", {tt, text("v"), col({70, 80})});
    EXPECT_EQ(values(*v->payload<timetable>().column(0)), (std::vector<double>{70, 80}));
    EXPECT_EQ(values(*call("getfield", {v, text("v")})), (std::vector<double>{70, 80}));
}

// Each input fails a single check: the double column has the right length but the wrong type, the
// 1x2 datetime the right count but the wrong orientation, and the 3x1 duration the right
// orientation but one time too many for 2 rows.
TEST(TimetableFields, RowTimesErrors) {
    auto tt = timetable_v();
    auto row_dt = std::make_shared<za_obj>(zelv::ZA_DATETIME, new zelv::datetime(1, 2));
    auto three = std::make_shared<za_obj>(zelv::ZA_DURATION, new zelv::duration(3, 1));
    EXPECT_EQ(error_of("setfield", {tt, text("RowTimes"), col({1, 2})}), "RowTimes 属性必须为 datetime 或 duration。");
    EXPECT_EQ(error_of("setfield", {tt, text("RowTimes"), row_dt}), "RowTimes 属性必须为 datetime 或 duration 的列向量。");
    EXPECT_EQ(error_of("setfield", {tt, text("RowTimes"), three}), "RowTimes 属性必须为时间表中的每一行提供一个时间。");
    // Three refused stores later, the original times must still be in place.
    EXPECT_EQ(tt->payload<timetable>().row_names(), (std::vector<double>{1000, 2000}));
}

// Storing datetimes must replace the timetable's duration row times by datetimes and carry the
// zone along, not just the numbers.
TEST(TimetableFields, DatetimeRowTimesKeepZone) {
    auto tt = timetable_v();
    auto* d = new zelv::datetime(2, 1);
    d->data()[0] = 1.0e12;
    d->data()[1] = 1.1e12;
    // Fatal on failure, because the zone comparison at the end would prove nothing if the zone had
    // not been set.
    ASSERT_TRUE(d->set_timezone("Asia/Shanghai"));
    auto dt = std::make_shared<za_obj>(zelv::ZA_DATETIME, d);
    auto r = call("setfield", {tt, text("RowTimes"), dt});
    auto times = call("getfield", {r, text("RowTimes")});
    ASSERT_EQ(times->type(), zelv::ZA_DATETIME);
    EXPECT_EQ(times->payload<zelv::datetime>().data()(1), 1.1e12);
    // Compares the zones by value. `d` can still be read here because `dt` holds it for the whole
    // test.
    EXPECT_TRUE(display_zone(times->payload<zelv::datetime>()) == display_zone(*d));
}

// The argument count is checked before the plug-in manager is asked, so these messages arrive even
// though the object's type has no extension.
TEST(ExternFields, ChecksBeforeTheExtension) {
    auto ext = std::make_shared<za_obj>(static_cast<const zelv::extern_obj_base*>(new zelv::extern_obj_base(0)));
    // Two field names and a value: one name too many. In the getfield call below, both extra
    // arguments are names.
    EXPECT_EQ(error_of("setfield_inplace", {ext, text("a"), text("b"), text("c")}), "只能指定一个外部对象索引。");
    EXPECT_EQ(error_of("getfield", {ext, text("a"), text("b")}), "只能指定一个外部对象索引。");
    // Without an extension operator for the type the plug-in manager's error arrives unchanged.
    outputs out{nullptr};
    inputs in{ext, text("a"), text("b")};
    // With a single name the count check passes, and the call gets as far as the missing operator.
    // The output slot must stay null on this path too.
    EXPECT_THROW(fn("setfield_inplace")(in, out), std::runtime_error);
    EXPECT_EQ(out[0], nullptr);
}

// A native object of the test extension's type that records the dot operators applied to it.
struct recording_object : zelv::extern_obj_base {
    // Must be the type the gateways are registered for, since that is how calls on this object
    // reach them.
    static constexpr std::int32_t type = 150;
    recording_object() : zelv::extern_obj_base(type) {}
    // Written by the assignment gateway and compared by the reference gateway, so the two
    // operators communicate through the object alone.
    std::string last_name;
    double last_value = 0;
};

// Receives the object, the field name and the value in that order. The object arrives const, but a
// dot assignment has to change the native object itself, hence the const_cast. The downcast holds
// because the gateway is registered only for recording_object's type.
void dot_assign_gateway(int, za_obj* plhs[], int nrhs, const za_obj* prhs[]) {
    auto& object = const_cast<recording_object&>(static_cast<const recording_object&>(prhs[0]->payload<zelv::extern_obj_base>()));
    // On a wrong count this returns at once, before prhs[1] and prhs[2] are read.
    ASSERT_EQ(nrhs, 3);
    object.last_name = prhs[1]->as_string();
    object.last_value = prhs[2]->as_double();
    // Hands back no new object, which is why the caller's output slot is expected to stay null.
    plhs[0] = nullptr;
}

// Answers with the recorded value if the requested name is the one last assigned, and with -1
// otherwise. The caller can thus tell that the name really reached the gateway. The result is a
// raw new object passed out through plhs.
void dot_reference_gateway(int, za_obj* plhs[], int nrhs, const za_obj* prhs[]) {
    const auto& object = static_cast<const recording_object&>(prhs[0]->payload<zelv::extern_obj_base>());
    plhs[0] = nrhs == 2 && prhs[1]->as_string() == object.last_name ? new za_obj(object.last_value) : new za_obj(-1.0);
}

// Follows a dot assignment and a dot reference from the builtin through the plug-in manager to the
// gateways and back.
TEST(ExternFields, DotOperatorsOfTheExtension) {
    auto& mgr = zelv::global::plugin_mgr();
    // The plug-in must exist before operators can be registered under its name. Each step is fatal
    // on failure, because the later calls would have nowhere to go.
    ASSERT_EQ(mgr.add("pfield", {}, ZV_FIELD_PLUGIN_ROOT), 0) << mgr.error_msg();
    // Operator 32 is bound to the assignment gateway and 31 to the reference gateway. Swapping
    // them would send a dot read to the function that expects three arguments.
    ASSERT_EQ(mgr.register_operator("pfield", 32, recording_object::type, &dot_assign_gateway), 0) << mgr.error_msg();
    ASSERT_EQ(mgr.register_operator("pfield", 31, recording_object::type, &dot_reference_gateway), 0) << mgr.error_msg();
    // The raw pointer is kept to inspect what the gateway recorded; it remains valid while `ext`
    // lives.
    auto* native = new recording_object();
    auto ext = std::make_shared<za_obj>(static_cast<const zelv::extern_obj_base*>(native));
    inputs in{ext, str("speed"), std::make_shared<za_obj>(3.5)};
    outputs out{nullptr};
    fn("setfield_inplace")(in, out);
    EXPECT_EQ(out[0], nullptr);
    EXPECT_EQ(native->last_name, "speed");
    EXPECT_EQ(native->last_value, 3.5);
    EXPECT_EQ(call("getfield", {ext, text("speed")})->as_double(), 3.5);
    // A name that was never assigned yields -1, so the 3.5 above was not returned regardless of
    // the name.
    EXPECT_EQ(call("getfield", {ext, text("other")})->as_double(), -1.0);
}

// The target starts as a default object and must itself become a struct. The names between target
// and value form a path, so "a", "b" and 4 create a.b = 4, including the missing inner struct.
TEST(StructFields, InPlaceStoresIntoTheTargetObject) {
    auto target = std::make_shared<za_obj>();
    inputs in{target, str("a"), str("b"), std::make_shared<za_obj>(4.0)};
    outputs out{nullptr};
    fn("setfield_inplace")(in, out);
    EXPECT_EQ(out[0], nullptr);
    ASSERT_EQ(target->type(), zelv::ZA_STRUCT);
    auto a = target->payload<zelv::structure>().get_field("a");
    EXPECT_EQ(a->payload<zelv::structure>().get_field("b")->as_double(), 4.0);
    // The stored value is an object of its own that shares the payload.
    EXPECT_NE(a->payload<zelv::structure>().get_field("b").get(), in.back().get());
    // Different objects but one payload: storing a value does not copy its data.
    EXPECT_EQ(a->payload<zelv::structure>().get_field("b")->payload_ptr(), in.back()->payload_ptr());
}

// Adding a.c after a.b must change the existing structs at both levels. Copying them would still
// give right values but cost a payload copy per store, so the test compares addresses.
TEST(StructFields, StoreIntoUnsharedStructCopiesNoPayload) {
    auto target = std::make_shared<za_obj>();
    outputs out{nullptr};
    inputs first{target, str("a"), str("b"), std::make_shared<za_obj>(1.0)};
    fn("setfield_inplace")(first, out);
    // Kept as plain addresses: a held shared_ptr would be one more owner, and the payload would no
    // longer be unshared.
    const void* outer = target->payload_ptr().get();
    const void* inner = target->payload<zelv::structure>().get_field("a")->payload_ptr().get();
    inputs second{target, str("a"), str("c"), std::make_shared<za_obj>(2.0)};
    fn("setfield_inplace")(second, out);
    EXPECT_EQ(target->payload_ptr().get(), outer);
    EXPECT_EQ(target->payload<zelv::structure>().get_field("a")->payload_ptr().get(), inner);
}

// Stacking two 1x2 cells gives a 2x2 cell in which row 0 comes from a and row 1 from b. The
// builders differ in the element objects: the non-copy form reuses the inputs' own, the copy form
// makes new ones.
TEST(CellBuilders, CopyGivesNewElementObjectsNonCopySharesThem) {
    auto a = std::make_shared<za_obj>(zelv::ZA_CELL, new zelv::cell_array(1, 2));
    auto b = std::make_shared<za_obj>(zelv::ZA_CELL, new zelv::cell_array(1, 2));
    const auto& ae = a->payload<zelv::cell_array>().data();
    auto shared = call("cell_vcat_non_copy", {a, b});
    auto copied = call("cell_vcat_copy", {a, b});
    const auto& se = shared->payload<zelv::cell_array>().data();
    const auto& ce = copied->payload<zelv::cell_array>().data();
    EXPECT_EQ(se(0, 1).get(), ae(0, 1).get());
    EXPECT_NE(ce(0, 1).get(), ae(0, 1).get());
    // The copy is shallow: the element object is new, but its payload is still the one in a.
    EXPECT_EQ(ce(0, 1)->payload_ptr(), ae(0, 1)->payload_ptr());
    EXPECT_EQ(se(1, 0).get(), b->payload<zelv::cell_array>().data()(0, 0).get());
    // A row built from arguments holds copies, not the arguments themselves.
    auto x = std::make_shared<za_obj>(3.0);
    auto row = call("mkcell_1n", {x});
    EXPECT_NE(row->payload<zelv::cell_array>().data()(0).get(), x.get());
}

// The 1x2x2 input counts as 1x2, so stacking it on a 1x2 row gives 2x2 and the second page is left
// out.
TEST(CellBuilders, OnlyTheFirstPageOfAnInputIsRead) {
    auto cube = std::make_shared<za_obj>(zelv::ZA_CELL, new zelv::cell_array(std::vector<long>{1, 2, 2}));
    auto row = std::make_shared<za_obj>(zelv::ZA_CELL, new zelv::cell_array(1, 2));
    auto r = call("cell_vcat_non_copy", {cube, row});
    EXPECT_EQ(r->payload<zelv::cell_array>().dim_vec(), (std::vector<long>{2, 2}));
    // Indices are row, column, page: the result's (0, 1) must be the very object from page 0.
    EXPECT_EQ(r->payload<zelv::cell_array>().data()(0, 1).get(), cube->payload<zelv::cell_array>().data()(0, 1, 0).get());
}

// Written out by hand because error_of supplies an output slot, and here the list has to be empty.
// Catching only std::invalid_argument also fixes the exception type, since any other would escape
// and fail the test.
TEST(StructBuiltin, NoOutputSlotIsRefused) {
    inputs in{text("a"), std::make_shared<za_obj>(1.0)};
    outputs none;
    try {
        fn("struct")(in, none);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "输出参数过少。");
    }
    // The builtin must not add a slot to the caller's list on its way to the error.
    EXPECT_TRUE(none.empty());
}

}  // namespace
