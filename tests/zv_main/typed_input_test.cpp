// The language parser fed by the real scanner, as the command loop and eval texts use it.

#include "parse_test_util.hpp"

#include "parse/language_parser.hpp"
#include "parse/text_scanner.hpp"
#include "parse/token_source.hpp"

#include <zelvara/zv_ast_base/ast2str.hpp>
#include <zelvara/zv_ast_base/eval_node.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using node = std::shared_ptr<zelv::ast>;

// What one run gave. failed_at stays -1 unless a parse failed, and then holds the number of units
// accepted before the failure. A run that reaches the end of the text has the end-of-text unit as
// its last entry.
struct typed {
    std::unique_ptr<yy::token_source> scanner;
    std::vector<node> units;
    int failed_at = -1;
};

std::unique_ptr<yy::token_source> stdin_scanner(const std::string& text) {
    zelv::parse::text_scanner_request r;
    r.text = text;
    r.file_name = "stdin";
    r.body = std::make_shared<zelv::pcdata>();
    return zelv::parse::make_language_scanner(r);
}

// Parses as the command loop does: units until the end-of-text unit or the first failure.
typed run_typed(const std::string& text, std::string* printed = nullptr) {
    typed t;
    // The appended line yields the end-of-text unit that stops the loop in run.
    t.scanner = stdin_scanner(text + "\nQUIB_END_OF_STRING\n");
    yy::mparser parser(*t.scanner, nullptr);
    auto run = [&] {
        // The bound keeps a text whose end-of-text unit does not arrive from looping forever.
        for (int i = 0; i < 1000; ++i) {
            if (parser.parse() != 0) {
                t.failed_at = static_cast<int>(t.units.size());
                return;
            }
            node unit = t.scanner->body->tree;
            // A successful parse may leave no tree; it is skipped and does not count towards
            // failed_at.
            if (!unit) continue;
            t.units.push_back(unit);
            if (unit->kind == zelv::node_quib_end_of_string) return;
        }
    };
    if (printed) *printed = zv_test::capture_errors(run);
    else run();
    return t;
}

TEST(TypedInput, PrecedenceThroughTheScanner) {
    const std::pair<const char*, const char*> cases[] = {
        {"-a^b", "-(a^b)"},       {"a^-b^c", "a^(-(b^c))"}, {"a^-b*c", "(a^(-b))*c"},
        {"a:b+c", "a:(b+c)"},     {"a==b==c", "(a==b)==c"}, {"a<b:c", "a<(b:c)"},
        {"a||b&&c", "a||(b&&c)"}, {"a'^b", "(a')^b"},       {"-a'", "-(a')"},
    };
    for (const auto& [source, expected] : cases) {
        typed t = run_typed(source);
        ASSERT_EQ(t.failed_at, -1) << source;
        ASSERT_FALSE(t.units.empty()) << source;
        EXPECT_EQ(zv_test::grouped(t.units[0]), expected) << source;
    }
}

// The line is one unit, so the valid a = 1 before the error is lost with it. Counting from 1, the
// second of the two adjacent = signs stands at column 12. Calling rfind with start 0 tests for a
// prefix and leaves the rest of the message free.
TEST(TypedInput, ErrorLineRunsNothingAndNamesThePosition) {
    std::string printed;
    typed t = run_typed("a = 1; b = = 2", &printed);
    EXPECT_EQ(t.failed_at, 0);
    EXPECT_TRUE(t.units.empty());
    EXPECT_EQ(printed.rfind("您输入的第 1 行第 12 列附近：\n语法错误, 此处不应该输入 '='", 0), 0u) << printed;
}

// Each line is its own unit: the first is already stored when the second fails, hence failed_at is
// 1.
TEST(TypedInput, EarlierLinesSurviveALaterError) {
    std::string printed;
    typed t = run_typed("x = 1\ny = = 2", &printed);
    ASSERT_EQ(t.failed_at, 1);
    EXPECT_EQ(zelv::ast2str(t.units[0], zelv::ast2str_mode::compact), "x = 1");
    EXPECT_NE(printed.find("第 2 行"), std::string::npos) << printed;
}

// This error leaves the parser as an exception rather than a nonzero parse result, so failed_at
// plays no part.
TEST(TypedInput, SeveralTargetsNeedCommas) {
    try {
        run_typed("[a; b] = f(1)");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "多个左侧赋值必须用逗号或空格分隔。");
    }
}

// The three commands form one unit, and what follows each sets its out flag: true before a comma
// or the line end, false before a semicolon.
TEST(TypedInput, DisplayFlagsOfOneLine) {
    typed t = run_typed("a, b; c");
    ASSERT_EQ(t.failed_at, -1);
    const node& line = t.units[0];
    ASSERT_EQ(line->kind, zelv::node_runlist);
    ASSERT_EQ(line->nchildren, 3);
    EXPECT_EQ(line->children[0]->out, true);
    EXPECT_EQ(line->children[1]->out, false);
    EXPECT_EQ(line->children[2]->out, true);
}

TEST(TypedInput, EvalWithLiteralTextIsParsedAhead) {
    typed t = run_typed("eval('x = 1; y = 2')");
    ASSERT_EQ(t.failed_at, -1);
    const node& ev = t.units[0];
    ASSERT_EQ(ev->kind, zelv::node_eval);
    ASSERT_EQ(ev->nchildren, 1);
    EXPECT_EQ(ev->children[0]->kind, zelv::node_runlist);

    // Errors in the eval text do not fail the outer parse: the message is kept in catch_text and
    // flag is false, as the rows after the first expect.
    const struct {
        const char* source;
        const char* message;
        bool used;
    } assigned[] = {
        {"a = eval('1 + 2')", "", true},
        {"a = eval('b = 1')", "eval/evalin 不支持将赋值表达式的结果用于赋值", false},
        {"a = eval('b, c')", "eval/evalin 不支持将命令列表用于赋值", false},
        {"a = eval('x = = 1')", "语法错误, 此处不应该输入 '='", false},
    };
    for (const auto& c : assigned) {
        typed t = run_typed(c.source);
        ASSERT_EQ(t.failed_at, -1) << c.source;
        // an eval whose text failed to parse stays the value of a plain assignment
        const node& unit = t.units[0];
        // In an assignment the eval is the right side, children[1]; otherwise the unit itself must
        // be the eval.
        auto* e = dynamic_cast<zelv::eval_node*>(unit->kind == zelv::node_asgn ? unit->children[1].get() : unit.get());
        ASSERT_NE(e, nullptr) << c.source;
        EXPECT_EQ(e->catch_text.rfind(c.message, 0), 0u) << c.source << ": " << e->catch_text;
        EXPECT_EQ(e->flag, c.used) << c.source;
    }

    std::string printed;
    // A bad workspace name, unlike a bad eval text, fails the line itself, so no unit is stored.
    typed bad = run_typed("evalin('global', 'x')", &printed);
    EXPECT_EQ(bad.failed_at, 0);
    EXPECT_NE(printed.find("evalin 的第一个参数必须为 'base' 或 'caller'。"), std::string::npos) << printed;
}

}  // namespace
