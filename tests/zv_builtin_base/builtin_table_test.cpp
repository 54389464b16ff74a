/*
 * Registers a small table of builtin rows through a registrar object and looks each name up while
 * the registrar lives and again after it is destroyed. The rows cover a shared function, an
 * internal one, a help topic without a function and a class overload, so each kind must show up in
 * its own lookup and stay out of the others.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

namespace {

// The two bodies do nothing; their different addresses tell the test which function a lookup
// returned.
void first_fn(std::vector<std::shared_ptr<const zelv::za_obj>>&, std::vector<std::shared_ptr<zelv::za_obj>>&) {}
void second_fn(std::vector<std::shared_ptr<const zelv::za_obj>>&, std::vector<std::shared_ptr<zelv::za_obj>>&) {}

// A row without a scope goes to the shared names. A null function registers help alone, and null
// help registers the function alone. The table has static storage and so outlives the registrar
// built from it.
const zelv::builtin_row rows[] = {
    {"zvtest_shared", first_fn, "\nzvtest_shared 共享函数。\n"},
    {"zvtest_internal", second_fn, nullptr, zelv::builtin_scope::internal},
    {"zvtest_topic", nullptr, "\nzvtest_topic 帮助主题。\n"},
    {"zvtest_open", first_fn, "\nzvtest_open 类的重载。\n", zelv::builtin_scope::overload, "zvtestclass"},
};

// Folds the lookup's success flag and output parameter into one pointer, so a missing name
// compares equal to null.
zelv::BuiltinFunction shared(const std::string& name) {
    zelv::BuiltinFunction fn = nullptr;
    return zelv::lookup_shared_function(name, fn) ? fn : nullptr;
}

TEST(BuiltinTable, RegistersEveryRowAndWithdrawsThemAll) {
    // The optional allows the registrar to be destroyed in the middle of the test, and in_place
    // builds it there without a move.
    std::optional<zelv::builtin_table_registrar> registrar(std::in_place, rows);

    EXPECT_EQ(shared("zvtest_shared"), &first_fn);
    // A shared function answers to its bare name and to the builtin:: prefix.
    EXPECT_EQ(shared("builtin::zvtest_shared"), &first_fn);
    // The assertion ends the test on a missing help text before its content is compared.
    ASSERT_NE(zelv::lookup_help("zvtest_shared"), nullptr);
    EXPECT_STREQ(zelv::lookup_help("zvtest_shared"), "\nzvtest_shared 共享函数。\n");
    // Internal rows stay out of the shared names, and rows without help register none.
    EXPECT_EQ(zelv::lookup_internal_function("zvtest_internal"), &second_fn);
    EXPECT_EQ(shared("zvtest_internal"), nullptr);
    EXPECT_EQ(shared("builtin::zvtest_internal"), nullptr);
    EXPECT_EQ(zelv::lookup_help("zvtest_internal"), nullptr);
    // A help topic without a function.
    EXPECT_EQ(shared("zvtest_topic"), nullptr);
    EXPECT_NE(zelv::lookup_help("zvtest_topic"), nullptr);
    // An overload goes under its class alone, its help under class::name.
    EXPECT_EQ(zelv::lookup_overload_function("zvtest_open", "zvtestclass"), &first_fn);
    EXPECT_EQ(shared("zvtest_open"), nullptr);
    EXPECT_EQ(shared("builtin::zvtest_open"), nullptr);
    EXPECT_EQ(zelv::lookup_help("zvtest_open"), nullptr);
    ASSERT_NE(zelv::lookup_help("zvtestclass::zvtest_open"), nullptr);
    EXPECT_STREQ(zelv::lookup_help("zvtestclass::zvtest_open"), "\nzvtest_open 类的重载。\n");

    // Destroying the registrar must undo its registrations, so the same lookups are repeated
    // below, for help texts as well as functions.
    registrar.reset();
    EXPECT_EQ(shared("zvtest_shared"), nullptr);
    EXPECT_EQ(shared("builtin::zvtest_shared"), nullptr);
    EXPECT_EQ(zelv::lookup_help("zvtest_shared"), nullptr);
    EXPECT_EQ(zelv::lookup_internal_function("zvtest_internal"), nullptr);
    EXPECT_EQ(zelv::lookup_help("zvtest_topic"), nullptr);
    EXPECT_EQ(zelv::lookup_overload_function("zvtest_open", "zvtestclass"), nullptr);
    EXPECT_EQ(zelv::lookup_help("zvtestclass::zvtest_open"), nullptr);
}

}  // namespace
