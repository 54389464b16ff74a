// Conversions of values to native numbers, truth values, int32 arrays and text.
#include <cmath>
#include <complex>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

using namespace zelv;

namespace {

const char* const k_int = "该 za_obj 对象不是合法的整数类型。";
const char* const k_double = "该 za_obj 对象不能转化为双精度标量。";
const char* const k_bool = "该 za_obj 对象不能转化为 bool 标量。";
const char* const k_int_mat = "该 za_obj 对象不是合法的整数类型";
const char* const k_string = "该 za_obj 对象不能转化为 string";

template <class F> std::string message_of(F f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "(no exception)";
}

const double k_nan = std::numeric_limits<double>::quiet_NaN();
const double k_inf = std::numeric_limits<double>::infinity();

za_obj row(std::initializer_list<double> v) { return *za_obj::make_matrix<double>(1, static_cast<long>(v.size()), v); }

}  // namespace

TEST(Conversion, AsInt) {
    struct Case { za_obj value; long want; };
    const Case ok[] = {{za_obj(3.0), 3},
                       {za_obj(-2.0), -2},
                       {za_obj(static_cast<unsigned char>(200)), 200},
                       {za_obj(true), 1},
                       {za_obj(4.0f), 4},
                       {za_obj(static_cast<long>(-7)), -7},
                       {za_obj(static_cast<int>(ZA_SPARSE_DOUBLE), new sparse_matrix<double>(1, 1, 0)), 0}};
    for (const auto& c : ok) EXPECT_EQ(c.value.as_int(), c.want);

    // Non-integral, non-finite and out-of-range values never become another index.
    const za_obj bad[] = {za_obj(2.5), za_obj(k_nan), za_obj(k_inf), za_obj(-k_inf), za_obj(9.3e18),
                          za_obj(std::numeric_limits<unsigned long>::max()), row({1, 2}), za_obj('c'),
                          za_obj(std::complex<double>(1, 0)), za_obj("7")};
    for (const auto& b : bad) EXPECT_EQ(message_of([&] { b.as_int(); }), k_int) << b.brief_type_str();
    EXPECT_EQ(za_obj(-9223372036854775808.0).as_int(), std::numeric_limits<long>::min());
}

TEST(Conversion, AsDouble) {
    struct Case { za_obj value; double want; };
    const Case ok[] = {{za_obj(std::complex<double>(3, 0)), 3.0},
                       {za_obj(static_cast<short>(-4)), -4.0},
                       {za_obj(false), 0.0},
                       {za_obj(std::complex<float>(1.5f, 0)), 1.5}};
    for (const auto& c : ok) EXPECT_EQ(c.value.as_double(), c.want);
    za_obj page(static_cast<int>(ZA_DOUBLE), new matrix<double>({1, 1, 1}));
    EXPECT_EQ(page.as_double(), 0.0);
    const za_obj bad[] = {za_obj(std::complex<double>(3, 1)), za_obj(std::complex<double>(3, k_nan)), za_obj('c'),
                          row({1, 2})};
    for (const auto& b : bad) EXPECT_EQ(message_of([&] { b.as_double(); }), k_double);
}

TEST(Conversion, AsBool) {
    struct Case { za_obj value; bool want; };
    const Case ok[] = {{za_obj(k_nan), true}, {za_obj(-0.0), false}, {za_obj(static_cast<signed char>(-1)), true},
                       {za_obj(true), true}};
    for (const auto& c : ok) EXPECT_EQ(c.value.as_bool(), c.want);
    const za_obj bad[] = {za_obj(std::complex<double>(1, 0)), za_obj('a'), row({1, 0})};
    for (const auto& b : bad) EXPECT_EQ(message_of([&] { b.as_bool(); }), k_bool);
}

TEST(Conversion, AsIntMat) {
    za_obj i32(static_cast<int>(ZA_INT32), new matrix<int>(1, 2));
    const long before = i32.payload_use_count();
    za_obj same = i32.as_int_mat();
    EXPECT_EQ(i32.payload_use_count(), before + 1);

    za_obj d = row({1, -2, 3});
    za_obj r = d.as_int_mat();
    EXPECT_EQ(r.type(), ZA_INT32);
    const auto& m = r.payload<matrix<int>>();
    EXPECT_EQ(m.dim_vec(), (std::vector<long>{1, 3}));
    EXPECT_EQ(m[1], -2);
    EXPECT_EQ(za_obj(static_cast<unsigned short>(65535)).as_int_mat().payload<matrix<int>>()[0], 65535);

    const za_obj bad[] = {row({1, 2.5}),
                          za_obj(k_inf),
                          za_obj(k_nan),
                          za_obj(3e9),
                          za_obj(static_cast<unsigned int>(4294967295u)),
                          za_obj(static_cast<long>(4294967301L)),
                          za_obj(true),
                          za_obj('a')};
    for (const auto& b : bad) EXPECT_EQ(message_of([&] { b.as_int_mat(); }), k_int_mat) << b.brief_type_str();
}

TEST(Conversion, AsStringAndShapeTests) {
    EXPECT_EQ(za_obj(static_cast<int>(ZA_CHAR), new matrix<char>(0, 3)).as_string(), "");
    EXPECT_EQ(za_obj("abc").as_string(), "abc");
    EXPECT_EQ(za_obj("abc", ZA_CHAR).as_string(), "abc");
    const za_obj bad[] = {za_obj(static_cast<int>(ZA_CHAR), new matrix<char>(2, 3)),
                          za_obj(std::vector<std::string>{"a", "b"}, 1, 2), za_obj(1.0)};
    for (const auto& b : bad) EXPECT_EQ(message_of([&] { b.as_string(); }), k_string);

    struct Case { std::vector<long> dims; bool want; };
    const Case shapes[] = {{{0, 0}, true}, {{0, 5}, true}, {{3, 0}, true}, {{1, 4}, true},
                           {{3, 1}, false}, {{1, 1, 2}, false}};
    for (const auto& c : shapes)
        EXPECT_EQ(za_obj(static_cast<int>(ZA_CHAR), new matrix<char>(c.dims)).is_char_vector(), c.want);

    EXPECT_TRUE(za_obj(static_cast<int>(ZA_CELL), nullptr).is_cell_of_char_vector());
    std::vector<std::shared_ptr<za_obj>> mixed{std::make_shared<za_obj>("ab", ZA_CHAR), std::make_shared<za_obj>(1.0)};
    EXPECT_FALSE(za_obj(static_cast<int>(ZA_CELL), new cell_array(mixed, false)).is_cell_of_char_vector());
    mixed.pop_back();
    EXPECT_TRUE(za_obj(static_cast<int>(ZA_CELL), new cell_array(mixed, false)).is_cell_of_char_vector());
    EXPECT_FALSE(za_obj("ab", ZA_CHAR).is_cell_of_char_vector());
}
