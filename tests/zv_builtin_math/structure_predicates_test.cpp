// The equality and structure predicates on what the language cannot build directly: sparse
// matrices with stored zeros and free slots, strided views, complex elements with NaN parts.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include "arith_support.hpp"

namespace arith_test {
namespace {

using zelv::sparse_matrix;

// A 2x2 sparse double from compressed columns, stored as given.
value sparse2(std::vector<long> ir, std::vector<long> jc, std::vector<double> pr) {
    // The entry count comes from pr alone, so ir must have the same length and jc must hold three
    // offsets ending at that count. Stored zeros and repeated rows are passed on as given, which
    // is what the tests rely on.
    auto* s = new sparse_matrix<double>(2, 2, static_cast<long>(pr.size()), ir.data(), jc.data(), pr.data());
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, s));
}

// [1 2; 2 1] with column 0 holding a free slot after its entries: slots 0-1 entries, slot 2
// free (a stale value 9 in row 1), column 1 from slot 3.
value sparse_with_free_slot() {
    const long ir[] = {0, 1, 1, 0, 1};
    const long jc[] = {0, 3, 5};
    const double pr[] = {1, 2, 9, 2, 1};
    auto* s = new sparse_matrix<double>(2, 2, 5, ir, jc, pr);
    // Ending column 0 at slot 2 while column 1 still starts at slot 3 opens the gap. Code that
    // took the next column's start as the end of column 0 would read the stale 9 as an entry.
    s->jce()[0] = 2;
    // Column 1 covers slots 3 and 4, so its end matches the last offset and it has no free slot.
    s->jce()[1] = 5;
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, s));
}

// Results are compared as text, so one call serves a scalar answer such as "1" and an elementwise
// one such as "1 0".
std::string ask(const char* name, std::vector<value> args) { return text(*call(name, args)); }

TEST(StructurePredicates, RegisteredUnderBothNamesWithHelp) {
    for (const char* name : {"isequal", "isequaln", "isbanded", "isdiag", "istril", "istriu", "issymmetric",
                             "ishermitian"}) {
        SCOPED_TRACE(name);
        zelv::BuiltinFunction plain = nullptr, prefixed = nullptr;
        // The lookups are asserted because two failed ones would leave both pointers null, and the
        // equality below would then pass.
        ASSERT_TRUE(zelv::lookup_shared_function(name, plain));
        ASSERT_TRUE(zelv::lookup_shared_function((std::string("builtin::") + name).c_str(), prefixed));
        EXPECT_EQ(plain, prefixed);
        EXPECT_NE(zelv::lookup_help(name), nullptr);
    }
}

TEST(StructurePredicates, SparseComparesValuesNotLayout) {
    // [0 2; 2 1] with an explicit zero at (1,1); the same without it; and [0 0; 2 1] with a
    // stored zero at (1,2) and nothing at (2,1).
    const value stored_zero = sparse2({0, 1, 0, 1}, {0, 2, 4}, {0, 2, 2, 1});
    // Column 0 has one entry, 2 in row 1; column 1 has 2 in row 0 and 1 in row 1. The values match
    // stored_zero, but with three entries against four.
    const value packed = sparse2({1, 0, 1}, {0, 1, 3}, {2, 2, 1});
    // Offsets 0, 0, 2 leave column 0 empty and give column 1 a stored 0 in row 0 and a 1 in row 1.
    // By value it is symmetric and diagonal, though its stored pattern is neither; the 1 on the
    // diagonal rules out skew symmetry.
    const value one_sided_zero = sparse2({0, 1}, {0, 0, 2}, {0, 1});
    const value dense = mat<double>(2, 2, {0, 2, 2, 1});
    struct row {
        const char* name;
        std::vector<value> args;
        const char* want;
    };
    // Each expected answer follows from the values alone. The slotted matrix must pass as [1 2; 2
    // 1], which a stale 9 would spoil. The last row stores row 1 twice in column 1, as 0 and 1,
    // and both lie on the diagonal.
    const row rows[] = {
        {"isequal", {stored_zero, packed}, "1"},
        {"isequal", {packed, stored_zero}, "1"},
        {"isequal", {stored_zero, dense}, "1"},
        {"isequal", {dense, stored_zero}, "1"},
        {"isequal", {one_sided_zero, mat<double>(2, 2, {0, 0, 0, 1})}, "1"},
        {"issymmetric", {stored_zero}, "1"},
        {"issymmetric", {one_sided_zero}, "1"},
        {"issymmetric", {one_sided_zero, chars("skew")}, "0"},
        {"isdiag", {one_sided_zero}, "1"},
        {"istriu", {packed}, "0"},
        {"isequal", {sparse_with_free_slot(), mat<double>(2, 2, {1, 2, 2, 1})}, "1"},
        {"isequal", {sparse_with_free_slot(), sparse2({0, 1, 0, 1}, {0, 2, 4}, {1, 2, 2, 1})}, "1"},
        {"issymmetric", {sparse_with_free_slot()}, "1"},
        {"istriu", {sparse_with_free_slot()}, "0"},
        {"isdiag", {sparse2({0, 1, 1}, {0, 1, 3}, {1, 0, 1})}, "1"},
    };
    for (const row& r : rows) {
        // The loop variable is a reference into the array, so the pointer difference is the row's
        // index. The name alone would not tell the repeated isequal rows apart.
        SCOPED_TRACE(testing::Message() << r.name << " row " << (&r - rows));
        EXPECT_EQ(ask(r.name, r.args), r.want);
    }
}

TEST(StructurePredicates, StridedViewsMatchTheirContiguousCopies) {
    // A 4x4 symmetric matrix; every second row and column is symmetric, rows 0-1 of columns 2-3
    // are not.
    const zelv::matrix<double> whole =
        mat<double>(4, 4, {1, 2, 3, 4, 2, 5, 6, 7, 3, 6, 8, 9, 4, 7, 9, 10})->payload<zelv::matrix<double>>();
    // Steps of 2 and 8 from element 0 visit elements 0, 2, 8 and 10 of the column-major data,
    // giving 1, 3, 3, 8.
    const value every_second = from_matrix(whole.view(std::vector<long>{2, 2}, std::vector<long>{2, 8}, 0));
    // Steps of 1 and 4 from element 8 visit elements 8, 9, 12 and 13, giving 3, 6, 4, 7. The
    // off-diagonal pair 6 and 4 makes it neither symmetric nor upper triangular.
    const value corner = from_matrix(whole.view(std::vector<long>{2, 2}, std::vector<long>{1, 4}, 8));
    const value every_second_copy = mat<double>(2, 2, {1, 3, 3, 8});
    const value corner_copy = mat<double>(2, 2, {3, 6, 4, 7});
    EXPECT_EQ(ask("isequal", {every_second, every_second_copy}), "1");
    EXPECT_EQ(ask("isequal", {every_second_copy, every_second}), "1");
    EXPECT_EQ(ask("isequal", {corner, corner_copy}), "1");
    EXPECT_EQ(ask("isequal", {corner, every_second_copy}), "0");
    EXPECT_EQ(ask("issymmetric", {every_second}), "1");
    EXPECT_EQ(ask("issymmetric", {corner}), "0");
    EXPECT_EQ(ask("istriu", {corner}), "0");
    // The leading 2x2 block is 1, 2, 2, 5, so the nonzero 2 off the diagonal must be found through
    // the column stride.
    EXPECT_EQ(ask("isdiag", {from_matrix(whole.view(std::vector<long>{2, 2}, std::vector<long>{1, 4}, 0))}), "0");
}

TEST(StructurePredicates, StridedCharRowsInsideCells) {
    // Rows "ace" and "bdf"; the second row alone is a 1x3 view with column stride 2.
    const zelv::matrix<char> whole = mat<char>(2, 3, {'a', 'b', 'c', 'd', 'e', 'f'})->payload<zelv::matrix<char>>();
    auto* cell = new zelv::cell_array(1, 2);
    // Starting at element 1 with a column step of 2 reads b, d, f. Ignoring the stride would read
    // b, c, d instead.
    cell->data()[0] = std::make_shared<za_obj>(za_obj(zelv::ZA_CHAR, new zelv::matrix<char>(
                                                          whole.view(std::vector<long>{1, 3}, std::vector<long>{1, 2}, 1))));
    cell->data()[1] = std::make_shared<za_obj>(za_obj("ace", zelv::ZA_CHAR));
    const value texts = std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, cell));
    // One text is compared with each cell, while the next call pairs the elements by position;
    // isequal then folds the same pairing into a single answer.
    EXPECT_EQ(ask("strcmp", {texts, chars("bdf")}), "1 0");
    EXPECT_EQ(ask("strcmp", {texts, strs(1, 2, {"bdf", "ace"})}), "1 1");
    EXPECT_EQ(ask("isequal", {texts, strs(1, 2, {"bdf", "ace"})}), "1");
}

TEST(StructurePredicates, ComplexPartsWithNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float nanf = std::numeric_limits<float>::quiet_NaN();
    struct row {
        value a, b;
        const char *isequal, *isequaln;
    };
    // NaN matches NaN only under isequaln, and part by part: a real NaN has imaginary part 0, so
    // it equals (NaN, 0) but not (NaN, NaN). Double 0.1 equals single 0.1f only if compared in
    // single precision. Char 228 compares as -28, and the largest unsigned long must not wrap to
    // equal -1.
    const row rows[] = {
        {scalar(1.0), cplx(1, nan), "0", "0"},
        {scalar(nan), cplx(nan, 0), "0", "1"},
        {scalar(nan), cplx(nan, nan), "0", "0"},
        {cplx(1, nan), cplx(1, nan), "0", "1"},
        {cplx(nan, 1), cplx(1, nan), "0", "0"},
        {cplxf(nanf, 0), cplx(nan, 0), "0", "1"},
        {scalar(nan), cplxf(nanf, 0), "0", "1"},
        {scalar(1.0), cplx(1, -0.0), "1", "1"},
        {scalar(0.1), cplxf(0.1f, 0), "1", "1"},
        {scalar(-std::copysign(nan, 1.0)), scalar(nan), "0", "1"},
        {scalar(static_cast<char>(static_cast<unsigned char>(228))), scalar(static_cast<signed char>(-28)), "1", "1"},
        {scalar(static_cast<char>(static_cast<unsigned char>(228))), scalar(static_cast<unsigned char>(228)), "0", "0"},
        {scalar(std::numeric_limits<long>::min()), scalar(-9223372036854775808.0), "1", "1"},
        {scalar(static_cast<unsigned long>(-1)), scalar(static_cast<long>(-1)), "0", "0"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
        EXPECT_EQ(ask("isequal", {r.a, r.b}), r.isequal);
        EXPECT_EQ(ask("isequaln", {r.a, r.b}), r.isequaln);
        // Swapping the operands must not change the answer, whichever side holds the complex or
        // narrower class.
        EXPECT_EQ(ask("isequal", {r.b, r.a}), r.isequal);
        EXPECT_EQ(ask("isequaln", {r.b, r.a}), r.isequaln);
    }
}

value instant(double ms, const char* zone) {
    auto* d = new zelv::datetime(ms);
    // A null zone skips the call, which gives the tests a datetime with no time zone set.
    if (zone) d->set_timezone(zone);
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DATETIME, d));
}
value span(double ms) {
    auto* d = new zelv::duration(1, 1);
    d->data()[0] = ms;
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, d));
}
value calendar(int months, double seconds) {
    // Only the months and the seconds vary between cases; the other fields stay zero.
    auto* c = new zelv::calendar_duration(0, months, 0, 0, 0, seconds);
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_CALENDAR_DURATION, c));
}
value handle(zelv::fh_type kind, const char* text) {
    return std::make_shared<const za_obj>(za_obj(zelv::function_handle(kind, text)));
}
// Two columns [1;2] and [3;4] under the given names, in the given order.
value two_column_table(std::vector<std::string> names, bool swapped) {
    // The table takes pointers to non-const values, so constness is cast away from matrices
    // created here for this table.
    std::vector<zelv::table::value_ptr> cols{std::const_pointer_cast<za_obj>(mat<double>(2, 1, {1, 2})),
                                            std::const_pointer_cast<za_obj>(mat<double>(2, 1, {3, 4}))};
    // Only the data moves, not the names. With names y, x and swapped set, y holds [3;4] and x
    // holds [1;2], so each name keeps its data and just the column order differs.
    if (swapped) std::swap(cols[0], cols[1]);
    auto* t = new zelv::table(cols);
    t->col_names(names);
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_TABLE, t));
}

TEST(StructurePredicates, TimeKindsTablesAndHandles) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double t0 = 1612051200000.0;
    struct row {
        value a, b;
        const char *isequal, *isequaln;
    };
    // Zoned datetimes compare by instant, but one with a zone never equals one without. A NaN in
    // the seconds does not hide differing months. Tables must agree in column order as well as in
    // content, handles in kind as well as in text, and a duration of 5 differs from the number 5.
    const row rows[] = {
        {instant(t0, "Asia/Shanghai"), instant(t0, "Europe/Berlin"), "1", "1"},
        {instant(t0, "Asia/Shanghai"), instant(t0, nullptr), "0", "0"},
        {instant(t0, nullptr), instant(t0, nullptr), "1", "1"},
        {instant(t0, nullptr), instant(t0 + 1, nullptr), "0", "0"},
        {instant(nan, nullptr), instant(nan, nullptr), "0", "1"},
        {span(5), span(5), "1", "1"},
        {span(nan), span(nan), "0", "1"},
        {calendar(2, 1), calendar(2, 1), "1", "1"},
        {calendar(2, nan), calendar(2, nan), "0", "1"},
        {calendar(2, nan), calendar(3, nan), "0", "0"},
        {two_column_table({"x", "y"}, false), two_column_table({"x", "y"}, false), "1", "1"},
        {two_column_table({"x", "y"}, false), two_column_table({"y", "x"}, true), "0", "0"},
        {two_column_table({"x", "y"}, false), two_column_table({"x", "y"}, true), "0", "0"},
        {handle(zelv::fh_type(2), "sin"), handle(zelv::fh_type(2), "sin"), "1", "1"},
        {handle(zelv::fh_type(2), "sin"), handle(zelv::fh_type(1), "sin"), "0", "0"},
        {handle(zelv::fh_type(0), "@(x)x+1"), handle(zelv::fh_type(0), "@(x)x+2"), "0", "0"},
        {span(5), scalar(5.0), "0", "0"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
        EXPECT_EQ(ask("isequal", {r.a, r.b}), r.isequal);
        EXPECT_EQ(ask("isequaln", {r.a, r.b}), r.isequaln);
        EXPECT_EQ(ask("isequal", {r.b, r.a}), r.isequal);
    }
}

}  // namespace
}  // namespace arith_test
