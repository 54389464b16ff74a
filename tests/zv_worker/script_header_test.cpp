/*
 * Tests how a script's opening lines are read: whether they make it a function, a class or a plain
 * script, and which comment lines become its help text. The scans run on in-memory streams, so
 * line ends and encodings can be given exactly; separate tests cover the sentence made from a path
 * and kind, and a file that cannot be opened.
 */
#include <gtest/gtest.h>

#include <zelvara/zv_worker/script_header.hpp>

#include <sstream>

namespace {

struct header_case {
    const char* text;
    int kind;
    const char* help;
};

// The first "%" of a comment line (and a second one right after it) becomes a blank.
TEST(ScriptHeader, KindAndHelp)
{
    // Help found before any code ends with an extra empty line, help found after the function line
    // does not. For "%% Title" both signs turn into blanks, giving three blanks before the word,
    // while a bare "%%" keeps its second sign. The word function inside a comment does not decide
    // the kind by itself: "%function g" counts here because of how it is written, without a blank
    // after the sign.
    const header_case cases[] = {
        {"function [a, b] = f(x)\n", zelv::kind_m_function, ""},
        {"function[a,b]=f(x)\n", zelv::kind_m_function, ""},
        {"function(x)\n", zelv::kind_m_script, ""},
        {"functions = 3\n", zelv::kind_m_script, ""},
        {"classdef (Sealed) A < handle\n", zelv::kind_class_file, ""},
        {"classdef(Sealed) A\n", zelv::kind_class_file, ""},
        {"Function f\n", zelv::kind_m_script, ""},
        {"", zelv::kind_m_script, ""},
        {"% a\n% b\n", zelv::kind_m_script, "  a\n  b\n\n"},
        {"% a\n%function g", zelv::kind_m_function, "  a\n function g\n\n"},
        {"%% Title\nx=1\n", zelv::kind_m_script, "   Title\n\n"},
        {"%%\nx=1\n", zelv::kind_m_script, " %\n\n"},
        {"   % text\r\nx=1\n", zelv::kind_m_script, "  text\n\n"},
        {"% a\n\n% b\nfunction f\n% not read\n", zelv::kind_m_function, "  a\n  b\n\n"},
        {"function f\n\n% a\n% b\n\n% c\n", zelv::kind_m_function, "  a\n  b\n"},
        {"function f\nx = 1\n% a\n", zelv::kind_m_function, ""},
        {"x = 1\n% a\n", zelv::kind_m_script, ""},
        {"\n\n  \t\nfunction y = g()\n  % indented help\n", zelv::kind_m_function, "  indented help\n"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        int kind = 0;
        std::string help;
        zelv::scan_script_header(in, kind, help, false, false);
        EXPECT_EQ(kind, c.kind) << c.text;
        EXPECT_EQ(help, c.help) << c.text;

        // The first scan has used up its stream, so the second needs a fresh one.
        std::istringstream again(c.text);
        std::string untouched = "keep";
        zelv::scan_script_header(again, kind, untouched, false, true);
        EXPECT_EQ(kind, c.kind) << c.text;
        EXPECT_EQ(untouched, "keep") << "kind-only scans leave the help alone";
    }
}

TEST(ScriptHeader, GbkCommentIsReadAsUtf8)
{
    // "中文" in GBK.
    std::istringstream in("% \xD6\xD0\xCE\xC4\nx=1\n");
    int kind = 0;
    std::string help;
    zelv::scan_script_header(in, kind, help, false, false);
    EXPECT_EQ(help, "  中文\n\n");
}

TEST(ScriptHeader, KindSentence)
{
    // The name is the file's name without folder and extension. A kind that has no sentence, or a
    // path that ends in a slash, gives an empty text.
    EXPECT_EQ(zelv::kind_sentence("/a/b/f.m", zelv::kind_m_function), "f 是一个 M-函数。\n");
    EXPECT_EQ(zelv::kind_sentence("/a/b/g.m", zelv::kind_m_script), "g 是一个 M-脚本。\n");
    EXPECT_EQ(zelv::kind_sentence("/a/b/C.m", zelv::kind_class_file), "C 是一个类。\n");
    EXPECT_EQ(zelv::kind_sentence("/a/b/f.zvxa64", 4), "");
    EXPECT_EQ(zelv::kind_sentence("/a/b/", zelv::kind_m_function), "");
}

TEST(ScriptHeader, UnopenableFileLeavesHelp)
{
    std::string help = "before";
    EXPECT_FALSE(zelv::scan_script_file("/nonexistent/x.m", help, false));
    EXPECT_EQ(help, "before");
}

}  // namespace
