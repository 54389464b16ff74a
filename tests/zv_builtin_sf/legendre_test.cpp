// The Legendre and conical functions against values computed at 30 digits, in every placement
// of scalars, on one thread and on the team.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"
#include "sf_test_values.hpp"

namespace {

using namespace sf_test;
using zelv::sf::sf_execution;
using zelv::sf::sf_execution_scope;

// Runs fn with a single output slot and returns the first element. The result must be a double
// matrix, because the payload is read as one.
double value_of(entry fn, inputs in) {
    outputs out{std::make_shared<za_obj>()};
    fn(in, out);
    return out[0]->payload<matrix<double>>().data()[0];
}

// One call and its result; args are passed as separate scalars in the order the builtin takes
// them.
struct reference {
    const char* name;
    entry fn;
    std::vector<double> args;
    double expected;
};

TEST(SfLegendre, AgreesWithHighPrecisionValues) {
    // For conicalP the first argument is twice the upper order in the label: 1 stands for P^1/2,
    // -1 for P^-1/2 and 2 for P^1. The spherical form of index l is P^(-1/2-l), so "sph -1" is
    // P^1/2 and expects the same number as the "P^1/2" row at the same point.
    const reference cases[] = {
        {"P10", zelv::proto_legendre_P_zelv, {10, -0.7}, 0.08580579553164044},
        {"P50", zelv::proto_legendre_P_zelv, {50, 0.9}, -0.17003765994383679},
        {"Q10", zelv::proto_legendre_Q_zelv, {10, -0.7}, 0.43687329620194666},
        {"Q x>1", zelv::proto_legendre_Q_zelv, {2, 1.5}, 0.063566999124019288},
        {"H3d", zelv::proto_legendre_H3d_zelv, {0, 2, 1.5}, 0.033137972501026903},
        {"P^0", zelv::proto_conicalP_zelv, {0, 3, -0.5}, 130.44271796222505},
        {"P^1/2", zelv::proto_conicalP_zelv, {1, 1, 0.5}, 1.3720583598160423},
        {"P^-1/2", zelv::proto_conicalP_zelv, {-1, 1, 0.5}, 1.0711857676637444},
        {"P^1", zelv::proto_conicalP_zelv, {2, 2, 0.3}, 6.6370214329307356},
        {"P^0 x>1", zelv::proto_conicalP_zelv, {0, 1, 2}, 0.55641354893507601},
        {"cyl 1", zelv::proto_conicalP_cyl_reg_zelv, {1, 0.5, 0.3}, 0.8096590729802731},
        {"cyl 2", zelv::proto_conicalP_cyl_reg_zelv, {2, 1, 0.5}, 0.18603882200522161},
        {"sph 0", zelv::proto_conicalP_sph_reg_zelv, {0, 2, 0.3}, 2.5532362024802062},
        {"sph -1", zelv::proto_conicalP_sph_reg_zelv, {-1, 1, 0.5}, 1.3720583598160423},
    };
    for (const reference& c : cases) {
        SCOPED_TRACE(c.name);
        inputs in;
        for (double a : c.args) in.push_back(scalar(a));
        // The bound is relative, so a row with an expected value of 0 would demand an exact match;
        // the table has none.
        EXPECT_NEAR(value_of(c.fn, in), c.expected, 1e-12 * std::fabs(c.expected));
    }
}

TEST(SfLegendre, EveryNormalisationOfDegreeThree) {
    // A null option stands for the call with two arguments, which must give the same numbers as
    // "unnorm".
    struct form {
        const char* option;
        double expected[4];
    };
    // Orders m = 0 .. 3 at x = 0.4. P_3(0.4) = (5 * 0.064 - 3 * 0.4) / 2 = -0.44. The unnormalised
    // rows carry the factor (-1)^m and the other forms do not, hence the opposite signs at m = 1
    // and m = 3. At m = 0, "norm" scales by sqrt(7/2) to -0.823 and "sph" by sqrt(7/(4 pi)) to
    // -0.328.
    const form forms[] = {
        {nullptr, {-0.44, 0.2749545416973504, 5.04, -11.548090751288717}},
        {"unnorm", {-0.44, 0.2749545416973504, 5.04, -11.548090751288717}},
        {"sch", {-0.44, -0.11224972160321824, 0.65066120216284604, 0.60863782333995642}},
        {"norm", {-0.8231646250902671, -0.14849242404917498, 0.86074386434060626, 0.80515215953259419}},
        {"sph", {-0.32839517267930154, -0.05923990627251441, 0.34338712008158287, 0.32120923859407125}},
    };
    for (const form& f : forms) {
        SCOPED_TRACE(f.option ? f.option : "two arguments");
        // The point twice: two identical columns.
        inputs in{scalar(3.0), row<double>({0.4, 0.4})};
        if (f.option) in.push_back(std::make_shared<const za_obj>(std::string(f.option)));
        outputs out{std::make_shared<za_obj>()};
        zelv::proto_legendre_zelv(in, out);
        const matrix<double>& r = out[0]->payload<matrix<double>>();
        ASSERT_EQ(r.rows(), 4);
        ASSERT_EQ(r.cols(), 2);
        // Storage runs down the columns, four orders each, so the second point starts at
        // data()[4]. It must repeat the first exactly, while the first is held to a relative
        // tolerance.
        for (int m = 0; m < 4; ++m) {
            EXPECT_NEAR(r.data()[m], f.expected[m], 1e-13 * std::fabs(f.expected[m])) << m;
            EXPECT_EQ(r.data()[4 + m], r.data()[m]) << m;
        }
    }
}

// A degree whose work array cannot exist is the out-of-memory error, before any allocation;
// a negative one is an argument error.
TEST(SfLegendre, ImpossibleDegrees) {
    // For 1e300 the test fixes just the error prefix, not the message.
    EXPECT_EQ(outcome(zelv::proto_legendre_zelv, {scalar(1e300), scalar(0.5)}).rfind("error: ", 0), 0u);
    // Degree 4e12 needs about 4e12 * 4e12 / 2 = 8e24 work elements, far beyond a 64-bit byte
    // count. The degree is a valid integer, so the message must not be the argument error that -1
    // gets below.
    const std::string huge = outcome(zelv::proto_legendre_zelv, {scalar<long>(4000000000000L), scalar(0.5)});
    EXPECT_EQ(huge.find("请检查输入参数"), std::string::npos) << huge;
    EXPECT_EQ(huge.rfind("error: ", 0), 0u) << huge;
    EXPECT_EQ(outcome(zelv::proto_legendre_zelv, {scalar<long>(-1), scalar(0.5)}), "error: 请检查输入参数！");
}

// The frame's rows give the same values on the team as on one thread.
TEST(SfLegendre, ParallelRunsGiveTheSerialValues) {
    const long n = 40000;
    std::vector<double> x(static_cast<std::size_t>(n));
    // The points run from -0.99 to just under 0.99, which keeps them inside the open interval (-1,
    // 1).
    for (long i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = -0.99 + 1.98 * static_cast<double>(i) / n;
    const entry fns[] = {zelv::proto_legendre_P_zelv, zelv::proto_conicalP_zelv};
    for (entry fn : fns) {
        // The builtins differ in their leading scalars: legendre_P takes the degree 7, conicalP
        // takes 0 and then 1.5. The frame of points comes last for both.
        inputs in{scalar(fn == zelv::proto_conicalP_zelv ? 0.0 : 7.0)};
        if (fn == zelv::proto_conicalP_zelv) in.push_back(scalar(1.5));
        in.push_back(array<double>({200, n / 200}, x));
        outputs serial{std::make_shared<za_obj>()}, parallel{std::make_shared<za_obj>()};
        {
            // The braces end this scope before the team's scope begins, so the two modes do not
            // overlap.
            sf_execution_scope one(sf_execution::serial);
            fn(in, serial);
        }
        {
            sf_execution_scope team(sf_execution::parallel);
            fn(in, parallel);
        }
        const matrix<double>& a = serial[0]->payload<matrix<double>>();
        const matrix<double>& b = parallel[0]->payload<matrix<double>>();
        ASSERT_EQ(a.size(), n);
        ASSERT_EQ(b.size(), n);
        // Exact equality, not a tolerance: splitting the work must not change how a value is
        // computed. ASSERT stops at the first difference instead of reporting up to 40000.
        for (long i = 0; i < n; ++i) ASSERT_EQ(a.data()[i], b.data()[i]) << i;
    }
}

}  // namespace

namespace {

// An empty X gives 0x0 even when the output slot held an array of the result's type.
TEST(SfLegendre, EmptyXReplacesWhatTheOutputHeld) {
    // Run with and without the normalisation option, so that both argument counts meet the empty
    // X.
    for (bool with_option : {false, true}) {
        inputs in{scalar(2.0), array<double>({0, 3})};
        if (with_option) in.push_back(std::make_shared<const za_obj>(std::string("norm")));
        // The slot starts with a 2x2 double matrix, the type the result has too. Matching types
        // must not lead to the old contents or the old shape being kept.
        outputs out{std::make_shared<za_obj>(zelv::ZA_DOUBLE, new matrix<double>(2, 2))};
        zelv::proto_legendre_zelv(in, out);
        EXPECT_EQ(out[0]->type(), zelv::ZA_DOUBLE);
        // The result is 0x0 although X is 0x3; the 3 columns are not carried over.
        EXPECT_EQ(out[0]->payload<matrix<double>>().dim_vec(), (std::vector<long>{0, 0})) << with_option;
    }
}

}  // namespace

namespace {

// legendre's columns are the same on the team as on one thread, and a failing element is the
// first one's message.
TEST(SfLegendre, ParallelColumnsAreTheSerialOnes) {
    std::vector<double> x(3000);
    // The cosine keeps the points in [-1, 1]: they fall from 1 at i = 0 to about -0.99 at i =
    // 2999.
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = std::cos(0.001 * static_cast<double>(i));
    inputs in{scalar(150.0), row<double>(x), std::make_shared<const za_obj>(std::string("norm"))};
    outputs serial{std::make_shared<za_obj>()}, parallel{std::make_shared<za_obj>()};
    {
        sf_execution_scope one(sf_execution::serial);
        zelv::proto_legendre_zelv(in, serial);
    }
    {
        sf_execution_scope team(sf_execution::parallel);
        zelv::proto_legendre_zelv(in, parallel);
        // Changed after both good runs, and still inside the parallel scope, so that the failure
        // arises on the team. Element 2000 is the one point outside the domain.
        x[2000] = 1.5;
        EXPECT_EQ(outcome(zelv::proto_legendre_zelv, {scalar(150.0), row<double>(x)}), "error: x is outside [-1,1]");
    }
    const matrix<double>& a = serial[0]->payload<matrix<double>>();
    const matrix<double>& b = parallel[0]->payload<matrix<double>>();
    // Degree 150 has 151 orders, so the result holds 151 * 3000 = 453000 values.
    ASSERT_EQ(a.size(), 151 * 3000);
    ASSERT_EQ(b.size(), a.size());
    for (long i = 0; i < a.size(); ++i) ASSERT_EQ(a.data()[i], b.data()[i]) << i;
}

}  // namespace
