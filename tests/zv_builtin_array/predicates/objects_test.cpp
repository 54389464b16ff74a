// class and isa of value-class and handle objects, with the superclass chain.
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/object_meta.hpp>

#include "predicate_support.hpp"

namespace {

using namespace predicate_test;

// R <- A <- B: B derives from A, which derives from R.
struct class_chain {
    // The chain itself holds all three classes. A superclass link does not keep its target alive,
    // so a class_chain has to outlive the calls that walk from B up to R.
    std::shared_ptr<zelv::object_meta> r = std::make_shared<zelv::object_meta>(101, "R");
    std::shared_ptr<zelv::object_meta> a = std::make_shared<zelv::object_meta>(102, "A");
    std::shared_ptr<zelv::object_meta> b = std::make_shared<zelv::object_meta>(103, "B");
    class_chain() {
        std::string reason;
        for (auto* m : {&r, &a, &b}) (*m)->is_valid(true);
        // Each class is linked only to its direct parent, so B reaches R solely by way of A.
        EXPECT_TRUE(a->set_superclasses({r}, reason)) << reason;
        EXPECT_TRUE(b->set_superclasses({a}, reason)) << reason;
    }
};

TEST(ObjectClasses, ClassAndIsa) {
    class_chain chain;
    // The object knows only B; a true answer for "R" therefore needs the walk over both links.
    const value obj = std::make_shared<const za_obj>(za_obj(zelv::ZA_CLASS, new zelv::object(chain.b)));
    EXPECT_EQ(call("class", {obj})->as_string(), "B");
    for (const char* name : {"B", "A", "R"}) EXPECT_TRUE(call("isa", {obj, chars(name)})->as_bool()) << name;
    // Names match with case, so "b" is not "B", and category words such as "numeric" do not match
    // an object.
    for (const char* name : {"b", "Q", "numeric", "struct"}) EXPECT_FALSE(call("isa", {obj, chars(name)})->as_bool()) << name;
    EXPECT_TRUE(call("isobject", {obj})->as_bool());

    // The metadata is shared with obj, so the value-class checks above have to come before this
    // switch. All three classes change together and before the handle is made.
    chain.a->handle_type(true);
    chain.b->handle_type(true);
    chain.r->handle_type(true);
    const value h = std::make_shared<const za_obj>(za_obj(zelv::ZA_HANDLE, new zelv::handle(chain.b)));
    EXPECT_EQ(call("class", {h})->as_string(), "B");
    EXPECT_TRUE(call("isa", {h, chars("R")})->as_bool());
    EXPECT_FALSE(call("isa", {h, chars("Z")})->as_bool());
    // Handle objects are not value-class objects.
    EXPECT_FALSE(call("isobject", {h})->as_bool());
}

}  // namespace
