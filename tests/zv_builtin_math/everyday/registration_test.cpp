// What the constructors, constants and reductions register: both names, one entry per spelling
// pair, help under the plain names.
#include <cstring>

#include <zelvara/zv_worker/help_registry.hpp>

#include "everyday_support.hpp"

namespace {

// Starts from null, so a name for which the lookup sets nothing comes back as null.
zelv::BuiltinFunction fn(const std::string& name) {
    zelv::BuiltinFunction f = nullptr;
    zelv::lookup_shared_function(name.c_str(), f);
    return f;
}

// Skips one leading newline, so help text that opens with a line break still yields its summary.
// Without any later newline, find returns npos and substr keeps the whole text.
std::string first_line(const char* help) {
    if (!help) return "<none>";
    std::string s(help + (help[0] == '\n' ? 1 : 0));
    return s.substr(0, s.find('\n'));
}

TEST(EverydayRegistration, NamesAndHelp) {
    // `same_as` names the other spelling that must share the function, or is null when the row
    // claims no such pair.
    struct Row { const char* name; const char* same_as; const char* summary; };
    const Row rows[] = {
        {"zeros", nullptr, "zeros 创建全零数组。"},       {"ones", nullptr, "ones 创建全部为 1 的数组。"},
        {"true", nullptr, "true 创建元素为逻辑值 1 的数组。"}, {"false", nullptr, "false 创建元素为逻辑值 0 的数组。"},
        {"eye", nullptr, "eye 创建单位矩阵。"},           {"eps", nullptr, "eps 浮点相对精度。"},
        {"pi", nullptr, "pi 返回圆周率。"},               {"e", nullptr, "e 返回自然对数底数。"},
        {"i", nullptr, "i 虚数单位。"},                   {"j", "i", "j 虚数单位。"},
        {"inf", nullptr, "inf 创建元素全为 Inf 的数组。"}, {"Inf", "inf", "inf 创建元素全为 Inf 的数组。"},
        {"nan", nullptr, "nan 创建元素全为 nan(not a number) 的数组。"},
        {"NaN", "nan", "nan 创建元素全为 nan(not a number) 的数组。"},
        {"realmax", nullptr, "realmax/Realmax 返回最大正浮点数"}, {"Realmax", "realmax", "realmax/Realmax 返回最大正浮点数"},
        {"realmin", nullptr, "realmin/Realmin 返回最小正浮点数"}, {"Realmin", "realmin", "realmin/Realmin 返回最小正浮点数"},
        {"flintmax", nullptr, "flintmax 浮点格式的最大连续整数。"}, {"nzmax", nullptr, "nzmax 为非零元素分配的存储空间。"},
        {"sum", nullptr, "sum 数组元素的总和。"}, {"prod", nullptr, "prod 数组元素乘积。"}, {"mean", nullptr, "mean 数组元素均值。"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // This has to stop the test: two unregistered names would both be null and pass the
        // equality checks below.
        ASSERT_NE(fn(r.name), nullptr);
        EXPECT_EQ(fn(std::string("builtin::") + r.name), fn(r.name));
        if (r.same_as) {
            EXPECT_EQ(fn(r.name), fn(r.same_as));
        }
        EXPECT_EQ(first_line(zelv::lookup_help(r.name)), r.summary);
    }
    // The pair checks alone would still pass if all four spellings led to one function, so the
    // pairs are also told apart.
    EXPECT_NE(fn("inf"), fn("nan"));
    EXPECT_NE(fn("realmax"), fn("realmin"));
}

}  // namespace
