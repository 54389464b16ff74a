// What the library registers while it is loaded.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <zelvara/zv_builtin_math/lap_common.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

namespace {

std::string first_line(const char* help) {
    if (!help) return "<none>";
    std::string s(help);
    if (!s.empty() && s[0] == '\n') s.erase(0, 1);
    return s.substr(0, s.find('\n'));
}

// Starts from null and ignores the result of the lookup, so callers take a null pointer to mean
// that the name is not registered.
zelv::BuiltinFunction fn(const char* name) {
    zelv::BuiltinFunction f = nullptr;
    zelv::lookup_shared_function(name, f);
    return f;
}

TEST(Registration, NamesAliasesAndHelp) {
    struct Row { const char* name; const char* alias; const char* help; };
    const Row rows[] = {
        {"plus", "binop_add", "+ 加法运算。"},   {"minus", "binop_sub", "- 减法运算。"},
        {"times", "binop_mul", ".* 数组的乘法运算。"}, {"rdivide", nullptr, "./ 数组的右除运算。"},
        {"ldivide", nullptr, ".\\ 数组的左除运算。"},
        {"maxk", nullptr, "maxk 计算数组的 k 个最大元素。"}, {"mink", nullptr, "mink 计算数组的 k 个最小元素。"},
        {"median", nullptr, "median 数组的中位数值。"},
        {"griddedInterpolant", nullptr, "<none>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Must come first: two names that are both missing would compare equal as null pointers in
        // the checks below.
        ASSERT_NE(fn(r.name), nullptr);
        EXPECT_EQ(fn((std::string("builtin::") + r.name).c_str()), fn(r.name));
        if (r.alias) {
            EXPECT_EQ(fn(r.alias), fn(r.name));
            EXPECT_EQ(fn((std::string("builtin::") + r.alias).c_str()), fn(r.name));
            EXPECT_EQ(zelv::lookup_help(r.alias), nullptr);
        }
        EXPECT_EQ(first_line(zelv::lookup_help(r.name)), r.help);
    }
    // Help is registered under the plain names only.
    std::string topics;
    zelv::list_builtin_help_keywords(topics);
    // The tab ties the match to the end of a keyword in the listing.
    EXPECT_NE(topics.find("plus\t"), std::string::npos);
    EXPECT_EQ(topics.find("builtin::"), std::string::npos);
    EXPECT_NE(fn("plus"), fn("minus"));
    // These are help topics without a function behind them.
    for (const char* topic : {"&&", "||", "paren", "punct"}) {
        SCOPED_TRACE(topic);
        EXPECT_NE(zelv::lookup_help(topic), nullptr);
        EXPECT_EQ(fn(topic), nullptr);
    }
    EXPECT_EQ(first_line(zelv::lookup_help("&&")), "&& 逻辑与（短路求值）");
}

// Each operation starts from the defaults, whatever another one changed.
TEST(SparsePackage, CommonRecordDefaults) {
    zelv::LAP::lap_common<double> d;
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.mark, -1);
    EXPECT_EQ(d.lnz, -1);
    EXPECT_EQ(d.flops, -1);
    EXPECT_EQ(d.supernodal_mode, 1);
    EXPECT_EQ(d.work_rows(), 0u);
    EXPECT_TRUE(d.int_work.empty() && d.value_work.empty());
    // Indexed by method: 3, 5, 6 and 7 share ordering 4, and method 7 alone has a dense_threshold
    // of -1.
    const int orderings[10] = {1, 2, 3, 4, 0, 4, 4, 4, 5, 2};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(d.methods[i].ordering, orderings[i]);
        EXPECT_EQ(d.methods[i].dense_threshold, i == 7 ? -1 : 10);
        EXPECT_EQ(d.methods[i].aggressive, 1);
    }
    zelv::LAP::lap_common<float> f;
    // This is 1.2f widened to double; the double literal 1.2 would not compare equal.
    EXPECT_EQ(static_cast<double>(f.factor_growth), 1.2000000476837158);
    EXPECT_EQ(static_cast<double>(f.column_growth), 1.2000000476837158);
    EXPECT_EQ(f.supernodal_switch, 40);
    EXPECT_EQ(f.qr_small, 1000000);
    // Dirties a scalar field and a buffer so that the reset has something to undo in both.
    d.method_count = 1;
    d.value_work.assign(16, 1.0);
    zelv::LAP::lap_common_reset(d);
    EXPECT_EQ(d.method_count, 0);
    EXPECT_TRUE(d.value_work.empty());
    zelv::LAP::lap_common_release(d);
    // The second release checks that a record already released can be released again.
    zelv::LAP::lap_common_release(d);
    EXPECT_EQ(zelv::LAP::lap_common<double>{}.method_count, 0);
}

}  // namespace
