// Dense numeric, logical and char arrays: element access, creation, shape and complexity.
#include "handle_access.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/spare_scalars.hpp>
#include <zelvara/zv_core/structure.hpp>

#include <type_traits>

using namespace zelv;
using namespace zelv::zvx;

// The 14 dense element types: API name, type code, element type of the value model, API type.
#define ZX_DENSE_TYPES(X)                                                      \
    X(Int8, ZA_INT8, signed char, std::int8_t)                                 \
    X(Int16, ZA_INT16, short, std::int16_t)                                    \
    X(Int32, ZA_INT32, int, std::int32_t)                                      \
    X(Int64, ZA_INT64, long, std::int64_t)                                     \
    X(UInt8, ZA_UINT8, unsigned char, std::uint8_t)                            \
    X(UInt16, ZA_UINT16, unsigned short, std::uint16_t)                        \
    X(UInt32, ZA_UINT32, unsigned int, std::uint32_t)                          \
    X(UInt64, ZA_UINT64, unsigned long, std::uint64_t)                         \
    X(Double, ZA_DOUBLE, double, double)                                       \
    X(Single, ZA_SINGLE, float, float)                                         \
    X(ComplexDouble, ZA_COMPLEX_DOUBLE, std::complex<double>, zxComplexDouble) \
    X(ComplexSingle, ZA_COMPLEX_SINGLE, std::complex<float>, zxComplexSingle)  \
    X(Char, ZA_CHAR, char, char)                                               \
    X(Logical, ZA_LOGICAL, bool, bool)

namespace {

// A null matrix passes through as a null pointer, so a getter called for the wrong type returns
// null. The cast relies on Api and T having the same layout, as std::int64_t and long do, or
// zxComplexDouble and std::complex<double>.
template <class Api, class T> Api* api_data(matrix<T>* m) { return m ? reinterpret_cast<Api*>(m->data()) : nullptr; }

// Array-like values, cells and structs change shape; the dimension vector comes from edit.
template <class Edit> void change_shape(zxArray* a, Edit edit)
{
    za_obj& v = *obj(a);
    const int code = v.type();
    // Any other type, or a value without payload, is left as it is and the caller gets no sign of
    // it.
    if (!in_group(code, k_array_like | bit(ZA_CELL) | bit(ZA_STRUCT)) || !v.has_payload()) return;
    // Done before edit is consulted, so the payload is made private even when edit then declines;
    // handles that shared it keep their old shape.
    v.copy_on_write(false);
    if (code == ZA_CELL) {
        auto& elements = v.payload<cell_array>().data();
        std::vector<long> dims = elements.dim_vec();
        // edit works on a copy of the dimension vector, so when it returns false nothing it wrote
        // there reaches the payload.
        if (edit(dims)) elements.conservative_resize(dims);
    } else if (code == ZA_STRUCT) {
        auto& s = v.payload<structure>();
        std::vector<long> dims = s.dim_vec();
        if (edit(dims)) s.conservative_resize(dims);
    } else {
        matrix_base* m = array_of(v);
        std::vector<long> dims = m->dim_vec();
        if (edit(dims)) m->conservative_resize(dims);
    }
}

// Replaces v's payload by a new matrix of the same shape with each element converted. Going to
// complex gives a zero imaginary part (2.5 becomes 2.5+0i); going to real keeps only the real part
// (3+4i becomes 3).
template <class To, class From> void convert_dense(za_obj& v, int to_code)
{
    const auto& src = v.payload<matrix<From>>();
    auto* dst = new matrix<To>(src.dim_vec());
    long k = 0;
    // The source may be a view with strides, so it is read through its iterators and not through
    // data(); the new matrix is filled by linear index.
    for (auto it = src.begin(), e = src.end(); it != e; ++it, ++k) {
        if constexpr (std::is_arithmetic_v<From>)
            (*dst)[k] = To(*it);
        else
            (*dst)[k] = To((*it).real());
    }
    // Must come last: src refers into the payload that this assignment replaces.
    v = za_obj(to_code, dst);
}

// Same positions, values converted; the column-end array is carried as it is.
template <class To, class From> void convert_sparse(za_obj& v, int to_code)
{
    const auto& src = v.payload<sparse_matrix<From>>();
    // All nzmax slots are copied, not just those in use, so every entry keeps its index and the
    // spare room is kept too.
    const long n = src.nzmax(), cols = src.cols();
    auto* dst = new sparse_matrix<To>(src.rows(), cols, n);
    for (long k = 0; k < n; ++k) {
        dst->ir()[k] = src.ir()[k];
        if constexpr (std::is_arithmetic_v<From>)
            dst->pr()[k] = To(src.pr()[k]);
        else
            dst->pr()[k] = To(src.pr()[k].real());
    }
    // Column j occupies slots jc[j] up to but not including jce[j]. Since no slot moved, both
    // arrays stay valid unchanged; jc has one entry more than there are columns.
    std::copy(src.jc(), src.jc() + cols + 1, dst->jc());
    std::copy(src.jce(), src.jce() + cols, dst->jce());
    v = za_obj(to_code, dst);
}

// Pads the shape with ones to at least two dimensions: dims {5} gives 5 x 1, and ndims 0 gives 1 x
// 1.
std::vector<long> dims_from(std::size_t ndims, const std::size_t* dims)
{
    // A negative count passed by a caller arrives as a huge size_t; the cast brings the sign back,
    // and the test must precede forming dims + ndims.
    if (static_cast<std::int64_t>(ndims) < 0) throw std::length_error("zxCreateNumericArray: ndims < 0");
    std::vector<long> d(dims, dims + ndims);
    while (d.size() < 2) d.push_back(1);
    return d;
}

template <class T> zxArray* new_dense(int code, const std::vector<long>& dims)
{
    return adopt(code, new matrix<T>(dims));
}

// A scalar value object makes its payload with its shared count in one allocation; a double
// scalar takes the object or payload an extension call let go when there is one.
template <class T> zxArray* new_scalar(T value)
{
    // No type code is passed here: the C++ type of value alone decides what kind of array results,
    // so T has to be the element type of the value model.
    if constexpr (std::is_same_v<T, double>) return handle(new_scalar_handle(value));
    else return handle(new za_obj(value));
}

// An m x n array: the two-dimensional constructor takes the shape without a dimension vector.
template <class T> [[gnu::noinline]] zxArray* new_array(int code, std::size_t m, std::size_t n)
{
    return adopt(code, new matrix<T>(static_cast<long>(m), static_cast<long>(n)));
}
template <class T> zxArray* new_dense(int code, std::size_t m, std::size_t n)
{
    // code is not needed for a scalar because callers pair it with the matching T. T{} makes the
    // element zero, or false for logical.
    if (m == 1 && n == 1) return new_scalar(T{});
    return new_array<T>(code, m, n);
}

// Apart, so that the real scalar path takes no frame.
[[gnu::noinline]] zxArray* new_complex_doubles(std::size_t m, std::size_t n)
{
    return new_dense<std::complex<double>>(ZA_COMPLEX_DOUBLE, m, n);
}

// make(std::type_identity<T>{}, code) for the numeric array type of a class id and complexity (char and logical are
// not among them); null for any other.
template <class Make> zxArray* numeric_of_class(int classId, int complexity, Make make)
{
    // The complex code lies 2 above the real one, so ZA_DOUBLE becomes ZA_COMPLEX_DOUBLE. Integer
    // classes ignore complexity, and a value other than 1 counts as real. A complex code given
    // with complexity 0 is taken as it stands.
    const int code = complexity == 1 && classId > ZA_UINT64 ? classId + 2 : classId;
    // The upper bound also keeps the Char and Logical cases, which the table expands into the
    // switch, from being reached.
    if (code < ZA_INT8 || code > ZA_COMPLEX_SINGLE) return nullptr;
    switch (code) {
#define ZX_CREATE_CASE(Name, Code, T, Api) \
    case Code: return make(std::type_identity<T>{}, Code);
        ZX_DENSE_TYPES(ZX_CREATE_CASE)
#undef ZX_CREATE_CASE
    default: return nullptr;
    }
}


}  // namespace

extern "C" {

// The read-only getter is the plain one under a second name (one entry, no jump between them).
#define ZX_DEFINE_GETTERS(Name, Code, T, Api)                                                          \
    Api* zxGet##Name##s(const zxArray* a) { return api_data<Api>(dense_of<T>(a, Code)); }               \
    Api* zxGet##Name##sRO(const zxArray* a) __attribute__((alias("zxGet" #Name "s")));                  \
    Api* zxGet##Name##sRW(zxArray* a) { return api_data<Api>(dense_rw<T>(a, Code)); }
// None of these getters converts: an int32 array read through zxGetDoubles gives null. The plain
// pointer may lead to data shared with other handles, so code that writes must use the RW form,
// which makes the payload private first.
ZX_DENSE_TYPES(ZX_DEFINE_GETTERS)
#undef ZX_DEFINE_GETTERS

double* zxGetPr(const zxArray* a)
{
    // A sparse array answers with its stored values only, not with a full matrix. Among the other
    // codes let through, zxGetDoubles compares exactly, so an int8 or complex array also ends in
    // null.
    const int c = code_of(a);
    if (is_sparse(c)) return zxGetSparseDoubles(a);
    return is_dense(c) || c == ZA_STRING ? zxGetDoubles(a) : nullptr;
}

double* zxGetPrRO(const zxArray* a) { return zxGetPr(a); }

double* zxGetPrRW(zxArray* a)
{
    const int c = code_of(a);
    if (is_sparse(c)) return zxGetSparseDoublesRW(a);
    return is_dense(c) || c == ZA_STRING ? zxGetDoublesRW(a) : nullptr;
}

zxArray* zxCreateDoubleScalar(double v) { return new_scalar<double>(v); }
zxArray* zxCreateSingleScalar(float v) { return new_scalar<float>(v); }
zxArray* zxCreateInt8Scalar(std::int8_t v) { return new_scalar<signed char>(v); }
zxArray* zxCreateInt16Scalar(std::int16_t v) { return new_scalar<short>(v); }
zxArray* zxCreateInt32Scalar(std::int32_t v) { return new_scalar<int>(v); }
// The template argument is the value model's type, not the API's, as in the ZX_DENSE_TYPES table:
// std::int64_t is stored as long.
zxArray* zxCreateInt64Scalar(std::int64_t v) { return new_scalar<long>(v); }
zxArray* zxCreateUInt8Scalar(std::uint8_t v) { return new_scalar<unsigned char>(v); }
zxArray* zxCreateUInt16Scalar(std::uint16_t v) { return new_scalar<unsigned short>(v); }
zxArray* zxCreateUInt32Scalar(std::uint32_t v) { return new_scalar<unsigned int>(v); }
zxArray* zxCreateUInt64Scalar(std::uint64_t v) { return new_scalar<unsigned long>(v); }
zxArray* zxCreateLogicalScalar(bool v) { return new_scalar<bool>(v); }
zxArray* zxCreateComplexDoubleScalar(double re, double im)
{
    return new_scalar<std::complex<double>>({re, im});
}
zxArray* zxCreateComplexSingleScalar(float re, float im)
{
    return new_scalar<std::complex<float>>({re, im});
}

zxArray* zxCreateNumericArray(std::size_t ndims, const std::size_t* dims, int classId, int complexity)
{
    // An unsupported class returns null before the lambda runs, so dims is not read and a negative
    // ndims does not throw in that case.
    return numeric_of_class(classId, complexity, [&](auto element, int code) {
        return new_dense<typename decltype(element)::type>(code, dims_from(ndims, dims));
    });
}

zxArray* zxCreateNumericMatrix(std::size_t m, std::size_t n, int classId, int complexity)
{
    return numeric_of_class(classId, complexity, [&](auto element, int code) {
        return new_dense<typename decltype(element)::type>(code, m, n);
    });
}

zxArray* zxCreateDoubleMatrix(std::size_t m, std::size_t n, int complexity)
{
    // A real scalar, the commonest: m and n both 1 and no complexity in one test.
    if (((m - 1) | (n - 1) | static_cast<unsigned>(complexity)) == 0) return new_scalar(0.0);
    // Empty shapes get here too: with m equal to 0, m - 1 wraps to the largest size_t and the
    // scalar test fails. Any nonzero complexity means complex here, whereas numeric_of_class
    // accepts only 1.
    if (complexity) return new_complex_doubles(m, n);
    return new_array<double>(ZA_DOUBLE, m, n);
}

zxArray* zxCreateLogicalArray(std::size_t ndims, const std::size_t* dims)
{
    return new_dense<bool>(ZA_LOGICAL, dims_from(ndims, dims));
}

zxArray* zxCreateLogicalMatrix(std::size_t m, std::size_t n) { return new_dense<bool>(ZA_LOGICAL, m, n); }

void zxSetM(zxArray* a, std::int64_t m)
{
    change_shape(a, [m](std::vector<long>& d) {
        if (m < 0) return false;
        d[0] = m;
        return true;
    });
}

void zxSetN(zxArray* a, std::int64_t n)
{
    // Only the second extent changes; later ones stay, so n = 5 turns 2 x 3 x 4 into 2 x 5 x 4. A
    // negative n leaves the shape alone.
    change_shape(a, [n](std::vector<long>& d) {
        if (n < 0 || d.size() < 2) return false;
        d[1] = n;
        return true;
    });
}

void zxResize(zxArray* a, std::int64_t m, std::int64_t n)
{
    // A negative argument keeps that extent: on a 2 x 3 array, m = 4 with n = -1 asks for 4 x 3.
    // With both negative there is no resize.
    change_shape(a, [m, n](std::vector<long>& d) {
        if (m >= 0) d[0] = m;
        if (n >= 0 && d.size() >= 2) d[1] = n;
        return m >= 0 || n >= 0;
    });
}

void zxSetDimensions(zxArray* a, const std::int64_t* dims, int ndims)
{
    // Checked before the type of a is looked at, because dims + ndims would not form a valid
    // range.
    if (ndims < 0) throw std::length_error("zxSetDimensions: ndims < 0");
    // The old vector is replaced as a whole, so the number of dimensions may change as well.
    change_shape(a, [dims, ndims](std::vector<long>& d) {
        d.assign(dims, dims + ndims);
        return true;
    });
}

// Converts in place and returns 0, or 1 for null and for types without a complex form. The handle
// stays the same but its payload is new, so data pointers fetched earlier do not refer to the
// converted values.
int zxMakeArrayComplex(zxArray* a)
{
    if (!a) return 1;
    za_obj& v = *obj(a);
    switch (v.type()) {
    case ZA_DOUBLE: convert_dense<std::complex<double>, double>(v, ZA_COMPLEX_DOUBLE); return 0;
    case ZA_SINGLE: convert_dense<std::complex<float>, float>(v, ZA_COMPLEX_SINGLE); return 0;
    case ZA_SPARSE_DOUBLE:
        convert_sparse<std::complex<double>, double>(v, ZA_SPARSE_COMPLEX_DOUBLE);
        return 0;
    case ZA_SPARSE_SINGLE:
        convert_sparse<std::complex<float>, float>(v, ZA_SPARSE_COMPLEX_SINGLE);
        return 0;
    // Already complex: success without a new payload.
    case ZA_COMPLEX_DOUBLE:
    case ZA_COMPLEX_SINGLE:
    case ZA_SPARSE_COMPLEX_DOUBLE:
    case ZA_SPARSE_COMPLEX_SINGLE: return 0;
    default: return 1;
    }
}

// The mirror of zxMakeArrayComplex. Imaginary parts are dropped without a test for being zero.
int zxMakeArrayReal(zxArray* a)
{
    if (!a) return 1;
    za_obj& v = *obj(a);
    switch (v.type()) {
    case ZA_COMPLEX_DOUBLE: convert_dense<double, std::complex<double>>(v, ZA_DOUBLE); return 0;
    case ZA_COMPLEX_SINGLE: convert_dense<float, std::complex<float>>(v, ZA_SINGLE); return 0;
    // Entries are kept even when their real part is zero: a stored 0+2i becomes an explicitly
    // stored 0.
    case ZA_SPARSE_COMPLEX_DOUBLE: convert_sparse<double, std::complex<double>>(v, ZA_SPARSE_DOUBLE); return 0;
    case ZA_SPARSE_COMPLEX_SINGLE: convert_sparse<float, std::complex<float>>(v, ZA_SPARSE_SINGLE); return 0;
    case ZA_DOUBLE:
    case ZA_SINGLE:
    case ZA_SPARSE_DOUBLE:
    case ZA_SPARSE_SINGLE: return 0;
    default: return 1;
    }
}

}  // extern "C"
