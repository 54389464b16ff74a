// Member reads a.b and a.(expr), member stores a.b = v, and nested member targets such as
// s.a.b = v, c{2}.f = v and a(3).f = v (read into a temporary, store, write the temporary back).

#include "eval/nodes/member_access.hpp"
#include "eval/nodes/scalar_code.hpp"

#include <zelvara/zv_ast_base/numval.hpp>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/variable_list.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <algorithm>
#include <any>
#include <cmath>
#include <complex>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace zelv {

namespace {

template <class T> bool matrix_empty(const za_obj& v) { return v.payload<matrix<T>>().is_empty(); }

bool is_member_text(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().size() == 1;
    if (v.type() != ZA_CHAR) return false;
    const auto& m = v.payload<matrix<char>>();
    return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
}

}  // namespace

member_key eval_member_name(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& member) {
    member_key key;
    if (member->paren) {
        value_ptr v = run_statement(s, frame, member);
        if (is_error(*v)) {
            key.outcome = 1;
            key.value = v;
        } else if (is_member_text(*v)) {
            key.name = v->type() == ZA_CHAR && v->payload<matrix<char>>().is_empty() ? std::string() : v->as_string();
        } else {
            key.outcome = 2;
            key.value = v;
        }
        return key;
    }
    // s.f: the name node's own text, without the general name walk.
    if (member->kind == node_name && is_exactly<symref>(*member)) {
        if (const std::string& name = static_cast<const symref&>(*member).name; !name.empty()) {
            key.name = name;
            return key;
        }
    }
    key.name = get_ast_sym_name(member, 0);
    if (key.name.empty()) throw std::runtime_error(kernel_gettext("非法的结构体成员名。"));
    return key;
}

namespace {

// [base placeholder, name values...]; the reported error when the name is not one value, else null.
value_ptr dynamic_field_inputs_error(pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& name,
                                     input_values& list) {
    list.resize(1);
    if (name->type() == ZA_VARIABLE_LIST)
        for (const auto& e : name->payload<VariableList>().data()) list.push_back(e);
    else
        list.push_back(name);
    if (list.size() == 2) return nullptr;
    return report_error(
        frame, node,
        format_message(kernel_gettext("使用动态字段语法时，只能有一个输入参数。当前表达式返回了具有 %d 个参数的列表。"),
                       static_cast<int>(list.size()) - 1));
}

BuiltinFunction internal_or_shared(const char* name) {
    if (BuiltinFunction fn = lookup_internal_function(name)) return fn;
    return find_builtin(name);
}

value_ptr eval_dynamic_field(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& name) {
    static const BuiltinFunction dot_reference = lookup_internal_function("dotReference");
    if (!dot_reference) {
        return report_error(frame, node, kernel_gettext("动态字段名应为字符串标量或字符向量。"));
    }
    input_values in;
    if (value_ptr error = dynamic_field_inputs_error(frame, node, name, in)) return error;
    value_ptr base = eval_child(s, frame, *node, 0);
    if (is_error(*base)) return base;
    in[0] = base;
    output_values out{make_void_value()};
    try {
        dot_reference(in, out);
    } catch (const std::exception& e) {
        return report_error(frame, node, zelv::internal::error_text(e));
    }
    if (is_error(*out[0])) return out[0];
    mark_statement_result(s, frame, node, out[0]);
    return out[0];
}

value_ptr eval_member_reference(pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& base,
                                const std::string& name) {
    const bool in_target = is_asgn_target(child(*node, 0));
    if (is_void(*base)) {
        if (in_target) return make_void_value();
        return report_error(frame, node, kernel_gettext("不能做取成员的操作。"));
    }
    static const BuiltinFunction getfield = find_builtin("getfield");
    try {
        if (!getfield) throw std::runtime_error(kernel_gettext("内部错误：getfield 函数未定义。"));
        input_values in{base, std::make_shared<za_obj>(name)};
        output_values out{make_void_value()};
        getfield(in, out);
        return out[0];
    } catch (const std::exception& e) {
        if (in_target) return make_void_value();
        return report_error(frame, node, zelv::internal::error_text(e));
    }
}

// Stores V under the member into the value object `target` in place. The reported error of a
// failure, null on success; a failing store throws.
value_ptr assign_member_in_place(pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& target,
                                 const member_key& key, const value_ptr& value) {
    if (key.outcome == 2) {
        static const BuiltinFunction dot_assign = lookup_internal_function("dotAssign");
        input_values in;
        if (value_ptr error = dynamic_field_inputs_error(frame, node, key.value, in)) return error;
        in[0] = target;
        in.push_back(value);
        if (!dot_assign) throw std::runtime_error(kernel_gettext("内部错误：dotAssign 函数未定义。"));
        output_values out{nullptr};
        dot_assign(in, out);
        return nullptr;
    }
    static const BuiltinFunction setfield = internal_or_shared("setfield_inplace");
    if (!setfield) throw std::runtime_error(kernel_gettext("内部错误：setfield_inplace 函数未定义。"));
    input_values in{target, std::make_shared<za_obj>(key.name), value};
    output_values out{nullptr};
    setfield(in, out);
    return nullptr;
}

// assign_member_in_place with a failing store reported: the error value, null on success.
value_ptr guarded_member_store(pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& target,
                               const member_key& key, const value_ptr& value) {
    try {
        return assign_member_in_place(frame, node, target, key, value);
    } catch (const std::exception& e) {
        return report_error(frame, node, zelv::internal::error_text(e));
    }
}

// a(k) as the base of a member target: an undefined a, an empty double a, or k beyond a, is a
// missing element (void) that the store creates. The same for a struct array held by a member or
// a cell, s.f(k) and c{j}(k).
value_ptr read_element_target(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& target) {
    const auto& callee = child(*target, 1);
    if (target->kind != node_multiple_func || !callee || child(*target, 0)) return run_statement(s, frame, target);
    value_ptr held;
    if (callee->kind == node_name) {
        auto sym = internal::lookup_symbol(frame, static_cast<symref*>(callee.get())->name, 255, true, false);
        // A function, script or class of that name is not called: the write-back makes the name a
        // variable, so it starts out missing like an undefined one.
        if (sym->type != sym_variable) return make_void_value();
        if (!sym->value || is_void(*sym->value)) return make_void_value();
        // The write-back turns an empty double into a struct as it does an undefined name.
        if (sym->value->type() == ZA_DOUBLE && value_is_empty(*sym->value)) return make_void_value();
        if (sym->value->type() != ZA_STRUCT) return run_statement(s, frame, target);
        held = sym->value;
    } else if (callee->kind == node_struct_get || callee->kind == node_cell_get) {
        // Read once, as a part of the target: a missing member is void.
        held = run_statement(s, frame, callee);
        if (is_error(*held) || is_void(*held)) return held;
        if (held->type() != ZA_STRUCT) {
            // Any other value is indexed as the target's general read indexes it.
            const value_stand_in value(target.get(), 1, held);
            return run_statement(s, frame, target);
        }
    } else {
        return run_statement(s, frame, target);
    }
    call_vectors v;
    v.in().push_back(held);
    {
        // `end` in the subscripts is the extent of a.
        const indexed_value_scope indexed(target.get(), &frame, held);
        if (value_ptr error = child_values_error(s, frame, child(*target, 2), v.in(), 0)) return error;
    }
    if (v.in().size() == 2 && v.in()[1]->type() == ZA_DOUBLE) {
        // a(k) with k a whole number past the last element (a growing array): missing, without
        // the reading builtin's out-of-range failure.
        const auto& k = v.in()[1]->payload<matrix<double>>();
        long count = 1;
        for (long d : held->payload<structure>().dim_vec()) count *= d;
        if (k.size() == 1 && k.data()[0] > static_cast<double>(count) && std::floor(k.data()[0]) == k.data()[0])
            return make_void_value();
    }
    v.out().push_back(make_void_value());
    try {
        invoke_builtin_by_name("block", v.in(), v.out());
    } catch (const std::exception&) {
        return make_void_value();
    }
    return v.out()[0];
}

// s.a.b = v with plain names on a struct variable whose existing levels are scalar structs: one
// path store through setfield_inplace, so that no level is copied into a temporary and back.
// Anything else (objects, tables, struct arrays, dynamic names) takes the general route.
bool struct_path_target(pcdata& frame, const std::shared_ptr<ast>& node, const member_key& key,
                        std::vector<std::string>& path, std::shared_ptr<symbol>& sym) {
    if (key.outcome != 0) return false;
    path.assign(1, key.name);
    const ast* t = child(*node, 0).get();
    while (t && t->kind == node_struct_get) {
        const auto& member = child(*t, 1);
        if (!member || member->paren || member->kind == node_superclass_call) return false;
        std::string name = get_ast_sym_name(member, 0);
        if (name.empty()) return false;
        path.push_back(std::move(name));
        t = child(*t, 0).get();
    }
    if (!t || t->kind != node_name) return false;
    std::reverse(path.begin(), path.end());
    auto* ref = static_cast<const symref*>(t);
    if (auto c = ref->cached.lock(); c && ref->cached_in == &frame && c->type == sym_variable)
        sym = std::move(c);
    else
        sym = internal::lookup_symbol(frame, ref->name, 255, true, false);
    if (!sym || sym->type != sym_variable || !sym->value || sym->value->type() != ZA_STRUCT) return false;
    const za_obj* level = sym->value.get();
    for (std::size_t j = 0; j + 1 < path.size(); ++j) {
        const structure& st = level->payload<structure>();
        if (!st.is_scalar()) return false;
        auto next = st.get_field(path[j]);
        if (!next) return true;
        if (next->type() != ZA_STRUCT) return false;
        level = next.get();
    }
    return level->payload<structure>().is_scalar();
}

// String scalars of the plain field names of the program text, made once each: the path store
// only reads them.
const value_ptr& static_name_value(const std::string& name) {
    thread_local std::unordered_map<std::string, value_ptr> names;
    value_ptr& v = names[name];
    if (!v) v = std::make_shared<za_obj>(name);
    return v;
}

value_ptr eval_struct_path_store(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node,
                                 const std::vector<std::string>& path, const std::shared_ptr<symbol>& sym,
                                 const value_ptr* given = nullptr) {
    value_ptr value = given ? *given : run_statement(s, frame, node->children[2]);
    if (is_error(*value)) return value;
    if (is_void(*value)) return make_error_value();
    if (!sym->value) sym->value = make_void_value();
    if (sym->value.use_count() > 1) sym->value = std::make_shared<za_obj>(*sym->value);
    static const BuiltinFunction setfield = internal_or_shared("setfield_inplace");
    try {
        if (!setfield) throw std::runtime_error(kernel_gettext("内部错误：setfield_inplace 函数未定义。"));
        input_values in;
        in.reserve(path.size() + 2);
        in.push_back(sym->value);
        for (const std::string& name : path) in.push_back(static_name_value(name));
        in.push_back(value);
        output_values out{nullptr};
        setfield(in, out);
    } catch (const std::exception& e) {
        return report_error(frame, node, zelv::internal::error_text(e));
    }
    if (node->out) display_symbol(sym);
    return sym->value;
}

// s.f = v, s.(expr) = v and s.a.b = v on a plain struct variable: the chain of plain names
// between the variable and the stored member, read from the program text once per node.
struct member_store_plan {
    symref* root = nullptr;
    std::vector<std::string> levels;
    // The stored member when it is a plain name; empty for s.(expr).
    std::string last;
};

const member_store_plan* store_plan(ast& node) {
    using held = std::shared_ptr<const member_store_plan>;
    if (auto* h = std::any_cast<held>(&node.attachment)) return h->get();
    if (node.attachment.has_value()) return nullptr;
    auto plan = std::make_shared<member_store_plan>();
    const ast* t = child(node, 0).get();
    bool ok = true;
    while (ok && t && t->kind == node_struct_get) {
        const auto& member = child(*t, 1);
        if (!member || member->paren || member->kind == node_superclass_call) {
            ok = false;
            break;
        }
        std::string name = get_ast_sym_name(member, 0);
        if (name.empty()) {
            ok = false;
            break;
        }
        plan->levels.push_back(std::move(name));
        t = child(*t, 0).get();
    }
    ok = ok && t && t->kind == node_name;
    if (const auto& member = child(node, 1); ok && member && !member->paren && member->kind != node_superclass_call)
        plan->last = get_ast_sym_name(member, 0);
    if (ok) {
        std::reverse(plan->levels.begin(), plan->levels.end());
        plan->root = static_cast<symref*>(const_cast<ast*>(t));
    }
    node.attachment = ok ? held(plan) : held();
    return ok ? plan.get() : nullptr;
}

// The scalar struct at the end of the plan's levels inside `v`; null when a level is missing or
// is not a scalar struct. `own` also asks for every level to be held by its parent alone.
za_obj* plan_level(const member_store_plan& plan, za_obj* v, bool own) {
    for (std::size_t j = 0;; ++j) {
        if (v->type() != ZA_STRUCT || !v->has_payload() || !v->payload<structure>().is_scalar()) return nullptr;
        if (own && v->payload_use_count() != 1) return nullptr;
        if (j == plan.levels.size()) return v;
        structure::field_table* t = v->payload<structure>().get_field_table(plan.levels[j]);
        if (!t || t->size() != 1 || !(*t)[0] || (own && (*t)[0].use_count() != 1)) return nullptr;
        v = (*t)[0].get();
    }
}

// The variable the plan's root names in the frame, when it is a local variable holding a struct.
std::shared_ptr<symbol> plan_variable(pcdata& frame, const member_store_plan& plan) {
    symref* ref = plan.root;
    std::shared_ptr<symbol> sym;
    if (auto c = ref->cached.lock(); c && ref->cached_in == &frame) sym = std::move(c);
    else sym = internal::lookup_symbol(frame, ref->name, 255, true, false);
    if (!sym || sym->type != sym_variable || sym->is_global || sym->is_persistent || !sym->value ||
        sym->value->type() != ZA_STRUCT)
        return nullptr;
    // Bound as evaluating the name binds it.
    ref->cached = sym;
    ref->cached_in = &frame;
    return sym;
}

// The element of the member `name` at the end of the plan's levels when the variable, each level
// and the member (an unshared real double scalar) are held by one owner each; null otherwise.
double* own_member_element(const member_store_plan& plan, symbol& sym, const std::string& name) {
    za_obj* level = sym.value.use_count() == 1 ? plan_level(plan, sym.value.get(), true) : nullptr;
    structure::field_table* t = level ? level->payload<structure>().get_field_table(name) : nullptr;
    if (!t || t->size() != 1 || !(*t)[0] || (*t)[0].use_count() != 1) return nullptr;
    za_obj& member = *(*t)[0];
    if (member.type() != ZA_DOUBLE || !member.has_payload() || member.payload_use_count() != 1) return nullptr;
    auto& m = member.payload<matrix<double>>();
    return m.size() == 1 && m.is_standard_format() ? m.data() : nullptr;
}

// The member store of a plan on a struct whose levels all exist; false, with nothing evaluated,
// when the variable or its levels are not so. A double scalar right-hand side goes into the
// member's own unshared double scalar in place; anything else is stored as the in-place
// setfield stores it (each level made private, a new value object sharing the payload).
bool try_planned_member_store(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node,
                              const member_store_plan& plan, const std::string& name, value_ptr& result) {
    std::shared_ptr<symbol> sym = plan_variable(frame, plan);
    if (!sym) return false;
    const std::shared_ptr<ast>& rhs = node->children[2];
    if (const scalar_code* code = rhs ? number_code(*rhs) : nullptr) {
        scalar_run run;
        if (double* element = own_member_element(plan, *sym, name); element && run.bind(*code, frame)) {
            *element = run.number();
            if (node->out) display_symbol(sym);
            result = sym->value;
            return true;
        }
    }
    if (!plan_level(plan, sym->value.get(), false)) return false;
    value_ptr value = run_statement(s, frame, rhs);
    if (is_error(*value) || is_void(*value)) {
        result = is_error(*value) ? value : make_error_value();
        return true;
    }
    if (!sym->value) sym->value = make_void_value();
    if (sym->value.use_count() > 1) sym->value = std::make_shared<za_obj>(*sym->value);
    // The right-hand side may have changed the variable: its levels are checked again.
    za_obj* level = plan_level(plan, sym->value.get(), false);
    if (!level) {
        std::vector<std::string> path = plan.levels;
        path.push_back(name);
        result = eval_struct_path_store(s, frame, node, path, sym, &value);
        return true;
    }
    za_obj* v = sym->value.get();
    for (std::size_t j = 0;; ++j) {
        v->copy_on_write(false);
        structure& st = v->payload<structure>();
        if (j == plan.levels.size()) {
            st.set_field(name, value, true);
            break;
        }
        v = st.get_field_table(plan.levels[j])->data()[0].get();
    }
    if (node->out) display_symbol(sym);
    result = sym->value;
    return true;
}

// A name that stands for a variable of the frame, bound before, holding a real double scalar:
// its value in x. False (x untouched) otherwise.
bool bound_double_scalar(const ast& node, pcdata& frame, double& x) {
    if (node.kind != node_name || !is_exactly<symref>(node)) return false;
    const auto& ref = static_cast<const symref&>(node);
    const symbol* sym = ref.cached_in == &frame ? ref.cached.peek() : nullptr;
    if (!sym || sym->type != sym_variable || !sym->value) return false;
    const za_obj& v = *sym->value;
    if (v.type() != ZA_DOUBLE || !v.has_payload() || v.payload<matrix<double>>().size() != 1) return false;
    x = v.payload<matrix<double>>().data()[0];
    return true;
}

// a(k).f = v on a struct array variable that alone holds its elements, k an expression of double
// scalars naming an element inside it (read without evaluating anything) or, for a vector, the
// one past its end, and f one of its fields: the field's table, the variable and the element's
// position; null when not so.
structure::field_table* element_field_target(pcdata& frame, const ast& target, const std::string& field,
                                             std::shared_ptr<symbol>& sym, long& position) {
    if (target.kind != node_multiple_func || target.children.size() != 3 || target.children[0]) return nullptr;
    const auto& callee = target.children[1];
    const auto& args = target.children[2];
    if (!callee || callee->kind != node_name || !args || args->kind != node_list || args->children.size() != 1 ||
        !args->children[0])
        return nullptr;
    auto* ref = static_cast<symref*>(callee.get());
    if (ref->cached_in != &frame || !ref->cached.peek()) return nullptr;
    sym = ref->cached.lock();
    if (!sym || sym->type != sym_variable || sym->is_global || sym->is_persistent) return nullptr;
    const value_ptr& v = sym->value;
    if (!v || v.use_count() != 1 || v->type() != ZA_STRUCT || !v->has_payload() || v->payload_use_count() != 1)
        return nullptr;
    double k = 0;
    if (!bound_double_scalar(*args->children[0], frame, k)) {
        const scalar_code* code = number_code(*args->children[0]);
        scalar_run run;
        if (!code || !run.bind(*code, frame)) return nullptr;
        k = run.number();
    }
    auto& st = v->payload<structure>();
    long count = 1;
    for (long d : st.dim_vec()) count *= d;
    const auto& dims = st.dim_vec();
    const bool vector = dims.size() == 2 && (dims[0] == 1 || dims[1] == 1) && count > 0;
    if (!(k >= 1.0) || k > static_cast<double>(vector ? count + 1 : count) ||
        static_cast<double>(static_cast<long>(k)) != k)
        return nullptr;
    structure::field_table* table = st.get_field_table(field);
    if (!table || table->size() != count || !table->is_standard_format()) return nullptr;
    position = static_cast<long>(k) - 1;
    return table;
}

// Stores x as the element `slot` holds: into its own unshared double scalar in place, else into
// the value object when nothing else holds it, else as a new value object.
void store_number(value_ptr& slot, double x) {
    if (!slot || slot.use_count() != 1) {
        slot = make_compact_value(&x, 1, 1);
        return;
    }
    za_obj& v = *slot;
    if (v.type() == ZA_DOUBLE && v.has_payload() && v.payload_use_count() == 1) {
        auto& m = v.payload<matrix<double>>();
        if (m.size() == 1 && m.is_standard_format()) {
            m.data()[0] = x;
            return;
        }
    }
    // The old value goes only once the new one is in place (releasing it can run a destructor).
    za_obj old(std::move(v));
    v = za_obj(x);
}

value_ptr eval_struct_set_alternative(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node,
                                      const member_key& key, const value_ptr* given = nullptr) {
    const std::shared_ptr<ast> target = child(*node, 0);
    value_ptr current = read_element_target(s, frame, target);
    if (is_error(*current)) return current;
    if (current->type() == ZA_VARIABLE_LIST) {
        return report_error(frame, node, kernel_gettext("圆点索引赋值仅支持标量结构体，请对该结构体使用下标。"));
    }
    temp_guard guard(frame);
    auto temp = make_temp_variable(frame, "symptr_tiao_", std::make_shared<za_obj>(*current),
                                   child(*target, 0) ? child(*target, 0).get() : target.get());
    guard.add(temp.name);
    value_ptr value = given ? *given : eval_child(s, frame, *node, 2);
    if (is_error(*value)) return value;
    if (is_void(*value)) return make_error_value();
    auto sym = temp.node->get(frame);
    const auto store_property = evaluator_hooks().object_member_set;
    if ((current->type() == ZA_HANDLE || current->type() == ZA_CLASS) && store_property) {
        // An object held by the container: its property is stored by its class, set method and
        // checks included; a failed store leaves the container as it was.
        if (key.outcome != 0) return report_error(frame, node, kernel_gettext("属性名必须为字符串类型。"));
        value_ptr stored = store_property(s, frame, node, sym->value, key.name, value);
        if (is_error(*stored)) return stored;
    } else if (value_ptr error = guarded_member_store(frame, node, sym->value, key, value)) {
        return error;
    }

    relink_guard restore(target.get(), target->parent);
    std::shared_ptr<ast> back;
    if (target->kind == node_cell_get || target->kind == node_struct_get) {
        back = std::make_shared<ast>(*target);
        back->kind = target->kind == node_cell_get ? node_cell_set : node_struct_set;
        back->children.push_back(temp.node);
    } else {
        back = std::make_shared<symasgn>(target, temp.node);
        back->eval_flags = node_flag_merge_struct;
    }
    back->set_loc();
    back->adopt_children();
    back->out = node->out;
    back->parent = node->parent;
    return run_statement(s, frame, back);
}

}  // namespace

namespace {

// The name variable of s.(name) = v.
symref* member_name_variable(ast& statement) {
    const auto& member = child(statement, 1);
    if (!member || !member->paren || member->kind != node_name || !is_exactly<symref>(*member)) return nullptr;
    return static_cast<symref*>(member.get());
}

}  // namespace

symref* plain_member_store_root(ast& statement) {
    if (statement.kind != node_struct_set || statement.children.size() != 3 || !statement.children[2]) return nullptr;
    const member_store_plan* plan = store_plan(statement);
    return plan && (!plan->last.empty() || member_name_variable(statement)) ? plan->root : nullptr;
}

double* own_member_double(ast& statement, pcdata& frame) {
    if (!plain_member_store_root(statement)) return nullptr;
    const member_store_plan& plan = *store_plan(statement);
    std::shared_ptr<symbol> sym = plan_variable(frame, plan);
    if (!sym) return nullptr;
    if (!plan.last.empty()) return own_member_element(plan, *sym, plan.last);
    // s.(name): the text the variable holds now (a scalar program cannot change it).
    symref* ref = member_name_variable(statement);
    std::shared_ptr<symbol> text = ref->cached_in == &frame ? ref->cached.lock() : nullptr;
    if (!text && frame.symbols) {
        auto it = frame.symbols->find(ref->name);
        if (it != frame.symbols->end()) text = it->second;
    }
    if (!text || text->type != sym_variable || !text->value || !is_member_text(*text->value) ||
        text->value->type() != ZA_CHAR || text->value->payload<matrix<char>>().is_empty())
        return nullptr;
    return own_member_element(plan, *sym, text->value->as_string());
}

bool value_is_empty(const za_obj& v) {
    switch (v.type()) {
    case ZA_INT8: return matrix_empty<std::int8_t>(v);
    case ZA_INT16: return matrix_empty<std::int16_t>(v);
    case ZA_INT32: return matrix_empty<std::int32_t>(v);
    case ZA_INT64: return matrix_empty<std::int64_t>(v);
    case ZA_UINT8: return matrix_empty<std::uint8_t>(v);
    case ZA_UINT16: return matrix_empty<std::uint16_t>(v);
    case ZA_UINT32: return matrix_empty<std::uint32_t>(v);
    case ZA_UINT64: return matrix_empty<std::uint64_t>(v);
    case ZA_DOUBLE: return matrix_empty<double>(v);
    case ZA_SINGLE: return matrix_empty<float>(v);
    case ZA_COMPLEX_DOUBLE: return matrix_empty<std::complex<double>>(v);
    case ZA_COMPLEX_SINGLE: return matrix_empty<std::complex<float>>(v);
    case ZA_CHAR: return matrix_empty<char>(v);
    case ZA_LOGICAL: return matrix_empty<bool>(v);
    case ZA_STRING: return matrix_empty<std::string>(v);
    case ZA_CELL: return v.payload<cell_array>().data().is_empty();
    case ZA_STRUCT: return v.payload<structure>().is_empty();
    default: return false;
    }
}

namespace {

// The value of the variable a plain name node reaches in the frame: the name's binding, or the
// variable of the frame's table that evaluating the name would find first (and bind).
const za_obj* bound_value(ast& n, pcdata& frame) {
    if (n.kind != node_name || n.out || !is_exactly<symref>(n)) return nullptr;
    auto& ref = static_cast<symref&>(n);
    const symbol* sym = ref.cached_in == &frame ? ref.cached.peek() : nullptr;
    if (!sym) {
        if (!frame.symbols) return nullptr;
        auto it = frame.symbols->find(ref.name);
        if (it == frame.symbols->end() || !it->second || it->second->type != sym_variable) return nullptr;
        ref.cached = it->second;
        ref.cached_in = &frame;
        sym = it->second.get();
    }
    if (sym->type != sym_variable || !sym->value || sym->value->type() == ZA_VOID) return nullptr;
    return sym->value.get();
}

}  // namespace

value_ptr read_element_field(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node,
                             const std::shared_ptr<ast>& base, const std::string& name) {
    if (!normal_node_evaluation() || !base || !is_exactly<multipleFuncCall>(*base)) return nullptr;
    const auto& call = static_cast<const multipleFuncCall&>(*base);
    if (call.children.size() != 3 || call.children[0] || !call.children[1] || !call.children[2]) return nullptr;
    const ast& args = *call.children[2];
    if (args.kind != node_list || args.children.size() != 1 || !args.children[0]) return nullptr;
    const za_obj* value = bound_value(*call.children[1], frame);
    if (!value || value->type() != ZA_STRUCT || !value->has_payload()) return nullptr;
    // The subscript read as its evaluation reads it, when nothing runs to give it.
    ast& at = *args.children[0];
    const za_obj* k = at.kind == node_number && is_exactly<numval>(at) ? static_cast<const numval&>(at).shared_value.get()
                                                                    : bound_value(at, frame);
    if (!k || k->type() != ZA_DOUBLE || !k->has_payload() || k->payload<matrix<double>>().size() != 1) return nullptr;
    const double i = k->payload<matrix<double>>().data()[0];
    const structure& st = value->payload<structure>();
    const structure::field_table* table = st.find_field_table(name);
    if (!table || !(i >= 1.0) || i > static_cast<double>(table->size()) || std::floor(i) != i) return nullptr;
    const std::shared_ptr<za_obj>& element = (*table)(static_cast<long>(i) - 1);
    if (!element) return nullptr;
    value_ptr result = std::make_shared<za_obj>(*element);
    mark_statement_result(s, frame, node, result);
    return result;
}

namespace {

// s.f of a struct variable s whose field f holds one element: that element as the general read
// gives it (a new value object sharing its payload), without evaluating the name or calling
// getfield; null when not so.
value_ptr read_variable_field(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node,
                              const std::shared_ptr<ast>& base, const std::string& name) {
    if (!base || !normal_node_evaluation()) return nullptr;
    const za_obj* value = bound_value(*base, frame);
    if (!value || value->type() != ZA_STRUCT || !value->has_payload()) return nullptr;
    const structure::field_table* table = value->payload<structure>().find_field_table(name);
    if (!table || table->size() != 1 || !(*table)(0)) return nullptr;
    value_ptr result = std::make_shared<za_obj>(*(*table)(0));
    mark_statement_result(s, frame, node, result);
    return result;
}

// The member reads of x = s.a.b from the outermost in: each read's member name and the read
// whose base is s's name node (the last one its general evaluation makes current).
constexpr int max_copy_levels = 8;
struct field_copy_path {
    const std::string* names[max_copy_levels];
    int levels = 0;
    const std::shared_ptr<ast>* innermost = nullptr;
    symref* base = nullptr;
};

bool copy_path_of(const ast& statement, field_copy_path& path) {
    if (statement.kind != node_asgn || statement.out || statement.children.size() != 2 ||
        !is_exactly<symasgn>(statement) || static_cast<const symasgn&>(statement).target_body)
        return false;
    const std::shared_ptr<ast>& target = statement.children[0];
    const std::shared_ptr<ast>* read = &statement.children[1];
    if (!target || target->kind != node_name || !is_exactly<symref>(*target)) return false;
    for (;;) {
        const ast* at = read->get();
        if (!at || at->kind != node_struct_get || at->children.size() != 2 || path.levels == max_copy_levels)
            return false;
        const ast* member = at->children[1].get();
        if (!member || member->kind != node_name || member->paren || !is_exactly<symref>(*member)) return false;
        const std::string& name = static_cast<const symref*>(member)->name;
        if (name.empty()) return false;
        path.names[path.levels++] = &name;
        const std::shared_ptr<ast>& base = at->children[0];
        if (!base) return false;
        if (base->kind == node_struct_get) {
            read = &at->children[0];
            continue;
        }
        if (base->kind != node_name || base->out || !is_exactly<symref>(*base)) return false;
        path.innermost = read;
        path.base = static_cast<symref*>(base.get());
        return true;
    }
}

// The variable a name node was bound to in this frame when it still holds a value.
symbol* bound_variable(const symref& ref, const pcdata& frame) {
    if (ref.cached_in != &frame) return nullptr;
    symbol* sym = ref.cached.peek();
    return sym && sym->type == sym_variable && sym->value && sym->value->type() != ZA_VOID ? sym : nullptr;
}

}  // namespace

bool field_copy_form(const ast& statement) {
    field_copy_path path;
    return copy_path_of(statement, path);
}

bool run_field_copy(pcdata& frame, ast& statement) {
    field_copy_path path;
    if (!normal_node_evaluation() || !copy_path_of(statement, path)) return false;
    // The read its general evaluation makes current last; made current first, as releasing the
    // node it replaces can run code.
    if (frame.current != *path.innermost && current_debug_state() != 2) frame.make_current(*path.innermost);
    symbol* target = bound_variable(static_cast<const symref&>(*statement.children[0]), frame);
    const symbol* base = bound_variable(*path.base, frame);
    if (!target || !base) return false;
    // What the member reads find, innermost first; objects, struct arrays, a missing member or
    // any other value take the general reads.
    const za_obj* v = base->value.get();
    const std::shared_ptr<za_obj>* element = nullptr;
    for (int j = path.levels - 1; j >= 0; --j) {
        if (v->type() != ZA_STRUCT || !v->has_payload()) return false;
        const structure::field_table* table = v->payload<structure>().find_field_table(*path.names[j]);
        if (!table || table->size() != 1 || !(*table)(0)) return false;
        element = &(*table)(0);
        v = element->get();
    }
    const za_obj& value = **element;
    // A member's value is never one of these; the general assignment has its ways with them.
    if (value.type() == ZA_VOID || value.type() == ZA_VARIABLE_LIST || value.type() == ZA_ERROR) return false;
    value_ptr& slot = target->value;
    if (slot.use_count() == 1) {
        // Holding that value already (the same statement's last run): nothing changes.
        if (slot->type() == value.type() && slot->payload_ptr() == value.payload_ptr()) return true;
        // The variable's own value object takes the member's value; the old value goes once the
        // new one is in place (s itself may be the target, and releasing can run a destructor).
        za_obj old(std::move(*slot));
        *slot = value;
    } else {
        slot = std::make_shared<za_obj>(value);
    }
    return true;
}

value_ptr eval_struct_get(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (node->children.size() != 2 || !node->children[1]) throw std::runtime_error(kernel_gettext("取结构成员名出错。"));
    if (node->children[1]->kind == node_superclass_call) throw std::runtime_error(kernel_gettext("暂时没有处理的类型。"));
    const member_key key = eval_member_name(s, frame, node->children[1]);
    if (key.outcome == 1) return key.value;
    return eval_struct_get(s, frame, node, key);
}

value_ptr eval_struct_get(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const member_key& key) {
    if (key.outcome == 2) return eval_dynamic_field(s, frame, node, key.value);
    const auto& inner = node->children[0];
    if (value_ptr r = read_variable_field(s, frame, node, inner, key.name)) return r;
    // a(k).f as part of a longer target, a(k).f.g = v: a(k) is read as a target too.
    value_ptr base = inner && inner->kind == node_multiple_func && is_asgn_target(inner)
                         ? read_element_target(s, frame, inner)
                         : run_statement(s, frame, inner);
    if (is_error(*base)) return base;
    return read_member_of_value(s, frame, node, base, key.name);
}

value_ptr read_member_of_value(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& base,
                               const std::string& name) {
    // An object reached through a cell or as a level of a target answers as an object.
    if (base->type() == ZA_HANDLE || base->type() == ZA_CLASS)
        if (const auto read = evaluator_hooks().object_member_get) return read(s, frame, node, base, name);
    value_ptr result = eval_member_reference(frame, node, base, name);
    if (!is_error(*result)) mark_statement_result(s, frame, node, result);
    return result;
}

value_ptr eval_struct_set(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (node->children.size() < 3) throw std::runtime_error(kernel_gettext("缺少结构体、成员名或者右值。"));
    if (!node->children[0] || !node->children[1])
        throw std::runtime_error(kernel_gettext("结构体、成员名或者右值没有真实数据。"));
    const member_key key = eval_member_name(s, frame, node->children[1]);
    if (key.outcome == 1) return key.value;
    return eval_struct_set(s, frame, node, key);
}

value_ptr eval_struct_set(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const member_key& key) {
    const auto& target = node->children[0];
    try {
        if (key.outcome == 0 && (target->kind == node_struct_get || target->kind == node_name) &&
            normal_node_evaluation()) {
            value_ptr result;
            if (const member_store_plan* plan = store_plan(*node);
                plan && try_planned_member_store(s, frame, node, *plan, key.name, result))
                return result;
        }
        if (target->kind == node_struct_get) {
            std::vector<std::string> path;
            std::shared_ptr<symbol> sym;
            if (struct_path_target(frame, node, key, path, sym)) return eval_struct_path_store(s, frame, node, path, sym);
        }
        if (target->kind == node_multiple_func && key.outcome == 0 && normal_node_evaluation()) {
            // a(k).f = v stored into the element's field in place (k read before v, as the general
            // route reads the element first); the general route when v changed that.
            std::shared_ptr<symbol> sym;
            long at = 0;
            if (structure::field_table* first = element_field_target(frame, *target, key.name, sym, at)) {
                // A right-hand side of double scalars can change nothing: the target found stays.
                value_ptr value;
                structure::field_table* table = nullptr;
                double number = 0;
                if (node->children[2] && bound_double_scalar(*node->children[2], frame, number)) {
                    table = first;
                } else if (const scalar_code* code = node->children[2] ? number_code(*node->children[2]) : nullptr) {
                    scalar_run run;
                    if (run.bind(*code, frame)) {
                        number = run.number();
                        table = first;
                    }
                }
                if (!table) {
                    value = eval_child(s, frame, *node, 2);
                    if (is_error(*value)) return value;
                    if (is_void(*value)) return make_error_value();
                    long again = 0;
                    std::shared_ptr<symbol> same;
                    table = value->type() == ZA_VARIABLE_LIST
                                ? nullptr
                                : element_field_target(frame, *target, key.name, same, again);
                    if (!table || same != sym || again != at)
                        return eval_struct_set_alternative(s, frame, node, key, &value);
                    value = std::make_shared<za_obj>(*value);
                }
                if (at == table->size()) {
                    // One past the end: the array grows along its vector, with spare room; the
                    // new element takes the value as it is made, its other fields are empty.
                    if (!value) value = make_compact_value(&number, 1, 1);
                    auto& st = sym->value->payload<structure>();
                    const auto& dims = st.dim_vec();
                    // The table stays where it is: a resize changes no field.
                    if (dims[0] == 1) st.conservative_resize(1, at + 1, table, at, value);
                    else st.conservative_resize(at + 1, 1, table, at, value);
                    if (!value) {
                        if (node->out) display_symbol(sym);
                        return sym->value;
                    }
                }
                value_ptr& slot = (*table)[at];
                if (value) slot = std::move(value);
                else store_number(slot, number);
                if (node->out) display_symbol(sym);
                return sym->value;
            }
        }
        if (target->kind == node_cell_get || target->kind == node_struct_get || target->kind == node_multiple_func)
            return eval_struct_set_alternative(s, frame, node, key);
        if (target->kind != node_name) throw std::runtime_error(kernel_gettext("第一个参数不能作为左值。"));
        auto* ref = static_cast<symref*>(target.get());
        std::shared_ptr<symbol> sym = ref->get_var(frame);
        value_ptr value = run_statement(s, frame, node->children[2]);
        if (is_error(*value)) return value;
        if (is_void(*value)) return make_error_value();
        if (!sym->value) sym->value = make_void_value();
        const bool was_void = is_void(*sym->value);
        // A private holder, so that the in-place store changes this variable alone.
        if (sym->value.use_count() > 1) sym->value = std::make_shared<za_obj>(*sym->value);
        if (value_ptr error = guarded_member_store(frame, node, sym->value, key, value)) return error;
        if (was_void) {
            set_variable(frame, sym, sym->value);
            ref->cached = sym;
        }
        if (node->out) display_symbol(sym);
        return sym->value;
    } catch (const std::exception&) {
        throw std::runtime_error(kernel_gettext("第一个参数不能作为左值。"));
    }
}

}  // namespace zelv
