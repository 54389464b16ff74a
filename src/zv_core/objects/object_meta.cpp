// Class metadata: definition rules and name resolution over the superclass graph.
//
// Inherited resolution is recomputed on every call, but within one call each class is resolved
// once: a shared ancestor reached along several paths (diamonds, stacked diamonds) reuses the
// answer instead of walking its ancestors again, so the cost stays linear in the classes.
#include <zelvara/zv_core/object_meta.hpp>

#include <libintl.h>

#include <cstdio>
#include <deque>
#include <iostream>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "format_text.hpp"

namespace zelv {

namespace {

const char* tr(const char* id) { return dgettext("zelv_core", id); }

std::string reason_with(const char* id, const std::string& arg) { return internal::format_text(tr(id), arg.c_str()); }

using meta_ptr = std::shared_ptr<object_meta>;

}  // namespace

struct object_meta::walk {
    using prop_memo = std::unordered_map<const object_meta*, std::shared_ptr<object_property>>;
    using method_memo = std::unordered_map<const object_meta*, std::shared_ptr<object_method>>;
    using list_memo = std::unordered_map<const object_meta*, std::vector<std::string>>;

    template <class F> static void each_live_super(const object_meta& c, F&& f)
    {
        for (const auto& [name, weak] : c.rec_->superclasses)
            if (meta_ptr s = weak.lock()) f(*s);
    }

    static std::vector<std::shared_ptr<object_property>> property_candidates(const object_meta& c,
                                                                            const std::string& name, prop_memo& memo)
    {
        std::vector<std::shared_ptr<object_property>> out;
        if (!c.rec_->is_valid) return out;
        each_live_super(c, [&](const object_meta& s) {
            auto p = property(s, name, memo);
            if (p && !p->is_private()) out.push_back(std::move(p));
        });
        return out;
    }

    static std::shared_ptr<object_property> property(const object_meta& c, const std::string& name, prop_memo& memo)
    {
        if (auto it = memo.find(&c); it != memo.end()) return it->second;
        auto r = resolve_property(c, name, memo);
        memo.emplace(&c, r);
        return r;
    }

    static std::shared_ptr<object_property> resolve_property(const object_meta& c, const std::string& name,
                                                             prop_memo& memo)
    {
        if (auto it = c.rec_->property_data.find(name); it != c.rec_->property_data.end()) return it->second;
        auto cands = property_candidates(c, name, memo);
        std::shared_ptr<object_property> abstract_one, concrete;
        for (auto& p : cands) {
            if (p->abstract()) {
                if (!abstract_one) abstract_one = p;
            } else if (concrete == p) {
                continue;
            } else if (concrete) {
                return nullptr;
            } else {
                concrete = p;
            }
        }
        if (!concrete) return abstract_one;
        if (abstract_one && concrete->constant()) return nullptr;
        return concrete;
    }

    static std::vector<std::shared_ptr<object_method>> method_candidates(const object_meta& c,
                                                                        const std::string& name, method_memo& memo)
    {
        std::vector<std::shared_ptr<object_method>> out;
        if (!c.rec_->is_valid) return out;
        each_live_super(c, [&](const object_meta& s) {
            auto m = method(s, name, true, memo);
            if (m && m->access() != private_access) out.push_back(std::move(m));
        });
        return out;
    }

    // The memo holds exclude_ctor = true answers only, the form every inherited lookup uses.
    static std::shared_ptr<object_method> method(const object_meta& c, const std::string& name, bool exclude_ctor,
                                                 method_memo& memo)
    {
        if (!exclude_ctor) return resolve_method(c, name, false, memo);
        if (auto it = memo.find(&c); it != memo.end()) return it->second;
        auto r = resolve_method(c, name, true, memo);
        memo.emplace(&c, r);
        return r;
    }

    static std::shared_ptr<object_method> resolve_method(const object_meta& c, const std::string& name,
                                                         bool exclude_ctor, method_memo& memo)
    {
        if (!c.rec_->is_valid) return nullptr;
        if (exclude_ctor && name == c.rec_->classname) return nullptr;
        if (auto it = c.rec_->method_data.find(name); it != c.rec_->method_data.end()) return it->second;
        auto cands = method_candidates(c, name, memo);
        std::shared_ptr<object_method> sealed, abstract_one, concrete;
        for (auto& m : cands) {
            if (m->sealed()) {
                if (sealed == m) continue;
                if (sealed) return nullptr;
                sealed = m;
            } else if (m->abstract()) {
                if (!abstract_one) abstract_one = m;
            } else {
                if (concrete == m) continue;
                if (concrete) return nullptr;
                concrete = m;
            }
        }
        if (sealed) return sealed;
        if (concrete) return concrete;
        return abstract_one;
    }

    // Breadth-first; a class reached along several paths is examined once.
    template <class Match> static meta_ptr find_super(const object_meta& c, Match&& match)
    {
        std::deque<std::weak_ptr<object_meta>> queue;
        std::unordered_set<const object_meta*> seen;
        for (const auto& e : c.rec_->superclasses) queue.push_back(e.second);
        while (!queue.empty()) {
            meta_ptr s = queue.front().lock();
            queue.pop_front();
            if (!s || !seen.insert(s.get()).second) continue;
            if (match(*s)) return s;
            for (const auto& e : s->rec_->superclasses) queue.push_back(e.second);
        }
        return nullptr;
    }

    // Own names first, then each live superclass's inheritable names not yet given.
    template <class Own, class SelfHas>
    static std::vector<std::string> merged(const object_meta& c, Own own, SelfHas self_has, bool methods,
                                           list_memo& memo)
    {
        std::vector<std::string> out = own;
        std::unordered_set<std::string> seen;
        each_live_super(c, [&](const object_meta& s) {
            for (const auto& n : inheritable_all(s, methods, memo)) {
                if (!self_has(n) && !seen.count(n)) out.push_back(n);
                seen.insert(n);
            }
        });
        return out;
    }

    static const std::vector<std::string>& inheritable_all(const object_meta& c, bool methods, list_memo& memo)
    {
        if (auto it = memo.find(&c); it != memo.end()) return it->second;
        std::vector<std::string> r;
        if (methods)
            r = merged(c, c.inheritable_methods(), [&](const std::string& n) { return bool(c.lookup_self_method(n, false)); },
                       true, memo);
        else
            r = merged(c, c.inheritable_properties(), [&](const std::string& n) { return bool(c.lookup_self_property(n)); },
                       false, memo);
        return memo.emplace(&c, std::move(r)).first->second;
    }
};

object_meta::object_meta(int classid, const std::string& name) : rec_(std::make_unique<record>())
{
    class_changes::note();
    rec_->classid = classid;
    rec_->classname = name;
    rec_->fullname = name;
}

object_meta::object_meta(object_meta&& other) noexcept : rec_(std::move(other.rec_)) { class_changes::note(); }

object_meta& object_meta::operator=(object_meta&& other) noexcept
{
    if (this != &other) rec_ = std::move(other.rec_);
    class_changes::note();
    return *this;
}

object_meta::~object_meta() { class_changes::note(); }

std::shared_ptr<object_property> object_meta::lookup_self_property(const std::string& name) const
{
    auto it = rec_->property_data.find(name);
    return it == rec_->property_data.end() ? nullptr : it->second;
}

std::shared_ptr<object_method> object_meta::lookup_self_method(const std::string& name, bool exclude_ctor) const
{
    if (exclude_ctor && name == rec_->classname) return nullptr;
    auto it = rec_->method_data.find(name);
    return it == rec_->method_data.end() ? nullptr : it->second;
}

std::shared_ptr<object_property> object_meta::lookup_property(const std::string& name) const
{
    // As for methods: the class itself is asked once, without a memo entry of its own.
    walk::prop_memo memo;
    return walk::resolve_property(*this, name, memo);
}

std::shared_ptr<object_method> object_meta::lookup_method(const std::string& name, bool exclude_ctor) const
{
    // The class itself is asked once: only its superclasses' answers go into the memo, so a
    // method of its own is found without a memo entry or a walk.
    walk::method_memo memo;
    return walk::resolve_method(*this, name, exclude_ctor, memo);
}

std::shared_ptr<object_property> object_meta::lookup_local_property(const std::string& name, int classid) const
{
    if (classid == rec_->classid) return lookup_self_property(name);
    auto s = lookup_superclass(classid);
    return s ? s->lookup_self_property(name) : nullptr;
}

std::shared_ptr<object_method> object_meta::lookup_local_method(const std::string& name, int classid) const
{
    if (classid == rec_->classid) return lookup_self_method(name, true);
    auto s = lookup_superclass(classid);
    return s ? s->lookup_self_method(name, true) : nullptr;
}

std::shared_ptr<object_meta> object_meta::lookup_superclass(const std::string& fullname) const
{
    return walk::find_super(*this, [&](const object_meta& s) { return s.fullname() == fullname; });
}

std::shared_ptr<object_meta> object_meta::lookup_superclass(int classid) const
{
    return walk::find_super(*this, [&](const object_meta& s) { return s.classid() == classid; });
}

bool object_meta::is_derived_by(int classid) const { return static_cast<bool>(lookup_superclass(classid)); }

std::vector<std::string> object_meta::inheritable_properties() const
{
    std::vector<std::string> out;
    for (const auto& n : rec_->properties)
        if (auto p = lookup_self_property(n); p && !p->is_private()) out.push_back(n);
    return out;
}

std::vector<std::string> object_meta::inheritable_methods() const
{
    std::vector<std::string> out;
    for (const auto& n : rec_->methods) {
        auto m = lookup_self_method(n, false);
        if (m && m->access() != private_access && n != rec_->classname) out.push_back(n);
    }
    return out;
}

std::vector<std::string> object_meta::all_inheritable_properties() const
{
    walk::list_memo memo;
    return walk::inheritable_all(*this, false, memo);
}

std::vector<std::string> object_meta::all_properties() const
{
    walk::list_memo memo;
    return walk::merged(*this, rec_->properties, [&](const std::string& n) { return bool(lookup_self_property(n)); },
                        false, memo);
}

std::vector<std::string> object_meta::all_inheritable_methods() const
{
    walk::list_memo memo;
    return walk::inheritable_all(*this, true, memo);
}

std::vector<std::string> object_meta::all_methods() const
{
    walk::list_memo memo;
    return walk::merged(*this, rec_->methods, [&](const std::string& n) { return bool(lookup_self_method(n, false)); },
                        true, memo);
}

std::vector<std::string> object_meta::all_abstract_properties() const
{
    std::vector<std::string> out = rec_->abstract_properties;
    std::unordered_set<std::string> concrete, appended;
    std::vector<std::string> pending;
    walk::each_live_super(*this, [&](const object_meta& s) {
        for (const auto& n : s.all_properties()) {
            auto d = s.lookup_property(n);
            if (!d || d->is_private()) continue;
            if (d->abstract()) pending.push_back(n);
            else concrete.insert(n);
        }
    });
    for (const auto& n : pending)
        if (!concrete.count(n) && !lookup_self_property(n) && appended.insert(n).second) out.push_back(n);
    return out;
}

std::vector<std::string> object_meta::all_abstract_methods() const
{
    std::vector<std::string> out = rec_->abstract_methods;
    std::unordered_set<std::string> concrete, appended;
    std::vector<std::string> pending;
    walk::each_live_super(*this, [&](const object_meta& s) {
        for (const auto& n : s.all_methods()) {
            auto d = s.lookup_method(n, false);
            if (!d || d->access() == private_access) continue;
            if (d->abstract()) pending.push_back(n);
            else concrete.insert(n);
        }
    });
    for (const auto& n : pending)
        if (!concrete.count(n) && !lookup_self_method(n, false) && appended.insert(n).second) out.push_back(n);
    return out;
}

bool object_meta::is_abstract() const
{
    if (rec_->abstract_cache == 255)
        rec_->abstract_cache = (!all_abstract_properties().empty() || !all_abstract_methods().empty()) ? 1 : 0;
    return rec_->abstract || rec_->declares_abstract || rec_->abstract_cache == 1;
}

namespace {

// No superclass and no member left: where new superclasses and clear() begin.
template <class Record>
void forget_members(Record& r)
{
    r.superclasses.clear();
    r.property_data.clear();
    r.properties.clear();
    r.abstract_properties.clear();
    r.ctor.reset();
    r.method_data.clear();
    r.methods.clear();
    r.abstract_methods.clear();
    r.abstract_cache = 255;
    r.declares_abstract = false;
}

}  // namespace

template <class Member>
bool object_meta::add_member(std::shared_ptr<Member> member, std::string& reason)
{
    constexpr bool property = std::is_same_v<Member, object_property>;
    const std::string& name = member->name();
    if (property ? static_cast<bool>(lookup_method(name, false)) : static_cast<bool>(lookup_property(name))) {
        reason = reason_with(property ? "'%s' 已被定义为方法，不能进行重复定义。"
                                      : "'%s' 已被定义为属性，不能进行重复定义。",
                             name);
        return false;
    }
    if (member->abstract()) {
        if (rec_->sealed) {
            reason = reason_with(property ? "无法在密封类定义抽象属性 '%s'。" : "无法在密封类定义抽象方法 '%s'。",
                                 name);
            return false;
        }
        rec_->declares_abstract = true;
        (property ? rec_->abstract_properties : rec_->abstract_methods).push_back(name);
    }
    class_changes::note();
    (property ? rec_->properties : rec_->methods).push_back(name);
    if constexpr (property) rec_->property_data.emplace(name, std::move(member));
    else rec_->method_data.emplace(name, std::move(member));
    return true;
}

bool object_meta::define_property(std::shared_ptr<object_property> p, std::string& reason)
{
    const std::string& name = p->name();
    if (p->is_private() && p->abstract()) {
        reason = reason_with("私有属性 '%s' 不能为抽象属性（Abstract）。", name);
        return false;
    }
    if (p->abstract() && p->default_value_ast()) {
        reason = reason_with("抽象属性 '%s' 不能定义初始值。", name);
        return false;
    }
    if (lookup_self_property(name)) {
        reason = reason_with("属性值 '%s' 已被重复定义。", name);
        return false;
    }
    walk::prop_memo memo;
    for (const auto& c : walk::property_candidates(*this, name, memo)) {
        if (c->abstract()) {
            if (c->get_access() == p->get_access() && c->set_access() == p->set_access() &&
                c->constant() == p->constant())
                continue;
            reason = tr("子类覆盖抽象属性时，应该设置与超类相同的访问权限以及 Constant 特性。");
            return false;
        }
        reason = reason_with("无法在子类定义属性值 '%s'，因为该属性已经在超类中存在定义。", name);
        return false;
    }
    return add_member(std::move(p), reason);
}

bool object_meta::define_method(std::shared_ptr<object_method> m, std::string& reason)
{
    const std::string& name = m->name();
    const bool ctor_name = name == rec_->classname;
    if (m->access() == private_access && m->abstract()) {
        reason = reason_with("私有方法 '%s' 不能为抽象方法（Abstract）。", name);
        return false;
    }
    if (m->abstract() && m->sealed()) {
        reason = reason_with("抽象方法 '%s' 不能为密封的（Sealed）。", name);
        return false;
    }
    if (ctor_name && m->abstract()) {
        reason = reason_with("构造方法 '%s' 不能为抽象方法（Abstract）。", name);
        return false;
    }
    if (lookup_self_method(name, false)) {
        reason = reason_with(ctor_name ? "构造函数 '%s' 已被重复定义。" : "方法 '%s' 已被重复定义。", name);
        return false;
    }
    walk::method_memo memo;
    for (const auto& c : walk::method_candidates(*this, name, memo)) {
        if (c->access() != private_access && c->access() != m->access()) {
            reason = internal::format_text(
                tr("子类覆盖超类方法时，应该设置与超类相同的访问权限。请将方法 '%1$s' 的权限设置为 '%2$s' 以匹配超类权限。"),
                name.c_str(), access_word(c->access()));
            return false;
        }
        if (c->sealed()) {
            reason = tr("不能在子类中重写超类密封（Sealed）方法。");
            return false;
        }
        if (m->orig_classid() == -1 || m->orig_classid() == m->classid()) m->orig_classid(c->orig_classid());
    }
    if (!add_member(m, reason)) return false;
    if (ctor_name) rec_->ctor = m;
    m->is_ctor(ctor_name);
    return true;
}

bool object_meta::set_superclasses(const std::vector<std::shared_ptr<object_meta>>& supers, std::string& reason)
{
    for (const auto& s : supers) {
        if (s && s->sealed()) {
            reason = reason_with("类 '%s' 是密封类，无法派生子类。", s->fullname());
            return false;
        }
    }
    class_changes::note();
    property_map kept_props = std::move(rec_->property_data);
    method_map kept_methods = std::move(rec_->method_data);
    forget_members(*rec_);
    for (const auto& s : supers)
        if (s) rec_->superclasses.emplace_back(s->fullname(), s);
    for (auto& [n, p] : kept_props)
        if (!define_property(p, reason)) return false;
    for (auto& [n, m] : kept_methods)
        if (!define_method(m, reason)) return false;
    return true;
}

void object_meta::clear()
{
    class_changes::note();
    forget_members(*rec_);
    rec_->is_valid = true;
    rec_->abstract = rec_->sealed = rec_->hidden = rec_->handle_type = false;
}

void object_meta::summary() const
{
    static const char* const sep = "  --------------------------------------------------\n";
    auto tf = [](bool b) { return b ? "true" : "false"; };
    std::ostream& os = std::cout;
    os << internal::format_text(tr("====== 类 '%s' 的详细信息 ======\n\n"), rec_->classname.c_str());
    if (!rec_->superclasses.empty()) {
        os << tr("  超类列表：\n") << sep;
        walk::each_live_super(*this, [&](const object_meta& s) { os << "    " << s.classname() << "\n"; });
        os << "\n";
    }
    os << tr("  类特性：\n") << sep;
    os << "    Abstract: " << tf(is_abstract()) << "\n";
    os << "    Sealed: " << tf(rec_->sealed) << "\n";
    os << "    Hidden: " << tf(rec_->hidden) << "\n";
    os << "    handle_type: " << tf(rec_->handle_type) << "\n";
    os << "\n";
    os << tr("  属性：\n") << sep;
    auto props = all_properties();
    if (props.empty()) os << tr("  （无属性）\n");
    for (const auto& n : props) {
        auto p = lookup_property(n);
        if (!p) continue;
        os << "    " << p->name() << ": g:" << access_word(p->get_access()) << ",s:" << access_word(p->set_access());
        if (p->hidden()) os << ",Hidden";
        if (p->abstract()) os << ",Abstract";
        os << "\n";
    }
    os << "\n";
    os << tr("  方法：\n") << sep;
    auto meths = all_methods();
    if (meths.empty()) os << tr("  （无方法）\n");
    for (const auto& n : meths) {
        auto m = lookup_method(n, false);
        if (!m) continue;
        os << "    " << m->name() << ": " << access_word(m->access());
        if (m->is_static()) os << ",Static";
        if (m->hidden()) os << ",Hidden";
        if (m->abstract()) os << ",Abstract";
        if (m->sealed()) os << ",Sealed";
        os << "\n";
    }
    os << "\n";
    os.flush();
}

}  // namespace zelv
