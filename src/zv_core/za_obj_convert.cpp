// Conversions of values to native numbers, truth values, int32 arrays and text.
#include <cmath>
#include <complex>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {

namespace {

// These texts reach the caller through what() of the exception thrown by reject. k_not_int and
// k_not_int_mat differ only in the closing full stop, so a comparison of texts has to be exact to
// tell them apart.
const char* const k_not_int = "该 za_obj 对象不是合法的整数类型。";
const char* const k_not_double = "该 za_obj 对象不能转化为双精度标量。";
const char* const k_not_bool = "该 za_obj 对象不能转化为 bool 标量。";
const char* const k_not_int_mat = "该 za_obj 对象不是合法的整数类型";
const char* const k_not_string = "该 za_obj 对象不能转化为 string";

[[noreturn]] void reject(const char* text) { throw std::invalid_argument(text); }

// T must be the element type that belongs to the type code of v. The switches on type_ below make
// that choice, one instantiation per code.
template <class T> const matrix<T>& dense(const za_obj& v) { return v.payload<matrix<T>>(); }

// The single element of a dense scalar, or none.
template <class T> std::optional<T> dense_scalar(const za_obj& v) {
    const auto& m = dense<T>(v);
    if (!m.is_scalar()) return std::nullopt;
    return m.data()[0];
}

template <class T> const sparse_matrix<T>& sparse(const za_obj& v) { return v.payload<sparse_matrix<T>>(); }

// Value of a 1x1 sparse array: zero without a stored entry.
template <class T> std::optional<T> sparse_scalar(const za_obj& v) {
    const auto& s = sparse<T>(v);
    if (!s.is_scalar()) return std::nullopt;
    return s.nnz() == 0 ? T{} : s.pr()[0];
}

// An integral floating-point value inside [lo, hi]; NaN, infinities and fractions fail.
template <class F> bool integral_in(F x, double lo, double hi) {
    // Widening float to double is exact, so the bounds are compared exactly. In float, the int
    // maximum 2147483647 would round up to 2147483648 and let that value through.
    const double d = static_cast<double>(x);
    return std::isfinite(d) && std::trunc(d) == d && d >= lo && d <= hi;
}

// 2^63 has an exact double; the largest long, 2^63 - 1, does not and would round up to it. The
// range test therefore uses this constant as an excluded upper bound.
constexpr double k_two63 = 9223372036854775808.0;

// Accepts whole numbers in [-2^63, 2^63): 3.0 gives 3, while 3.5, NaN and an infinity give none.
// An empty argument, meaning the source was no scalar, stays empty.
template <class F> std::optional<long> float_to_long(std::optional<F> v) {
    if (!v) return std::nullopt;
    const double x = static_cast<double>(*v);
    // Values at or beyond 2^63 have no long; they never wrap into another index.
    if (!std::isfinite(x) || std::trunc(x) != x || x < -k_two63 || x >= k_two63) return std::nullopt;
    return static_cast<long>(x);
}

template <class T> std::optional<long> int_scalar(const za_obj& v) {
    const std::optional<T> x = dense_scalar<T>(v);
    if (!x) return std::nullopt;
    // Of the integer element types only unsigned long can exceed long; 2^63 would come out
    // negative from the cast below, so it gives none instead.
    if constexpr (std::is_same_v<T, unsigned long>)
        if (*x > static_cast<unsigned long>(std::numeric_limits<long>::max())) return std::nullopt;
    return static_cast<long>(*x);
}

// Passes none through and casts without a range check, so it suits only pairs where R covers the
// range of T, such as bool to long or an integer to double.
template <class T, class R> std::optional<R> converted(std::optional<T> x) {
    if (!x) return std::nullopt;
    return static_cast<R>(*x);
}

// The real part of a complex scalar whose imaginary part is zero.
template <class T> std::optional<double> real_of(std::optional<std::complex<T>> z) {
    // The negated equality also turns away a NaN imaginary part. 3+0i gives 3.0, 3+1i gives none,
    // and an imaginary part of -0.0 counts as zero.
    if (!z || !(z->imag() == 0)) return std::nullopt;
    return z->real();
}

template <class T> std::optional<bool> nonzero(std::optional<T> x) {
    if (!x) return std::nullopt;
    // NaN differs from zero and so reads as true; -0.0 equals zero and reads as false.
    return *x != T{};
}

}  // namespace

// None stands for a missing payload, an array that is no scalar, a value without an exact long, or
// a type not listed. Complex values are among the latter, even with a zero imaginary part,
// although try_as_double takes those.
std::optional<long> za_obj::try_as_int() const {
    if (!has_payload()) return std::nullopt;
    switch (type_) {
    case ZA_INT8: return int_scalar<signed char>(*this);
    case ZA_INT16: return int_scalar<short>(*this);
    case ZA_INT32: return int_scalar<int>(*this);
    case ZA_INT64: return int_scalar<long>(*this);
    case ZA_UINT8: return int_scalar<unsigned char>(*this);
    case ZA_UINT16: return int_scalar<unsigned short>(*this);
    case ZA_UINT32: return int_scalar<unsigned int>(*this);
    case ZA_UINT64: return int_scalar<unsigned long>(*this);
    case ZA_LOGICAL: return converted<bool, long>(dense_scalar<bool>(*this));
    case ZA_DOUBLE: return float_to_long(dense_scalar<double>(*this));
    case ZA_SINGLE: return float_to_long(dense_scalar<float>(*this));
    case ZA_SPARSE_DOUBLE: return float_to_long(sparse_scalar<double>(*this));
    case ZA_SPARSE_SINGLE: return float_to_long(sparse_scalar<float>(*this));
    case ZA_SPARSE_LOGICAL: return converted<bool, long>(sparse_scalar<bool>(*this));
    default: return std::nullopt;
    }
}

// 64-bit integers beyond 2^53 are rounded rather than refused: 9007199254740993 becomes
// 9007199254740992. Code that needs the exact integer has to go through try_as_int.
std::optional<double> za_obj::try_as_double() const {
    if (!has_payload()) return std::nullopt;
    switch (type_) {
    case ZA_INT8: return converted<signed char, double>(dense_scalar<signed char>(*this));
    case ZA_INT16: return converted<short, double>(dense_scalar<short>(*this));
    case ZA_INT32: return converted<int, double>(dense_scalar<int>(*this));
    case ZA_INT64: return converted<long, double>(dense_scalar<long>(*this));
    case ZA_UINT8: return converted<unsigned char, double>(dense_scalar<unsigned char>(*this));
    case ZA_UINT16: return converted<unsigned short, double>(dense_scalar<unsigned short>(*this));
    case ZA_UINT32: return converted<unsigned int, double>(dense_scalar<unsigned int>(*this));
    case ZA_UINT64: return converted<unsigned long, double>(dense_scalar<unsigned long>(*this));
    case ZA_DOUBLE: return dense_scalar<double>(*this);
    case ZA_SINGLE: return converted<float, double>(dense_scalar<float>(*this));
    case ZA_LOGICAL: return converted<bool, double>(dense_scalar<bool>(*this));
    case ZA_COMPLEX_DOUBLE: return real_of(dense_scalar<std::complex<double>>(*this));
    case ZA_COMPLEX_SINGLE: return real_of(dense_scalar<std::complex<float>>(*this));
    case ZA_SPARSE_DOUBLE: return sparse_scalar<double>(*this);
    case ZA_SPARSE_SINGLE: return converted<float, double>(sparse_scalar<float>(*this));
    case ZA_SPARSE_LOGICAL: return converted<bool, double>(sparse_scalar<bool>(*this));
    case ZA_SPARSE_COMPLEX_DOUBLE: return real_of(sparse_scalar<std::complex<double>>(*this));
    case ZA_SPARSE_COMPLEX_SINGLE: return real_of(sparse_scalar<std::complex<float>>(*this));
    default: return std::nullopt;
    }
}

// Only scalars have a truth value here; a larger array gives none instead of being reduced over
// its elements. Complex, char and string values give none too.
std::optional<bool> za_obj::try_as_bool() const {
    if (!has_payload()) return std::nullopt;
    switch (type_) {
    case ZA_INT8: return nonzero(dense_scalar<signed char>(*this));
    case ZA_INT16: return nonzero(dense_scalar<short>(*this));
    case ZA_INT32: return nonzero(dense_scalar<int>(*this));
    case ZA_INT64: return nonzero(dense_scalar<long>(*this));
    case ZA_UINT8: return nonzero(dense_scalar<unsigned char>(*this));
    case ZA_UINT16: return nonzero(dense_scalar<unsigned short>(*this));
    case ZA_UINT32: return nonzero(dense_scalar<unsigned int>(*this));
    case ZA_UINT64: return nonzero(dense_scalar<unsigned long>(*this));
    case ZA_DOUBLE: return nonzero(dense_scalar<double>(*this));
    case ZA_SINGLE: return nonzero(dense_scalar<float>(*this));
    case ZA_LOGICAL: return dense_scalar<bool>(*this);
    case ZA_SPARSE_DOUBLE: return nonzero(sparse_scalar<double>(*this));
    case ZA_SPARSE_SINGLE: return nonzero(sparse_scalar<float>(*this));
    case ZA_SPARSE_LOGICAL: return sparse_scalar<bool>(*this);
    default: return std::nullopt;
    }
}

long za_obj::as_int() const {
    if (const std::optional<long> x = try_as_int()) return *x;
    reject(k_not_int);
}

double za_obj::as_double() const {
    if (const std::optional<double> x = try_as_double()) return *x;
    reject(k_not_double);
}

bool za_obj::as_bool() const {
    if (const std::optional<bool> x = try_as_bool()) return *x;
    reject(k_not_bool);
}

// Converts element by element into a new array of the same dimensions; the first element that int
// cannot hold exactly ends the whole conversion with an exception. An empty source skips the loop
// and keeps its dimensions.
template <class T> za_obj za_obj::as_int_mat_impl() const {
    const auto& src = dense<T>(*this);
    auto* out = new matrix<int>(src.dim_vec());
    // The handle receives the array before it is filled, and dst goes on pointing into it. This
    // relies on the handle adopting that very array rather than a copy.
    za_obj result(static_cast<int>(ZA_INT32), out);
    int* dst = out->data();
    long k = 0;
    // Walk through the strides so that a view converts its own elements.
    for (auto it = src.begin(), e = src.end(); it != e; ++it, ++k) {
        const T x = *it;
        if constexpr (std::is_floating_point_v<T>) {
            if (!integral_in(x, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
                reject(k_not_int_mat);
        } else if constexpr (std::is_signed_v<T>) {
            if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) reject(k_not_int_mat);
        } else {
            // Unsigned types need their own branch: against an unsigned int, the int minimum would
            // convert to 2147483648, so a plain 5 would test as below it.
            if (x > static_cast<unsigned long>(std::numeric_limits<int>::max())) reject(k_not_int_mat);
        }
        dst[k] = static_cast<int>(x);
    }
    return result;
}

// Narrower than try_as_int in the types it takes: logical and sparse values are rejected here,
// even as scalars.
za_obj za_obj::as_int_mat() const {
    if (!has_payload()) reject(k_not_int_mat);
    switch (type_) {
    case ZA_INT8: return as_int_mat_impl<signed char>();
    case ZA_INT16: return as_int_mat_impl<short>();
    // The result shares its payload with this value, unlike the other cases, which build a new
    // array. A writer has to call copy_on_write first.
    case ZA_INT32: return *this;
    case ZA_INT64: return as_int_mat_impl<long>();
    case ZA_UINT8: return as_int_mat_impl<unsigned char>();
    case ZA_UINT16: return as_int_mat_impl<unsigned short>();
    case ZA_UINT32: return as_int_mat_impl<unsigned int>();
    case ZA_UINT64: return as_int_mat_impl<unsigned long>();
    case ZA_DOUBLE: return as_int_mat_impl<double>();
    case ZA_SINGLE: return as_int_mat_impl<float>();
    default: reject(k_not_int_mat);
    }
}

std::optional<std::string> za_obj::try_as_string() const {
    if (!has_payload()) return std::nullopt;
    if (type_ == ZA_CHAR) {
        const auto& m = dense<char>(*this);
        // Tested before the shape, since an empty array such as 0x0 need not have one row and
        // still means the empty text.
        if (m.is_empty()) return std::string();
        if (m.ndims() != 2 || m.rows() != 1) return std::nullopt;
        const long n = m.cols(), stride = m.col_stride();
        // Adjacent characters are copied as one block; with a single character the stride does not
        // matter.
        if (stride == 1 || n == 1) return std::string(m.data(), static_cast<std::size_t>(n));
        std::string s(static_cast<std::size_t>(n), '\0');
        // A row viewed inside a 3-row array has a column stride of 3, so its characters are read
        // at offsets 0, 3, 6 and so on.
        for (long j = 0; j < n; ++j) s[static_cast<std::size_t>(j)] = m.data()[j * stride];
        return s;
    }
    if (type_ == ZA_STRING) {
        const auto& m = dense<std::string>(*this);
        if (!m.is_scalar()) return std::nullopt;
        return m.data()[0];
    }
    return std::nullopt;
}

std::string za_obj::as_string() const {
    if (std::optional<std::string> s = try_as_string()) return std::move(*s);
    reject(k_not_string);
}

// Stricter than try_as_string for empty arrays: one with more than two dimensions converts to an
// empty text there but is no char vector here.
bool za_obj::is_char_vector() const {
    if (type_ != ZA_CHAR || !has_payload()) return false;
    const auto& m = dense<char>(*this);
    return m.ndims() == 2 && (m.is_empty() || m.rows() == 1);
}

// An empty cell gives true, as no element fails the test. A null element handle gives false and is
// checked before it is dereferenced.
bool za_obj::is_cell_of_char_vector() const {
    if (type_ != ZA_CELL || !has_payload()) return false;
    const auto& c = payload<cell_array>().data();
    for (auto it = c.begin(), e = c.end(); it != e; ++it)
        if (!*it || !(*it)->is_char_vector()) return false;
    return true;
}

}  // namespace zelv
