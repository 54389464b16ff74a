// The built-in class "handle": its definition and its four native methods, called the way the
// evaluator calls them.

#include "eval/classes/class_support.hpp"

#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/object_member.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using zelv::za_obj;

// Runs the definition before each lookup, so a test can start here without relying on another test
// having set the class up. Repeating it keeps the entry already registered, which
// DefinedOnceWithItsFourNativeMethods checks by comparing pointers.
std::shared_ptr<zelv::object_meta> handle_class() {
    zelv::define_handle_base_class();
    return zelv::class_meta_registry().find("handle");
}

// A handle class "Node" deriving from the base class.
std::shared_ptr<zelv::object_meta> node_class() {
    // Built once per process, so one class id is taken and one "Node" is registered however many
    // objects the tests create. A change a test makes to this meta stays visible to the tests that
    // follow.
    static std::shared_ptr<zelv::object_meta> meta = [] {
        auto m = std::make_shared<zelv::object_meta>(zelv::class_meta_registry().next_class_id(), "Node");
        m->fullname("Node");
        m->handle_type(true);
        std::string reason;
        EXPECT_TRUE(m->set_superclasses({handle_class()}, reason)) << reason;
        zelv::class_meta_registry().add(m);
        return m;
    }();
    return meta;
}

// Each call wraps a new handle, so two calls give objects with different identities. The default
// 1*1 shape is the one the natives accept; BadCallsAreRefused passes {1, 2} to reach their size
// check.
std::shared_ptr<za_obj> new_node(std::vector<long> dims = {1, 1}) {
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_HANDLE), new zelv::handle(node_class(), dims));
}

// Gives null when the class has no such method. call() invokes the result without testing it, so
// the name must be one that the class defines.
zelv::object_method::native_function native(const char* name) {
    auto m = handle_class()->lookup_self_method(name, true);
    return m ? m->ptr() : nullptr;
}

// Calls the native with the inputs and `nout` fresh output slots; the first output, or the error text.
std::string call(const char* name, zelv::input_values in, int nout, std::shared_ptr<za_obj>* first = nullptr) {
    // The natives judge the number of outputs by the size of this vector, so nout = 0 means no
    // slot at all and not an empty value.
    zelv::output_values out;
    for (int i = 0; i < nout; ++i) out.push_back(std::make_shared<za_obj>());
    try {
        native(name)(in, out);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    // Filled only after a call that did not throw and had at least one slot. An empty returned
    // text means success, which is what truth() compares with.
    if (first && !out.empty()) *first = out[0];
    return {};
}

bool truth(const char* name, zelv::input_values in) {
    std::shared_ptr<za_obj> r;
    EXPECT_EQ(call(name, std::move(in), 1, &r), "");
    return r && r->type() == zelv::ZA_LOGICAL && r->as_bool();
}

TEST(HandleBase, DefinedOnceWithItsFourNativeMethods) {
    auto meta = handle_class();
    ASSERT_TRUE(meta);
    zelv::define_handle_base_class();
    EXPECT_EQ(zelv::class_meta_registry().find("handle"), meta);
    EXPECT_TRUE(meta->handle_type());
    for (const char* name : {"delete", "isvalid", "eq", "ne"}) {
        auto m = meta->lookup_self_method(name, true);
        ASSERT_TRUE(m) << name;
        EXPECT_EQ(m->type(), zelv::object_method::native) << name;
        EXPECT_TRUE(m->ptr()) << name;
        // The comparison is true for "isvalid" alone, so the row demands that it is sealed and
        // that the other three can be overridden.
        EXPECT_EQ(m->sealed(), std::string(name) == "isvalid") << name;
    }
}

TEST(HandleBase, InvalidatingEveryClassSparesTheBaseClass) {
    auto meta = handle_class();
    auto node = node_class();
    zelv::class_meta_registry().invalidate_all();
    EXPECT_TRUE(meta->is_valid());
    EXPECT_FALSE(node->is_valid());
    // Puts the flag back because node_class() hands this same static meta to the other tests.
    node->is_valid(true);
}

TEST(HandleBase, IdentityAndValidity) {
    auto a = new_node();
    // Copies the outer value, not the handle's identity: eq must answer true for the pair although
    // they are two za_obj instances.
    auto copy = std::make_shared<za_obj>(*a);
    auto b = new_node();
    EXPECT_TRUE(truth("isvalid", {a}));
    EXPECT_TRUE(truth("eq", {a, a}));
    EXPECT_TRUE(truth("eq", {a, copy}));
    EXPECT_FALSE(truth("eq", {a, b}));
    EXPECT_FALSE(truth("ne", {a, copy}));
    EXPECT_TRUE(truth("ne", {a, b}));
    // The evaluator marks a deleted object; the copy sees it.
    a->payload<zelv::handle>().property_data().data()[0]->valid = false;
    // The flag was cleared through a, so a false answer for copy shows that both refer to the same
    // object record, while b keeps its own.
    EXPECT_FALSE(truth("isvalid", {copy}));
    EXPECT_TRUE(truth("isvalid", {b}));
}

TEST(HandleBase, DeleteChangesNothingItself) {
    auto a = new_node();
    // One void slot is accepted by delete. The table in BadCallsAreRefused gives it one ordinary
    // fresh slot instead, and that is refused.
    zelv::output_values none{za_obj::make_void(1)};
    zelv::input_values in{a};
    native("delete")(in, none);
    EXPECT_TRUE(truth("isvalid", {a}));
    zelv::output_values no_slots;
    EXPECT_NO_THROW(native("delete")(in, no_slots));
}

TEST(HandleBase, BadCallsAreRefused) {
    auto h = new_node();
    auto row = new_node({1, 2});
    auto one = std::make_shared<za_obj>(1.0);
    struct bad_case {
        const char* method;
        zelv::input_values in;
        int nout;
        const char* message;
    };
    // Each row breaks one rule: argument count, output count, argument type or shape. Texts are
    // compared whole, so delete's two output messages, for one ordinary slot and for two slots,
    // must stay distinct.
    const bad_case cases[] = {
        {"isvalid", {}, 1, "输入参数过少。"},
        {"isvalid", {h, h}, 1, "输入参数过多。"},
        {"isvalid", {h}, 0, "输出参数过少。"},
        {"isvalid", {h}, 2, "输出参数过多。"},
        {"isvalid", {one}, 1, "handle 类的 isvalid 函数的第一个参数必须是句柄类。"},
        {"isvalid", {row}, 1, "暂只支持 1*1 的句柄类。"},
        {"eq", {h}, 1, "输入参数过少。"},
        {"eq", {h, one}, 1, "handle 类的 eq 函数的两个参数必须是句柄类。"},
        {"ne", {one, h}, 1, "handle 类的 ne 函数的两个参数必须是句柄类。"},
        {"eq", {h, row}, 1, "暂只支持 1*1 的句柄类。"},
        {"delete", {}, 1, "输入参数过少。"},
        {"delete", {h, h}, 1, "输入参数过多。"},
        {"delete", {h}, 1, "输出参数太多。"},
        {"delete", {h}, 2, "输出参数过多。"},
        {"delete", {one}, 0, "handle 类的 detele 函数的第一个参数必须是句柄类。"},
    };
    for (const auto& c : cases) EXPECT_EQ(call(c.method, c.in, c.nout), c.message) << c.method;
}

}  // namespace
