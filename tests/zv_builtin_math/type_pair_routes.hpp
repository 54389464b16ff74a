// Every ordered pair of the fourteen dense classes, through the registered operators, against the
// element rule applied to the original elements: the widening of operands before the kernel lookup
// (char, logical, mixed classes) and the swapped operands of gt and ge change no result. One source
// per operator family and part of the left classes includes this, so the instantiations compile
// side by side.
#pragma once
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "arith/element_rules.hpp"
#include "arith_support.hpp"
#include "logical/truth_rules.hpp"
#include "relational/compare_rules.hpp"

namespace arith_test {

enum class family { comparisons, arithmetic, logical };

// Each family's pairs in three parts by left class (left_parts below), each part made in a
// source of its own so that no source holds all of them.
template <family F, int Part> void every_pair_part();
#define ZV_TYPE_PAIR_PARTS(F) \
    template <> void every_pair_part<F, 0>(); \
    template <> void every_pair_part<F, 1>(); \
    template <> void every_pair_part<F, 2>();
ZV_TYPE_PAIR_PARTS(family::comparisons)
ZV_TYPE_PAIR_PARTS(family::arithmetic)
ZV_TYPE_PAIR_PARTS(family::logical)
#undef ZV_TYPE_PAIR_PARTS

namespace {

using namespace zelv::internal;

// The helpers of one class or one result class stay out of line: each of them serves every
// pair, and a copy of them in each pair's checks is most of what the build spends here.
template <class T> [[gnu::noinline]] std::vector<T> samples() {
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
template <class T> [[gnu::noinline]] value column_of(const std::vector<T>& v) {
    zelv::matrix<T> m(static_cast<long>(v.size()), 1);
    for (std::size_t i = 0; i < v.size(); ++i) m[static_cast<long>(i)] = v[i];
    return from_matrix(std::move(m));
}
template <class T> [[gnu::noinline]] value row_of(const std::vector<T>& v) {
    zelv::matrix<T> m(1, static_cast<long>(v.size()));
    for (std::size_t i = 0; i < v.size(); ++i) m[static_cast<long>(i)] = v[i];
    return from_matrix(std::move(m));
}

template <class T> bool same_value(const T& x, const T& y) {
    if constexpr (is_complex_elem<T>) return same_value(x.real(), y.real()) && same_value(x.imag(), y.imag());
    else if constexpr (std::is_floating_point_v<T>) return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0;
    else return x == y;
}

// The result of name(x, y) against the expected elements, row i and column j at i + j * rows.
// Shared by every pair: only the expected elements are worked out per pair.
template <class Out>
[[gnu::noinline]] void expect_elements(const char* name, const value& x, const value& y, int code, const std::vector<Out>& expected,
                     std::size_t rows, std::size_t cols) {
    const auto r = call(name, {x, y});
    ASSERT_EQ(r->type(), code);
    const auto& m = r->template payload<zelv::matrix<Out>>();
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j)
            ASSERT_TRUE(same_value<Out>(m(static_cast<long>(i), static_cast<long>(j)), expected[i + j * rows]))
                << name << " i=" << i << " j=" << j;
}

// The six comparisons of one pair, their expected elements worked out in one walk.
template <class A, class B> void check_comparisons() {
    const auto xs = samples<A>();
    const auto ys = samples<B>();
    constexpr rel_op ops[] = {rel_op::lt, rel_op::le, rel_op::gt, rel_op::ge, rel_op::eq, rel_op::ne};
    const char* const names[] = {"lt", "le", "gt", "ge", "eq", "ne"};
    std::vector<bool> expected[6];
    for (auto& e : expected) e.resize(xs.size() * ys.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        for (std::size_t j = 0; j < ys.size(); ++j) {
            const std::size_t k = i + j * xs.size();
            [&]<std::size_t... N>(std::index_sequence<N...>) {
                ((expected[N][k] = compare_elements<ops[N]>(xs[i], ys[j])), ...);
            }(std::make_index_sequence<6>{});
        }
    for (std::size_t n = 0; n < 6; ++n)
        expect_elements(names[n], column_of(xs), row_of(ys), zelv::ZA_LOGICAL, expected[n], xs.size(), ys.size());
}

template <arith_op Op, class Rule, class A, class B> void check_arithmetic(const char* name) {
    constexpr int code = dense_result_code(Op, zelv::matrix_elem_traits<A>::code, zelv::matrix_elem_traits<B>::code);
    if constexpr (code != 0) {
        using Out = elem_t<code>;
        const auto xs = samples<A>();
        const auto ys = samples<B>();
        std::vector<Out> expected(xs.size() * ys.size());
        for (std::size_t i = 0; i < xs.size(); ++i)
            for (std::size_t j = 0; j < ys.size(); ++j)
                expected[i + j * xs.size()] = Rule{}.template apply<Out>(xs[i], ys[j]);
        expect_elements(name, column_of(xs), row_of(ys), code, expected, xs.size(), ys.size());
    }
}

// A NaN on the right fails also where a conversion of the right operand comes first.
[[gnu::noinline]] inline void expect_nan_failure(const char* name, const value& x, const value& y_with_nan) {
    EXPECT_EQ(failure(name, {x, y_with_nan}),
              failure("and", {scalar(1.0), scalar(std::numeric_limits<double>::quiet_NaN())}));
}

// The logical operators of one pair, their expected elements worked out in one walk.
template <class A, class B> void check_logical() {
    if constexpr (!is_complex_elem<A> && !is_complex_elem<B>) {
        // NaN has no truth value: the samples of this test leave it out.
        auto xs = samples<A>();
        auto ys = samples<B>();
        if constexpr (std::is_floating_point_v<A>) xs.pop_back();
        if constexpr (std::is_floating_point_v<B>) ys.pop_back();
        constexpr logic_op ops[] = {logic_op::and_op, logic_op::or_op, logic_op::xor_op};
        const char* const names[] = {"and", "or", "xor"};
        std::vector<bool> expected[3];
        for (auto& e : expected) e.resize(xs.size() * ys.size());
        for (std::size_t i = 0; i < xs.size(); ++i)
            for (std::size_t j = 0; j < ys.size(); ++j) {
                const std::size_t k = i + j * xs.size();
                const bool a = truth(xs[i]), b = truth(ys[j]);
                [&]<std::size_t... N>(std::index_sequence<N...>) {
                    ((expected[N][k] = combine<ops[N]>(a, b)), ...);
                }(std::make_index_sequence<3>{});
            }
        for (std::size_t n = 0; n < 3; ++n) {
            expect_elements(names[n], column_of(xs), row_of(ys), zelv::ZA_LOGICAL, expected[n], xs.size(), ys.size());
            if constexpr (std::is_floating_point_v<B>)
                expect_nan_failure(names[n], column_of(xs),
                                   row_of(std::vector<B>{B(1), std::numeric_limits<B>::quiet_NaN()}));
        }
    }
}

template <family F, class A, class B> void check_pair() {
    SCOPED_TRACE(std::string(zelv::type_str(zelv::matrix_elem_traits<A>::code)) + " with " +
                 zelv::type_str(zelv::matrix_elem_traits<B>::code));
    if constexpr (F == family::comparisons) {
        check_comparisons<A, B>();
    } else if constexpr (F == family::arithmetic) {
        check_arithmetic<arith_op::plus, plus_rule, A, B>("plus");
        check_arithmetic<arith_op::minus, minus_rule, A, B>("minus");
        check_arithmetic<arith_op::times, times_rule, A, B>("times");
        check_arithmetic<arith_op::rdivide, rdivide_rule, A, B>("rdivide");
        check_arithmetic<arith_op::ldivide, ldivide_rule, A, B>("ldivide");
    } else {
        check_logical<A, B>();
    }
}

template <class... T> struct classes {};
using all_classes = classes<signed char, short, int, long, unsigned char, unsigned short, unsigned int, unsigned long,
                            double, float, std::complex<double>, std::complex<float>, char, bool>;
using left_parts = std::tuple<classes<char, signed char, long, unsigned short>,
                              classes<int, unsigned int, double, std::complex<float>>,
                              classes<bool, short, unsigned char, unsigned long, float, std::complex<double>>>;

template <family F, class A, class... B> void with_every_right(classes<B...>) { (check_pair<F, A, B>(), ...); }
template <family F, class... A> void every_left(classes<A...>) { (with_every_right<F, A>(all_classes{}), ...); }

}  // namespace
}  // namespace arith_test

// Defines the part of F's pairs whose left classes are part P of left_parts.
#define ZV_TYPE_PAIR_PART(F, P) \
    template <> void arith_test::every_pair_part<F, P>() { every_left<F>(std::tuple_element_t<P, left_parts>{}); }
