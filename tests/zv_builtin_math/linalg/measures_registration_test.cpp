// The norms, bases and measures are registered under their names and "builtin::" names, with help.
#include <string>

#include <gtest/gtest.h>

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

namespace {

// Resolves names through the shared function table and compares the help text's opening line with
// a fixed table. The pointer starts as nullptr, so a lookup that sets nothing is reported as a
// null function.
zelv::BuiltinFunction fn(const std::string& name) {
    zelv::BuiltinFunction f = nullptr;
    zelv::lookup_shared_function(name.c_str(), f);
    return f;
}

TEST(MeasureRegistration, NamesAndFirstHelpLines) {
    struct Row { const char* name; const char* first_line; };
    const Row rows[] = {
        {"norm", "norm 计算向量和矩阵的范数。"}, {"cond", "cond 矩阵的条件数。"}, {"null", "null 矩阵的零空间。"},
        {"orth", "orth 适用于矩阵范围的标准正交基。"}, {"pinv", "pinv 矩阵的 Moore-Penrose 伪逆。"},
        {"pagepinv", "pagepinv 按页求 Moore-Penrose 伪逆。"}, {"rank", "rank 矩阵的秩。"},
        {"rref", "rref 简化的行阶梯形矩阵（Gauss-Jordan 消元法）。"}, {"trace", "trace 计算矩阵的迹。"},
        {"dot", "dot 向量点积。"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Stops here on a missing function; otherwise two null pointers would compare equal in the
        // alias check below.
        ASSERT_NE(fn(r.name), nullptr);
        EXPECT_EQ(fn(std::string("builtin::") + r.name), fn(r.name));
        const char* help = zelv::lookup_help(r.name);
        ASSERT_NE(help, nullptr);
        std::string text(help);
        if (!text.empty() && text[0] == '\n') text.erase(0, 1);
        // Only the first line counts; help without a line break is compared whole, because find
        // then returns npos.
        EXPECT_EQ(text.substr(0, text.find('\n')), r.first_line);
    }
}

}  // namespace
