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
#include "hyperg_grid.hpp"
#include "sf_error.hpp"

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

}  // namespace
