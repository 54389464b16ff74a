// Paths and texts inside the HTML links of error locations are escaped.
#include "eval/nodes/evaluator.hpp"
#include "parse/language_parser.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zelv;

TEST(html_links, escape_html_covers_the_markup_characters) {
    EXPECT_EQ(escape_html(R"(a&b<c>d"e'f)"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
    EXPECT_EQ(escape_html("/plain/path.m"), "/plain/path.m");
    EXPECT_EQ(escape_html("&amp;"), "&amp;amp;");
}

TEST(html_links, error_locations_escape_path_and_anonymous_text) {
    auto node = std::make_shared<ast>(node_name);
    node->loc.begin.filename = R"(/tmp/a&b/"q'<x>.m)";
    node->loc.begin.line = 4;
    bool anonymous = false;
    EXPECT_EQ(location_text(nullptr, node, anonymous),
              "位于文件 <a href=\"file:///tmp/a&amp;b/&quot;q&#39;&lt;x&gt;.m\" data-lineno=\"4\">"
              "/tmp/a&amp;b/&quot;q&#39;&lt;x&gt;.m (第 4 行)</a>");

    pcdata frame;
    frame.anonymous_text = "@(x) x<1&x>0";
    EXPECT_EQ(location_text(&frame, node, anonymous),
              "位于 <a href=\"file:///tmp/a&amp;b/&quot;q&#39;&lt;x&gt;.m\" data-lineno=\"4\">"
              "/tmp/a&amp;b/&quot;q&#39;&lt;x&gt;.m>@(x) x&lt;1&amp;x&gt;0 (第 4 行)</a>");
    EXPECT_TRUE(anonymous);
}

TEST(html_links, syntax_error_report_escapes_the_file) {
    const std::string file = "/w/a&b.m";
    yy::mparser::location_type where;
    where.begin.filename = &file;
    where.begin.line = 2;
    where.begin.column = 5;
    EXPECT_EQ(yy::syntax_error_report(where, "语法错误"),
              "<a href=\"file:///w/a&amp;b.m\" data-lineno=\"2\">文件: /w/a&amp;b.m, 行: 2, 列: 5</a>\n语法错误");
}

}  // namespace
