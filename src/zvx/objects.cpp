// Class objects and handles: class names, handle identity and validity, property values and
// attributes; function handles.
#include "handle_access.hpp"

#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/object_meta.hpp>

using namespace zelv;
using namespace zelv::zvx;

namespace {

bool is_object_code(int code) { return code == ZA_HANDLE || code == ZA_CLASS; }

// The class metadata of an object or handle array; null for other values, and when the value
// model cannot give it.
std::shared_ptr<object_meta> meta_of(const zxArray* a)
{
    const za_obj& v = *obj(a);
    if (!is_object_code(v.type()) || !v.has_payload()) return nullptr;
    try {
        return v.type() == ZA_HANDLE ? v.payload<::zelv::handle>().meta() : v.payload<object>().meta();
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<object_property> property_of(const zxArray* a, const char* name)
{
    std::shared_ptr<object_meta> m = meta_of(a);
    return m ? m->lookup_property(name) : nullptr;
}

bool has_stored_value(const object_property& p) { return !p.dependent() && !p.abstract(); }

std::int64_t element_count(const zxArray* a)
{
    const std::vector<long>* d = dims_of(*obj(a));
    if (!d) return 0;
    std::int64_t n = 1;
    for (long x : *d) n *= x;
    return n;
}

// Where element i's value of a readable, stored property lives; null when there is none.
za_obj* property_value(zxArray* a, std::int64_t i, const char* name)
{
    std::shared_ptr<object_property> p = property_of(a, name);
    if (!p || p->get_access() != public_access || !has_stored_value(*p)) return nullptr;
    if (i < 0 || i >= element_count(a)) return nullptr;
    za_obj& v = *obj(a);
    try {
        if (v.type() == ZA_HANDLE) return v.payload<::zelv::handle>().get_property(name, static_cast<long>(i)).get();
        object::value_table* t = v.payload<object>().get_property(name);
        return t && i < t->size() ? (*t)[static_cast<long>(i)].get() : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

prop_data* scalar_handle(const zxArray* a)
{
    za_obj& v = *const_cast<za_obj*>(obj(a));
    if (v.type() != ZA_HANDLE || !v.has_payload()) return nullptr;
    auto& h = v.payload<::zelv::handle>();
    if (!h.is_scalar()) return nullptr;
    return h.property_data()[0].get();
}

// The class's properties that pass the filter, in the order of its property list.
template <class Keep> std::vector<const std::string*> listed(const zxArray* a, int includeHidden, Keep keep)
{
    std::vector<const std::string*> out;
    std::shared_ptr<object_meta> m = meta_of(a);
    if (!m) return out;
    for (const std::string& name : m->all_properties()) {
        std::shared_ptr<object_property> p = m->lookup_property(name);
        if (!p || (p->hidden() && includeHidden != 1) || !keep(*p)) continue;
        out.push_back(&p->name());
    }
    return out;
}

bool any(const object_property&) { return true; }
bool is_public(const object_property& p) { return p.get_access() == public_access; }

template <class Keep> std::int64_t count(const zxArray* a, int includeHidden, Keep keep)
{
    return meta_of(a) ? static_cast<std::int64_t>(listed(a, includeHidden, keep).size()) : -1;
}

template <class Keep>
std::int64_t store_names(const zxArray* a, int includeHidden, const char** names, std::int64_t max, Keep keep)
{
    if (!meta_of(a)) return -1;
    if (max < 1) return 0;
    std::int64_t n = 0;
    for (const std::string* name : listed(a, includeHidden, keep)) {
        if (n == max) break;
        names[n++] = name->c_str();
    }
    return n;
}

}  // namespace

extern "C" {

bool zxIsFunctionHandle(const zxArray* a) { return code_of(a) == ZA_FUNCTION_HANDLE; }

int zxGetFunctionHandleType(const zxArray* a)
{
    const function_handle* f = payload_if<function_handle>(a, ZA_FUNCTION_HANDLE);
    return f ? static_cast<int>(f->type()) : -1;
}

const char* zxGetFunctionHandleData(const zxArray* a)
{
    const function_handle* f = payload_if<function_handle>(a, ZA_FUNCTION_HANDLE);
    if (!f) return nullptr;
    static const std::string marker = "defined by ";
    const std::string& text = f->data();
    const std::size_t at = text.find(marker);
    return text.c_str() + (at == std::string::npos ? 0 : at + marker.size());
}

bool zxIsClassdef(const zxArray* a) { return is_object_code(code_of(a)); }

const char* zxGetClassName(const zxArray* a)
{
    const za_obj& v = *obj(a);
    if (!is_object_code(v.type()) || !v.has_payload()) return zxTypeCStr(a);
    return v.type() == ZA_HANDLE ? v.payload<::zelv::handle>().classname().c_str()
                                 : v.payload<object>().classname().c_str();
}

bool zxIsClass(const zxArray* a, const char* name)
{
    const char* own = zxGetClassName(a);
    return own && std::strcmp(own, name) == 0;
}

int zxGetInternalClassID(const zxArray* a)
{
    std::shared_ptr<object_meta> m = meta_of(a);
    return m ? m->classid() : -1;
}

bool zxIsValidHandle(const zxArray* a)
{
    const prop_data* p = scalar_handle(a);
    return p && p->valid;
}

void zxDeleteHandle(zxArray* a)
{
    prop_data* p = scalar_handle(a);
    if (!p) return;
    p->values.clear();
    p->supers.clear();
    p->valid = false;
}

bool zxIsEqualHandle(const zxArray* a, const zxArray* b)
{
    const prop_data* p = scalar_handle(a);
    return p && p == scalar_handle(b);
}

bool zxNotEqualHandle(const zxArray* a, const zxArray* b) { return zxIsEqualHandle(a, b); }

const zxArray* zxGetPropertyRO(const zxArray* a, std::int64_t i, const char* name)
{
    return zvx::handle(property_value(const_cast<zxArray*>(a), i, name));
}

zxArray* zxGetPropertyRW(zxArray* a, std::int64_t i, const char* name)
{
    if (code_of(a) == ZA_CLASS && obj(a)->has_payload()) obj(a)->copy_on_write(false);
    return zvx::handle(property_value(a, i, name));
}

void zxSetProperty(zxArray* a, std::int64_t i, const char* name, const zxArray* v)
{
    if (code_of(a) == ZA_CLASS && obj(a)->has_payload()) obj(a)->copy_on_write(false);
    std::shared_ptr<object_property> p = property_of(a, name);
    if (!v || !p || p->set_access() != public_access || !has_stored_value(*p)) return;
    if (i < 0 || i >= element_count(a)) return;
    za_obj& target = *obj(a);
    try {
        if (target.type() == ZA_HANDLE) {
            // Stored in the object's own record: every copy of the handle sees it.
            if (std::shared_ptr<za_obj> slot = target.payload<::zelv::handle>().get_property(name, static_cast<long>(i)))
                *slot = *obj(v);
            return;
        }
        object::value_table* t = target.payload<object>().get_property(name);
        if (t && i < t->size()) (*t)[static_cast<long>(i)] = std::make_shared<za_obj>(*obj(v));
    } catch (const std::exception&) {
        // A class the value model cannot resolve: nothing is stored.
    }
}

int zxGetPropertyAccess(const zxArray* a, const char* name, int which)
{
    std::shared_ptr<object_property> p = property_of(a, name);
    if (!p) return 0;
    return static_cast<int>(which == 0 ? p->get_access() : p->set_access());
}

bool zxIsDependentProperty(const zxArray* a, const char* name)
{
    std::shared_ptr<object_property> p = property_of(a, name);
    return p && p->dependent();
}

bool zxIsConstantProperty(const zxArray* a, const char* name)
{
    std::shared_ptr<object_property> p = property_of(a, name);
    return p && p->constant();
}

std::int64_t zxGetNumberOfPublicProperties(const zxArray* a, int includeHidden)
{
    return count(a, includeHidden, is_public);
}

std::int64_t zxGetPublicPropertyNames(const zxArray* a, int includeHidden, const char** names, std::int64_t max)
{
    return store_names(a, includeHidden, names, max, is_public);
}

std::int64_t zxGetNumberOfProperties(const zxArray* a, int includeHidden) { return count(a, includeHidden, any); }

std::int64_t zxGetPropertyNames(const zxArray* a, int includeHidden, const char** names, std::int64_t max)
{
    return store_names(a, includeHidden, names, max, any);
}

}  // extern "C"
