// The noted rules of elementwise builtins on real double scalars.

#include <zelvara/zv_worker/scalar_rules.hpp>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace zelv {

namespace {

struct noted_rule {
    const char* name;
    const scalar_rule* rule;
};

struct rule_table {
    std::mutex mutex;
    std::vector<noted_rule> rows;
};

rule_table& table() {
    static rule_table t;
    return t;
}

}  // namespace

const scalar_rule* find_scalar_rule(const std::string& name, int inputs) {
    auto& t = table();
    const std::lock_guard lock(t.mutex);
    // The latest noting of a name stands, as a later registration of a builtin does.
    for (auto it = t.rows.rbegin(); it != t.rows.rend(); ++it)
        if (it->rule->inputs == inputs && name == it->name) return it->rule;
    return nullptr;
}

scalar_rule_registrar::scalar_rule_registrar(const char* name, const scalar_rule& rule) : name_(name), rule_(rule) {
    {
        auto& t = table();
        const std::lock_guard lock(t.mutex);
        t.rows.push_back({name_, &rule_});
    }
    note_resolution_change();
}

scalar_rule_registrar::~scalar_rule_registrar() {
    {
        auto& t = table();
        const std::lock_guard lock(t.mutex);
        std::erase_if(t.rows, [this](const noted_rule& r) { return r.rule == &rule_; });
    }
    note_resolution_change();
}

}  // namespace zelv
