// Class names from the paths of class files: package folders and the file's stem.

#include "eval/classes/class_support.hpp"

#include <gtest/gtest.h>

namespace {

TEST(QualifiedClassName, PackageFoldersAnywhereInThePath) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"projects/+geo/+shapes/Circle.m", "geo.shapes.Circle"},
        {"src/+a/lib/+b/K.m", "a.b.K"},
        {"/home/u/work/Point.m", "Point"},
        {"/+top/Only.m", "top.Only"},
        // A folder named only "+" is no package.
        {"x/+/Q.m", "Q"},
    };
    for (const auto& c : cases) EXPECT_EQ(zelv::class_file_qualified_name(c.path), c.name) << c.path;
}

}  // namespace
