// ismethod, isprop, methods, properties and superclasses: questions about a class, designated by
// one of its objects or by its name, answered from the class metadata.
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include <zelvara/zv_builtin_base/classdef_meta.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include "../message.hpp"
#include "predicate_builtins.hpp"

namespace zelv::internal {

namespace {

using meta_ptr = std::shared_ptr<object_meta>;

bool is_text_row(const za_obj& v) { return v.type() == ZA_CHAR && v.is_char_vector(); }

// A string scalar or a char row (or empty char): its text.
bool read_text(const std::shared_ptr<const za_obj>& v, std::string& text) {
    if ((v->type() == ZA_STRING && is_scalar(v)) || is_text_row(*v)) {
        text = v->as_string();
        return true;
    }
    return false;
}

}  // namespace

// The metadata a value designates: its class for an object array, the named class for class-name
// text, none for anything else.
meta_ptr classdef_meta(const std::shared_ptr<const za_obj>& v) { return get_classdef_meta(v); }

namespace {

// Object arrays carry their own dimensions; every other value is measured as usual.
std::vector<long> dims_of(const std::shared_ptr<const za_obj>& v) {
    if (v->type() == ZA_CLASS && v->has_payload()) return v->payload<object>().dim_vec();
    if (v->type() == ZA_HANDLE && v->has_payload()) return v->payload<handle>().dim_vec();
    return getDimVec(v);
}

bool is_no_output(const std::shared_ptr<za_obj>& slot) {
    return slot && slot->type() == ZA_VOID && slot->has_payload() && (slot->payload<za_void_flag>() & 1);
}

void collect_superclass_names(const meta_ptr& meta, std::vector<std::string>& names) {
    if (!meta) return;
    for (const auto& [name, ref] : meta->superclasses()) {
        const meta_ptr super = ref.lock();
        if (!super) continue;
        names.push_back(name);
        collect_superclass_names(super, names);
    }
}

struct listing_texts {
    const char* empty;
    const char* header;
};

// Stores the names as an n-by-1 cell of char rows, or prints them when no output was requested.
void give_list(const std::shared_ptr<const za_obj>& designator, const meta_ptr& meta,
               const std::vector<std::string>& names, pred_outputs& out, const listing_texts& texts) {
    if (!is_no_output(out[0])) {
        auto* cell = new cell_array(static_cast<long>(names.size()), 1);
        for (std::size_t i = 0; i < names.size(); ++i)
            cell->data()[static_cast<long>(i)] = std::make_shared<za_obj>(names[i].c_str(), ZA_CHAR);
        out[0] = std::make_shared<za_obj>(ZA_CELL, cell);
        return;
    }
    const std::string cls = meta ? meta->classname() : std::string(type_str(designator->type()));
    const bool loose = global::fmt_fl.spacing == spacing_loose;
    if (loose) write_to_cout("\n");
    if (names.empty()) {
        write_to_cout_flush(msg::text(texts.empty, cls.c_str()));
    } else {
        write_to_cout_flush(msg::text(texts.header, cls.c_str()));
        if (loose) write_to_cout("\n");
        for (const std::string& n : names) write_to_cout_flush(msg::format("    %s\n", n.c_str()));
    }
    if (loose) write_to_cout("\n");
}

}  // namespace

void builtin_ismethod(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 2);
    // The class is resolved before the name is read, so an unknown class is reported first.
    const meta_ptr meta = classdef_meta(in[0]);
    const auto& arg = in[1];
    std::string name;
    if (arg->is_cell_of_char_vector() && is_scalar(arg)) name = arg->payload<cell_array>().data()[0]->as_string();
    else if (!read_text(arg, name)) msg::arg_error("methodName 须为字符串标量或字符向量。");
    bool found = false;
    if (meta && !name.empty()) {
        if (!meta->ctor() && name == meta->classname()) {
            found = true;  // the implicit constructor
        } else {
            const auto m = meta->lookup_method(name, false);
            found = m && m->access() == public_access && !m->hidden();
        }
    }
    out[0] = std::make_shared<za_obj>(found);
}

void builtin_isprop(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 2);
    const std::vector<long> dims = dims_of(in[0]);
    bool empty = false;
    for (long d : dims) empty = empty || d == 0;
    if (in[0]->type() != ZA_CLASS || empty) {
        out[0] = std::make_shared<za_obj>(ZA_LOGICAL, new matrix<bool>(dims));
        return;
    }
    std::string name;
    if (!read_text(in[1], name)) {
        out[0] = std::make_shared<za_obj>(false);
        return;
    }
    out[0] = std::make_shared<za_obj>(false);
    const meta_ptr meta = classdef_meta(in[0]);
    if (meta && meta->lookup_property(name)) out[0] = std::make_shared<za_obj>(true);
}

void builtin_methods(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 1);
    const meta_ptr meta = classdef_meta(in[0]);
    std::vector<std::string> names;
    if (meta) {
        const auto ctor = meta->ctor();
        names.push_back(ctor ? ctor->name() : meta->classname());
        for (const std::string& n : meta->all_methods()) {
            const auto m = meta->lookup_method(n, true);
            if (m && m->access() == public_access && !m->hidden()) names.push_back(m->name());
        }
    }
    give_list(in[0], meta, names, out, {"类 '%s' 不包含公有非隐藏方法。\n", "类 '%s' 包含如下方法：\n"});
}

void builtin_properties(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 1);
    const meta_ptr meta = classdef_meta(in[0]);
    std::vector<std::string> names;
    if (meta) {
        for (const std::string& n : meta->all_properties()) {
            const auto p = meta->lookup_property(n);
            if (p && p->get_access() == public_access && !p->hidden()) names.push_back(p->name());
        }
    }
    give_list(in[0], meta, names, out, {"类 '%s' 不包含公有非隐藏属性。\n", "类 '%s' 包含如下属性：\n"});
}

void builtin_superclasses(pred_inputs& in, pred_outputs& out) {
    check_query_counts(in, out, 1);
    const meta_ptr meta = classdef_meta(in[0]);
    std::vector<std::string> walk;
    collect_superclass_names(meta, walk);
    // A class reached along several paths is listed once, at its first place.
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (std::string& n : walk)
        if (seen.insert(n).second) names.push_back(std::move(n));
    give_list(in[0], meta, names, out, {"没有 %s 类的超类。\n", "类 %s 的超类：\n"});
}

}  // namespace zelv::internal
