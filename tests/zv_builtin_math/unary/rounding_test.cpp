// Rounding of durations to a time unit, storage shared by the builtins that return their input,
// the same results on serial and parallel loops, the two-input complex rows against a column
// and a row, and significant-digit rounding under a decimal-comma locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/duration.hpp>

#include "../arith_support.hpp"

namespace {

using namespace arith_test;
using zelv::matrix;
using zelv::internal::elementwise_execution;
using zelv::internal::elementwise_execution_scope;

// Durations hold their values in milliseconds, so these constants turn a count of units into
// stored values: 1.5 * second is 1500 and day is 24 * 3600000.
constexpr double second = 1000, minute = 60000, hour = 3600000, day = 86400000;

// Builds a 1xN duration from raw milliseconds. The expectation on the format is non-fatal, so a
// refused format is reported while the value is still returned, with its data already filled in.
value durations(std::vector<double> ms, const char* format = nullptr) {
    auto* d = new zelv::duration(std::vector<long>{1, static_cast<long>(ms.size())});
    for (std::size_t i = 0; i < ms.size(); ++i) d->data()(static_cast<long>(i)) = ms[i];
    if (format) {
        EXPECT_TRUE(d->set_format(format));
    }
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, d));
}

// Turns the outcome of a call into text, so that a refusal can be compared with EXPECT_EQ. A call
// that succeeds gives "no error", which makes a missing refusal show up as a readable mismatch.
std::string error_of(const char* name, std::vector<value> in) {
    try {
        call(name, in);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// The cases fix three rules. Halves go away from zero: -1500 ms rounds to -2000. The value is
// rounded as a multiple of the unit: 36 hours is 1.5 days and becomes 2 days, and 200 days is
// about 0.55 of a 365.2425-day year and becomes one whole year. Unit names may be shortened ("h",
// "s") or capitalised ("Days"), and with no unit the step is one second.
TEST(DurationRounding, ToTheUnit) {
    struct Case {
        const char* name;
        double in;
        const char* unit;  // nullptr: one input
        double expected;
    };
    const Case cases[] = {
        {"round", 1.5 * second, nullptr, 2 * second},
        {"round", -1.5 * second, nullptr, -2 * second},
        {"round", 1.499 * second, nullptr, 1 * second},
        {"floor", -0.5 * second, nullptr, -1 * second},
        {"ceil", 0.001 * second, nullptr, 1 * second},
        {"ceil", 61 * second, "minutes", 120 * second},
        {"floor", 119 * minute, "h", 1 * hour},
        {"round", 36 * hour, "Days", 2 * day},
        {"round", 200 * day, "years", 365.2425 * day},
        {"ceil", 2.2 * second, "s", 3 * second},
    };
    for (const Case& c : cases) {
        std::vector<value> in{durations({c.in})};
        in.reserve(2);
        if (c.unit) in.push_back(chars(c.unit));
        const auto r = call(c.name, in);
        // Fatal on purpose: the next line reads the payload as a duration, which makes sense only
        // for this type.
        ASSERT_EQ(r->type(), zelv::ZA_DURATION) << c.name;
        // The comparison allows four units in the last place, because scaling by a unit such as
        // 365.2425 days need not come out exact.
        EXPECT_DOUBLE_EQ(r->payload<zelv::duration>().data()(0), c.expected) << c.name << " " << c.in;
    }
}

TEST(DurationRounding, KeepsFormatSizeAndSpecialValues) {
    // NaN and -Inf have no nearest second and must come through unchanged, while 1400 ms beside
    // them still becomes 1000.
    const double inf = std::numeric_limits<double>::infinity();
    const value t = durations({1400, std::nan(""), -inf}, "mm:ss");
    const auto r = call("round", {t});
    const auto& d = r->payload<zelv::duration>();
    EXPECT_EQ(d.get_format(), "mm:ss");
    EXPECT_EQ(d.dim_vec(), (std::vector<long>{1, 3}));
    EXPECT_EQ(d.data()(0), 1000);
    EXPECT_TRUE(std::isnan(d.data()(1)));
    EXPECT_EQ(d.data()(2), -inf);
    // The input is left as it was.
    EXPECT_EQ(t->payload<zelv::duration>().data()(0), 1400);
}

TEST(DurationRounding, Refusals) {
    // One message covers a bad unit of whatever sort: empty text, an unsupported name, or a value
    // that is not text at all.
    const std::string unit_message = "UNIT 必须为 'seconds'、'minutes'、'hours'、'days'、'years'。";
    const value t = durations({1500});
    EXPECT_EQ(error_of("round", {t, chars("")}), unit_message);
    EXPECT_EQ(error_of("ceil", {t, chars("ms")}), unit_message);
    EXPECT_EQ(error_of("floor", {t, scalar(5.0)}), unit_message);
    // A valid name followed by extra characters is refused, so the match has to cover the whole
    // text and not just its start.
    EXPECT_EQ(error_of("round", {t, chars("seconds2")}), unit_message);
    // The unit here is valid, so the complaint can come only from the number of inputs.
    EXPECT_EQ(error_of("round", {t, chars("seconds"), scalar(1.0)}), "输入参数太多。");
    // fix has no duration form. The message stays the same with a unit added, so the type is what
    // gets reported, not the extra input.
    EXPECT_EQ(error_of("fix", {t}), "运算 'fix' 不支持输入类型为 duration 的变量。");
    EXPECT_EQ(error_of("fix", {t, chars("s")}), "运算 'fix' 不支持输入类型为 duration 的变量。");
}

// Integers are already whole and real, so these five builtins have nothing to compute and hand
// back the same payload. Comparing payload pointers proves that no copy was made, which comparing
// values could not.
TEST(Rounding, ReturnedInputsShareTheirStorage) {
    const value i16 = mat<short>(1, 3, {-4, 0, 9});
    const value u64 = mat<unsigned long>(1, 2, {1, 2});
    const value d = mat<double>(1, 2, {1.5, -2});
    for (const char* name : {"ceil", "floor", "fix", "round", "conj"}) {
        EXPECT_EQ(call(name, {i16})->payload_ptr(), i16->payload_ptr()) << name;
        EXPECT_EQ(call(name, {u64})->payload_ptr(), u64->payload_ptr()) << name;
    }
    // The double input is checked for conj alone, since 1.5 would be changed by the rounding
    // builtins.
    EXPECT_EQ(call("conj", {d})->payload_ptr(), d->payload_ptr());
}

// Values run in equal steps through zero, which sits at index n / 2: n = 1000 with step 0.25 gives
// -125 up to 124.75. Both signs, whole numbers, halves and quarters all occur, and each is exact
// even in single.
template <class T> value ramp(long n, double step, bool row = false) {
    auto* m = new matrix<T>(row ? std::vector<long>{1, n} : std::vector<long>{n, 1});
    for (long i = 0; i < n; ++i) (*m)[i] = static_cast<T>((i - n / 2) * step);
    return std::make_shared<const za_obj>(za_obj(zelv::matrix_elem_traits<T>::code, m));
}

TEST(Rounding, SerialAndParallelLoopsAgree) {
    const long n = 1000;
    const value inputs[] = {ramp<double>(n, 0.25), ramp<float>(n, 0.25f), ramp<std::complex<double>>(n, 0.5)};
    for (const char* name : {"ceil", "floor", "fix", "round", "sign", "angle", "conj", "complex"}) {
        for (const value& x : inputs) {
            // conj of a real input returns its storage, so there is no loop whose two modes could
            // differ.
            if (std::string(name) == "conj" && x->type() != zelv::ZA_COMPLEX_DOUBLE) continue;
            std::shared_ptr<za_obj> serial, parallel;
            {
                // The braces end the scope object's life right after the call, so the forced mode
                // does not reach the next one.
                elementwise_execution_scope scope(elementwise_execution::serial);
                serial = call(name, {x});
            }
            {
                elementwise_execution_scope scope(elementwise_execution::parallel);
                parallel = call(name, {x});
            }
            ASSERT_EQ(serial->type(), parallel->type()) << name;
            EXPECT_EQ(text(*serial), text(*parallel)) << name;
        }
    }
}

TEST(ComplexPairs, ColumnAgainstRowInEveryClassPair) {
    // A 40x1 column against a 1x70 row crosses the 32x32 tiles at both edges.
    const long rows = 40, cols = 70;
    // The column runs from -20 to 19 and the rows from -17.5 to 17, all exact in single, which is
    // why the comparisons below can ask for equality.
    const value column = ramp<double>(rows, 1.0);
    const value row_single = ramp<float>(cols, 0.5f, true);
    const value row_double = ramp<double>(cols, 0.5, true);
    for (bool single : {false, true}) {
        // One single input is enough to make the result single, even though the column is double.
        const auto z = call("complex", {column, single ? row_single : row_double});
        ASSERT_EQ(z->type(), single ? zelv::ZA_COMPLEX_SINGLE : zelv::ZA_COMPLEX_DOUBLE);
        ASSERT_EQ(dims_text(*z), "40x70");
        for (long c = 0; c < cols; ++c)
            for (long r = 0; r < rows; ++r) {
                // The expected parts are worked out from the ramp formula. Storage is by columns,
                // so element (0, 1) is at index 40 and must be -20 - 17i.
                const double re = double(r - rows / 2), im = (c - cols / 2) * 0.5;
                if (single) {
                    const auto& m = z->payload<matrix<std::complex<float>>>();
                    ASSERT_EQ(m(r + c * rows), std::complex<float>(float(re), float(im))) << r << "," << c;
                } else {
                    const auto& m = z->payload<matrix<std::complex<double>>>();
                    ASSERT_EQ(m(r + c * rows), std::complex<double>(re, im)) << r << "," << c;
                }
            }
    }
    // Char bytes are signed in both places; logical is 0 or 1.
    const char bytes[] = {'\xff', 'a', 0};
    // The zero byte ends the text, leaving two characters, and the scalar true is paired with
    // both. The byte 0xff reads as -1, where an unsigned reading would give 255.
    const auto w = call("complex", {chars(bytes), scalar(true)});
    EXPECT_EQ(text(*w), "(-1,1) (97,1)");
}

// A decimal-comma process locale must not change the digits: the text is written and read
// back locale-independently. The locale is built for the test when the machine has its sources.
TEST(SignificantRounding, DecimalCommaLocale) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("zv_locale_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string build = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    // localedef can return a non-zero status for mere warnings after writing the locale, so the
    // test gives up only if the output is absent as well.
    if (std::system(build.c_str()) != 0 && !fs::exists(dir / "de_DE.UTF-8")) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no de_DE locale can be built here";
    }
    ::setenv("LOCPATH", dir.c_str(), 1);
    // LOCPATH has to be set before this call, because setlocale is what searches it.
    const bool set = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    const bool comma = set && std::string(std::localeconv()->decimal_point) == ",";
    std::shared_ptr<za_obj> r, s;
    // Only the calls run under the comma locale. Their results are kept and checked after the
    // locale, the variable and the directory are put back, so the skip below leaves nothing
    // behind.
    if (comma) {
        r = call("round", {scalar(3.14159265358979), scalar(3.0), chars("significant")});
        s = call("round", {scalar(-0.125f), scalar(2.0), chars("significant")});
    }
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
    fs::remove_all(dir);
    if (!comma) GTEST_SKIP() << "the de_DE locale did not load";
    EXPECT_EQ(r->payload<matrix<double>>()(0), 3.14);
    // 0.125 is exact in binary, so this is a true tie at two digits, and it goes away from zero to
    // -0.13.
    EXPECT_EQ(s->payload<matrix<float>>()(0), -0.13f);
}

}  // namespace
