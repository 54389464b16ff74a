/*
 * Exercises the table that holds an object's properties: lookup by name in any letter case,
 * copying, and defaults shared between several tables. The tests set values under one spelling,
 * read them back under another, and compare the numbers through numberOf. Where tables share
 * defaults or are copied, each is changed in turn and the others are read again to show that the
 * change stayed where it was made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/property_map.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using zelv::graph::PropertyMap;
using graph_test::num;

// Gives -1 for a missing entry or a null value. No test stores -1, so a failed lookup cannot pass
// for an expected number.
double numberOf(const PropertyMap::Entry* e) { return e && e->value ? e->value->as_double() : -1; }

TEST(PropertyMap, NamesMatchInAnyLetterCaseAndKeepTheFirstSpelling) {
    PropertyMap map;
    map.set("Color", num(1));
    struct Case {
        const char* asked;
        bool found;
    };
    const Case cases[] = {{"Color", true}, {"COLOR", true}, {"color", true}, {"cOLOr", true},
                          {"Colour", false}, {"Colo", false}, {"", false}, {"Color ", false}};
    for (const Case& c : cases) {
        const PropertyMap::Entry* e = map.find(c.asked);
        EXPECT_EQ(e != nullptr, c.found) << c.asked;
        if (e) {
            EXPECT_EQ(e->name, "Color") << c.asked;
        }
    }
    // Setting under another spelling replaces the value of the existing entry, so the size stays 1
    // and the first spelling remains.
    map.set("COLOR", num(2));
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.find("color")->name, "Color");
    EXPECT_EQ(numberOf(map.find("Color")), 2);
}

TEST(PropertyMap, LongNamesAndBytesOutsideAsciiAreComparedExactlyBeyondTheirLetters) {
    PropertyMap map;
    map.set("WindowButtonMotionFcn", num(1));
    map.set("FontSize", num(2));
    // UTF-8 letters are not folded: "É" and "é" name different properties.
    map.set("\xC3\x89tat", num(3));
    map.set("\xC3\xA9tat", num(4));
    EXPECT_EQ(numberOf(map.find("windowbuttonmotionfcn")), 1);
    EXPECT_EQ(map.find("WINDOWBUTTONMOTIONFCX"), nullptr);
    EXPECT_EQ(numberOf(map.find("fontsize")), 2);
    // Only the ASCII letters are folded: TAT matches tat, while the two bytes of the accented
    // letter must be equal.
    EXPECT_EQ(numberOf(map.find("\xC3\x89TAT")), 3);
    EXPECT_EQ(numberOf(map.find("\xC3\xA9tat")), 4);
    // Names alike at both ends are still different names.
    map.set("PositionXConstraint", num(6));
    // Same length, same beginning and same end; only the ninth letter differs, so a comparison
    // that skips the middle would mix these up.
    map.set("PositionYConstraint", num(7));
    EXPECT_EQ(numberOf(map.find("positionxconstraint")), 6);
    EXPECT_EQ(numberOf(map.find("POSITIONYCONSTRAINT")), 7);
    EXPECT_EQ(map.find("PositionZConstraint"), nullptr);
    // '@' and '[' sit next to the capitals, '`' and '{' next to the small letters.
    map.set("a@[", num(5));
    // These pairs differ by the same single bit as capital and small letters do ('@' is 0x40, '`'
    // is 0x60), so folding by that bit without checking for a letter would wrongly match.
    EXPECT_EQ(map.find("a`{"), nullptr);
    EXPECT_EQ(numberOf(map.find("A@[")), 5);
}

TEST(PropertyMap, CopiesShareNoValueHandleWithTheirSource) {
    PropertyMap source;
    source.set("Color", num(1));
    source.set("Tag", num(7));
    PropertyMap copy(source);
    // The handles differ right after the copy, before either table has been changed.
    EXPECT_NE(copy.find("Color")->value.get(), source.find("Color")->value.get());
    copy.set("color", num(2));
    EXPECT_EQ(numberOf(source.find("Color")), 1);
    source.set("TAG", num(8));
    EXPECT_EQ(numberOf(copy.find("Tag")), 7);

    PropertyMap assigned;
    assigned.set("Other", num(0));
    assigned = source;
    // Assignment replaces the whole content, so an entry that only the old table had is gone.
    EXPECT_EQ(assigned.find("Other"), nullptr);
    EXPECT_EQ(numberOf(assigned.find("tag")), 8);

    PropertyMap& self = assigned;
    // Assigning a table to itself must keep its entries; clearing the target before copying would
    // lose them.
    assigned = self;
    EXPECT_EQ(assigned.size(), 2u);
    EXPECT_EQ(numberOf(assigned.find("Color")), 1);
}

TEST(PropertyMap, TablesSharingDefaultsKeepTheirOwnChangesInTheDefaultsOrder) {
    auto defaults = std::make_shared<PropertyMap>();
    defaults->set("Color", num(1));
    defaults->set("LineWidth", num(2));
    defaults->set("HandleVisibility", num(3));
    PropertyMap a, b;
    a.shareDefaults(defaults);
    b.shareDefaults(defaults);
    ASSERT_EQ(a.size(), 3u);
    // Taken before the sets below, to show that this reference goes on to reflect later changes.
    const std::vector<PropertyMap::Entry>& seen = a.entries();
    // The name differs in case from the default's, yet the change must land in that entry and keep
    // its spelling and place.
    a.set("linewidth", num(20));
    b.set("COLOR", num(10));
    struct Case {
        const PropertyMap* map;
        const char* name;
        double value;
    };
    const Case cases[] = {{&a, "LineWidth", 20}, {&a, "Color", 1},  {&b, "Color", 10},
                          {&b, "LineWidth", 2},  {defaults.get(), "Color", 1}, {defaults.get(), "LineWidth", 2}};
    for (const Case& c : cases) EXPECT_EQ(numberOf(c.map->find(c.name)), c.value) << c.name;
    EXPECT_EQ(a.find("linewidth")->name, "LineWidth");
    // Entries asked before a set see it, in the order of the defaults.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].name, "LineWidth");
    EXPECT_EQ(numberOf(&seen[1]), 20);
    EXPECT_EQ(numberOf(&b.entries()[0]), 10);

    // A name the defaults lack: the values set before stay, the defaults gain nothing.
    a.set("Extra", num(5));
    // The three defaults and the new entry, which comes last.
    EXPECT_EQ(a.size(), 4u);
    EXPECT_EQ(numberOf(a.find("LINEWIDTH")), 20);
    EXPECT_EQ(numberOf(a.find("extra")), 5);
    EXPECT_EQ(a.entries().back().name, "Extra");
    EXPECT_EQ(defaults->find("Extra"), nullptr);
    EXPECT_EQ(b.find("Extra"), nullptr);

    PropertyMap copy(b);
    copy.set("Color", num(11));
    EXPECT_EQ(numberOf(b.find("Color")), 10);
    EXPECT_EQ(numberOf(copy.find("HandleVisibility")), 3);
    // Clearing also lets go of the shared defaults, so even Color is no longer found, while the
    // copy made earlier keeps its 11.
    b.clear();
    EXPECT_EQ(b.find("Color"), nullptr);
    EXPECT_EQ(numberOf(copy.find("color")), 11);
}

}  // namespace
