// The plug-in catalogue, the hint for undefined names, and the close-name suggestions.
#include "eval/name_suggestions.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zelv;

TEST(plugin_catalogue, layouts_and_faults) {
    plugin_catalogue objects;
    objects.load_text(R"({"Zeta": {"functions": ["solve", "fit"]}, "Alpha": {"functions": ["solve"]},
                          "Empty": null, "NoList": {}})");
    ASSERT_NE(objects.providers("solve"), nullptr);
    EXPECT_EQ(*objects.providers("solve"), (std::set<std::string>{"Alpha", "Zeta"}));
    EXPECT_EQ(*objects.providers("fit"), (std::set<std::string>{"Zeta"}));
    EXPECT_EQ(objects.providers("other"), nullptr);

    plugin_catalogue array;
    array.load_text(R"([{"functions": ["a1"]}, {"functions": ["b1"]}])");
    EXPECT_EQ(*array.providers("a1"), (std::set<std::string>{"0"}));
    EXPECT_EQ(*array.providers("b1"), (std::set<std::string>{"1"}));

    // A number among the functions stops the reading there; what came before stays.
    plugin_catalogue stopped;
    stopped.load_text(R"({"P": {"functions": ["before", 3, "after"]}, "Q": {"functions": ["later"]}})");
    EXPECT_NE(stopped.providers("before"), nullptr);
    EXPECT_EQ(stopped.providers("after"), nullptr);
    EXPECT_EQ(stopped.providers("later"), nullptr);

    for (const char* bad : {"{not json", R"({"P": 5})", R"({"P": {"functions": "f"}})", "7", ""}) {
        plugin_catalogue c;
        c.load_text(bad);
        EXPECT_EQ(c.providers("f"), nullptr) << bad;
    }
    plugin_catalogue missing;
    missing.load_file("/nonexistent/folder/default_plugins.json");
    EXPECT_EQ(missing.providers("f"), nullptr);
}

TEST(plugin_hint, names_every_provider_and_loads_the_smallest) {
    EXPECT_EQ(plugin_hint_text("solve", {"Zeta", "Alpha"}),
              "函数 'solve' 可能是如下插件提供的：\n\n"
              "    Alpha Zeta \n\n"
              "请使用 load_plugin 函数载入插件再进行调用，例如：\n\n"
              "    load_plugin('Alpha');\n    solve");
}

TEST(suggestions, distance_counts_insertions_and_deletions) {
    struct Case {
        const char* a;
        const char* b;
        int distance;
    };
    const Case cases[] = {
        {"size", "size", 0}, {"sise", "size", 2}, {"szie", "size", 2}, {"sizes", "size", 1},
        {"", "abc", 3},      {"abc", "", 3},      {"kitten", "sitting", 5}, {"plot", "polt", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(insert_delete_distance(c.a, c.b, 100), c.distance) << c.a << " " << c.b;
        EXPECT_EQ(insert_delete_distance(c.b, c.a, 100), c.distance) << c.b << " " << c.a;
    }
    EXPECT_EQ(insert_delete_distance("abcdef", "a", 2), 3);
}

TEST(suggestions, limit_shrinks_for_short_words) {
    const std::vector<std::string> names = {"size", "sum", "", "linspace", "linspac", "disp", "矩阵", "矩阵乘"};
    struct Case {
        const char* word;
        int limit;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Two swapped letters are distance 2: beyond the limit of a four-byte word.
        {"szie", 2, {}},
        {"sums", 2, {"sum"}},
        {"s", 2, {}},
        {"linspacex", 2, {"linspace", "linspac"}},
        {"linspace", 2, {"linspace", "linspac"}},
        {"dips", 2, {}},
        // Six bytes: compared with the given limit, not with 1.
        {"矩阵", 3, {"矩阵", "矩阵乘"}},
        {"矩阵", 2, {"矩阵"}},
    };
    for (const auto& c : cases) EXPECT_EQ(suggest_names(c.word, names, c.limit), c.expected) << c.word;
}

}  // namespace
