// The comparison builtins and help topics the library registers while it is loaded.
#include <string>

#include <gtest/gtest.h>

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

namespace {

std::string first_line(const char* help) {
    if (!help) return "<none>";
    std::string s(help);
    if (!s.empty() && s[0] == '\n') s.erase(0, 1);
    return s.substr(0, s.find('\n'));
}

zelv::BuiltinFunction fn(const std::string& name) {
    // Starts as null, so a name for which the lookup stores nothing comes back as null.
    zelv::BuiltinFunction f = nullptr;
    zelv::lookup_shared_function(name.c_str(), f);
    return f;
}

TEST(RelationalRegistration, NamesAliasesAndHelp) {
    struct Row {
        const char* name;
        const char* alias;
        const char* help;
    };
    const Row rows[] = {
        {"gt", "greater_than", "> 大于。"}, {"lt", "less_than", "< 小于。"}, {"ge", "geq", ">= 大于或等于。"},
        {"le", "leq", "<= 小于或等于。"},   {"eq", nullptr, "== 等于。"},    {"ne", "noteq", "~= 不等于。"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Must come first: two failed lookups would compare equal in the checks below.
        ASSERT_NE(fn(r.name), nullptr);
        EXPECT_EQ(fn(std::string("builtin::") + r.name), fn(r.name));
        EXPECT_EQ(first_line(zelv::lookup_help(r.name)), r.help);
        if (r.alias) {
            EXPECT_EQ(fn(r.alias), fn(r.name));
            EXPECT_EQ(fn(std::string("builtin::") + r.alias), fn(r.name));
            // An alias shares the function but has no help topic of its own.
            EXPECT_EQ(zelv::lookup_help(r.alias), nullptr);
        }
    }
    // The loop compares names only within a row, so one function registered for two operators
    // would pass it.
    EXPECT_NE(fn("lt"), fn("le"));
    EXPECT_NE(fn("eq"), fn("ne"));
}

}  // namespace
