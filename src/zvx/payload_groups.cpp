// The payload classes of the array-like and container type codes, looked up by code.
#include "handle_access.hpp"

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>

// Internal to the library: nothing here is exported.
#pragma GCC visibility push(hidden)

namespace zelv {
namespace zvx {

namespace {

using array_cast = matrix_base* (*)(void*);
using container_cast = container_base* (*)(void*);

template <class P> matrix_base* as_array(void* p) { return static_cast<P*>(p); }
template <class P> container_base* as_container(void* p) { return static_cast<P*>(p); }

struct group_tables {
    array_cast arrays[39] = {};
    container_cast containers[39] = {};
    group_tables()
    {
        arrays[ZA_INT8] = &as_array<matrix<signed char>>;
        arrays[ZA_INT16] = &as_array<matrix<short>>;
        arrays[ZA_INT32] = &as_array<matrix<int>>;
        arrays[ZA_INT64] = &as_array<matrix<long>>;
        arrays[ZA_UINT8] = &as_array<matrix<unsigned char>>;
        arrays[ZA_UINT16] = &as_array<matrix<unsigned short>>;
        arrays[ZA_UINT32] = &as_array<matrix<unsigned int>>;
        arrays[ZA_UINT64] = &as_array<matrix<unsigned long>>;
        arrays[ZA_DOUBLE] = &as_array<matrix<double>>;
        arrays[ZA_SINGLE] = &as_array<matrix<float>>;
        arrays[ZA_COMPLEX_DOUBLE] = &as_array<matrix<std::complex<double>>>;
        arrays[ZA_COMPLEX_SINGLE] = &as_array<matrix<std::complex<float>>>;
        arrays[ZA_CHAR] = &as_array<matrix<char>>;
        arrays[ZA_LOGICAL] = &as_array<matrix<bool>>;
        arrays[ZA_STRING] = &as_array<matrix<std::string>>;
        arrays[ZA_HANDLE] = &as_array<::zelv::handle>;
        arrays[ZA_SPARSE_DOUBLE] = &as_array<sparse_matrix<double>>;
        arrays[ZA_SPARSE_SINGLE] = &as_array<sparse_matrix<float>>;
        arrays[ZA_SPARSE_COMPLEX_DOUBLE] = &as_array<sparse_matrix<std::complex<double>>>;
        arrays[ZA_SPARSE_COMPLEX_SINGLE] = &as_array<sparse_matrix<std::complex<float>>>;
        arrays[ZA_SPARSE_LOGICAL] = &as_array<sparse_matrix<bool>>;
        arrays[ZA_DATETIME] = &as_array<datetime>;
        arrays[ZA_DURATION] = &as_array<duration>;
        arrays[ZA_CALENDAR_DURATION] = &as_array<calendar_duration>;
        arrays[ZA_CATEGORICAL] = &as_array<categorical>;
        containers[ZA_STRUCT] = &as_container<structure>;
        containers[ZA_CLASS] = &as_container<object>;
        containers[ZA_CELL] = &as_container<cell_array>;
        containers[ZA_TABLE] = &as_container<table>;
        containers[ZA_TIMETABLE] = &as_container<timetable>;
    }
};

const group_tables& tables()
{
    static const group_tables t;
    return t;
}

}  // namespace

matrix_base* array_of(const za_obj& v)
{
    const int code = v.type();
    if (code < 0 || code > 38 || !v.has_payload()) return nullptr;
    array_cast f = tables().arrays[code];
    return f ? f(v.payload_ptr().get()) : nullptr;
}

container_base* container_of(const za_obj& v)
{
    const int code = v.type();
    if (code < 0 || code > 38 || !v.has_payload()) return nullptr;
    container_cast f = tables().containers[code];
    return f ? f(v.payload_ptr().get()) : nullptr;
}

const std::vector<long>* dims_of(const za_obj& v)
{
    if (const matrix_base* m = array_of(v)) return &m->dim_vec();
    if (const container_base* c = container_of(v)) return &c->dim_vec();
    return nullptr;
}

}  // namespace zvx
}  // namespace zelv

#pragma GCC visibility pop
