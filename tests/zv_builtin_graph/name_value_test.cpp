#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "plotting/name_value.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::row;
using graph_test::text;
using graph_test::value;

// Catches std::invalid_argument and nothing else, so an exception of another type escapes and
// fails the test. The empty string stands for "no refusal".
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

// A missing or non-double entry yields the single number -12345, which no expected list here
// contains. Elements are read by linear index, so the shape of the matrix is not compared.
std::vector<double> numbers(const value& v) {
    std::vector<double> out;
    if (!v || v->type() != zelv::ZA_DOUBLE) return {-12345};
    const auto& m = v->payload<zelv::matrix<double>>();
    for (long k = 0; k < m.size(); ++k) out.push_back(m(k));
    return out;
}

std::string textIn(const NameValueMap& map, const char* name) {
    const value v = map.find(name);
    return v && v->type() == zelv::ZA_STRING ? v->as_string() : "<none>";
}

class NameValues : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        // Discards the output captured so far, so that a test starts from an empty buffer.
        graph_test::takeOutput();
    }
};

TEST_F(NameValues, TrailingPairsAreCheckedAndKeptInArgumentOrder) {
    const value x = row({1, 2}), y = row({3, 4});
    NameValueMap map;
    // Starts at a value that no call here yields, so the later check for 2 shows that the call
    // wrote it.
    std::size_t leading = 99;
    EXPECT_EQ(applyNameValuePairs({x, y, text("Color"), text("r"), text("LineWidth"), num(2)}, "Line", leading, map),
              PropertyCheck::Ok);
    EXPECT_EQ(leading, 2u);
    EXPECT_EQ(map.order, (std::vector<std::string>{"Color", "LineWidth"}));
    // The colour letter is converted on the way in: "r" is stored as the RGB row 1 0 0, not as
    // text.
    EXPECT_EQ(numbers(map.find("Color")), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(numbers(map.find("LineWidth")), (std::vector<double>{2}));

    // Names are kept as written: two spellings are two entries, and the pair nearest the end wins.
    NameValueMap spelled;
    applyNameValuePairs({x, text("Color"), text("r"), text("color"), text("b")}, "Line", leading, spelled);
    EXPECT_EQ(spelled.order, (std::vector<std::string>{"Color", "color"}));
    NameValueMap twice;
    applyNameValuePairs({x, text("LineWidth"), num(1), text("LineWidth"), num(3)}, "Line", leading, twice);
    EXPECT_EQ(twice.order, (std::vector<std::string>{"LineWidth"}));
    EXPECT_EQ(numbers(twice.find("LineWidth")), (std::vector<double>{3}));

    // A later call's names go ahead of those already held, which keep their values.
    applyNameValuePairs({text("Marker"), text("o"), text("LineWidth"), num(7)}, "Line", leading, twice);
    EXPECT_EQ(twice.order, (std::vector<std::string>{"Marker", "LineWidth"}));
    EXPECT_EQ(numbers(twice.find("LineWidth")), (std::vector<double>{3}));
}

TEST_F(NameValues, WherePairsEnd) {
    const value x = row({1, 2});
    NameValueMap map;
    std::size_t leading = 0;
    // "r" is no property of a line: the pairs end there.
    EXPECT_EQ(applyNameValuePairs({x, text("r"), text("o")}, "Line", leading, map), PropertyCheck::UnknownProperty);
    // The pair that fails counts as leading: x, "r" and "o" make 3.
    EXPECT_EQ(leading, 3u);
    EXPECT_EQ(applyNameValuePairs({x, text("r"), text("o"), text("Marker"), text("o")}, "Line", leading, map),
              PropertyCheck::UnknownProperty);
    // The scan runs from the end: Marker/"o" is accepted first, then "r" stops it, so 3 of the 5
    // arguments lead and the accepted Marker stays in the map.
    EXPECT_EQ(leading, 3u);
    EXPECT_EQ(map.order, (std::vector<std::string>{"Marker"}));
    // A candidate name that is no text ends them too, without an error.
    EXPECT_EQ(applyNameValuePairs({x, text("o")}, "Line", leading, map), PropertyCheck::Ok);
    // With two arguments the candidate name is x, a numeric row, so both arguments count as
    // leading.
    EXPECT_EQ(leading, 2u);
    EXPECT_EQ(applyNameValuePairs({x}, "Line", leading, map), PropertyCheck::Ok);
    EXPECT_EQ(leading, 1u);
}

TEST_F(NameValues, UserDataIsStoredAsGiven) {
    NameValueMap map;
    std::size_t leading = 0;
    const value odd = graph_test::cell({num(1), text("two")});
    ASSERT_EQ(applyNameValuePairs({text("userdata"), odd}, "Line", leading, map), PropertyCheck::Ok);
    // The name passes in lower case and is stored under that spelling, and the value is still a
    // cell, with no conversion.
    EXPECT_EQ(map.find("userdata")->brief_type_str(), "1x2 cell array");
}

TEST_F(NameValues, RefusedPairsSayWhyAndChangeNothing) {
    NameValueMap map;
    map.set("Marker", text("x"));
    std::size_t leading = 0;
    const std::string refused =
        errorOf([&] { applyNameValuePairs({text("Marker"), text("o"), text("LineWidth"), num(-1)}, "Line", leading, map); });
    // rfind with position 0 tests for a prefix. The value's own rendering follows it and is
    // checked only for containing -1, so its layout may change freely.
    EXPECT_EQ(refused.rfind("无效的 Name-Value 组合参数\nName:\n    \"LineWidth\"\nValue:\n", 0), 0u) << refused;
    EXPECT_NE(refused.find("-1"), std::string::npos) << refused;
    EXPECT_EQ(errorOf([&] { applyNameValuePairs({text("type"), text("line")}, "Line", leading, map); }),
              "属性 type 为只读，不可修改。");
    EXPECT_EQ(errorOf([&] { applyNameValuePairs({text("LineJoin"), text("round")}, "Line", leading, map); }),
              "属性 LineJoin 暂不支持修改。");
    // An unknown plot type has a message of its own, although the pair itself would be good for a
    // "Line".
    EXPECT_EQ(errorOf([&] { applyNameValuePairs({text("Color"), text("r")}, "NoSuchPlot", leading, map); }),
              "查询列表或绘图类型不存在，请反馈给开发者。");
    graph_test::takeOutput();
    // The good pair before the refused one was not kept.
    EXPECT_EQ(map.order, (std::vector<std::string>{"Marker"}));
    EXPECT_EQ(map.entries.size(), 1u);
}

TEST_F(NameValues, LineSpecs) {
    NameValueMap map;
    // Letter case is ignored and the map's order does not follow the spec: "R--O" has colour,
    // style, marker, yet style and marker are stored first. The colour is entered twice, as Color
    // and as MarkerEdgeColor.
    parseLineSpec("R--O", map, true);
    EXPECT_EQ(map.order, (std::vector<std::string>{"LineStyle", "Marker", "Color", "MarkerEdgeColor"}));
    EXPECT_EQ(textIn(map, "LineStyle"), "--");
    EXPECT_EQ(textIn(map, "Marker"), "o");
    EXPECT_EQ(numbers(map.find("Color")), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(numbers(map.find("MarkerEdgeColor")), (std::vector<double>{1, 0, 0}));

    struct Case {
        const char* spec;
        const char* style;
        const char* marker;
        std::vector<double> colour;  // empty: none set
    };
    // Longer tokens win over shorter ones: "--." is "--" plus the point marker, not "-" plus "-.",
    // and "-.pentagramg" splits into "-.", "pentagram" and green. A marker is stored as it was
    // spelled, so "s" does not become "square". Blanks are skipped, and a blank or empty spec sets
    // nothing.
    const Case good[] = {
        {"--.", "--", ".", {}},
        {"red", "<none>", "<none>", {1, 0, 0}},
        {"black:", ":", "<none>", {0, 0, 0}},
        {"square", "<none>", "square", {}},
        {"s", "<none>", "s", {}},
        {"-.pentagramg", "-.", "pentagram", {0, 1, 0}},
        {" k - ", "-", "<none>", {0, 0, 0}},
        {"   ", "<none>", "<none>", {}},
        {"", "<none>", "<none>", {}},
    };
    for (const Case& c : good) {
        NameValueMap m;
        ASSERT_EQ(errorOf([&] { parseLineSpec(c.spec, m, true); }), "") << c.spec;
        EXPECT_EQ(textIn(m, "LineStyle"), c.style) << c.spec;
        EXPECT_EQ(textIn(m, "Marker"), c.marker) << c.spec;
        // An absent colour is asked for with contains, because numbers() would answer with its
        // -12345 marker and not with an empty list.
        if (c.colour.empty())
            EXPECT_FALSE(m.contains("Color")) << c.spec;
        else
            EXPECT_EQ(numbers(m.find("Color")), c.colour) << c.spec;
    }

    const char* argumentError = "参数包含无效的 LineSpec 或 输入的键值对信息未位于参数尾部。";
    // Two parts of one kind are refused ("rr", "o+", "-.-"), and so are characters left over after
    // a match ("sq", "squares") and text that matches nothing ("q").
    for (const char* bad : {"-.-", "rr", "r-b", "sq", "squares", "o+", "--:", "q", "bla"}) {
        NameValueMap m;
        m.set("LineWidth", num(2));
        // The last parameter of parseLineSpec picks the wording of the refusal; the same specs are
        // refused either way. The LineWidth set beforehand must survive both calls as the sole
        // entry.
        EXPECT_EQ(errorOf([&] { parseLineSpec(bad, m, true); }), argumentError) << bad;
        EXPECT_EQ(errorOf([&] { parseLineSpec(bad, m, false); }), "无效的颜色或线型。") << bad;
        EXPECT_EQ(m.order, (std::vector<std::string>{"LineWidth"})) << bad;
    }

    // A LineSpec after pairs replaces their values and moves the names to the end.
    NameValueMap both;
    both.set("Color", num(0));
    both.set("LineWidth", num(2));
    parseLineSpec("g", both, true);
    // Color stood first before the call and now follows LineWidth. "g" names no style or marker,
    // so neither entry appears.
    EXPECT_EQ(both.order, (std::vector<std::string>{"LineWidth", "Color", "MarkerEdgeColor"}));
    EXPECT_EQ(numbers(both.find("Color")), (std::vector<double>{0, 1, 0}));
}

}  // namespace
