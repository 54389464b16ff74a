// Struct arrays: creation with a field list, per-element field values as borrowed handles.
#include "handle_access.hpp"

#include <zelvara/zv_core/structure.hpp>

using namespace zelv;
using namespace zelv::zvx;

namespace {

structure* struct_of(const zxArray* a)
{
    za_obj* v = const_cast<za_obj*>(obj(a));
    return v->type() == ZA_STRUCT && v->has_payload() ? &v->payload<structure>() : nullptr;
}

}  // namespace

extern "C" {

zxArray* zxCreateStructArray(std::int64_t ndims, const std::int64_t* dims, int nfields, const char** names)
{
    if (ndims < 0 || nfields < 0) return nullptr;
    std::vector<long> d(dims, dims + ndims);
    while (d.size() < 2) d.push_back(1);
    auto* s = new structure(d);
    try {
        for (int k = 0; k < nfields; ++k)
            if (!s->isfield(names[k])) s->create_field_table(names[k]);
    } catch (...) {
        delete s;
        throw;
    }
    return adopt(ZA_STRUCT, s);
}

zxArray* zxCreateStructMatrix(std::int64_t m, std::int64_t n, int nfields, const char** names)
{
    const std::int64_t dims[2] = {m, n};
    return zxCreateStructArray(2, dims, nfields, names);
}

int zxGetNumberOfFields(const zxArray* a)
{
    const structure* s = struct_of(a);
    return s ? static_cast<int>(s->nfields()) : 0;
}

zxArray* zxGetField(const zxArray* a, std::int64_t index, const char* name)
{
    structure* s = struct_of(a);
    if (!s || !name) return nullptr;
    structure::field_table* t = s->get_field_table(name);
    if (!t || index < 0 || index >= t->size()) return nullptr;
    return handle((*t)[index].get());
}

void zxSetField(zxArray* a, std::int64_t index, const char* name, zxArray* value)
{
    if (!struct_of(a) || !name) return;
    obj(a)->copy_on_write(false);
    structure::field_table* t = struct_of(a)->get_field_table(name);
    if (!t || index < 0 || index >= t->size()) return;
    (*t)[index].reset(obj(value));
}

bool zxIsFunctionHandle(const zxArray* a) { return code_of(a) == ZA_FUNCTION_HANDLE; }

}  // extern "C"
