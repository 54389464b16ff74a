#include <zelvara/zv_ast_base/ast.hpp>
#include <zelvara/zv_ast_base/node_type.hpp>

namespace zelv {

namespace {

struct kind_entry {
    operator_form form;
    const char* op;
};

constexpr const char* kind_names[] = {
#define ZV_NODE_NAME(name, form, op) #name,
    ZV_NODE_KINDS(ZV_NODE_NAME)
#undef ZV_NODE_NAME
};

constexpr kind_entry kind_entries[] = {
#define ZV_NODE_ENTRY(name, form, op) {operator_form::form, op},
    ZV_NODE_KINDS(ZV_NODE_ENTRY)
#undef ZV_NODE_ENTRY
};

static_assert(node_kind_count == 113);
static_assert(node_ssc_time == 111 && node_runlist == 46 && node_name == 57 && node_shell == 91);

bool in_table(int kind) { return kind >= 0 && kind < node_kind_count; }

}  // namespace

const char* node_type_name(int kind) noexcept { return in_table(kind) ? kind_names[kind] : nullptr; }

operator_form node_operator_form(int kind) noexcept {
    return in_table(kind) ? kind_entries[kind].form : operator_form::plain;
}

const char* node_operator_text(int kind) noexcept { return in_table(kind) ? kind_entries[kind].op : ""; }

const char* const* ast::nodeTypeString() noexcept { return kind_names; }

}  // namespace zelv
