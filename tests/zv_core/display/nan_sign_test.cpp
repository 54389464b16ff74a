// A NaN displays the same whatever its sign bit (0/0 sets it on common hardware).
#include "display_fixture.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace zv_test;
using zelv::internal::obj2str;
using zelv::internal::obj2str_one_line;

namespace {

using cd = std::complex<double>;
using cf = std::complex<float>;

const double plain_nan = std::numeric_limits<double>::quiet_NaN();
// copysign changes nothing but the sign bit, so this value and plain_nan are both NaN and any
// difference between their texts comes from that bit.
const double signed_nan = std::copysign(plain_nan, -1.0);

// Puts the element into a 1x1 cell, so the NaN has to pass through the display of a nested value
// rather than that of a plain matrix.
za_obj cell_with(za_obj element) {
    auto* c = new zelv::cell_array(1, 1);
    c->data().data()[0] = std::make_shared<za_obj>(std::move(element));
    return za_obj(zelv::ZA_CELL, c);
}

za_obj struct_with(za_obj field) {
    auto* s = new zelv::structure(1, 1);
    (*s->create_field_table("a"))(0) = std::make_shared<za_obj>(std::move(field));
    return za_obj(zelv::ZA_STRUCT, s);
}

za_obj table_with(za_obj column) {
    auto* t = new zelv::table(std::vector<zelv::table::value_ptr>{std::make_shared<za_obj>(std::move(column))});
    return za_obj(zelv::ZA_TABLE, t);
}

za_obj sparse_with(double v) {
    // A triplet reads value, column, row, and the matrix takes its rows before its columns. The
    // result is 1x2, with v in the first column and 1 in the second.
    std::vector<zelv::triplet<double>> t{{v, 0, 0}, {1.0, 1, 0}};
    return za_obj(zelv::ZA_SPARSE_DOUBLE, new zelv::sparse_matrix<double>(t, 1, 2));
}

// make builds the same value from whichever NaN it is given, so one entry yields two objects that
// differ in the sign bit alone.
struct Case {
    const char* what;
    std::function<za_obj(double)> make;
    int mode;
};

const Case cases[] = {
    {"double scalar", [](double n) { return za_obj(n); }, zelv::fmt_short},
    {"double row", [](double n) { return row<double>({1, n, -1}); }, zelv::fmt_short},
    {"double long", [](double n) { return za_obj(n); }, zelv::fmt_long},
    {"double shortE", [](double n) { return row<double>({n, 2}); }, zelv::fmt_short_e},
    {"double shortG", [](double n) { return row<double>({n, 2}); }, zelv::fmt_short_g},
    {"double bank", [](double n) { return za_obj(n); }, zelv::fmt_bank},
    {"single", [](double n) { return row<float>({float(n), 1.5f}); }, zelv::fmt_short},
    {"complex real part", [](double n) { return za_obj(cd(n, 1)); }, zelv::fmt_short},
    {"complex imaginary part", [](double n) { return row<cd>({cd(1, n), cd(2, -1)}); }, zelv::fmt_short},
    {"complex single", [](double n) { return za_obj(cf(float(n), float(n))); }, zelv::fmt_long},
    {"sparse", [](double n) { return sparse_with(n); }, zelv::fmt_short},
    {"cell element", [](double n) { return cell_with(row<double>({1, n})); }, zelv::fmt_short},
    {"struct field", [](double n) { return struct_with(za_obj(n)); }, zelv::fmt_short},
    {"table variable", [](double n) { return table_with(array<double>({2, 1}, {n, 1})); }, zelv::fmt_short},
};

TEST(NanSign, SignBitNeverShows) {
    // Without a set sign bit the loop would compare two equal inputs and pass without testing
    // anything, so the test stops here.
    ASSERT_TRUE(std::signbit(signed_nan));
    for (const Case& c : cases) {
        format_scope scope(c.mode, compact);
        const std::string shown = obj2str(c.make(signed_nan), 80);
        // Equality alone would also hold if both signs were shown with a minus, hence the two
        // searches below for either spelling.
        EXPECT_EQ(shown, obj2str(c.make(plain_nan), 80)) << c.what;
        EXPECT_EQ(shown.find("-nan"), std::string::npos) << c.what << "\n" << shown;
        EXPECT_EQ(shown.find("-NaN"), std::string::npos) << c.what << "\n" << shown;
    }
}

TEST(NanSign, OneLineTexts) {
    format_scope scope(zelv::fmt_short, compact);
    EXPECT_EQ(obj2str_one_line(row<double>({signed_nan, 1})), "[nan 1]");
    EXPECT_EQ(obj2str_one_line(za_obj(signed_nan)), "nan");
    // Both parts have the sign bit set, yet the imaginary one is joined with a plus. The spaces
    // after the plus belong to the expected text.
    EXPECT_EQ(obj2str_one_line(za_obj(cd(signed_nan, signed_nan))), "nan +    nani");
}

}  // namespace
