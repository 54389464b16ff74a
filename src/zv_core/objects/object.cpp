// Value-class object arrays.
#include <zelvara/zv_core/object.hpp>

#include <libintl.h>

#include <stdexcept>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "format_text.hpp"
#include "objects/class_update.hpp"

namespace zelv {

struct object::record {
    std::string classname;
    std::vector<long> dims;
    std::weak_ptr<object_meta> meta;
    table_map values;
    table_map constants;
    std::vector<object> supers;
};

namespace {

using table_ptr = std::shared_ptr<object::value_table>;

bool stored(const object_property& p) { return !p.abstract() && !p.dependent() && !p.constant(); }

// Every element first holds an empty double of its own; a default then gives each element a
// new holder sharing the default's payload.
table_ptr default_table(const object_property& p, const std::vector<long>& dims)
{
    auto t = std::make_shared<object::value_table>(dims);
    if (p.default_value()) {
        for (long k = 0; k < t->size(); ++k) (*t)[k] = std::make_shared<za_obj>(*p.default_value());
    }
    return t;
}

}  // namespace

object::object() : rec_(std::make_unique<record>())
{
    rec_->classname = "class";
    rec_->dims = {1, 1};
}

object::object(const std::string& classname) : rec_(std::make_unique<record>())
{
    rec_->classname = classname;
    rec_->dims = {1, 1};
}

object::object(const std::string& classname, const std::vector<long>& dims) : rec_(std::make_unique<record>())
{
    rec_->classname = classname;
    rec_->dims = dims;
}

object::object(const std::shared_ptr<object_meta>& meta) : object(meta, std::vector<long>{1, 1}) {}

object::object(const std::shared_ptr<object_meta>& m, const std::vector<long>& dims) : rec_(std::make_unique<record>())
{
    rec_->classname = m->classname();
    rec_->dims = dims;
    rec_->meta = m;
    if (m->handle_type()) return;
    rec_->supers.reserve(m->superclasses().size());
    for (const auto& e : m->superclasses()) {
        if (auto s = e.second.lock()) rec_->supers.emplace_back(s, dims);
        else rec_->supers.emplace_back();
    }
    for (const auto& [name, p] : m->property_data())
        if (stored(*p)) rec_->values.emplace(name, default_table(*p, dims));
}

object object::compose(const std::shared_ptr<object_meta>& m, const std::vector<const object*>& sources,
                       const std::vector<element_pick>& picks, const std::vector<long>& dims)
{
    object r(m, dims);
    for (auto& [name, table] : r.rec_->values) {
        for (long k = 0; k < table->size() && k < static_cast<long>(picks.size()); ++k) {
            const auto [src, e] = picks[k];
            if (src < 0 || src >= static_cast<long>(sources.size()) || !sources[src]) continue;
            auto it = sources[src]->rec_->values.find(name);
            if (it == sources[src]->rec_->values.end() || e < 0 || e >= it->second->size() || !(*it->second)[e]) continue;
            (*table)[k] = std::make_shared<za_obj>(*(*it->second)[e]);
        }
    }
    for (std::size_t i = 0; i < r.rec_->supers.size(); ++i) {
        auto sm = i < m->superclasses().size() ? m->superclasses()[i].second.lock() : nullptr;
        if (!sm) continue;
        std::vector<const object*> parts;
        parts.reserve(sources.size());
        for (const object* o : sources) parts.push_back(o ? o->superclass_object_ptr(i) : nullptr);
        r.rec_->supers[i] = compose(sm, parts, picks, dims);
    }
    return r;
}

object::object(const object& other) : rec_(std::make_unique<record>()) { *this = other; }

object& object::operator=(const object& other)
{
    if (this == &other) return *this;
    auto r = std::make_unique<record>();
    r->classname = other.rec_->classname;
    r->dims = other.rec_->dims;
    r->meta = other.rec_->meta.lock();
    r->supers = other.rec_->supers;
    for (const auto& [name, src] : other.rec_->values) {
        auto t = std::make_shared<value_table>(r->dims);
        for (long k = 0; k < t->size() && k < src->size(); ++k) (*t)[k] = std::make_shared<za_obj>(*(*src)[k]);
        r->values.emplace(name, std::move(t));
    }
    r->constants = other.rec_->constants;
    rec_ = std::move(r);
    return *this;
}

object::object(object&& other) noexcept = default;

object& object::operator=(object&& other) noexcept
{
    if (this != &other) rec_ = std::move(other.rec_);
    return *this;
}

object::~object() = default;

long object::rows() const { return rec_->dims[0]; }
long object::cols() const { return rec_->dims[1]; }
long object::pages() const { return rec_->dims.size() >= 3 ? rec_->dims[2] : 1; }
long object::ndims() const { return static_cast<long>(rec_->dims.size()); }
long object::dim(long i) const { return i < ndims() ? rec_->dims[i] : 1; }
const std::vector<long>& object::dim_vec() const { return rec_->dims; }
bool object::is_scalar() const { return ndims() == 2 && rows() == 1 && cols() == 1; }
const std::string& object::classname() const { return rec_->classname; }
const object::table_map& object::property_data() const { return rec_->values; }
long object::nsuperclasses() const { return static_cast<long>(rec_->supers.size()); }

const object* object::superclass_object_ptr(unsigned long i) const
{
    return i < rec_->supers.size() ? &rec_->supers[i] : nullptr;
}

object* object::superclass_object_ptr(unsigned long i) { return i < rec_->supers.size() ? &rec_->supers[i] : nullptr; }

std::shared_ptr<object_meta> object::meta() const
{
    std::shared_ptr<object_meta> m = rec_->meta.lock();
    if (!m) return nullptr;
    if (m->is_valid()) {
        if (m->handle_type()) internal::throw_class_kind_changed("无法更新对象，因为值类 '%s' 现在是句柄类。", *m);
        return m;
    }
    internal::request_class_update(m);
    if (m && m->handle_type()) internal::throw_class_kind_changed("无法更新对象，因为值类 '%s' 现在是句柄类。", *m);
    if (m) adapt(m);
    return m;
}

std::shared_ptr<object_meta> object::find_meta() const
{
    std::shared_ptr<object_meta> m = rec_->meta.lock();
    if (!m) return nullptr;
    if (m->is_valid()) return m->handle_type() ? nullptr : m;
    internal::request_class_update(m);
    if (!m || m->handle_type()) return nullptr;
    adapt(m);
    return m;
}

void object::meta(const std::shared_ptr<object_meta>& m)
{
    rec_->meta = m;
    rec_->classname = m->classname();
    adapt(m);
}

void object::adapt(const std::shared_ptr<object_meta>& m) const
{
    rec_->constants.clear();
    table_map fresh;
    for (const auto& [name, p] : m->property_data()) {
        if (!stored(*p)) continue;
        auto it = rec_->values.find(name);
        fresh.emplace(name, it != rec_->values.end() ? std::move(it->second) : default_table(*p, rec_->dims));
    }
    rec_->values = std::move(fresh);
    const auto& sc = m->superclasses();
    rec_->supers.resize(sc.size());
    for (std::size_t i = 0; i < sc.size(); ++i) {
        auto s = sc[i].second.lock();
        if (s && rec_->supers[i].classid() != s->classid()) rec_->supers[i] = object(s, rec_->dims);
    }
}

int object::classid() const
{
    auto m = meta();
    return m ? m->classid() : -1;
}

object::value_table* object::find_table(const std::string& name, int id, std::shared_ptr<object_property>* out) const
{
    // Depth-first over the superclass objects, each tested before its own superclass objects.
    const object* target = nullptr;
    std::vector<const object*> stack{this};
    while (!stack.empty() && !target) {
        const object* o = stack.back();
        stack.pop_back();
        if (o->classid() == id) {
            target = o;
            break;
        }
        for (auto it = o->rec_->supers.rbegin(); it != o->rec_->supers.rend(); ++it) stack.push_back(&*it);
    }
    if (!target) return nullptr;
    auto m = target->meta();
    if (!m) return nullptr;
    auto p = m->lookup_self_property(name);
    if (!p) {
        target->rec_->values.erase(name);
        return nullptr;
    }
    if (out) *out = p;
    if (p->abstract() || p->dependent()) {
        target->rec_->values.erase(name);
        return nullptr;
    }
    if (auto it = target->rec_->values.find(name); it != target->rec_->values.end()) return it->second.get();
    if (auto it = rec_->constants.find(name); it != rec_->constants.end()) return it->second.get();
    auto t = default_table(*p, rec_->dims);
    auto& map = p->constant() ? rec_->constants : target->rec_->values;
    return map.emplace(name, std::move(t)).first->second.get();
}

object::value_table* object::resolve_table(const std::string& name, const object_property* known) const
{
    auto m = meta();
    if (!m) return nullptr;
    std::shared_ptr<object_property> found;
    if (!known) found = m->lookup_property(name);
    const object_property* p = known ? known : found.get();
    if (!p) {
        rec_->values.erase(name);
        return nullptr;
    }
    if (p->classid() != m->classid()) {
        rec_->values.erase(name);
        return find_table(name, p->classid(), nullptr);
    }
    if (p->abstract() || p->dependent()) {
        rec_->values.erase(name);
        return nullptr;
    }
    if (auto it = rec_->values.find(name); it != rec_->values.end()) return it->second.get();
    if (auto it = rec_->constants.find(name); it != rec_->constants.end()) return it->second.get();
    auto t = default_table(*p, rec_->dims);
    auto& map = p->constant() ? rec_->constants : rec_->values;
    return map.emplace(name, std::move(t)).first->second.get();
}

const object::value_table* object::get_local_property(const std::string& name, int id,
                                                      std::shared_ptr<object_property>* out) const
{
    return find_table(name, id, out);
}

object::value_table* object::get_local_property(const std::string& name, int id, std::shared_ptr<object_property>* out)
{
    return find_table(name, id, out);
}

const object::value_table* object::get_property(const std::string& name) const { return resolve_table(name, nullptr); }
object::value_table* object::get_property(const std::string& name) { return resolve_table(name, nullptr); }
const object::value_table* object::get_property(const std::string& name, const object_property& p) const
{
    return resolve_table(name, &p);
}
object::value_table* object::get_property(const std::string& name, const object_property& p)
{
    return resolve_table(name, &p);
}

void object::all_public_visible_properties(const za_obj* value, std::vector<std::shared_ptr<value_table>>& tables,
                                           std::vector<std::string>& names) const
{
    auto m = meta();
    if (!m) return;
    for (const auto& name : m->properties()) {
        auto p = m->lookup_self_property(name);
        if (!p || p->get_access() != public_access || p->abstract() || p->hidden()) continue;
        if (auto getter = p->getter()) {
            std::shared_ptr<za_obj> result;
            if (!internal::call_property_getter(value, getter, result)) continue;
            auto t = std::make_shared<value_table>(1, 1);
            (*t)[0] = std::move(result);
            tables.push_back(std::move(t));
            names.push_back(name);
        } else if (p->constant()) {
            auto it = rec_->constants.find(name);
            if (it == rec_->constants.end()) it = rec_->constants.emplace(name, default_table(*p, rec_->dims)).first;
            tables.push_back(it->second);
            names.push_back(name);
        } else if (auto it = rec_->values.find(name); it != rec_->values.end()) {
            tables.push_back(it->second);
            names.push_back(name);
        }
    }
    for (const auto& s : rec_->supers) s.all_public_visible_properties(value, tables, names);
}

std::string object::to_string(const za_obj* value, bool loose) const
{
    if (!meta()) return dgettext("zelv_core", "  （无法获取对象属性，对象定义可能变更或移除）\n");
    std::vector<std::shared_ptr<value_table>> tables;
    std::vector<std::string> names;
    all_public_visible_properties(value, tables, names);
    std::vector<std::pair<std::string, std::shared_ptr<const za_obj>>> listed;
    listed.reserve(names.size());
    for (std::size_t k = 0; k < names.size(); ++k)
        listed.emplace_back(names[k], tables[k]->size() > 0 ? (*tables[k])[0] : nullptr);
    return internal::property_listing(listed, is_scalar(), loose);
}

std::string object::to_string(bool loose) const { return to_string(nullptr, loose); }

}  // namespace zelv
