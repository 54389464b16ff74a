/*
 * Finds class metadata either by numeric id or from a value. Objects and handles answer from their
 * own payload; ids and class names go through a query that writes its result into a local shared
 * pointer. A definition that cannot be found ends in a run error, while a value that neither is an
 * object nor names a class gives null.
 */
#include <zelvara/zv_builtin_base/classdef_meta.hpp>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <cstdint>
#include <string>

namespace zelv {

namespace {

// A string scalar, or a char array that is empty or one row of two dimensions.
bool names_a_class(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().size() == 1;
    if (v.type() != ZA_CHAR) return false;
    const auto& m = v.payload<matrix<char>>();
    return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
}

}  // namespace

std::shared_ptr<object_meta> get_classdef_meta(int class_id) {
    std::shared_ptr<object_meta> meta;
    const std::int32_t id = class_id;
    class_meta_id_record rec{&id, &meta};
    F2KQueryInplace("get_class_meta_by_id", &rec, nullptr);
    if (!meta) internal::msg::run_error("内部错误。");
    return meta;
}

std::shared_ptr<object_meta> get_classdef_meta(std::shared_ptr<const za_obj> value) {
    const za_obj& v = *value;
    // An object without a payload falls past this branch and, being neither string nor char, ends
    // as null.
    if (v.type() == ZA_CLASS && v.has_payload()) {
        const object& o = v.payload<object>();
        auto meta = o.meta();
        if (!meta) internal::msg::run_error("获取类 '%s' 的定义出错。", o.classname().c_str());
        return meta;
    }
    if (v.type() == ZA_HANDLE && v.has_payload()) {
        const handle& h = v.payload<handle>();
        auto meta = h.meta();
        if (!meta) internal::msg::run_error("获取句柄类 '%s' 的定义出错。", h.classname().c_str());
        return meta;
    }
    if (!names_a_class(v)) return nullptr;
    // The record keeps only the c_str pointer, so name has to stay alive and unchanged until the
    // query returns.
    const std::string name = v.type() == ZA_CHAR && v.payload<matrix<char>>().is_empty() ? std::string() : v.as_string();
    std::shared_ptr<object_meta> meta;
    update_class_meta_record rec{name.c_str(), &meta};
    F2KQueryInplace("get_class_meta", &rec, nullptr);
    if (!meta) internal::msg::run_error("类 '%s' 不存在或定义出错。", name.c_str());
    return meta;
}

}  // namespace zelv
