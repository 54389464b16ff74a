// Plug-in manager: loading with dependencies, unloading with a cascade, and the registries that
// plug-ins fill while they initialise.
#include <zelvara/zv_core/plugin_manager.hpp>

#include <libintl.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <set>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/library_path.hpp>
#include <zelvara/zv_core/loadable_file.hpp>
#include <zelvara/zv_core/overload_check_failure.hpp>
#include <zelvara/zv_core/spare_scalars.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "format_text.hpp"
#include "plugins/dynamic_library.hpp"
#include "spare_scalar_slots.hpp"

// Plug-ins are written against the extension interface, whose types (the opaque array handle,
// the entry tables) are this file's under other names: one calling convention under two function
// types, which the checked build's function-type test would report at every call into a plug-in.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("function"))), apply_to = function)
#endif

namespace zelv {

namespace {

internal::clear_extern_callback g_clear_extern = nullptr;
std::atomic<bool (*)()> g_passing_exception_test{nullptr};

const char* tr(const char* id) { return dgettext("zelv_core", id); }

template <class... Args> std::string msg(const char* id, const Args&... args)
{
    return internal::format_text(tr(id), args...);
}

// Plug-in entry points may switch the locale; the caller's locale comes back on every path.
class locale_guard {
public:
    locale_guard()
    {
        const char* cur = std::setlocale(LC_ALL, nullptr);
        if (cur) saved_ = cur;
    }
    ~locale_guard()
    {
        if (!saved_.empty()) std::setlocale(LC_ALL, saved_.c_str());
    }

private:
    std::string saved_;
};

void ask_path(const char* key, const std::string& folder)
{
    global::F2KQuery_fwd(key, const_cast<char*>(folder.c_str()));
}

struct operator_rule {
    const char* name;
    int min, max;  // max -1: no upper bound
    bool first_only;
    bool output_optional;
};

const operator_rule& rule_of(std::int32_t id)
{
    static const operator_rule binary[] = {
        {"+", 2, 2, false, false},  {"-", 2, 2, false, false},  {".*", 2, 2, false, false},
        {"./", 2, 2, false, false}, {".\\", 2, 2, false, false}, {"*", 2, 2, false, false},
        {"/", 2, 2, false, false},  {"\\", 2, 2, false, false}, {".^", 2, 2, false, false},
        {"^", 2, 2, false, false},  {"<", 2, 2, false, false},  {">", 2, 2, false, false},
        {"<=", 2, 2, false, false}, {">=", 2, 2, false, false}, {"~=", 2, 2, false, false},
        {"==", 2, 2, false, false}, {"&", 2, 2, false, false},  {"|", 2, 2, false, false},
        {"[,]", 1, -1, false, false}, {"[;]", 1, -1, false, false}, {"u-", 1, 1, false, false},
        {"u+", 1, 1, false, false}, {"~", 1, 1, false, false},  {".'", 1, 1, false, false},
        {"'", 1, 1, false, false},  {"subsindex", 1, 1, false, false}, {"subsref", 1, -1, true, false},
        {"subsasgn", 2, -1, true, true}, {"braceref", 2, -1, true, false}, {"braceasgn", 3, -1, true, true},
        {"dotref", 2, 2, true, false}, {"dotasgn", 3, 3, true, true},
    };
    static const operator_rule unknown{"(unknown)", 1, -1, false, false};
    return id >= 1 && id <= 32 ? binary[id - 1] : unknown;
}

std::int32_t type_id_of(const za_obj& v)
{
    if (v.type() == ZA_EXTERN && v.has_payload()) return v.payload<extern_obj_base>().type_id_;
    return static_cast<std::int32_t>(v.type());
}

// Gateways get inputs of their own sharing the payloads: an RW access copies, and the
// caller's values never change. A call of a few inputs keeps them on the stack.
class fresh_inputs {
public:
    template <class It, class Get> fresh_inputs(It first, It last, Get get) : n_(static_cast<std::size_t>(last - first))
    {
        if (n_ > k_local) {
            values_ = static_cast<za_obj*>(::operator new(n_ * sizeof(za_obj)));
            pointers_ = static_cast<const za_obj**>(::operator new(n_ * sizeof(const za_obj*)));
        }
        std::size_t k = 0;
        try {
            for (; k < n_; ++k) pointers_[k] = new (values_ + k) za_obj(get(first[k]));
        } catch (...) {
            n_ = k;
            release();
            throw;
        }
    }
    fresh_inputs(const fresh_inputs&) = delete;
    fresh_inputs& operator=(const fresh_inputs&) = delete;
    ~fresh_inputs() { release(); }
    const za_obj** data() { return pointers_; }

private:
    static constexpr std::size_t k_local = 8;
    void release()
    {
        for (std::size_t k = n_; k > 0; --k) values_[k - 1].~za_obj();
        if (values_ != reinterpret_cast<za_obj*>(local_values_)) {
            ::operator delete(values_);
            ::operator delete(pointers_);
        }
    }
    alignas(za_obj) unsigned char local_values_[k_local * sizeof(za_obj)];
    const za_obj* local_pointers_[k_local];
    std::size_t n_;
    za_obj* values_ = reinterpret_cast<za_obj*>(local_values_);
    const za_obj** pointers_ = local_pointers_;
};

// Gives the thread's input scalars back as the call ends, on every path.
struct held_input_scalars {
    held_input_scalars() = default;
    held_input_scalars(const held_input_scalars&) = delete;
    held_input_scalars& operator=(const held_input_scalars&) = delete;
    ~held_input_scalars() { release_input_scalars(); }
};

// Inside a catch block: an exception that is none of the interpreter's own requests becomes an error.
[[noreturn, gnu::noinline, gnu::cold]] void rethrow_unknown_exception()
{
    if (auto test = g_passing_exception_test.load(std::memory_order_acquire); test && test()) throw;
    throw std::runtime_error(tr("模块抛出了未知异常"));
}

// A gateway's failure passes on as a plain error (an overload's refusal as itself).
[[gnu::always_inline]] inline void call_gateway(internal::zx_gateway gateway, int nlhs, za_obj** plhs, int nrhs,
                                                const za_obj** inputs)
{
    try {
        gateway(nlhs, plhs, nrhs, inputs);
    } catch (const overload_check_failure&) {
        throw overload_check_failure();
    } catch (const std::exception& ex) {
        throw std::runtime_error(ex.what());
    } catch (...) {
        rethrow_unknown_exception();
    }
}

[[gnu::noinline]] void call_with_copies(internal::zx_gateway gateway, int nlhs, za_obj** plhs, int nrhs,
                                        const za_obj* prhs[])
{
    fresh_inputs inputs(prhs, prhs + std::max(nrhs, 0), [](const za_obj* p) { return *p; });
    call_gateway(gateway, nlhs, plhs, nrhs, inputs.data());
}

// The gateway's output slots, a few on the stack; whatever is still in them at the end is freed.
class gateway_outputs {
public:
    explicit gateway_outputs(std::size_t n) : n_(n), slots_(n > k_local ? new za_obj*[n]() : local_) {}
    gateway_outputs(const gateway_outputs&) = delete;
    gateway_outputs& operator=(const gateway_outputs&) = delete;
    ~gateway_outputs()
    {
        for (std::size_t k = 0; k < n_; ++k) delete slots_[k];
        if (slots_ != local_) delete[] slots_;
    }
    za_obj** data() { return slots_; }
    za_obj*& operator[](std::size_t k) { return slots_[k]; }
    // Moves slot k's value into target and disposes of the slot's object. A double scalar target
    // held before serves the next scalar a gateway makes.
    void take(std::size_t k, za_obj& target)
    {
        take_gateway_output(std::exchange(slots_[k], nullptr), target);
    }

private:
    static constexpr std::size_t k_local = 8;
    za_obj* local_[k_local] = {};
    std::size_t n_;
    za_obj** slots_;
};

}  // namespace

namespace internal {

namespace {

// The manager once made: every later lookup is one load, without the guard of a local static.
constinit std::atomic<plugin_manager*> made_manager{nullptr};

}  // namespace

plugin_manager& plugin_manager::get_instance()
{
    if (plugin_manager* made = made_manager.load(std::memory_order_acquire)) return *made;
    return []() __attribute__((noinline)) -> plugin_manager& {
        static plugin_manager mgr;
        made_manager.store(&mgr, std::memory_order_release);
        return mgr;
    }();
}

plugin_manager::plugin_manager() = default;

void* plugin_manager::zvx_library()
{
    // Opened for the first plug-in or toolbox, not at start: the interface library and its own
    // dependencies are a good part of a start otherwise. Held from then on, as the plug-ins use it.
    if (!zvx_library_ && !zvx_library_tried_) {
        zvx_library_tried_ = true;
        const void* anchor = reinterpret_cast<const void*>(&plugin_manager::get_instance);
        zvx_library_ = dynamic_library::open(path_beside_library(anchor, "libzvx.so"));
        if (!zvx_library_)
            std::cerr << tr("警告：无法加载 zvx 库，部分插件可能无法正常工作") << std::endl;
    }
    return zvx_library_;
}

plugin_manager::~plugin_manager() { dynamic_library::close(zvx_library_); }

std::int32_t plugin_manager::add(const std::string& name, const std::vector<za_obj*>& args, const std::string& root)
{
    auto& reg = plugin_config_registry::get_instance();
    const std::string dir = root + "/plugins/";
    if (plugin_config* rec = reg.find(name)) {
        if (rec->manual_load) {
            error_msg_ = msg("插件 %s 已经被加载", name.c_str());
            return 100;
        }
        if (rec->ref_count > 0) {
            rec->manual_load = true;
            error_msg_ = msg("插件 %s 作为其他插件的依赖项已被自动加载，现已经记录手动加载标记。", name.c_str());
            return 100;
        }
    }

    // Discovery: read every description reachable through the dependencies.
    struct node {
        std::size_t pending = 0;
        std::vector<std::string> dependents;
    };
    std::map<std::string, node> found;
    std::vector<std::string> discovered{name};
    std::deque<std::string> queue{name};
    read_plugin_config(dir, name, false);
    found[name];
    while (!queue.empty()) {
        const std::string cur = queue.front();
        queue.pop_front();
        const std::vector<plugin_dependency> deps = reg.get_or_create(cur).depends;
        found[cur].pending = deps.size();
        for (const auto& d : deps) {
            const bool known = found.count(d.name) != 0;
            if (!known) {
                read_plugin_config(dir, d.name, false);
                found[d.name];
                discovered.push_back(d.name);
            }
            if (!d.version.empty()) {
                const std::string& have = reg.get_or_create(d.name).version;
                switch (check_version_requirement(have, d.version)) {
                case version_check::malformed:
                    error_msg_ = msg("插件 [%1$s] 直接（或间接）依赖的插件 [%2$s] 版本（%3$s）或要求（%4$s）不符合语法规范",
                                     name.c_str(), d.name.c_str(), have.c_str(), d.version.c_str());
                    return 8;
                case version_check::mismatch:
                    error_msg_ = msg("插件 [%1$s] 直接（或间接）依赖的插件 [%2$s] 版本为 %3$s，不符合要求（%4$s）",
                                     name.c_str(), d.name.c_str(), have.c_str(), d.version.c_str());
                    return 8;
                case version_check::met: break;
                }
            }
            found[d.name].dependents.push_back(cur);
            if (!known) queue.push_back(d.name);
        }
    }

    // Ordering: dependencies first; whatever never becomes ready sits on a cycle.
    std::vector<std::string> order;
    for (const auto& n : discovered)
        if (found[n].pending == 0) queue.push_back(n);
    while (!queue.empty()) {
        const std::string cur = queue.front();
        queue.pop_front();
        order.push_back(cur);
        for (const auto& dep : found[cur].dependents)
            if (--found[dep].pending == 0) queue.push_back(dep);
    }
    if (order.size() < found.size()) {
        error_msg_ = tr("加载插件时检测到循环依赖");
        return 9;
    }

    // Loading. A failure undoes everything this call did: counts raised, libraries opened.
    std::vector<std::string> opened, raised;
    for (const auto& s : order) {
        if (is_loaded(s)) continue;
        const std::int32_t rc = open_library(s, args, root, "/plugins/", false);
        if (rc != 0) {
            const std::string text =
                s == name ? error_msg_
                          : msg("加载插件 %1$s 的直接（或间接）依赖 %2$s 时出错，错误原因：\n %3$s", name.c_str(),
                                s.c_str(), error_msg_.c_str());
            for (const auto& r : raised) --reg.get_or_create(r).ref_count;
            for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
                const plugin_config& rec = reg.get_or_create(*it);
                if (!rec.manual_load && rec.ref_count == 0) release_plugin(*it);
            }
            error_msg_ = text;
            return rc;
        }
        opened.push_back(s);
        plugin_config& rec = reg.get_or_create(s);
        if (s == order.back()) rec.manual_load = true;
        for (const auto& d : rec.depends) {
            ++reg.get_or_create(d.name).ref_count;
            raised.push_back(d.name);
        }
    }
    return 0;
}

std::int32_t plugin_manager::add_toolbox(const std::string& name, const std::vector<za_obj*>& args,
                                         const std::string& root)
{
    if (is_loaded(name)) {
        error_msg_ = msg("工具箱 %s 已经被加载", name.c_str());
        return 100;
    }
    return open_library(name, args, root, "/toolbox/", true);
}

std::int32_t plugin_manager::open_library(const std::string& name, const std::vector<za_obj*>& args,
                                          const std::string& root, const char* kind, bool toolbox)
{
    if (!toolbox) {
        const auto* flag =
            static_cast<const char*>(global::F2KQuery_fwd("is_enabled_toolbox_path", const_cast<char*>(name.c_str())));
        if (flag && *flag) {
            error_msg_ = msg("插件 %s 与某个工具箱路径名相同。Zelvara暂不支持此类插件的加载，建议将插件进行重命名。",
                             name.c_str());
            return 99;
        }
    }
    void* const zvx = zvx_library();
    locale_guard locale;
    const std::string folder = root + kind + name;
    const std::string file = folder + "/main.so";
    // A truncated library would fault the loader: it is looked at first.
    const std::string refused = unloadable_file_reason(file);
    void* lib = refused.empty() ? dynamic_library::open(file) : nullptr;
    if (!lib) {
        error_msg_ = msg("无法加载 %1$s - %2$s", name.c_str(),
                         refused.empty() ? dynamic_library::error().c_str() : refused.c_str());
        return 1;
    }
    auto init_lib = reinterpret_cast<plugin_init_lib_entry>(dynamic_library::symbol(lib, "zxPluginInitLib"));
    auto init = reinterpret_cast<plugin_init_entry>(dynamic_library::symbol(lib, "zxPluginInit"));
    auto fini = reinterpret_cast<plugin_fini_entry>(dynamic_library::symbol(lib, "zxPluginFini"));
    auto table = reinterpret_cast<plugin_functions_entry>(dynamic_library::symbol(lib, "zxPluginFunctions"));
    if (!table) {
        error_msg_ = tr("加载错误 - 没有定义 zxPluginFunctions");
        dynamic_library::close(lib);
        return 2;
    }
    // The whole table passes before anything is registered.
    for (const plugin_function_entry* e = table(); e && e->gateway; ++e) {
        if (!e->name) continue;
        const std::string fn = e->name;
        if (const auto pos = fn.find("::"); pos != std::string::npos) {
            const std::string ns = fn.substr(0, pos);
            if (ns.empty() || ns == "builtin") {
                error_msg_ = msg("无效的命名空间名称 %s", ns.c_str());
                dynamic_library::close(lib);
                return 7;
            }
        }
        if (auto it = functions_.find(fn); it != functions_.end()) {
            error_msg_ = msg("符号冲突 - 函数 %1$s 已经在另一插件 %2$s 中定义", fn.c_str(), it->second.plugin.c_str());
            dynamic_library::close(lib);
            return 3;
        }
    }
    for (const plugin_function_entry* e = table(); e && e->gateway; ++e)
        if (e->name) functions_[e->name] = {e->name, name, e->gateway, e->help};
    loaded[name] = {name, {}, {}, lib, fini, table};
    if (toolbox) read_plugin_config(root + "/toolbox/", name, true);

    if (init_lib) {
        std::string failure;
        try {
            if (init_lib(zvx) != 0) failure = tr("初始化外部库错误 - zxPluginInitLib 返回非零值");
        } catch (const std::exception& ex) {
            failure = msg("初始化外部库错误 - zxPluginInitLib 抛出了异常：%s", ex.what());
        } catch (...) {
            failure = tr("初始化外部库错误 - zxPluginInitLib 抛出了异常");
        }
        if (!failure.empty()) {
            release_plugin(name);
            error_msg_ = failure;
            return 4;
        }
    }
    if (init) {
        std::vector<za_obj*> argv(args.begin(), args.end());
        std::string failure;
        try {
            if (init(static_cast<std::int32_t>(argv.size()), argv.data()) != 0)
                failure = tr("初始化错误 - zxPluginInit 返回非零值");
        } catch (const std::exception& ex) {
            failure = msg("初始化错误 - zxPluginInit 抛出了异常：%s", ex.what());
        } catch (...) {
            failure = tr("初始化错误 - zxPluginInit 抛出了异常");
        }
        if (!failure.empty()) {
            release_plugin(name);
            error_msg_ = failure;
            return 5;
        }
    }
    ask_path("pl_prependpath", folder + "/scripts");
    error_msg_.clear();
    return 0;
}

long plugin_manager::live_values(const std::vector<std::int32_t>& type_ids) const
{
    if (g_clear_extern) g_clear_extern(type_ids);
    return live_extern_objects(type_ids);
}

std::int32_t plugin_manager::release_plugin(const std::string& name)
{
    auto it = loaded.find(name);
    if (it == loaded.end()) {
        error_msg_ = msg("工具箱 %s 未被加载，因此不需要卸载", name.c_str());
        return 101;
    }
    // Values of the plug-in's types call into its code: the library stays while any lives.
    if (long n = live_values(it->second.type_ids); n > 0) {
        error_msg_ = msg("插件 %1$s 的扩展类型仍有 %2$ld 个值存在，无法卸载。请先清除这些值。", name.c_str(), n);
        return 104;
    }
    loaded_plugin& p = it->second;
    bool fini_failed = false;
    if (p.fini) {
        try {
            if (p.fini() != 0) {
                error_msg_ = msg("插件 %s 的 fini 函数返回非零值", name.c_str());
                fini_failed = true;
            }
        } catch (const std::exception& ex) {
            error_msg_ = msg("插件 %1$s 的 fini 函数抛出了异常：%2$s", name.c_str(), ex.what());
            fini_failed = true;
        } catch (...) {
            error_msg_ = msg("插件 %s 的 fini 函数抛出了异常", name.c_str());
            fini_failed = true;
        }
    }
    for (const plugin_function_entry* e = p.functions(); e && e->gateway; ++e) {
        if (!e->name) continue;
        auto f = functions_.find(e->name);
        if (f != functions_.end() && f->second.plugin == name) functions_.erase(f);
    }
    for (std::uint64_t key : p.operator_keys) operators_.erase(key);
    auto& reg = plugin_config_registry::get_instance();
    for (auto f = reg.overloads.begin(); f != reg.overloads.end();) {
        f->second.erase(name);
        f = f->second.empty() ? reg.overloads.erase(f) : std::next(f);
    }
    for (std::int32_t id : p.type_ids) {
        if (id % 2 != 0) continue;
        cstructs_.erase(id);
        reg.cstruct_names.erase(id);
    }
    dynamic_library::close(p.library);
    loaded.erase(it);
    if (const plugin_config* rec = reg.find(name)) ask_path("pl_rmpath", rec->path + "/scripts");
    if (fini_failed) return 6;
    error_msg_.clear();
    return 0;
}

std::int32_t plugin_manager::remove(const std::string& name)
{
    auto& reg = plugin_config_registry::get_instance();
    plugin_config* rec = reg.find(name);
    if (!rec) {
        error_msg_ = msg("插件 %s 未被加载，因此不需要卸载", name.c_str());
        return 101;
    }
    if (rec->is_toolbox) return release_plugin(name);
    if (rec->ref_count > 0) {
        if (rec->manual_load) {
            rec->manual_load = false;
            error_msg_ = msg("插件 %s 是其他插件的依赖项，无法卸载；之前手动加载过本插件，现已经取消手动加载标记。",
                             name.c_str());
            return 103;
        }
        error_msg_ = msg("插件 %s 是其他插件的依赖项，无法卸载", name.c_str());
        return 102;
    }

    // Plan the cascade first: nothing is released while values of any released type live.
    std::vector<std::string> plan;
    {
        std::map<std::string, std::int32_t> counts;
        std::deque<std::string> queue{name};
        while (!queue.empty()) {
            const std::string p = queue.front();
            queue.pop_front();
            plan.push_back(p);
            const plugin_config* pr = reg.find(p);
            if (!pr || !is_loaded(p)) continue;
            for (const auto& d : pr->depends) {
                const plugin_config* dr = reg.find(d.name);
                if (!dr) continue;
                auto c = counts.emplace(d.name, dr->ref_count).first;
                if (c->second-- == 1 && !dr->manual_load) queue.push_back(d.name);
            }
        }
    }
    std::vector<std::int32_t> ids;
    for (const auto& p : plan)
        if (auto it = loaded.find(p); it != loaded.end())
            ids.insert(ids.end(), it->second.type_ids.begin(), it->second.type_ids.end());
    if (long n = live_values(ids); n > 0) {
        error_msg_ = msg("插件 %1$s 的扩展类型仍有 %2$ld 个值存在，无法卸载。请先清除这些值。", name.c_str(), n);
        return 104;
    }

    std::string kept_msg;
    std::int32_t kept_rc = 0;
    std::deque<std::string> queue{name};
    while (!queue.empty()) {
        const std::string p = queue.front();
        queue.pop_front();
        const bool was_loaded = is_loaded(p);
        const std::int32_t rc = release_plugin(p);
        if (p == name) {
            kept_msg = error_msg_;
            kept_rc = rc;
            reg.get_or_create(name).manual_load = false;
        }
        // Only a plug-in that was loaded holds counts on its dependencies (a described one,
        // such as one whose load failed, holds none).
        if (!was_loaded) continue;
        const std::vector<plugin_dependency> deps = reg.get_or_create(p).depends;
        for (const auto& d : deps) {
            plugin_config* dr = reg.find(d.name);
            if (!dr || dr->ref_count <= 0) continue;
            if (dr->ref_count-- == 1 && !dr->manual_load) queue.push_back(d.name);
        }
    }
    error_msg_ = kept_msg;
    return kept_rc;
}

bool plugin_manager::is_loaded(const std::string& name) const { return loaded.count(name) != 0; }

const loaded_plugin& plugin_manager::operator[](const std::string& name) const { return loaded.at(name); }

std::vector<std::string> plugin_manager::get_manual_load_list() const
{
    std::vector<std::string> out;
    auto& reg = plugin_config_registry::get_instance();
    for (const auto& [n, p] : loaded)
        if (const plugin_config* rec = reg.find(n); rec && rec->manual_load) out.push_back(n);
    return out;
}

std::vector<std::string> plugin_manager::get_export_function_list(const std::string& name) const
{
    auto it = loaded.find(name);
    if (it == loaded.end()) throw std::runtime_error(msg("插件 [%s] 未被载入", name.c_str()));
    std::vector<std::string> out;
    for (const plugin_function_entry* e = it->second.functions(); e && e->gateway; ++e)
        if (e->name) out.emplace_back(e->name);
    return out;
}

zx_gateway plugin_manager::get_function_by_name(const std::string& name) const
{
    auto it = functions_.find(name);
    return it == functions_.end() ? nullptr : it->second.gateway;
}

const char* plugin_manager::get_function_help_by_name(const std::string& name) const
{
    auto it = functions_.find(name);
    return it == functions_.end() ? nullptr : it->second.help;
}

std::int32_t plugin_manager::get_status(const std::string& name) const
{
    const plugin_config* rec = plugin_config_registry::get_instance().find(name);
    if (!rec) return 0;
    return (rec->ref_count << 1) + (rec->manual_load ? 1 : 0);
}

bool plugin_manager::probe_plugin_root(const std::string& root, const std::string& name)
{
    std::error_code ec;
    return std::filesystem::exists(root + "/plugins/" + name + "/main.so", ec);
}

bool plugin_manager::lookup_plugin(const std::string& name, std::string& root_out) const
{
    std::vector<std::string> roots;
    if (const char* v = std::getenv("ZELV_PLUGIN_PATH")) roots.emplace_back(v);
    if (std::string user = get_user_config_dir(); !user.empty()) roots.push_back(std::move(user));
    if (const char* v = std::getenv("ZELV_PATH")) roots.emplace_back(v);
    for (const auto& r : roots) {
        if (probe_plugin_root(r, name)) {
            root_out = r + "/plugins/";
            return true;
        }
    }
    return false;
}

void plugin_manager::show_plugin_config(const std::string& name)
{
    std::string root;
    if (lookup_plugin(name, root)) read_plugin_config(root, name, false);
    const plugin_config* rec = plugin_config_registry::get_instance().find(name);
    std::ostream& os = std::cout;
    if (!rec) {
        os << msg("插件 %s 无配置信息", name.c_str()) << "\n";
        os.flush();
        return;
    }
    os << msg("插件 %s 的配置信息\n", name.c_str());
    os << "  .name = " << rec->name << "\n"
       << "  .path = " << rec->path << "\n"
       << "  .author = " << rec->author << "\n"
       << "  .version = " << rec->version << "\n"
       << "  .Bversion = " << rec->Bversion << "\n"
       << "  .description = " << rec->description << "\n"
       << "  .icon = " << rec->icon << "\n"
       << "  .release_date = " << rec->release_date << "\n"
       << "  .depends = \n";
    for (std::size_t k = 0; k < rec->depends.size(); ++k)
        os << format_text("        [%d] %s (%s)\n", static_cast<int>(k), rec->depends[k].name.c_str(),
                          rec->depends[k].version.c_str());
    os << "  .is_toolbox = " << (rec->is_toolbox ? 1 : 0) << "\n"
       << "  .manual_load = " << (rec->manual_load ? 1 : 0) << "\n"
       << "  .ref_count = " << rec->ref_count << "\n";
    for (const auto& d : rec->depends) os << "    " << d.name << ", " << d.version << "\n";
    os.flush();
}

// ---- registries and calls ----

const char* plugin_manager::operator_name(std::int32_t id) { return rule_of(id).name; }

std::uint64_t plugin_manager::operator_key(std::int32_t id, std::int32_t type)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 48) |
           static_cast<std::uint64_t>(static_cast<std::int64_t>(type));
}

std::int32_t plugin_manager::register_operator(const std::string& plugin, std::int32_t id, std::int32_t type,
                                               zx_gateway gateway)
{
    auto it = loaded.find(plugin);
    if (it == loaded.end()) {
        error_msg_ = msg("错误 - 插件 %s 未被载入", plugin.c_str());
        return -1;
    }
    const std::uint64_t key = operator_key(id, type);
    if (operators_.count(key)) {
        error_msg_ = tr("错误 - 算符已被定义");
        return -2;
    }
    if (type < 100) {
        error_msg_ = tr("错误 - 无效的类型 ID");
        return -3;
    }
    operators_[key] = gateway;
    it->second.operator_keys.push_back(key);
    error_msg_.clear();
    return 0;
}

std::int32_t plugin_manager::register_operator(const std::string& plugin, std::int32_t id, std::int32_t type1,
                                               std::int32_t, std::int32_t, zx_gateway gateway)
{
    return register_operator(plugin, id, type1, gateway);
}

std::shared_ptr<za_obj> plugin_manager::apply_operator(std::int32_t id,
                                                       std::vector<std::shared_ptr<const za_obj>>& operands,
                                                       std::int32_t& status)
{
    const operator_rule& rule = rule_of(id);
    const int n = static_cast<int>(operands.size());
    if (n == 0 || n < rule.min || (rule.max >= 0 && n > rule.max)) {
        status = 1;
        error_msg_ = tr("错误 - 输入参数个数和算符类型不匹配");
        throw std::runtime_error(error_msg_);
    }
    zx_gateway gateway = nullptr;
    for (int k = 0; k < (rule.first_only ? 1 : n) && !gateway; ++k) {
        auto it = operators_.find(operator_key(id, type_id_of(*operands[k])));
        if (it != operators_.end()) gateway = it->second;
    }
    if (!gateway) {
        status = -1;
        error_msg_ = msg("错误 - 运算符 %s 不支持该类型的输入参数组合", rule.name);
        throw std::runtime_error(error_msg_);
    }
    fresh_inputs prhs(operands.begin(), operands.end(), [](const std::shared_ptr<const za_obj>& o) { return *o; });
    za_obj* out = nullptr;
    try {
        gateway(1, &out, n, prhs.data());
    } catch (const std::exception& ex) {
        error_msg_ = ex.what();
        delete out;
        status = 2;
        throw std::runtime_error(error_msg_);
    } catch (...) {
        delete out;
        throw;
    }
    if (!out && !rule.output_optional) {
        status = 2;
        error_msg_ = tr("错误 - 重载算子对应的函数没有输出返回值");
        throw std::runtime_error(error_msg_);
    }
    status = 0;
    error_msg_.clear();
    return std::shared_ptr<za_obj>(out);
}

std::shared_ptr<za_obj> plugin_manager::apply_operator(std::int32_t id, std::shared_ptr<const za_obj> a,
                                                       std::shared_ptr<const za_obj> b,
                                                       std::shared_ptr<const za_obj> c)
{
    std::vector<std::shared_ptr<const za_obj>> operands;
    if (a) {
        operands.push_back(a);
        if (b) {
            operands.push_back(b);
            if (c) operands.push_back(c);
        }
    }
    std::int32_t status = 0;
    return apply_operator(id, operands, status);
}

std::vector<std::string> plugin_manager::get_overload_operators(const std::string& plugin) const
{
    std::vector<std::string> out;
    auto it = loaded.find(plugin);
    if (it == loaded.end()) return out;
    const std::set<std::int32_t> own(it->second.type_ids.begin(), it->second.type_ids.end());
    for (std::uint64_t key : it->second.operator_keys)
        if (own.count(static_cast<std::int32_t>(static_cast<std::uint32_t>(key & 0xffffffffu))))
            out.emplace_back(operator_name(static_cast<std::int32_t>(key >> 48)));
    return out;
}

namespace {

// The gateway with its inputs: the thread's scalar handles when they serve, else copies.
[[gnu::always_inline]] inline void run_gateway(zx_gateway gateway, int nlhs, za_obj** plhs, int nrhs,
                                               const za_obj* prhs[])
{
    if (const za_obj** scalars = input_scalars(prhs, static_cast<std::size_t>(std::max(nrhs, 0)))) {
        const held_input_scalars held;
        call_gateway(gateway, nlhs, plhs, nrhs, scalars);
    } else {
        call_with_copies(gateway, nlhs, plhs, nrhs, prhs);
    }
}

// Gives the thread's input scalars back as the call ends, on every path (they were handed out
// by input_scalars_inline).
struct held_scalars_inline {
    spare_slots::thread_spares& t;
    explicit held_scalars_inline(spare_slots::thread_spares& held) : t(held) {}
    held_scalars_inline(const held_scalars_inline&) = delete;
    held_scalars_inline& operator=(const held_scalars_inline&) = delete;
    ~held_scalars_inline() { t.inputs_held = false; }
};

// One output slot, whether or not an output is wanted. A gateway may write its result even when
// none is wanted; the slot's object is freed on every path that leaves it there. Scalar inputs
// and a scalar result take the thread's kept scalars without a call.
[[gnu::always_inline]] inline bool apply_for_one(zx_gateway gateway, int nlhs, int nrhs, const za_obj* prhs[],
                                                 za_obj& target)
{
    za_obj* plhs[8] = {};
    spare_slots::thread_spares* t = spare_slots::t_spares;
    // A result stored before a failure is freed; afterwards the slot is empty or taken below.
    try {
        if (const za_obj** scalars =
                spare_slots::input_scalars_inline(t, prhs, static_cast<std::size_t>(std::max(nrhs, 0)))) [[likely]] {
            const held_scalars_inline held{*t};
            call_gateway(gateway, nlhs, plhs, nrhs, scalars);
        } else {
            call_with_copies(gateway, nlhs, plhs, nrhs, prhs);
        }
    } catch (...) {
        delete plhs[0];
        throw;
    }
    if (!plhs[0]) [[unlikely]] {
        if (nlhs == 0) return false;
        throw std::runtime_error(msg("输出参数 %d 未被赋值", 1));
    }
    spare_slots::take_gateway_output_inline(t, plhs[0], target);
    return true;
}

[[gnu::noinline]] bool apply_for_many(zx_gateway gateway, int nrhs, const za_obj* prhs[],
                                      std::vector<std::shared_ptr<za_obj>>& outputs, bool none_wanted)
{
    const std::size_t slots = outputs.size();
    const int nlhs = none_wanted ? 0 : static_cast<int>(slots);
    gateway_outputs plhs(slots);
    run_gateway(gateway, nlhs, plhs.data(), nrhs, prhs);
    if (nlhs == 0) {
        if (slots != 1 || !plhs[0]) return false;
        plhs.take(0, *outputs[0]);
        return true;
    }
    for (int i = 0; i < nlhs; ++i)
        if (!plhs[static_cast<std::size_t>(i)]) throw std::runtime_error(msg("输出参数 %d 未被赋值", i + 1));
    for (int j = 0; j < nlhs; ++j) plhs.take(static_cast<std::size_t>(j), *outputs[static_cast<std::size_t>(j)]);
    return true;
}

}  // namespace

bool plugin_manager::apply_function(zx_gateway gateway, int nrhs, const za_obj* prhs[],
                                    std::vector<std::shared_ptr<za_obj>>& outputs, bool none_wanted) const
{
    if (outputs.size() != 1 || !outputs[0]) return apply_for_many(gateway, nrhs, prhs, outputs, none_wanted);
    za_obj& target = *outputs[0];
    int nlhs = 1;
    if (none_wanted)
        nlhs = 0;
    else if (target.type() == ZA_VOID && target.has_payload())
        nlhs = (target.payload<za_void_flag>() & 1) ? 0 : 1;
    return apply_for_one(gateway, nlhs, nrhs, prhs, target);
}

std::int32_t plugin_manager::register_overload_function(const std::string& plugin, const std::string& function,
                                                        zx_gateway gateway)
{
    auto& slot = plugin_config_registry::get_instance().overloads[function];
    return slot.emplace(plugin, gateway).second ? 0 : 1;
}

std::vector<std::string> plugin_manager::get_overload_functions(const std::string& plugin) const
{
    std::vector<std::string> out;
    for (const auto& [fn, by_plugin] : plugin_config_registry::get_instance().overloads)
        if (by_plugin.count(plugin)) out.push_back(fn);
    return out;
}

void plugin_manager::apply_overload_function(const std::string& function, int nrhs, const za_obj* prhs[],
                                             std::vector<std::shared_ptr<za_obj>>& outputs) const
{
    const auto& table = plugin_config_registry::get_instance().overloads;
    auto it = table.find(function);
    if (it == table.end()) return_overload_check_fail();
    for (const auto& [plugin, gateway] : it->second) {
        try {
            apply_function(gateway, nrhs, prhs, outputs);
            return;
        } catch (const overload_check_failure&) {
        }
    }
    return_overload_check_fail();
}

std::int32_t plugin_manager::add_cstruct(const std::string& plugin, void* (*copy)(const void*), void (*free)(void*))
{
    auto it = loaded.find(plugin);
    if (it == loaded.end()) {
        error_msg_ = msg("添加结构体错误 - 插件 %s 未被载入", plugin.c_str());
        return -1;
    }
    next_cstruct_id_ += 2;
    const std::int32_t id = next_cstruct_id_;
    cstructs_[id] = {copy, free};
    it->second.type_ids.push_back(id);
    error_msg_.clear();
    return id;
}

const cstruct_entry& plugin_manager::get_cstruct(std::int32_t id)
{
    auto it = cstructs_.find(id);
    return it != cstructs_.end() ? it->second : cstructs_[0];
}

std::int32_t plugin_manager::set_cstruct_name(std::int32_t id, const std::string& name)
{
    if (!cstructs_.count(id)) {
        error_msg_ = tr("结构体信息更新失败 - 只能修改已经注册的结构体。");
        return -1;
    }
    auto& names = plugin_config_registry::get_instance().cstruct_names;
    auto [it, fresh] = names.emplace(id, cstruct_text_entry{name, nullptr, nullptr});
    if (!fresh) it->second.name = name;
    return 0;
}

std::int32_t plugin_manager::set_cstruct_to_s(std::int32_t id, const char* (*to_text)(const void*),
                                              void (*free_text)(const char*))
{
    if (!cstructs_.count(id)) {
        error_msg_ = tr("结构体信息更新失败 - 只能修改已经注册的结构体。");
        return -1;
    }
    auto& names = plugin_config_registry::get_instance().cstruct_names;
    auto [it, fresh] = names.emplace(id, cstruct_text_entry{"extern cstruct", to_text, free_text});
    if (!fresh) {
        it->second.to_text = to_text;
        it->second.free_text = free_text;
    }
    return 0;
}

const std::string& plugin_manager::get_cstruct_name(std::int32_t id) const
{
    static const std::string fallback = "extern cstruct";
    const auto& names = plugin_config_registry::get_instance().cstruct_names;
    auto it = names.find(id);
    return it == names.end() ? fallback : it->second.name;
}

std::pair<const char* (*)(const void*), void (*)(const char*)> plugin_manager::get_cstruct_to_s(std::int32_t id) const
{
    const auto& names = plugin_config_registry::get_instance().cstruct_names;
    auto it = names.find(id);
    if (it == names.end()) return {nullptr, nullptr};
    return {it->second.to_text, it->second.free_text};
}

std::int32_t plugin_manager::next_cxx_obj_id(const std::string& domain)
{
    auto it = loaded.find(domain);
    if (domain != "__builtin_domain" && it == loaded.end()) {
        error_msg_ = msg("错误 - 插件 %s 未被载入", domain.c_str());
        return -1;
    }
    const std::int32_t id = next_class_id_;
    next_class_id_ += 2;
    if (it != loaded.end()) it->second.type_ids.push_back(id);
    error_msg_.clear();
    return id;
}

}  // namespace internal

namespace global {

internal::plugin_manager& plugin_mgr() { return internal::plugin_manager::get_instance(); }

void set_clear_extern_obj(internal::clear_extern_callback callback) { g_clear_extern = callback; }

void set_passing_exception_test(bool (*test)()) { g_passing_exception_test.store(test, std::memory_order_release); }

}  // namespace global
}  // namespace zelv

#if defined(__clang__)
#pragma clang attribute pop
#endif
