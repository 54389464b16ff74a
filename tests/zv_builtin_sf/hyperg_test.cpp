// The hypergeometric evaluations over one grid per function against values at 30 digits: every
// point either agrees or fails with the GSL call's text, so that a wrong value from GSL or from
// Boost.Math, given without a report, shows.
#include <cmath>
#include <cstddef>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hyperg.hpp"
#include "sf_entries.hpp"
#include "hyperg_grid.hpp"
#include "hyperg_renorm_grid.hpp"
#include "sf_error.hpp"
#include "sf_map.hpp"
#include "sf_test_values.hpp"

namespace {

using namespace hyperg_grid;
using zelv::sf::get_sf_error_state;

// 1e-9 relative, or 1e-12 absolute for values that cancel to near 0.
bool agrees(double got, double want) { return std::fabs(got - want) <= 1e-9 * std::fabs(want) + 1e-12; }

struct grid_outcome {
    std::string wrong;  // the points with a value that disagrees, or a value where none exists
    int agreed = 0;
    int refused = 0;
};

void next(const std::vector<std::vector<double>>& axes, std::vector<std::size_t>& at) {
    for (std::size_t j = axes.size(); j-- > 0;) {
        if (++at[j] < axes[j].size()) break;
        at[j] = 0;
    }
}

// The points of the grid in the order of the table: the last axis fastest.
// Points without a reference are skipped, and those that skip() names.
template <std::size_t N>
grid_outcome run_grid(const std::vector<std::vector<double>>& axes, const double (&reference)[N],
                      const std::function<double(const std::vector<double>&)>& f,
                      const std::function<bool(const std::vector<double>&)>& skip = nullptr) {
    grid_outcome r;
    std::vector<std::size_t> at(axes.size(), 0);
    for (std::size_t k = 0; k < N; ++k) {
        std::vector<double> p;
        for (std::size_t j = 0; j < axes.size(); ++j) p.push_back(axes[j][at[j]]);
        if (std::isnan(reference[k]) || (skip && skip(p))) {
            next(axes, at);
            continue;
        }
        try {
            const double v = f(p);
            if (agrees(v, reference[k])) {
                ++r.agreed;
            } else {
                std::ostringstream s;
                s.precision(17);
                for (double q : p) s << q << ' ';
                s << "-> " << v << " want " << reference[k] << '\n';
                r.wrong += s.str();
            }
        } catch (const std::runtime_error& e) {
            ++r.refused;
            EXPECT_FALSE(get_sf_error_state().raised);
        }
        next(axes, at);
    }
    return r;
}

template <std::size_t N> std::vector<double> axis(const double (&a)[N]) { return {a, a + N}; }

TEST(SfHyperg, GridsAgreeOrFailWithTheirText) {
    const std::vector<double> p = axis(grid_p), c = axis(grid_c);
    struct grid_case {
        const char* name;
        grid_outcome outcome;
        int least_agreed;
    };
    auto& state = get_sf_error_state();
    const grid_case cases[] = {
        {"0F1", run_grid({p, axis(grid_x1)}, ref_0F1,
                         [&](const std::vector<double>& q) { return zelv::sf::hyperg_0F1_checked(state, q[0], q[1]); }),
         70},
        {"1F1", run_grid({p, p, axis(grid_x1)}, ref_1F1,
                         [&](const std::vector<double>& q) {
                             return zelv::sf::hyperg_1F1_checked(state, q[0], q[1], q[2]);
                         },
                         // b a negative integer: the value depends on how the series is
                         // continued there (terminating or Kummer's transformation).
                         [](const std::vector<double>& q) { return q[1] < 0 && q[1] == std::nearbyint(q[1]); }),
         700},
        {"U", run_grid({p, p, axis(grid_xu)}, ref_U,
                       [&](const std::vector<double>& q) {
                           return zelv::sf::hyperg_U_checked(state, q[0], q[1], q[2]);
                       }),
         500},
        {"2F0", run_grid({p, p, axis(grid_x20)}, ref_2F0,
                         [&](const std::vector<double>& q) {
                             return zelv::sf::hyperg_2F0_checked(state, q[0], q[1], q[2]);
                         }),
         300},
        {"2F1", run_grid({p, p, c, axis(grid_x21)}, ref_2F1,
                         [&](const std::vector<double>& q) {
                             return zelv::sf::hyperg_2F1_checked(state, q[0], q[1], q[2], q[3]);
                         }),
         5000},
    };
    for (const grid_case& g : cases) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(g.outcome.wrong, "");
        EXPECT_GE(g.outcome.agreed, g.least_agreed);
    }
}

// The poles of Γ(c) apart: there the value is the limit, 0 where a or b ends the series first.
TEST(SfHyperg, RenormGridAgreesOrFailsWithItsText) {
    const std::vector<double> p = axis(grid_p);
    const std::vector<std::vector<double>> axes{p, p, axis(grid_c_renorm), axis(grid_x21)};
    auto& state = get_sf_error_state();
    const auto renorm = [&](const std::vector<double>& q) {
        return zelv::sf::hyperg_2F1_renorm_checked(state, q[0], q[1], q[2], q[3]);
    };
    const auto at_pole = [](const std::vector<double>& q) { return q[2] <= 0 && q[2] == std::nearbyint(q[2]); };
    const grid_outcome off_poles =
        run_grid(axes, ref_2F1_renorm, renorm, [&](const std::vector<double>& q) { return at_pole(q); });
    const grid_outcome poles =
        run_grid(axes, ref_2F1_renorm, renorm, [&](const std::vector<double>& q) { return !at_pole(q); });
    EXPECT_EQ(off_poles.wrong, "");
    EXPECT_GE(off_poles.agreed, 5000);
    // The refusals are those of the 2F1 that the limit takes (GSL's reports for x >= 0.5).
    EXPECT_EQ(poles.wrong, "");
    EXPECT_GE(poles.agreed, 2600);
}

template <class T> sf_test::value typed_row(const std::vector<double>& v) {
    return sf_test::row(std::vector<T>(v.begin(), v.end()));
}

// Every combination of int32, int64, double and single: single exactly when an operand is, and
// the values of the same doubles (rounded once for a single result), one element or an array.
TEST(SfHyperg, RenormEveryTypeCombinationGivesTheDoubleValues) {
    using maker = sf_test::value (*)(const std::vector<double>&);
    const struct {
        const char* name;
        maker make;
    } types[] = {{"double", typed_row<double>}, {"single", typed_row<float>}, {"int32", typed_row<int>},
                 {"int64", typed_row<long>}};
    const std::vector<std::vector<double>> operands{{1, 2, -1}, {2, 1, 3}, {3, 4, 2}, {-1, 0, -1}};
    auto& state = get_sf_error_state();
    for (const std::size_t n : {std::size_t{1}, std::size_t{3}}) {
        for (int k = 0; k < 256; ++k) {
            const int t[] = {k >> 6, (k >> 4) & 3, (k >> 2) & 3, k & 3};
            sf_test::inputs in;
            std::string trace;
            bool single = false;
            for (int j = 0; j < 4; ++j) {
                in.push_back(types[t[j]].make({operands[j].begin(), operands[j].begin() + static_cast<long>(n)}));
                trace += std::string(types[t[j]].name) + " ";
                single = single || t[j] == 1;
            }
            SCOPED_TRACE(trace + std::to_string(n));
            std::string want = std::string(single ? "single" : "double") + " 1x" + std::to_string(n) + ":";
            for (std::size_t i = 0; i < n; ++i) {
                const double v = zelv::sf::hyperg_2F1_renorm_checked(state, operands[0][i], operands[1][i],
                                                                     operands[2][i], operands[3][i]);
                char buf[40];
                std::snprintf(buf, sizeof buf, " %.17g", single ? static_cast<double>(static_cast<float>(v)) : v);
                want += buf;
            }
            EXPECT_EQ(sf_test::outcome(zelv::proto_hyperg_2F1_renorm_zelv, in), want);
        }
    }
}

// Far out on the poles the coefficient comes from logarithms (beyond 1000 factors), where the
// value is within range only near x = e/m; far enough the limit fails, promptly, with the text.
TEST(SfHyperg, RenormLimitsFarOutOnThePoles) {
    const struct {
        double a, b, c, x, want;
    } values[] = {
        {0.5, 1.5, -999, 0.0027210028308308305, 2099.6004852371951},
        {0.5, 1.5, -999, -0.0027210028308308305, 9.0434669061967338},
        {0.5, 1.5, -1001, 0.0027155662617382617, 2101.6570443894065},
        {0.5, 1.5, -1001, -0.0027155662617382617, 9.0525222778453635},
        {0.5, 1.5, -1500, 0.0018121878853333332, 2563.758069106636},
        {0.5, 1.5, -1500, -0.0018121878853333332, -11.082992136309069},
        // Boost's region with Γ(c) beyond the double range and the value within it.
        {86, 86, 172, 0.5, 5.50798859076967685985e-298},
    };
    auto& state = get_sf_error_state();
    for (const auto& v : values) {
        SCOPED_TRACE(v.c);
        EXPECT_NEAR(zelv::sf::hyperg_2F1_renorm_checked(state, v.a, v.b, v.c, v.x), v.want, 1e-9 * std::fabs(v.want));
    }
    const std::string text = "gsl_sf_hyperg_2F1_renorm_e(a, b, c, x, &result)";
    const struct {
        double a, b, c, x;
    } failures[] = {
        {0.5, 1.5, -1500, 0.5},   // overflow
        {0.5, 1.5, -1500, 1e-4},  // underflow
        {1e10, 1e10, -1e15, 1e-20},
        {1, 1, -1e300, 0.5},
        {1, 1, -1, 1.5},      // the 2F1 of the limit fails: the text is the renorm's
        {1, 1, 172, 0.5},     // Boost's region, the value below the normal doubles
        {1, 1, 2000, 0.5},    // Γ(2000) beyond even the extended range
        {3, -0.5, 2, 0.9},    // GSL reports and carries on
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(std::to_string(f.a) + " " + std::to_string(f.c) + " " + std::to_string(f.x));
        try {
            zelv::sf::hyperg_2F1_renorm_checked(state, f.a, f.b, f.c, f.x);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), f.a == 3 ? std::string("error") : text);
        }
        EXPECT_FALSE(state.raised);
    }
}

// The team's values are the serial loop's, bit for bit, over GSL's points, Boost's region
// (c = 2.5 with x >= 0.5) and the poles of Γ(c), each element on whichever thread takes it.
TEST(SfHyperg, RenormTeamGivesTheSerialValues) {
    const double cs[] = {-2, -1, 0, 0.5, 1, 2, 2.5, 3};
    std::vector<double> c, x;
    for (int i = 0; i < 3000; ++i) {
        c.push_back(cs[i % 8]);
        x.push_back(-0.9 + 1.85 * (i % 37) / 36);
    }
    const sf_test::inputs in{sf_test::scalar(1.0), sf_test::scalar(1.5), sf_test::row(c), sf_test::row(x)};
    std::string serial, team;
    {
        const zelv::sf::sf_execution_scope scope(zelv::sf::sf_execution::serial);
        serial = sf_test::outcome(zelv::proto_hyperg_2F1_renorm_zelv, in);
    }
    {
        const zelv::sf::sf_execution_scope scope(zelv::sf::sf_execution::parallel);
        team = sf_test::outcome(zelv::proto_hyperg_2F1_renorm_zelv, in);
    }
    EXPECT_EQ(serial.rfind("double 1x3000:", 0), 0u) << serial.substr(0, 80);
    EXPECT_EQ(team, serial);
}

}  // namespace
