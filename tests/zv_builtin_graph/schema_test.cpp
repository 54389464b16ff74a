#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "schema/schema_registry.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using zelv::graph::PropertyMap;
using zelv::graph::PropertySchemaRegistry;

class Schemas : public ::testing::Test {
protected:
    // The captured output is taken and dropped here because the tests compare it exactly; text
    // left by an earlier test or by install would otherwise show up in their results.
    void SetUp() override {
        graph_test::install();
        graph_test::takeOutput();
    }

    // A failed load is reported with the type's name but does not stop the test, so the caller
    // gets whatever the map then holds.
    static PropertyMap defaults(const std::string& type) {
        PropertyMap map;
        EXPECT_TRUE(PropertySchemaRegistry::instance().loadDefaults(type, map)) << type;
        return map;
    }
};

// A missing property or one that is not double gives the marker -12345, so the comparison in the
// test fails with a visible value and no null entry is followed.
std::vector<double> numbers(const PropertyMap& map, const char* name) {
    const PropertyMap::Entry* e = map.find(name);
    if (!e || e->value->type() != zelv::ZA_DOUBLE) return {{-12345}};
    const auto& m = e->value->payload<zelv::matrix<double>>();
    std::vector<double> out;
    for (long k = 0; k < m.size(); ++k) out.push_back(m(k));
    return out;
}

// As with numbers, a missing or non-string property becomes a marker text that matches none of the
// expected values.
std::string textOf(const PropertyMap& map, const char* name) {
    const PropertyMap::Entry* e = map.find(name);
    return e && e->value->type() == zelv::ZA_STRING ? e->value->as_string() : "<none>";
}

TEST_F(Schemas, EveryTypeOfTheJoinedTextParsesAndBuildsItsDefaults) {
    const nlohmann::ordered_json* doc = PropertySchemaRegistry::instance().document();
    ASSERT_NE(doc, nullptr);
    for (const auto& [type, entries] : doc->items()) {
        PropertyMap map = defaults(type);
        // Equal counts show that no schema entry was dropped on the way and that no two names of a
        // type fell together in the map.
        EXPECT_EQ(map.size(), entries.size()) << type;
        for (const auto& [name, entry] : entries.items()) {
            for (const char* key : {"Type", "Default", "Scalar", "ValueTable", "ValueRange", "Row", "Column",
                                    "Dimension", "Size", "PropertyMode"})
                EXPECT_TRUE(entry.contains(key)) << type << "." << name << " lacks " << key;
        }
    }
    for (const char* type : {"Figure", "Group", "Root"}) EXPECT_TRUE(doc->contains(type)) << type;
    // Nothing may be printed while the types load; a message about even one of them would appear
    // here.
    EXPECT_EQ(graph_test::takeOutput(), "");
}

TEST_F(Schemas, FigureAndRootStartWithTheirDefaults) {
    const PropertyMap figure = defaults("Figure");
    EXPECT_EQ(numbers(figure, "Position"), (std::vector<double>{0, 0, 800, 636}));
    EXPECT_EQ(numbers(figure, "Color"), (std::vector<double>{0.9686, 0.9686, 0.9686}));
    EXPECT_EQ(numbers(figure, "Number"), (std::vector<double>{-1}));
    EXPECT_EQ(textOf(figure, "Units"), "pixels");
    EXPECT_EQ(textOf(figure, "NextPlot"), "add");
    EXPECT_EQ(textOf(figure, "Colormap"), "jet");
    // The file name property has no trailing blank, so any spelling of its name finds it.
    ASSERT_NE(figure.find("filename"), nullptr);
    // The lookup ignores case, but the entry keeps the spelling of the schema.
    EXPECT_EQ(figure.find("filename")->name, "FileName");
    // An object property starts as the handle of no object.
    const auto& menu = figure.find("ContextMenu")->value;
    // The type is asserted first because the next lines read the payload as a structure.
    ASSERT_EQ(menu->type(), zelv::ZA_STRUCT);
    EXPECT_EQ(menu->payload<zelv::structure>().get_field("SelfID")->as_int(), -1);
    EXPECT_EQ(menu->payload<zelv::structure>().get_field("ParentID")->as_int(), -1);

    const PropertyMap root = defaults("Root");
    EXPECT_EQ(numbers(root, "ScreenPixelsPerInch"), (std::vector<double>{96}));
    EXPECT_EQ(textOf(root, "Units"), "pixels");
    EXPECT_EQ(textOf(root, "FixedWidthFontName"), "JetBrains Mono");
    EXPECT_EQ(textOf(defaults("Group"), "Type"), "hggroup");
}

TEST_F(Schemas, IdentityPropertiesAreReadOnly) {
    const nlohmann::ordered_json& doc = *PropertySchemaRegistry::instance().document();
    struct Case {
        const char* type;
        const char* property;
        int mode;
    };
    // Mode 0 is expected for the identity properties of all three types. Name with 1 and MenuBar
    // with 2 are there for contrast: a schema that gave 0 to everything would fail on them.
    const Case cases[] = {{"Figure", "Parent", 0},   {"Figure", "Children", 0}, {"Figure", "Type", 0},
                          {"Figure", "Number", 0},   {"Group", "Parent", 0},    {"Group", "Children", 0},
                          {"Group", "Type", 0},      {"Root", "Parent", 0},     {"Root", "Children", 0},
                          {"Root", "Type", 0},       {"Figure", "Name", 1},     {"Figure", "MenuBar", 2}};
    for (const Case& c : cases)
        EXPECT_EQ(doc.at(c.type).at(c.property).at("PropertyMode").get<int>(), c.mode) << c.type << "." << c.property;
}

TEST_F(Schemas, TypeNamesAreExactAndUnknownTypesGiveAnEmptyTable) {
    PropertyMap map;
    // The map starts with an entry so that the check for emptiness means something: a failed load
    // has to clear the map, not just leave it alone.
    map.set("Leftover", graph_test::num(1));
    // Type names are matched with their case, unlike property names: "Figure" exists, "figure"
    // does not.
    EXPECT_FALSE(PropertySchemaRegistry::instance().loadDefaults("figure", map));
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(graph_test::takeOutput(), "没有找到figure");
    EXPECT_FALSE(PropertySchemaRegistry::instance().loadDefaults("NoSuchType", map));
    EXPECT_EQ(graph_test::takeOutput(), "没有找到NoSuchType");
}

// Each load has to give a table of its own. If set on the first map reached the registry's stored
// defaults, the second load would return "inches".
TEST_F(Schemas, ChangingAnObjectsTableLeavesTheDefaultsOfLaterObjects) {
    PropertyMap first = defaults("Figure");
    first.set("Units", std::make_shared<zelv::za_obj>(std::string("inches")));
    EXPECT_EQ(textOf(defaults("Figure"), "Units"), "pixels");
}

}  // namespace
