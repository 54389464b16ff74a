// Lexical errors of the language scanner: exact messages, and the reset that follows them.

#include "scan_support.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using scan_test::language_error;

struct Case {
    const char* input;
    const char* message;
};

const char* const confusable =
    "无法解析的字符或者字符串含有非ascii字符，请检查是否存在易于混淆的中文标点符号: "
    "例如英文括号)和中文括号）, 英文等号=和中文等号＝";

TEST(LanguageScannerErrors, Messages)
{
    // The kind of bracket selects the message, so the same stray separator reads differently in
    // "(1;2)" and "c{1;2}". For number literals, the suggestion to multiply needs valid digits
    // followed by "i": "0x1Fi" proposes 0x1F*i, whereas "0x1Fj" has the wrong letter and "0bi" has
    // no digits, so both get the plain message.
    const Case cases[] = {
        {"[1,,2]", "无效的表达式。请检查逗号或分隔符的使用是否正确。"},
        {"{1,,2}", "无效的表达式。请检查逗号或分隔符的使用是否正确。"},
        {"(1;2)", "(A;B) 这样的写法是错误的。"},
        {"f(1,\n2)", "(A\n B) 这样的写法是错误的。"},
        {"c{1;2}", "遇到了没有被处理的情况，如 {A;B}。"},
        {"c{1\n2}", "遇到了没有被处理的情况，如 {A\n B}。"},
        {"[end]", "非法使用关键字 'end'。"},
        {"end", "条件或者循环配对出了问题。"},
        {"if = 3", "不能使用关键字 'if' 作为变量名。"},
        {"end = 3", "不能使用关键字 'end' 作为变量名。"},
        {"0x1Fi", "十六进制字面量有非法值，你是不是想输入：0x1F*i?"},
        {"0b11i", "二进制字面量有非法值，你是不是想输入：0b11*i?"},
        {"0x1Fj", "十六进制字面量有非法值。"},
        {"0x1G", "十六进制字面量有非法值。"},
        {"0b12", "二进制字面量有非法值。"},
        {"0b102", "二进制字面量有非法值。"},
        {"0b1u9", "二进制字面量有非法值。"},
        {"0bi", "二进制字面量有非法值。"},
        {"0xi", "十六进制字面量有非法值。"},
        {"0x1Fs", "十六进制字面量有非法值。"},
        {"0b1i", "二进制字面量有非法值，你是不是想输入：0b1*i?"},
        {"A\x80", confusable},
        {"x = `", "无法解析的字符或者字符串。"},
        {"x = \x7f", "无法解析的字符或者字符串。"},
        {"a（1）", confusable},
        {"x = 1＝2", confusable},
        {"x = a，b", confusable},
        {"x = 3 # 1", "无法解析的字符或者字符串。"},
        {"a = $", "无法解析的字符或者字符串。"},
        {"x = ? \xe4\xb8\xad", confusable},
        {"x = \xa9", confusable},
        {"x = .'", ".' 不在变量,),],} 以及转置等之后是非法的。"},
        {"x = )", "没有与右小括号匹配的左小括号。"},
        {"[1)", "没有与右小括号匹配的左小括号。"},
        {"(1]", "右方括号的前面缺少左方括号。"},
        {"[1}", "右花括号的前面缺少左花括号。"},
        {"f = @(x", "没有与左小括号匹配的右小括号。"},
        {"\"abc\n", "字符串未正常终止。"},
        {"\"\"\"\n", "字符串未正常终止。"},
        {"'abc\n", "字符向量未正常终止。"},
        {"x = '\xc3", "字符向量未正常终止。"},
        {"disp 'abc\n", "字符向量未正常终止。"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(language_error(c.input), c.message) << "input: " << c.input;
}

TEST(LanguageScannerErrors, ResetAfterAnError)
{
    std::ostringstream sink;
    // The text fails inside an open square bracket within a function body, so both stacks and the
    // start condition have something to reset.
    zelv::scanp::language_engine s("function f\nx = [1 2 end", &sink);
    s.check_names = true;
    bool failed = false;
    try {
        // The bound keeps the loop finite if no error is thrown; the exception normally leaves it
        // much earlier.
        for (int i = 0; i < 50; ++i)
            s.next_token();
    } catch (const zelv::scanp::lexical_error& e) {
        failed = true;
        EXPECT_STREQ(e.what(), "非法使用关键字 'end'。");
        EXPECT_EQ(e.loc.begin_line, 2);
        // Columns count from 1: in "x = [1 2 end" the bracket is at 5, the 2 at 8 and the keyword
        // at 10.
        EXPECT_EQ(e.loc.begin_column, 10);
    }
    // The checks below describe the state after an error and mean nothing without one, so the test
    // stops here if none was thrown.
    ASSERT_TRUE(failed);
    EXPECT_EQ(s.last_token, -1);
    EXPECT_TRUE(s.bracket_stack.empty());
    EXPECT_TRUE(s.nesting_stack.empty());
    EXPECT_EQ(s.start(), 0);
    // The function body's saved start condition is forgotten with the rest.
    EXPECT_TRUE(s.state_stack().empty());
    // The input is discarded: the next text starts cleanly.
    EXPECT_EQ(s.next_token().code, 264);
    // An emptied input yields just the tokens that close a text. Anything left of the failed line
    // would show up before them.
    EXPECT_EQ(s.next_token().code, 279);
    // The quote after the name must come out as CTR and not open a character vector, which shows
    // that the previous token is tracked again after the reset.
    s.in("x'");
    EXPECT_EQ(scan_test::render_all(s, false), "ID\"x\" CTR\"'\" EOL QUIB");
}

}  // namespace
