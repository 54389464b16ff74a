// Handles: lifetime, type tests, class ids and the shape queries every type answers.
#include "handle_access.hpp"

#include <stdexcept>

#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/sparse.hpp>

using namespace zelv;
using namespace zelv::zvx;

namespace {

// Class id of each type code: complex and sparse variants fold into their element class.
constexpr unsigned char k_class_of[39] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 9,  10, 13, 14, 0,  16, 17, 0,  19,
    20, 21, 22, 0,  0,  25, 9,  10, 9,  10, 14, 0,  32, 33, 34, 35, 36, 0,  38,
};
// Ties the positions in the table to the type codes: if a code is renumbered and the table is not,
// the build stops here instead of class ids going wrong.
static_assert(k_class_of[ZA_COMPLEX_SINGLE] == ZA_SINGLE && k_class_of[ZA_SPARSE_LOGICAL] == ZA_LOGICAL &&
              k_class_of[ZA_CATEGORICAL] == ZA_CATEGORICAL && k_class_of[ZA_TIMERANGE] == 0);

// The first element as a double; an empty matrix gives 0 and a complex element its real part. A
// char goes through signed char, so the byte 0xE9 gives -23 whether or not the platform's char is
// signed.
template <class T> double first_dense(const za_obj& v)
{
    const auto& m = v.payload<matrix<T>>();
    if (m.size() == 0) return 0;
    const T x = m(0);
    if constexpr (std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>)
        return static_cast<double>(x.real());
    else if constexpr (std::is_same_v<T, char>)
        return static_cast<double>(static_cast<signed char>(x));
    else
        return static_cast<double>(x);
}

// The first stored value in column order (not necessarily element (1,1)).
template <class T> double first_sparse(const za_obj& v)
{
    const auto& s = v.payload<sparse_matrix<T>>();
    const long cols = s.cols();
    for (long j = 0; j < cols; ++j) {
        // True when column j stores something. With jc {0, 0, 2} and jce {0, 2}, column 0 is
        // skipped and column 1 yields pr[0].
        if (s.jce()[j] > s.jc()[j]) {
            const T x = s.pr()[s.jc()[j]];
            if constexpr (std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>)
                return static_cast<double>(x.real());
            else
                return static_cast<double>(x);
        }
    }
    // No column stores an entry, so the value is 0.
    return 0;
}

bool code_is(const zxArray* a, int code) { return code_of(a) == code; }

}  // namespace

extern "C" {

zxArray* zxDuplicateArray(const zxArray* a)
{
    auto* copy = new za_obj(*obj(a));
    copy->copy_on_write(true);
    return handle(copy);
}

// Leaves the copy just as the copy constructor made it, without the copy_on_write call of
// zxDuplicateArray.
zxArray* zxDuplicateArrayS(const zxArray* a) { return handle(new za_obj(*obj(a))); }

void zxCopyArray(const zxArray* src, zxArray* dst)
{
    // Copying a handle onto itself changes nothing; the copy_on_write call below is skipped too.
    if (src == dst) return;
    *obj(dst) = *obj(src);
    obj(dst)->copy_on_write(true);
}

void zxCopyArrayS(const zxArray* src, zxArray* dst)
{
    if (src != dst) *obj(dst) = *obj(src);
}

// A null handle is allowed, since deleting a null pointer does nothing.
void zxDestroyArray(zxArray* a) { delete obj(a); }

zxArray* zxCreateVoid(int flag)
{
    auto* v = new za_obj();
    // Has to precede the write below, so that the flag goes into a payload of this value's own and
    // not one that others may share.
    v->copy_on_write(false);
    v->payload<za_void_flag>() = flag;
    return handle(v);
}

// Does not return: the exception unwinds through the caller, so code after the call does not run.
void zxErrMsgTxt(const char* message) { throw std::runtime_error(message); }

void zxResetArray(zxArray* a, int classId, int complexity, int sparse)
{
    int type = classId;
    if (classId == ZA_DOUBLE || classId == ZA_SINGLE) {
        // The offsets add up: class 9 becomes 11 when complex, 26 when sparse and 28 when both,
        // the slots that k_class_of maps back to 9. For classes other than double, single and
        // logical, both flags are ignored.
        if (complexity) type += 2;
        if (sparse) type += 17;
    } else if (classId == ZA_LOGICAL && sparse) {
        type = ZA_SPARSE_LOGICAL;
    }
    obj(a)->reset(type);
}

// From here to zxIsSparseLogical the exact type code is compared, so a sparse or complex double
// array fails zxIsRealDouble although it passes zxIsDouble.
bool zxIsInt8(const zxArray* a) { return code_is(a, ZA_INT8); }
bool zxIsInt16(const zxArray* a) { return code_is(a, ZA_INT16); }
bool zxIsInt32(const zxArray* a) { return code_is(a, ZA_INT32); }
bool zxIsInt64(const zxArray* a) { return code_is(a, ZA_INT64); }
bool zxIsUInt8(const zxArray* a) { return code_is(a, ZA_UINT8); }
bool zxIsUInt16(const zxArray* a) { return code_is(a, ZA_UINT16); }
bool zxIsUInt32(const zxArray* a) { return code_is(a, ZA_UINT32); }
bool zxIsUInt64(const zxArray* a) { return code_is(a, ZA_UINT64); }
bool zxIsRealDouble(const zxArray* a) { return code_is(a, ZA_DOUBLE); }
bool zxIsRealSingle(const zxArray* a) { return code_is(a, ZA_SINGLE); }
bool zxIsComplexDouble(const zxArray* a) { return code_is(a, ZA_COMPLEX_DOUBLE); }
bool zxIsComplexSingle(const zxArray* a) { return code_is(a, ZA_COMPLEX_SINGLE); }
bool zxIsChar(const zxArray* a) { return code_is(a, ZA_CHAR); }
bool zxIsLogical(const zxArray* a) { return code_is(a, ZA_LOGICAL); }
bool zxIsStruct(const zxArray* a) { return code_is(a, ZA_STRUCT); }
bool zxIsString(const zxArray* a) { return code_is(a, ZA_STRING); }
bool zxIsExtern(const zxArray* a) { return code_is(a, ZA_EXTERN); }
bool zxIsCell(const zxArray* a) { return code_is(a, ZA_CELL); }
bool zxIsSparseRealDouble(const zxArray* a) { return code_is(a, ZA_SPARSE_DOUBLE); }
bool zxIsSparseRealSingle(const zxArray* a) { return code_is(a, ZA_SPARSE_SINGLE); }
bool zxIsSparseComplexDouble(const zxArray* a) { return code_is(a, ZA_SPARSE_COMPLEX_DOUBLE); }
bool zxIsSparseComplexSingle(const zxArray* a) { return code_is(a, ZA_SPARSE_COMPLEX_SINGLE); }
bool zxIsSparseLogical(const zxArray* a) { return code_is(a, ZA_SPARSE_LOGICAL); }

bool zxIsDouble(const zxArray* a)
{
    return in_group(code_of(a), bit(ZA_DOUBLE) | bit(ZA_COMPLEX_DOUBLE) | bit(ZA_SPARSE_DOUBLE) |
                                    bit(ZA_SPARSE_COMPLEX_DOUBLE));
}

bool zxIsSingle(const zxArray* a)
{
    return in_group(code_of(a), bit(ZA_SINGLE) | bit(ZA_COMPLEX_SINGLE) | bit(ZA_SPARSE_SINGLE) |
                                    bit(ZA_SPARSE_COMPLEX_SINGLE));
}

bool zxIsComplex(const zxArray* a)
{
    return in_group(code_of(a), bit(ZA_COMPLEX_DOUBLE) | bit(ZA_COMPLEX_SINGLE) | bit(ZA_SPARSE_COMPLEX_DOUBLE) |
                                    bit(ZA_SPARSE_COMPLEX_SINGLE));
}

bool zxIsNumeric(const zxArray* a)
{
    const int c = code_of(a);
    // Two ranges of consecutive codes, so the result depends on the order of the type codes. Char,
    // logical and sparse logical lie outside both.
    return (c >= ZA_INT8 && c <= ZA_COMPLEX_SINGLE) || (c >= ZA_SPARSE_DOUBLE && c <= ZA_SPARSE_COMPLEX_SINGLE);
}

bool zxIsSparse(const zxArray* a) { return is_sparse(code_of(a)); }

int zxGetClassID(const zxArray* a)
{
    const int c = code_of(a);
    // The range test keeps the index inside the table. A result of 0 is what zxClassIDCStr shows
    // as "unknown".
    return c >= ZA_INT8 && c <= ZA_CATEGORICAL ? k_class_of[c] : 0;
}

const char* zxClassIDCStr(int classId) { return classId == 0 ? "unknown" : type_str(classId); }

const char* zxTypeCStr(const zxArray* a) { return zxClassIDCStr(zxGetClassID(a)); }

std::size_t zxGetNumberOfDimensions(const zxArray* a)
{
    // A value without a dimension vector counts as having one dimension, and zxGetNumberOfElements
    // gives it one element.
    const std::vector<long>* d = dims_of(*obj(a));
    return d ? d->size() : 1;
}

const std::int64_t* zxGetDimensions(const zxArray* a)
{
    const std::vector<long>* d = dims_of(*obj(a));
    // The pointer leads into the value's own dimension vector, so it must not be used after the
    // array is reshaped or destroyed. The caller does not free it.
    return d ? reinterpret_cast<const std::int64_t*>(d->data()) : nullptr;
}

std::size_t zxGetNumberOfElements(const zxArray* a)
{
    if (is_real_doubles(a)) return static_cast<std::size_t>(real_doubles(a).size());
    const std::vector<long>* d = dims_of(*obj(a));
    if (!d) return 1;
    std::size_t n = 1;
    // One zero extent makes the whole product 0.
    for (long x : *d) n *= static_cast<std::size_t>(x);
    return n;
}

std::size_t zxGetM(const zxArray* a)
{
    if (is_real_doubles(a)) return static_cast<std::size_t>(real_doubles(a).matrix<double>::rows());
    const std::vector<long>* d = dims_of(*obj(a));
    // Without a row extent the result is -1 converted to size_t, the largest value, which callers
    // must test for before using it as a count.
    return d && !d->empty() ? static_cast<std::size_t>((*d)[0]) : static_cast<std::size_t>(-1);
}

std::size_t zxGetN(const zxArray* a)
{
    if (is_real_doubles(a)) return static_cast<std::size_t>(real_doubles(a).matrix<double>::cols());
    const std::vector<long>* d = dims_of(*obj(a));
    if (!d) return static_cast<std::size_t>(-1);
    // Only the second extent, not the product of the later ones: a 2 x 3 x 4 array gives 3. A
    // vector with a single dimension gives 1.
    return d->size() >= 2 ? static_cast<std::size_t>((*d)[1]) : 1;
}

bool zxIsScalar(const zxArray* a)
{
    const za_obj& v = *obj(a);
    if (const matrix_base* m = array_of(v)) return m->is_scalar();
    if (const container_base* c = container_of(v)) {
        const auto& d = c->dim_vec();
        // Needs exactly two dimensions, both 1, so a container whose vector reads 1 x 1 x 1 is not
        // a scalar.
        return d.size() == 2 && d[0] == 1 && d[1] == 1;
    }
    // A value that is neither array nor container counts as one element, hence as a scalar;
    // zxIsEmpty reports it as not empty for the same reason.
    return true;
}

bool zxIsEmpty(const zxArray* a)
{
    const za_obj& v = *obj(a);
    if (const matrix_base* m = array_of(v)) return m->is_empty();
    if (const container_base* c = container_of(v)) {
        for (long x : c->dim_vec())
            if (x == 0) return true;
    }
    return false;
}

namespace {

[[gnu::noinline]] double scalar_of(const za_obj& v)
{
    // Both helpers below read the payload through a reference, so a value without one has to leave
    // here.
    if (!v.has_payload()) return 0;
    return visit_dense<is_dense>(
        v.type(), [&]<class T>() -> double { return first_dense<T>(v); },
        [&] {
            // Stays 0 if the type has no sparse element type and the lambda is not called.
            double x = 0;
            with_sparse_element_type(v.type(), [&]<class T>() { x = first_sparse<T>(v); });
            return x;
        });
}

}  // namespace

double zxGetScalar(const zxArray* a)
{
    // A real double array, the commonest input, without the general dispatch.
    if (is_real_doubles(a)) {
        const matrix<double>& m = real_doubles(a);
        return m.size() == 0 ? 0 : m(0);
    }
    return scalar_of(*obj(a));
}

std::int64_t zxAsInt(const zxArray* a, int* status)
{
    // Only std::invalid_argument becomes status 1; other exceptions pass through to the caller.
    // With a null status, a failure cannot be told from a value of 0.
    try {
        const long x = obj(a)->as_int();
        if (status) *status = 0;
        return x;
    } catch (const std::invalid_argument&) {
        if (status) *status = 1;
        return 0;
    }
}

std::int64_t zxCalcSingleSubscript(const zxArray* a, int nsubs, const std::int64_t* subs)
{
    const std::vector<long>* d = dims_of(*obj(a));
    if (!d) return -1;
    // Turns one-based subscripts into a zero-based column-major index. For subscripts 2 and 3 in a
    // 3 x 4 array, the first adds 1 and raises the stride to 3, the second adds 3 * 2, giving 7.
    std::int64_t index = 0, stride = 1;
    for (int i = 0; i < nsubs; ++i) {
        // A subscript beyond the dimension vector addresses a trailing extent of 1.
        const std::int64_t extent = static_cast<std::size_t>(i) < d->size() ? (*d)[i] : 1;
        // Each subscript is held to its own extent, even when fewer are given than there are
        // dimensions: a lone 5 on a 3 x 4 array gives -1, not index 4.
        if (subs[i] < 1 || subs[i] > extent) return -1;
        index += stride * (subs[i] - 1);
        stride *= extent;
    }
    return index;
}

}  // extern "C"

// Names the exact type code, whereas zxTypeCStr names the class into which sparse and complex
// variants are folded.
std::string zelv::zxTypeString(const zxArray* a) { return type_str(code_of(a)); }
