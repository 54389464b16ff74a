// The bin search, the rounded automatic edges, the reuse of the last bin over sorted data, and a
// sparse input that the call leaves as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "discretize/discretize.hpp"

using namespace zelv;
using namespace zelv::internal;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
// NaN compares unequal to everything, itself included, so the tests below check for it with isnan
// and never with EXPECT_EQ.
const double nan = std::numeric_limits<double>::quiet_NaN();

// One value looked up in a list of edges. Bins count from 1. With left set a bin includes its left
// edge and the last bin also its right one; otherwise a bin includes its right edge and the first
// bin also its left one.
struct search_case {
    std::vector<double> edges;
    bool left;
    double x;
    double bin;  // NaN: no bin
};

// Edges 0, 1, 2 put x = 1 in bin 2 when the left side is closed and in bin 1 when the right side
// is. A repeated edge makes a bin of no width: over 0, 1, 1, 2 the value 1 passes over [1, 1) to
// bin 3, or stops in bin 1 as the end of (0, 1].
TEST(DiscretizeSearch, BinOfOneValue) {
    const search_case cases[] = {
        {{0, 1, 2}, true, 0, 1},      {{0, 1, 2}, true, 1, 2},      {{0, 1, 2}, true, 2, 2},
        {{0, 1, 2}, true, -0.5, nan}, {{0, 1, 2}, true, 2.5, nan},  {{0, 1, 2}, false, 0, 1},
        {{0, 1, 2}, false, 1, 1},     {{0, 1, 2}, false, 2, 2},     {{0, 1, 2}, false, -0.5, nan},
        {{0, 1, 2}, false, 2.5, nan}, {{0, 1, 1, 2}, true, 1, 3},   {{0, 1, 1, 2}, false, 1, 1},
        {{-inf, 0, inf}, true, -5, 1}, {{-inf, 0, inf}, true, 5, 2}, {{-inf, 0, inf}, false, 0, 1},
        {{3, 3}, true, 3, 1},         {{3, 3}, false, 3, 1},        {{0, 10}, true, 10, 1},
    };
    for (const auto& c : cases) {
        const double got = bin_index_of(c.edges, c.left, c.x);
        if (std::isnan(c.bin)) EXPECT_TRUE(std::isnan(got)) << c.x << " left=" << c.left;
        else EXPECT_EQ(got, c.bin) << c.x << " left=" << c.left;
    }
}

// The per-array loop keeps the last bin's bounds; over sorted and unsorted sweeps it must give
// what the search gives for every single value, repeated edges and both sides included.
TEST(DiscretizeSearch, ArrayLoopAgreesWithTheSearch) {
    // Repeated edges at the start, in the middle and at the end, infinite outer edges, and a
    // single bin of no width.
    const std::vector<std::vector<double>> edge_lists = {
        {0, 1, 2}, {0, 1, 1, 2}, {0, 0, 1}, {1, 2, 2}, {-inf, 0, inf}, {0, 0.5, 0.5, 0.5, 3}, {2, 2}};
    std::vector<double> x;
    // Steps of 0.25 and 0.5 are exact in binary, so the sweeps land exactly on edges such as 0.5
    // and 1, where the closed side decides. The rising sweep keeps hitting the remembered bin or
    // the next one, the falling one leaves it backwards.
    for (double v = -1; v <= 4; v += 0.25) x.push_back(v);
    for (double v = 4; v >= -1; v -= 0.5) x.push_back(v);
    // The non-finite values come between finite ones, so the loop has to carry on correctly after
    // an element without a bin; the equal pairs reuse the last bin and the final 0 jumps back.
    x.insert(x.end(), {nan, inf, -inf, 0.5, 0.5, 1, 1, 0});
    for (const auto& e : edge_lists)
        for (bool left : {true, false}) {
            // The whole sweep goes through one call, since the remembered bin only matters from
            // one element to the next.
            const auto bins = bins_of_elements(x.data(), static_cast<long>(x.size()), e, left);
            for (std::size_t i = 0; i < x.size(); ++i) {
                // In the array loop infinities get no bin, even where the outer edges are
                // infinite, so the single search is not consulted for them.
                const double want = std::isfinite(x[i]) ? bin_index_of(e, left, x[i]) : nan;
                if (std::isnan(want)) EXPECT_TRUE(std::isnan(bins[i])) << i << " left=" << left;
                else EXPECT_EQ(bins[i], want) << "x=" << x[i] << " left=" << left << " edges " << e.size();
            }
        }
}

// Arguments and expected edges of one pick_bin_edges call. In the first two rows width is the
// unrounded (hi - lo) / count, for example (10 - 1) / 3 = 3.
struct edges_case {
    long count;
    double lo, hi, width;
    std::vector<double> edges;
};

// The edges are rounded outwards: 1 to 10 in 3 bins has raw width 3 and becomes 0, 4, 8, 12, which
// still covers the range. When lo equals hi the bins spread around the value, 4.5 to 5.5 for 5. A
// reversed range or a NaN limit gives no edges.
TEST(DiscretizeEdges, RoundedEdgesFromARange) {
    const edges_case cases[] = {
        {3, 1, 10, 3, {0, 4, 8, 12}},
        {1, 1, 10, 9, {0, 10}},
        {2, 5, 5, 0, {4.5, 5, 5.5}},
        {0, 0, 10, 0, {0, 10}},  // automatic count beyond 32 bits: one bin
        {2, 2, 1, 0, {}},
        {2, nan, 1, 0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(pick_bin_edges(c.count, c.lo, c.hi, c.width), c.edges) << c.count;
}

// A facet that makes wrong formatting visible: a stream using it writes 0.5 as 0,5 and 12346 as
// 12.346.
struct comma_grouping : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(DiscretizeLabels, NumbersIgnoreTheGlobalLocale) {
    // The locale takes over the facet made with new and deletes it when no locale uses it any
    // more. The old global locale is kept for putting back.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new comma_grouping));
    std::vector<std::string> names;
    make_interval_labels({0.5, 12345.678, 1234567}, true, names);
    // Put back before the comparison, so later tests in the process run under the locale they
    // expect.
    std::locale::global(previous);
    // Edges are written with five significant digits: 12345.678 becomes 12346 and 1234567 becomes
    // 1.2346e+06. Three edges give two labels, the last one closed on both sides.
    EXPECT_EQ(names, (std::vector<std::string>{"[0.5, 12346)", "[12346, 1.2346e+06]"}));
}

TEST(DiscretizeInputs, SparseDataStaySparseInTheCallersList) {
    // Compressed columns: starts 0, 1, 2 give each column one stored entry, at row 0 and at row 1,
    // so the other two elements are zeros that are not stored.
    const long rows[] = {0, 1}, starts[] = {0, 1, 2};
    const double values[] = {0.5, 1.5};
    auto data = std::make_shared<const za_obj>(ZA_SPARSE_DOUBLE, new sparse_matrix<double>(2, 2, 2, rows, starts, values));
    // Edges 0, 1, 2 form two bins, so 0.5 and the zeros fall in bin 1 and 1.5 in bin 2.
    auto* e = new matrix<double>(1, 3);
    for (long k = 0; k < 3; ++k) e->data()[k] = static_cast<double>(k);
    disc_inputs in{data, std::make_shared<const za_obj>(ZA_DOUBLE, e)};
    disc_outputs out(1);
    builtin_discretize(in, out);
    // Compares the pointers: the list must still hold the very object passed in, not a full copy
    // put in its place.
    EXPECT_EQ(in[0].get(), data.get());
    EXPECT_EQ(in[0]->type(), ZA_SPARSE_DOUBLE);
    ASSERT_EQ(out[0]->type(), ZA_DOUBLE);
    // The result is a full matrix in column-major order, with a bin for the zeros that were not
    // stored too.
    const double* y = out[0]->payload<matrix<double>>().data();
    EXPECT_EQ(y[0], 1);  // (1,1) = 0.5
    EXPECT_EQ(y[1], 1);  // (2,1) = 0
    EXPECT_EQ(y[2], 1);  // (1,2) = 0
    EXPECT_EQ(y[3], 2);  // (2,2) = 1.5
}

}  // namespace
