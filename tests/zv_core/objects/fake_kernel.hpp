#pragma once
// A stand-in kernel behind the core's query function: records every key asked, answers
// "get_state_quit", "feval_ptr", "update_class_meta" and "call_prop_getter_za_obj".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace fake {

struct kernel {
    std::vector<std::string> calls;
    char quitting = 0;
    bool answer_quit = true;
    // Called for each feval: the function name and the remaining inputs.
    std::function<void(const std::string&, std::vector<std::shared_ptr<const zelv::za_obj>>&)> on_feval;
    std::function<void(zelv::update_class_meta_record&)> on_update;
    std::function<void(zelv::call_prop_getter_record&)> on_getter;
    std::function<void*(const std::string&, void*)> other;

    long count(const std::string& key) const
    {
        long n = 0;
        for (const auto& c : calls) n += c == key;
        return n;
    }
};

inline kernel*& current()
{
    static kernel* k = nullptr;
    return k;
}

inline void feval_entry(std::vector<std::shared_ptr<const zelv::za_obj>>& in, std::vector<std::shared_ptr<zelv::za_obj>>&)
{
    kernel* k = current();
    if (!k || !k->on_feval || in.empty()) return;
    std::vector<std::shared_ptr<const zelv::za_obj>> rest(in.begin() + 1, in.end());
    k->on_feval(in[0]->as_string(), rest);
}

inline void* query(const std::string& key, void* arg)
{
    kernel* k = current();
    if (!k) return nullptr;
    k->calls.push_back(key);
    if (key == "get_state_quit") return k->answer_quit ? &k->quitting : nullptr;
    if (key == "feval_ptr") {
        static zelv::builtin_function entry = &feval_entry;
        return &entry;
    }
    if (key == "update_class_meta") {
        if (k->on_update) k->on_update(*static_cast<zelv::update_class_meta_record*>(arg));
        return k;
    }
    if (key == "call_prop_getter_za_obj") {
        if (k->on_getter) k->on_getter(*static_cast<zelv::call_prop_getter_record*>(arg));
        return k;
    }
    return k->other ? k->other(key, arg) : nullptr;
}

// Installs a kernel for the lifetime of the guard; afterwards no query function is installed.
struct installed {
    kernel k;
    installed()
    {
        current() = &k;
        zelv::global::set_core_query_function(&query, nullptr);
    }
    ~installed()
    {
        zelv::global::set_core_query_function(nullptr, nullptr);
        current() = nullptr;
    }
};

}  // namespace fake
