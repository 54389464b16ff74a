// In-place stores into an element of a container held by a variable: c{k}(j) = v and
// s.f(j) = v change the element's own value object, so that a store costs O(1) when nothing
// else shares the value (the general path copies the element out and back).

#include "eval/nodes/evaluator.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <optional>
#include <stdexcept>

namespace zelv {

namespace {

// The variable a plain name node is bound to, holding a value of the given type; else null.
std::shared_ptr<symbol> variable_of_type(pcdata& frame, const std::shared_ptr<ast>& name, int type) {
    if (!name || name->kind != node_name) return nullptr;
    auto sym = resolve_name(frame, *static_cast<symref*>(name.get()));
    if (sym->type != sym_variable || !sym->value || sym->value->type() != type) return nullptr;
    return sym;
}

// The variable's value object made private to it, payload included.
void make_private(std::shared_ptr<symbol>& sym) {
    if (sym->value.use_count() > 1) sym->value = std::make_shared<za_obj>(*sym->value);
    sym->value->copy_on_write(false);
}

// The element holder that the store will change, or null when the target takes the general
// path. Nothing with side effects is evaluated before the answer is known.
std::shared_ptr<za_obj> element_holder(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& callee,
                                       std::shared_ptr<symbol>& sym) {
    if (callee->kind == node_struct_get) {
        const auto& member = child(*callee, 1);
        if (!member || member->kind != node_name || member->paren) return nullptr;
        sym = variable_of_type(frame, child(*callee, 0), ZA_STRUCT);
        if (!sym) return nullptr;
        const structure& st = sym->value->payload<structure>();
        const std::string& name = static_cast<symref*>(member.get())->name;
        if (!(st.rows() == 1 && st.cols() == 1 && st.ndims() == 2) || !st.isfield(name)) return nullptr;
        make_private(sym);
        structure& own = sym->value->payload<structure>();
        std::shared_ptr<za_obj> field = own.get_field(name);
        if (!field) return nullptr;
        if (field.use_count() > 2) {
            field = std::make_shared<za_obj>(*field);
            own.set_field(name, field, false);
        }
        return field;
    }
    if (callee->kind != node_cell_get) return nullptr;
    const auto& index_list = child(*callee, 1);
    if (!index_list || index_list->children.size() != 1) return nullptr;
    const auto& index = index_list->children[0];
    if (!index || (index->kind != node_name && index->kind != node_number)) return nullptr;
    sym = variable_of_type(frame, child(*callee, 0), ZA_CELL);
    if (!sym) return nullptr;
    if (index->kind == node_name) {
        auto isym = resolve_name(frame, *static_cast<symref*>(index.get()));
        if (isym->type != sym_variable || !isym->value) return nullptr;
    }
    value_ptr k = run_statement(s, frame, index);
    if (is_error(*k) || k->type() != ZA_DOUBLE) return nullptr;
    const std::optional<double> number = k->try_as_double();
    if (!number) return nullptr;
    const double at = *number;
    const long n = sym->value->payload<cell_array>().data().size();
    if (!(at >= 1 && at <= static_cast<double>(n) && at == static_cast<double>(static_cast<long>(at)))) return nullptr;
    if (!sym->value->payload<cell_array>().data().is_contiguous()) return nullptr;
    make_private(sym);
    auto& slot = sym->value->payload<cell_array>().data().data()[static_cast<long>(at) - 1];
    if (!slot) return nullptr;
    if (slot.use_count() > 1) slot = std::make_shared<za_obj>(*slot);
    return slot;
}

}  // namespace

bool store_into_element(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& target, const value_ptr& value,
                        bool show, value_ptr& result, bool merge) {
    const auto& callee = child(*target, 1);
    if (!callee || child(*target, 0)) return false;
    std::shared_ptr<symbol> sym;
    std::shared_ptr<za_obj> element = element_holder(s, frame, callee, sym);
    if (!element) return false;

    call_vectors v;
    v.in().push_back(element);
    {
        // `end` in the subscripts is the element's extent.
        indexed_value_scope indexed(target.get(), &frame, element);
        if (value_ptr error = child_values_error(s, frame, child(*target, 2), v.in(), 0)) {
            result = std::move(error);
            return true;
        }
    }
    v.in().push_back(value);
    static const BuiltinFunction block = find_builtin("block");
    static const BuiltinFunction merge_struct = lookup_internal_function("struct_set_merge");
    const bool merged = merge && merge_struct && value->type() == ZA_STRUCT && element->type() == ZA_STRUCT;
    try {
        if (!block) throw std::runtime_error("block");
        if (merged) merge_struct(v.in(), v.out());
        else block(v.in(), v.out());
    } catch (const std::exception& e) {
        result = report_error(frame, target, zelv::internal::error_text(e));
        return true;
    }
    if (show) display_symbol(sym);
    result = sym->value;
    return true;
}

}  // namespace zelv
