// ismethod, isprop, methods, properties and superclasses over hand-built class metadata: expired
// superclasses, definitions marked not valid, object arrays of any size, class-name text resolved
// through the kernel query, and the errors.
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include "predicate_support.hpp"

namespace {

using namespace predicate_test;
using meta_ptr = std::shared_ptr<zelv::object_meta>;

// Builds class metadata by hand, with the full name set to the same text as the name. A refused
// member fails the test and shows the reason the metadata gave. The caller holds the returned
// pointer and has to keep it for as long as the class is needed.
meta_ptr make_class(int id, const char* name, std::vector<const char*> methods, std::vector<const char*> props) {
    auto meta = std::make_shared<zelv::object_meta>(id, name);
    meta->fullname(name);
    std::string reason;
    // The methods have no implementation, since the listings read metadata only. A method named
    // like the class is its constructor: MemberAttributes defines "Attr" that way and then sets
    // its access through ctor().
    for (const char* m : methods)
        EXPECT_TRUE(meta->define_method(std::make_shared<zelv::object_method>(m, nullptr), reason)) << reason;
    for (const char* p : props)
        EXPECT_TRUE(meta->define_property(std::make_shared<zelv::object_property>(p), reason)) << reason;
    return meta;
}

// An array of objects of one class. Dims such as {0, 3} give an array that has no elements but
// still carries its class.
value object_of(const meta_ptr& meta, std::vector<long> dims = {1, 1}) {
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_CLASS, new zelv::object(meta, dims)));
}

// The names of an n-by-1 listing, joined by blanks.
std::string listing(const char* name, std::vector<value> in) {
    const auto r = call(name, in);
    EXPECT_EQ(r->type(), zelv::ZA_CELL);
    const auto& cell = r->payload<zelv::cell_array>();
    EXPECT_EQ(cell.cols(), 1);
    std::string text;
    // Joined in storage order, so the comparisons also fix the order of the names and not only
    // which ones appear.
    for (long i = 0; i < cell.size(); ++i) text += (i ? " " : "") + cell.data()[i]->as_string();
    return text;
}

// The class registry the kernel would answer "get_class_meta" from.
std::vector<meta_ptr>& known_classes() {
    // answer_class_meta is registered as a plain function and can capture nothing, so it finds the
    // classes here. The list also holds a reference to each class and keeps it alive once the
    // test's own pointer is gone.
    static std::vector<meta_ptr> classes;
    return classes;
}

// The answer travels through the record passed in and not through the second argument: the name is
// read from rec->fullname and the metadata written to *rec->meta.
bool answer_class_meta(void* in, void*& /*out*/) {
    auto* rec = static_cast<zelv::update_class_meta_record*>(in);
    for (const auto& m : known_classes())
        if (m->classname() == rec->fullname) *rec->meta = m;
    // True is returned for an unknown name as well. *rec->meta is then left as it was, and the
    // caller reports that the class does not exist.
    return true;
}

// Leaf lists Mid, Other and Root, and Mid derives from Root. The expected "Mid Root Other" is a
// depth-first walk: Mid, then its ancestor Root, then Other. Root comes up again as a direct
// superclass but is not listed twice.
TEST(ClassIntrospection, ExpiredSuperclassIsSkippedWithItsAncestors) {
    auto root = make_class(201, "Root", {}, {});
    auto mid = make_class(202, "Mid", {}, {});
    auto other = make_class(203, "Other", {}, {});
    auto leaf = make_class(204, "Leaf", {}, {});
    std::string reason;
    ASSERT_TRUE(mid->set_superclasses({root}, reason)) << reason;
    ASSERT_TRUE(leaf->set_superclasses({mid, other, root}, reason)) << reason;
    const value obj = object_of(leaf);
    EXPECT_EQ(listing("superclasses", {obj}), "Mid Root Other");
    // This was the last owner of Mid, because the link from a class to its superclass does not
    // keep the superclass alive. The walk now skips Mid and no longer reaches Root through it.
    mid.reset();
    // Root is still reached directly.
    EXPECT_EQ(listing("superclasses", {obj}), "Other Root");
}

// The class name is listed although the test defines no constructor. Once the definition is marked
// not valid, only that name is left, and ismethod agrees with the listing.
TEST(ClassIntrospection, DefinitionMarkedNotValid) {
    auto meta = make_class(211, "Stale", {"run", "stop"}, {"P"});
    const value obj = object_of(meta);
    EXPECT_EQ(listing("methods", {obj}), "Stale run stop");
    meta->is_valid(false);
    EXPECT_EQ(listing("methods", {obj}), "Stale");
    EXPECT_TRUE(call("ismethod", {obj, chars("Stale")})->as_bool());
    EXPECT_FALSE(call("ismethod", {obj, chars("run")})->as_bool());
}

// Each member differs from a plain public one in a single attribute, so a wrong listing points to
// the attribute at fault. Protected and hidden methods drop out of methods, and a property drops
// out of properties when it is hidden or when only its reading is private.
TEST(ClassIntrospection, MemberAttributes) {
    auto meta = make_class(221, "Attr", {"Attr", "pub", "prot", "hid"}, {"open", "noget", "secret"});
    meta->ctor()->access(zelv::private_access);
    meta->method_data().at("prot")->access(zelv::protected_access);
    meta->method_data().at("hid")->hidden(true);
    meta->property_data().at("noget")->get_access(zelv::private_access);
    meta->property_data().at("secret")->hidden(true);
    const value obj = object_of(meta);
    // The constructor is listed whatever its access, but ismethod follows it.
    EXPECT_EQ(listing("methods", {obj}), "Attr pub");
    EXPECT_FALSE(call("ismethod", {obj, chars("Attr")})->as_bool());
    EXPECT_EQ(listing("properties", {obj}), "open");
    // isprop asks whether the class defines the property and ignores access and hiding, so it is
    // true for the two that the listing leaves out.
    for (const char* p : {"open", "noget", "secret"}) EXPECT_TRUE(call("isprop", {obj, chars(p)})->as_bool()) << p;
}

// The shape of the answer depends on the input. A 2x3 object array gets a single true for its
// class, and an empty one gets an empty result of its own dims. A double array gets one false per
// element, and so does the handle array here, even though its class defines P.
TEST(ClassIntrospection, IspropShapes) {
    auto meta = make_class(231, "Grid", {}, {"P"});
    struct Case {
        value in;
        const char* expected;
    };
    const Case cases[] = {
        {object_of(meta, {2, 3}), "logical 1x1 [1]"},
        {object_of(meta, {0, 3}), "logical 0x3 []"},
        {empty_double(2, 3), "logical 2x3 [0 0 0 0 0 0]"},
        {std::make_shared<const za_obj>(za_obj(zelv::ZA_HANDLE, new zelv::handle(meta, {2, 2}))), "logical 2x2 [0 0 0 0]"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe_call("isprop", {c.in, chars("P")}), c.expected);
}

TEST(ClassIntrospection, ClassNameText) {
    auto named = make_class(241, "Named", {"go"}, {"Q"});
    // The class has to be in the list and the query registered before the first call below,
    // because a name given as text is resolved through that query.
    known_classes().push_back(named);
    zelv::register_export_function("get_class_meta", answer_class_meta);
    // A class name is accepted both as a char row and as a string scalar.
    EXPECT_EQ(listing("methods", {chars("Named")}), "Named go");
    EXPECT_EQ(listing("properties", {str("Named")}), "Q");
    EXPECT_TRUE(call("ismethod", {str("Named"), chars("go")})->as_bool());
    EXPECT_EQ(failure("methods", {chars("Missing")}), "类 'Missing' 不存在或定义出错。");
    // The class is resolved before the method name is read.
    EXPECT_EQ(failure("ismethod", {chars("Missing"), num(5)}), "类 'Missing' 不存在或定义出错。");
}

// Covers argument counts, method names of the wrong form and classes without metadata, each with
// its exact message.
TEST(ClassIntrospection, Errors) {
    auto meta = make_class(251, "Err", {"m"}, {});
    const value obj = object_of(meta);
    // Two names in a cell, and below it a string scalar inside a cell: neither is a char row or a
    // string scalar itself, so both are refused as a method name.
    const value two_names = std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(std::vector<value>{chars("m"), chars("m")})));
    const value string_in_cell = std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(std::vector<value>{str("m")})));
    // It has the string type but no element, so the type alone does not make a valid method name.
    const value no_strings = std::make_shared<const za_obj>(za_obj(zelv::ZA_STRING, new zelv::matrix<std::string>(0, 0)));
    const value extern_value = std::make_shared<const za_obj>(za_obj(zelv::ZA_EXTERN, static_cast<const void*>(nullptr)));
    // Objects whose class has no metadata.
    const value ghost = std::make_shared<const za_obj>(za_obj(zelv::ZA_CLASS, new zelv::object("Ghost")));
    const value ghost_handle = std::make_shared<const za_obj>(za_obj(zelv::ZA_HANDLE, new zelv::handle("Ghost")));
    struct Case {
        const char* name;
        std::vector<value> in;
        // Number of output slots offered to the call; 0 and 2 are used to go below and above the
        // one that is allowed.
        std::size_t outputs;
        const char* message;
    };
    // ismethod with 5 for both arguments complains about the method name, so the name is checked
    // even when the first argument is not an object. Compare ClassNameText, where an unknown class
    // is reported before a bad name.
    const Case cases[] = {
        {"methods", {}, 1, "输入参数过少。"},
        {"properties", {obj, obj}, 1, "输入参数过多。"},
        {"superclasses", {obj}, 0, "输出参数过少。"},
        {"isprop", {obj, chars("m")}, 2, "输出参数过多。"},
        {"ismethod", {obj}, 1, "输入参数过少。"},
        {"ismethod", {obj, num(5)}, 1, "methodName 须为字符串标量或字符向量。"},
        {"ismethod", {obj, two_names}, 1, "methodName 须为字符串标量或字符向量。"},
        {"ismethod", {obj, string_in_cell}, 1, "methodName 须为字符串标量或字符向量。"},
        {"ismethod", {obj, no_strings}, 1, "methodName 须为字符串标量或字符向量。"},
        {"ismethod", {num(5), num(5)}, 1, "methodName 须为字符串标量或字符向量。"},
        {"isprop", {extern_value, chars("m")}, 1, "getDimVec 函数不支持数据结构 'extern'。"},
        {"methods", {ghost}, 1, "获取类 'Ghost' 的定义出错。"},
        {"superclasses", {ghost_handle}, 1, "获取句柄类 'Ghost' 的定义出错。"},
        {"isprop", {ghost, chars("m")}, 1, "获取类 'Ghost' 的定义出错。"},
        {"isprop", {obj, num(5)}, 1, ""},
        {"ismethod", {num(5), chars("m")}, 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.name, c.in, c.outputs), c.message) << c.name;
}

}  // namespace
