// kron: the Kronecker product of two dense two-dimensional arrays. The pair of operand classes
// decides the result class and how each product is formed; one kernel template serves every pair.
#include <complex>
#include <type_traits>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>

#include "arith/element_types.hpp"
#include "arith/remainder_rules.hpp"
#include "array_builtins.hpp"
#include "array_kernels.hpp"
#include "constructors/typed_result.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

template <class T> constexpr bool is_text_or_truth = std::is_same_v<T, char> || std::is_same_v<T, bool>;

// Rank of the floating classes: a pair takes the lower precision and complex if either is.
template <class T> constexpr bool is_single_part = std::is_same_v<T, float> || std::is_same_v<T, std::complex<float>>;

// The result class of a pair, void when the pair is refused.
template <class A, class B> auto result_of() {
    if constexpr (is_int_elem<A> || is_int_elem<B>) {
        if constexpr (std::is_same_v<A, B>) return A{};
        else if constexpr (is_int_elem<A> && std::is_same_v<B, double>) return A{};
        else if constexpr (is_int_elem<B> && std::is_same_v<A, double>) return B{};
        else return;
    } else if constexpr (is_text_or_truth<A> && is_text_or_truth<B>) {
        return double{};
    } else if constexpr (is_text_or_truth<A>) {
        return B{};
    } else if constexpr (is_text_or_truth<B>) {
        return A{};
    } else {
        constexpr bool single = is_single_part<A> || is_single_part<B>;
        constexpr bool complex = is_complex_elem<A> || is_complex_elem<B>;
        if constexpr (complex) return std::conditional_t<single, std::complex<float>, std::complex<double>>{};
        else return std::conditional_t<single, float, double>{};
    }
}
template <class A, class B> using result_t = decltype(result_of<A, B>());

// The numeric value of a real element: char as its signed code, logical as 0 or 1.
template <class T> inline double num(T x) {
    if constexpr (std::is_same_v<T, char>) return static_cast<signed char>(x);
    else return static_cast<double>(x);
}

// One element of K from a = A(i, j) and b = B(k, l).
template <class R, class A, class B> inline R product(A a, B b) {
    if constexpr (is_int_elem<R>) {
        return remainder::saturate_to<R>(num(a) * num(b));
    } else if constexpr (std::is_same_v<R, double>) {
        return num(a) * num(b);
    } else if constexpr (std::is_same_v<R, float>) {
        if constexpr (std::is_same_v<A, float> && std::is_same_v<B, float>) return a * b;
        else return static_cast<float>(num(a) * num(b));
    } else if constexpr (is_complex_elem<A> && is_complex_elem<B>) {
        return R(a) * R(b);  // a complex double meeting complex single is narrowed first
    } else if constexpr (is_complex_elem<B>) {
        return product<R>(b, a);
    } else {
        // a complex, b real: each part scaled alone.
        using P = typename R::value_type;
        using Z = typename A::value_type;
        if constexpr (std::is_same_v<P, double>) {
            const double s = num(b);
            return R(a.real() * s, a.imag() * s);
        } else if constexpr (std::is_same_v<Z, double> || std::is_same_v<B, double>) {
            const double s = num(b);
            return R(static_cast<float>(static_cast<double>(a.real()) * s),
                     static_cast<float>(static_cast<double>(a.imag()) * s));
        } else {
            const float s = static_cast<float>(num(b));
            return R(a.real() * s, a.imag() * s);
        }
    }
}

template <class A, class B> std::shared_ptr<za_obj> kron_kernel(const za_obj& x, const za_obj& y) {
    using R = result_t<A, B>;
    const matrix<A>& a = x.payload<matrix<A>>();
    const matrix<B>& b = y.payload<matrix<B>>();
    const long m = a.rows(), n = a.cols(), p = b.rows(), q = b.cols();
    long height = 0, width = 0, count = 0;
    if (__builtin_mul_overflow(m, p, &height) || __builtin_mul_overflow(n, q, &width) ||
        __builtin_mul_overflow(height, width, &count))
        throw oversized_request();
    matrix<R>* d;
    {
        blocks_for_overwrite overwrite;  // every element is written below
        d = new matrix<R>(height, width, 0);
    }
    auto result = array::wrap(matrix_elem_traits<R>::code, d);
    if (m == 0 || n == 0 || p == 0 || q == 0) return result;
    // Column by column of K: column j*q + l holds A(:, j) times B(:, l), block after block.
    R* out = d->data();
    for (long j = 0; j < n; ++j)
        for (long l = 0; l < q; ++l) {
            R* col = out + (j * q + l) * height;
            for (long i = 0; i < m; ++i) {
                const A ai = a(i, j);
                R* block = col + i * p;
                for (long k = 0; k < p; ++k) block[k] = product<R>(ai, b(k, l));
            }
        }
    return result;
}

}  // namespace

void builtin_kron(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 2, 2);
    const za_obj& x = *in[0];
    const za_obj& y = *in[1];
    const int a = x.type(), b = y.type();
    if (is_sparse_code(a) || is_sparse_code(b)) msg::arg_error("暂不支持输入稀疏矩阵。");
    if ((is_integer_code(a) && b != a && b != ZA_DOUBLE) || (is_integer_code(b) && a != b && a != ZA_DOUBLE))
        msg::arg_error("整数只能与相同类型的整数或双精度值组合使用。");
    const bool dense = a >= ZA_INT8 && a <= ZA_LOGICAL && b >= ZA_INT8 && b <= ZA_LOGICAL;
    if (!dense) msg::arg_error("不支持这种类型的输入。");
    if (getDimVec(in[0]).size() > 2 || getDimVec(in[1]).size() > 2) msg::arg_error("输入必须为二维。");
    with_array_type(a, [&]<class A>() {
        with_array_type(b, [&]<class B>() {
            if constexpr (!std::is_void_v<result_t<A, B>>) out[0] = kron_kernel<A, B>(x, y);
        });
    });
}

}  // namespace zelv::internal
