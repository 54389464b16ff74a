#include <zelvara/zv_ast_base/ast.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>

#include <zelvara/zv_worker/query_registry.hpp>
#include "format_message.hpp"
#include "value_access.hpp"

#include <algorithm>
#include <stdexcept>

namespace zelv {

std::atomic<std::shared_ptr<int>> pcdata::g_validity{std::make_shared<int>(0)};

std::atomic<std::uint64_t> pcdata::g_epoch{0};

void pcdata::invalidate_all() {
    g_validity.store(std::make_shared<int>(0));
    g_epoch.fetch_add(1, std::memory_order_acq_rel);
}

pcdata::pcdata()
    : symbols(std::make_shared<symbol_table>()), local_functions(std::make_shared<symbol_table>()) {
    renew_validity();
}

pcdata::pcdata(without_tables_t) { renew_validity(); }

pcdata::pcdata(const std::shared_ptr<pcdata>& parent) : pcdata() {
    if (!parent) return;
    name = parent->name;
    tree = parent->tree;
    caller = parent->caller;
    depth = parent->depth;
    class_id = parent->class_id;
    if (parent->ctor_info) ctor_info = std::make_shared<ctor>(*parent->ctor_info);
    if (!parent->method.expired()) method = parent->method;
}

// The epoch is read before the token at renewal: an equal epoch means no replacement has finished
// since, and the token taken then is the current one (is_valid's inline test).
bool pcdata::is_valid_after_replacement() const {
    if (validity.expired()) return false;
    // Compare owners too: an old token kept alive elsewhere must not count as current.
    const std::shared_ptr<int> current_token = g_validity.load();
    return !validity.owner_before(current_token) && !current_token.owner_before(validity);
}

void pcdata::renew_validity() {
    validity_epoch = g_epoch.load(std::memory_order_acquire);
    validity = g_validity.load();
}

void pcdata::clear() {
    if (symbols) symbols->clear();
    if (local_functions) local_functions->clear();
    anon_functions.clear();
}

void pcdata::set_arg_names(const std::shared_ptr<ast>& inputs, const std::shared_ptr<ast>& outputs) {
    if (inputs) {
        auto names = std::make_shared<std::vector<std::string>>();
        for (int i = 0; i < inputs->nchildren; ++i) {
            std::string n = get_ast_sym_name(inputs, i);
            if (!n.empty()) names->push_back(std::move(n));
        }
        input_names = std::move(names);
    }
    if (outputs) {
        auto names = std::make_shared<std::vector<std::string>>();
        if (outputs->kind == node_name) {
            names->push_back(get_ast_sym_name(outputs, 0));
        } else if (outputs->kind == node_horz_list || outputs->kind == node_list) {
            for (int i = 0; i < outputs->nchildren; ++i) {
                std::string n = get_ast_sym_name(outputs, i);
                if (!n.empty()) names->push_back(std::move(n));
            }
        }
        output_names = std::move(names);
    }
}

namespace {

bool list_has(const std::shared_ptr<std::vector<std::string>>& list, const std::string& name) {
    return list && std::find(list->begin(), list->end(), name) != list->end();
}

}  // namespace

bool pcdata::is_input_arg(const std::string& n) const { return list_has(input_names, n); }

bool pcdata::is_output_arg(const std::string& n) const { return list_has(output_names, n); }

void pcdata::clear_func_syms() const {
    if (!symbols) return;
    erase_if(*symbols, [](const auto& e) { return !e.second || e.second->type != sym_variable; });
}

void pcdata::clear_void_vars() {
    if (!symbols) return;
    erase_if(*symbols, [](const auto& e) {
        const auto& s = e.second;
        return s && s->type == sym_variable && s->value && internal::is_void_value(*s->value);
    });
}

void pcdata::update_func_syms() {
    if (!symbols) return;
    std::vector<std::string> names;
    for (auto it = symbols->begin(); it != symbols->end();) {
        if (!it->second || it->second->type != sym_variable) {
            names.push_back(it->first);
            it = symbols->erase(it);
        } else {
            ++it;
        }
    }
    // Every source except the body's own table (1) and its local functions (8).
    constexpr int mask = -10;
    for (const auto& n : names) lookup_symbol(*this, n, mask, true, false);
}

void pcdata::append_import(const std::string& import_name, bool check_variable) {
    const std::string not_found = internal::format_message(
        ast_gettext("无法找到或导入 '%s'。导入的名称必须以 '.*' 结尾或是完全限定的名称。"), import_name);
    if (import_name.size() <= 2) throw std::runtime_error(not_found);

    if (import_name.back() == '*') {
        if (import_name[import_name.size() - 2] != '.') throw std::runtime_error(not_found);
        std::string package = import_name.substr(0, import_name.size() - 2);
        if (std::find(import_packages.begin(), import_packages.end(), package) == import_packages.end())
            import_packages.push_back(std::move(package));
        return;
    }
    if (std::find(imports.begin(), imports.end(), import_name) != imports.end()) return;

    const auto dot = import_name.rfind('.');
    if (dot == std::string::npos) throw std::runtime_error(not_found);
    const std::string short_name = import_name.substr(dot + 1);
    const std::string clash = internal::format_message(
        ast_gettext("不支持声明与导入的函数 '%s' 同名的变量。"), short_name);

    auto found = lookup_symbol(*this, import_name, 32, true, true);
    if (!found) throw std::runtime_error(not_found);
    if (check_variable && lookup_symbol(*this, short_name, 1, true, true)) throw std::runtime_error(clash);

    auto entry = std::make_shared<symbol>(*found);
    entry->name = short_name;
    imports.push_back(import_name);
    imported_functions[short_name] = std::move(entry);
}

std::shared_ptr<symbol> lookup_symbol(pcdata& body, const std::string& name, int mask, bool add, bool no_create) {
    // Fetched until it exists, then kept: the evaluator may register its key after our first use.
    static std::atomic<export_function> cached_handler{nullptr};
    export_function handler = cached_handler.load(std::memory_order_acquire);
    if (!handler) {
        handler = get_export_function("lookup");
        if (!handler) return nullptr;
        cached_handler.store(handler, std::memory_order_release);
    }
    int flags = (add ? lookup_flag_add : 0) | (no_create ? lookup_flag_no_create : 0);
    lookup_request request{&body, name.c_str(), &mask, &flags};
    std::shared_ptr<symbol> result;
    void* slot = &result;
    handler(&request, slot);
    return result;
}

}  // namespace zelv
