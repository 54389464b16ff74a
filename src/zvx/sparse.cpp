// Sparse matrices in the compressed-column layout: the raw arrays, capacity and closing a fill.
#include "handle_access.hpp"

#include <stdexcept>

#include <zelvara/zv_core/sparse.hpp>

using namespace zelv;
using namespace zelv::zvx;

// The 5 sparse element types: API name, type code, element type of the value model, API type.
#define ZX_SPARSE_TYPES(X)                                                            \
    X(Double, ZA_SPARSE_DOUBLE, double, double)                                       \
    X(Single, ZA_SPARSE_SINGLE, float, float)                                         \
    X(ComplexDouble, ZA_SPARSE_COMPLEX_DOUBLE, std::complex<double>, zxComplexDouble) \
    X(ComplexSingle, ZA_SPARSE_COMPLEX_SINGLE, std::complex<float>, zxComplexSingle)  \
    X(Logical, ZA_SPARSE_LOGICAL, bool, bool)

namespace {

template <class T> sparse_matrix<T>* sparse_of(const zxArray* a, int code)
{
    za_obj* v = const_cast<za_obj*>(obj(a));
    return v->type() == code && v->has_payload() ? &v->payload<sparse_matrix<T>>() : nullptr;
}

template <class T> sparse_matrix<T>* sparse_rw(zxArray* a, int code)
{
    za_obj* v = obj(a);
    if (v->type() != code || !v->has_payload()) return nullptr;
    v->copy_on_write(false);
    return &v->payload<sparse_matrix<T>>();
}

// The parts of the layout that do not depend on the element type.
struct layout {
    long rows = 0, cols = 0, nzmax = 0;
    long* jc = nullptr;
    long* jce = nullptr;
    long* ir = nullptr;
};

template <class T> layout layout_of(za_obj& v)
{
    auto& s = v.payload<sparse_matrix<T>>();
    return {s.rows(), s.cols(), s.nzmax(), s.jc(), s.jce(), s.ir()};
}

layout layout_of(za_obj& v)
{
    switch (v.type()) {
#define ZX_LAYOUT_CASE(Name, Code, T, Api) \
    case Code: return layout_of<T>(v);
        ZX_SPARSE_TYPES(ZX_LAYOUT_CASE)
#undef ZX_LAYOUT_CASE
    default: return {};
    }
}

void reserve_slots(za_obj& v, long n)
{
    switch (v.type()) {
#define ZX_RESERVE_CASE(Name, Code, T, Api)          \
    case Code: v.payload<sparse_matrix<T>>().reserve(n); \
        break;
        ZX_SPARSE_TYPES(ZX_RESERVE_CASE)
#undef ZX_RESERVE_CASE
    default: break;
    }
}

za_obj* sparse_value(const zxArray* a)
{
    za_obj* v = const_cast<za_obj*>(obj(a));
    return is_sparse(v->type()) && v->has_payload() ? v : nullptr;
}

// One of the index arrays of any sparse type; null for the other types.
template <long* layout::*Part> std::int64_t* layout_array(const zxArray* a)
{
    za_obj* v = sparse_value(a);
    return v ? reinterpret_cast<std::int64_t*>(layout_of(*v).*Part) : nullptr;
}

template <long* layout::*Part> std::int64_t* layout_array_rw(zxArray* a)
{
    if (!sparse_value(a)) return nullptr;
    obj(a)->copy_on_write(false);
    return layout_array<Part>(a);
}

template <class T> zxArray* new_sparse(int code, std::int64_t m, std::int64_t n, std::int64_t nzmax)
{
    return adopt(code, new sparse_matrix<T>(m, n, nzmax));
}

// One pass over a filled layout: the checks the value model's kernels rely on.
bool layout_is_valid(const layout& l)
{
    if (l.cols > 0 && (l.jc[0] < 0 || l.jc[l.cols] > l.nzmax)) return false;
    for (long j = 0; j < l.cols; ++j) {
        if (l.jc[j + 1] < l.jc[j]) return false;
        long previous = -1;
        for (long k = l.jc[j]; k < l.jc[j + 1]; ++k) {
            if (l.ir[k] <= previous || l.ir[k] >= l.rows) return false;
            previous = l.ir[k];
        }
    }
    return true;
}

}  // namespace

extern "C" {

#define ZX_DEFINE_SPARSE_GETTERS(Name, Code, T, Api)                                    \
    Api* zxGetSparse##Name##s(const zxArray* a)                                        \
    {                                                                                  \
        auto* s = sparse_of<T>(a, Code);                                               \
        return s ? reinterpret_cast<Api*>(s->pr()) : nullptr;                          \
    }                                                                                  \
    Api* zxGetSparse##Name##sRO(const zxArray* a) { return zxGetSparse##Name##s(a); }  \
    Api* zxGetSparse##Name##sRW(zxArray* a)                                            \
    {                                                                                  \
        auto* s = sparse_rw<T>(a, Code);                                               \
        return s ? reinterpret_cast<Api*>(s->pr()) : nullptr;                          \
    }
ZX_SPARSE_TYPES(ZX_DEFINE_SPARSE_GETTERS)
#undef ZX_DEFINE_SPARSE_GETTERS

std::int64_t* zxGetIr(const zxArray* a) { return layout_array<&layout::ir>(a); }
std::int64_t* zxGetIrRO(const zxArray* a) { return zxGetIr(a); }
std::int64_t* zxGetIrRW(zxArray* a) { return layout_array_rw<&layout::ir>(a); }
std::int64_t* zxGetJc(const zxArray* a) { return layout_array<&layout::jc>(a); }
std::int64_t* zxGetJcRO(const zxArray* a) { return zxGetJc(a); }
std::int64_t* zxGetJcRW(zxArray* a) { return layout_array_rw<&layout::jc>(a); }

std::int64_t zxGetNzmax(const zxArray* a)
{
    za_obj* v = sparse_value(a);
    return v ? layout_of(*v).nzmax : -1;
}

std::int64_t zxGetNnz(const zxArray* a)
{
    za_obj* v = sparse_value(a);
    if (!v) return -1;
    const layout l = layout_of(*v);
    return l.jc[l.cols] - l.jc[0];
}

void zxSetNzmax(zxArray* a, std::int64_t nzmax)
{
    za_obj* v = sparse_value(a);
    if (!v) return;
    v->copy_on_write(false);
    reserve_slots(*v, std::max<std::int64_t>(nzmax, zxGetNnz(a)));
}

zxArray* zxCreateSparseNumericMatrix(std::int64_t m, std::int64_t n, std::int64_t nzmax, int classId,
                                     int complexity)
{
    const bool complex = complexity == 1;
    if (classId == ZA_DOUBLE)
        return complex ? new_sparse<std::complex<double>>(ZA_SPARSE_COMPLEX_DOUBLE, m, n, nzmax)
                       : new_sparse<double>(ZA_SPARSE_DOUBLE, m, n, nzmax);
    if (classId == ZA_SINGLE)
        return complex ? new_sparse<std::complex<float>>(ZA_SPARSE_COMPLEX_SINGLE, m, n, nzmax)
                       : new_sparse<float>(ZA_SPARSE_SINGLE, m, n, nzmax);
    return nullptr;
}

zxArray* zxCreateSparse(std::int64_t m, std::int64_t n, std::int64_t nzmax, int complexity)
{
    return zxCreateSparseNumericMatrix(m, n, nzmax, ZA_DOUBLE, complexity);
}

zxArray* zxCreateSparseLogicalMatrix(std::int64_t m, std::int64_t n, std::int64_t nzmax)
{
    return new_sparse<bool>(ZA_SPARSE_LOGICAL, m, n, nzmax);
}

void zxSparseFinalize(zxArray* a)
{
    za_obj* v = sparse_value(a);
    if (!v) return;
    if (!layout_is_valid(layout_of(*v)))
        throw std::runtime_error("稀疏矩阵的列起点或行下标无效：列起点须不减且不超过容量，每列的行下标须递增且小于行数。");
    v->copy_on_write(false);
    const layout l = layout_of(*v);
    std::copy(l.jc + 1, l.jc + 1 + l.cols, l.jce);
}

}  // extern "C"
