// The normal tails, the integrals, Fermi-Dirac and Lambert W over arrays: the bare GSL calls bit
// for bit on one thread and on the team; what each integral settles before GSL (its NaN, its
// substitutes); a refused element on the team is the lowest, with the elements below it stored.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <gsl/gsl_sf_erf.h>
#include <gsl/gsl_sf_expint.h>
#include <gsl/gsl_sf_fermi_dirac.h>
#include <gsl/gsl_sf_lambert.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"
#include "sf_test_values.hpp"

namespace {

using namespace sf_test;
using zelv::sf::sf_execution;
using zelv::sf::sf_execution_scope;

// Also a multiple of 200, which the 200 by n / 200 shapes below rely on.
constexpr long n = 40000;  // above the parallel threshold

// Gives n values fixed by the seed, so the serial and the parallel pass see the same input.
std::vector<double> uniform(unsigned seed, double low, double high) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> d(low, high);
    std::vector<double> v(static_cast<std::size_t>(n));
    for (double& e : v) e = d(gen);
    return v;
}

// Compares representations, not values: two NaNs with the same bits are equal here, while 0.0 and
// -0.0 differ.
template <class T> bool same_bits(T a, T b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The first element of a result of type R whose bits differ from want(x[i]) with x[i] read as an
// X, or -1; -2 for a wrong type or size.
template <class R, class X = R>
long first_difference(const za_obj& r, const std::vector<double>& x, double (*want)(double)) {
    // The type is tested before the payload is read, because payload<matrix<R>>() needs the
    // matching element type.
    if (r.type() != zelv::matrix_elem_traits<R>::code) return -2;
    const matrix<R>& m = r.payload<matrix<R>>();
    if (m.size() != static_cast<long>(x.size())) return -2;
    for (long i = 0; i < m.size(); ++i) {
        // Mirrors the rounding of a builtin: x is narrowed to X, the function runs in double, and
        // the result is rounded once to R. R = double with X = float describes a single input with
        // a double result.
        const R w = static_cast<R>(want(static_cast<double>(static_cast<X>(x[static_cast<std::size_t>(i)]))));
        if (!same_bits(m.data()[i], w)) return i;
    }
    return -1;
}

// An exception from fn passes through and the output is lost with it, so the refusal test below
// calls fn itself.
std::shared_ptr<za_obj> run(entry fn, inputs in) {
    outputs out{std::make_shared<za_obj>()};
    fn(in, out);
    return out[0];
}

// These two fix the extra parameter, giving the double(double) form that first_difference takes.
// The order 3 here corresponds to the selector 3.7 in the table, which the builtin truncates.
double fd_int_3(double x) { return gsl_sf_fermi_dirac_int(3, x); }
double fd_inc_0(double x) { return gsl_sf_fermi_dirac_inc_0(x, 1.5); }

TEST(SfNormtail, ArraysAreTheBareCallsOnOneThreadAndOnTheTeam) {
    // Each range suits the domain of its functions: positive for those that refuse negative x, and
    // branch for Lambert W on the branch -1, which is real from -1/e, about -0.3679, up to 0.
    const std::vector<double> wide = uniform(1, -8, 8), positive = uniform(2, 0.01, 40), branch = uniform(3, -0.36, -0.01);
    const struct {
        const char* label;
        entry fn;
        std::vector<value> leading;  // the selectors in front of x
        // Points at the vectors above, which therefore have to outlive the table.
        const std::vector<double>* x;
        double (*reference)(double);
    } cases[] = {
        {"erf_Q", zelv::proto_erf_Q_zelv, {}, &wide, gsl_sf_erf_Q},
        {"erf_Z", zelv::proto_erf_Z_zelv, {}, &wide, gsl_sf_erf_Z},
        {"hazard", zelv::proto_hazard_zelv, {}, &wide, gsl_sf_hazard},
        {"Chi", zelv::proto_Chi_zelv, {}, &positive, gsl_sf_Chi},
        {"Ci", zelv::proto_Ci_zelv, {}, &positive, gsl_sf_Ci},
        {"Ei", zelv::proto_Ei_zelv, {}, &wide, gsl_sf_expint_Ei},
        {"Ei_3", zelv::proto_Ei_3_zelv, {}, &positive, gsl_sf_expint_3},
        {"Shi", zelv::proto_Shi_zelv, {}, &wide, gsl_sf_Shi},
        {"Si", zelv::proto_Si_zelv, {}, &wide, gsl_sf_Si},
        {"atanint", zelv::proto_atanint_zelv, {}, &wide, gsl_sf_atanint},
        {"fermi_dirac_half", zelv::proto_fermi_dirac_half_zelv, {scalar(3.0)}, &wide, gsl_sf_fermi_dirac_3half},
        {"fermi_dirac_int", zelv::proto_fermi_dirac_int_zelv, {scalar(3.7)}, &wide, fd_int_3},
        {"lambert_w 0", zelv::proto_lambert_w_zelv, {scalar(0.0)}, &positive, gsl_sf_lambert_W0},
        {"lambert_w -1", zelv::proto_lambert_w_zelv, {scalar(int64_t{-1})}, &branch, gsl_sf_lambert_Wm1},
    };
    for (const sf_execution mode : {sf_execution::serial, sf_execution::parallel}) {
        const sf_execution_scope scope(mode);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (mode == sf_execution::serial ? ", serial" : ", parallel"));
            inputs in = c.leading;
            // x goes last, behind any selectors, and the single-precision pass relies on that when
            // it replaces in.back().
            in.push_back(array<double>({200, n / 200}, *c.x));
            EXPECT_EQ(first_difference<double>(*run(c.fn, in), *c.x, c.reference), -1);
            // A single x: evaluated in double, rounded once.
            std::vector<float> xf(c.x->begin(), c.x->end());
            in.back() = array<float>({1, n}, xf);
            const auto r = run(c.fn, in);
            const std::string label = c.label;
            // erf_Q, erf_Z and hazard return double even for a single x; the other rows return
            // single although their selectors are not. The extra parentheses keep the comma
            // between the template arguments from splitting the macro's arguments.
            if (label.rfind("erf", 0) == 0 || label == "hazard")
                EXPECT_EQ((first_difference<double, float>(*r, *c.x, c.reference)), -1) << "a double result";
            else
                EXPECT_EQ(first_difference<float>(*r, *c.x, c.reference), -1);
        }
    }
    // fermi_dirac_inc0 pairs two operands and is always double.
    inputs in{array<double>({1, n}, wide), scalar(1.5)};
    EXPECT_EQ(first_difference<double>(*run(zelv::proto_fermi_dirac_inc0_zelv, in), wide, fd_inc_0), -1);
}

// Bit pattern of a double, so that NaNs can be compared and printed as integers.
std::uint64_t bits_of(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(SfNormtail, IntegralsSettleNanZeroAndTheirFailures) {
    const double inf = std::numeric_limits<double>::infinity();
    // A negative NaN with a payload: Ei and Ei_3 give it back as it is, the others the quiet NaN.
    double marked;
    // Sign bit, quiet bit and the payload 0x1234. It is copied in with memcpy so that the bits
    // arrive unchanged, and it differs from the ordinary quiet NaN, which shows which of the two a
    // builtin returned.
    const std::uint64_t marked_bits = 0xFFF8000000001234ull;
    std::memcpy(&marked, &marked_bits, sizeof marked);
    const std::uint64_t quiet = bits_of(std::numeric_limits<double>::quiet_NaN());
    // Expected results are bit patterns because a NaN is unequal to itself. At 1000 the functions
    // growing like e^x exceed double and give infinity, Shi keeping the sign of x. Ei(-1000) is
    // too small for double and gives 0. Chi and Ci expect negative infinity at either zero.
    const struct {
        const char* label;
        entry fn;
        std::vector<double> x;
        std::vector<std::uint64_t> want;
    } cases[] = {
        {"Chi", zelv::proto_Chi_zelv, {marked, 0.0, -0.0, 1000.0, -1000.0}, {quiet, bits_of(-inf), bits_of(-inf), bits_of(inf), bits_of(inf)}},
        {"Ci", zelv::proto_Ci_zelv, {marked, 0.0, -0.0, inf}, {quiet, bits_of(-inf), bits_of(-inf), bits_of(0.0)}},
        {"Ei", zelv::proto_Ei_zelv, {marked, 0.0, -0.0, 1000.0, -1000.0, -inf}, {marked_bits, bits_of(-inf), bits_of(-inf), bits_of(inf), bits_of(0.0), bits_of(0.0)}},
        {"Ei_3", zelv::proto_Ei_3_zelv, {marked}, {marked_bits}},
        {"Shi", zelv::proto_Shi_zelv, {marked, 1000.0, -1000.0}, {quiet, bits_of(inf), bits_of(-inf)}},
        {"Si", zelv::proto_Si_zelv, {marked, inf, -inf}, {quiet, bits_of(M_PI_2), bits_of(-M_PI_2)}},
        {"atanint", zelv::proto_atanint_zelv, {marked}, {quiet}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const long count = static_cast<long>(c.x.size());
        const auto r = run(c.fn, {array<double>({1, count}, c.x)});
        const matrix<double>& m = r->payload<matrix<double>>();
        ASSERT_EQ(m.size(), count);
        for (long i = 0; i < count; ++i) EXPECT_EQ(bits_of(m.data()[i]), c.want[static_cast<std::size_t>(i)]) << i;
    }
    // Single: pi/2 is the single nearest to it.
    const auto s = run(zelv::proto_Si_zelv, {array<float>({1, 2}, {INFINITY, -INFINITY})});
    EXPECT_EQ(s->payload<matrix<float>>().data()[0], 1.5707964f);
    EXPECT_EQ(s->payload<matrix<float>>().data()[1], -1.5707964f);
}

TEST(SfNormtail, TeamRefusalIsTheLowestWithTheElementsBelowStored) {
    // Valid points lie between 0.5 and 50; two negative ones are then planted, the higher index
    // first. Both raise the same text, so the message alone cannot tell which was reported.
    std::vector<double> x = uniform(5, 0.5, 50);
    x[31000] = -1;
    x[20011] = -3.5;
    const sf_execution_scope scope(sf_execution::parallel);
    const struct {
        entry fn;
        const char* text;
        double (*below)(double);
    } cases[] = {
        {zelv::proto_Ci_zelv, "输入参数必须为非负实数稠密矩阵。", gsl_sf_Ci},
        {zelv::proto_Ei_3_zelv, "不支持 x 为负数。", gsl_sf_expint_3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        inputs in{array<double>({1, n}, x)};
        // Held outside the try block so that the partly filled result can be examined after the
        // exception.
        outputs out{std::make_shared<za_obj>()};
        try {
            c.fn(in, out);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
        // The output must already be in its slot at full size when the error leaves the builtin.
        const matrix<double>& m = out[0]->payload<matrix<double>>();
        ASSERT_EQ(m.size(), n);
        // Checks the elements before the lower bad index, 20011. Nothing is required of those at
        // or after it.
        for (long i = 0; i < 20011; ++i)
            if (!same_bits(m.data()[i], c.below(x[static_cast<std::size_t>(i)]))) {
                ADD_FAILURE() << "element " << i;
                break;
            }
    }
}

}  // namespace
