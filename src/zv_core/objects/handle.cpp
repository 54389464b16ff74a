// Handle-object arrays: construction, sharing, class updates, property reads, delete on the last
// reference, and the display text.
#include <zelvara/zv_core/handle.hpp>

#include <libintl.h>

#include <stdexcept>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "format_text.hpp"
#include "objects/class_update.hpp"

namespace zelv {

struct handle::handle_impl {
    std::string name_;
    std::weak_ptr<object_meta> meta_;
    object_table objects_;
    std::map<std::string, std::shared_ptr<za_obj>> constants_;
    std::vector<handle> supers_;
};

namespace {

constexpr const char* k_value_class_now = "无法更新对象，因为句柄类 '%s' 现在是值类。";

bool stored(const object_property& p) { return !p.abstract() && !p.dependent() && !p.constant(); }

std::shared_ptr<za_obj> fresh_value(const object_property& p)
{
    return p.default_value() ? std::make_shared<za_obj>(*p.default_value()) : za_obj::make_void();
}

// Records released while another release is running wait here, so that a chain of objects that
// hold each other is freed in a loop rather than by nested destructor calls.
thread_local int release_depth = 0;
thread_local std::vector<std::unique_ptr<handle::handle_impl>>* pending_releases = nullptr;

}  // namespace

handle::handle() : handle(std::string("handle")) {}

handle::handle(const std::string& name) : handle(name, std::vector<long>{1, 1}) {}

handle::handle(const std::string& name, const std::vector<long>& dims) : impl_(std::make_unique<handle_impl>())
{
    impl_->name_ = name;
    impl_->objects_ = object_table(dims);
}

handle::handle(const std::shared_ptr<object_meta>& meta) : handle(meta, std::vector<long>{1, 1}) {}

handle::handle(const std::shared_ptr<object_meta>& meta, const std::vector<long>& dims)
    : impl_(std::make_unique<handle_impl>())
{
    impl_->name_ = meta->classname();
    impl_->meta_ = meta;
    create_objects(dims);
}

void handle::create_objects(const std::vector<long>& dims)
{
    impl_->objects_ = object_table(dims);
    std::shared_ptr<object_meta> m = impl_->meta_.lock();
    if (!m || !m->handle_type()) return;
    for (const auto& e : m->superclasses()) {
        if (auto s = e.second.lock()) impl_->supers_.emplace_back(s, dims);
        else impl_->supers_.emplace_back();
    }
    object_table& objs = impl_->objects_;
    for (long i = 0; i < objs.size(); ++i) {
        if (!objs[i]) objs[i] = std::make_shared<prop_data>();
        objs[i]->class_meta = m;
        for (auto& s : impl_->supers_) objs[i]->supers.push_back(s.impl_->objects_[i]);
    }
    for (const auto& [name, p] : m->property_data()) {
        if (!stored(*p)) continue;
        for (long i = 0; i < objs.size(); ++i) objs[i]->values.emplace(name, fresh_value(*p));
    }
}

handle handle::compose(const std::shared_ptr<object_meta>& m, const std::vector<const handle*>& sources,
                       const std::vector<element_pick>& picks, const std::vector<long>& dims)
{
    // New objects come from scalar arrays of their own, so that their superclass parts line up.
    std::vector<handle> fresh;
    std::vector<const handle*> all = sources;
    std::vector<element_pick> chosen = picks;
    for (auto& [src, e] : chosen) {
        if (src >= 0 && src < static_cast<long>(sources.size()) && sources[src] && e >= 0 && e < sources[src]->size())
            continue;
        fresh.emplace_back(m);
        src = -1;
        e = static_cast<long>(fresh.size()) - 1;
    }
    for (auto& [src, e] : chosen)
        if (src < 0) {
            src = static_cast<long>(sources.size() + e);
            e = 0;
        }
    for (const auto& f : fresh) all.push_back(&f);
    return compose_parts(m, all, chosen, dims);
}

handle handle::compose_parts(const std::shared_ptr<object_meta>& m, const std::vector<const handle*>& sources,
                             const std::vector<element_pick>& picks, const std::vector<long>& dims)
{
    handle r(m ? m->classname() : std::string("handle"), dims);
    r.impl_->meta_ = m;
    for (const handle* h : sources)
        if (h) {
            r.impl_->constants_ = h->impl_->constants_;
            break;
        }
    object_table& objs = r.impl_->objects_;
    for (long k = 0; k < objs.size() && k < static_cast<long>(picks.size()); ++k) {
        const auto [src, e] = picks[k];
        if (src >= 0 && src < static_cast<long>(sources.size()) && sources[src] && e < sources[src]->size())
            objs[k] = sources[src]->impl_->objects_(e);
    }
    if (!m) return r;
    const auto& sc = m->superclasses();
    for (std::size_t i = 0; i < sc.size(); ++i) {
        std::vector<const handle*> parts;
        parts.reserve(sources.size());
        for (const handle* h : sources) parts.push_back(h ? h->superclass_object_ptr(i) : nullptr);
        r.impl_->supers_.push_back(compose_parts(sc[i].second.lock(), parts, picks, dims));
    }
    return r;
}

handle::handle(const handle& other) : impl_(std::make_unique<handle_impl>()) { *this = other; }

handle& handle::operator=(const handle& other)
{
    if (this == &other) return *this;
    auto r = std::make_unique<handle_impl>();
    r->name_ = other.impl_->name_;
    r->meta_ = other.impl_->meta_;
    r->objects_ = other.impl_->objects_;
    r->constants_ = other.impl_->constants_;
    r->supers_ = other.impl_->supers_;
    std::unique_ptr<handle_impl> old = std::move(impl_);
    impl_ = std::move(r);
    release(std::move(old));
    return *this;
}

handle::handle(handle&& other) noexcept : impl_(std::move(other.impl_))
{
    other.impl_ = std::make_unique<handle_impl>();
    other.impl_->objects_ = object_table(0, 0);
}

handle& handle::operator=(handle&& other) noexcept
{
    if (this == &other) return *this;
    std::unique_ptr<handle_impl> old = std::move(impl_);
    impl_ = std::move(other.impl_);
    other.impl_ = std::make_unique<handle_impl>();
    other.impl_->objects_ = object_table(0, 0);
    release(std::move(old));
    return *this;
}

handle::~handle()
{
    if (!impl_) return;
    run_delete_methods();
    release(std::move(impl_));
}

void handle::run_delete_methods()
{
    // No kernel (teardown) or a quitting kernel: delete methods must not run.
    auto* quitting = static_cast<const char*>(global::F2KQuery_fwd("get_state_quit", nullptr));
    if (!quitting || *quitting) return;
    std::shared_ptr<object_meta> m;
    try {
        m = meta();
    } catch (...) {
        return;
    }
    if (!m || !m->is_valid() || !m->handle_type()) return;
    object_table& objs = impl_->objects_;
    for (long i = 0; i < objs.size(); ++i) {
        std::shared_ptr<prop_data>& rec = objs[i];
        if (!rec || rec.use_count() != 1 || !rec->valid) continue;
        try {
            static const std::shared_ptr<const za_obj> delete_name = std::make_shared<za_obj>("delete", ZA_CHAR);
            std::vector<std::shared_ptr<const za_obj>> inputs{delete_name,
                                                              std::make_shared<za_obj>(ZA_HANDLE, new handle((*this)(i)))};
            std::vector<std::shared_ptr<za_obj>> outputs{za_obj::make_void(1)};
            feval(inputs, outputs);
        } catch (...) {
        }
        rec->valid = false;
    }
}

void handle::release(std::unique_ptr<handle_impl> impl)
{
    if (!impl) return;
    if (release_depth > 0 && pending_releases) {
        try {
            pending_releases->push_back(std::move(impl));
            return;
        } catch (...) {
            // Out of memory for the queue: free this one in place.
        }
    }
    std::vector<std::unique_ptr<handle_impl>> queue;
    std::vector<std::unique_ptr<handle_impl>>* outer = pending_releases;
    const bool top = release_depth == 0;
    if (top) pending_releases = &queue;
    ++release_depth;
    auto free_one = [](std::unique_ptr<handle_impl>& r) {
        r->objects_ = object_table(0, 0);
        r->constants_.clear();
        r->supers_.clear();
        r.reset();
    };
    free_one(impl);
    if (top) {
        while (!queue.empty()) {
            std::unique_ptr<handle_impl> next = std::move(queue.back());
            queue.pop_back();
            free_one(next);
        }
        pending_releases = outer;
    }
    --release_depth;
}

long handle::rows() const { return impl_->objects_.rows(); }
long handle::cols() const { return impl_->objects_.cols(); }
long handle::pages() const { return impl_->objects_.pages(); }
long handle::ndims() const { return impl_->objects_.ndims(); }
long handle::dim(long k) const { return impl_->objects_.dim(k); }
const std::vector<long>& handle::dim_vec() const { return impl_->objects_.dim_vec(); }
bool handle::is_scalar() const { return impl_->objects_.size() == 1; }
bool handle::is_empty() const { return impl_->objects_.size() == 0; }
long handle::size() const { return impl_->objects_.size(); }
long handle::head_dim(long k) const { return impl_->objects_.head_dim(k); }
long handle::tail_dim(long k) const { return impl_->objects_.tail_dim(k); }
bool handle::is_row() const { return impl_->objects_.is_row(); }
bool handle::is_column() const { return impl_->objects_.is_column(); }
bool handle::is_vector() const { return is_row() || is_column(); }

void handle::resize(long rows, long cols) { resize(std::vector<long>{rows, cols}); }

void handle::resize(const std::vector<long>& dims)
{
    const std::vector<long> d = dims;
    impl_->objects_.resize(d);
    for (auto& s : impl_->supers_) s.resize(d);
}

void handle::conservative_resize(long rows, long cols) { conservative_resize(std::vector<long>{rows, cols}); }

void handle::conservative_resize(const std::vector<long>& dims)
{
    const std::vector<long> d = dims;
    impl_->objects_.conservative_resize(d);
    for (auto& s : impl_->supers_) s.conservative_resize(d);
}

const std::string& handle::classname() const { return impl_->name_; }
const handle::object_table& handle::property_data() const { return impl_->objects_; }
handle::object_table& handle::property_data() { return impl_->objects_; }
long handle::nsuperclasses() const { return static_cast<long>(impl_->supers_.size()); }

const handle* handle::superclass_object_ptr(unsigned long k) const
{
    return k < impl_->supers_.size() ? &impl_->supers_[k] : nullptr;
}

handle* handle::superclass_object_ptr(unsigned long k) { return k < impl_->supers_.size() ? &impl_->supers_[k] : nullptr; }

handle handle::operator()(long i) const
{
    handle h(impl_->name_);
    h.impl_->meta_ = impl_->meta_;
    h.impl_->objects_[0] = impl_->objects_(i);
    h.impl_->constants_ = impl_->constants_;
    for (const auto& s : impl_->supers_) h.impl_->supers_.push_back(s(i));
    return h;
}

std::shared_ptr<object_meta> handle::meta() const
{
    std::shared_ptr<object_meta> m = impl_->meta_.lock();
    if (!m) return nullptr;
    if (m->is_valid()) {
        if (!m->handle_type()) internal::throw_class_kind_changed(k_value_class_now, *m);
        return m;
    }
    internal::request_class_update(m);
    if (!m) return nullptr;
    if (!m->handle_type()) internal::throw_class_kind_changed(k_value_class_now, *m);
    sync_to_meta(m);
    return m;
}

std::shared_ptr<object_meta> handle::find_meta() const
{
    std::shared_ptr<object_meta> m = impl_->meta_.lock();
    if (!m) return nullptr;
    if (m->is_valid()) return m->handle_type() ? m : nullptr;
    internal::request_class_update(m);
    if (!m || !m->handle_type()) return nullptr;
    sync_to_meta(m);
    return m;
}

void handle::meta(const std::shared_ptr<object_meta>& m)
{
    impl_->meta_ = m;
    impl_->name_ = m->classname();
    sync_to_meta(m);
}

void handle::sync_to_meta(const std::shared_ptr<object_meta>& m) const
{
    impl_->constants_.clear();
    object_table& objs = impl_->objects_;
    for (long i = 0; i < objs.size(); ++i) {
        prop_data* r = objs[i].get();
        if (!r) continue;
        std::map<std::string, std::shared_ptr<za_obj>> fresh;
        for (const auto& [name, p] : m->property_data()) {
            if (!stored(*p)) continue;
            auto it = r->values.find(name);
            fresh.emplace(name, it != r->values.end() ? it->second : fresh_value(*p));
        }
        r->values = std::move(fresh);
    }
    const auto& sc = m->superclasses();
    impl_->supers_.resize(sc.size());
    for (std::size_t k = 0; k < sc.size(); ++k) {
        auto s = sc[k].second.lock();
        if (s && impl_->supers_[k].classid() != s->classid()) impl_->supers_[k] = handle(s, objs.dim_vec());
    }
}

int handle::classid() const
{
    auto m = meta();
    return m ? m->classid() : -1;
}

const handle* handle::find_subobject(int id) const
{
    if (classid() == id) return this;
    for (const auto& s : impl_->supers_)
        if (const handle* h = s.find_subobject(id)) return h;
    return nullptr;
}

std::shared_ptr<za_obj> handle::resolved_value(const std::string& name, long i) const
{
    if (i < 0 || i >= size()) return nullptr;
    auto m = meta();
    if (!m) return nullptr;
    prop_data* r = impl_->objects_[i].get();
    auto p = m->lookup_property(name);
    if (!p) {
        if (r) r->values.erase(name);
        return nullptr;
    }
    if (p->classid() != m->classid()) {
        if (r) r->values.erase(name);
        return local_value(name, p->classid(), nullptr, i);
    }
    if (p->abstract() || p->dependent()) {
        if (r) r->values.erase(name);
        return nullptr;
    }
    if (r)
        if (auto it = r->values.find(name); it != r->values.end()) return it->second;
    if (auto it = impl_->constants_.find(name); it != impl_->constants_.end()) return it->second;
    auto v = fresh_value(*p);
    if (p->constant()) impl_->constants_.emplace(name, v);
    else if (r) r->values.emplace(name, v);
    return v;
}

std::shared_ptr<za_obj> handle::local_value(const std::string& name, int id, std::shared_ptr<object_property>* out,
                                            long i) const
{
    if (i < 0 || i >= size()) return nullptr;
    const handle* s = find_subobject(id);
    if (!s) return nullptr;
    auto m = s->meta();
    if (!m) return nullptr;
    prop_data* r = i < s->size() ? s->impl_->objects_[i].get() : nullptr;
    auto p = m->lookup_self_property(name);
    if (out && p) *out = p;
    if (!p || p->abstract() || p->dependent()) {
        if (r) r->values.erase(name);
        return nullptr;
    }
    if (r)
        if (auto it = r->values.find(name); it != r->values.end()) return it->second;
    if (auto it = impl_->constants_.find(name); it != impl_->constants_.end()) return it->second;
    auto v = fresh_value(*p);
    if (p->constant()) impl_->constants_.emplace(name, v);
    else if (r) r->values.emplace(name, v);
    return v;
}

std::shared_ptr<const za_obj> handle::get_local_property(const std::string& name, int id,
                                                         std::shared_ptr<object_property>* out, long i) const
{
    return local_value(name, id, out, i);
}

std::shared_ptr<za_obj> handle::get_local_property(const std::string& name, int id,
                                                   std::shared_ptr<object_property>* out, long i)
{
    return local_value(name, id, out, i);
}

std::shared_ptr<const za_obj> handle::get_property(const std::string& name, long i) const
{
    return resolved_value(name, i);
}

std::shared_ptr<za_obj> handle::get_property(const std::string& name, long i) { return resolved_value(name, i); }

namespace {

bool holds_scalar(const za_obj* v)
{
    if (!v || !v->has_payload()) return false;
    if (v->type() == ZA_HANDLE) return v->payload<handle>().is_scalar();
    if (v->type() == ZA_CLASS) return v->payload<object>().is_scalar();
    return false;
}

}  // namespace

void handle::all_public_visible_properties(const za_obj* value,
                                           std::vector<std::pair<std::string, std::shared_ptr<za_obj>>>& out) const
{
    auto m = meta();
    if (!m) return;
    const bool scalar = holds_scalar(value);
    for (const auto& name : m->properties()) {
        auto p = m->lookup_self_property(name);
        if (!p || p->get_access() != public_access || p->abstract() || p->hidden()) continue;
        if (!scalar) {
            out.emplace_back(name, nullptr);
        } else if (auto getter = p->getter()) {
            std::shared_ptr<za_obj> result;
            if (internal::call_property_getter(value, getter, result)) out.emplace_back(name, std::move(result));
        } else if (p->constant()) {
            auto it = impl_->constants_.find(name);
            if (it == impl_->constants_.end()) {
                auto v = za_obj::make_void();
                if (p->default_value()) *v = *p->default_value();
                it = impl_->constants_.emplace(name, std::move(v)).first;
            }
            out.emplace_back(name, it->second);
        } else if (size() > 0 && impl_->objects_[0]) {
            const auto& vals = impl_->objects_[0]->values;
            if (auto it = vals.find(name); it != vals.end()) out.emplace_back(name, it->second);
        }
    }
    for (const auto& s : impl_->supers_) s.all_public_visible_properties(value, out);
}

std::string handle::to_string(const za_obj* value, bool loose) const
{
    auto m = meta();
    if (!m) return dgettext("zelv_core", "  （无法获取对象属性，对象定义可能变更或移除）\n");
    if (size() == 1 && impl_->objects_[0] && !impl_->objects_[0]->valid)
        return internal::format_text(dgettext("zelv_core", "指向已删除的 %s 的句柄\n"), m->fullname().c_str());
    if (size() == 0) return std::string();
    std::vector<std::pair<std::string, std::shared_ptr<za_obj>>> props;
    all_public_visible_properties(value, props);
    std::vector<std::pair<std::string, std::shared_ptr<const za_obj>>> listed(props.begin(), props.end());
    return internal::property_listing(listed, size() == 1, loose);
}

}  // namespace zelv
