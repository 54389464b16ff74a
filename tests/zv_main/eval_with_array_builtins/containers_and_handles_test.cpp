// Brace and member stores through the real array builtins, anonymous functions, and the
// release of anonymous-function templates.

#include "eval_test_support.hpp"

#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

using zv_eval_test::session;

// The brace builtins come from the array library, as in the program.
const bool array_library_loaded = [] {
    zv_eval_test::install_test_runtime();
    return dlopen(ZV_ARRAY_LIBRARY, RTLD_NOW | RTLD_GLOBAL) != nullptr;
}();

struct store_case {
    const char* program;
    const char* variable;
    const char* shown;  // display text of the variable afterwards
};

TEST(Stores, TargetsUpdateOnlyTheirOwnVariable) {
    ASSERT_TRUE(array_library_loaded);
    const store_case cases[] = {
        // The copy keeps its value when the original is changed in place.
        {"c = {1, 2}; d = c; c{2} = 5;", "d", "\n  1x2 cell array\n\n    {[1]}    {[2]}\n\n"},
        {"c = {1, 2}; d = c; c{2} = 5;", "c", "\n  1x2 cell array\n\n    {[1]}    {[5]}\n\n"},
        {"s.a = 1; t = s; s.a = 2;", "t", "\n  1x1 struct\n\n    a: 1\n\n"},
        {"c = {[1 2 3]}; d = c; c{1}(2) = 0;", "d", "\n  1x1 cell array\n\n    {[1 2 3]}\n\n"},
        {"s.v = [1 2]; t = s; s.v(1) = 7;", "t", "\n  1x1 struct\n\n    v: [1 2]\n\n"},
        {"s.f = {1}; u = s; s.f{2} = 2;", "u", "\n  1x1 struct\n\n    f: [1x1 cell array]\n\n"},
    };
    for (const auto& c : cases) {
        session s;
        auto r = s.run(c.program);
        EXPECT_EQ(r.err, "") << c.program;
        EXPECT_EQ(s.shown(c.variable), c.shown) << c.program;
    }
}

TEST(Stores, NoTemporaryIsLeftInTheWorkspace) {
    ASSERT_TRUE(array_library_loaded);
    const char* programs[] = {
        "s.a.b.c = 5;", "c = {}; c{2}.f = 1;", "a(3).g = 2;", "q{2}{3} = 4;", "x = {1, 2}; y = x{2};",
    };
    for (const char* p : programs) {
        session s;
        auto r = s.run(p);
        EXPECT_EQ(r.err, "") << p;
        for (const auto& [name, sym] : *s.frame().symbols) {
            EXPECT_EQ(name.find("symptr_tiao_"), std::string::npos) << p;
            EXPECT_NE(name.front(), '\x1b') << p;
        }
    }
}

TEST(AnonymousFunctions, TemplatesAreReleasedWithTheirHandles) {
    ASSERT_TRUE(array_library_loaded);
    session s;
    // Every definition captures v; a template that stayed would keep a share of v's payload.
    auto r = s.run("v = [1 2 3]; for k = 1:300, f = @() v; end");
    ASSERT_EQ(r.err, "");
    auto v = s.variable("v");
    ASSERT_TRUE(v);
    EXPECT_LT(v->payload_use_count(), 100);
    // The handle that is still held keeps working.
    r = s.run("w = f();");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(s.shown("w"), "\n   1   2   3\n\n");
}

TEST(AnonymousFunctions, ArgumentCountsAndMessages) {
    ASSERT_TRUE(array_library_loaded);
    const std::pair<const char*, const char*> cases[] = {
        {"f = @(x, y) y; f(1)", "输入参数的数目不足。"},
        {"f = @(x) x; f(1, 2)", "输入参数过多。"},
        {"f = @(x) x; [a, b] = f(1)", "输出参数过多。"},
        {"x = 3; h = @x;", "'x' 是变量，无法做取句柄操作。"},
    };
    for (const auto& [program, message] : cases) {
        session s;
        auto r = s.run(program);
        EXPECT_EQ(r.err.substr(0, std::string(message).size()), message) << program;
    }
}

}  // namespace
