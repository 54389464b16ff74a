#pragma once
// A small stand-in for the evaluator's "lookup" key: the body's tables, then a table of
// functions standing for every outside source.

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zelv::test {

struct fake_world {
    std::map<std::string, std::shared_ptr<symbol>> functions;
    std::vector<std::string> asked;  // names, in the order of the lookups
    std::vector<int> masks;
};

inline fake_world& world() {
    static fake_world w;
    return w;
}

inline bool fake_lookup(void* in, void*& out) {
    auto& req = *static_cast<lookup_request*>(in);
    auto& result = *static_cast<std::shared_ptr<symbol>*>(out);
    const int mask = req.mask ? *req.mask : 255;
    const int flags = req.flags ? *req.flags : lookup_flag_add;
    const std::string name = req.name;
    pcdata& body = *req.body;
    world().asked.push_back(name);
    world().masks.push_back(mask);

    if (!body.is_valid()) {
        body.renew_validity();
        body.update_func_syms();
    }
    auto find_in = [&](const auto& table) -> std::shared_ptr<symbol> {
        auto it = table.find(name);
        return it == table.end() ? nullptr : it->second;
    };
    if ((mask & 1) && (result = find_in(*body.symbols))) return true;
    if ((mask & 2) && (result = find_in(body.imported_functions))) return true;
    if ((mask & 8) && (result = find_in(*body.local_functions))) return true;
    // Outside sources hand out a fresh entry, so the body's table holds its only strong reference.
    if (auto outside = (mask & 32) ? find_in(world().functions) : nullptr) {
        result = std::make_shared<symbol>(*outside);
        if (flags & lookup_flag_add) (*body.symbols)[name] = result;
        return true;
    }
    if (flags & lookup_flag_no_create) return true;
    result = std::make_shared<symbol>(name, za_obj::make_void());
    if ((flags & lookup_flag_add) && body.name != ".") (*body.symbols)[name] = result;
    return true;
}

inline void install_fake_lookup() {
    register_export_function("lookup", fake_lookup);
    world() = fake_world{};
}

inline std::shared_ptr<symbol> add_function(const std::string& name, symbolType type = sym_mfunction) {
    auto s = std::make_shared<symbol>(name, type);
    world().functions[name] = s;
    return s;
}

}  // namespace zelv::test
