// The Carlson builtins hand every element to GSL as given: their values are those of the bare
// GSL calls bit for bit in every pairing of scalars and arrays, on one thread and on the team;
// a failure on the team reports the lowest failing element with the elements below it stored.
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <gsl/gsl_mode.h>
#include <gsl/gsl_sf_ellint.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"
#include "sf_test_values.hpp"

namespace {

using namespace sf_test;
using zelv::sf::sf_execution;
using zelv::sf::sf_execution_scope;

// Also a multiple of 200, because make lays the values out as 200 x n / 200, here 200 x 200.
constexpr long n = 40000;  // above the parallel threshold

// Positive values spread evenly over the powers of ten from 1e-6 to 1e6. The seed fixes the
// sequence, so a reported element can be reproduced.
std::vector<double> spread(unsigned seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> exponent(-6, 6);
    std::vector<double> v(static_cast<std::size_t>(n));
    for (double& e : v) e = std::pow(10.0, exponent(gen));
    return v;
}

// One argument of a call, holding either a single value or n of them.
struct operand {
    std::vector<double> values;  // one value: a scalar
    // A scalar answers with its one value for whatever index is asked, which is how the reference
    // calls pair it with arrays.
    double at(long i) const { return values.size() == 1 ? values[0] : values[static_cast<std::size_t>(i)]; }
    value make() const {
        if (values.size() == 1) return scalar(values[0]);
        return array<double>({200, n / 200}, values);
    }
};

// The result's elements agree bit for bit with the bare calls; the first disagreement is named.
std::string compare(entry fn, const std::vector<operand>& ops, double (*reference)(const operand*, long)) {
    inputs in;
    for (const operand& o : ops) in.push_back(o.make());
    outputs out{std::make_shared<za_obj>()};
    fn(in, out);
    const matrix<double>& r = out[0]->payload<matrix<double>>();
    // Checked first, because the loop below reads n elements.
    if (r.size() != n) return "size " + std::to_string(r.size());
    for (long i = 0; i < n; ++i) {
        const double want = reference(ops.data(), i), got = r.data()[i];
        // Compares bytes, as == would take 0.0 and -0.0 for equal and a NaN as different from
        // itself.
        if (std::memcmp(&want, &got, sizeof want) != 0) return "element " + std::to_string(i);
    }
    return "same";
}

// The reference functions take the operands in the order of GSL's own parameters; a swapped pair
// would show up as a mismatch.
double rc(const operand* o, long i) { return gsl_sf_ellint_RC(o[0].at(i), o[1].at(i), GSL_PREC_DOUBLE); }
double rd(const operand* o, long i) { return gsl_sf_ellint_RD(o[0].at(i), o[1].at(i), o[2].at(i), GSL_PREC_DOUBLE); }
double rf(const operand* o, long i) { return gsl_sf_ellint_RF(o[0].at(i), o[1].at(i), o[2].at(i), GSL_PREC_DOUBLE); }
double rj(const operand* o, long i) {
    return gsl_sf_ellint_RJ(o[0].at(i), o[1].at(i), o[2].at(i), o[3].at(i), GSL_PREC_DOUBLE);
}

TEST(SfCarlson, ValuesAreTheBareGslCallsInEveryPairing) {
    const operand a{spread(1)}, b{spread(2)}, c{spread(3)}, d{spread(4)};
    const operand s{{0.75}}, t{{2.5}};
    // The operands are copied into each case, so a case may use one in several positions.
    const struct {
        const char* label;
        entry fn;
        double (*reference)(const operand*, long);
        std::vector<operand> ops;
    } cases[] = {
        {"RC array, scalar", zelv::proto_ellint_RC_zelv, rc, {a, s}},
        {"RC scalar, array", zelv::proto_ellint_RC_zelv, rc, {s, a}},
        {"RC arrays", zelv::proto_ellint_RC_zelv, rc, {a, b}},
        {"RD scalar, array, scalar", zelv::proto_ellint_RD_zelv, rd, {s, a, t}},
        {"RD scalars, array", zelv::proto_ellint_RD_zelv, rd, {s, t, a}},
        {"RD arrays", zelv::proto_ellint_RD_zelv, rd, {a, b, c}},
        {"RF scalar, arrays", zelv::proto_ellint_RF_zelv, rf, {s, a, b}},
        {"RF array, scalar, array", zelv::proto_ellint_RF_zelv, rf, {a, t, b}},
        {"RJ scalars, arrays", zelv::proto_ellint_RJ_zelv, rj, {s, t, a, b}},
        {"RJ array, scalars, array", zelv::proto_ellint_RJ_zelv, rj, {a, s, t, b}},
        {"RJ scalar, arrays", zelv::proto_ellint_RJ_zelv, rj, {s, a, b, c}},
        {"RJ arrays", zelv::proto_ellint_RJ_zelv, rj, {a, b, c, d}},
    };
    for (const sf_execution mode : {sf_execution::serial, sf_execution::parallel}) {
        // Holds the mode for one whole pass over the cases, so both passes see the same operands.
        const sf_execution_scope scope(mode);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (mode == sf_execution::serial ? ", serial" : ", parallel"));
            EXPECT_EQ(compare(c.fn, c.ops, c.reference), "same");
        }
    }
}

TEST(SfCarlson, TeamFailureIsTheLowestWithTheElementsBelowStored) {
    std::vector<double> x = spread(5);
    x[33000] = -1;
    // Three elements are bad: 21007, 29000 and 33000. The lowest was not set first, and whichever
    // a thread meets first, 21007 has to win.
    x[21007] = -2;
    x[29000] = 0;  // with y = 0: outside RJ's domain
    const value xs = array<double>({1, n}, x);
    std::vector<double> y(n, 1.0);
    y[29000] = 0;
    const value ys_with_zero = array<double>({1, n}, y);
    // The team is what needs testing: a single thread going upwards meets the lowest failure first
    // anyway.
    const sf_execution_scope scope(sf_execution::parallel);
    // Thread timing differs from run to run, so one good round would prove little.
    for (int round = 0; round < 5; ++round) {
        inputs in{xs, ys_with_zero, scalar(2.0), scalar(3.0)};
        outputs out{std::make_shared<za_obj>()};
        try {
            zelv::proto_ellint_RJ_zelv(in, out);
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            // The text names the GSL call and not the element, so it is the same for each bad
            // element; the stored values below have to show where the failure was placed.
            EXPECT_STREQ(e.what(), "gsl_sf_ellint_RJ_e(x, y, z, p, mode, &result)");
        }
        // The output already holds the full-size result although the call threw.
        const matrix<double>& r = out[0]->payload<matrix<double>>();
        ASSERT_EQ(r.size(), n);
        long differ = -1;
        // Stops at the first difference. Elements from 21007 upwards are not compared, since
        // nothing is promised about them.
        for (long i = 0; i < 21007 && differ < 0; ++i)
            if (r.data()[i] != gsl_sf_ellint_RJ(x[static_cast<std::size_t>(i)], 1.0, 2.0, 3.0, GSL_PREC_DOUBLE))
                differ = i;
        EXPECT_EQ(differ, -1);
        // The record is clear: the next call succeeds.
        EXPECT_EQ(outcome(zelv::proto_ellint_RF_zelv, {scalar(1.0), scalar(1.0), scalar(1.0)}), "double 1x1: 1");
    }
}

TEST(SfCarlson, CountsAreCheckedBeforeTheOutputIsTouched) {
    const value one = scalar(1.0);
    const struct {
        entry fn;
        // The right number of inputs for the function, so that in the first two checks only the
        // output count is wrong.
        std::size_t inputs_given;
    } cases[] = {{zelv::proto_ellint_RC_zelv, 2}, {zelv::proto_ellint_RD_zelv, 3},
                 {zelv::proto_ellint_RF_zelv, 3}, {zelv::proto_ellint_RJ_zelv, 4}};
    for (const auto& c : cases) {
        const inputs in(c.inputs_given, one);
        EXPECT_EQ(outcome(c.fn, in, 0), "error: 请检查参数类型和个数！");
        EXPECT_EQ(outcome(c.fn, in, 2), "error: 请检查参数类型和个数！");
        // A text output slot stays text when the types are refused.
        inputs refused = in;
        // Only the last input has a wrong type, so the ones before it have to be accepted before
        // the refusal.
        refused.back() = std::make_shared<const za_obj>("a", zelv::ZA_CHAR);
        outputs out{std::make_shared<za_obj>("kept", zelv::ZA_CHAR)};
        EXPECT_THROW(c.fn(refused, out), std::invalid_argument);
        // Had the result been created before the types were checked, the slot would now be a
        // double.
        EXPECT_EQ(out[0]->type(), zelv::ZA_CHAR);
    }
}

}  // namespace
