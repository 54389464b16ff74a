#include <zelvara/zv_main/extern_release.hpp>

#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include <atomic>

namespace zelv {

namespace {

std::atomic<pcdata* (*)()> active_body_source{nullptr};
std::atomic<symbol_table* (*)()> command_cache_source{nullptr};

// True when the body's function bindings were rebuilt, which changes its symbol table.
bool stamp_check(pcdata& body) {
    if (body.is_valid()) return false;
    body.renew_validity();
    body.update_func_syms();
    return true;
}

}  // namespace

int extern_entry_id(const std::shared_ptr<symbol>& s) {
    if (!s) return -1;
    if (s->type != sym_variable) return -2;
    if (!s->value) return -3;
    if (s->value->type() != ZA_EXTERN || !s->value->has_payload()) return -4;
    return s->value->payload<extern_obj_base>().type_id_;
}

void clear_extern_objects_in_table(symbol_table& table, int id) {
    for (auto it = table.begin(); it != table.end();) {
        if (extern_entry_id(it->second) == id) it = table.erase(it);
        else ++it;
    }
}

void clear_extern_objects_in_body(pcdata* body, int id) {
    if (!body) return;
    stamp_check(*body);
    if (!body->symbols) return;
    auto& table = *body->symbols;
    // A rebuild of the bindings during the walk invalidates its position: the walk starts over
    // (entries already passed do not match, so nothing is visited twice to any effect).
    for (auto it = table.begin(); it != table.end();) {
        if (stamp_check(*body)) {
            it = table.begin();
            continue;
        }
        if (extern_entry_id(it->second) != id) {
            ++it;
            continue;
        }
        if (stamp_check(*body)) {
            it = table.begin();
            continue;
        }
        it = table.erase(it);
    }
    stamp_check(*body);
}

void set_extern_release_sources(pcdata* (*active_body)(), symbol_table* (*command_cache)()) {
    active_body_source.store(active_body);
    command_cache_source.store(command_cache);
}

void clear_extern_objects(const std::vector<int>& ids) {
    auto active = active_body_source.load();
    for (pcdata* body = active ? active() : nullptr; body; body = body->caller)
        for (int id : ids) clear_extern_objects_in_body(body, id);
    if (auto cache = command_cache_source.load())
        if (symbol_table* table = cache())
            for (int id : ids) clear_extern_objects_in_table(*table, id);
}

}  // namespace zelv
