// clausen, dawson, dilog (real and complex), debye and the Wigner coefficients: values against
// references computed to 40 digits, the complex path's types and shapes, and the checks.
#include <cmath>
#include <complex>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "sf_entries.hpp"
#include "sf_test_values.hpp"

namespace {

using namespace sf_test;

// The equality test comes first so that an exact 0 against 0 does not become 0 / 0. A nonzero
// result against 0 gives infinity, and a NaN stays NaN, so both fail an EXPECT_LT.
double relative(double got, double want) {
    if (got == want) return 0;
    return std::fabs(got - want) / std::fabs(want);
}

// Reads the first element as single or double according to the result's type. Widening a float to
// double is exact, so callers can compare single results with ==.
double value_of(entry fn, inputs in) {
    outputs out{std::make_shared<za_obj>()};
    fn(in, out);
    return out[0]->type() == zelv::ZA_SINGLE ? out[0]->payload<matrix<float>>().data()[0]
                                             : out[0]->payload<matrix<double>>().data()[0];
}

TEST(SfOneArgument, ValuesAgreeWithTheReferences) {
    // x, Cl2(x), Dawson F(x)
    const struct {
        // The negative x covers the odd symmetry that both functions have.
        double x, clausen, dawson;
    } cases[] = {
        {0.5, 0.84831187770367922, 0.42443638350202229},   {1.0, 1.0139591323607684, 0.5380795069127684},
        {2.0, 0.72714605086327921, 0.30134038892379195},   {-3.0, -0.098026209391301425, -0.1782710306105583},
        {10.0, -0.3907164760868021, 0.050253847187598531},
    };
    for (const auto& c : cases) {
        EXPECT_LT(relative(value_of(zelv::proto_clausen_zelv, {scalar(c.x)}), c.clausen), 1e-14) << c.x;
        EXPECT_LT(relative(value_of(zelv::proto_dawson_zelv, {scalar(c.x)}), c.dawson), 1e-14) << c.x;
    }
    // The real dilog of x > 1 is the real part.
    const struct {
        // Some entries have closed forms: pi^2/6 at x = 1, and pi^2/4 at x = 2, where the function
        // also has an imaginary part that the real builtin drops.
        double x, dilog;
    } dilogs[] = {{-2.0, -1.4367463668836808}, {0.5, 0.58224052646501245}, {0.99, 1.5886254480763753},
                  {1.0, 1.6449340668482264},   {2.0, 2.4674011002723395},  {10.0, 0.53630128735786275}};
    for (const auto& c : dilogs) EXPECT_LT(relative(value_of(zelv::proto_dilog_zelv, {scalar(c.x)}), c.dilog), 1e-14) << c.x;
    // GSL's series gives 0 for NaN.
    EXPECT_TRUE(std::isnan(value_of(zelv::proto_dilog_zelv, {scalar(std::nan(""))})));
    // A NaN in the middle of a row stays in its own place. The neighbours still get -pi^2/12 for x
    // = -1 and 0 for x = 0.
    EXPECT_EQ(outcome(zelv::proto_dilog_zelv, {row<double>({-1, std::nan(""), 0})}),
              "double 1x3: -0.8224670334241132 nan 0");
}

TEST(SfOneArgument, ComplexDilogInDoubleFromBothComplexTypes) {
    // The first row lies on the branch cut x > 1: its real part is the value the real builtin
    // gives for 2, and its imaginary part is -pi * ln 2 = -2.1776.
    const struct {
        std::complex<double> z, want;
    } cases[] = {
        {{2, 0}, {2.4674011002723395, -2.1775860903036022}},
        {{0.3, 0.4}, {0.26659686674274041, 0.461362891819109}},
        {{-1, 2}, {-1.1345706035900629, 1.2510583917482343}},
        {{0, -1.5}, {-0.39270711221755172, -1.2749694484943801}},
    };
    std::vector<std::complex<double>> zs;
    std::vector<std::complex<float>> zf;
    // The same points narrowed to single. 0.3 and 0.4 change in the rounding, the other
    // coordinates are exact in float.
    for (const auto& c : cases) zs.push_back(c.z), zf.push_back(std::complex<float>(c.z));
    for (const value& in : {array<std::complex<double>>({2, 2}, zs), array<std::complex<float>>({2, 2}, zf)}) {
        outputs out{std::make_shared<za_obj>()};
        inputs args{in};
        zelv::proto_dilog_zelv(args, out);
        // Required for both inputs, so a complex single input is widened and not answered in its
        // own type.
        ASSERT_EQ(out[0]->type(), zelv::ZA_COMPLEX_DOUBLE);
        const auto& r = out[0]->payload<matrix<std::complex<double>>>();
        EXPECT_EQ(r.dim_vec(), (std::vector<long>{2, 2}));
        // The single input is itself off by float rounding, so its result can match the reference
        // only to about 1e-6, even though it is computed in double.
        const double tolerance = in->type() == zelv::ZA_COMPLEX_DOUBLE ? 1e-14 : 1e-6;
        for (std::size_t i = 0; i < 4; ++i) {
            // Error as a distance in the complex plane, relative to the size of the expected
            // value. The real and the imaginary part are not judged separately.
            EXPECT_LT(std::abs(r.data()[i] - cases[i].want), tolerance * std::abs(cases[i].want)) << cases[i].z;
        }
    }
    outputs out{std::make_shared<za_obj>()};
    // An empty complex single input follows the same rules: the type becomes complex double and
    // 0x3 becomes 0x0.
    inputs empty{array<std::complex<float>>({0, 3})};
    zelv::proto_dilog_zelv(empty, out);
    EXPECT_EQ(out[0]->type(), zelv::ZA_COMPLEX_DOUBLE);
    EXPECT_EQ(out[0]->payload<matrix<std::complex<double>>>().dim_vec(), (std::vector<long>{0, 0}));
    // clausen and dawson refuse the complex type that dilog accepts. dilog is refused here for the
    // two outputs asked for, not for its argument.
    const value complex_one = scalar(std::complex<double>(1, 1));
    EXPECT_EQ(outcome(zelv::proto_clausen_zelv, {complex_one}), "error: 参数类型不支持！");
    EXPECT_EQ(outcome(zelv::proto_dawson_zelv, {complex_one}), "error: 参数类型不支持！");
    EXPECT_EQ(outcome(zelv::proto_dilog_zelv, {complex_one}, 2), "error: 请检查参数类型和个数！");
}

TEST(SfDebye, EveryOrderAgreesWithTheReferences) {
    // n, x, D_n(x)
    const struct {
        int n;
        double x, d;
    } cases[] = {
        {1, 0.5, 0.88192715679060552}, {1, 3.0, 0.48043521957304286}, {2, 0.5, 0.8437211933472536},
        {2, 3.0, 0.34261396060786353}, {3, 0.5, 0.82496296897623367}, {3, 3.0, 0.28357982814342247},
        {4, 0.5, 0.81384569172034038}, {4, 3.0, 0.25187863642883312}, {5, 0.5, 0.80649962736718461},
        {5, 3.0, 0.23242817292101176}, {6, 0.5, 0.80128745935440548}, {6, 3.0, 0.21939925252572459},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // The order is given as a double here, then as int and long, which must agree exactly, so
        // the order's integer type has no influence on the value.
        EXPECT_LT(relative(value_of(zelv::proto_debye_zelv, {scalar(static_cast<double>(c.n)), scalar(c.x)}), c.d), 1e-14);
        EXPECT_EQ(value_of(zelv::proto_debye_zelv, {scalar(c.n), scalar(c.x)}),
                  value_of(zelv::proto_debye_zelv, {scalar(static_cast<long>(c.n)), scalar(c.x)}));
        // A float order makes the result single even though x is double. The value must be the
        // double result rounded to float, which shows that the evaluation itself was not done in
        // single.
        EXPECT_EQ(value_of(zelv::proto_debye_zelv, {scalar(static_cast<float>(c.n)), scalar(c.x)}),
                  static_cast<float>(value_of(zelv::proto_debye_zelv, {scalar(c.n), scalar(c.x)})));
    }
}

TEST(SfDebye, TheOrderIsOneValueFromOneToSixTestedFirst) {
    const std::string refused = "error: 请检查输入参数！";
    // Order 7 with an empty X is refused, so the order is judged before the empty result is
    // returned. 2.5 is refused and not truncated, and an order with two elements is refused even
    // when X has the same shape. D_n(0) = 1 gives the plain ones, and a row containing -1 fails as
    // a whole with the text of its order's GSL call.
    const struct {
        inputs in;
        std::string expected;
    } cases[] = {
        {{scalar(7.0), array<double>({0, 0})}, refused},
        {{scalar(2.5), scalar(1.0)}, refused},
        {{scalar(0.0), scalar(1.0)}, refused},
        {{scalar(std::nan("")), scalar(1.0)}, refused},
        {{row<double>({1, 2}), row<double>({1, 2})}, refused},
        {{array<double>({0, 0}), scalar(1.0)}, refused},
        {{scalar(2.0), array<double>({0, 0})}, "double 0x0:"},
        {{scalar(2.0), array<double>({3, 0})}, "double 0x0:"},
        {{scalar(2), array<float>({1, 3}, {0, 0, 0})}, "single 1x3: 1 1 1"},
        {{scalar(2.0f), row<double>({0, 0})}, "single 1x2: 1 1"},
        {{scalar(2), array<long>({2, 1}, {0, 0})}, "double 2x1: 1 1"},
        {{scalar(1.0), row<double>({0.5, -1, 2})}, "error: gsl_sf_debye_1_e(x, &result)"},
        {{scalar(6.0), scalar(-1.0)}, "error: gsl_sf_debye_6_e(x, &result)"},
        {{scalar(std::int8_t{1}), scalar(1.0)}, "error: 参数类型不支持！"},
        {{scalar(1.0), scalar(true)}, "error: 参数类型不支持！"},
        {{scalar(1.0)}, "error: 请检查参数类型和个数！"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome(zelv::proto_debye_zelv, c.in), c.expected);
    EXPECT_EQ(outcome(zelv::proto_debye_zelv, {scalar(1.0), scalar(1.0)}, 2), "error: 请检查参数类型和个数！");
}

TEST(SfWigner, CoefficientsAndChecksInTheirOrder) {
    const auto i32 = [](int v) { return scalar(v); };
    // NaN marks the rows that expect an error text instead of a number. It has to be recognised
    // with isnan, because it compares unequal to itself.
    const double none = std::nan("");
    // The arguments are twice the spins and projections: 2 means j = 1 and 1 means j = 1/2. The
    // triangle row couples 1, 1 and 3, and 3 > 1 + 1, so the coefficient is 0. In the projections
    // row the sum of the projections is not 0, which also gives 0 and no error.
    const struct {
        const char* label;
        entry fn;
        inputs in;
        double want;           // a value, or none for the outcome below
        std::string expected;
    } cases[] = {
        {"3j", zelv::proto_wigner_3j_zelv, {i32(2), i32(2), i32(0), i32(0), i32(0), i32(0)}, -1 / std::sqrt(3.0), ""},
        {"3j 1/sqrt(6)", zelv::proto_wigner_3j_zelv, {i32(1), i32(1), i32(2), i32(1), i32(-1), i32(0)},
         1 / std::sqrt(6.0), ""},
        {"3j triangle", zelv::proto_wigner_3j_zelv, {i32(2), i32(2), i32(6), i32(0), i32(0), i32(0)}, 0, ""},
        {"3j projections", zelv::proto_wigner_3j_zelv, {i32(2), i32(2), i32(2), i32(2), i32(0), i32(0)}, 0, ""},
        {"3j first element of a row", zelv::proto_wigner_3j_zelv,
         {row<int>({2, 4}), i32(2), i32(0), i32(0), i32(0), i32(0)}, -1 / std::sqrt(3.0), ""},
        {"3j negative ja", zelv::proto_wigner_3j_zelv, {i32(-2), i32(2), i32(0), i32(0), i32(0), i32(0)}, none,
         "error: gsl_sf_coupling_3j_e(two_ja, two_jb, two_jc, two_ma, two_mb, two_mc, &result)"},
        {"3j double ja", zelv::proto_wigner_3j_zelv, {scalar(2.0), i32(2), i32(0), i32(0), i32(0), i32(0)}, none,
         "error: 参数ja只能为int32!"},
        {"3j int16 mc", zelv::proto_wigner_3j_zelv, {i32(2), i32(2), i32(0), i32(0), i32(0), scalar(short{0})}, none,
         "error: 参数mc只能为int32!"},
        {"3j five", zelv::proto_wigner_3j_zelv, {i32(2), i32(2), i32(0), i32(0), i32(0)}, none,
         "error: 输入参数个数不正确！"},
        {"3j empty", zelv::proto_wigner_3j_zelv, {i32(2), i32(2), array<int>({0, 1}), i32(0), i32(0), i32(0)}, none,
         "error: 矩阵不能为空!"},
        {"6j", zelv::proto_wigner_6j_zelv, {i32(2), i32(2), i32(2), i32(2), i32(2), i32(2)}, 1 / 6.0, ""},
        {"6j double jf", zelv::proto_wigner_6j_zelv, {i32(2), i32(2), i32(2), i32(2), i32(2), scalar(2.0)}, none,
         "error: 参数jf只能为int32!"},
        {"9j", zelv::proto_wigner_9j_zelv, {i32(2), i32(2), i32(0), i32(2), i32(2), i32(0), i32(0), i32(0), i32(0)},
         1 / 3.0, ""},
        {"9j zeros", zelv::proto_wigner_9j_zelv,
         {i32(0), i32(0), i32(0), i32(0), i32(0), i32(0), i32(0), i32(0), i32(0)}, 1, ""},
        {"9j double ji", zelv::proto_wigner_9j_zelv,
         {i32(2), i32(2), i32(0), i32(2), i32(2), i32(0), i32(0), i32(0), scalar(0.0)}, none,
         "error: 参数ji只能为int32!"},
        {"9j eight", zelv::proto_wigner_9j_zelv, {i32(2), i32(2), i32(0), i32(2), i32(2), i32(0), i32(0), i32(0)},
         none, "error: 输入参数个数不正确！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Error rows compare the whole outcome text; the others go through value_of, where an
        // exception would fail the test.
        if (std::isnan(c.want)) EXPECT_EQ(outcome(c.fn, c.in), c.expected);
        else EXPECT_NEAR(value_of(c.fn, c.in), c.want, 1e-15);
    }
    // The types are checked before the outputs; after a GSL failure the next call succeeds.
    const inputs doubles{scalar(2.0), i32(2), i32(0), i32(0), i32(0), i32(0)};
    EXPECT_EQ(outcome(zelv::proto_wigner_3j_zelv, doubles, 2), "error: 参数ja只能为int32!");
    EXPECT_EQ(outcome(zelv::proto_wigner_3j_zelv, {i32(2), i32(2), i32(0), i32(0), i32(0), i32(0)}, 2),
              "error: 输出参数个数不正确 !");
    // This failing call has to come directly before the valid one below: together they show that
    // an error raised by GSL does not carry over into the next call.
    EXPECT_EQ(outcome(zelv::proto_wigner_6j_zelv, {i32(-2), i32(2), i32(2), i32(2), i32(2), i32(2)}),
              "error: gsl_sf_coupling_6j_e(two_ja, two_jb, two_jc, two_jd, two_je, two_jf, &result)");
    EXPECT_EQ(outcome(zelv::proto_wigner_6j_zelv, {i32(2), i32(2), i32(2), i32(2), i32(2), i32(2)}),
              "double 1x1: 0.16666666666666666");
}

}  // namespace
