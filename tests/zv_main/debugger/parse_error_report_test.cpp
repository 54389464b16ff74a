// The parser that keeps its syntax error, and the report made from it.
#include "parse/language_parser.hpp"
#include "parse/text_scanner.hpp"
#include "parse/token_source.hpp"

#include <zelvara/zv_ast_base/ast.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>

#include <gtest/gtest.h>

namespace {

struct kept_error {
    int result;
    std::string message, report;
    int begin_line, begin_column, end_column;
};

// Drives the parser one unit per parse() call and copies the message, report and position out
// before the parser goes away.
kept_error parse_keeping(const std::string& text, const std::string& file) {
    zelv::parse::text_scanner_request request;
    // The added newline ends the last statement even when the text has none, and the marker line
    // after it gives the loop a unit to recognise as the end.
    request.text = text + "\nQUIB_END_OF_STRING\n";
    request.file_name = file;
    request.body = std::make_shared<zelv::pcdata>();
    auto source = zelv::parse::make_language_scanner(request);
    yy::custom_parser parser(*source);
    kept_error e{};
    // Units before the faulty one parse; the loop ends at the error or at the end of the text.
    for (int unit = 0; unit < 8; ++unit) {
        // Cleared before each call so that a unit that makes no tree is not judged by the tree of
        // the unit before it.
        request.body->tree = nullptr;
        e.result = parser.parse();
        if (e.result != 0) break;
        if (request.body->tree && request.body->tree->kind == zelv::node_quib_end_of_string) break;
    }
    e.message = parser.error_message();
    e.report = parser.error_report();
    e.begin_line = parser.error_location().begin.line;
    e.begin_column = parser.error_location().begin.column;
    e.end_column = parser.error_location().end.column;
    return e;
}

TEST(ParseErrorReport, HeaderByKindOfSource) {
    struct report_case {
        const char* file;
        const char* header;
    };
    const report_case cases[] = {
        {"stdin", "您输入的第 2 行第 8 列附近：\n"},
        {"/p/secret.zp", "文件: /p/secret.zp\n"},
        {"/p/f.m", "文件: /p/f.m, 行: 2, 列: 8\n"},
        {"/p/noext", "文件: /p/noext, 行: 2, 列: 8\n"},
        {"/p.zp/f.m", "文件: /p.zp/f.m, 行: 2, 列: 8\n"},
    };
    for (const auto& c : cases) {
        const kept_error e = parse_keeping("\nx = 1 +* 2", c.file);
        EXPECT_EQ(e.result, 1) << c.file;
        // rfind with start 0 can match only at the beginning, so a result of 0 means the message
        // starts with this prefix.
        EXPECT_EQ(e.message.rfind("语法错误", 0), 0u) << e.message;
        EXPECT_EQ(e.report, c.header + e.message) << c.file;
    }
}

TEST(ParseErrorReport, KeepsTheWholePositionAndPrintsNothing) {
    testing::internal::CaptureStderr();
    const kept_error e = parse_keeping("y = (a ++ b", "/p/g.m");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "");
    EXPECT_EQ(e.result, 1);
    EXPECT_EQ(e.begin_line, 1);
    EXPECT_GE(e.end_column, e.begin_column);
    // The parser generator's English wording must not leak into the kept message.
    EXPECT_EQ(e.message.find("syntax error"), std::string::npos);
    EXPECT_EQ(e.report.rfind("文件: /p/g.m, 行: 1, 列: " + std::to_string(e.begin_column) + "\n", 0), 0u) << e.report;
}

TEST(ParseErrorReport, NoSourceName) {
    EXPECT_EQ(yy::stored_error_report(nullptr, 3, 4, "m"), "文件: 未知文件名, 行: 3, 列: 4\nm");
}

}  // namespace
