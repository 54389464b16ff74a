// Class metadata through the kernel's class queries, answered here by a small registry.
#include <gtest/gtest.h>

#include <zelvara/zv_builtin_base/classdef_meta.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using zelv::object_meta;
using zelv::za_obj;

// A function-local static is built on first use and shared by both query callbacks. The entry
// under the empty name makes an empty class name resolvable.
std::map<std::string, std::shared_ptr<object_meta>>& classes() {
    static std::map<std::string, std::shared_ptr<object_meta>> known{
        {"Shape", std::make_shared<object_meta>(7, "Shape")}, {"", std::make_shared<object_meta>(8, "Unnamed")}};
    return known;
}

void register_queries() {
    // The callback receives an untyped record and writes its answer through rec->meta. It returns
    // true even for an unknown name, so the null pointer is what signals that the class was not
    // found.
    zelv::register_export_function("get_class_meta", [](void* in, void*&) {
        auto* rec = static_cast<zelv::update_class_meta_record*>(in);
        auto it = classes().find(rec->fullname);
        *rec->meta = it == classes().end() ? nullptr : it->second;
        return true;
    });
    zelv::register_export_function("get_class_meta_by_id", [](void* in, void*&) {
        auto* rec = static_cast<zelv::class_meta_id_record*>(in);
        *rec->meta = nullptr;
        // The map is keyed by name, so an id needs a scan; an id without a match leaves the null
        // set before.
        for (const auto& [name, meta] : classes())
            if (meta->classid() == *rec->id) *rec->meta = meta;
        return true;
    });
}

// Returns an empty string when nothing is thrown. Exceptions other than runtime_error pass through
// and fail the test.
std::string failure_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(ClassdefMeta, ByIdAndByName) {
    // Each test registers the queries itself, so it also works when run alone.
    register_queries();
    EXPECT_EQ(zelv::get_classdef_meta(7)->classname(), "Shape");
    // Neither entry has id 99, and the lookup throws instead of returning null.
    EXPECT_EQ(failure_of([] { zelv::get_classdef_meta(99); }), "内部错误。");

    // A class can be named by a char value or by a string value.
    EXPECT_EQ(zelv::get_classdef_meta(std::make_shared<const za_obj>("Shape", zelv::ZA_CHAR))->classname(), "Shape");
    EXPECT_EQ(zelv::get_classdef_meta(std::make_shared<const za_obj>(std::string("Shape")))->classname(), "Shape");
    // The empty char names the class of the empty name.
    EXPECT_EQ(zelv::get_classdef_meta(std::make_shared<const za_obj>("", zelv::ZA_CHAR))->classname(), "Unnamed");
    EXPECT_EQ(failure_of([] { zelv::get_classdef_meta(std::make_shared<const za_obj>("Nope", zelv::ZA_CHAR)); }),
              "类 'Nope' 不存在或定义出错。");
}

TEST(ClassdefMeta, OtherValuesNameNoClass) {
    register_queries();
    // A char matrix with two rows, a number and a cell cannot name a class. They give null without
    // an error, unlike a well-formed name that is unknown.
    const std::shared_ptr<const za_obj> others[] = {
        std::make_shared<const za_obj>("abcdef", 2, 3),
        std::make_shared<const za_obj>(2.0),
        std::make_shared<const za_obj>(static_cast<int>(zelv::ZA_CELL), new zelv::cell_array(1, 1)),
    };
    for (const auto& v : others) EXPECT_EQ(zelv::get_classdef_meta(v), nullptr);
}

}  // namespace
