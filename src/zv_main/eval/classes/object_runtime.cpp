// Objects at run time: construction through the constructor chain, property reads and writes
// with their get and set methods, method calls by dot or call syntax, superclass calls, class
// references (Constant properties, static methods), deletion of handle objects and operators.

#include "eval/classes/class_support.hpp"
#include "eval/interpreter_loop.hpp"
#include "eval/nodes/arguments_block.hpp"
#include "eval/nodes/call_frames.hpp"
#include "eval/nodes/member_access.hpp"
#include "eval/nodes/scalar_code.hpp"
#include "eval/workspace.hpp"
#include "parse/ast_builders.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/object_member.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/control_request.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <algorithm>
#include <any>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace zelv {

namespace {

constexpr int max_call_depth = 256;

std::string name_text(const std::shared_ptr<ast>& n) {
    if (n && n->kind == node_name) return static_cast<symref*>(n.get())->name;
    return ast_dotted_name(n);
}

const char* type_name_of(const za_obj& v) {
    switch (v.type()) {
    case ZA_DOUBLE: return "double";
    case ZA_VOID: return "void";
    case ZA_CHAR: return "char";
    case ZA_LOGICAL: return "logical";
    case ZA_CELL: return "cell";
    case ZA_STRUCT: return "struct";
    default: return "unknown";
    }
}

bool is_object_value(const za_obj& v) { return v.type() == ZA_HANDLE || v.type() == ZA_CLASS; }

std::vector<std::string> list_names(const std::shared_ptr<ast>& list) {
    std::vector<std::string> names;
    const int n = count_asgn_targets(list);
    for (int i = 0; i < n; ++i) names.push_back(lhs_target_name(list, i));
    return names;
}

struct frame_release {
    pcdata& frame;
    ~frame_release() {
        if (frame.symbols) frame.symbols->clear();
    }
};

[[noreturn]] void throw_text(const char* id) { throw std::runtime_error(kernel_gettext(id)); }

bool handle_deleted(const za_obj& v) {
    if (v.type() != ZA_HANDLE) return false;
    const auto& h = v.payload<handle>();
    if (h.size() < 1) return false;
    const auto& rec = h.property_data().data()[0];
    return !rec || !rec->valid;
}

// Calling class `ctx` (-1: none) may reach the member declared by class `owner` at `level`.
bool access_allowed_from(int ctx, int owner, access_level level) {
    if (level != protected_access && level != private_access) return true;
    if (ctx < 0) return false;
    if (ctx == owner) return true;
    if (level == private_access) return false;
    auto caller = class_meta_registry().find_by_id(ctx);
    return caller && caller->is_derived_by(owner);
}

// The same from the class of the method running in `frame`.
bool access_allowed(const pcdata& frame, int owner, access_level level) {
    if (level != protected_access && level != private_access) return true;
    return access_allowed_from(context_class_id(frame), owner, level);
}

// The method whose body is running in `frame` (accessors do not recurse into themselves).
bool running_method(const pcdata& frame, const std::shared_ptr<object_method>& m) {
    for (const pcdata* f = &frame; f; f = f->caller)
        if (f->is_function) return f->method.lock() == m;
    return false;
}

// Calls a method (compiled or native) with the inputs; results holds at least one value on
// success (void when the method returned nothing). The error value of a failure, else null.
value_ptr method_call_error(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& at,
                            const std::shared_ptr<object_method>& m, input_values& args, int nargout,
                            output_values& results) {
    if (m->type() == object_method::native) {
        output_values out;
        if (nargout == 0) out.push_back(za_obj::make_void(1));
        for (int i = 0; i < nargout; ++i) out.push_back(std::make_shared<za_obj>());
        try {
            m->ptr()(args, out);
        } catch (const std::exception& e) {
            auto meta = class_meta_registry().find_by_id(m->classid());
            return report_error(
                frame, at,
                meta ? format_message(kernel_gettext("错误使用函数 %1$s/%2$s : %3$s"), meta->fullname().c_str(),
                                      m->name().c_str(), zelv::internal::error_text(e).c_str())
                     : format_message(kernel_gettext("错误使用函数 %1$s : %2$s"), m->name().c_str(), zelv::internal::error_text(e).c_str()));
        }
        results = std::move(out);
        return nullptr;
    }
    return method_body_error(s, frame, at, m, args, nargout, nullptr, results);
}

value_ptr deliver(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call, output_values values,
                  int nargout) {
    return call_frames::deliver_reusing_replaced(s, frame, call, std::move(values), nargout);
}

// ---- construction ----

std::string abstract_message(const object_meta& meta) {
    if (meta.abstract() || !meta.abstract_properties().empty() || !meta.abstract_methods().empty())
        return format_message(kernel_gettext("抽象类无法进行实例化。类 '%s' 存在抽象属性/方法，或本身被设置为 Abstract。"),
                              meta.classname().c_str());
    std::string text = format_message(kernel_gettext("抽象类无法进行实例化。类 '%s' 继承了抽象属性/方法，但没有全部进行实现。\n"),
                                      meta.classname().c_str());
    text += kernel_gettext("若不想将该类设置为抽象类，请实现如下属性/方法：\n");
    const auto props = meta.all_abstract_properties();
    const auto methods = meta.all_abstract_methods();
    int width = 0;
    for (const auto& n : props) width = std::max(width, static_cast<int>(n.size()));
    for (const auto& n : methods) width = std::max(width, static_cast<int>(n.size()));
    // The line prints the name right-aligned, then the defining class.
    auto line = [&](const std::string& name, int classid) {
        auto owner = class_meta_registry().find_by_id(classid);
        if (!owner) return;
        text += format_message(kernel_gettext("    %2$*1$s 已在类 '%3$s' 中定义\n"), width, name.c_str(),
                               owner->classname().c_str());
    };
    if (!props.empty()) {
        text += format_message(kernel_gettext("\n类 '%s' 的抽象属性：\n"), meta.classname().c_str());
        for (const auto& n : props)
            if (auto p = meta.lookup_property(n)) line(n, p->classid());
    }
    if (!methods.empty()) {
        text += format_message(kernel_gettext("\n类 '%s' 的抽象方法：\n"), meta.classname().c_str());
        for (const auto& n : methods)
            if (auto m = meta.lookup_method(n, false)) line(n, m->classid());
    }
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

value_ptr new_object(const std::shared_ptr<object_meta>& meta) {
    if (meta->handle_type()) return std::make_shared<za_obj>(static_cast<int>(ZA_HANDLE), new handle(meta));
    return std::make_shared<za_obj>(static_cast<int>(ZA_CLASS), new object(meta));
}

// Builds one class level of `self`; explicit marks the superclasses the constructor builds itself.
// The error value of a failure, else null.
value_ptr construction_error(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& at,
                             const std::shared_ptr<object_meta>& meta, value_ptr& self, input_values& args,
                             bool with_args) {
    auto ctor = meta->ctor();
    if (ctor && !access_allowed(frame, ctor->classid(), ctor->access())) {
        return report_error(frame, at,
                            format_message(kernel_gettext("无法调用类 '%1$s' 中的方法 '%2$s'。"),
                                           meta->classname().c_str(), ctor->name().c_str()));
    }
    for (const auto& [super_name, weak] : meta->superclasses()) {
        auto super = weak.lock();
        if (!super || super_name == "handle") continue;
        bool called = false;
        if (ctor) {
            auto body = std::static_pointer_cast<pcdata>(ctor->pcd());
            called = body && body->ctor_info &&
                     std::find(body->ctor_info->values.begin(), body->ctor_info->values.end(), super->classid()) !=
                         body->ctor_info->values.end();
        }
        if (called) continue;
        const int saved = frame.class_id;
        frame.class_id = meta->classid();
        input_values none;
        value_ptr error = construction_error(s, frame, at, super, self, ctor ? none : args, !ctor && with_args);
        frame.class_id = saved;
        if (error) return error;
    }
    if (!ctor) {
        if (meta->superclasses().empty() && with_args && !args.empty()) {
            return report_error(frame, at,
                                format_message(kernel_gettext("输入参数过多。类 '%s' 没有定义构造函数，构造时不能输入参数。"),
                                               meta->classname().c_str()));
        }
        return nullptr;
    }
    output_values results;
    if (value_ptr error = method_body_error(s, frame, at, ctor, args, 1, self, results)) return error;
    if (results.empty() || !results.front() || !is_object_value(*results.front())) return make_error_value();
    self = results.front();
    return nullptr;
}

value_ptr construct_class(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                          const std::shared_ptr<symbol>& sym, input_values& inputs) {
    value_ptr error;
    auto meta = class_meta_of_file(s, frame, sym, call, error);
    if (!meta) return error;
    if (meta->is_abstract()) {
        return report_error(frame, call, abstract_message(*meta));
    }
    value_ptr self = new_object(meta);
    const auto& args = child(*call, 2);
    if (value_ptr error = construction_error(s, frame, call, meta, self, inputs, args && !args->children.empty()))
        return error;
    return deliver(s, frame, call, {self}, count_lhs_outputs(s, frame, call));
}

// ---- members ----

value_ptr read_property(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& at, const value_ptr& obj,
                        const object_meta& meta, const std::string& name, std::shared_ptr<object_property> p) {
    if (!p) throw std::runtime_error(format_message(kernel_gettext("类 '%1$s' 中属性 '%2$s' 未定义。"),
                                                    meta.classname().c_str(), name.c_str()));
    if (!access_allowed(frame, p->classid(), p->get_access()))
        throw std::runtime_error(format_message(kernel_gettext("无法访问类 '%1$s' 中的属性 '%2$s'。"),
                                                meta.classname().c_str(), name.c_str()));
    if (p->constant()) return p->default_value() ? std::make_shared<za_obj>(*p->default_value()) : make_void_value();
    if (auto getter = p->getter(); getter && !running_method(frame, getter)) {
        input_values in{obj};
        output_values out;
        if (value_ptr error = method_body_error(s, frame, at, getter, in, 1, nullptr, out)) return error;
        return out.empty() || !out.front() ? make_void_value() : out.front();
    }
    if (p->dependent())
        throw std::runtime_error(format_message(
            kernel_gettext(p->getter() ? "试图读取类 '%1$s' 中的从属属性 '%2$s' 的值。从属属性未存储值，因此无法在 get 方法中访问。"
                                       : "未对类 '%1$s' 中的从属属性 '%2$s' 定义 get 方法，无法获取属性的值。"),
            meta.classname().c_str(), name.c_str()));
    // A copy: the reader may change its value in place.
    if (obj->type() == ZA_HANDLE) {
        if (obj->payload<handle>().size() < 1) return make_void_value();
        auto slot = obj->payload<handle>().get_property(name, 0);
        return slot ? std::make_shared<za_obj>(*slot) : make_void_value();
    }
    // The class answered with p just before: it is not asked again.
    auto* table = obj->payload<object>().get_property(name, *p);
    if (!table || table->size() < 1 || !table->data()[0]) return make_void_value();
    return std::make_shared<za_obj>(*table->data()[0]);
}

value_ptr read_property(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& at, const value_ptr& obj,
                        const object_meta& meta, const std::string& name) {
    return read_property(s, frame, at, obj, meta, name, meta.lookup_property(name));
}

// Stores into the object held by `holder`; a value object's holder is replaced by the new object.
// The error value of a reported failure, else null; other failures throw.
value_ptr property_write_error(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& at, value_ptr& holder,
                               const std::string& name, const value_ptr& value) {
    auto meta = class_meta_of_value(*holder);
    if (!meta) throw std::runtime_error(kernel_gettext("无效或已删除的对象。"));
    auto p = meta->lookup_property(name);
    if (!p) throw std::runtime_error(format_message(kernel_gettext("类 '%1$s' 中属性 '%2$s' 未定义。"),
                                                    meta->classname().c_str(), name.c_str()));
    if (!access_allowed(frame, p->classid(), p->set_access()))
        throw std::runtime_error(format_message(kernel_gettext("无法访问类 '%1$s' 中的属性 '%2$s'。"),
                                                meta->classname().c_str(), name.c_str()));
    if (p->constant())
        throw std::runtime_error(format_message(kernel_gettext("无法设置类 '%1$s' 的中的属性 '%2$s'，因为它为只读属性。"),
                                                meta->classname().c_str(), name.c_str()));
    if (auto setter = p->setter(); setter && !running_method(frame, setter)) {
        input_values in{holder, value};
        output_values out;
        const bool is_handle = holder->type() == ZA_HANDLE;
        if (value_ptr error = method_body_error(s, frame, at, setter, in, is_handle ? 0 : 1, nullptr, out)) return error;
        const bool has_output = !is_handle || count_asgn_targets(child(*std::static_pointer_cast<pcdata>(setter->pcd())->tree, 0)) > 0;
        if (!has_output) return nullptr;
        const value_ptr result = out.empty() || !out.front() ? make_void_value() : out.front();
        auto result_meta = class_meta_of_value(*result);
        if (result->type() != holder->type() || !result_meta || result_meta->classid() != meta->classid())
            throw std::runtime_error(format_message(
                kernel_gettext("在属性 '%1$s' 的 set 函数中，输出对象的类为 '%2$s'；输入对象的类为 '%3$s'，二者应该相同。"),
                name.c_str(), result_meta ? result_meta->classname().c_str() : type_name_of(*result), meta->classname().c_str()));
        holder = result;
        return nullptr;
    }
    if (p->dependent())
        throw std::runtime_error(format_message(
            kernel_gettext(p->setter() ? "试图设置类 '%1$s' 中的从属属性 '%2$s' 的值。从属属性未存储值，因此无法在 set 方法中向其赋值。"
                                       : "未对类 '%1$s' 中的从属属性 '%2$s' 定义 set 方法，无法设置属性的值。"),
            meta->classname().c_str(), name.c_str()));
    if (holder->type() == ZA_HANDLE) {
        auto slot = holder->payload<handle>().size() < 1 ? nullptr : holder->payload<handle>().get_property(name, 0);
        if (!slot) throw_text("不允许在对象为空时为属性赋值。");
        const value_ptr stored = checked_property_value(s, frame, *meta, *p, value);
        if (is_error(*stored)) return stored;
        *slot = *stored;
        return nullptr;
    }
    if (holder.use_count() > 1) holder = std::make_shared<za_obj>(*holder);
    // Value semantics: copies of the object share its payload until one of them changes.
    holder->copy_on_write();
    auto* table = holder->payload<object>().get_property(name);
    if (!table || table->size() < 1) throw_text("不允许在对象为空时为属性赋值。");
    if (table->size() > 1) throw_text("不支持使用简单赋值语句为多个元素赋值。");
    const value_ptr stored = checked_property_value(s, frame, *meta, *p, value);
    if (is_error(*stored)) return stored;
    table->data()[0] = std::make_shared<za_obj>(*stored);
    return nullptr;
}

// ---- deletion of handle objects ----

// Empties every value an object record stores, its superclass parts included.
void release_values(prop_data& rec) {
    for (auto& entry : rec.values) entry.second = std::make_shared<za_obj>(static_cast<const double*>(nullptr), 0L, 0L);
    for (auto& part : rec.supers)
        if (part) release_values(*part);
}

value_ptr scalar_handle(const handle& h) { return std::make_shared<za_obj>(static_cast<int>(ZA_HANDLE), new handle(h)); }

struct class_id_scope {
    pcdata& frame;
    int saved;
    class_id_scope(pcdata& f, int id) : frame(f), saved(f.class_id) { f.class_id = id; }
    ~class_id_scope() { frame.class_id = saved; }
};

// Runs `m` on one object, then the delete methods that its superclass parts declare themselves.
// An error inside a compiled delete method becomes a warning and leaves the object valid; an error
// value (else null) only after a natively implemented method reported its failure.
value_ptr destructor_chain_error(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& at,
                                 const object_meta& meta, const std::shared_ptr<object_method>& m, const value_ptr& obj,
                                 int nargout) {
    input_values in{obj};
    output_values out;
    bool ok = false;
    if (m->type() == object_method::native) {
        if (value_ptr error = method_call_error(s, frame, at, m, in, nargout, out)) return error;
        ok = true;
    } else {
        std::string failure;
        bool known = true;
        error_capture_scope capture;
        try {
            value_ptr error = method_call_error(s, frame, at, m, in, nargout, out);
            ok = !error;
            if (error) failure = error_message_of(*error);
        } catch (const std::exception& e) {
            failure = zelv::internal::error_text(e);
        } catch (const control_request&) {
            // quit, Ctrl-C and a system stop end the command here too: none is a failure of the
            // method. (From a handle's destructor the request goes no further; a raised quit flag
            // still ends the run at the next stop check.)
            throw;
        } catch (...) {
            known = false;
        }
        capture.close();
        if (!ok) {
            if (known && !failure.empty())
                write_io_line(0, format_message(kernel_gettext("警告: 执行 '%s' 类析构函数时，捕获到以下错误：\n"),
                                                meta.fullname().c_str()) +
                                     failure + "\n");
            else
                write_io_line(0, format_message(kernel_gettext("警告: 执行 '%s' 类析构函数时，捕获到未知错误。"),
                                                meta.fullname().c_str()) +
                                     "\n");
        }
    }
    const handle& h = obj->payload<handle>();
    if (ok && h.size() == 1 && h.property_data()(0)) h.property_data()(0)->valid = false;
    for (long k = 0; k < h.nsuperclasses(); ++k) {
        const handle* part = h.superclass_object_ptr(static_cast<unsigned long>(k));
        if (!part || part->size() != 1) continue;
        value_ptr pv = scalar_handle(*part);
        auto pm = class_meta_of_value(*pv);
        if (!pm) continue;
        class_id_scope scope(frame, pm->classid());
        // Only a delete that the part's class declares itself, and not the one that just ran.
        auto dm = pm->lookup_local_method("delete", pm->classid());
        if (dm && dm != m)
            if (value_ptr error = destructor_chain_error(s, frame, at, *pm, dm, pv, 0)) return error;
    }
    return nullptr;
}

// delete on a handle array: each element still valid runs its destructor chain; the values of
// every element are released. A void value, or the error value after a reported failure.
value_ptr delete_handle_array(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& at, const object_meta& meta,
                              const std::shared_ptr<object_method>& m, const value_ptr& obj, int nargout) {
    const handle& h = obj->payload<handle>();
    for (long i = 0; i < h.size(); ++i) {
        std::shared_ptr<prop_data> rec = h.property_data()(i);
        if (!rec) continue;
        if (rec->valid)
            if (value_ptr error = destructor_chain_error(s, frame, at, meta, m, scalar_handle(h(i)), nargout))
                return error;
        release_values(*rec);
    }
    return make_void_value();
}

bool is_delete_call(const std::string& name, const input_values& in) {
    return name == "delete" && in.size() == 1 && in[0] && in[0]->type() == ZA_HANDLE;
}

// A method call's arguments onto `in`. A leading run of names bound to variables of the frame
// gives the variables' own values (a method body binds copies of its inputs), each name still
// made the frame's current node as its evaluation would; the rest are evaluated as any call's.
// The error value of a failure, else null.
value_ptr method_arguments_error(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& args, input_values& in) {
    std::size_t i = 0;
    if (normal_node_evaluation())
        for (; i < args->children.size(); ++i) {
            const std::shared_ptr<ast>& c = args->children[i];
            if (!c || c->kind != node_name) break;
            auto* ref = static_cast<symref*>(c.get());
            symbol* sym = ref->cached_in == &frame ? ref->cached.peek() : nullptr;
            if (!sym || sym->type != sym_variable || !sym->value || sym->value->type() == ZA_VOID) break;
            check_stop_requests(s);
            if (frame.current != c && current_debug_state() != 2) frame.make_current(c);
            in.push_back(sym->value);
        }
    return child_values_error(s, frame, args, in, static_cast<int>(i));
}

// The method that obj.name reaches from calling class `ctx`: a private method that the calling
// class declares itself is never replaced by a subclass's method of that name.
std::shared_ptr<object_method> find_object_method(int ctx, const object_meta& meta, const std::string& name) {
    if (ctx >= 1)
        if (auto own = meta.lookup_local_method(name, ctx); own && !own->is_ctor() && own->access() == private_access)
            return own;
    return meta.lookup_method(name, true);
}

std::shared_ptr<object_method> find_object_method(const pcdata& frame, const object_meta& meta, const std::string& name) {
    return find_object_method(context_class_id(frame), meta, name);
}

// The method a call site reached last, or that it reached none (a property read): good while no
// class definition has changed since, for the same class and calling class. Kept on the node
// naming the member.
struct method_site {
    std::uint64_t changes = 0;
    const object_meta* meta = nullptr;
    int context = -1;
    bool found = false;
    std::weak_ptr<object_method> method;
    // With no method found: the property the name reads, once looked up.
    std::weak_ptr<object_property> property;
};

// Set once any site keeps a method_site: until then no callee can hold one, and the test of a
// call by name looks no further.
std::atomic<bool> method_sites_made{false};

// Which method `name` reaches on an object of class `meta` from calling class `calling` (exclude
// the private rule with `own_private` false), remembered at `site` (may be null).
std::shared_ptr<object_method> site_method_from(ast* site, int calling, const object_meta& meta,
                                                const std::string& name, bool own_private) {
    const int ctx = own_private ? calling : -1;
    const std::uint64_t now = class_changes::count();
    method_site* kept = site ? std::any_cast<method_site>(&site->attachment) : nullptr;
    if (kept && kept->changes == now && kept->meta == &meta && kept->context == ctx) {
        if (!kept->found) return nullptr;
        if (auto m = kept->method.lock()) return m;
    }
    auto m = own_private ? find_object_method(ctx, meta, name) : meta.lookup_method(name, true);
    // A call by name that no method answers leaves its callee's slot to the other calls.
    if (!site || (!m && !own_private) || (!kept && site->attachment.has_value())) return m;
    if (!kept) {
        method_sites_made.store(true, std::memory_order_relaxed);
        kept = &site->attachment.emplace<method_site>();
    }
    kept->changes = now;
    kept->meta = &meta;
    kept->context = ctx;
    kept->found = m != nullptr;
    kept->method = m;
    kept->property.reset();
    return m;
}

// The same from the class of the method running in `frame`.
std::shared_ptr<object_method> site_method(ast* site, const pcdata& frame, const object_meta& meta,
                                           const std::string& name, bool own_private) {
    return site_method_from(site, own_private ? context_class_id(frame) : -1, meta, name, own_private);
}

// The property obj.name reads at a site that reached no method for this class, kept there.
std::shared_ptr<object_property> site_property(ast* site, const object_meta& meta, const std::string& name) {
    auto* kept = site ? std::any_cast<method_site>(&site->attachment) : nullptr;
    const bool current = kept && !kept->found && kept->changes == class_changes::count() && kept->meta == &meta;
    if (current)
        if (auto p = kept->property.lock()) return p;
    auto p = meta.lookup_property(name);
    if (current) kept->property = p;
    return p;
}

// obj.name with the subscripts of `call` (null: none): a method call or a property read. The
// error value of a reported failure, else null; other failures throw.
value_ptr object_member_error(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& at, const value_ptr& obj,
                              const std::string& name, ast* site, const std::shared_ptr<multipleFuncCall>& call,
                              int nargout, output_values& results) {
    // isvalid answers for a deleted object too, and delete releases it again.
    auto meta = class_meta_of_value(*obj);
    if (!meta) throw std::runtime_error(format_message(kernel_gettext("无法获取类 '%s' 的定义，可能已从内存中清除。"), ""));
    // A Constant property still answers for a deleted object.
    if (handle_deleted(*obj) && name != "isvalid" && name != "delete") {
        auto p = meta->lookup_property(name);
        if (!p || !p->constant() || find_object_method(frame, *meta, name)) throw_text("无效或已删除的对象。");
    }
    if (auto m = site_method(site, frame, *meta, name, true)) {
        if (!access_allowed(frame, m->classid(), m->access()))
            throw std::runtime_error(format_message(kernel_gettext("无法调用类 '%1$s' 中的方法 '%2$s'。"),
                                                    meta->classname().c_str(), name.c_str()));
        call_vectors lists;
        input_values& in = lists.in();
        const auto& args = call ? child(*call, 2) : nullptr;
        in.reserve(1 + (args ? args->children.size() : 0));
        if (!m->is_static()) in.push_back(obj);
        if (args)
            if (value_ptr error = method_arguments_error(s, frame, args, in)) return error;
        if (is_delete_call(name, in) && in[0] == obj) {
            value_ptr r = delete_handle_array(s, frame, at, *meta, m, obj, nargout);
            if (is_error(*r)) return r;
            results = {r};
            return nullptr;
        }
        return method_call_error(s, frame, at, m, in, nargout, results);
    }
    value_ptr v = read_property(s, frame, at, obj, *meta, name, site_property(site, *meta, name));
    if (is_error(*v)) return v;
    if (call && child(*call, 2)) {
        // `end` in the subscripts is the property value's extent.
        const indexed_value_scope indexed(call.get(), &frame, v);
        v = index_value_by_node(s, frame, call, v);
        if (is_error(*v)) return v;
    }
    results = {v};
    return nullptr;
}

// Cls.name: a Constant property (looked for first) or a static method. The error value of a
// reported failure, else null; other failures throw.
value_ptr class_member_error(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& at,
                             const std::shared_ptr<object_meta>& meta, const std::string& name,
                             const std::shared_ptr<multipleFuncCall>& call, int nargout, output_values& results) {
    const bool with_args = call && child(*call, 2);
    auto p = with_args ? nullptr : meta->lookup_property(name);
    if (p) {
        if (!p->constant())
            throw std::runtime_error(format_message(kernel_gettext("属性 '%s' 不是常量属性，不能使用类名直接访问。"), name.c_str()));
        if (p->abstract()) throw std::runtime_error(format_message(kernel_gettext("不能访问抽象常量属性 '%s'。"), name.c_str()));
        if (!access_allowed(frame, p->classid(), p->get_access()))
            throw std::runtime_error(format_message(kernel_gettext("无法访问类 '%1$s' 中的属性 '%2$s'。"),
                                                    meta->classname().c_str(), name.c_str()));
        if (!p->default_value()) {
            value_ptr v = class_constant_default(s, frame, *meta, *p);
            if (!is_error(*v)) v = checked_property_default(s, frame, *meta, *p, v);
            if (is_error(*v)) return v;
            p->default_value(v);
        }
        results = {std::make_shared<za_obj>(*p->default_value())};
        return nullptr;
    }
    auto m = meta->lookup_method(name, true);
    if (!m) {
        if (with_args)
            throw std::runtime_error(format_message(kernel_gettext("类 '%1$s' 不存在静态方法 '%2$s'。"),
                                                    meta->classname().c_str(), name.c_str()));
        throw std::runtime_error(format_message(kernel_gettext("类 %1$s 中不存在名为 '%2$s' 的常量属性或静态方法。"),
                                                meta->classname().c_str(), name.c_str()));
    }
    if (!m->is_static())
        throw std::runtime_error(format_message(kernel_gettext("方法 '%s' 不是静态方法，不能使用类名直接调用。"), name.c_str()));
    if (m->abstract()) throw std::runtime_error(format_message(kernel_gettext("不能调用静态抽象方法 '%s'。"), name.c_str()));
    if (!access_allowed(frame, m->classid(), m->access()))
        throw std::runtime_error(format_message(kernel_gettext("无法调用类 '%1$s' 中的方法 '%2$s'。"),
                                                meta->classname().c_str(), name.c_str()));
    input_values in;
    if (call)
        if (value_ptr error = child_values_error(s, frame, child(*call, 2), in, 0)) return error;
    return method_call_error(s, frame, at, m, in, nargout, results);
}

// The object held by a variable named by `node`, or the class a name stands for.
struct named_base {
    std::shared_ptr<symbol> variable;
    std::shared_ptr<object_meta> meta;
};

// `failure` gets the error value when the class could not be defined.
named_base resolve_base(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, value_ptr& failure) {
    named_base b;
    failure = nullptr;
    if (!node || node->kind != node_name) return b;
    auto* ref = static_cast<symref*>(node.get());
    // A variable found before is taken from the node, bound as evaluating the name binds it.
    std::shared_ptr<symbol> sym;
    if (auto c = ref->cached.lock();
        c && ref->cached_in == &frame && c->type == sym_variable && c->value && c->value->type() != ZA_VOID) {
        sym = std::move(c);
    } else {
        sym = internal::lookup_symbol(frame, ref->name, 255, true, true);
        if (sym && sym->type == sym_variable) {
            ref->cached = sym;
            ref->cached_in = &frame;
        }
    }
    if (!sym) return b;
    if (sym->type == sym_variable && sym->value && is_object_value(*sym->value)) b.variable = sym;
    else if (sym->type == sym_class) {
        b.meta = class_meta_of_file(s, frame, sym, node, failure);
    }
    return b;
}

// ---- package-qualified names ----

// The text of a chain of member references over plain names (a.b.c), or empty.
std::string chain_text(const std::shared_ptr<ast>& n) {
    if (!n) return {};
    if (n->kind == node_name) return static_cast<symref*>(n.get())->name;
    if (n->kind == node_name_chain) return ast_dotted_name(n);
    if (n->kind != node_struct_get || n->children.size() != 2 || !n->children[1] || n->children[1]->kind != node_name ||
        n->children[1]->paren)
        return {};
    const std::string head = chain_text(n->children[0]);
    return head.empty() ? head : head + "." + static_cast<symref*>(n->children[1].get())->name;
}

constexpr int qualified_kinds = lookup_imported | lookup_wildcard_imports | lookup_search_path;

bool callable_kind(const symbol& sym) {
    return sym.type == sym_mfunction || sym.type == sym_mscript || sym.type == sym_class || sym.type == sym_plugin;
}

// The first value a member read gave, shown as a statement's result; void when it gave none.
value_ptr shown_member_value(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const output_values& out) {
    value_ptr v = out.empty() || !out.front() ? make_void_value() : out.front();
    if (!is_void(*v)) mark_statement_result(s, frame, node, v);
    return v;
}

// pkg.fn(...), pkg.Cls(...) and pkg.Cls.member(...) for a dotted name whose head is no variable.
// `call` is the call (its callee is `chain`), or null for a reference without parentheses at
// `node`. Null when the name is none of these.
value_ptr qualified_name(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                         const std::shared_ptr<ast>& chain, const std::shared_ptr<ast>& node) {
    const std::string text = chain_text(chain);
    const auto dot = text.rfind('.');
    if (dot == std::string::npos) return nullptr;
    auto head = internal::lookup_symbol(frame, text.substr(0, text.find('.')), lookup_table, false, true);
    if (head && head->type == sym_variable && head->value && !is_void(*head->value)) return nullptr;
    auto sym = internal::lookup_symbol(frame, text, qualified_kinds, false, true);
    if (sym && callable_kind(*sym)) {
        auto named = std::make_shared<symbol>(*sym);
        named->name = text;
        auto ref = make_symref(named);
        copy_location(*ref, *chain);
        if (call) {
            // The call itself runs with the whole name as its callee.
            auto saved = call->children[1];
            ref->parent = call.get();
            call->children[1] = ref;
            struct restore {
                std::shared_ptr<multipleFuncCall> call;
                std::shared_ptr<ast> callee;
                ~restore() { call->children[1] = callee; }
            } guard{call, saved};
            return eval_multiple(s, frame, call);
        }
        auto made = std::static_pointer_cast<multipleFuncCall>(make_multiple_func_call(node_multiple_func, nullptr, ref, nullptr, false));
        copy_location(*made, *node);
        made->parent = node.get();
        ref->parent = made.get();
        value_ptr v = eval_multiple(s, frame, made);
        if (!is_error(*v) && !is_void(*v)) mark_statement_result(s, frame, node, v);
        return v;
    }
    auto cls = internal::lookup_symbol(frame, text.substr(0, dot), qualified_kinds, false, true);
    if (!cls || cls->type != sym_class) return nullptr;
    value_ptr error;
    auto meta = class_meta_of_file(s, frame, cls, node, error);
    if (!meta) return error;
    const std::string member = text.substr(dot + 1);
    const int nargout = call ? count_lhs_outputs(s, frame, call) : 1;
    output_values out;
    if (value_ptr failure = class_member_error(s, frame, node, meta, member, call, nargout, out)) return failure;
    if (call) return deliver(s, frame, call, std::move(out), nargout);
    return shown_member_value(s, frame, node, out);
}

// Runs one member read of a single value; a thrown message is reported at the node.
template <class Read> value_ptr read_member(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, Read read) {
    output_values out;
    try {
        if (value_ptr error = read(out)) return error;
    } catch (const std::exception& e) {
        return report_error(frame, node, zelv::internal::error_text(e));
    }
    return shown_member_value(s, frame, node, out);
}

value_ptr object_member_value(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const value_ptr& obj,
                              const std::string& name) {
    return read_member(s, frame, node, [&](output_values& out) {
        return object_member_error(s, frame, node, obj, name, nullptr, nullptr, 1, out);
    });
}

// The member name of obj.name or obj.(expr), the latter evaluated (an error or a value that is no
// text then in `key`). `site` is the name node, which keeps what the name reached: null for a
// name given by a value, which may differ from one evaluation to the next.
struct member_name {
    member_key key;
    // The name node's own text, for a name written out.
    const std::string* written = nullptr;
    ast* site = nullptr;
    bool named = false;
    const std::string& text() const { return written ? *written : key.name; }
};

member_name member_name_of(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& member) {
    member_name m;
    if (!member) return m;
    if (member->paren) {
        m.key = eval_member_name(s, frame, member);
        m.named = m.key.outcome == 0;
    } else if (member->kind == node_name) {
        m.written = &static_cast<symref*>(member.get())->name;
        m.site = member.get();
        m.named = true;
    }
    return m;
}

namespace {

// Whether a chain of member reads a.b.c starts at a variable of the frame, so that reading the
// chain again has no effects of its own.
bool rooted_in_variable(const pcdata& frame, const ast& chain) {
    const ast* at = &chain;
    while (at->kind == node_struct_get && at->children.size() == 2 && at->children[0]) at = at->children[0].get();
    if (at == &chain || at->kind != node_name || at->out || !is_exactly<symref>(*at) || !frame.symbols) return false;
    auto it = frame.symbols->find(static_cast<const symref*>(at)->name);
    return it != frame.symbols->end() && it->second && it->second->type == sym_variable && it->second->value;
}

}  // namespace

value_ptr eval_member_get(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    const auto& member = child(*node, 1);
    const member_name m = member_name_of(s, frame, member);
    if (m.key.outcome == 1) return m.key.value;
    const bool dynamic = member && member->paren;
    if (m.named) {
        value_ptr failure;
        named_base b = resolve_base(s, frame, child(*node, 0), failure);
        if (failure) return failure;
        if (b.variable || b.meta) {
            return read_member(s, frame, node, [&](output_values& out) {
                return b.variable ? object_member_error(s, frame, node, b.variable->value, m.text(), m.site, nullptr, 1, out)
                                  : class_member_error(s, frame, node, b.meta, m.text(), nullptr, 1, out);
            });
        }
    }
    if (m.site && child(*node, 0) && child(*node, 0)->kind == node_struct_get) {
        try {
            if (value_ptr v = qualified_name(s, frame, nullptr, node, node)) return v;
        } catch (const std::exception& e) {
            return report_error(frame, node, zelv::internal::error_text(e));
        }
    }
    // A computed base such as a(2).X: evaluated once, then read as an object or handed on.
    const auto& base_node = child(*node, 0);
    if (m.named && base_node && base_node->kind == node_multiple_func && !is_asgn_target(base_node)) {
        if (!dynamic)
            if (value_ptr v = read_element_field(s, frame, node, base_node, m.text())) return v;
        value_ptr base = run_statement(s, frame, base_node);
        if (is_error(*base)) return base;
        if (is_object_value(*base)) {
            return read_member(s, frame, node, [&](output_values& out) {
                return object_member_error(s, frame, node, base, m.text(), m.site, nullptr, 1, out);
            });
        }
        auto copy = std::make_shared<ast>(node);
        copy->children[0] = make_value_node(base, base_node.get());
        return dynamic ? eval_struct_get(s, frame, copy, m.key) : eval_struct_get(s, frame, copy);
    }
    // A member of a member, s.a.X: the base read once; an object there answers as an object.
    if (m.named && !dynamic && base_node && base_node->kind == node_struct_get && !is_asgn_target(base_node)) {
        value_ptr base = run_statement(s, frame, base_node);
        if (is_error(*base)) return base;
        if (is_object_value(*base)) {
            return read_member(s, frame, node, [&](output_values& out) {
                return object_member_error(s, frame, node, base, m.text(), m.site, nullptr, 1, out);
            });
        }
        return read_member_of_value(s, frame, node, base, m.text());
    }
    return dynamic ? eval_struct_get(s, frame, node, m.key) : eval_struct_get(s, frame, node);
}

value_ptr assign_element_member(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node,
                                const std::shared_ptr<ast>& target, const std::string& name) {
    value_ptr element = run_statement(s, frame, target);
    if (is_error(*element)) return element;
    if (!is_object_value(*element)) {
        return report_error(frame, node, kernel_gettext("不支持对该类型的变量使用圆点运算符进行索引赋值。"));
    }
    value_ptr value = eval_child(s, frame, *node, 2);
    if (is_error(*value)) return value;
    if (is_void(*value)) return make_error_value();
    value_ptr holder = std::make_shared<za_obj>(*element);
    element.reset();
    try {
        if (handle_deleted(*holder)) throw_text("无效或已删除的对象。");
        if (value_ptr error = property_write_error(s, frame, node, holder, name, value)) return error;
    } catch (const std::exception& e) {
        return report_error(frame, node, zelv::internal::error_text(e));
    }
    // Handle elements changed in place; a value element is stored back with a(k) = element.
    if (holder->type() == ZA_HANDLE) return holder;
    relink_guard restore(target.get(), target->parent);
    auto back = std::make_shared<symasgn>(target, make_value_node(holder, node.get()));
    back->set_loc();
    back->adopt_children();
    back->out = node->out;
    back->parent = node->parent;
    return run_statement(s, frame, back);
}

value_ptr eval_member_set(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    const auto& target = child(*node, 0);
    const auto& member = child(*node, 1);
    // A malformed store is refused by the struct store.
    if (!target || !member || node->children.size() < 3) return eval_struct_set(s, frame, node);
    const member_name m = member_name_of(s, frame, member);
    if (m.key.outcome == 1) return m.key.value;
    const bool dynamic = member->paren;
    if (m.named && target->kind == node_name) {
        auto* ref = static_cast<symref*>(target.get());
        auto sym = internal::lookup_symbol(frame, ref->name, 255, true, true);
        if (sym && sym->type == sym_variable && sym->value && is_object_value(*sym->value)) {
            value_ptr value = eval_child(s, frame, *node, 2);
            if (is_error(*value)) return value;
            if (is_void(*value)) return make_error_value();
            // The variable lets go of its object while it changes, so that the change is made in
            // place; it gets the object back whatever happens.
            value_ptr holder = sym->value;
            try {
                if (handle_deleted(*holder)) throw_text("无效或已删除的对象。");
                sym->value.reset();
                value_ptr error = property_write_error(s, frame, node, holder, m.text(), value);
                sym->value = holder;
                if (error) return error;
            } catch (const std::exception& e) {
                sym->value = holder;
                return report_error(frame, node, zelv::internal::error_text(e));
            }
            if (node->out) display_symbol(sym);
            return sym->value;
        }
    }
    // a(k).name = v on an object array: the element changes, then goes back into the array.
    if (m.named && target->kind == node_multiple_func) {
        const auto& callee = child(*target, 1);
        auto* ref = callee && callee->kind == node_name ? static_cast<symref*>(callee.get()) : nullptr;
        // A variable of this frame bound to the name before, holding no object, needs no lookup.
        const symbol* bound = ref && ref->cached_in == &frame ? ref->cached.peek() : nullptr;
        if (ref && !(bound && bound->type == sym_variable && bound->value && !is_object_value(*bound->value))) {
            auto sym = internal::lookup_symbol(frame, ref->name, lookup_table, false, true);
            if (sym && sym->type == sym_variable && sym->value && is_object_value(*sym->value))
                return assign_element_member(s, frame, node, target, m.text());
        }
    }
    return dynamic ? eval_struct_set(s, frame, node, m.key) : eval_struct_set(s, frame, node);
}

// ---- calls ----

// The method that method@Super(...) reaches from the running method, tested in order; null with
// the message when the call is not allowed. `object` (may be null) is the object it acts on.
std::shared_ptr<object_method> resolve_superclass_method(const pcdata& frame, const std::string& method,
                                                         const std::string& super_name,
                                                         const std::shared_ptr<object_meta>& super,
                                                         const std::function<value_ptr()>& object, std::string& message) {
    auto running = frame.method.lock();
    if (!running) {
        message = kernel_gettext("仅支持在类的成员函数中调用超类方法。");
        return nullptr;
    }
    if (running->name() != method) {
        message = kernel_gettext("调用超类方法时，子类方法名必须和超类方法一致。");
        return nullptr;
    }
    if (!super) {
        message = format_message(kernel_gettext("找不到超类 '%s' 的定义，可能已经从内存中移除。"), super_name.c_str());
        return nullptr;
    }
    const int ctx = context_class_id(frame);
    auto caller = ctx >= 0 ? class_meta_registry().find_by_id(ctx) : nullptr;
    if (!caller || !caller->is_derived_by(super->classid())) {
        message = format_message(kernel_gettext("'%s' 不是有效的超类。"), super_name.c_str());
        return nullptr;
    }
    auto m = super->lookup_method(method, true);
    if (!m) {
        message = format_message(kernel_gettext("方法 '%1$s' 在超类 '%2$s' 中未定义。"), method.c_str(), super_name.c_str());
        return nullptr;
    }
    if (m->abstract()) {
        message = format_message(kernel_gettext("不能调用超类 '%s' 中的抽象方法。"), super_name.c_str());
        return nullptr;
    }
    if (m->access() == private_access) {
        message = format_message(kernel_gettext("不能调用超类 '%s' 中的私有方法。"), super_name.c_str());
        return nullptr;
    }
    if (m->is_static()) return m;
    const value_ptr obj = object();
    if (!obj) return m;
    if (!is_object_value(*obj)) {
        message = kernel_gettext("仅支持将对象类型的变量作为输入参数。");
        return nullptr;
    }
    auto cls = class_meta_of_value(*obj);
    if (!cls || !cls->is_derived_by(super->classid())) {
        message = format_message(kernel_gettext("输入的对象不属于 '%s' 的子类。"), super_name.c_str());
        return nullptr;
    }
    return m;
}

// obj@Base(args) in a constructor whose first output is obj, or method@Base(obj, args).
value_ptr superclass_call(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call) {
    const auto& head = child(*call, 1);
    const std::string left = name_text(child(*head, 0));
    const std::string super_name = name_text(child(*head, 1));
    auto super = class_meta_registry().find(super_name);
    const int nargout = count_lhs_outputs(s, frame, call);
    auto running = frame.method.lock();
    const bool ctor_call = running && running->is_ctor() && frame.output_names && !frame.output_names->empty() &&
                           frame.output_names->front() == left;
    input_values in;
    if (ctor_call) {
        if (!super) {
            return report_error(frame, call,
                                format_message(kernel_gettext("无法获取类 '%s' 的定义，可能已从内存中清除。"), super_name.c_str()));
        }
        if (value_ptr error = child_values_error(s, frame, child(*call, 2), in, 0)) return error;
        auto sym = frame.symbols ? frame.symbols->find(left) : decltype(frame.symbols->end()){};
        if (!frame.symbols || sym == frame.symbols->end() || !sym->second->value) {
            return report_error(frame, call, kernel_gettext("无效或已删除的对象。"));
        }
        value_ptr self = sym->second->value;
        if (value_ptr error = construction_error(s, frame, call, super, self, in, true)) return error;
        // Written without assignment, the call still builds the first output.
        if (!child(*call, 0) || count_asgn_targets(child(*call, 0)) == 0) {
            assign_variable(frame, left.c_str(), self);
            return self;
        }
        return deliver(s, frame, call, {self}, std::max(nargout, 1));
    }
    // The object a method call acts on is its first argument; the arguments are evaluated once.
    bool evaluated = false;
    value_ptr failure;
    auto first_argument = [&]() -> value_ptr {
        if (!evaluated) {
            evaluated = true;
            failure = child_values_error(s, frame, child(*call, 2), in, 0);
        }
        return failure || in.empty() ? nullptr : std::const_pointer_cast<za_obj>(in.front());
    };
    std::string message;
    auto m = resolve_superclass_method(frame, left, super_name, super, first_argument, message);
    if (failure) return failure;
    if (!m) {
        return report_error(frame, call, message);
    }
    if (!evaluated)
        if (value_ptr error = child_values_error(s, frame, child(*call, 2), in, 0)) return error;
    output_values out;
    if (value_ptr error = method_call_error(s, frame, call, m, in, nargout, out)) return error;
    return deliver(s, frame, call, std::move(out), nargout);
}

value_ptr object_call(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                      input_values* inputs) {
    const auto& callee = child(*call, 1);
    if (!callee) return nullptr;
    try {
        if (!inputs) {
            if (callee->kind == node_superclass_call) return superclass_call(s, frame, call);
            // base.name(...), written as a dotted name or as a member reference.
            const bool dotted = callee->kind == node_name_chain && callee->children.size() == 2;
            const bool member = callee->kind == node_struct_get && callee->children.size() == 2 &&
                                callee->children[1] && callee->children[1]->kind == node_name &&
                                !callee->children[1]->paren;
            // base.(expr)(...): the name is the expression's value, evaluated once the base is an object.
            const bool dynamic = callee->kind == node_struct_get && callee->children.size() == 2 &&
                                 callee->children[1] && callee->children[1]->paren;
            if (!dotted && !member && !dynamic) return nullptr;
            // The member's name for an object base; else the error value of the member's
            // evaluation, or a value that is no name (read as a struct's member would be).
            member_name m;
            const auto name_of_member = [&]() -> value_ptr {
                if (!dynamic) {
                    m.key.name = name_text(callee->children[1]);
                    m.site = callee->children[1].get();
                    m.named = true;
                    return nullptr;
                }
                m = member_name_of(s, frame, callee->children[1]);
                if (m.key.outcome == 1) return m.key.value;
                if (m.key.outcome == 2) return eval_struct_get(s, frame, callee, m.key);
                return nullptr;
            };
            // The object base receives the call of member m with the call's arguments.
            const auto call_on_object = [&](const value_ptr& base) -> value_ptr {
                const int nargout = count_lhs_outputs(s, frame, call);
                output_values out;
                if (value_ptr error = object_member_error(s, frame, call, base, m.text(), m.site, call, nargout, out))
                    return error;
                return deliver(s, frame, call, std::move(out), nargout);
            };
            // a(2).name(...) on an object array: the element receives the call with its arguments.
            const auto& base_node = callee->children[0];
            if ((member || dynamic) && base_node && base_node->kind == node_multiple_func && !is_asgn_target(base_node)) {
                value_ptr no_class;
                if (resolve_base(s, frame, child(*base_node, 1), no_class).variable) {
                    value_ptr base = run_statement(s, frame, base_node);
                    if (is_error(*base)) return base;
                    if (!is_object_value(*base)) return nullptr;
                    if (value_ptr other = name_of_member()) return other;
                    return call_on_object(base);
                }
            }
            // c{k}.name(...): the content is read once; an object there receives the call, any
            // other value is called or indexed as that value's member.
            if ((member || dynamic) && base_node && base_node->kind == node_cell_get && !is_asgn_target(base_node)) {
                value_ptr base = run_statement(s, frame, base_node);
                if (is_error(*base)) return base;
                if (is_object_value(*base)) {
                    if (value_ptr other = name_of_member()) return other;
                    return call_on_object(base);
                }
                const value_stand_in held(callee.get(), 0, base);
                return eval_multiple(s, frame, call);
            }
            // s.a.name(...) with s a variable: a member that holds an object receives the call.
            if (member && base_node && base_node->kind == node_struct_get && !is_asgn_target(base_node) &&
                rooted_in_variable(frame, *base_node)) {
                value_ptr base = run_statement(s, frame, base_node);
                if (is_error(*base)) return base;
                if (is_object_value(*base)) {
                    name_of_member();
                    return call_on_object(base);
                }
            }
            value_ptr failure;
            named_base b = resolve_base(s, frame, callee->children[0], failure);
            if (failure) return failure;
            if (!b.variable && !b.meta) return dynamic ? nullptr : qualified_name(s, frame, call, callee, call);
            if (value_ptr other = name_of_member()) return other;
            const std::string& name = m.text();
            const int nargout = count_lhs_outputs(s, frame, call);
            output_values out;
            value_ptr error = b.variable
                                  ? object_member_error(s, frame, call, b.variable->value, name, m.site, call, nargout, out)
                                  : class_member_error(s, frame, call, b.meta, name, call, nargout, out);
            if (error) return error;
            return deliver(s, frame, call, std::move(out), nargout);
        }
        if (callee->kind != node_name) return nullptr;
        // method(obj, ...): the first object argument's class decides.
        const std::string& name = static_cast<symref*>(callee.get())->name;
        for (const auto& in : *inputs) {
            if (!in || !is_object_value(*in)) continue;
            auto meta = class_meta_of_value(*in);
            if (!meta) return nullptr;
            auto m = site_method(callee.get(), frame, *meta, name, false);
            if (!m) return nullptr;
            if (!access_allowed(frame, m->classid(), m->access()))
                throw std::runtime_error(format_message(kernel_gettext("无法调用类 '%1$s' 中的方法 '%2$s'。"),
                                                        meta->classname().c_str(), name.c_str()));
            // The call takes the evaluated inputs: nothing reads them once a method answers.
            input_values& args = *inputs;
            const int nargout = count_lhs_outputs(s, frame, call);
            if (is_delete_call(name, args)) {
                value_ptr r = delete_handle_array(s, frame, call, *meta, m, std::const_pointer_cast<za_obj>(args[0]), nargout);
                if (is_error(*r)) return r;
                return deliver(s, frame, call, {r}, nargout);
            }
            if (handle_deleted(*in) && name != "isvalid") throw_text("无效或已删除的对象。");
            output_values out;
            if (value_ptr error = method_call_error(s, frame, call, m, args, nargout, out)) return error;
            return deliver(s, frame, call, std::move(out), nargout);
        }
        return nullptr;
    } catch (const std::exception& e) {
        return report_error(frame, call, zelv::internal::error_text(e));
    }
}

bool reached_method(const ast& callee) {
    if (!method_sites_made.load(std::memory_order_relaxed)) return false;
    const auto* kept = std::any_cast<method_site>(&callee.attachment);
    return kept && kept->found;
}

value_ptr object_operator(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node, const char* method,
                          const char* text, const value_ptr& object, const input_values& operands) {
    auto meta = class_meta_of_value(*object);
    auto m = meta ? meta->lookup_method(method, true) : nullptr;
    if (!m) {
        return report_error(frame, node,
                            format_message(kernel_gettext("类 '%1$s' 的对象不支持 '%2$s' 运算，因为未定义 '%3$s' 成员方法。"),
                                           meta ? meta->fullname().c_str() : "", text, method));
    }
    input_values in = operands;
    output_values out;
    if (value_ptr error = method_call_error(s, frame, node, m, in, 1, out)) return error;
    // The method call stands in the operator's place: a statement shows its result as ans.
    return out.empty() || !out.front() ? make_void_value() : out.front();
}

// obj(args) answered by the subsref method of obj's class, called with obj and the subscripts.
// The methods of the class that defines it index its objects as arrays, and so does a caller that
// may not reach the method.
value_ptr object_index(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& at, const value_ptr& object,
                       const std::shared_ptr<ast>& args) {
    auto meta = class_meta_of_value(*object);
    auto m = meta ? meta->lookup_method("subsref", true) : nullptr;
    if (!m || m->is_static()) return nullptr;
    const int ctx = context_class_id(frame);
    if (ctx == m->classid() || !access_allowed_from(ctx, m->classid(), m->access())) return nullptr;
    try {
        input_values in{object};
        if (args)
            if (value_ptr error = child_values_error(s, frame, args, in, 0)) return error;
        output_values out;
        if (value_ptr error = method_call_error(s, frame, at, m, in, 1, out)) return error;
        return out.empty() || !out.front() ? make_void_value() : out.front();
    } catch (const std::exception& e) {
        return report_error(frame, at, e.what());
    }
}

}  // namespace

value_ptr get_object_property(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& at, const value_ptr& obj,
                              const std::string& name) {
    try {
        if (handle_deleted(*obj)) throw_text("无效或已删除的对象。");
        auto meta = class_meta_of_value(*obj);
        if (!meta) throw std::runtime_error(format_message(kernel_gettext("无法获取类 '%s' 的定义，可能已从内存中清除。"), ""));
        return read_property(s, frame, at, obj, *meta, name);
    } catch (const std::exception& e) {
        return report_error(frame, at, zelv::internal::error_text(e));
    }
}

value_ptr set_object_property(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& at, value_ptr& holder,
                              const std::string& name, const value_ptr& value) {
    try {
        if (handle_deleted(*holder)) throw_text("无效或已删除的对象。");
        if (value_ptr error = property_write_error(s, frame, at, holder, name, value)) return error;
        return value;
    } catch (const std::exception& e) {
        return report_error(frame, at, zelv::internal::error_text(e));
    }
}

std::shared_ptr<object_meta> class_meta_of_value(const za_obj& v) {
    if (v.type() == ZA_CLASS) return v.payload<object>().find_meta();
    if (v.type() == ZA_HANDLE) return v.payload<handle>().find_meta();
    return nullptr;
}

int context_class_id(const pcdata& frame) {
    if (frame.class_id >= 1) return frame.class_id;
    if (auto m = frame.method.lock()) return m->classid();
    return -1;
}

namespace {

// A method's argument names and the frames of its ended calls, kept while the method and its body
// stay the same.
struct method_shape {
    std::weak_ptr<object_method> method;
    std::weak_ptr<pcdata> def;
    std::vector<std::string> inputs, outputs;
    // The inputs, then nargin and nargout: the variables bound on entry.
    std::vector<std::string> entry_names;
    bool distinct = false;
    bool packing = false;  // trailing varargin
    // What a call's frame is made from: the body's names, tree and local functions, the method.
    std::shared_ptr<pcdata> model;
    call_frames::definition_frames frames;
    // The body as a scalar program runs it in place (see method_in_place), made on the first look;
    // the same with obj's place first, never read (for name(obj, ...)).
    bool in_place_checked = false;
    std::shared_ptr<const scalar_function> in_place, in_place_with_object;
};

std::shared_ptr<method_shape> make_method_shape(const std::shared_ptr<object_method>& method,
                                                const std::shared_ptr<pcdata>& def) {
    auto sh = std::make_shared<method_shape>();
    sh->method = method;
    sh->def = def;
    sh->inputs = list_names(child(*def->tree, 2));
    sh->outputs = list_names(child(*def->tree, 0));
    sh->packing = !sh->inputs.empty() && sh->inputs.back() == "varargin";
    sh->entry_names = call_frames::entry_names_of(sh->inputs, sh->distinct);
    auto model = std::make_shared<pcdata>(pcdata::without_tables_t{});
    model->name = def->name;
    model->function_name = def->function_name;
    model->tree = def->tree;
    model->local_functions = def->local_functions;
    model->method = method;
    model->output_names = std::make_shared<std::vector<std::string>>(sh->outputs);
    model->input_names = std::make_shared<std::vector<std::string>>(sh->inputs);
    sh->model = std::move(model);
    return sh;
}

// The shape of the method's calls, made again when the method or its body was replaced.
// Inlined: the general call's one lookup of it stays in place.
[[gnu::always_inline]] inline std::shared_ptr<method_shape> method_shape_of(
    const std::shared_ptr<object_method>& method, const std::shared_ptr<pcdata>& def) {
    static std::unordered_map<const object_method*, std::shared_ptr<method_shape>> shapes;
    static std::size_t pruned_at = 64;
    // The caller holds both, so a watch on the same objects is one that has not expired.
    auto same = [](const auto& watched, const auto& held) { return !watched.owner_before(held) && !held.owner_before(watched); };
    auto it = shapes.find(method.get());
    if (it != shapes.end() && same(it->second->method, method) && same(it->second->def, def)) return it->second;
    // The shapes of methods that are gone (a class cleared or redefined) are let go now and then.
    if (shapes.size() >= pruned_at) {
        std::erase_if(shapes, [](const auto& e) { return e.second->method.expired() || e.second->def.expired(); });
        pruned_at = std::max<std::size_t>(64, 2 * shapes.size());
    }
    auto sh = make_method_shape(method, def);
    shapes.insert_or_assign(method.get(), sh);
    return sh;
}

// The body of an ordinary method (neither static, native nor a constructor) as run in place: double
// scalar arithmetic without calls over its inputs after the first (obj), which it reads only as
// obj.name (a body that assigns obj before reading it reads its own variable, and then reads no
// property). Null when it is not of that form.
const std::shared_ptr<const scalar_function>& method_in_place_of(const object_method& m, const pcdata& def,
                                                                 method_shape& sh) {
    if (!sh.in_place_checked) {
        sh.in_place_checked = true;
        const auto& tree = def.tree;
        const bool unvalidated = !def.validators || (def.validators->inputs.empty() && def.validators->required_count == 0);
        if (m.type() != object_method::native && !m.is_static() && !m.is_ctor() && tree && !child(*tree, 4) &&
            child(*tree, 3) && unvalidated && !def.ctor_info && !sh.packing && sh.distinct && !sh.inputs.empty() &&
            !sh.outputs.empty() && std::string_view(sh.outputs.back()) != "varargout") {
            std::vector<std::string> inputs(sh.inputs.begin() + 1, sh.inputs.end());
            auto f = make_scalar_function(*child(*tree, 3), inputs, sh.outputs[0], sh.inputs[0]);
            if (f && f->calls.empty()) {
                sh.in_place = std::move(f);
                // No name of a body is empty.
                inputs.insert(inputs.begin(), std::string());
                sh.in_place_with_object = make_scalar_function(*child(*tree, 3), inputs, sh.outputs[0], sh.inputs[0]);
            }
        }
    }
    return sh.in_place;
}

// The body's obj.name reads bound to the elements they read, as each read finds its property in
// the body of method `m` (a method of the name would be called instead): a plain stored property
// (no get method, neither Dependent nor Constant) that the method's class may read, of a scalar
// object, holding a real double scalar. False, `lasting` cleared when only the value does not fit.
bool bind_properties(bound_function& bound, const za_obj& object, const object_meta& meta, const object_method& m,
                     bool& lasting) {
    const auto& reads = bound.f->properties;
    if (reads.empty()) return true;
    const int ctx = m.classid();
    bound.properties.resize(reads.size());
    for (std::size_t i = 0; i < reads.size(); ++i) {
        ast* site = reads[i];
        const std::string& name = static_cast<symref*>(site)->name;
        if (site_method_from(site, ctx, meta, name, true)) return false;
        auto p = site_property(site, meta, name);
        if (!p || !access_allowed_from(ctx, p->classid(), p->get_access()) || p->constant() || p->getter() ||
            p->dependent())
            return false;
        const za_obj* v = nullptr;
        if (object.type() == ZA_HANDLE) {
            const auto& h = object.payload<handle>();
            // A value the object stores (one made for the read alone is gone after it).
            if (h.size() == 1)
                if (auto slot = h.get_property(name, 0); slot.use_count() > 1) v = slot.get();
        } else {
            const auto* table = object.payload<zelv::object>().get_property(name, *p);
            if (table && table->size() == 1) v = table->data()[0].get();
        }
        if (!v || v->type() != ZA_DOUBLE || v->payload<matrix<double>>().size() != 1) {
            lasting = false;
            return false;
        }
        bound.properties[i] = const_cast<za_obj*>(v)->payload<matrix<double>>().data();
    }
    return true;
}

namespace {

// The part of the checks both call forms share once their own passed; dot for obj.name(...),
// whose inputs leave out obj.
std::unique_ptr<bound_function> bind_method_in_place(pcdata& frame, const za_obj& object, const std::string& name,
                                                     ast* site, std::size_t inputs, bool dot, bool& lasting) {
    auto meta = class_meta_of_value(object);
    if (!meta) return nullptr;
    auto m = site_method(site, frame, *meta, name, dot);
    if (!m || !access_allowed(frame, m->classid(), m->access())) return nullptr;
    lasting = true;
    if (m->type() == object_method::native || m->is_static() || m->is_ctor()) return nullptr;
    auto def = std::static_pointer_cast<pcdata>(m->pcd());
    if (!def || !def->tree) return nullptr;
    const std::shared_ptr<method_shape> shape = method_shape_of(m, def);
    method_shape& sh = *shape;
    if (!method_in_place_of(*m, *def, sh)) return nullptr;
    const auto& f = dot ? sh.in_place : sh.in_place_with_object;
    if (!f || sh.inputs.size() != (dot ? inputs + 1 : inputs)) return nullptr;
    auto bound = std::make_unique<bound_function>();
    bound->f = f;
    if (!bind_properties(*bound, object, *meta, *m, lasting)) return nullptr;
    return bound;
}

// A call the in-place form may take at all: within the depth limit, on a live object, not its
// delete or isvalid.
bool may_run_in_place(const pcdata& frame, const za_obj& object, const std::string& name) {
    return frame.depth + 1 <= max_call_depth && is_object_value(object) && !handle_deleted(object) &&
           std::string_view(name) != "delete" && std::string_view(name) != "isvalid";
}

}  // namespace

// What obj.name(...) with `inputs` double scalars runs in place: a method of the form above. Every
// check of the general call that could fail is made here, the method found as that call finds it.
std::unique_ptr<bound_function> method_in_place(pcdata& frame, const za_obj& object, const std::string& name,
                                                ast* site, std::size_t inputs, bool& lasting) {
    lasting = false;
    if (!may_run_in_place(frame, object, name)) return nullptr;
    return bind_method_in_place(frame, object, name, site, inputs, true, lasting);
}

// What name(obj, ...) with `inputs` arguments, the others double scalars, runs in place: as above,
// when the general call asks obj's class first (no variable of the name in the frame; a site that
// reached a method before) and that class answers with a method of that form.
std::unique_ptr<bound_function> call_method_in_place(pcdata& frame, const za_obj& object, const std::string& name,
                                                     ast* site, std::size_t inputs, bool& lasting) {
    lasting = false;
    if (!may_run_in_place(frame, object, name) || !reached_method(*site) || !frame.is_valid() || !frame.symbols ||
        frame.symbols->contains(name))
        return nullptr;
    return bind_method_in_place(frame, object, name, site, inputs, false, lasting);
}

// The values of the outputs after the body ran: at least one (void when the method set none).
value_ptr method_results(pcdata& caller, pcdata& frame, const std::shared_ptr<ast>& at, const object_method& method,
                         const std::vector<std::string>& outputs, int nargout, output_values& results) {
    results.clear();
    const std::size_t wanted = std::max<std::size_t>(static_cast<std::size_t>(nargout), 1);
    for (std::size_t i = 0; i < std::min(wanted, outputs.size()); ++i) {
        auto it = frame.symbols->find(outputs[i]);
        value_ptr v = it != frame.symbols->end() && it->second->type == sym_variable && it->second->value
                          ? it->second->value
                          : nullptr;
        if (!v || is_void(*v)) {
            if (static_cast<int>(i) >= nargout) break;
            return report_error(caller, at,
                                format_message(kernel_gettext("输出参数 '%1$s' 在函数 '%2$s' 执行中没有被赋值。"),
                                               outputs[i].c_str(), method.name().c_str()));
        }
        results.push_back(v);
    }
    if (results.empty()) results.push_back(make_void_value());
    return nullptr;
}

// The body's run in a frame bound already: its error, or a plain error value for exit.
value_ptr run_method_body(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& tree) {
    if (const auto& body = child(*tree, 3)) {
        current_pcdata_guard current(&frame);
        // A body of one statement is that statement, not a list.
        if (assignment_kind(*body) && normal_node_evaluation() && run_scalar_assignment(s, frame, *body))
            return nullptr;
        value_ptr r = run_statement(s, frame, body);
        if (is_error(*r)) return r;
        // exit inside a method ends the call with nothing delivered.
        if (static_cast<int>(r->type()) == ZA_EXIT) return make_error_value();
    }
    return nullptr;
}

// A constructor's call: its output is bound to the new object on entry.
value_ptr constructor_body_error(yy::scanner& s, pcdata& caller, const std::shared_ptr<ast>& at,
                                 const std::shared_ptr<object_method>& method, const std::shared_ptr<pcdata>& def,
                                 input_values& args, int nargout, const value_ptr& self, output_values& results) {
    const std::shared_ptr<ast> tree = def->tree;
    const auto inputs = list_names(child(*tree, 2));
    const auto outputs = list_names(child(*tree, 0));
    pcdata frame;
    frame_release release{frame};
    frame.name = def->name;
    frame.function_name = def->function_name;
    frame.tree = tree;
    frame.caller = &caller;
    frame.depth = caller.depth + 1;
    frame.is_function = true;
    frame.local_functions = def->local_functions;
    frame.method = method;
    frame.output_names = std::make_shared<std::vector<std::string>>(outputs);
    frame.input_names = std::make_shared<std::vector<std::string>>(inputs);
    if (args.size() > inputs.size() && (inputs.empty() || inputs.back() != "varargin"))
        return report_error(caller, at, format_message(kernel_gettext("错误使用 %s\n输入参数过多。"), method->name().c_str()));
    if (static_cast<std::size_t>(nargout) > outputs.size())
        return report_error(caller, at, format_message(kernel_gettext("错误使用 %s\n输出参数过多。"), method->name().c_str()));
    // A trailing varargin collects the inputs from its position on into a row cell.
    const bool packing = !inputs.empty() && inputs.back() == "varargin";
    const std::size_t fixed = packing ? inputs.size() - 1 : inputs.size();
    for (std::size_t i = 0; i < std::min(args.size(), fixed); ++i)
        bind_variable(frame, inputs[i], std::make_shared<za_obj>(*args[i]));
    if (packing) {
        const long extra = args.size() > fixed ? static_cast<long>(args.size() - fixed) : 0;
        auto cell = new cell_array(extra > 0 ? 1 : 0, extra);
        for (long j = 0; j < extra; ++j)
            cell->data().data()[j] = std::make_shared<za_obj>(*args[fixed + static_cast<std::size_t>(j)]);
        bind_variable(frame, "varargin", std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cell));
    }
    if (!outputs.empty()) bind_variable(frame, outputs.front(), self);
    bind_variable(frame, "nargin", std::make_shared<za_obj>(static_cast<int>(args.size())));
    bind_variable(frame, "nargout", std::make_shared<za_obj>(nargout));
    frame.validators = def->validators;
    if (frame.validators)
        if (value_ptr error = validators_error(s, frame, static_cast<int>(args.size()))) return error;
    if (value_ptr error = run_method_body(s, frame, tree)) return error;
    return method_results(caller, frame, at, *method, outputs, nargout, results);
}

}  // namespace

value_ptr method_body_error(yy::scanner& s, pcdata& caller, const std::shared_ptr<ast>& at,
                            const std::shared_ptr<object_method>& method, input_values& args, int nargout,
                            const value_ptr& self, output_values& results) {
    auto def = std::static_pointer_cast<pcdata>(method->pcd());
    if (!def || !def->tree)
        return report_error(caller, at, format_message(kernel_gettext("方法 '%s' 没有定义执行内容。"), method->name().c_str()));
    if (caller.depth + 1 > max_call_depth)
        return report_error(caller, at, format_message(kernel_gettext("递归调用的深度超过了上限 %d。"), max_call_depth));
    if (self) return constructor_body_error(s, caller, at, method, def, args, nargout, self, results);
    // Held for the whole call: a redefined method makes a new shape, never changes this one.
    const std::shared_ptr<method_shape> shape = method_shape_of(method, def);
    method_shape& sh = *shape;
    // A body of double scalar arithmetic on double scalars after obj runs without a frame, its
    // property reads bound to the object obj is (once the arguments are known to fit).
    if (nargout <= 1 && (sh.in_place || !sh.in_place_checked) && normal_node_evaluation())
        if (const auto& f = method_in_place_of(*method, *def, sh)) {
            double result = 0;
            bool ran = false;
            if (f->properties.empty()) {
                ran = run_in_place(*f, sh.inputs.size() - 1, args, result, 1);
            } else if (args.size() == sh.inputs.size() && args[0] && is_object_value(*args[0]) &&
                       std::all_of(args.begin() + 1, args.end(), [](const input_values::value_type& a) {
                           return a && a->type() == ZA_DOUBLE && a->payload<matrix<double>>().size() == 1;
                       }) &&
                       !handle_deleted(*args[0])) {
                bound_function bound;
                bound.f = f;
                bool lasting = false;
                auto meta = class_meta_of_value(*args[0]);
                if (meta && bind_properties(bound, *args[0], *meta, *method, lasting))
                    ran = run_in_place(bound, sh.inputs.size() - 1, args, result, 1);
            }
            if (ran) {
                results = call_frames::single_output(spare_double(result));
                return nullptr;
            }
        }
    call_frames::kept_frame kept(sh.frames, sh.model, sh.entry_names, sh.distinct, call_frames::source_round());
    pcdata& frame = kept.get();
    frame.caller = &caller;
    frame.depth = caller.depth + 1;
    if (args.size() > sh.inputs.size() && !sh.packing)
        return report_error(caller, at, format_message(kernel_gettext("错误使用 %s\n输入参数过多。"), method->name().c_str()));
    if (static_cast<std::size_t>(nargout) > sh.outputs.size())
        return report_error(caller, at, format_message(kernel_gettext("错误使用 %s\n输出参数过多。"), method->name().c_str()));
    // A trailing varargin collects the inputs from its position on into a row cell.
    const std::size_t fixed = sh.packing ? sh.inputs.size() - 1 : sh.inputs.size();
    for (std::size_t i = 0; i < std::min(args.size(), fixed); ++i) kept.bind_argument(i, args[i], false);
    if (sh.packing) {
        const long extra = args.size() > fixed ? static_cast<long>(args.size() - fixed) : 0;
        auto cell = new cell_array(extra > 0 ? 1 : 0, extra);
        for (long j = 0; j < extra; ++j)
            cell->data().data()[j] = std::make_shared<za_obj>(*args[fixed + static_cast<std::size_t>(j)]);
        kept.bind_entry(fixed, std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cell));
    }
    kept.bind_count(sh.inputs.size(), static_cast<int>(args.size()));
    kept.bind_count(sh.inputs.size() + 1, nargout);
    kept.drop_unbound();
    frame.validators = def->validators;
    if (frame.validators)
        if (value_ptr error = validators_error(s, frame, static_cast<int>(args.size()))) return error;
    if (value_ptr error = run_method_body(s, frame, sh.model->tree)) return error;
    return method_results(caller, frame, at, *method, sh.outputs, nargout, results);
}

void install_class_support() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& hooks = evaluator_hooks();
    hooks.construct_class = &construct_class;
    hooks.object_operator = &object_operator;
    hooks.object_call = &object_call;
    hooks.reached_method = &reached_method;
    hooks.object_index = &object_index;
    set_method_in_place(&method_in_place);
    set_call_method_in_place(&call_method_in_place);
    hooks.member_get = &eval_member_get;
    hooks.member_set = &eval_member_set;
    hooks.object_member_get = &object_member_value;
    hooks.object_member_set = &set_object_property;
    set_class_invalidator([] { class_meta_registry().invalidate_all(); });
    define_handle_base_class();
}

}  // namespace zelv
