/*
 * Raises a square matrix to a scalar power, or a scalar to a square matrix power. The entry point
 * validates the operands, hands scalar pairs to the elementwise power, and then chooses between
 * two methods. A scalar exponent that is a whole number in 64-bit range goes to repeated squaring,
 * after an inversion if it is negative. Other cases go through an eigendecomposition, where the
 * power is applied to the eigenvalues and the matrix is rebuilt from the eigenvectors. That second
 * path can turn real input into a complex result.
 */
#include "linalg/mpower.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include <libintl.h>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "linalg/eigen.hpp"
#include "linalg/mtimes.hpp"
#include "linalg/operand.hpp"
#include "linalg/power.hpp"
#include "linalg/private_copy.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

bool is_mpower_operand(int c) { return (c >= ZA_INT8 && c <= ZA_LOGICAL) || is_sparse_code(c); }

// Arrays with more than two dimensions are never square, while a 1x1 value is, so scalars pass
// this test too.
bool is_square(const value& v) {
    const std::vector<long> d = getDimVec(v);
    return d.size() == 2 && d[0] == d[1];
}

// 2^63 is a power of two and therefore exact in double; the largest long is not.
constexpr double two_63 = 9223372036854775808.0;

// 3.0 gives 3, while 2.5, NaN and infinities give nothing. The bound is tested before the cast
// because converting an out-of-range double to long is undefined. Being strict on the magnitude,
// it also excludes -2^63.
std::optional<long> integral_in_range(double x) {
    if (!std::isfinite(x) || x != std::floor(x) || !(std::fabs(x) < two_63)) return std::nullopt;
    return static_cast<long>(x);
}

// T must be the element type that the value's type code stands for, since the payload is read as
// matrix<T> without conversion.
template <class T> T first_element(const za_obj& v) { return v.payload<matrix<T>>()(0); }

// The exponent as a 64-bit integer n with -2^63 < n < 2^63, or nothing.
std::optional<long> integer_exponent(const value& b) {
    // An exponent that is a matrix, as in s^B, yields nothing and so leads to the eigenvalue path.
    if (!is_one_element(b)) return std::nullopt;
    switch (b->type()) {
    // A char counts as its signed byte value: '2' is 50, and bytes from 0x80 upward are negative.
    case ZA_CHAR: return static_cast<long>(static_cast<signed char>(first_element<char>(*b)));
    case ZA_LOGICAL: return first_element<bool>(*b) ? 1 : 0;
    case ZA_INT8: return first_element<signed char>(*b);
    case ZA_INT16: return first_element<short>(*b);
    case ZA_INT32: return first_element<int>(*b);
    case ZA_INT64: {
        const long n = first_element<long>(*b);
        // Leaves out -2^63 so that integer types obey the same open range as floating exponents.
        if (n == std::numeric_limits<long>::min()) return std::nullopt;
        return n;
    }
    case ZA_UINT8: return first_element<unsigned char>(*b);
    case ZA_UINT16: return first_element<unsigned short>(*b);
    case ZA_UINT32: return first_element<unsigned int>(*b);
    case ZA_UINT64: {
        const unsigned long n = first_element<unsigned long>(*b);
        // Larger values do not fit in a long; such an exponent is later handled as floating point
        // by the eigenvalue path.
        if (n > static_cast<unsigned long>(std::numeric_limits<long>::max())) return std::nullopt;
        return static_cast<long>(n);
    }
    case ZA_DOUBLE: return integral_in_range(first_element<double>(*b));
    case ZA_SINGLE: return integral_in_range(first_element<float>(*b));
    case ZA_SPARSE_DOUBLE: {
        const auto& s = b->payload<sparse_matrix<double>>();
        // A sparse scalar with no stored entry is zero, and there is no pr()[0] to read in that
        // case.
        return s.nnz() == 0 ? std::optional<long>(0) : integral_in_range(s.pr()[0]);
    }
    case ZA_SPARSE_SINGLE: {
        const auto& s = b->payload<sparse_matrix<float>>();
        return s.nnz() == 0 ? std::optional<long>(0) : integral_in_range(s.pr()[0]);
    }
    // Complex exponents end here even when their imaginary part is zero, so 2+0i takes the
    // eigenvalue path rather than repeated squaring.
    default: return std::nullopt;
    }
}

// Working type of the eigendecomposition path; sparse codes count as their dense forms and
// integer, char and logical codes as double.
int eigen_working_type(int a, int b) {
    auto dense = [](int c) {
        // Relies on the sparse floating codes following the same order as the dense ones, so that
        // a constant offset maps one to the other. Sparse logical has no such partner and becomes
        // double.
        if (is_sparse_code(c)) return c == ZA_SPARSE_LOGICAL ? int(ZA_DOUBLE) : c - ZA_SPARSE_DOUBLE + ZA_DOUBLE;
        return is_floating_code(c) ? c : int(ZA_DOUBLE);
    };
    a = dense(a);
    b = dense(b);
    if (a == ZA_COMPLEX_SINGLE || b == ZA_COMPLEX_SINGLE) return ZA_COMPLEX_SINGLE;
    // Single precision wins over double even when only the other operand is complex. This test has
    // to precede the next one, which would otherwise return complex double for the mixed pair.
    if ((a == ZA_COMPLEX_DOUBLE && b == ZA_SINGLE) || (a == ZA_SINGLE && b == ZA_COMPLEX_DOUBLE)) return ZA_COMPLEX_SINGLE;
    if (a == ZA_COMPLEX_DOUBLE || b == ZA_COMPLEX_DOUBLE) return ZA_COMPLEX_DOUBLE;
    if (a == ZA_SINGLE || b == ZA_SINGLE) return ZA_SINGLE;
    return ZA_DOUBLE;
}

template <class T> struct real_of { using type = T; };
template <class R> struct real_of<std::complex<R>> { using type = R; };

template <class T> constexpr bool is_complex_v = !std::is_same_v<T, typename real_of<T>::type>;

// inv(V) by LU; the statuses are not examined (a singular V leaves what the routines leave).
template <class C> matrix<C> inverse_of(const matrix<C>& v) {
    // The caller still needs v for the product, so the factorization runs on a separate copy.
    matrix<C> w(v);
    make_private(w);
    const long n = w.rows();
    // The routines refuse a leading dimension of 0.
    if (n == 0) return w;
    std::vector<int> pivots(static_cast<std::size_t>(n), 0);
    const lapack::nancheck_off_scope nan_entries_propagate;
    const int order = lapack::to_int(n), ld = leading_dim(w);
    // getri reads the LU factors and the pivots that getrf leaves behind, so both calls must share
    // the same arrays and order.
    lapack::getrf<C>(order, order, w.data(), ld, pivots.data());
    lapack::getri<C>(order, w.data(), ld, pivots.data());
    return w;
}

// V * diag(f) * inv(V).
template <class C> za_obj rebuild(const matrix<C>& v, const std::vector<C>& f) {
    const long n = v.rows();
    const matrix<C> w = inverse_of(v);
    matrix<C> p(n, n);
    // Scaling column j of V by f[j] gives V * diag(f) without a full matrix product; the one
    // remaining product is with inv(V).
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < n; ++i) p(i, j) = v(i, j) * f[static_cast<std::size_t>(j)];
    return za_obj(matrix_elem_traits<C>::code, new matrix<C>(dense_product(p, w)));
}

// Callers pass a base x >= 0, for which a fractional y still has a real result.
template <class R> R real_pow(R x, R y) {
    // Single precision powers are formed in double and rounded once.
    return static_cast<R>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

// The eigen data of x from eig_standard (jobs N, V): real when D came back real.
template <class T> struct eigen_data {
    using R = typename real_of<T>::type;
    using C = std::complex<R>;
    // Tells which pair is filled: the real vectors and values when true, the complex pair when
    // false. The other pair stays empty.
    bool is_real = false;
    matrix<R> real_vectors;
    std::vector<R> real_values;
    matrix<C> vectors;
    std::vector<C> values;
};

// Splits the solver's output into eigenvectors and a plain list of eigenvalues read from the
// diagonal of D. Entry i of the list belongs to column i of the vectors, an order that the
// rebuilding step depends on.
template <class T> eigen_data<T> eigen_of(const matrix<T>& x) {
    using E = eigen_data<T>;
    E r;
    za_obj e, v, d, w;
    // The solver gets a duplicate, so x is left as it was. 'N' skips the left eigenvectors and 'V'
    // asks for the right ones; e and w are not used afterwards.
    eig_standard<T>(za_obj(matrix_elem_traits<T>::code, new matrix<T>(x.dup(true))), e, v, d, w, 'N', 'V');
    const long n = x.rows();
    if constexpr (!is_complex_v<T>) {
        // A real matrix can have complex eigenvalues, for example [0 1; -1 0] with +i and -i. The
        // type code of D shows which case occurred, and the payload must be read accordingly.
        if (d.type() == matrix_elem_traits<T>::code) {
            r.is_real = true;
            r.real_vectors = v.payload<matrix<T>>();
            for (long i = 0; i < n; ++i) r.real_values.push_back(d.payload<matrix<T>>()(i, i));
            return r;
        }
    }
    using C = typename E::C;
    r.vectors = v.payload<matrix<C>>();
    for (long i = 0; i < n; ++i) r.values.push_back(d.payload<matrix<C>>()(i, i));
    return r;
}

template <class T> za_obj filled(const std::vector<long>& dims, T value) {
    auto* m = new matrix<T>(dims);
    for (long i = 0; i < m->size(); ++i) (*m)[i] = value;
    return za_obj(matrix_elem_traits<T>::code, m);
}

}  // namespace

// Square-and-multiply over the bits of |p|, which takes about log2|p| squarings instead of |p|
// products. A negative p first replaces the base by its inverse. The input matrix must be square,
// since only its row count is read.
template <class T> matrix<T> mpower_dense_int(const matrix<T>& a_in, long p) {
    const long k = a_in.rows();
    matrix<T> r(k, k);
    // The zeroth power is the identity whatever the entries are, even for a singular matrix. Only
    // the diagonal is written, so a new matrix has to start out zero.
    if (p == 0) {
        for (long i = 0; i < k; ++i) r(i, i) = T(1);
        return r;
    }
    matrix<T> base = a_in.dup(true);
    make_private(base);
    // Negating in unsigned arithmetic is defined for every long, including the smallest: p = -3
    // gives 3, and -2^63 would give 2^63.
    unsigned long m = p < 0 ? 0UL - static_cast<unsigned long>(p) : static_cast<unsigned long>(p);
    // A 0x0 matrix is its own inverse; the inversion routine refuses its empty workspace.
    if (p < 0 && k > 0) {
        std::vector<int> pivots(static_cast<std::size_t>(k), 0);
        const lapack::nancheck_off_scope nan_entries_propagate;
        const int order = lapack::to_int(k), ld = leading_dim(base);
        lapack::getrf<T>(order, order, base.data(), ld, pivots.data());
        // A zero pivot found by getrf is reported again by getri as a positive info, so testing
        // this one status covers a singular matrix.
        const int info = lapack::getri<T>(order, base.data(), ld, pivots.data());
        if (info > 0) {
            // For real types a singular base yields Inf in every entry, and the power loop is
            // skipped.
            if constexpr (!is_complex_v<T>)
                for (long i = 0; i < r.size(); ++i) r[i] = std::numeric_limits<T>::infinity();
            write_io_flush(ZELV_IO_WARNING, math_msg::tr("矩阵是奇异的。"));
            return r;
        }
    }
    // Marks that r holds no factor yet, so the first one is copied rather than multiplied into an
    // identity.
    bool first = true;
    // Before each pass, base is the starting matrix raised to a power of two. For p = 5, binary
    // 101, the first pass sets r to A, the second only squares, and the third forms A * A^4 = A^5.
    while (m > 0) {
        if (m & 1UL) {
            if (first) {
                r = base;
                first = false;
            } else {
                r = dense_product(r, base);
            }
        }
        m >>= 1;
        // No square is formed after the last bit, which saves a full product whose result would go
        // unused.
        if (m > 0) base = dense_product(base, base);
    }
    return r;
}

// Computes a^s when b holds one element and s^b otherwise. Both operands already have type T, but
// out may receive the complex counterpart of a real T. Each eigenvalue l becomes l^s or s^l, and V
// * diag(f) * inv(V) turns these back into a matrix.
template <class T> void mpower_eig(const matrix<T>& a, const matrix<T>& b, za_obj& out) {
    using R = typename real_of<T>::type;
    using C = std::complex<R>;
    const R nan = std::numeric_limits<R>::quiet_NaN();
    const R inf = std::numeric_limits<R>::infinity();
    // Two scalars never reach this point from the entry point, so one element in b means that a is
    // the matrix.
    const bool raise_eigenvalues = b.size() == 1;
    if (raise_eigenvalues) {
        const T s = b(0);
        bool has_nan, has_inf;
        if constexpr (is_complex_v<T>) {
            has_nan = std::isnan(s.real()) || std::isnan(s.imag());
            has_inf = std::isinf(s.real()) || std::isinf(s.imag());
        } else {
            has_nan = std::isnan(s);
            has_inf = std::isinf(s);
        }
        // A NaN or infinite exponent skips the decomposition and fills the result, with NaN taking
        // precedence when a complex exponent has both. Complex results carry the fill in both
        // parts.
        if (has_nan || has_inf) {
            const R fill = has_nan ? nan : inf;
            if constexpr (is_complex_v<T>) out = filled<T>(a.dim_vec(), T(fill, fill));
            else out = filled<T>(a.dim_vec(), fill);
            return;
        }
    }
    // From here on x is the matrix operand and s the scalar one, whichever side each came from.
    const matrix<T>& x = raise_eigenvalues ? a : b;
    const T s = raise_eigenvalues ? b(0) : a(0);
    const eigen_data<T> e = eigen_of(x);
    const long n = x.rows();
    if constexpr (!is_complex_v<T>) {
        if (e.is_real) {
            bool real_result;
            if (raise_eigenvalues) {
                real_result = true;
                // One negative eigenvalue is enough to need complex arithmetic: -4 to the power
                // 0.5 is 2i. A NaN eigenvalue fails the comparison as well and takes the complex
                // route.
                for (R l : e.real_values) real_result = real_result && l >= 0;
            } else {
                // A NaN base has no real or complex rule of its own: every entry is NaN.
                if (std::isnan(s)) {
                    out = filled<T>({n, n}, nan);
                    return;
                }
                // A negative base needs complex powers, since (-2)^0.5 has no real value.
                real_result = s >= 0;
            }
            if (real_result) {
                std::vector<R> f(static_cast<std::size_t>(n));
                for (long i = 0; i < n; ++i) {
                    const R l = e.real_values[static_cast<std::size_t>(i)];
                    f[static_cast<std::size_t>(i)] = raise_eigenvalues ? real_pow(l, s) : real_pow(s, l);
                }
                out = rebuild(e.real_vectors, f);
                return;
            }
            // The decomposition is real but the powers may not be, so the vectors are widened to
            // complex with zero imaginary parts to match f.
            matrix<C> vc(n, n);
            for (long i = 0; i < vc.size(); ++i) vc[i] = C(e.real_vectors(i), 0);
            std::vector<C> f(static_cast<std::size_t>(n));
            for (long i = 0; i < n; ++i) {
                const C l(e.real_values[static_cast<std::size_t>(i)], 0);
                f[static_cast<std::size_t>(i)] = raise_eigenvalues ? std::pow(l, C(s, 0)) : std::pow(C(s, 0), l);
            }
            out = rebuild(vc, f);
            return;
        }
    }
    // Reached with complex eigen data, either because T is complex or because a real matrix has
    // complex eigenvalues. The result keeps a complex type even if its imaginary parts come out as
    // zero.
    const C cs(s);
    std::vector<C> f(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        const C l = e.values[static_cast<std::size_t>(i)];
        f[static_cast<std::size_t>(i)] = raise_eigenvalues ? std::pow(l, cs) : std::pow(cs, l);
    }
    out = rebuild(e.vectors, f);
}

// The order of the checks matters: the integer rules come before the shape rules, and the scalar
// pair leaves before the matrix methods, which can then assume exactly one scalar operand.
void mpower_impl(value_inputs& in, value_outputs& out) {
    auto core = [](const char* id) { throw std::invalid_argument(dgettext("zelv_core", id)); };
    if (in.size() < 2) core("输入参数过少。");
    if (in.size() > 2) core("输入参数过多。");
    if (out.empty()) core("输出参数过少。");
    if (out.size() > 1) core("输出参数过多。");
    const value a = in[0], b = in[1];
    for (const value& v : {a, b})
        if (!is_mpower_operand(v->type()))
            math_msg::arg_error("mpower 函数暂不支持 '%s' 类型进行运算。", type_str(v->type()));
    const bool a_scalar = is_one_element(a), b_scalar = is_one_element(b);
    // Applies only when both operands are integers: int32 with int32 scalars passes, int32 with
    // int8 does not. An integer paired with a floating type is judged further down.
    if (is_integer_code(a->type()) && is_integer_code(b->type())) {
        if (!a_scalar || !b_scalar) math_msg::arg_error("输入的两个操作数都为整数类型时，必须为标量。");
        if (a->type() != b->type()) math_msg::arg_error("当两个操作数都为整形标量时，类型必须相同。");
    }
    if (!a_scalar && !b_scalar)
        math_msg::arg_error("用于对矩阵求幂的维度不正确。请检查并确保矩阵为方阵并且幂为标量。要单独对矩阵的每个元素进行运算，"
                            "请使用 POWER (.^)执行按元素求幂。");
    if (!is_square(a) || !is_square(b)) math_msg::arg_error("参数 A 和 B 必须是方阵或者标量。");
    if (a_scalar && b_scalar) return power_impl(in, out);

    // A value here implies that b is scalar, so a is the square matrix. Zero counts as a whole
    // number, which is why the test is on the optional and not on the number.
    if (const std::optional<long> n = integer_exponent(b)) {
        int code = a->type();
        if (is_integer_code(code) || code == ZA_CHAR) math_msg::arg_error("不支持这种类型的输入。");
        // Sparse bases are raised densely and stored back in their sparse type.
        const bool sparse = is_sparse_code(code);
        // Logical matrices are raised as double; floating matrices keep their own type, whatever
        // the type of the exponent.
        int work = code == ZA_LOGICAL ? int(ZA_DOUBLE) : code;
        if (sparse) work = code == ZA_SPARSE_LOGICAL ? int(ZA_DOUBLE) : code - ZA_SPARSE_DOUBLE + ZA_DOUBLE;
        const value base = matrix_numeric_cast(a, work);
        za_obj result = with_floating_type(work, [&]<class T>() {
            return za_obj(work, new matrix<T>(mpower_dense_int(base->payload<matrix<T>>(), *n)));
        });
        if (sparse) {
            // Inverse of the offset mapping above. A sparse logical base was worked on as double
            // and therefore comes back as sparse double.
            const int sparse_code = work - ZA_DOUBLE + ZA_SPARSE_DOUBLE;
            result = za_obj(*matrix_numeric_cast(std::make_shared<const za_obj>(std::move(result)), sparse_code));
        }
        *out[0] = std::move(result);
        return;
    }
    // Stops integer matrices with a fractional exponent, and also integer scalars raised to a
    // matrix power. An integer matrix as the exponent of a floating scalar passes and is converted
    // to double or wider handling by the type rule below.
    if (is_integer_code(a->type())) math_msg::arg_error("整数只能提升为正整数幂。");
    const int t = eigen_working_type(a->type(), b->type());
    // Both operands are brought to the one working type, which makes sparse operands dense; unlike
    // the integer path, this one does not convert its result back.
    const value ca = matrix_numeric_cast(a, t), cb = matrix_numeric_cast(b, t);
    za_obj result;
    with_floating_type(t, [&]<class T>() { mpower_eig<T>(ca->payload<matrix<T>>(), cb->payload<matrix<T>>(), result); });
    *out[0] = std::move(result);
}

// The definitions live in this source file, so code elsewhere can link only against the four
// element types instantiated here.
template matrix<double> mpower_dense_int<double>(const matrix<double>&, long);
template matrix<float> mpower_dense_int<float>(const matrix<float>&, long);
template matrix<std::complex<double>> mpower_dense_int<std::complex<double>>(const matrix<std::complex<double>>&, long);
template matrix<std::complex<float>> mpower_dense_int<std::complex<float>>(const matrix<std::complex<float>>&, long);
template void mpower_eig<double>(const matrix<double>&, const matrix<double>&, za_obj&);
template void mpower_eig<float>(const matrix<float>&, const matrix<float>&, za_obj&);
template void mpower_eig<std::complex<double>>(const matrix<std::complex<double>>&, const matrix<std::complex<double>>&,
                                               za_obj&);
template void mpower_eig<std::complex<float>>(const matrix<std::complex<float>>&, const matrix<std::complex<float>>&,
                                              za_obj&);

}  // namespace zelv::internal
