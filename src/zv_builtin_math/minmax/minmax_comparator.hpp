#pragma once
// The six comparators of max and min (kind x comparison method, each with its NaN flag) and the
// per-thread active comparator that a max or min call selects before any kernel runs.
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <numbers>
#include <type_traits>
#include <variant>

namespace zelv {

enum CLASSNAME : int { minimum_kind = 0, maximum_kind = 1 };

namespace internal {
enum CmparisonType : int { auto_method = 0, real_method = 1, abs_method = 2 };
}

template <class E> struct minmax_is_complex : std::false_type {};
template <class E> struct minmax_is_complex<std::complex<E>> : std::true_type {};

template <CLASSNAME K, internal::CmparisonType M>
struct MyComparator {
    static constexpr CLASSNAME kind = K;
    static constexpr internal::CmparisonType method = M;
    bool include_nan = false;

    // True when the candidate c replaces the element r held so far (strict: equal keys keep r).
    template <class E>
    bool better(E c, E r) const {
        if constexpr (minmax_is_complex<E>::value) {
            return complex_better(c, r);
        } else if constexpr (std::is_floating_point_v<E>) {
            return include_nan ? decide<true>(c, r) : decide<false>(c, r);
        } else if constexpr (std::is_signed_v<E> && !std::is_same_v<E, bool> && M == internal::abs_method) {
            return beats(magnitude(c), magnitude(r));
        } else {
            return beats(c, r);
        }
    }

    // The floating decision with the NaN flag fixed, free of branches so that loops over it
    // vectorise: a NaN candidate wins over a number only with the flag, a number over a NaN only
    // without it, and two NaNs keep the held element.
    template <bool IncludeNan, class E>
    static bool decide(E c, E r) {
        if constexpr (M == internal::abs_method) {
            c = std::fabs(c);
            r = std::fabs(r);
        }
        const bool c_num = c == c, r_num = r == r;
        if constexpr (IncludeNan) return r_num & (beats(c, r) | !c_num);
        else return beats(c, r) | (!r_num & c_num);
    }

private:
    template <class V>
    static bool beats(V c, V r) {
        if constexpr (K == maximum_kind) return c > r;
        else return c < r;
    }

    // At least one of the two is NaN.
    bool nan_rule(bool cn, bool rn) const {
        if (cn && rn) return false;
        return include_nan ? cn : rn;
    }

    // Exact magnitude of a signed integer; the most negative value is the largest.
    template <class I>
    static std::make_unsigned_t<I> magnitude(I x) {
        using U = std::make_unsigned_t<I>;
        return x < 0 ? static_cast<U>(U(0) - static_cast<U>(x)) : static_cast<U>(x);
    }

public:
    // The decision when c or r is complex, either in its own precision and widened without
    // change ('real': real part, then imaginary part; 'auto': magnitude, then angle; 'abs':
    // magnitude, then the angle's absolute value). A real operand counts as x + 0i, with the
    // angle pi of its own precision when its sign bit is set.
    template <class C, class H>
    bool complex_better(const C& c, const H& r) const {
        if constexpr (M == internal::real_method) {
            const double cr = real_key(c), ci = imag_key(c), rr = real_key(r), ri = imag_key(r);
            const bool cn = std::isnan(cr) || std::isnan(ci), rn = std::isnan(rr) || std::isnan(ri);
            if (cn || rn) return nan_rule(cn, rn);
            if (cr != rr) return beats(cr, rr);
            return beats(ci, ri);
        } else {
            const double mc = magnitude_key(c), mr = magnitude_key(r);
            const bool cn = std::isnan(mc), rn = std::isnan(mr);
            if (cn || rn) return nan_rule(cn, rn);
            if (mc != mr) return beats(mc, mr);
            double ac = angle_key(c), ar = angle_key(r);
            if constexpr (M == internal::abs_method) {
                ac = std::fabs(ac);
                ar = std::fabs(ar);
            }
            const bool can = std::isnan(ac), ran = std::isnan(ar);
            if (can || ran) return nan_rule(can, ran);
            return beats(ac, ar);
        }
    }

private:
    template <class T>
    static double magnitude_key(const T& x) {
        if constexpr (minmax_is_complex<T>::value) return static_cast<double>(std::abs(x));
        else return static_cast<double>(std::fabs(x));
    }

    template <class T>
    static double angle_key(const T& x) {
        if constexpr (minmax_is_complex<T>::value) {
            return static_cast<double>(std::arg(x));
        } else {
            constexpr T pi = std::numbers::pi_v<T>;
            return std::signbit(x) ? static_cast<double>(pi) : 0.0;
        }
    }

    template <class T>
    static double real_key(const T& x) {
        if constexpr (minmax_is_complex<T>::value) return static_cast<double>(x.real());
        else return static_cast<double>(x);
    }

    template <class T>
    static double imag_key(const T& x) {
        if constexpr (minmax_is_complex<T>::value) return static_cast<double>(x.imag());
        else return 0.0;
    }
};

using minmax_comparator_variant =
    std::variant<MyComparator<maximum_kind, internal::auto_method>, MyComparator<maximum_kind, internal::abs_method>,
                 MyComparator<maximum_kind, internal::real_method>, MyComparator<minimum_kind, internal::auto_method>,
                 MyComparator<minimum_kind, internal::abs_method>, MyComparator<minimum_kind, internal::real_method>>;

// Holds max 'auto' without NaN from a thread's first use until a max or min call writes it.
extern thread_local minmax_comparator_variant active_minmax_comparator;

// Writes the calling thread's comparator for a call of the kind with the parser's method code.
void select_minmax_comparator(CLASSNAME kind, int comparison_method, bool include_nan);

}  // namespace zelv
