/*
 * Checks how numbers become RGB colours, through named colormaps and through colour matrices
 * handed in by the caller. Most tests call resolveColorData, which yields a matrix with one row
 * per value and a null pointer when it cannot answer; others call lookupColors, colorsFromColormap
 * or the band functions directly. Expected colours are either literals or are recomputed in the
 * test with the same arithmetic, which is why some comparisons demand exact equality and others
 * allow 1e-12. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace {

using namespace zelv::graph;
using Rgb = std::array<double, 3>;

// Row k of the lookup of one value through a named map with limits [lo, hi].
Rgb colorOf(const char* map, double value, double lo = 0, double hi = 1) {
    const double values[1] = {value};
    const double limits[2] = {lo, hi};
    const auto result = resolveColorData(map, nullptr, values, limits);
    // A failed lookup becomes -1 in each channel. No expected colour here is negative, so a null
    // result shows up as a mismatch instead of a null dereference.
    if (!result) return {-1, -1, -1};
    const auto& m = result->payload<zelv::matrix<double>>();
    return {m(0, 0), m(0, 1), m(0, 2)};
}

// The tolerance covers expected values written as decimals or worked out in another order than the
// lookup does it, which may differ in the last bits.
void expectRgb(const Rgb& actual, const Rgb& expected, const std::string& what) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(actual[k], expected[k], 1e-12) << what << " channel " << k;
}

TEST(ColorMapping, TheTableHoldsTheMapsInSchemaOrderWithRisingPositions) {
    const char* const order[] = {"parula", "turbo", "hsv",  "hot",   "cool",  "spring", "summer", "autumn",
                                 "winter", "gray",  "bone", "copper", "pink", "jet",    "sky",    "abyss",
                                 "lines",  "prism", "flag", "white", "colorcube", "nebula"};
    const auto maps = namedColormaps();
    ASSERT_EQ(maps.size(), std::size(order));
    for (std::size_t k = 0; k < maps.size(); ++k) {
        EXPECT_EQ(maps[k].name, order[k]);
        // Compares addresses, not contents: the search must hand back the table's own entry, not
        // an equal one elsewhere.
        EXPECT_EQ(findNamedColormap(order[k]), &maps[k]);
        for (std::size_t j = 1; j < maps[k].anchors.size(); ++j)
            EXPECT_LE(maps[k].anchors[j - 1].position, maps[k].anchors[j].position) << order[k];
    }
    // Finding a map is case-sensitive, while asking for its rule is not. Code that goes through
    // both must not assume that a name with a known rule can also be found.
    EXPECT_EQ(findNamedColormap("Jet"), nullptr);
    EXPECT_EQ(colormapRuleOf("LINES"), ColormapRule::cyclic);
    EXPECT_EQ(colormapRuleOf("ColorCube"), ColormapRule::colorcube);
    EXPECT_EQ(colormapRuleOf("jet"), ColormapRule::interpolated);
}

TEST(ColorMapping, EachRuleGivesTheColourOfItsEntry) {
    struct Case {
        const char* map;
        double value, lo, hi;
        Rgb expected;
    };
    // The limits decide which entry a value reaches, so each case carries its own. For hsv, 1/6
    // falls just short of the anchor at 0.167, so green is (1/6) / 0.167, about 0.998, and not a
    // full 1.
    const Case cases[] = {
        // Halfway between the anchors at 0.4 and 0.6.
        {"parula", 0.5, 0, 1, {0, 0.847, 0.61175}},
        {"gray", 0, 0, 1, {0.0039, 0.0078, 0.0117}},
        // Below lo maps like lo, above hi like hi.
        {"gray", -5, 0, 1, {0.0039, 0.0078, 0.0117}},
        {"jet", 7, 0, 1, {0.4, 0, 0}},
        {"hsv", 1.0 / 6, 0, 1, {1, (1.0 / 6) / 0.167, 0}},
        // Cyclic: entry 1, entry 129 (third colour), entry 256 (fourth colour).
        {"lines", 0, 0, 1, {0.2588, 0.647, 0.9607}},
        {"lines", 0.5, 0, 1, {0.9647, 0.7411, 0.0862}},
        {"lines", 1, 0, 1, {0.4941, 0.3411, 0.7607}},
        {"flag", 1, 0, 1, {0, 0, 0}},
        {"flag", 4, 0, 255, {1, 0, 0}},
        {"white", 0.3, 0, 1, {1, 1, 1}},
        // The colour cube: its first segment, and the grey ramp capped at white.
        {"colorcube", 0, 0, 1, {0.312941, 0.312941, 0.141176}},
        {"colorcube", 1, 0, 1, {1, 1, 1}},
        {"colorcube", 6, 0, 7, {0.141176, 0.714287, 0.141176}},
        // The name is looked up ignoring case here.
        {"Jet", 0, 0, 1, {0, 0, 0.4}},
    };
    for (const Case& c : cases)
        expectRgb(colorOf(c.map, c.value, c.lo, c.hi), c.expected, std::string(c.map) + " at " + std::to_string(c.value));
    // NaN has no place between the limits, so it must come back as NaN in all three channels
    // rather than being clamped to an end colour as out-of-range numbers are.
    const Rgb missing = colorOf("jet", std::nan(""));
    for (double x : missing) EXPECT_TRUE(std::isnan(x));
}

TEST(ColorMapping, ValuesInAnyOrderGetTheColourOfTheFirstPairHoldingThem) {
    // Boundaries and jumps back and forth, each against its lookup alone.
    const std::vector<double> values = {0.5, 0.4, 0.2, 0.45, 0.0, 1.0, 0.6, 0.8, 0.1, 0.6, 0.39};
    const double limits[2] = {0, 1};
    for (const char* map : {"jet", "hsv", "parula", "gray"}) {
        const auto all = resolveColorData(map, nullptr, values, limits);
        ASSERT_NE(all, nullptr);
        const auto& m = all->payload<zelv::matrix<double>>();
        for (std::size_t k = 0; k < values.size(); ++k) {
            const Rgb alone = colorOf(map, values[k]);
            // Equality is exact on purpose: a value's colour must not depend on its neighbours in
            // the input, so a search that starts from the previous value's pair still has to end
            // at the same pair as a fresh one.
            for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(m(static_cast<long>(k), ch), alone[ch]) << map << " " << values[k];
        }
    }
    // A value before the first anchor lies in no pair and stays black.
    const ColormapAnchor late[] = {{0.2, {1, 0, 0}}, {1, {0, 0, 1}}};
    const double two[2] = {0.5, 0.1};
    double out[6] = {};
    // Results are stored channel by channel: with two values, out[0] and out[1] are the reds and
    // out[4] and out[5] the blues. The value 0.5 lies (0.5 - 0.2) / 0.8 = 0.375 of the way from
    // red to blue, leaving red at 0.625.
    lookupColors(ColormapRule::interpolated, late, two, 0, 1, out, 2);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[5], 0);
    EXPECT_DOUBLE_EQ(out[0], 1 - 0.3 / 0.8);
}

TEST(ColorMapping, InterpolatedColoursTakeTheFirstPairExactlyAcrossEveryMap) {
    // Every value of a sweep that lands on each anchor position, against the first pair
    // p1 <= t <= p2 and its straight line, to the last bit; values beyond the limits clamp.
    std::vector<double> values;
    // With limits 3 and 8, a step of 0.005 is 0.001 of the range, so k = 400 gives t of about 0.4.
    // The first and last ten steps fall outside the limits and exercise the clamp.
    for (int k = -10; k <= 1010; ++k) values.push_back(3 + k * 0.005);
    values.push_back(-INFINITY);
    values.push_back(INFINITY);
    const double lo = 3, hi = 8;
    for (const NamedColormap& map : namedColormaps()) {
        if (map.rule != ColormapRule::interpolated) continue;
        std::vector<double> out(3 * values.size());
        lookupColors(map.rule, map.anchors, values, lo, hi, out.data(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Clamping has to come before the division. An infinite value would otherwise give an
            // infinite t, and the search below would find no pair and run off the anchors.
            const double t = (std::min(std::max(values[i], lo), hi) - lo) / (hi - lo);
            // Both ends of a pair are inclusive, so a t that sits exactly on an inner anchor
            // belongs to two pairs; counting up from 0 picks the earlier one. The loop has no
            // bound of its own and relies on the anchors covering 0 to 1.
            std::size_t j = 0;
            while (!(map.anchors[j].position <= t && t <= map.anchors[j + 1].position)) ++j;
            const auto& a = map.anchors[j];
            const auto& b = map.anchors[j + 1];
            // Keep this formula and its order of operations in step with the lookup: the
            // comparison below is exact, and an algebraically equal form could round differently.
            const double s = (t - a.position) / (b.position - a.position);
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_EQ(out[ch * values.size() + i], a.color[ch] + (b.color[ch] - a.color[ch]) * s)
                    << map.name << " at " << values[i] << " channel " << ch;
        }
    }
}

TEST(ColorMapping, LimitsThatAreNotAscendingAndUnknownNamesGiveNoColours) {
    const double values[2] = {0, 1};
    const double equal[2] = {1, 1};
    const double three[3] = {0, 1, 2};
    EXPECT_EQ(resolveColorData("jet", nullptr, values, equal), nullptr);
    EXPECT_EQ(resolveColorData("jet", nullptr, values, three), nullptr);
    // Empty limits are accepted for a known map, as the test for 256 entries shows, so the null
    // here is due to the name alone.
    EXPECT_EQ(resolveColorData("nosuchmap", nullptr, values, {}), nullptr);
    // This function returns a list of rows and reports failure by an empty list, where
    // resolveColorData returns null.
    EXPECT_TRUE(colorsFromColormap(values, equal, "jet").empty());
    // The exact lookup does not find a name in another case.
    const double unit[2] = {0, 1};
    EXPECT_TRUE(colorsFromColormap(values, unit, "Jet").empty());
    const auto rows = colorsFromColormap(values, unit, "jet");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (std::vector<double>{0.4, 0, 0}));
}

TEST(ColorMapping, NoValuesStandForTheStandard256Entries) {
    const auto result = resolveColorData("gray", nullptr, {}, {});
    ASSERT_NE(result, nullptr);
    const auto& m = result->payload<zelv::matrix<double>>();
    ASSERT_EQ(m.rows(), 256);
    ASSERT_EQ(m.cols(), 3);
    // Row 128 is 128/255 of the way, past the middle anchor.
    const double t = 128.0 / 255, s = (t - 0.5) / 0.5;
    // Here t is about 0.50196 and s about 0.00392, so the expected grey is 0.5607 + 0.4393 *
    // 0.00392, about 0.5624.
    EXPECT_NEAR(m(128, 0), 0.5607 + (1 - 0.5607) * s, 1e-12);
    EXPECT_EQ(m(255, 2), 1);
}

TEST(ColorMapping, AColourMatrixCutsTheLimitsIntoEqualBins) {
    // These six numbers give the same matrix read by rows or by columns: red (1, 0, 0), then blue
    // (0, 0, 1). The red channel alone therefore tells which bin a value fell into. The value 1
    // has no edge above it and still belongs to the last bin.
    const zelv::za_obj twoRows = *zelv::za_obj::make_matrix<double>(2, 3, {1, 0, 0, 0, 0, 1});
    const double values[5] = {0, 0.25, 0.5, 0.75, 1};
    const double limits[2] = {0, 1};
    const auto result = resolveColorData("", &twoRows, values, limits);
    ASSERT_NE(result, nullptr);
    const auto& m = result->payload<zelv::matrix<double>>();
    // 0.5 is the edge of the second bin.
    const double red[5] = {1, 1, 0, 0, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(m(k, 0), red[k]) << values[k];
    // A vector holds consecutive triples; NaN components read as 0.
    const zelv::za_obj triples = *zelv::za_obj::make_matrix<double>(1, 6, {1, 0, 0, std::nan(""), 1, 0});
    const double ends[2] = {0, 1};
    const auto pair = resolveColorData("", &triples, ends, limits);
    ASSERT_NE(pair, nullptr);
    const auto& p = pair->payload<zelv::matrix<double>>();
    EXPECT_EQ(p(0, 0), 1);
    EXPECT_EQ(p(1, 0), 0);
    EXPECT_EQ(p(1, 1), 1);
    // Four elements cannot be split into triples, so the whole vector is refused instead of using
    // the first three.
    const zelv::za_obj four = *zelv::za_obj::make_matrix<double>(1, 4, {1, 0, 0, 1});
    EXPECT_EQ(resolveColorData("", &four, ends, limits), nullptr);
    EXPECT_EQ(resolveColorData("", nullptr, ends, limits), nullptr);
}

TEST(ColorMapping, ManyBinsFindTheFirstBinWhoseUpperEdgeLiesAbove) {
    // 1000 grey levels over [0, 1]: bin k holds the values below (k + 1) / 1000.
    std::vector<double> levels(3000);
    // The matrix is stored by columns, so offsets of 1000 and 2000 fill the green and blue of the
    // same row. Each row holds its own index as its colour, which lets the test read the chosen
    // bin straight from the result.
    for (int k = 0; k < 1000; ++k) levels[k] = levels[k + 1000] = levels[k + 2000] = k;
    const zelv::za_obj colors(levels.data(), 1000L, 3L);
    std::vector<double> values;
    for (int k = 1; k < 1000; ++k) values.push_back(k / 1000.0);
    const double limits[2] = {0, 1};
    const auto result = resolveColorData("", &colors, values, limits);
    ASSERT_NE(result, nullptr);
    const auto& m = result->payload<zelv::matrix<double>>();
    for (std::size_t k = 0; k < values.size(); ++k) {
        const double step = 1.0 / 1000;
        // The values sit on bin edges, where k / 1000.0 and k * step may round apart, so the bin
        // is found by walking the edges instead of being assumed to be k. For 0.001, the edge 1 *
        // step is not above it, so the answer is bin 1.
        long expected = 0;
        while (!(0 + (expected + 1) * step > values[k])) ++expected;
        EXPECT_EQ(m(static_cast<long>(k), 0), expected) << values[k];
    }
}

TEST(ColorMapping, DiscreteColoursFollowTheNameAndBandsAreFlat) {
    const NamedColormap* lines = findNamedColormap("lines");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(discreteColormapColor("LINES", lines->anchors, 0.5, 0, 1), (Rgb{0.9647, 0.7411, 0.0862}));
    // The name selects the rule, not the anchors: jet is interpolated, so no discrete colour
    // exists and black comes back even though the anchors passed in are those of lines.
    EXPECT_EQ(discreteColormapColor("jet", lines->anchors, 0.5, 0, 1), (Rgb{0, 0, 0}));
    const NamedColormap* cube = findNamedColormap("colorcube");
    // Entry 256 needs an anchor at 256 or beyond; without the last one it is black.
    const auto shorter = cube->anchors.first(cube->anchors.size() - 1);
    EXPECT_EQ(discreteColormapColor("colorcube", shorter, 1, 0, 1), (Rgb{0, 0, 0}));

    std::vector<ColormapAnchor> flag(findNamedColormap("flag")->anchors.begin(), findNamedColormap("flag")->anchors.end());
    // Each of the 256 entries becomes four anchors, hence 1024. The second entry takes indices 4
    // to 7, running from 1/256 to 2/256 in one colour.
    expandColorBands(flag, true, false);
    ASSERT_EQ(flag.size(), 1024u);
    EXPECT_EQ(flag[4].position, 1.0 / 256);
    EXPECT_EQ(flag[7].position, 2.0 / 256);
    EXPECT_EQ(flag[4].color, (Rgb{1, 1, 1}));
    EXPECT_EQ(flag[1023].color, (Rgb{0, 0, 0}));
    std::vector<ColormapAnchor> bands(cube->anchors.begin(), cube->anchors.end());
    expandColorBands(bands, false, true);
    ASSERT_EQ(bands.size(), 1024u);
    // The bands are not capped at 1: the grey ramp's last entry goes past white.
    EXPECT_GT(bands[1023].color[0], 1.0);
    std::vector<ColormapAnchor> jet(findNamedColormap("jet")->anchors.begin(), findNamedColormap("jet")->anchors.end());
    // With both switches off no bands are made, so an interpolated map stays at a handful of
    // anchors instead of 1024.
    expandColorBands(jet, false, false);
    EXPECT_EQ(jet.size(), 6u);
}

}  // namespace
