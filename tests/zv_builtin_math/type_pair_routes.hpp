// Every ordered pair of the fourteen dense classes, through the registered operators, against the
// element rule applied to the original elements: the widening of operands before the kernel lookup
// (char, logical, mixed classes) and the swapped operands of gt and ge change no result. One source
// per operator family includes this, so the instantiations compile side by side.
#pragma once
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arith/element_rules.hpp"
#include "arith_support.hpp"
#include "logical/truth_rules.hpp"
#include "relational/compare_rules.hpp"

namespace arith_test {
namespace {

using namespace zelv::internal;

template <class T> std::vector<T> samples() {
    using L = std::numeric_limits<T>;
    if constexpr (std::is_same_v<T, bool>) {
        return {false, true};
    } else if constexpr (std::is_same_v<T, char>) {
        return {'\0', 'a', static_cast<char>(0xE4), static_cast<char>(0x7F)};
    } else if constexpr (is_complex_elem<T>) {
        using R = typename T::value_type;
        return {T(1, 0), T(1, 2), T(-3, -1), T(R(1e10), 0), T(std::numeric_limits<R>::quiet_NaN(), 0)};
    } else if constexpr (std::is_floating_point_v<T>) {
        return {-L::infinity(), T(-2.5), T(-0.0), T(0), T(0.5), T(100), T(9.2233720368547758e18), L::quiet_NaN()};
    } else if constexpr (std::is_signed_v<T>) {
        return {L::min(), T(-1), T(0), T(1), T(100), L::max()};
    } else {
        return {T(0), T(1), T(100), T(255), L::max()};
    }
}

// A column of the left samples and a row of the right ones: the result holds every combination.
template <class T> value column_of(const std::vector<T>& v) {
    zelv::matrix<T> m(static_cast<long>(v.size()), 1);
    for (std::size_t i = 0; i < v.size(); ++i) m[static_cast<long>(i)] = v[i];
    return from_matrix(std::move(m));
}
template <class T> value row_of(const std::vector<T>& v) {
    zelv::matrix<T> m(1, static_cast<long>(v.size()));
    for (std::size_t i = 0; i < v.size(); ++i) m[static_cast<long>(i)] = v[i];
    return from_matrix(std::move(m));
}

template <class T> bool same_value(const T& x, const T& y) {
    if constexpr (is_complex_elem<T>) return same_value(x.real(), y.real()) && same_value(x.imag(), y.imag());
    else if constexpr (std::is_floating_point_v<T>) return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0;
    else return x == y;
}

template <rel_op Op, class A, class B> void check_comparison(const char* name) {
    const auto xs = samples<A>();
    const auto ys = samples<B>();
    const auto r = call(name, {column_of(xs), row_of(ys)});
    ASSERT_EQ(r->type(), zelv::ZA_LOGICAL);
    const auto& m = r->template payload<zelv::matrix<bool>>();
    for (std::size_t i = 0; i < xs.size(); ++i)
        for (std::size_t j = 0; j < ys.size(); ++j)
            ASSERT_EQ(m(static_cast<long>(i), static_cast<long>(j)), (compare_elements<Op>(xs[i], ys[j])))
                << name << " i=" << i << " j=" << j;
}

template <arith_op Op, class Rule, class A, class B> void check_arithmetic(const char* name) {
    constexpr int code = dense_result_code(Op, zelv::matrix_elem_traits<A>::code, zelv::matrix_elem_traits<B>::code);
    if constexpr (code != 0) {
        using Out = elem_t<code>;
        const auto xs = samples<A>();
        const auto ys = samples<B>();
        const auto r = call(name, {column_of(xs), row_of(ys)});
        ASSERT_EQ(r->type(), code);
        const auto& m = r->template payload<zelv::matrix<Out>>();
        for (std::size_t i = 0; i < xs.size(); ++i)
            for (std::size_t j = 0; j < ys.size(); ++j)
                ASSERT_TRUE(same_value(m(static_cast<long>(i), static_cast<long>(j)),
                                       Rule{}.template apply<Out>(xs[i], ys[j])))
                    << name << " i=" << i << " j=" << j;
    }
}

template <logic_op Op, class A, class B> void check_logical(const char* name) {
    if constexpr (!is_complex_elem<A> && !is_complex_elem<B>) {
        // NaN has no truth value: the samples of this test leave it out.
        auto xs = samples<A>();
        auto ys = samples<B>();
        if constexpr (std::is_floating_point_v<A>) xs.pop_back();
        if constexpr (std::is_floating_point_v<B>) ys.pop_back();
        const auto r = call(name, {column_of(xs), row_of(ys)});
        ASSERT_EQ(r->type(), zelv::ZA_LOGICAL);
        const auto& m = r->template payload<zelv::matrix<bool>>();
        for (std::size_t i = 0; i < xs.size(); ++i)
            for (std::size_t j = 0; j < ys.size(); ++j)
                ASSERT_EQ(m(static_cast<long>(i), static_cast<long>(j)), combine<Op>(truth(xs[i]), truth(ys[j])))
                    << name << " i=" << i << " j=" << j;
        // A NaN on the right fails also where a conversion of the right operand comes first.
        if constexpr (std::is_floating_point_v<B>) {
            EXPECT_EQ(failure(name, {column_of(xs), row_of(std::vector<B>{B(1), std::numeric_limits<B>::quiet_NaN()})}),
                      failure("and", {scalar(1.0), scalar(std::numeric_limits<double>::quiet_NaN())}));
        }
    }
}

enum class family { comparisons, arithmetic, logical };

template <family F, class A, class B> void check_pair() {
    SCOPED_TRACE(std::string(zelv::type_str(zelv::matrix_elem_traits<A>::code)) + " with " +
                 zelv::type_str(zelv::matrix_elem_traits<B>::code));
    if constexpr (F == family::comparisons) {
        check_comparison<rel_op::lt, A, B>("lt");
        check_comparison<rel_op::le, A, B>("le");
        check_comparison<rel_op::gt, A, B>("gt");
        check_comparison<rel_op::ge, A, B>("ge");
        check_comparison<rel_op::eq, A, B>("eq");
        check_comparison<rel_op::ne, A, B>("ne");
    } else if constexpr (F == family::arithmetic) {
        check_arithmetic<arith_op::plus, plus_rule, A, B>("plus");
        check_arithmetic<arith_op::minus, minus_rule, A, B>("minus");
        check_arithmetic<arith_op::times, times_rule, A, B>("times");
        check_arithmetic<arith_op::rdivide, rdivide_rule, A, B>("rdivide");
        check_arithmetic<arith_op::ldivide, ldivide_rule, A, B>("ldivide");
    } else {
        check_logical<logic_op::and_op, A, B>("and");
        check_logical<logic_op::or_op, A, B>("or");
        check_logical<logic_op::xor_op, A, B>("xor");
    }
}

template <class... T> struct classes {};
using all_classes = classes<signed char, short, int, long, unsigned char, unsigned short, unsigned int, unsigned long,
                            double, float, std::complex<double>, std::complex<float>, char, bool>;

template <family F, class A, class... B> void with_every_right(classes<B...>) { (check_pair<F, A, B>(), ...); }
template <family F, class... A> void every_pair(classes<A...> all) { (with_every_right<F, A>(all), ...); }

}  // namespace
}  // namespace arith_test
