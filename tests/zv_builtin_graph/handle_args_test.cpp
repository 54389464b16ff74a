/*
 * Checks how script values are recognised as graphics handles and how plotting arguments are
 * converted between units, texts, ranges, shapes and numeric classes. A handle value carries an id
 * that is resolved through the process-wide HandleRegistry, so the answer for one unchanged value
 * varies with the state of the object behind it. The handle tests therefore run on a fixture that
 * clears the objects before and after each test, while the conversion tests work on plain values
 * and need no fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "plotting/class_data.hpp"
#include "plotting/handle_args.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::cell;
using graph_test::num;
using graph_test::row;
using graph_test::text;
using graph_test::value;

// Turns the outcome of a call into a comparable text: the message of a std::invalid_argument, or
// an empty string when nothing is thrown. Other exception types pass through and fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

// An axes-like object registered under a handle of its own.
struct Registered : GraphicsBase {
    // The ids are filled in before the insert, and the registry receives the raw this pointer, so
    // the object has to outlive its entry. The tests create it with new for that reason.
    Registered(std::int32_t h, std::int32_t p, const char* family, const char* type) {
        handle = h;
        parent = p;
        className = family;
        typeName = type;
        HandleRegistry::instance().insert(h, this);
    }
};

class Handles : public ::testing::Test {
protected:
    // Objects left by an earlier test are cleared first, and the output collected up to here is
    // dropped, so a test starts from a known state.
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        graph_test::takeOutput();
    }
    void TearDown() override { graph_test::clearObjects(); }
};

TEST_F(Handles, HandleValuesNameAliveObjects) {
    Figure& f = *new Figure(0);
    Figure& g = *new Figure(0);
    auto* axes = new Registered(20001, f.handle, "Axis", "Axes");
    auto* polar = new Registered(20002, f.handle, "Axis", "PolarAxes");
    // The values are made once, while all four objects are alive. The later checks reuse them, so
    // a changed answer comes from the object or the registry and not from the value.
    const value hf = handleValueOf(f), hg = handleValueOf(g), ha = handleValueOf(*axes), hp = handleValueOf(*polar);

    EXPECT_TRUE(isHandleValue(hf));
    EXPECT_TRUE(isHandleValue(cell({hf, hg})));
    EXPECT_FALSE(isHandleValue(cell({})));
    // One element that is no handle disqualifies the whole cell, just as having no elements does.
    EXPECT_FALSE(isHandleValue(cell({hf, num(5)})));
    // The bare number of a living figure is not a handle value; numeric handles go through
    // handlesFromArgument instead.
    EXPECT_FALSE(isHandleValue(num(f.handle)));
    EXPECT_FALSE(isHandleValue(nullptr));

    EXPECT_TRUE(isFigureValue(hf));
    EXPECT_TRUE(isFigureValue(cell({hf})));
    EXPECT_FALSE(isFigureValue(ha));
    // The result is a count, not a flag: two figures give 2. The same cell makes isFigureValue
    // throw, because it wants a single figure and does not answer false for several.
    EXPECT_EQ(isHandleOfType(cell({hf, hg}), "Figure", false), 2);
    EXPECT_EQ(errorOf([&] { isFigureValue(cell({hf, hg})); }), "图窗输入必须为有效的标量图窗。");
    EXPECT_EQ(isHandleOfType(ha, "axis", true), 0);
    // An object of type Axes is also counted under the name PolarAxes, so this count cannot tell
    // the two kinds apart. isCartesianAxesValue can, as the checks below show.
    EXPECT_EQ(isHandleOfType(ha, "PolarAxes", false), 1);

    EXPECT_TRUE(isAxesValue(hp));
    EXPECT_FALSE(isCartesianAxesValue(hp));
    EXPECT_TRUE(isCartesianAxesValue(ha));
    EXPECT_FALSE(isAxesValue(hf));

    // An object being deleted is gone, except for the callbacks of that deletion.
    f.beingDeleted = true;
    // Only the figure carries the flag, yet its axes count as being deleted too, because the state
    // is looked up through the parent.
    EXPECT_FALSE(isHandleValue(ha));
    EXPECT_TRUE(isBeingDeleted(axes->handle));
    // This checks only that asking about such an object does not throw; the count itself is
    // compared further down.
    EXPECT_EQ(errorOf([&] { isHandleOfType(cell({ha}), "Axes", false); }), "");
    HandleRegistry::instance().setDeleteCallbacksRunning(true);
    EXPECT_TRUE(isHandleValue(ha));
    // The callback phase makes isHandleValue accept the axes again, but the type count still
    // leaves them out.
    EXPECT_EQ(isHandleOfType(ha, "Axes", false), 0);
    // The registry is a singleton, so a flag left on here would change the answers in later tests.
    HandleRegistry::instance().setDeleteCallbacksRunning(false);
    f.beingDeleted = false;
    EXPECT_FALSE(isBeingDeleted(axes->handle));

    // A handle value whose object is gone.
    HandleRegistry::instance().erase(polar->handle);
    EXPECT_FALSE(isHandleValue(hp));
}

TEST_F(Handles, NumericHandleLists) {
    Figure& f = *new Figure(0);
    std::vector<std::int32_t> got;
    // Zero is accepted in the list next to the number of a living figure.
    EXPECT_TRUE(handlesFromArgument(*row({static_cast<double>(f.handle), 0}), got));
    EXPECT_EQ(got, (std::vector<std::int32_t>{f.handle, 0}));
    const char* bad = "输入参数必须是有效的图形句柄。";
    // One vector serves all three failing calls. In the first two the leading element is a valid
    // handle, so its staying empty shows that nothing is stored before the whole list has passed.
    std::vector<std::int32_t> untouched;
    EXPECT_EQ(errorOf([&] { handlesFromArgument(*row({static_cast<double>(f.handle), 1.5}), untouched); }), bad);
    EXPECT_EQ(errorOf([&] { handlesFromArgument(*row({static_cast<double>(f.handle), 4242}), untouched); }), bad);
    // A handle struct gets the same error here, since this function takes numbers only.
    EXPECT_EQ(errorOf([&] { handlesFromArgument(*handleValueOf(f), untouched); }), bad);
    EXPECT_TRUE(untouched.empty());
}

TEST(Conversions, UnitsNumbersRangesAndTexts) {
    // Despite the name, the result is in the second unit, not necessarily in points: 2.54
    // centimeters become 1 inch. The fourth argument is the resolution, and the last one the pixel
    // length that normalized refers to, so 48 of 480 pixels give 0.1.
    EXPECT_DOUBLE_EQ(unitsToPoints("centimeters", "inches", 2.54, 96, 0), 1);
    EXPECT_DOUBLE_EQ(unitsToPoints("inches", "pixels", 1, 96, 0), 96);
    EXPECT_DOUBLE_EQ(unitsToPoints("pixels", "normalized", 48, 96, 480), 0.1);
    // A resolution of zero and an unknown unit both give 0 instead of an error.
    EXPECT_EQ(unitsToPoints("pixels", "points", 10, 0, 0), 0);
    EXPECT_EQ(unitsToPoints("furlongs", "points", 10, 96, 0), 0);

    EXPECT_EQ(formatNumber(3), "3");
    EXPECT_EQ(formatNumber(0.1), "0.1");
    EXPECT_EQ(formatNumber(1e-7), "1e-07");
    EXPECT_EQ(formatNumber(1e20), "1e+20");
    // Fifteen significant digits are kept, which is also why 0.1 prints without a rounding tail.
    EXPECT_EQ(formatNumber(1.0 / 3), "0.333333333333333");

    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    double lo = 7, hi = 7;
    // Empty input leaves both bounds as they were, hence the 7 that is still there.
    dataRange({}, lo, hi, false);
    EXPECT_EQ(lo, 7);
    dataRange({-1, 0, 2, inf, nan}, lo, hi, false);
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, 2);
    // With the last argument true only positive finite values count: -1 and 0 drop out and 2
    // becomes both bounds.
    dataRange({-1, 0, 2, inf, nan}, lo, hi, true);
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 2);
    // Without a finite value the bounds come back inverted, lower above upper, and a caller can
    // detect the case by that.
    dataRange({nan, -inf}, lo, hi, false);
    EXPECT_EQ(lo, inf);
    EXPECT_EQ(hi, -inf);

    EXPECT_EQ(valueToText(cell({text("a"), text("b"), num(5)})), "a\nb\n");
    // Reading a cell stops at the first element that is not text, so "c" is lost. Each text taken
    // from a cell is followed by a newline, whereas a string array gets newlines only between its
    // elements.
    EXPECT_EQ(valueToText(cell({text("a"), num(5), text("c")})), "a\n");
    EXPECT_EQ(valueToText(std::make_shared<zelv::za_obj>(std::vector<std::string>{"x", "y"}, 1L, 2L)), "x\ny");
    EXPECT_EQ(valueToText(text("plain")), "plain");
    EXPECT_EQ(valueToText(nullptr), "");

    EXPECT_TRUE(isExponentLabel("5x10^{3}"));
    EXPECT_FALSE(isExponentLabel("5000"));
    // The closing brace of the exponent has to end the label; the trailing unit rules this one
    // out.
    EXPECT_FALSE(isExponentLabel("10^{3} s"));

    value out;
    // The texts become a column of cells, so an empty list gives 0x1 and not 0x0.
    makeCellValue(out, nullptr, {});
    EXPECT_EQ(out->brief_type_str(), "0x1 empty cell array");
    makeCellValue(out, nullptr, {"ab", ""});
    EXPECT_EQ(out->brief_type_str(), "2x1 cell array");
    EXPECT_EQ(out->payload<zelv::cell_array>().data()(1)->brief_type_str(), "0x0 empty char");

    // Vectors come back as {1, n} whichever way they lie, and 1x1x4 is reduced to {1, 4} as well.
    // A true matrix such as 2x3 keeps its dimensions.
    EXPECT_EQ(normalizedDims(row({1, 2, 3})), (std::vector<long>{1, 3}));
    const double column[] = {1, 2, 3};
    EXPECT_EQ(normalizedDims(std::make_shared<zelv::za_obj>(column, 3L, 1L)), (std::vector<long>{1, 3}));
    EXPECT_EQ(normalizedDims(std::make_shared<zelv::za_obj>(column, 1L, 1L)), (std::vector<long>{1, 1}));
    const double six[] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(normalizedDims(std::make_shared<zelv::za_obj>(six, 2L, 3L)), (std::vector<long>{2, 3}));
    auto* deep = new zelv::matrix<double>(std::vector<long>{1, 1, 4});
    EXPECT_EQ(normalizedDims(std::make_shared<zelv::za_obj>(static_cast<int>(zelv::ZA_DOUBLE), deep)), (std::vector<long>{1, 4}));
}

TEST(ClassData, RowsColumnsAndAllElementsKeepTheClass) {
    // [1 2 3; 4 5 6] stored column-major.
    const int values[] = {1, 4, 2, 5, 3, 6};
    const value m = std::make_shared<zelv::za_obj>(values, 2L, 3L);
    struct Case {
        int mode;
        long index;
        int orientation;
        const char* size;
        std::vector<int> elements;
    };
    // Mode 1 picks a row, mode 2 a column and mode 0 everything in storage order, with indices
    // counted from zero: row 1 is 4 5 6 and column 2 is 3 6. The orientation alone decides the
    // result's shape, 1 for a row and 0 for a column, so the last case turns a row into a 3x1
    // column.
    const Case cases[] = {
        {1, 1, 1, "1x3 int32", {4, 5, 6}},
        {2, 2, 0, "2x1 int32", {3, 6}},
        {0, 0, 1, "1x6 int32", {1, 4, 2, 5, 3, 6}},
        {1, 0, 0, "3x1 int32", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        value out = num(1);
        convertNumericByClass(out, m, c.mode, c.index, c.orientation);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->brief_type_str(), c.size) << c.mode << " " << c.index;
        const auto& got = out->payload<zelv::matrix<int>>();
        std::vector<int> elements(got.data(), got.data() + got.size());
        EXPECT_EQ(elements, c.elements) << c.mode << " " << c.index;
    }

    // The output starts out non-null, so the null expected for a logical input has to be written
    // by the call.
    value out = num(1);
    convertNumericByClass(out, std::make_shared<zelv::za_obj>(true), 0, 0, 1);
    EXPECT_EQ(out, nullptr);
    // An empty input keeps its 0x0 shape and its class instead of being turned into a row.
    convertNumericByClass(out, std::make_shared<zelv::za_obj>(static_cast<const double*>(nullptr), 0L, 0L), 0, 0, 1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->brief_type_str(), "0x0 empty double");
    convertNumericByClass(out, std::make_shared<zelv::za_obj>(std::vector<std::string>{"p", "q"}, 1L, 2L), 0, 0, 0);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->brief_type_str(), "2x1 string");
    EXPECT_EQ(out->payload<zelv::matrix<std::string>>()(1), "q");
}

}  // namespace
