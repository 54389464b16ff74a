// Loading the graphics library binds the three-dimensional plotting builtins under both names with
// their helps; closing it withdraws them again.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

namespace {

// Gives the function bound to a name, or null when there is none, so that presence and identity
// can be checked with one call.
zelv::BuiltinFunction shared(const std::string& name) {
    zelv::BuiltinFunction fn = nullptr;
    return zelv::lookup_shared_function(name, fn) ? fn : nullptr;
}

std::set<std::string> names() {
    std::set<std::string> out;
    zelv::collect_shared_function_names(out);
    return out;
}

TEST(GraphRegistration, CloseWithdrawsTheNamesAndHelpsLoadGave) {
    const std::set<std::string> before = names();
    // The name must be free beforehand, or finding it after the load would prove nothing.
    ASSERT_EQ(shared("quiver"), nullptr);
    zelv::load_shared_library(ZV_GRAPH_LIBRARY);
    for (const char* name : {"plot3", "quiver", "quiver3", "surf", "surface", "surfc", "mesh", "meshc", "meshz", "pcolor",
                             "ribbon", "bar3", "bar3h", "waterfall", "surf2patch", "contour", "contourf", "contour3",
                             "contourc", "clabel", "image", "imagesc"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(shared(name), nullptr);
        // Both spellings have to lead to the same function, not just to some function each.
        EXPECT_EQ(shared(std::string("builtin::") + name), shared(name));
        EXPECT_NE(zelv::lookup_help(name), nullptr);
    }
    zelv::close_shared_library(ZV_GRAPH_LIBRARY);
    EXPECT_EQ(shared("quiver"), nullptr);
    EXPECT_EQ(shared("builtin::contourc"), nullptr);
    EXPECT_EQ(shared("builtin::quiver"), nullptr);
    EXPECT_EQ(zelv::lookup_help("quiver"), nullptr);
    // Comparing the whole set with the one taken before the load also catches a leftover name that
    // the single lookups above do not ask for.
    EXPECT_EQ(names(), before);
}

}  // namespace
