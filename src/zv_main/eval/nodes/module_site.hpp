#pragma once
// The module call site a call node leads to, read where the node is dispatched.

#include "eval/nodes/evaluator.hpp"

#include <zelvara/zv_ast_base/multiple_func_call.hpp>
#include <zelvara/zv_ast_base/symref.hpp>

#include <any>
#include <atomic>
#include <memory>

namespace zelv {

// The module kept at the site of a call node run as the node, when its targets and argument
// nodes are ones call_module_site can take (worked out at the node's first call); null otherwise.
// The node's and the callee's types and the callee's kind are the plan's.
[[gnu::always_inline]] inline site_module* module_site_of(const std::shared_ptr<ast>& node) {
    if (!node || !module_sites_made.load(std::memory_order_relaxed)) return nullptr;
    ast* const callee = child(*node, 1).get();
    if (!callee) return nullptr;
    auto* site = std::any_cast<site_module>(&callee->attachment);
    if (!site || !site->entry) return nullptr;
    if (!same_owner(site->planned, node)) [[unlikely]]
        plan_site_call(node, *site);
    return site->shape > 0 ? site : nullptr;
}

}  // namespace zelv
