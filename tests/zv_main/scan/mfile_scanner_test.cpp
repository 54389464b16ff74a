// Token streams and errors of the source-file scanner.

#include "scan_support.hpp"

#include <gtest/gtest.h>

namespace {

using scan_test::mfile_error;
using scan_test::mfile_tokens;

// Like the language scanner's rows, but the token names come from the source-file scanner's own
// numbering.
struct Case {
    const char* input;
    const char* tokens;
};

// Covers where this scanner departs from the language scanner as well as what they share. "x := 1"
// is a command here, not a colon and an equals sign, and a text without a final line feed gets no
// EOL before QUIB.
TEST(MfileScanner, TokenStreams)
{
    // In "x = 2...\n" the number takes the first dot, leaving two single dots; with a blank before
    // the dots they continue the line. A function at the top gives FUNCTION, one inside methods
    // gives function. An unclosed function keeps its line ends as SEMI_EOL up to the end of the
    // text.
    const Case cases[] = {
        // The end of the text is the end-of-text token alone, again and again.
        {"", "QUIB"},
        {"x = 1\n", "ID\"x\" = NUM\"1\" EOL\"\n\" QUIB"},
        {"x = 1", "ID\"x\" = NUM\"1\" QUIB"},
        {"x = 2...\n", "ID\"x\" = NUM\"2.\" . . EOL\"\n\" QUIB"},
        {"x = 2 ...\n+1\n", "ID\"x\" = NUM\"2\" + NUM\"1\" EOL\"\n\" QUIB"},
        {"1.*x\n", "NUM\"1\" .* ID\"x\" EOL\"\n\" QUIB"},
        {"1.^2 1。*x\n", "NUM\"1\" .^ NUM\"2\" NUM\"1。\" * ID\"x\" EOL\"\n\" QUIB"},
        {"y = a /* b */ + c\n", "ID\"y\" = ID\"a\" + ID\"c\" EOL\"\n\" QUIB"},
        {"%{\nx = 1\n%}\ny\n", "EOL\"\n\" ID\"y\" EOL\"\n\" QUIB"},
        {"%{ x %} y\nz\n", "EOL\"\n\" ID\"z\" EOL\"\n\" QUIB"},
        {"%{\nz\n", "EOL\"\n\" ID\"z\" EOL\"\n\" QUIB"},
        {"load 'data.mat'\n", "ID\"load\" STR\"\" STR\"data.mat\" STR\"\" EOL\"\n\" QUIB"},
        {"f a(1,2) 'x y'z\n",
         "ID\"f\" STR\"a\" STR\"(\" STR\"1\" STR\",\" STR\"2\" STR\")\" CMD_SEP\" \" STR\"\" "
         "STR\"x y\" STR\"\" STR\"z\" EOL\"\n\" QUIB"},
        {"disp 'it''s' \n", "ID\"disp\" STR\"\" STR\"it\" STR\"'\" STR\"s\" STR\"\" CMD_SEP\" \" EOL\"\n\" QUIB"},
        {"format long, x = 1\n", "ID\"format\" STR\"long\" , ID\"x\" = NUM\"1\" EOL\"\n\" QUIB"},
        {"disp if end\n", "ID\"disp\" STR\"if\" CMD_SEP\" \" STR\"end\" EOL\"\n\" QUIB"},
        {"s = \"if\";\n", "ID\"s\" = BSTR STR\"if\" ESTR SEMI\";\" EOL\"\n\" QUIB"},
        {"c = 'say \"x\"';\n", "ID\"c\" = BCHAR STR\"say \"x\"\" ECHAR SEMI\";\" EOL\"\n\" QUIB"},
        {"s = \"中文\"\n", "ID\"s\" = BSTR STR\"中文\" ESTR EOL\"\n\" QUIB"},
        {"s.if = 1\n", "ID\"s\" . ID = NUM\"1\" EOL\"\n\" QUIB"},
        {"!ls\n", "! STR\"ls\" EOL\"\n\" QUIB"},
        {"y = method@Base(obj);\n",
         "ID\"y\" = ID\"method\" SUPER\"@\" ID\"Base\" ( ID\"obj\" ) SEMI\";\" EOL\"\n\" QUIB"},
        {"x = {1 2};\n", "ID\"x\" = { NUM\"1\" ,\" \" NUM\"2\" } SEMI\";\" EOL\"\n\" QUIB"},
        {"[a b...\nc]\n", "[ ID\"a\" ELEM\",\" ID\"b\" ELEM\",\" ID\"c\" ] EOL\"\n\" QUIB"},
        {"if a, b, end\n", "if ID\"a\" ,\", \" ID\"b\" ,\", \" END\"end\" EOL\"\n\" QUIB"},
        {"a == b\n", "ID\"a\" == ID\"b\" EOL\"\n\" QUIB"},
        {"a ==b\n", "ID\"a\" STR\"==b\" EOL\"\n\" QUIB"},
        {"x := 1\n", "ID\"x\" STR\":=\" CMD_SEP\" \" STR\"1\" EOL\"\n\" QUIB"},
        {"function f\nx = 1\n", "FUNCTION\"function\" ID\"f\" SEMI_EOL\"\n\" ID\"x\" = NUM\"1\" SEMI_EOL\"\n\" QUIB"},
        {"function f\nend\ny\n", "FUNCTION\"function\" ID\"f\" SEMI_EOL\"\n\" END\"end\" EOL\"\n\" ID\"y\" EOL\"\n\" QUIB"},
        {"classdef P\nmethods\nfunction m(o)\nend\nend\nend\n",
         "classdef ID\"P\" SEMI_EOL\"\n\" methods SEMI_EOL\"\n\" function ID\"m\" ( ID\"o\" ) "
         "SEMI_EOL\"\n\" END\"end\" SEMI_EOL\"\n\" END\"end\" SEMI_EOL\"\n\" END\"end\" EOL\"\n\" QUIB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mfile_tokens(c.input), c.tokens) << "input: " << c.input;
}

// mfile_error returns an empty string when the scan reaches its end without a lexical error, so a
// row whose input is accepted fails the comparison.
TEST(MfileScanner, Errors)
{
    struct Failure {
        const char* input;
        const char* message;
    };
    // An unterminated string gives the same message whether a line feed or the end of the text
    // cuts it off. The stray byte \xa9 also counts as unterminated, although a closing quote
    // follows it. The keyword end has two messages, one for assignment and one for misuse inside
    // brackets.
    const Failure failures[] = {
        {"0b102\n", "二进制字面量有非法值。"},
        {"0b1u9\n", "二进制字面量有非法值。"},
        {"0xg\n", "十六进制字面量有非法值。"},
        {"0x1Fi\n", "十六进制字面量有非法值，你是不是想输入：0x1F*i?"},
        {"s = \"abc\n", "字符串未正常终止。"},
        {"s = \"abc\"", "字符串未正常终止。"},
        {"c = 'abc\n", "字符向量未正常终止。"},
        {"c = 'a\xa9'\n", "字符向量未正常终止。"},
        {"disp 'abc\n", "字符向量未正常终止。"},
        {"end = 1\n", "不能使用关键字 'end' 作为变量名。"},
        {"[1 end]\n", "非法使用关键字 'end'。"},
        {"f(1;2)\n", "(A;B) 这样的写法是错误的。"},
        {"x = 3 # 1\n", "无法解析的字符或者字符串。"},
    };
    // The whole message is compared, so any change of wording in the scanner has to be repeated
    // here.
    for (const Failure& f : failures)
        EXPECT_EQ(mfile_error(f.input), f.message) << "input: " << f.input;
}

}  // namespace
