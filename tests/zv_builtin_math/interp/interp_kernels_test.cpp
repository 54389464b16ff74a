// Interpolation caches and kernels against closed forms, the raw and cached paths against each
// other, serial against parallel evaluation, and failures inside parallel loops.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <omp.h>

#include "interp/grid_interp.hpp"
#include "../../support/worker_allocation_failures.hpp"

namespace gi = zelv::gridInter;

namespace {

// Checks interpolation at three levels: the coefficients a cache stores for one line of samples,
// the evaluators that work from raw samples or from a cache, and the drivers that reduce gridded
// data one dimension after another. The helper here evaluates a stored cubic in the offset t from
// the left end of its segment, so cache tests can do without the evaluators. The driver tests
// compare the grid driver with the scattered one, or the scattered one with a plain reduction
// written out below. Several sizes are picked around the thresholds at which loops go parallel.
double segment_at(const gi::interp_cache<double, double>& c, long i, double t) {
    return c.coefs[0][i] + c.coefs[1][i] * t + c.coefs[2][i] * t * t + c.coefs[3][i] * t * t * t;
}

TEST(InterpCache, SlopesOfTheCubicMethods) {
    const double x[] = {0, 1, 2, 3}, y[] = {0, 1, 4, 9};
    // The samples are squares. Inner slopes are central differences, (4 - 0) / 2 = 2 and (9 - 1) /
    // 2 = 4, and the end slopes 0 and 6 are those of the parabola itself.
    auto c = gi::make_interp_cache<double, double>(gi::cubic, x, y, 4);
    ASSERT_EQ(c->coefs.size(), 4u);
    // B holds the slopes at x_0 .. x_2; the last one is the end of segment 2.
    EXPECT_EQ(c->coefs[1], (std::vector<double>{0, 2, 4}));
    // Derivative B + 2Ct + 3Dt^2 of the last cubic at t = 1, which is x = 3.
    EXPECT_DOUBLE_EQ(c->coefs[1][2] + 2 * c->coefs[2][2] + 3 * c->coefs[3][2], 6);
    auto p = gi::make_interp_cache<double, double>(gi::pchip, x, y, 4);
    EXPECT_DOUBLE_EQ(p->coefs[1][0], 0);
    // The secants beside x_1 are 1 and 3; on even spacing pchip takes their harmonic mean, 2 * 1 *
    // 3 / (1 + 3) = 1.5.
    EXPECT_DOUBLE_EQ(p->coefs[1][1], 1.5);
    // Left of the grid the first cubic is continued: with end slopes 0 and 1.5 it is 1.5 t^2 - 0.5
    // t^3, which at t = -1 gives 2.
    EXPECT_DOUBLE_EQ((gi::eval_left<double, double>(gi::pchip, x, y, 4, -1.0)), 2);
}

TEST(InterpCache, CubicMethodsPassThroughTheData) {
    const double x[] = {0, 0.5, 1.75, 2, 3.5, 4, 6}, y[] = {1, -2, 0.5, 3, 3, -1, 2};
    for (auto m : {gi::pchip, gi::spline, gi::makima}) {
        auto c = gi::make_interp_cache<double, double>(m, x, y, 7);
        // At t = 0 a cubic returns just its constant term, so the far end is the telling place:
        // the four coefficients must fit together to reach the next sample.
        for (long i = 0; i < 6; ++i) EXPECT_NEAR(segment_at(*c, i, x[i + 1] - x[i]), y[i + 1], 1e-12) << m << " " << i;
    }
}

TEST(InterpCache, SplineIsNotAKnotAndExactForCubics) {
    const double x[] = {0, 1, 2.5, 3, 4.5, 5};
    double y[6];
    // A not-a-knot spline reproduces a single cubic even on uneven spacing, and its end pieces
    // continue that cubic outside the grid, so the same formula serves for -1 and 6.5.
    for (int i = 0; i < 6; ++i) y[i] = 2 * x[i] * x[i] * x[i] - x[i] + 1;
    auto c = gi::make_interp_cache<double, double>(gi::spline, x, y, 6);
    auto cubic_at = [](double q) { return 2 * q * q * q - q + 1; };
    for (double q : {0.0, 0.3, 1.7, 2.9, 4.9, 5.0})
        EXPECT_NEAR((gi::eval_inside_cached<double, double>(gi::spline, c, q)), cubic_at(q), 1e-10) << q;
    EXPECT_NEAR((gi::eval_left_cached<double, double>(gi::spline, c, -1.0)), cubic_at(-1), 1e-9);
    EXPECT_NEAR((gi::eval_right<double, double>(gi::spline, x, y, 6, 6.5)), cubic_at(6.5), 1e-9);
    // Three points: one parabola, expanded about x_0 and x_1.
    const double u[] = {0, 1, 3}, v[] = {1, 2, 10};  // 1 + 0 x + x^2
    auto p = gi::make_interp_cache<double, double>(gi::spline, u, v, 3);
    // Segment 1 starts at x = 1, so t = 2 means x = 3. The slope at its start is 2 * 1 = 2, and a
    // parabola leaves no cubic term.
    EXPECT_DOUBLE_EQ(segment_at(*p, 1, 2), 10);
    EXPECT_DOUBLE_EQ(p->coefs[1][1], 2);
    EXPECT_DOUBLE_EQ(p->coefs[3][0], 0);
}

TEST(InterpCache, PchipKeepsMonotoneDataMonotone) {
    const double x[] = {0, 1, 1.5, 4, 5, 7}, y[] = {0, 0.1, 3, 3.1, 3.1, 10};
    auto c = gi::make_interp_cache<double, double>(gi::pchip, x, y, 6);
    // Below the smallest sample, 0, so the first comparison holds.
    double last = -1;
    for (int k = 0; k <= 700; ++k) {
        const double q = k * 0.01;
        const double v = gi::eval_inside_cached<double, double>(gi::pchip, c, q);
        EXPECT_GE(v, last) << q;
        last = v;
    }
    EXPECT_EQ(c->coefs[1][4], 0);  // beside a flat interval
}

TEST(InterpCache, WhatEachMethodStores) {
    const double x[] = {0, 1, 3}, y[] = {5, 6, 7};
    for (auto m : {gi::next, gi::previous, gi::linear, gi::none}) {
        auto c = gi::make_interp_cache<double, double>(m, x, y, 3);
        EXPECT_TRUE(c->midpoints.empty() && c->coefs.empty());
    }
    auto n = gi::make_interp_cache<double, double>(gi::nearest, x, y, 3);
    // Halfway points of the two intervals: (0 + 1) / 2 and (1 + 3) / 2.
    EXPECT_EQ(n->midpoints.at(0), (std::vector<double>{0.5, 2}));
    auto two = gi::make_interp_cache<double, double>(gi::spline, x, y, 2);
    EXPECT_TRUE(two->coefs.empty());
    // An unknown method number throws a plain std::string, which a handler for std::exception
    // would not catch.
    EXPECT_THROW((gi::make_interp_cache<double, double>(9, x, y, 3)), std::string);
}

// Raw evaluation (no more queries than samples) and cached evaluation agree.
template <class T, class U> void raw_and_cached_agree() {
    const T x[] = {0, 1, 2, 3};
    const U y[] = {1, 3, 2, 5};
    // Three queries against four samples take the raw path, the five below the cached one. Both
    // lists begin with the same three values, one left of the grid, one inside and one right of
    // it, so results 0 to 2 can be compared.
    const T few[] = {-0.5, 1.25, 3.5};
    const T many[] = {-0.5, 1.25, 3.5, 0.75, 2.5};
    for (auto m : {gi::pchip, gi::makima, gi::cubic, gi::nearest, gi::linear}) {
        U raw[3], cached[5];
        gi::eval_line<T, U>(x, y, 4, few, raw, 3, m, m);
        gi::eval_line<T, U>(x, y, 4, many, cached, 5, m, m);
        // The bound leaves room for float rounding, as three of the four type pairs involve float.
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(raw[j], cached[j], 1e-5) << m << " " << j;
    }
}

TEST(InterpKernels, RawAndCachedPathsAgree) {
    raw_and_cached_agree<double, double>();
    raw_and_cached_agree<float, double>();
    raw_and_cached_agree<double, float>();
    raw_and_cached_agree<float, float>();
}

TEST(InterpKernels, NaNQueriesGiveNaN) {
    const double x[] = {0, 1, 2}, y[] = {10, 20, 30};
    // NaN compares false with both grid ends, so range tests alone would take it for an inside
    // point. Three queries on three samples use the raw path, four the cached one.
    const double q[] = {NAN, NAN, NAN, NAN};
    for (std::uint32_t m = 0; m < 8; ++m) {
        double few[3], many[4];
        gi::eval_line<double, double>(x, y, 3, q, few, 3, m, m);
        gi::eval_line<double, double>(x, y, 3, q, many, 4, m, m);
        EXPECT_TRUE(std::isnan(few[0]) && std::isnan(many[3])) << m;
    }
}

// A plane of values evaluated on a query grid and at its points, serially and in parallel.
struct plane {
    // gx is evenly spaced, while gy grows with the square of j (0, 0.1, 0.4, 0.9), so the second
    // dimension is uneven. In values x runs fastest: the sample at gx[i], gy[j] sits at i + j *
    // nx.
    std::vector<double> gx, gy, values;
    explicit plane(long nx, long ny) {
        for (long i = 0; i < nx; ++i) gx.push_back(i * 0.5);
        for (long j = 0; j < ny; ++j) gy.push_back(j * j * 0.1);
        for (long j = 0; j < ny; ++j)
            for (long i = 0; i < nx; ++i) values.push_back(std::sin(gx[i]) + std::cos(gy[j]) * gx[i]);
    }
};

// Evaluates each combination of qx and qy, with x running fastest in the result. m serves both as
// the method inside the grid and as the rule outside it.
std::vector<double> on_grid(const plane& p, const std::vector<double>& qx, const std::vector<double>& qy,
                            std::uint32_t m) {
    const double* grids[] = {p.gx.data(), p.gy.data()};
    const long lengths[] = {static_cast<long>(p.gx.size()), static_cast<long>(p.gy.size())};
    const double* queries[] = {qx.data(), qy.data()};
    const long qlengths[] = {static_cast<long>(qx.size()), static_cast<long>(qy.size())};
    std::vector<double> out(qx.size() * qy.size());
    gi::eval_grid<double, double>(grids, lengths, 2, p.values.data(), queries, qlengths, out.data(), m, m);
    return out;
}

// Takes px[k] and py[k] as one point, so py must be at least as long as px; the result has one
// value per point.
std::vector<double> at_points(const plane& p, const std::vector<double>& px, const std::vector<double>& py,
                              std::uint32_t m) {
    const double* grids[] = {p.gx.data(), p.gy.data()};
    const long lengths[] = {static_cast<long>(p.gx.size()), static_cast<long>(p.gy.size())};
    const double* queries[] = {px.data(), py.data()};
    std::vector<double> out(px.size());
    gi::eval_scattered<double, double>(grids, lengths, 2, p.values.data(), queries, static_cast<long>(px.size()),
                                       out.data(), m, m);
    return out;
}

TEST(InterpDrivers, GridAndPointsAgreeAcrossTheParallelThresholds) {
    // 63 lines run on the calling thread, 64 in parallel; the same holds for points.
    for (long ny : {63L, 64L}) {
        const plane p(9, ny);
        std::vector<double> qx = {-0.7, 0, 0.3, 1.9, 4, 4.6};
        std::vector<double> qy;
        // Twelve queries from 0.2 below the first grid line to 0.2 above the last: j = 11 gives
        // -0.2 + back + 0.4. Both outside rules are thus reached in this dimension too.
        for (long j = 0; j < 12; ++j) qy.push_back(-0.2 + j * (p.gy.back() + 0.4) / 11);
        for (auto m : {gi::linear, gi::nearest, gi::pchip, gi::makima, gi::spline, gi::next, gi::previous}) {
            const std::vector<double> grid = on_grid(p, qx, qy, m);
            std::vector<double> px, py;
            // y outside and x inside, so that point k is the same place as entry k of the grid
            // result.
            for (double b : qy)
                for (double a : qx) {
                    px.push_back(a);
                    py.push_back(b);
                }
            const std::vector<double> points = at_points(p, px, py, m);  // 72 points: parallel
            // Ten points stay below the threshold of 64 and run on the calling thread.
            const std::vector<double> few = at_points(p, std::vector<double>(px.begin(), px.begin() + 10),
                                                      std::vector<double>(py.begin(), py.begin() + 10), m);
            ASSERT_EQ(grid.size(), points.size());
            for (std::size_t k = 0; k < grid.size(); ++k) {
                // NaN never equals itself, so it needs its own check.
                if (std::isnan(grid[k])) {
                    EXPECT_TRUE(std::isnan(points[k]));
                } else {
                    EXPECT_NEAR(grid[k], points[k], 1e-12) << m << " " << k;
                }
            }
            for (std::size_t k = 0; k < few.size(); ++k) {
                if (!std::isnan(few[k])) {
                    // Exact equality: splitting the points among threads must not change the
                    // arithmetic done for one point.
                    EXPECT_EQ(few[k], points[k]);
                }
            }
        }
    }
}

TEST(InterpDrivers, LinearReproducesTheGridAndMixesRegions) {
    const plane p(5, 4);
    // Queries on the grid lines themselves must return the samples bit for bit.
    const std::vector<double> out = on_grid(p, p.gx, p.gy, gi::linear);
    EXPECT_EQ(out, p.values);
    // Outside in dimension 0 and inside in dimension 1: "nearest" holds the end value, "none" gives NaN.
    const double* grids[] = {p.gx.data(), p.gy.data()};
    const long lengths[] = {5, 4};
    const double qx[] = {-1}, qy[] = {0.1};
    const double* queries[] = {qx, qy};
    double v = 0;
    gi::eval_scattered<double, double>(grids, lengths, 2, p.values.data(), queries, 1, &v, gi::linear, gi::nearest);
    EXPECT_NEAR(v, p.values[0] + (p.values[5] - p.values[0]) * 0.1, 1e-12);
    // The NaN from dimension 0 must survive the linear step in dimension 1, although that
    // coordinate lies inside.
    gi::eval_scattered<double, double>(grids, lengths, 2, p.values.data(), queries, 1, &v, gi::linear, gi::none);
    EXPECT_TRUE(std::isnan(v));
}

TEST(InterpDrivers, ComplexPartsAreInterpolatedApart) {
    // 1025 complex elements split in parallel, 1024 on the calling thread.
    for (auto [nx, ny] : {std::pair<long, long>{8, 128}, {5, 205}}) {
        const plane p(nx, ny);
        std::vector<double> interleaved;
        for (double v : p.values) {
            interleaved.push_back(v);
            // The imaginary part is a multiple of the real one, so any mixing of the two shows.
            // Scaling by -2 is exact in binary and carries through pchip, which allows the exact
            // comparison below.
            interleaved.push_back(-2 * v);
        }
        const std::vector<double> qx = {0.2, 1.1}, qy = {0.05, 3.3};
        const double* grids[] = {p.gx.data(), p.gy.data()};
        const long lengths[] = {nx, ny};
        const double* queries[] = {qx.data(), qy.data()};
        const long qlengths[] = {2, 2};
        std::vector<double> out(8);
        gi::eval_grid_complex<double, double>(grids, lengths, 2, interleaved.data(), queries, qlengths, out.data(),
                                              gi::pchip, gi::pchip);
        const std::vector<double> real = on_grid(p, qx, qy, gi::pchip);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(out[2 * k], real[k]);
            EXPECT_EQ(out[2 * k + 1], -2 * real[k]);
        }
    }
}

// The scattered evaluation as stated: the whole page reduced one dimension at a time with the raw
// kernels, each line located and evaluated on its own.
std::vector<double> reduce_page(const std::vector<std::vector<double>>& grids, const std::vector<double>& values,
                                const std::vector<std::vector<double>>& points, std::uint32_t m, std::uint32_t e) {
    std::vector<double> out;
    for (std::size_t p = 0; p < points[0].size(); ++p) {
        std::vector<double> a = values;
        for (std::size_t d = 0; d < grids.size(); ++d) {
            const long n = static_cast<long>(grids[d].size());
            const double* x = grids[d].data();
            const double q = points[d][p];
            // One result per line of n values. For the 12 x 2 x 6 page below, 144 values shrink to
            // 12, then 6, then 1. Dropping the fastest dimension makes the next one contiguous, so
            // a line starts at l * n each time.
            std::vector<double> b(a.size() / n);
            for (std::size_t l = 0; l < b.size(); ++l) {
                const double* y = a.data() + l * n;
                // Tested first, because NaN would fail both range tests and end in the inside
                // branch. A query equal to an end point counts as inside.
                if (std::isnan(q)) b[l] = NAN;
                else if (q < x[0]) b[l] = gi::eval_left<double, double>(e, x, y, n, q);
                else if (q > x[n - 1]) b[l] = gi::eval_right<double, double>(e, x, y, n, q);
                else b[l] = gi::eval_inside<double, double>(m, x, y, n, q);
            }
            a = b;
        }
        out.push_back(a[0]);
    }
    return out;
}

TEST(InterpDrivers, ScatteredPointsMatchTheWholePageReduction) {
    // Three dimensions, one of two points; points inside, outside, on grid points and at NaN.
    const std::vector<std::vector<double>> grids = {{0, 0.5, 1.5, 2, 3, 4.5, 5, 6, 7.5, 8, 9, 10}, {-1, 2}, {0, 1, 2, 4, 5, 7}};
    std::vector<double> values;
    for (int k = 0; k < 6; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 12; ++i) values.push_back(std::sin(i * 1.3 + j) * (k + 1) + 0.1 * i * k);
    std::vector<std::vector<double>> points(3);
    // 8 * 5 * 7 = 280 points, enough for the parallel path. In each dimension some coordinates
    // fall on the end points, where the choice between inside and outside is made.
    const double xs[] = {-1, 0, 0.7, 1.5, 5.2, 8.9, 10, 11}, ys[] = {-2, -1, 0.3, 2, 2.5}, zs[] = {-0.5, 0, 3, 6.9, 7, 9, NAN};
    for (double z : zs)
        for (double y : ys)
            for (double x : xs) {
                points[0].push_back(x);
                points[1].push_back(y);
                points[2].push_back(z);
            }
    const double* g[] = {grids[0].data(), grids[1].data(), grids[2].data()};
    const long lengths[] = {12, 2, 6};
    const double* q[] = {points[0].data(), points[1].data(), points[2].data()};
    // Tolerance 0 asks for equality with the plain reduction. The rows that allow 1e-12 each
    // involve spline.
    struct Case { std::uint32_t method, extrap; double tolerance; };
    const Case cases[] = {{gi::linear, gi::linear, 0},   {gi::nearest, gi::none, 0},   {gi::next, gi::previous, 0},
                          {gi::previous, gi::nearest, 0}, {gi::pchip, gi::pchip, 0},    {gi::makima, gi::linear, 0},
                          {gi::linear, gi::makima, 0},   {gi::spline, gi::spline, 1e-12}, {gi::spline, gi::linear, 1e-12},
                          {gi::nearest, gi::spline, 1e-12}, {gi::spline, gi::none, 1e-12}, {gi::spline, gi::pchip, 0}};
    for (const Case& c : cases) {
        const std::vector<double> want = reduce_page(grids, values, points, c.method, c.extrap);
        std::vector<double> got(want.size());
        gi::eval_scattered<double, double>(g, lengths, 3, values.data(), q, static_cast<long>(got.size()), got.data(),
                                           c.method, c.extrap);
        for (std::size_t k = 0; k < got.size(); ++k) {
            if (std::isnan(want[k])) {
                EXPECT_TRUE(std::isnan(got[k])) << c.method << "/" << c.extrap << " " << k;
            } else if (c.tolerance == 0) {
                EXPECT_EQ(got[k], want[k]) << c.method << "/" << c.extrap << " " << k;
            } else {
                // Adding 1 keeps the bound usable near zero; for large values it acts as a
                // relative error.
                EXPECT_NEAR(got[k], want[k], c.tolerance * (1 + std::abs(want[k]))) << c.method << "/" << c.extrap << " " << k;
            }
        }
    }
}

TEST(InterpDrivers, AllocationFailureInsideAParallelLoopIsRaised) {
    // With one thread there is no worker in which an allocation could fail.
    if (omp_get_max_threads() < 2) GTEST_SKIP() << "one thread";
    // 200 lines and 500 points both lie above 64, so both drivers enter their parallel loops.
    const plane p(6, 200);
    std::vector<double> qx = {0.5, 1.5}, qy = {0.25, 2.5};
    std::vector<double> px(500, 1.2), py(500, 3.1);
    fail_in_workers = true;
    // An exception may not leave an OpenMP parallel region. It has to be caught in the worker and
    // raised again after the loop, or the program would terminate instead of reaching this check.
    EXPECT_THROW(on_grid(p, qx, qy, gi::linear), std::bad_alloc);
    EXPECT_THROW(at_points(p, px, py, gi::spline), std::bad_alloc);
    // EXPECT_THROW does not abort the test, so this reset is reached even after a failed check.
    // The call after it shows that the driver still works following a failure.
    fail_in_workers = false;
    EXPECT_EQ(at_points(p, px, py, gi::linear).size(), 500u);
}

}  // namespace
