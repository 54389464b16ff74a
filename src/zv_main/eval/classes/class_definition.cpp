// Definition of a class from its class file: attributes, superclasses, property blocks with
// their defaults, method blocks with constructors and property accessors. A class is defined
// again only when its file changed on disk.

#include "eval/classes/class_support.hpp"
#include "eval/nodes/arguments_block.hpp"
#include "eval/workspace.hpp"
#include "parse/ast_builders.hpp"

#include <zelvara/zv_ast_base/text_node.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/object_member.hpp>
#include <zelvara/zv_main/flow_nodes.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_main/mfile.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

namespace zelv {

namespace {

// Gives a plain name as it is and a dotted one joined, as in get.Width. A missing node gives an
// empty text, which define_methods then rejects as a method name.
std::string member_text(const std::shared_ptr<ast>& n) {
    if (!n) return {};
    if (n->kind == node_name) return static_cast<symref*>(n.get())->name;
    return ast_dotted_name(n);
}

// Qualified names of the classes whose definition is in progress. A superclass found in here would
// have to be finished before itself, which is how define_class_body detects circular inheritance.
std::set<std::string>& under_definition() {
    static std::set<std::string> names;
    return names;
}

// What is remembered of a class file between uses. class_meta_of_file compares the stamp with the
// file on disk to decide whether meta can be used again.
struct file_state {
    std::filesystem::file_time_type stamp;
    std::shared_ptr<object_meta> meta;
    // Keeps the parsed bodies (method trees) alive while the class is registered.
    std::vector<std::shared_ptr<pcdata>> bodies;
};

// Keyed by file path. A std::map keeps references to its entries valid while others are inserted,
// which matters because class_meta_of_file holds one while superclasses add their own entries.
std::map<std::string, file_state>& file_states() {
    static std::map<std::string, file_state> states;
    return states;
}

// A file whose time cannot be read gives the default stamp rather than an exception.
std::filesystem::file_time_type stamp_of(const std::string& path) {
    std::error_code ec;
    auto t = std::filesystem::last_write_time(path, ec);
    return ec ? std::filesystem::file_time_type{} : t;
}

// Thrown with a message reported at `node` by the definition's caller, or without one carrying
// the error value of a failure reported already.
struct definition_error {
    // A null node means no place is known in the class file; the error is then reported at the
    // place where the class was asked for.
    std::shared_ptr<ast> node;
    std::string text;
    value_ptr reported = nullptr;
};

// Being noreturn, it lets functions such as access_attribute end in a fail without a return after
// it.
[[noreturn]] void fail(const std::shared_ptr<ast>& node, const std::string& text) { throw definition_error{node, text}; }

// A failure arrives in one of two forms. An exception has not been reported yet, so it is thrown
// on with its text and the expression's node; an error value has been, so it is carried along
// without text and is not reported twice.
value_ptr eval_in(yy::scanner& s, pcdata& body, const std::shared_ptr<ast>& expr) {
    value_ptr v;
    try {
        v = run_statement(s, body, expr);
    } catch (const std::exception& e) {
        fail(expr, zelv::internal::error_text(e));
    }
    if (is_error(*v)) throw definition_error{nullptr, {}, v};
    return v;
}

// A bare name or quoted text as written; other forms match nothing.
std::string attribute_word(const std::shared_ptr<ast>& value) {
    if (!value) return {};
    if (value->kind == node_name) return static_cast<symref*>(value.get())->name;
    if (value->kind == node_char_mat) return static_cast<textNode*>(value.get())->text;
    return {};
}

// An attribute without a value means true, so Hidden equals Hidden = true. Only the bare names
// true and false are accepted; quoted text leaves word empty and fails.
bool logical_attribute(const std::shared_ptr<ast>& attr, const std::string& name) {
    const auto& value = child(*attr, 1);
    if (!value) return true;
    const std::string word = value->kind == node_name ? static_cast<symref*>(value.get())->name : std::string();
    if (word == "true") return true;
    if (word == "false") return false;
    fail(value, format_message(kernel_gettext("%s 特性值只能为 true 或 false。"), name.c_str()));
}

// Unlike a logical attribute, an access attribute has no default meaning and must be given a
// value. The level may be written bare or quoted, since attribute_word reads both.
access_level access_attribute(const std::shared_ptr<ast>& attr) {
    const auto& value = child(*attr, 1);
    if (!value) fail(attr, format_message(kernel_gettext("%s 特性值不能为空。"), "Access"));
    const std::string word = attribute_word(value);
    if (word == "public") return public_access;
    if (word == "protected") return protected_access;
    if (word == "private") return private_access;
    fail(value, kernel_gettext("Access 特性值只能为 public、protected 或 private。"));
}

template <class F>
void for_each_attribute(const std::shared_ptr<ast>& list, F&& f) {
    if (!list) return;
    for (const auto& a : list->children)
        if (a && a->kind == node_attributes) f(member_text(child(*a, 0)), a);
}

// The values that hold when a block sets nothing: public access and every flag false. any records
// that some attribute was written at all, even as Hidden = false, because get and set methods may
// not stand in such a block.
struct block_attributes {
    access_level get = public_access, set = public_access;
    bool constant = false, dependent = false, hidden = false, abstract = false, is_static = false, sealed = false;
    bool any = false;
};

// Reads the attributes of a property block or, with methods set, of a method block. The two share
// Access, Hidden and Abstract; a name that belongs only to the other kind falls through to the
// error at the end.
block_attributes read_attributes(const std::shared_ptr<ast>& list, bool methods) {
    block_attributes b;
    std::set<std::string> seen;
    bool access = false, get_or_set = false, constant = false, dependent = false;
    for_each_attribute(list, [&](const std::string& name, const std::shared_ptr<ast>& a) {
        b.any = true;
        if (!seen.insert(name).second)
            fail(child(*a, 0), format_message(kernel_gettext(methods ? "方法特性 '%s' 只能设置一次。" : "属性特性 '%s' 只能设置一次。"),
                                              name.c_str()));
        const bool is_get_or_set = !methods && (name == "GetAccess" || name == "SetAccess");
        // Access cannot be mixed with GetAccess or SetAccess, in whichever order they come: each
        // side looks at whether the other has been seen. In a method block GetAccess and SetAccess
        // do not count here and are refused as unsupported below.
        if ((name == "Access" && get_or_set) || (is_get_or_set && access))
            fail(child(*a, 1) ? child(*a, 1) : a, kernel_gettext("存在 GetAccess 或 SetAccess 时，不能使用 Access 特性设置访问权限。"));
        if (!methods && ((name == "Dependent" && constant) || (name == "Constant" && dependent)))
            fail(a, kernel_gettext("不支持为同一属性同时指定 Constant 和 Dependent 特性。"));
        if (name == "Access") {
            // Access sets both directions at once, while GetAccess and SetAccess change one and
            // leave the other public unless it is set too.
            b.get = b.set = access_attribute(a);
            access = true;
        } else if (name == "GetAccess" && !methods) {
            b.get = access_attribute(a);
            get_or_set = true;
        } else if (name == "SetAccess" && !methods) {
            b.set = access_attribute(a);
            get_or_set = true;
        } else if (name == "Constant" && !methods) {
            b.constant = logical_attribute(a, name);
            // Keeps the value rather than the mere mention, so Constant = false followed by
            // Dependent is accepted.
            constant = b.constant;
        } else if (name == "Dependent" && !methods) {
            b.dependent = logical_attribute(a, name);
            dependent = b.dependent;
        } else if (name == "Hidden") b.hidden = logical_attribute(a, name);
        else if (name == "Abstract") b.abstract = logical_attribute(a, name);
        else if (name == "Static" && methods) b.is_static = logical_attribute(a, name);
        else if (name == "Sealed" && methods) b.sealed = logical_attribute(a, name);
        else
            fail(child(*a, 0), format_message(kernel_gettext(methods ? "方法特性 '%s' 非法或暂未支持。" : "属性特性 '%s' 非法或暂未支持。"),
                                              name.c_str()));
    });
    return b;
}

// The block's attributes are read once and applied to each property in it. Bad attributes are
// therefore reported even when the block holds no properties.
void define_properties(yy::scanner& s, pcdata& body, object_meta& meta, const std::shared_ptr<ast>& block) {
    const block_attributes b = read_attributes(child(*block, 0), false);
    const auto& items = child(*block, 1);
    if (!items) return;
    for (const auto& item : items->children) {
        if (!item || item->kind != node_property_item) continue;
        auto p = std::make_shared<object_property>(member_text(child(*item, 0)), meta.classid());
        p->get_access(b.get);
        p->set_access(b.set);
        p->constant(b.constant);
        p->dependent(b.dependent);
        p->hidden(b.hidden);
        p->abstract(b.abstract);
        std::string reason;
        std::shared_ptr<ast> at;
        // On failure the declaration reader supplies both the reason and the node to report it at.
        if (!read_property_declaration(*p, item, reason, at)) fail(at, reason);
        // Defaults are computed once the class is registered: a default may name the class.
        if (const auto& expr = child(*item, 4)) p->default_value_ast(expr);
        if (!meta.define_property(p, reason)) fail(item, reason);
    }
}

// Matches obj@Base only where obj is self, the name of the constructor's first output.
bool is_superclass_head(const std::shared_ptr<ast>& n, const std::string& self) {
    return n && n->kind == node_superclass_call && member_text(child(*n, 0)) == self;
}

// The call node of obj@Base(...) standing as a statement, and its output list.
std::shared_ptr<ast> superclass_call_statement(const std::shared_ptr<ast>& st, const std::string& self,
                                               std::shared_ptr<ast>& outputs) {
    if (!st) return nullptr;
    if (st->kind == node_multiple_func && is_superclass_head(child(*st, 1), self)) {
        outputs = child(*st, 0);
        return st;
    }
    return nullptr;
}

template <class Pred>
bool contains_node(const std::shared_ptr<ast>& root, Pred&& pred) {
    // The vector serves as the queue of a breadth-first search. It is walked by index because
    // push_back may move its storage, which would invalidate iterators.
    std::vector<std::shared_ptr<ast>> queue{root};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (!queue[i]) continue;
        if (pred(queue[i])) return true;
        for (const auto& c : queue[i]->children) queue.push_back(c);
    }
    return false;
}

// The direct superclasses whose constructors the constructor calls itself (obj@Base(...)), with
// the rules for where such a call may stand.
void record_superclass_calls(const object_meta& meta, const std::string& self, const std::shared_ptr<ast>& body,
                             pcdata::ctor& info) {
    // Without superclasses there is nothing to record, and the rules below are not applied.
    if (!body || meta.superclasses().empty()) return;
    std::vector<std::shared_ptr<ast>> statements;
    // A body is either a list of statements or a single statement standing alone; both are turned
    // into a vector.
    if (body->kind == node_list || body->kind == node_runlist || body->kind == node_cmdlist) statements = body->children;
    else statements.push_back(body);
    bool returned = false;
    for (const auto& st : statements) {
        if (!st) continue;
        // Stays true once set. A return anywhere inside an earlier statement counts, even within a
        // condition, since the superclass call after it might then be skipped.
        if (!returned) returned = contains_node(st, [](const std::shared_ptr<ast>& n) { return n->kind == node_return; });
        std::shared_ptr<ast> outputs;
        auto call = superclass_call_statement(st, self, outputs);
        if (!call) {
            // The statement is not itself a superclass call, so one found deeper inside it stands
            // in a condition, a loop or a larger expression, which is refused.
            if (contains_node(st, [&](const std::shared_ptr<ast>& n) { return is_superclass_head(n, self); }))
                fail(st, kernel_gettext("超类构造函数调用不能处于条件、循环、开关等语句，也不能作为另一表达式的一部分。"));
            continue;
        }
        // A call without targets is accepted; with targets, the first must be the object under
        // construction.
        if (outputs && count_asgn_targets(outputs) > 0 && lhs_target_name(outputs, 0) != self)
            fail(st, kernel_gettext("超类构造函数的返回值必须赋值给子类构造函数的第一个输出形参。"));
        // In the call node, child 1 is the obj@Base head, and child 1 of that head is the
        // superclass name.
        const std::string super_name = member_text(child(*child(*call, 1), 1));
        std::shared_ptr<object_meta> super;
        // Superclasses are held weakly, so each is locked before its full name is compared. Only
        // direct superclasses are searched, which makes a call to a grandparent's constructor an
        // error.
        for (const auto& entry : meta.superclasses())
            if (auto m = entry.second.lock(); m && m->fullname() == super_name) {
                super = m;
                break;
            }
        if (!super)
            fail(st, format_message(kernel_gettext("'%s' 不是有效的超类。子类仅能调用直接超类的构造函数。"), super_name.c_str()));
        if (returned) fail(st, kernel_gettext("不支持在 return 语句后调用超类构造函数。"));
        if (std::find(info.values.begin(), info.values.end(), super->classid()) != info.values.end())
            fail(st, kernel_gettext("超类构造函数只能调用一次。"));
        // The ids are stored in the order of the calls in the constructor.
        info.values.push_back(super->classid());
    }
}

// A get or set method waiting to be joined to its property. It cannot be attached at once, because
// the methods block may stand before the block that declares the property.
struct accessor {
    std::string property;
    bool is_get;
    std::shared_ptr<object_method> method;
    std::shared_ptr<ast> node;
};

// Turns each function of a methods block into a method with a body of its own. Accessors are set
// aside in accessors, a constructor gets extra information, and the rest are defined directly. The
// class's superclasses must be set already: the constructor rules and the rule for set methods
// read them.
void define_methods(pcdata& class_body, yy::scanner& s, object_meta& meta, const std::shared_ptr<ast>& block,
                    std::vector<accessor>& accessors) {
    const block_attributes b = read_attributes(child(*block, 0), true);
    const auto& items = child(*block, 1);
    if (!items) return;
    for (const auto& fn : items->children) {
        if (!fn) continue;
        const std::string name = member_text(child(*fn, 1));
        // A full method has a body; a bare declaration does not. The two checks below tie this to
        // Abstract: abstract methods must be declarations and all others must be full.
        const bool full = fn->kind == node_mfile_func && !static_cast<mFileFunc&>(*fn).declaration_only;
        if (full && b.abstract) fail(fn, kernel_gettext("抽象方法不能定义执行内容。"));
        if (!full && !b.abstract) fail(fn, kernel_gettext("暂不支持使用方法声明定义非抽象方法。"));
        if (name.empty()) fail(fn, kernel_gettext("方法名非法。"));
        if (name == "ans") fail(fn, kernel_gettext("不支持 'ans' 作为方法名。"));

        auto body = std::make_shared<pcdata>();
        body->name = class_body.name;
        body->function_name = name;
        body->class_id = meta.classid();
        body->tree = fn;
        body->is_function = true;
        // Methods share the class file's local functions, so each of them can call the same
        // helpers.
        body->local_functions = class_body.local_functions;
        auto m = std::make_shared<object_method>(name, body, meta.classid());
        body->method = m;
        // Only a full method can have argument blocks to compile. An error from them is a value
        // already reported, so it is passed on without text.
        if (full)
            if (value_ptr error = compile_arguments_blocks(s, class_body.caller ? *class_body.caller : class_body, *body))
                throw definition_error{nullptr, {}, error};
        m->access(b.get);
        m->hidden(b.hidden);
        m->is_static(b.is_static);
        m->abstract(b.abstract);
        m->sealed(b.sealed);

        const auto dot = name.find('.');
        if (dot != std::string::npos) {
            // Splits at the first dot: get.Width gives kind "get" and property "Width". A second
            // dot, as in get.a.b, or any other word before the dot is refused.
            const std::string kind = name.substr(0, dot), prop = name.substr(dot + 1);
            if ((kind != "get" && kind != "set") || prop.find('.') != std::string::npos)
                fail(fn, kernel_gettext("请使用 get.PropName 或 set.PropName 定义属性的 get 或 set 方法。"));
            if (b.any) fail(fn, kernel_gettext("get 或 set 方法必须在不带特性的 methods 块中定义。"));
            const int nin = count_asgn_targets(child(*fn, 2)), nout = count_asgn_targets(child(*fn, 0));
            if (kind == "get" && nin != 1) fail(fn, kernel_gettext("属性的 get 方法必须恰好有一个输入参数。"));
            if (kind == "get" && nout != 1) fail(fn, kernel_gettext("属性的 get 方法必须恰好有一个输出参数。"));
            if (kind == "set" && nin != 2) fail(fn, kernel_gettext("属性的 set 方法必须恰好有两个输入参数。"));
            // A value class needs the changed object back from its set method, so exactly one
            // output is required. A handle class is exempt, so its set method may return nothing.
            if (kind == "set" && nout != 1 && !meta.handle_type())
                fail(fn, kernel_gettext("属性的 set 方法必须返回修改的对象。"));
            for (const auto& a : accessors)
                if (a.property == prop && a.is_get == (kind == "get"))
                    fail(fn, kernel_gettext("不能重复定义属性的 get 或 set 方法。"));
            accessors.push_back({prop, kind == "get", m, fn});
            // Accessors are not entered in the method table; they are reached through their
            // property only.
            continue;
        }
        // A method named like the class is its constructor. It needs at least one output because
        // that output is the object, and its name is what record_superclass_calls looks for in
        // obj@Base calls.
        if (name == meta.classname()) {
            if (count_asgn_targets(child(*fn, 0)) < 1) fail(fn, kernel_gettext("构造函数的输出形参个数至少要为 1。"));
            body->ctor_info = std::make_shared<pcdata::ctor>();
            body->ctor_info->class_id = meta.classid();
            body->ctor_info->class_name = name;
            record_superclass_calls(meta, lhs_target_name(child(*fn, 0), 0), child(*fn, 3), *body->ctor_info);
        }
        std::string reason;
        if (!meta.define_method(m, reason)) fail(fn, reason);
    }
}

std::shared_ptr<object_meta> define_class_body(yy::scanner& s, pcdata& frame, const std::shared_ptr<symbol>& sym,
                                               file_state& state, std::vector<std::shared_ptr<pcdata>>& bodies);

// Errors at a node of the class file are reported there, with the caller's location below.
std::shared_ptr<object_meta> define_class(yy::scanner& s, pcdata& frame, const std::shared_ptr<symbol>& sym,
                                          file_state& state) {
    // Filled by define_class_body and kept out here, so that the class body is still available
    // after a throw and the error can be reported inside the class file.
    std::vector<std::shared_ptr<pcdata>> bodies;
    try {
        return define_class_body(s, frame, sym, state, bodies);
    } catch (const definition_error& e) {
        // Errors reported already, and those without a node in the class file, go on unchanged to
        // class_meta_of_file, which finishes the report.
        if (!e.node || e.text.empty() || bodies.empty()) throw;
        throw definition_error{nullptr, {}, report_error(*bodies.front(), e.node, e.text)};
    }
}

// Works in a fixed order: parse, class attributes, superclasses, property and method blocks,
// accessors, registration, then default values. Until registration a failure leaves any earlier
// definition in the registry as it was.
std::shared_ptr<object_meta> define_class_body(yy::scanner& s, pcdata& frame, const std::shared_ptr<symbol>& sym,
                                               file_state& state, std::vector<std::shared_ptr<pcdata>>& bodies) {
    std::string error;
    bodies = mfile::parse_classdef_file(sym->file, error);
    if (bodies.empty()) throw definition_error{nullptr, error};
    pcdata& class_body = *bodies.front();
    const auto& tree = class_body.tree;
    if (!tree || tree->kind != node_class) throw definition_error{nullptr, kernel_gettext("类定义文件中没有 classdef 语句块。")};
    if (!class_body.symbols) class_body.symbols = std::make_shared<symbol_table>();
    class_body.caller = &frame;
    class_body.depth = frame.depth + 1;
    // Makes the class body the current frame for the duration of the definition; the guard ends on
    // return and on a throw alike.
    current_pcdata_guard current(&class_body);

    const auto& head = child(*tree, 0);
    const std::string name = member_text(child(*head, 0));
    const std::string stem = std::filesystem::path(sym->file).stem().string();
    if (name != stem) fail(child(*head, 0), kernel_gettext("类名和文件名必须匹配。"));

    // Marks the class as being defined for as long as this function runs. The destructor removes
    // the mark on a throw too; a leftover mark would make later subclasses fail as circular.
    struct definition_mark {
        std::string name;
        explicit definition_mark(std::string n) : name(std::move(n)) { under_definition().insert(name); }
        ~definition_mark() { under_definition().erase(name); }
    } mark(class_file_qualified_name(sym->file));
    auto meta = std::make_shared<object_meta>(class_meta_registry().next_class_id(), name);
    const std::string full_name = class_file_qualified_name(sym->file);
    meta->fullname(full_name);
    class_body.class_id = meta->classid();
    std::set<std::string> seen;
    for_each_attribute(child(*head, 1), [&](const std::string& attr, const std::shared_ptr<ast>& a) {
        if (!seen.insert(attr).second)
            fail(child(*a, 0), format_message(kernel_gettext("类特性 '%s' 只能设置一次。"), attr.c_str()));
        if (attr == "Abstract") meta->abstract(logical_attribute(a, attr));
        else if (attr == "Sealed") meta->sealed(logical_attribute(a, attr));
        else if (attr == "Hidden") meta->hidden(logical_attribute(a, attr));
        else fail(child(*a, 0), format_message(kernel_gettext("类特性 '%s' 非法或暂未支持。"), attr.c_str()));
    });
    // Tested after all attributes are read, so the order in which the two are written does not
    // matter.
    if (meta->abstract() && meta->sealed())
        fail(child(*head, 1), kernel_gettext("类特性 Abstract 和 Sealed 不能同时为 true。"));

    // Superclasses come before the member blocks because define_methods depends on them:
    // handle_type decides what a set method must return, and the list decides which superclass
    // constructors may be called.
    std::vector<std::shared_ptr<object_meta>> supers;
    if (const auto& list = child(*tree, 1)) {
        for (const auto& sc : list->children) {
            const std::string super_name = member_text(sc);
            std::shared_ptr<object_meta> super = class_meta_registry().find(super_name);
            // With A deriving from B and B from A, defining A marks A and starts on B; B then
            // finds A marked and fails here instead of recursing without end.
            if (under_definition().count(super_name))
                fail(list, format_message(kernel_gettext("定义类 '%1$s' 的超类 '%2$s' 时出错，可能存在循环继承。"),
                                          name.c_str(), super_name.c_str()));
            // Every superclass but handle is looked up again through its file, so a changed
            // superclass file is defined anew before it is used. handle is taken from the registry
            // alone.
            if (super_name != "handle") {
                auto super_sym = internal::lookup_symbol(frame, super_name, 255, false, true);
                super = nullptr;
                if (super_sym && super_sym->type == sym_class) {
                    value_ptr error;
                    super = class_meta_of_file(s, frame, super_sym, sc, error);
                    // The superclass's definition has reported why.
                    if (!super) throw definition_error{nullptr, {}, error};
                }
            }
            if (!super) fail(sc, format_message(kernel_gettext("无法获取类 '%s' 的定义，可能已从内存中清除。"), super_name.c_str()));
            if (super->sealed()) fail(sc, format_message(kernel_gettext("类 '%s' 为密封类，不能被继承。"), super_name.c_str()));
            // One handle superclass is enough to make the class a handle class.
            if (super->handle_type()) meta->handle_type(true);
            supers.push_back(super);
        }
        std::string reason;
        if (!meta->set_superclasses(supers, reason)) fail(list, reason);
    }

    std::vector<accessor> accessors;
    if (const auto& inner = child(*tree, 2)) {
        for (const auto& block : inner->children) {
            if (!block) continue;
            if (block->kind == node_properties) define_properties(s, class_body, *meta, block);
            else if (block->kind == node_methods) define_methods(class_body, s, *meta, block, accessors);
        }
    }
    // By now all blocks have been read, so an accessor finds its property wherever it was
    // declared. Only the class's own properties are searched; an accessor for an inherited one is
    // an error.
    for (const auto& a : accessors) {
        auto p = meta->lookup_self_property(a.property);
        if (!p) fail(a.node, format_message(kernel_gettext("类 '%1$s' 中属性 '%2$s' 未定义。"), name.c_str(), a.property.c_str()));
        if (a.is_get) p->getter(a.method);
        else p->setter(a.method);
    }

    // Holders of an earlier definition see the new one.
    if (auto old = class_meta_registry().find(full_name)) {
        *old = std::move(*meta);
        // The new object has been moved from, so the remaining steps must work on the one already
        // registered.
        meta = old;
    } else {
        class_meta_registry().add(meta);
    }
    meta->is_valid(true);
    state.bodies = bodies;
    // From here on the class is found by defaults that name it.
    state.meta = meta;
    // Together with state.meta and the registry entry, this lets a request for the class made
    // while its defaults are computed pass the test in class_meta_of_file, rather than start a
    // second definition.
    state.stamp = stamp_of(sym->file);
    // Set again because meta may now be the earlier object instead of the one created above.
    class_body.class_id = meta->classid();
    try {
        // Constants first (a constant read through the class name may have stored one already).
        for (const auto& [pname, p] : meta->property_data())
            if (p->constant() && !p->default_value()) {
                // Constants go through class_constant_default for its check of circular
                // references. A constant without a default expression passes null on to
                // checked_property_default.
                value_ptr v = p->default_value_ast() ? class_constant_default(s, class_body, *meta, *p) : nullptr;
                if (!v || !is_error(*v)) v = checked_property_default(s, class_body, *meta, *p, v);
                if (is_error(*v)) throw definition_error{nullptr, {}, v};
                p->default_value(v);
            }
        // Other defaults follow the constants, so their expressions can read finished constants of
        // the same class.
        for (const auto& [pname, p] : meta->property_data())
            if (!p->constant()) {
                value_ptr v;
                if (p->default_value_ast()) v = eval_in(s, class_body, std::static_pointer_cast<ast>(p->default_value_ast()));
                v = checked_property_default(s, class_body, *meta, *p, v);
                if (is_error(*v)) throw definition_error{nullptr, {}, v};
                p->default_value(v);
            }
    } catch (...) {
        // The class is registered by now, so holders may already see it; marking it invalid shows
        // them that its defaults are incomplete.
        meta->is_valid(false);
        throw;
    }
    return meta;
}

}  // namespace

// Evaluates the default expression of a constant property. A constant without one gives an empty
// 0-by-0 value. A failure of the expression comes back as an error value already reported, while a
// circular reference is thrown.
value_ptr class_constant_default(yy::scanner& s, pcdata& frame, const object_meta& meta, object_property& p) {
    const auto expr = std::static_pointer_cast<ast>(p.default_value_ast());
    if (!expr) return std::make_shared<za_obj>(static_cast<const double*>(nullptr), 0L, 0L);
    // The constants this thread is evaluating at the moment, as class and property name. If A.x is
    // defined by A.y and A.y by A.x, the second request for A.x finds its key here and throws
    // instead of recursing forever.
    thread_local std::set<std::string> evaluating;
    const std::string key = meta.fullname() + "." + p.name();
    if (evaluating.count(key))
        throw std::runtime_error(format_message(kernel_gettext("对类 %1$s 的常量属性 %2$s 进行求值时，检测到了循环依赖。"),
                                                meta.fullname().c_str(), p.name().c_str()));
    evaluating.insert(key);
    // Removes the key on every way out, including a throw. It is set up only after the test above,
    // so a refused request does not remove the key of the evaluation still running.
    struct release {
        const std::string& key;
        ~release() { evaluating.erase(key); }
    } guard{key};
    value_ptr v;
    try {
        v = run_statement(s, frame, expr);
    } catch (const std::exception& e) {
        return report_error(frame, expr, zelv::internal::error_text(e));
    }
    return v;
}

// Builds the package prefix from the folders that start with "+": lib/+geo/+shape/Box.m gives
// geo.shape.Box. Other folders add nothing, nor does one named just "+".
std::string class_file_qualified_name(const std::string& path) {
    const std::filesystem::path file(path);
    std::string name;
    for (const auto& part : file.parent_path()) {
        const std::string text = part.string();
        if (text.size() > 1 && text[0] == '+') name += text.substr(1) + ".";
    }
    return name + file.stem().string();
}

// Forgets all classes but handle. That one has no class file to be defined from again, and
// define_class_body takes it from the registry, so it is fetched before the clearing and put back
// after.
void clear_class_definitions() {
    file_states().clear();
    auto handle_meta = class_meta_registry().find("handle");
    class_meta_registry().clear();
    if (handle_meta) class_meta_registry().add(handle_meta);
}

// A function-local static is created on first use, so other static initialisers may call this
// safely in any order.
class_registry& class_meta_registry() {
    static class_registry registry;
    return registry;
}

// For callers that need only the class: a failure still gives null, and the error value is
// dropped.
std::shared_ptr<object_meta> class_meta_of_file(yy::scanner& s, pcdata& frame, const std::shared_ptr<symbol>& sym,
                                                const std::shared_ptr<ast>& where) {
    value_ptr error;
    return class_meta_of_file(s, frame, sym, where, error);
}

// Returns the class of a file, defining it only when the remembered definition no longer serves.
// On failure it returns null with error set, so callers test the pointer first.
std::shared_ptr<object_meta> class_meta_of_file(yy::scanner& s, pcdata& frame, const std::shared_ptr<symbol>& sym,
                                                const std::shared_ptr<ast>& where, value_ptr& error) {
    auto& state = file_states()[sym->file];
    // Read before the file is parsed. If the file changes during the definition, the stored stamp
    // is the older one, and the next request defines the class again.
    const auto stamp = stamp_of(sym->file);
    // The registry must also still hold this very object; a matching stamp alone is not enough
    // once the registry was cleared or the name went to another class.
    if (state.meta && state.stamp == stamp && class_meta_registry().find(state.meta->fullname()) == state.meta) {
        state.meta->is_valid(true);
        return state.meta;
    }
    try {
        state.meta.reset();
        state.meta = define_class(s, frame, sym, state);
        state.stamp = stamp;
        return state.meta;
    } catch (const definition_error& e) {
        // Drops the failed definition, so the next request tries again even if the file has not
        // changed.
        state.meta.reset();
        // A text still has to be reported, at its node or else where the class was requested.
        // Without a text the failure was reported earlier and its value is passed on, or a plain
        // error value if there is none.
        if (!e.text.empty()) error = report_error(frame, e.node ? e.node : where, e.text);
        else error = e.reported ? e.reported : make_error_value();
        return nullptr;
    }
}

}  // namespace zelv
