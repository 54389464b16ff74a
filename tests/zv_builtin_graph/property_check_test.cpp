/*
 * Exercises the check a value passes before it is stored in a graphics property, mostly through
 * tables of cases. The helper check runs the validator and gathers its result code, the name in
 * the schema's spelling and the stored form, which shown turns into text that a table can state as
 * a literal. Other tests load the schema's defaults, compare them and feed them back to the
 * validator. The lower helpers for ranges, word tables, extremes, normal forms and colour names
 * are called directly. The fixture empties the captured output first, so a test sees only the
 * messages its own calls caused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "properties/colors.hpp"
#include "properties/property_check.hpp"
#include "schema/schema_registry.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::row;
using graph_test::text;
using graph_test::value;

// Inside this namespace the plain name finds this constant before the nan function that <cmath>
// may declare globally.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// A logical scalar, a different type from num(1); the Visible cases expect both to end up as the
// same word.
value truth(bool b) { return std::make_shared<zelv::za_obj>(b); }
// An integer scalar. The LineWidth case expects it back as a double, 1x1[2].
value int32(int v) { return std::make_shared<zelv::za_obj>(v); }
// Texts with an explicit shape. An empty list with 0 by 0 gives an array without elements, which
// is not the same as text(""), one empty string.
value strings(std::vector<std::string> texts, long rows, long cols) {
    return std::make_shared<zelv::za_obj>(texts, rows, cols);
}
// A double array of any number of dimensions with the same number everywhere, filled through the
// linear index so that the loop does not depend on the dimension count.
value array(std::vector<long> dims, double fill) {
    auto* m = new zelv::matrix<double>(dims);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = fill;
    return std::make_shared<zelv::za_obj>(static_cast<int>(zelv::ZA_DOUBLE), m);
}

struct Checked {
    PropertyCheck result;
    // Holds the name as asked before the check. The validator rewrites it in place to the schema's
    // spelling and leaves it alone when the property is not found.
    std::string name;
    value stored;
};

// Starts with a null stored value and hands over its own copy of the name, because the validator
// changes both through references. The initial Ok is overwritten by the actual result.
Checked check(const std::string& type, const std::string& name, const value& candidate) {
    Checked c{PropertyCheck::Ok, name, nullptr};
    c.result = validatePropertyValue(type, c.name, candidate, c.stored);
    return c;
}

// The stored form as text: numbers as "[a b c]" with its size, texts as they are.
std::string shown(const value& v) {
    // A null handle gets its own text, so that a missing value cannot be mistaken for an empty
    // string or an empty matrix.
    if (!v) return "<none>";
    if (v->type() == zelv::ZA_STRING) {
        const auto& m = v->payload<zelv::matrix<std::string>>();
        std::string out = "\"";
        // The bar goes between elements only: {"a", "bc"} becomes "a|bc" in quotes. An array
        // without elements and one empty string look the same here, so tests that care also
        // compare brief_type_str.
        for (long k = 0; k < m.size(); ++k) out += (k ? "|" : "") + m(k);
        return out + "\"";
    }
    if (v->type() == zelv::ZA_DOUBLE) {
        const auto& m = v->payload<zelv::matrix<double>>();
        // The size comes first because the numbers alone cannot tell a 1x4 row from a 4x1 column.
        std::string out = std::to_string(m.rows()) + "x" + std::to_string(m.cols()) + "[";
        for (long k = 0; k < m.size(); ++k) {
            char buf[32];
            // %g keeps six significant digits and drops trailing zeros, so 1000000 reads 1e+06.
            // The longest result, such as a space and -1.23457e+308, fits well within 32
            // characters.
            std::snprintf(buf, sizeof buf, "%s%g", k ? " " : "", m(k));
            out += buf;
        }
        return out + "]";
    }
    return v->brief_type_str();
}

class PropertyChecks : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        // Taking the output also empties it, so text left by an earlier test is dropped here.
        graph_test::takeOutput();
    }
};

TEST_F(PropertyChecks, ValuesAreCheckedAndStoredInTheirForm) {
    struct Case {
        const char* type;
        const char* name;
        value candidate;
        PropertyCheck result;
        // The spelling expected back in the name, checked for refused values as well. For an
        // unknown property it is the name exactly as asked.
        const char* canonical;
        const char* stored;  // nullptr: not compared
    };
    // A word from a table is stored in the table's spelling, so Pixels becomes pixels, while
    // on/off words and the colour word NONE keep the caller's letters. For Visible, a single
    // number is off only when it is 0, which makes NaN count as on; two numbers are refused.
    // Position takes four numbers as a row or a column but not as 2 by 2, and needs a finite,
    // non-negative width and height.
    const Case cases[] = {
        {"figure", "COLOR", row({0.1, 0.2, 0.3}), PropertyCheck::Ok, "Color", "1x3[0.1 0.2 0.3]"},
        {"Line", "color", text("red"), PropertyCheck::Ok, "Color", "1x3[1 0 0]"},
        {"Line", "Color", strings({"r"}, 1, 1), PropertyCheck::Ok, "Color", "1x3[1 0 0]"},
        {"Surface", "FaceColor", text("NONE"), PropertyCheck::Ok, "FaceColor", "\"NONE\""},
        {"Line", "Color", text("blue2"), PropertyCheck::InvalidValue, "Color", nullptr},
        // Two texts are no colour, even when each one would be.
        {"Line", "Color", strings({"r", "b"}, 1, 2), PropertyCheck::InvalidValue, "Color", nullptr},
        {"Axes", "units", text("Pixels"), PropertyCheck::Ok, "Units", "\"pixels\""},
        {"Axes", "Units", text("furlongs"), PropertyCheck::InvalidValue, "Units", nullptr},
        // The empty text is one empty string, which a table refuses.
        {"Axes", "Units", text(""), PropertyCheck::InvalidValue, "Units", nullptr},
        {"GeographicAxes", "Legend", strings({}, 0, 0), PropertyCheck::Ok, "Legend", "\"\""},
        {"GeographicAxes", "Legend", text("Legend 1"), PropertyCheck::Ok, "Legend", "\"Legend 1\""},
        {"Line", "Visible", text("ON"), PropertyCheck::Ok, "Visible", "\"ON\""},
        {"Line", "Visible", truth(true), PropertyCheck::Ok, "Visible", "\"on\""},
        {"Line", "Visible", num(1), PropertyCheck::Ok, "Visible", "\"on\""},
        {"Line", "Visible", num(nan), PropertyCheck::Ok, "Visible", "\"on\""},
        {"Line", "Visible", num(0), PropertyCheck::Ok, "Visible", "\"off\""},
        {"Line", "Visible", truth(false), PropertyCheck::Ok, "Visible", "\"off\""},
        {"Line", "Visible", row({1, 1}), PropertyCheck::InvalidValue, "Visible", nullptr},
        {"Line", "Visible", text("maybe"), PropertyCheck::InvalidValue, "Visible", nullptr},
        {"TextBox", "Position", row({0, 0, 1, 1}), PropertyCheck::Ok, "Position", "1x4[0 0 1 1]"},
        {"TextBox", "Position", array({4, 1}, 0.5), PropertyCheck::Ok, "Position", "4x1[0.5 0.5 0.5 0.5]"},
        {"TextBox", "Position", row({0, 0, -1, 5}), PropertyCheck::InvalidValue, "Position", nullptr},
        {"TextBox", "Position", row({0, 0, 1, inf}), PropertyCheck::InvalidValue, "Position", nullptr},
        {"TextBox", "Position", row({0, 0, nan, 1}), PropertyCheck::InvalidValue, "Position", nullptr},
        {"TextBox", "Position", array({2, 2}, 0.5), PropertyCheck::InvalidValue, "Position", nullptr},
        // 1-by-1-by-3 is stored as a row.
        {"Line", "Color", array({1, 1, 3}, 0.5), PropertyCheck::Ok, "Color", "1x3[0.5 0.5 0.5]"},
        {"Line", "LineWidth", int32(2), PropertyCheck::Ok, "LineWidth", "1x1[2]"},
        // Ranges: [0] above 0, [-1] 0 and above, [0 1] both ends included.
        {"Line", "LineWidth", num(0), PropertyCheck::InvalidValue, "LineWidth", nullptr},
        {"Line", "LineWidth", num(0.001), PropertyCheck::Ok, "LineWidth", "1x1[0.001]"},
        {"Line", "SeriesIndex", num(0), PropertyCheck::Ok, "SeriesIndex", "1x1[0]"},
        {"Line", "SeriesIndex", num(-1), PropertyCheck::InvalidValue, "SeriesIndex", nullptr},
        {"Line", "SeriesIndex", text("None"), PropertyCheck::Ok, "SeriesIndex", "\"none\""},
        {"Surface", "FaceAlpha", num(1), PropertyCheck::Ok, "FaceAlpha", "1x1[1]"},
        {"Surface", "FaceAlpha", num(1.0000001), PropertyCheck::InvalidValue, "FaceAlpha", nullptr},
        {"Surface", "FaceAlpha", num(nan), PropertyCheck::InvalidValue, "FaceAlpha", nullptr},
        // A value holding NaN passes no range, wherever the NaN is.
        {"Line", "Color", row({0.5, nan, 0.2}), PropertyCheck::InvalidValue, "Color", nullptr},
        {"Line", "Color", row({3, nan, 1}), PropertyCheck::InvalidValue, "Color", nullptr},
        {"Line", "Color", row({0, 1, 0.5}), PropertyCheck::Ok, "Color", "1x3[0 1 0.5]"},
        // Read-only and not yet settable refuse any value, after the name is found.
        {"Line", "TYPE", text("line"), PropertyCheck::ReadOnly, "Type", nullptr},
        {"Line", "linejoin", text("round"), PropertyCheck::Unsupported, "LineJoin", nullptr},
        {"Line", "NoSuchThing", num(1), PropertyCheck::UnknownProperty, "NoSuchThing", nullptr},
        // Callbacks: a cell as it is, a function handle not.
        {"Axes", "ButtonDownFcn", graph_test::cell({num(5), text("x")}), PropertyCheck::Ok, "ButtonDownFcn", nullptr},
        {"Axes", "ButtonDownFcn", graph_test::handleTo("f"), PropertyCheck::InvalidValue, "ButtonDownFcn", nullptr},
        {"FunctionLine", "Function", graph_test::handleTo("f"), PropertyCheck::Ok, "Function", nullptr},
        // Texts in a cell become a string array.
        {"Text", "String", graph_test::cell({text("a"), text("bc")}), PropertyCheck::Ok, "String", "\"a|bc\""},
        {"Text", "String", graph_test::cell({text("a"), num(1)}), PropertyCheck::InvalidValue, "String", nullptr},
        {"Axes", "Layout", num(7), PropertyCheck::Ok, "Layout", "1x1[7]"},
    };
    for (const Case& c : cases) {
        const Checked got = check(c.type, c.name, c.candidate);
        // Names the row in a failure message. The checks in this loop do not stop the test, so one
        // run reports every failing row.
        const std::string label = std::string(c.type) + "." + c.name;
        EXPECT_EQ(got.result, c.result) << label;
        EXPECT_EQ(got.name, c.canonical) << label;
        // The stored form means something only after Ok; for another result the first comparison
        // has already spoken.
        if (c.stored && got.result == PropertyCheck::Ok) {
            EXPECT_EQ(shown(got.stored), c.stored) << label;
        }
    }
    // Refusing a value prints nothing: the caller learns of it through the result code alone.
    EXPECT_EQ(graph_test::takeOutput(), "");
}

TEST_F(PropertyChecks, AnUnknownTypeIsReportedOnceAndAnUnknownPropertySilently) {
    Checked got = check("NoSuchType", "Color", text("r"));
    EXPECT_EQ(got.result, PropertyCheck::UnknownType);
    // The whole captured output is compared, so a second copy of the message would fail this line.
    EXPECT_EQ(graph_test::takeOutput(), "没有找到NoSuchType");
    got = check("Line", "Colour", text("r"));
    EXPECT_EQ(got.result, PropertyCheck::UnknownProperty);
    // With no entry to take a spelling from, the name stays as the caller wrote it.
    EXPECT_EQ(got.name, "Colour");
    EXPECT_EQ(graph_test::takeOutput(), "");
}

TEST_F(PropertyChecks, EveryEntryOfEveryTypeReadsAndTakesItsOwnDefault) {
    // A malformed entry (a key missing or of the wrong JSON type) fails here, not for a user.
    const nlohmann::ordered_json* doc = PropertySchemaRegistry::instance().document();
    // Must stop the test here, because the loop below dereferences the document.
    ASSERT_NE(doc, nullptr);
    for (const auto& [type, entries] : doc->items()) {
        PropertyMap defaults;
        ASSERT_TRUE(PropertySchemaRegistry::instance().loadDefaults(type, defaults)) << type;
        for (const auto& e : defaults.entries()) {
            // The validator takes the name by reference and may rewrite it, so it gets a copy and
            // the entry's own name is left to compare with.
            std::string name = e.name;
            value stored;
            // Set to a value other than the expected ones, so that result is defined even if the
            // call throws before assigning it.
            PropertyCheck result = PropertyCheck::SchemaUnavailable;
            ASSERT_NO_THROW(result = validatePropertyValue(type, name, e.value, stored)) << type << "." << e.name;
            // An entry's own name is already the schema's spelling, so the rewrite must leave it
            // unchanged.
            EXPECT_EQ(name, e.name);
            // ReadOnly and Unsupported are fine here, as the schema also lists entries such as
            // Line's Type and LineJoin. An entry that cannot be found by its own name is not.
            EXPECT_NE(result, PropertyCheck::UnknownProperty) << type << "." << e.name;
        }
    }
    EXPECT_EQ(graph_test::takeOutput(), "");
}

TEST_F(PropertyChecks, NewObjectsStartWithTheirSchemaDefaults) {
    struct Case {
        const char* type;
        const char* name;
        const char* stored;
    };
    // The expected texts are in the form that shown writes: size and numbers for matrices, quotes
    // for strings.
    const Case cases[] = {
        {"Axes", "XLim", "1x2[0 1]"},
        {"Axes", "View", "1x2[0 90]"},
        {"Axes", "Colormap", "\"jet\""},
        {"Axes", "Box", "\"off\""},
        {"Axes", "NextPlot", "\"replace\""},
        {"PolarAxes", "ThetaLim", "1x2[0 360]"},
        {"PolarAxes", "RLim", "1x2[0 1]"},
        {"Line", "Color", "1x3[0 0 0]"},
        {"Line", "MarkerSize", "1x1[6]"},
        {"Line", "SeriesIndex", "1x1[1]"},
        {"AnimatedLine", "MaximumNumPoints", "1x1[1e+06]"},
        {"TiledChartLayout", "TileSpacing", "\"loose\""},
        {"TiledChartLayout", "TileIndexing", "\"rowmajor\""},
        {"TextArrow", "HeadStyle", "\"vback2\""},
        {"TextArrow", "X", "1x2[0.3 0.4]"},
        {"TextArrow", "String", "\"\""},
        // A text box holds one empty text.
        {"TextBox", "String", "\"\""},
    };
    for (const Case& c : cases) {
        PropertyMap map;
        ASSERT_TRUE(PropertySchemaRegistry::instance().loadDefaults(c.type, map)) << c.type;
        const PropertyMap::Entry* e = map.find(c.name);
        // Stops before the null entry would be dereferenced on the next line.
        ASSERT_NE(e, nullptr) << c.type << "." << c.name;
        EXPECT_EQ(shown(e->value), c.stored) << c.type << "." << c.name;
    }
    PropertyMap box;
    PropertySchemaRegistry::instance().loadDefaults("TextBox", box);
    // Settles what the table's "" leaves open: the default is one empty string, not an array
    // without elements.
    EXPECT_EQ(box.find("String")->value->brief_type_str(), "1x1 string");
    // ColorOrder: seven colours of three components, filled row by row.
    PropertyMap axes;
    PropertySchemaRegistry::instance().loadDefaults("Axes", axes);
    // The reference points into a value held by the map axes, so the map has to outlive the checks
    // below.
    const auto& order = axes.find("ColorOrder")->value->payload<zelv::matrix<double>>();
    ASSERT_EQ(order.rows(), 7);
    ASSERT_EQ(order.cols(), 3);
    EXPECT_DOUBLE_EQ(order(0, 0), 0.2588);
    // Tells the two fill orders apart: filling column by column would put this second number at
    // (1, 0) instead.
    EXPECT_DOUBLE_EQ(order(0, 1), 0.647);
    EXPECT_DOUBLE_EQ(order(0, 2), 0.9607);
    EXPECT_DOUBLE_EQ(order(1, 0), 0.9098);
}

TEST_F(PropertyChecks, TypeSpecificEntriesAdmitWhatTheirTypesTake) {
    struct Case {
        const char* type;
        const char* name;
        value candidate;
        PropertyCheck result;
    };
    // The same value can be right for one type and wrong for another: "d" is a marker for ErrorBar
    // but not for Line, and two texts are refused by TextBox. CData may be 2 by 2 by 3 with parts
    // from 0 to 1; 1.5 fails on range, and a fourth dimension fails on shape.
    const Case cases[] = {
        {"Axes", "XScale", text("LOG"), PropertyCheck::Ok},
        {"Axes", "XScale", text("ln"), PropertyCheck::InvalidValue},
        {"ErrorBar", "Marker", text("d"), PropertyCheck::Ok},
        {"Line", "Marker", text("d"), PropertyCheck::InvalidValue},
        {"Surface", "CData", array({2, 2, 3}, 0.5), PropertyCheck::Ok},
        {"Surface", "CData", array({2, 2, 3}, 1.5), PropertyCheck::InvalidValue},
        {"Surface", "CData", array({2, 2, 3, 2}, 0.5), PropertyCheck::InvalidValue},
        // "-Inf" and "Inf" bound nothing; the map centre's latitude range stays.
        {"GeographicBubbleChart", "LongitudeLimits", row({-500, 900}), PropertyCheck::Ok},
        {"GeographicBubbleChart", "MapCenter", row({45, 60}), PropertyCheck::Ok},
        {"GeographicBubbleChart", "MapCenter", row({95, 0}), PropertyCheck::InvalidValue},
        {"TextBox", "String", strings({"one"}, 1, 1), PropertyCheck::Ok},
        {"TextBox", "String", strings({"one", "two"}, 1, 2), PropertyCheck::InvalidValue},
        {"TextArrow", "String", text("any text at all"), PropertyCheck::Ok},
        {"Text", "FontWeight", text("bold"), PropertyCheck::Ok},
        {"Text", "FontAngle", text("italic"), PropertyCheck::Ok},
        {"Text", "FontAngle", text("bold"), PropertyCheck::InvalidValue},
    };
    for (const Case& c : cases) {
        const Checked got = check(c.type, c.name, c.candidate);
        EXPECT_EQ(got.result, c.result) << c.type << "." << c.name;
    }
    // The table above compares results only, so the change from LOG to the table's own spelling is
    // checked here.
    EXPECT_EQ(shown(check("Axes", "XScale", text("LOG")).stored), "\"log\"");
}

TEST(PropertyValues, RangesTablesAndExtremes) {
    // One number is an exclusive lower bound, except that -1 stands for zero and above: -0.001 is
    // refused although it is greater than -1. Two numbers are bounds that include both ends,
    // further numbers are ignored, as the 7 in {0, 1, 7}, and an empty range admits everything,
    // even NaN.
    EXPECT_FALSE(isInValueRange({0}, 0));
    EXPECT_TRUE(isInValueRange({0}, 0.001));
    EXPECT_TRUE(isInValueRange({-1}, 0));
    EXPECT_FALSE(isInValueRange({-1}, -0.001));
    EXPECT_FALSE(isInValueRange({5}, 5));
    EXPECT_FALSE(isInValueRange({0, 1}, 1.0000001));
    EXPECT_FALSE(isInValueRange({0, 1}, nan));
    EXPECT_TRUE(isInValueRange({0, 1, 7}, 1));
    EXPECT_TRUE(isInValueRange({}, nan));

    // An empty table restricts nothing. A table with words must contain the text, in any letter
    // case.
    EXPECT_TRUE(isInValueTable("", {}));
    EXPECT_FALSE(isInValueTable("", {"on"}));
    EXPECT_TRUE(isInValueTable("ON", {"on", "off"}));

    // Starting at -7, a number that occurs in no input, shows whether the call wrote to its
    // outputs.
    double lo = -7, hi = -7;
    // Without numbers there are no extremes, so the call returns false and leaves the outputs as
    // they were.
    EXPECT_FALSE(minMax({}, lo, hi));
    EXPECT_EQ(lo, -7);
    // NaN is skipped wherever it stands, so {3, nan, 1} gives 1 and 3. The extremes therefore do
    // not reveal a NaN, which the property check has to refuse separately.
    EXPECT_TRUE(minMax({3, nan, 1}, lo, hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 3);
    EXPECT_TRUE(minMax({1, 3, nan}, lo, hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 3);

    std::vector<std::string> texts;
    // Texts are added as they are met, so a failure at the number 5 still leaves "a" in the list.
    EXPECT_FALSE(toStringList(graph_test::cell({text("a"), num(5)}), texts));
    EXPECT_EQ(texts, (std::vector<std::string>{"a"}));
    // The list is appended to and not cleared, which is why "a" from the failed call is still in
    // front. A caller that wants only the new texts must pass an empty list.
    EXPECT_TRUE(toStringList(strings({"x", "y"}, 2, 1), texts));
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "x", "y"}));
    EXPECT_FALSE(toStringList(num(1), texts));
}

TEST(PropertyValues, NormalizedForms) {
    value out;
    // An empty char text becomes one empty string and not an empty array, so code reading the
    // first element finds one.
    ASSERT_TRUE(normalizePropertyValue(text(""), out));
    EXPECT_EQ(shown(out), "\"\"");
    EXPECT_EQ(out->brief_type_str(), "1x1 string");
    // A char matrix is one text per row.
    const char rows[] = {'a', 'c', 'b', 'd'};
    ASSERT_TRUE(normalizePropertyValue(std::make_shared<zelv::za_obj>(rows, 2L, 2L), out));
    EXPECT_EQ(shown(out), "\"ab|cd\"");
    EXPECT_EQ(out->brief_type_str(), "2x1 string");
    // Cleared so that the last check can show that neither refused value, the null handle nor the
    // structure, wrote a result.
    out = nullptr;
    EXPECT_FALSE(normalizePropertyValue(nullptr, out));
    EXPECT_FALSE(normalizePropertyValue(std::make_shared<zelv::za_obj>(static_cast<int>(zelv::ZA_STRUCT), new zelv::structure()), out));
    EXPECT_EQ(out, nullptr);
}

TEST(Colours, NamesAndCodes) {
    struct Case {
        const char* text;
        bool colour;
        Rgb rgb;
    };
    // A name may be cut short: "bl" fits both blue and black and gives blue, while "bla" fits only
    // black. Text beyond a full name, as in "blues", is refused. Six hex digits are read in pairs
    // over 255, so 80 is 128 / 255; three digits are read singly over 15, so 8 is 8 / 15.
    const Case cases[] = {
        {"b", true, {0, 0, 1}},
        {"bl", true, {0, 0, 1}},
        {"bla", true, {0, 0, 0}},
        {"BLUE", true, {0, 0, 1}},
        {"k", true, {0, 0, 0}},
        {"w", true, {1, 1, 1}},
        {"wh", true, {1, 1, 1}},
        {"r", true, {1, 0, 0}},
        {"c", true, {0, 1, 1}},
        {"#FF8000", true, {1, 128 / 255.0, 0}},
        {"#f80", true, {1, 8 / 15.0, 0}},
        {"#1g2233", true, {1 / 255.0, 34 / 255.0, 51 / 255.0}},
        {"blues", false, {}},
        {"grey", false, {}},
        {"#ff80", false, {}},
        {"#zz0000", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // No colour has negative parts, so a parser that reports success without writing all three
        // would fail the comparison below.
        Rgb rgb{-1, -1, -1};
        EXPECT_EQ(parseColorName(c.text, rgb), c.colour) << c.text;
        if (c.colour) {
            for (std::size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(rgb[k], c.rgb[k]) << c.text << " " << k;
        }
    }
    // A refused name must leave the caller's colour alone, so a default set beforehand survives.
    Rgb untouched{0.25, 0.5, 0.75};
    parseColorName("", untouched);
    EXPECT_EQ(untouched, (Rgb{0.25, 0.5, 0.75}));
}

}  // namespace
