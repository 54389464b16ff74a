/*
 * Pins down the script-side form of a graphics handle: a struct built from an object's fields, or
 * a cell row of such structs for call outputs. The tests convert in one direction with
 * handleValueOf and setHandleOutput, then read back with hasHandleShape and handleOfValue. These
 * two judge the form of the value alone, so the objects here can live on the stack.
 */
#include <gtest/gtest.h>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/graphics_base.hpp"
#include "objects/handle_value.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;

struct Thing : GraphicsBase {
    // Each Thing starts with the same handle, 1001, and leaves its parent at the default, which
    // shows up as ParentID -1. A test that needs two distinct handles has to change one
    // afterwards.
    Thing(const char* family, std::vector<std::int32_t> kids) {
        handle = 1001;
        className = family;
        typeName = "Axes";
        children = std::move(kids);
    }
};

TEST(HandleValues, FieldsFollowTheObject) {
    struct Case {
        const char* family;
        std::vector<std::int32_t> children;
        const char* childId;
        bool objectType;
    };
    // ChildID is an int32 row, but without children it is 0x0 and not 1x0. The ObjectType field is
    // left out for the families Figure and Root, so code reading it has to test for the field
    // first.
    const Case cases[] = {{"Axis", {10001, 10002, 10003}, "1x3 int32", true},
                          {"Object", {}, "0x0 empty int32", true},
                          {"Container", {}, "0x0 empty int32", true},
                          {"Figure", {}, "0x0 empty int32", false},
                          {"Root", {1}, "1x1 int32", false}};
    for (const Case& c : cases) {
        Thing t(c.family, c.children);
        const auto v = handleValueOf(t);
        const auto& s = v->payload<zelv::structure>();
        EXPECT_EQ(s.get_field("SelfID")->as_int(), 1001);
        EXPECT_EQ(s.get_field("ParentID")->as_int(), -1);
        EXPECT_EQ(s.get_field("ChildID")->brief_type_str(), c.childId) << c.family;
        EXPECT_EQ(s.get_field("GraphicsType")->as_string(), c.family);
        EXPECT_EQ(s.isfield("ObjectType"), c.objectType) << c.family;
        EXPECT_EQ(handleOfValue(*v), 1001);
        EXPECT_TRUE(hasHandleShape(*v));
    }
}

TEST(HandleValues, OutputsAreRowsOfHandleStructs) {
    Thing a("Object", {}), b("Object", {});
    // With different handles, the 1001 read back below shows that a cell answers with its first
    // element.
    b.handle = 10009;
    // The slot is given a value that is not void, because a void slot counts as a result nobody
    // asked for and is left alone.
    std::shared_ptr<zelv::za_obj> slot = std::make_shared<zelv::za_obj>();
    setHandleOutput(slot, {&a, &b});
    ASSERT_EQ(slot->type(), zelv::ZA_CELL);
    EXPECT_EQ(slot->brief_type_str(), "1x2 cell array");
    EXPECT_TRUE(hasHandleShape(*slot));
    EXPECT_EQ(handleOfValue(*slot), 1001);
    setHandleOutput(slot, {&a});
    EXPECT_EQ(slot->brief_type_str(), "1x1 cell array");
    // An empty list still replaces the earlier content, with a 1x0 cell. That cell no longer has
    // handle shape, and its handle reads as -1.
    setHandleOutput(slot, {});
    EXPECT_EQ(slot->brief_type_str(), "1x0 empty cell array");
    EXPECT_FALSE(hasHandleShape(*slot));
    EXPECT_EQ(handleOfValue(*slot), -1);
    // The slot of a call whose result nobody asked for stays as it is.
    std::shared_ptr<zelv::za_obj> unasked = zelv::za_obj::make_void(1);
    setHandleOutput(unasked, {&a});
    EXPECT_EQ(unasked->type(), zelv::ZA_VOID);
}

TEST(HandleValues, OnlyStructsWithSelfIdAreHandles) {
    EXPECT_FALSE(hasHandleShape(*graph_test::num(3)));
    EXPECT_EQ(handleOfValue(*graph_test::num(3)), -1);
    auto* s = new zelv::structure();
    // A struct alone is not enough: without a SelfID field it is no handle.
    s->set_field("Other", new zelv::za_obj(1.0));
    const zelv::za_obj plain(static_cast<int>(zelv::ZA_STRUCT), s);
    EXPECT_FALSE(hasHandleShape(plain));
    Thing t("Object", {});
    // Every element of a cell must be a handle struct; the leading one does not speak for the
    // rest.
    EXPECT_FALSE(hasHandleShape(*graph_test::cell({handleValueOf(t), graph_test::num(5)})));
    EXPECT_TRUE(hasHandleShape(*graph_test::cell({handleValueOf(t), handleValueOf(t)})));
}

}  // namespace
