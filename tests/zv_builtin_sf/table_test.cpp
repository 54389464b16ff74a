// The registration table: only rows with an entry register, in their order, with helps in the
// given domain, and all of them go again.
#include <optional>

#include <gtest/gtest.h>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include "sf_table.hpp"
#include "sf_test_values.hpp"

namespace {

// The two empty entries are not called; their addresses tell which row a name was registered from.
void first(sf_test::inputs&, sf_test::outputs&) {}
void second(sf_test::inputs&, sf_test::outputs&) {}

// Rows without an entry stand between and after the others, so the built table has to close the
// gap and drop the tail.
constexpr zelv::sf::sf_row rows[] = {
    {"zvsf_first", &first, "\nzvsf_first 帮助。\n"},
    {"zvsf_pending", nullptr, nullptr},
    {"zvsf_second", &second, "\nzvsf_second 帮助。\n"},
    {"zvsf_later", nullptr, nullptr},
};
// The count has to be a constant because it is the size of the built array: 2 of these 4 rows.
constexpr auto built = zelv::sf::built_rows<zelv::sf::built_count(rows)>(rows);

zelv::BuiltinFunction shared(const char* name) {
    zelv::BuiltinFunction fn = nullptr;
    return zelv::lookup_shared_function(name, fn) ? fn : nullptr;
}

TEST(SfTable, RowsWithoutEntryAreSkipped) {
    static_assert(built.size() == 2);
    EXPECT_STREQ(built[0].name, "zvsf_first");
    EXPECT_STREQ(built[1].name, "zvsf_second");
    for (const char* domain : {"zelv_builtin_sf", static_cast<const char*>(nullptr)}) {
        // The optional lets the test end the registrar's life by reset() and look at the
        // registries afterwards. The second round registers the same names again, this time with a
        // null domain, and expects the same help text.
        std::optional<zelv::builtin_table_registrar> registrar(std::in_place, built, domain);
        EXPECT_EQ(shared("zvsf_first"), &first);
        EXPECT_EQ(shared("builtin::zvsf_second"), &second);
        EXPECT_STREQ(zelv::lookup_help("zvsf_second"), "\nzvsf_second 帮助。\n");
        EXPECT_EQ(shared("zvsf_pending"), nullptr);
        EXPECT_EQ(zelv::lookup_help("zvsf_pending"), nullptr);
        registrar.reset();
        for (const char* name : {"zvsf_first", "builtin::zvsf_first", "zvsf_second", "builtin::zvsf_second"})
            EXPECT_EQ(shared(name), nullptr) << name;
        EXPECT_EQ(zelv::lookup_help("zvsf_first"), nullptr);
        EXPECT_EQ(zelv::lookup_help("zvsf_second"), nullptr);
    }
}

}  // namespace
