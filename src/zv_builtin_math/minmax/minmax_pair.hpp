#pragma once
// Two-input max and min of dense arrays: the element decision of each comparator for a pair of
// element types, the store of the winner into the result type, and the kernel minmax_pair<L, R,
// Result> on the elementwise engine. Kernels exist for the pairs in ZV_MINMAX_PAIRS; char and
// logical operands meet other classes as double, and integers meet only their own class.
#include <complex>
#include <string>
#include <type_traits>

#include <zelvara/zv_core/matrix.hpp>

#include "arith/element_rules.hpp"
#include "minmax/minmax_comparator.hpp"

namespace zelv::internal::minmax {

template <class T> inline constexpr bool is_string = std::is_same_v<T, std::string>;

// The decision of comparator (K, M): true keeps the first element. A maximum keeps the first
// unless the second is strictly better; a minimum keeps the first only when it is strictly
// better, so ties keep the first under max and the second under min.
template <CLASSNAME K, CmparisonType M> struct decide {
    bool include_nan = false;

    template <class A, class B> bool operator()(const A& a, const B& b) const {
        if constexpr (K == maximum_kind) return !better(b, a);
        else return better(a, b);
    }

    // True when c is strictly better than r.
    template <class C, class H> bool better(const C& c, const H& r) const {
        if constexpr (is_string<C>) {
            // Byte strings compare as unsigned bytes, a proper prefix first.
            return K == maximum_kind ? r < c : c < r;
        } else if constexpr (is_complex_elem<C> || is_complex_elem<H>) {
            return MyComparator<K, M>{include_nan}.complex_better(c, r);
        } else {
            static_assert(std::is_same_v<C, H> || (std::is_floating_point_v<C> && std::is_floating_point_v<H>),
                          "mixed pairs reach the kernels as floating pairs");
            // Single meets double widened, which is exact.
            using W = std::conditional_t<std::is_same_v<C, H>, C, double>;
            using cmp = MyComparator<K, M == abs_method ? abs_method : auto_method>;
            if constexpr (std::is_floating_point_v<W>) {
                // Both NaN rules, then a select: the loop over it still vectorises.
                const bool with_nan = cmp::template decide<true>(W(c), W(r));
                const bool without_nan = cmp::template decide<false>(W(c), W(r));
                return (include_nan & with_nan) | (!include_nan & without_nan);
            } else {
                return cmp{}.better(W(c), W(r));
            }
        }
    }
};

// The method the pair's decision depends on: every method counts for a complex operand; 'real'
// decides as 'auto' for real operands, and so does 'abs' where no value is negative; strings
// depend on the kind alone.
template <class L, class R> constexpr CmparisonType method_of(CmparisonType m) {
    if constexpr (is_complex_elem<L> || is_complex_elem<R>) return m;
    else if constexpr (is_string<L>) return auto_method;
    else if constexpr (std::is_unsigned_v<L> && std::is_unsigned_v<R>) return auto_method;
    else return m == abs_method ? abs_method : auto_method;
}

// The winner written into the result type: copied, widened into a complex result as x + 0i, or
// rounded to single. No kernel converts into an integer class: the front has brought a double
// that meets an integer into that class already.
template <class Out, class T> Out store(const T& x) {
    if constexpr (std::is_same_v<Out, T>) {
        return x;
    } else if constexpr (is_complex_elem<Out>) {
        return to_complex<Out>(x);
    } else {
        static_assert(std::is_floating_point_v<Out> && std::is_floating_point_v<T>, "no conversion into this class");
        return static_cast<Out>(x);
    }
}

// The elementwise rule: one decision and one store per element.
template <class D> struct rule {
    D decision;
    static constexpr long parallel_threshold = 99999;
    template <class L, class R>
    static constexpr bool vectorizable_for = !is_complex_elem<L> && !is_complex_elem<R> && !is_string<L>;

    template <class Out, class A, class B> Out apply(const A& a, const B& b) const {
        return decision(a, b) ? store<Out>(a) : store<Out>(b);
    }
};

}  // namespace zelv::internal::minmax

namespace zelv::internal {

// max(A, B) or min(A, B) into out (of the result class, with the broadcast dimensions) under
// the calling thread's active comparator, which is read once, before any element.
template <class L, class R, class Result> struct minmax_pair {
    static void run(const matrix<L>& a, const matrix<R>& b, matrix<Result>& out);
};

}  // namespace zelv::internal

// (left code, right code, element types of left, right and result) of every kernel, in groups
// of about one compile unit each; 17 is the string array.
#define ZV_MINMAX_SIGNED_PAIRS(X)                                                                      \
    X(1, 1, signed char, signed char, signed char) X(2, 2, short, short, short) X(3, 3, int, int, int) \
    X(4, 4, long, long, long) X(13, 13, char, char, char)
#define ZV_MINMAX_UNSIGNED_PAIRS(X)                                                                         \
    X(5, 5, unsigned char, unsigned char, unsigned char) X(6, 6, unsigned short, unsigned short, unsigned short) \
    X(7, 7, unsigned int, unsigned int, unsigned int) X(8, 8, unsigned long, unsigned long, unsigned long)      \
    X(14, 14, bool, bool, bool) X(17, 17, std::string, std::string, std::string)
#define ZV_MINMAX_REAL_PAIRS(X)                                                                   \
    X(9, 9, double, double, double) X(9, 10, double, float, float) X(10, 9, float, double, float) \
    X(10, 10, float, float, float)
#define ZV_MINMAX_COMPLEX_DOUBLE_PAIRS(X)                                       \
    X(11, 9, std::complex<double>, double, std::complex<double>)                \
    X(11, 10, std::complex<double>, float, std::complex<float>)                 \
    X(11, 11, std::complex<double>, std::complex<double>, std::complex<double>) \
    X(11, 12, std::complex<double>, std::complex<float>, std::complex<float>)
#define ZV_MINMAX_COMPLEX_SINGLE_PAIRS(X)                                     \
    X(12, 9, std::complex<float>, double, std::complex<float>)                \
    X(12, 10, std::complex<float>, float, std::complex<float>)                \
    X(12, 11, std::complex<float>, std::complex<double>, std::complex<float>) \
    X(12, 12, std::complex<float>, std::complex<float>, std::complex<float>)
#define ZV_MINMAX_REAL_COMPLEX_PAIRS(X)                                                   \
    X(9, 11, double, std::complex<double>, std::complex<double>)                          \
    X(9, 12, double, std::complex<float>, std::complex<float>)                            \
    X(10, 11, float, std::complex<double>, std::complex<float>)                           \
    X(10, 12, float, std::complex<float>, std::complex<float>)
#define ZV_MINMAX_PAIRS(X)                                                                          \
    ZV_MINMAX_SIGNED_PAIRS(X) ZV_MINMAX_UNSIGNED_PAIRS(X) ZV_MINMAX_REAL_PAIRS(X)                   \
    ZV_MINMAX_COMPLEX_DOUBLE_PAIRS(X) ZV_MINMAX_COMPLEX_SINGLE_PAIRS(X) ZV_MINMAX_REAL_COMPLEX_PAIRS(X)

#define ZV_MINMAX_INSTANTIATE(CA, CB, L, R, O) template struct zelv::internal::minmax_pair<L, R, O>;
