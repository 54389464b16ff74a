// global and persistent declarations: the frame's entry for the name is pointed at a symbol
// that outlives the frame, so every frame that declares the name shares one value.

#include "eval/nodes/evaluator.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

namespace zelv {

namespace {

// Carries out the global and persistent statements by swapping symbols in the running frame's
// table rather than copying values. Global names are resolved through one process-wide table,
// persistent names through a table kept per function definition. Both evaluators walk the declared
// names in order, create a missing symbol holding an empty double, check it against what the frame
// already has, then put the shared symbol into the frame table and the name node's cache. An error
// stops the walk, so names handled before it stay declared.
std::string name_of(const std::shared_ptr<ast>& n) {
    auto* r = n ? dynamic_cast<symref*>(n.get()) : nullptr;
    return r ? r->name : std::string();
}

symbol_table& globals() { return InterpreterStore::instance().globals; }

value_ptr empty_double() { return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), static_cast<const void*>(nullptr)); }

symbol_table& frame_table(pcdata& frame) {
    // An invalid frame is renewed and its function symbols updated before the table is read, so
    // callers look names up in current entries.
    if (!frame.is_valid()) {
        frame.renew_validity();
        frame.update_func_syms();
    }
    if (!frame.symbols) frame.symbols = std::make_shared<symbol_table>();
    return *frame.symbols;
}

}  // namespace

value_ptr eval_global(yy::scanner&, pcdata& frame, const std::shared_ptr<ast>& node) {
    for (const auto& item : node->children) {
        const std::string name = name_of(item);
        if (name.empty()) continue;
        auto& store = globals();
        auto g = store.find(name);
        const bool existed = g != store.end();
        if (!existed) {
            auto sym = std::make_shared<symbol>(name, sym_variable);
            sym->is_global = true;
            sym->value = empty_double();
            g = store.emplace(name, sym).first;
        }
        auto& table = frame_table(frame);
        auto local = table.find(name);
        if (local != table.end()) {
            const auto& sym = local->second;
            if (sym->is_persistent) {
                return report_error(frame, item,
                                    format_message(kernel_gettext("变量 '%s' 已经声明为持久变量，无法再次声明为全局变量。"),
                                                   name.c_str()));
            }
            // A repeated declaration finds the same symbol and stays silent; only a different
            // variable that holds a value gets the warning.
            if (sym->type == sym_variable && sym->value && !is_void(*sym->value) && sym != g->second) {
                write_to_cout_flush(format_message(
                    kernel_gettext("Zelvara已将局部变量 [%s] 与全局变量同步，且该局部变量的值可能发生改变。"
                                   "在后续Zelvara会要求在使用前声明全局变量。\n"),
                    name.c_str()));
                // A new global adopts the local symbol with its value: after x = 5, a first global
                // x keeps 5. Had the global already held 7, the entry is replaced below and x
                // reads 7.
                if (!existed) {
                    sym->is_global = true;
                    g->second = sym;
                    continue;
                }
            }
        }
        table[name] = g->second;
        if (auto* ref = dynamic_cast<symref*>(item.get())) ref->cached = g->second;
    }
    return make_void_value();
}

namespace {

// Persistent variables of each function definition, keyed by the definition's tree (weakly:
// an edited file gets a new tree and fresh variables, and a freed tree's key is never reused).
using persistent_store = std::map<std::weak_ptr<ast>, symbol_table, std::owner_less<std::weak_ptr<ast>>>;

persistent_store& persistents() {
    static persistent_store store;
    return store;
}

// The frame's own name list decides when it exists; otherwise the names are read from the
// definition's parameter list node.
bool listed(const std::shared_ptr<std::vector<std::string>>& names, const std::shared_ptr<ast>& list,
            const std::string& name) {
    if (names) return std::find(names->begin(), names->end(), name) != names->end();
    const int n = count_asgn_targets(list);
    for (int i = 0; i < n; ++i)
        if (get_ast_sym_name(list, i) == name) return true;
    return false;
}

bool same_file(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code ec;
    // With the error code form, a path that cannot be examined counts as a different file instead
    // of throwing.
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

void forget_persistent_variables() { persistents().clear(); }

// Entries whose tree is already gone are dropped too, whatever file they came from. A running call
// keeps its symbols, since its frame table shares ownership of them.
void forget_persistent_variables_of(const std::string& file) {
    auto& store = persistents();
    for (auto it = store.begin(); it != store.end();) {
        auto tree = it->first.lock();
        it = !tree || same_file(tree->filename(), file) ? store.erase(it) : std::next(it);
    }
}

value_ptr eval_persistent(yy::scanner&, pcdata& frame, const std::shared_ptr<ast>& node) {
    if (frame.name == "stdin" || frame.function_name.empty() || !frame.tree) {
        return report_error(frame, node, kernel_gettext("关键字 persistent 仅能在函数中使用。"));
    }
    auto& store = persistents();
    // Owner-based ordering still works on expired keys, so tables of freed definitions can be
    // found and erased here.
    for (auto it = store.begin(); it != store.end();) it = it->first.expired() ? store.erase(it) : std::next(it);
    symbol_table& vars = store[frame.tree];
    const auto& tree = frame.tree;
    for (const auto& item : node->children) {
        const std::string name = name_of(item);
        if (name.empty()) continue;
        auto fail = [&](const char* text) {
            return report_error(frame, item, format_message(kernel_gettext(text), name.c_str()));
        };
        if (tree->children.size() > 2 && listed(frame.input_names, tree->children[2], name))
            return fail("变量 '%s' 为函数输入参数，无法声明为持久变量。");
        if (!tree->children.empty() && listed(frame.output_names, tree->children[0], name))
            return fail("变量 '%s' 为函数输出参数，无法声明为持久变量。");
        auto& table = frame_table(frame);
        auto local = table.find(name);
        auto held = vars.find(name);
        // A name that already holds a value is refused unless it is this function's own persistent
        // symbol, so a declaration reached twice in one call, as in a loop, passes. A name
        // declared global earlier in the frame is refused, its symbol being a different one.
        if (local != table.end() && local->second->type == sym_variable && local->second->value &&
            !is_void(*local->second->value) && (held == vars.end() || local->second != held->second))
            return fail("变量 '%s' 已经作为其他类型变量使用，无法声明为持久变量。");
        // The empty double is given only on first declaration; later calls find the held symbol
        // with its last value. Creating it after the checks means a refused name leaves no entry.
        if (held == vars.end()) {
            auto sym = std::make_shared<symbol>(name, sym_variable);
            sym->is_persistent = true;
            sym->value = empty_double();
            held = vars.emplace(name, sym).first;
        }
        table[name] = held->second;
        if (auto* ref = dynamic_cast<symref*>(item.get())) ref->cached = held->second;
    }
    return make_void_value();
}

}  // namespace zelv
