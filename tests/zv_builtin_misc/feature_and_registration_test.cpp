/*
 * Tests the feature builtin and the registration of this group of builtins. feature is called with
 * accepted and refused keywords, and the struct it returns is compared with the C library's
 * locale. The registration test then checks which names are found in the shared registry, which in
 * the internal one, and how the help text is listed.
 */
#include "misc_test_support.hpp"

#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include <gtest/gtest.h>

#include <clocale>

using namespace misc_test;
using zelv::za_obj;

TEST(Feature, LocaleKeyword)
{
    const char* const invalid = "无效的选项。选项必须为：'locale'";
    struct Case {
        value keyword;
        const char* error;
    };
    // An empty error means the keyword is accepted. Any prefix of "locale" passes regardless of
    // case, including the empty text, while "locales" is too long and "lc" is no prefix.
    const Case cases[] = {
        {text("locale"), ""}, {text("LoCaLe"), ""},      {text("l"), ""},        {str("loc"), ""},
        {text(""), ""},       {text("lc"), invalid},     {text("locales"), invalid}, {num(5), invalid},
        {mat<char>(2, 2, {'l', 'l', 'o', 'o'}), invalid},
    };
    for (const auto& c : cases) {
        outputs out;
        const std::string error = error_of([&] { out = call(shared_fn("feature"), {c.keyword}); });
        EXPECT_EQ(error, c.error) << c.keyword->brief_type_str();
        // out is filled only if the call succeeded, so it must not be indexed after an error.
        if (error.empty()) {
            ASSERT_EQ(out[0]->type(), zelv::ZA_STRUCT);
            const auto& s = out[0]->payload<zelv::structure>();
            EXPECT_EQ(s.fieldnames(),
                      (std::vector<std::string>{"ctype", "collate", "time", "numeric", "monetary", "messages"}));
            // A null locale argument makes setlocale report the current setting without changing
            // it.
            EXPECT_EQ(s.get_field("numeric")->as_string(), std::setlocale(LC_NUMERIC, nullptr));
            EXPECT_EQ(s.get_field("ctype")->type(), zelv::ZA_CHAR);
        }
    }
}

TEST(Feature, Counts)
{
    auto fn = shared_fn("builtin::feature");
    EXPECT_EQ(error_of([&] { call(fn, {}); }), "输入参数过少。");
    EXPECT_EQ(error_of([&] { call(fn, {text("locale"), text("locale")}); }), "输入参数过多。");
    EXPECT_EQ(error_of([&] { call(fn, {text("locale")}, 0); }), "输出参数过少。");
    EXPECT_EQ(error_of([&] { call(fn, {text("locale")}, 2); }), "输出参数过多。");
}

TEST(Registration, NamesRegistriesAndHelp)
{
    // The plain and the qualified name must lead to the same function pointer, and the internal
    // registry must not know these names.
    for (const char* name : {"feature", "feval_overload", "magic_end"}) {
        zelv::BuiltinFunction plain = nullptr, qualified = nullptr;
        ASSERT_TRUE(zelv::lookup_shared_function(name, plain)) << name;
        ASSERT_TRUE(zelv::lookup_shared_function(std::string("builtin::") + name, qualified)) << name;
        EXPECT_EQ(plain, qualified) << name;
        EXPECT_EQ(zelv::lookup_internal_function(name), nullptr) << name;
    }
    // The reverse holds here: internal functions cannot be found through the shared lookup.
    for (const char* name : {"dotAssign", "dotReference", "foreach_init", "foreach_iterate", "if_expr",
                             "switch_case_match"}) {
        EXPECT_NE(zelv::lookup_internal_function(name), nullptr) << name;
        zelv::BuiltinFunction fn = nullptr;
        EXPECT_FALSE(zelv::lookup_shared_function(name, fn)) << name;
    }
    const char* help = zelv::lookup_help("feature");
    ASSERT_NE(help, nullptr);
    EXPECT_STREQ(help, "\nfeature 显示特定功能点的配置情况。\n\n    feature locale 显示当前的语言环境。\n");
    // Registered under the plain name only (lookup_help itself strips a "builtin::" prefix).
    std::string keys;
    zelv::list_builtin_help_keywords(keys);
    // In the listing a tab follows the keyword, so searching with it keeps a longer name starting
    // with "feature" from matching.
    EXPECT_NE(keys.find("feature\t"), std::string::npos);
    EXPECT_EQ(keys.find("builtin::feature"), std::string::npos);
}
