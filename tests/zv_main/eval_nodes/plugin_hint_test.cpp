// Undefined names that a catalogued plug-in provides: the error says which plug-in to load.
#include "eval_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using zv_eval_test::session;

TEST(PluginHint, UndefinedNamesNameTheProvidingPlugins) {
    // Hint shared by the first two cases: both providers of kit_solve are listed, but the
    // load_plugin example names only the first, AlphaKit.
    const std::string both =
        "函数 'kit_solve' 可能是如下插件提供的：\n\n"
        "    AlphaKit SolverKit \n\n"
        "请使用 load_plugin 函数载入插件再进行调用，例如：\n\n"
        "    load_plugin('AlphaKit');\n    kit_solve\n\n";
    // A bare name and a call with arguments open with different wording yet end in the same hint;
    // kit_other expects no hint, only the plain error.
    const std::pair<const char*, std::string> cases[] = {
        {"kit_solve", "未定义的函数或变量 'kit_solve'。\n\n" + both},
        {"kit_solve(1, 2)", "kit_solve 是未定义的变量或函数。\n\n" + both},
        {"x = kit_fit + 1",
         "未定义的函数或变量 'kit_fit'。\n\n函数 'kit_fit' 可能是如下插件提供的：\n\n    SolverKit \n\n"
         "请使用 load_plugin 函数载入插件再进行调用，例如：\n\n    load_plugin('SolverKit');\n    kit_fit\n\n"},
        {"kit_other", "未定义的函数或变量 'kit_other'。\n\n"},
    };
    for (const auto& [text, err] : cases) {
        session s;
        EXPECT_EQ(s.run(text).err, err) << text;
    }
}

}  // namespace
