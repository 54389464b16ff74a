// Values of J, Y, I0 and the Hankel functions against references computed independently: closed
// forms of the half-integer orders, the Wronskian of J and Y, and I0 summed to 400 digits.
#include <cmath>
#include <complex>
#include <limits>

#include <gtest/gtest.h>

#include <gsl/gsl_sf_bessel.h>

#include "bessel_jy.hpp"
#include "sf_entries.hpp"
#include "sf_test_values.hpp"

namespace {

using namespace sf_test;
using namespace zelv::sf;

constexpr double eps = std::numeric_limits<double>::epsilon();

double ulp(double v) { return std::nextafter(std::fabs(v), INFINITY) - std::fabs(v); }

double envelope(double x) { return std::sqrt(2.0 / M_PI) / std::sqrt(x); }

// J and Y of orders +-1/2, +-3/2 and 5/2 in closed form, from sin and cos of the maths library.
double half_order(bool y, double nu, double x) {
    const double s = std::sin(x), c = std::cos(x), e = envelope(x);
    // Y(n + 1/2) = (-1)^(n+1) J(-n - 1/2).
    if (y) return nu == 0.5 ? -half_order(false, -0.5, x) : nu == -0.5 ? half_order(false, 0.5, x)
                : nu == 1.5 ? half_order(false, -1.5, x) : -half_order(false, 1.5, x);
    if (nu == 0.5) return e * s;
    if (nu == -0.5) return e * c;
    if (nu == 1.5) return e * (s / x - c);
    if (nu == -1.5) return -e * (c / x + s);
    return e * ((3.0 / (x * x) - 1.0) * s - 3.0 / x * c);  // 5/2
}

const double large_arguments[] = {100.0, 150.0, 1e3, 1e4, 1e6, 1e8, 1e10, 1e12, 1e14, 1e15,
                                  1e16, 3e17, 1e20, 1e50, 1e100, 1e200, 1e300, 1.7e308};

// Far out GSL's J, and its Y of a negative order, drift (J(0, 1e16) comes out as -5.0e-9, where
// it is 8.66e-10).
TEST(SfBesselJY, LargeArgumentsWithinUlpsOfTheEnvelope) {
    SfErrorState& state = get_sf_error_state();
    for (double nu : {0.5, -0.5, 1.5, -1.5, 2.5}) {
        for (double x : large_arguments) {
            if (x < 100.0 * nu * nu) continue;
            SCOPED_TRACE(testing::Message() << "nu " << nu << " x " << x);
            const double tolerance = 4 * eps * envelope(x);
            EXPECT_LE(std::fabs(guarded_bessel_jnu(state, nu, x) - half_order(false, nu, x)), tolerance);
            if (nu != 2.5) {
                EXPECT_LE(std::fabs(guarded_bessel_ynu(state, nu, x) - half_order(true, nu, x)), tolerance);
            }
        }
    }
}

// J(nu+1) Y(nu) - J(nu) Y(nu+1) = 2/(pi x), with Y of a non-negative order from GSL, which
// stays accurate there: checks J's phase for any order, on both sides of the point where J
// leaves GSL.
TEST(SfBesselJY, WronskianWithGslY) {
    SfErrorState& state = get_sf_error_state();
    for (double nu : {0.0, 0.3, 1.0, 7.25}) {
        for (double x : {30.0, 99.0, 101.0, 1e3, 1e5, 1e9, 1e13, 1e16, 1e40, 1e150}) {
            if (x < 20.0 * std::max(1.0, (nu + 1) * (nu + 1))) continue;
            SCOPED_TRACE(testing::Message() << "nu " << nu << " x " << x);
            const double w = guarded_bessel_jnu(state, nu + 1, x) * gsl_sf_bessel_Ynu(nu, x) -
                             guarded_bessel_jnu(state, nu, x) * gsl_sf_bessel_Ynu(nu + 1, x);
            const double expected = 2.0 / (M_PI * x);
            EXPECT_LE(std::fabs(w - expected), 8 * eps * expected);
        }
    }
}

// J and Y by Hankel's expansion in 420-digit decimal arithmetic, its truncation error about
// exp(-2x); the phase reduced with pi to the same precision.
struct jy_case {
    double nu, x, j, y;
};
const jy_case jy_cases[] = {
    {0, 101, 0.075421398200297335, -0.024793175113689947},
    {0.3, 101, 0.055970306647769634, -0.056306672898475185},
    {-2.75, 1e5, 0.0023640659025547434, 0.00088169730314971461},
    {-2.75, 1e9, -1.4261289244819198e-05, -2.0814307613831059e-05},
    {7.25, 6000, 0.010290263190345404, -0.00046244562791282186},
    {0, 1e10, 2.1755917502468918e-06, -7.676508175792937e-06},
    {0, 1e16, 8.6614276809216768e-10, 7.9316942668032647e-09},
    {0.5, 1e15, 2.1655359972129043e-08, 1.2948558099073909e-08},
    {1, 1e22, -7.759951744073064e-12, 1.8561051065108217e-12},
    {-0.3, 1e100, 6.0786155902783678e-51, -5.1684049514703183e-51},
    {1, 1e300, -1.3681360450342481e-151, 7.8606730627240931e-151},
};

// GSL's own values are tens of ulps off at x = 101 already, for Y as for J.
TEST(SfBesselJY, DecimalReferences) {
    SfErrorState& state = get_sf_error_state();
    for (const jy_case& c : jy_cases) {
        SCOPED_TRACE(testing::Message() << "nu " << c.nu << " x " << c.x);
        const double tolerance = 4 * eps * envelope(c.x);
        EXPECT_LE(std::fabs(guarded_bessel_jnu(state, c.nu, c.x) - c.j), tolerance);
        EXPECT_LE(std::fabs(guarded_bessel_ynu(state, c.nu, c.x) - c.y), tolerance);
    }
}

TEST(SfBesselJY, HankelPartsAreJAndY) {
    // besselh(0.5, x) = sqrt(2/(pi x)) (sin x - i cos x), near and far; the second kind conjugates.
    for (double x : {2.0, 40.0, 1e4, 1e15}) {
        for (double kind : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "x " << x << " kind " << kind);
            inputs in{scalar(0.5), scalar(kind), scalar(x)};
            outputs out{std::make_shared<za_obj>()};
            zelv::proto_besselh_zelv(in, out);
            ASSERT_EQ(out[0]->type(), zelv::ZA_COMPLEX_DOUBLE);
            const std::complex<double> h = out[0]->payload<matrix<std::complex<double>>>().data()[0];
            const double tolerance = 8 * eps * envelope(x), sign = kind == 1 ? 1 : -1;
            EXPECT_LE(std::fabs(h.real() - envelope(x) * std::sin(x)), tolerance);
            EXPECT_LE(std::fabs(h.imag() + sign * envelope(x) * std::cos(x)), tolerance);
        }
    }
}

// I0(x) and exp(-x) I0(x), rounded from 400 digits.
struct i0_case {
    double x, plain, scaled;
};
const i0_case i0_cases[] = {
    {0.1, 1.0025015629340956, 0.90710092578230106},
    {0.5, 1.0634833707413236, 0.6450352704491501},
    {1, 1.2660658777520084, 0.46575960759364043},
    {2, 2.2795853023360673, 0.30850832255367105},
    {2.999, 4.8768409966148427, 0.24304654117606797},
    {3.5, 7.3782034322254795, 0.22280243801077917},
    {10, 2815.7166284662544, 0.1278333371634286},
    {50, 2.9325537838493362e+20, 0.056561626647454191},
    {287.5, 1.7038989754059398e+123, 0.023538581883270786},
    {300, 4.4758473679350518e+128, 0.02304255841508546},
    {700, 1.5295933476718737e+302, 0.015081295651531358},
};

double value_of(entry fn, inputs in) {
    outputs out{std::make_shared<za_obj>()};
    fn(in, out);
    return out[0]->payload<matrix<double>>().data()[0];
}

// Order 0 goes to I0: GSL's Inu is NaN beyond about 287 and off by hundreds of ulps before.
// Up to 3 the values are the correctly rounded ones.
TEST(SfBesselI, OrderZeroMatchesTheSeries) {
    for (const i0_case& c : i0_cases) {
        SCOPED_TRACE(c.x);
        const double ulps = c.x <= 3 ? 0 : 3;
        const double plain = value_of(zelv::proto_besseli_zelv, {scalar(0.0), scalar(c.x)});
        const double scaled = value_of(zelv::proto_besseli_zelv, {scalar(-0.0), scalar(c.x), scalar(1.0)});
        const double one_argument = value_of(zelv::proto_besseli_zelv, {scalar(c.x)});
        EXPECT_LE(std::fabs(plain - c.plain), ulps * ulp(c.plain)) << plain;
        EXPECT_LE(std::fabs(scaled - c.scaled), ulps * ulp(c.scaled)) << scaled;
        EXPECT_LE(std::fabs(one_argument - c.plain), ulps * ulp(c.plain)) << one_argument;
    }
}

}  // namespace
