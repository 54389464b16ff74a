// What this library registers while it loads, and withdraws, in reverse order, when it unloads.
#include "misc_builtins.hpp"
#include "misc_message.hpp"

#include <zelvara/zv_builtin_base/builtin_table.hpp>

namespace zelv::internal::misc {

namespace {

constexpr builtin_scope internal_only = builtin_scope::internal;

const builtin_row builtins[] = {
    {"feature", &feature, "\nfeature 显示特定功能点的配置情况。\n\n    feature locale 显示当前的语言环境。\n"},
    {"dotAssign", &dotAssign, nullptr, internal_only},
    {"dotReference", &dotReference, nullptr, internal_only},
    {"feval_overload", &feval_overload, nullptr},
    {"foreach_init", &foreach_init, nullptr, internal_only},
    {"foreach_iterate", &foreach_iterate, nullptr, internal_only},
    {"if_expr", &if_expr, nullptr, internal_only},
    {"magic_end", &magic_end, nullptr},
    {"switch_case_match", &switch_case_match, nullptr, internal_only},
};

const builtin_table_registrar library_registration(builtins);

}  // namespace

}  // namespace zelv::internal::misc
