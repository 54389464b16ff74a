#pragma once
// Definition of the unary engine; included only by the family units that instantiate it.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <complex>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "arith/elementwise_impl.hpp"
#include "message.hpp"
#include "unary/unary_engine.hpp"

namespace zelv::internal::unary {

// Element type of each code the engine can take: the dense codes 1-14 and the sparse 26-30.
template <int Code> struct code_elem {
    using type = elem_t<Code>;
    static constexpr bool sparse = false;
};
template <class T> struct sparse_code_elem {
    using type = T;
    static constexpr bool sparse = true;
};
template <> struct code_elem<26> : sparse_code_elem<double> {};
template <> struct code_elem<27> : sparse_code_elem<float> {};
template <> struct code_elem<28> : sparse_code_elem<std::complex<double>> {};
template <> struct code_elem<29> : sparse_code_elem<std::complex<float>> {};
template <> struct code_elem<30> : sparse_code_elem<bool> {};

template <class T> constexpr int dense_code_of = matrix_elem_traits<T>::code;
template <class T> constexpr int sparse_code_of = 0;
template <> inline constexpr int sparse_code_of<double> = 26;
template <> inline constexpr int sparse_code_of<float> = 27;
template <> inline constexpr int sparse_code_of<std::complex<double>> = 28;
template <> inline constexpr int sparse_code_of<std::complex<float>> = 29;

template <class Rule, class In> using result_elem = std::decay_t<decltype(Rule{}(std::declval<In>()))>;

template <class T> bool is_zero(const T& x) {
    if constexpr (is_complex_elem<T>) return x.real() == 0 && x.imag() == 0;
    else return x == T(0);
}

template <class Desc> constexpr long threshold_of(int code) {
    if constexpr (requires { Desc::parallel_threshold_for(code); }) return Desc::parallel_threshold_for(code);
    else if constexpr (requires { Desc::parallel_threshold; }) return Desc::parallel_threshold;
    else return libm_rule_threshold;
}

// b[i] = rule(a[i]) over first..last-1: the one typed loop of a rule and element class.
template <class Rule, class In, class Out>
[[gnu::always_inline]] inline void map_loop(const In* __restrict a, Out* __restrict b, long first, long last) {
    // A rule may map a whole run at once (the same values, element by element).
    if constexpr (requires { Rule::fill(a, b, last); }) {
        Rule::fill(a + first, b + first, last - first);
    } else {
        const Rule rule{};
#pragma omp simd
        for (long i = first; i < last; ++i) b[i] = rule(a[i]);
    }
}

template <class Rule, class In> void map_run(const void* a, void* b, long first, long last) {
    using Out = result_elem<Rule, In>;
    map_loop<Rule, In, Out>(static_cast<const In*>(a), static_cast<Out*>(b), first, last);
}

using run_fn = void (*)(const void* a, void* b, long first, long last);

// The result array and the threads around a rule's loop: once per element class pair.
template <class In, class Out> za_obj map_dense_with(const za_obj& v, long threshold, run_fn run) {
    const matrix<In> src = v.payload<matrix<In>>().contiguous();
    matrix<Out>* result;
    {
        // The loop below writes every element.
        const blocks_for_overwrite unwritten;
        result = new matrix<Out>(src.dim_vec());
    }
    za_obj holder(dense_code_of<Out>, result);
    const In* a = src.data();
    Out* b = result->data();
    engine::run_items(src.size(), threshold, [&](long first, long last) { run(a, b, first, last); });
    return holder;
}

template <class Rule, class In> za_obj map_dense(const za_obj& v, long threshold) {
    return map_dense_with<In, result_elem<Rule, In>>(v, threshold, &map_run<Rule, In>);
}

// The stored entries mapped into a compact copy of the pattern (free slots between the input's
// columns are not entries and are left out); entries that came out zero are then dropped.
template <class In, class Out> za_obj map_sparse_pattern_with(const sparse_matrix<In>& s, long threshold, run_fn run) {
    const long rows = s.rows(), cols = s.cols();
    const long* in_jc = s.jc();
    const long* in_jce = s.jce();
    const long nnz = s.nnz();
    auto* result = new sparse_matrix<Out>(rows, cols, nnz);
    za_obj holder(sparse_code_of<Out>, result);
    long* jc = result->jc();
    long* jce = result->jce();
    long* ir = result->ir();
    jc[0] = 0;
    for (long c = 0; c < cols; ++c) {
        const long count = in_jce[c] - in_jc[c];
        std::copy(s.ir() + in_jc[c], s.ir() + in_jce[c], ir + jc[c]);
        jc[c + 1] = jc[c] + count;
        jce[c] = jc[c + 1];
    }
    const In* in_pr = s.pr();
    Out* pr = result->pr();
    engine::run_items(nnz, threshold, [&](long first, long last) {
        long c = std::upper_bound(jc, jc + cols + 1, first) - jc - 1;
        for (long k = first; k < last; ++c) {
            const long stop = std::min(last, jc[c + 1]);
            run(in_pr + in_jc[c] - jc[c], pr, k, stop);
            k = stop;
        }
    });
    if (std::any_of(pr, pr + nnz, [](const Out& x) { return is_zero(x); })) result->compress(false);
    return holder;
}

template <class Rule, class In> za_obj map_sparse_pattern(const sparse_matrix<In>& s, long threshold) {
    return map_sparse_pattern_with<In, result_elem<Rule, In>>(s, threshold, &map_run<Rule, In>);
}

// Every position stored: f(0) where the input stores nothing, f(entry) where it does; only
// entries that came out exactly zero are dropped.
template <class Rule, class In> za_obj map_sparse_filled(const sparse_matrix<In>& s, long threshold) {
    using Out = result_elem<Rule, In>;
    const long rows = s.rows(), cols = s.cols();
    // A value and a row index per position; a count that does not fit is memory that cannot be had.
    long total = 0;
    std::uint64_t bytes = 0;
    if (__builtin_mul_overflow(rows, cols, &total) ||
        __builtin_mul_overflow(static_cast<std::uint64_t>(total), sizeof(Out) + sizeof(long), &bytes))
        throw insufficient_memory(std::numeric_limits<std::uint64_t>::max());
    if (bytes > static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max())) throw insufficient_memory(bytes);
    auto* result = new sparse_matrix<Out>(rows, cols, total);
    za_obj holder(sparse_code_of<Out>, result);
    long* jc = result->jc();
    long* jce = result->jce();
    long* ir = result->ir();
    Out* pr = result->pr();
    const Rule rule{};
    const Out at_zero = rule(In{});
    std::atomic<bool> zero_made{false};
    auto columns = [&](long first, long last) {
        bool zero = false;
        for (long c = first; c < last; ++c) {
            const long base = c * rows;
            jc[c] = base;
            jce[c] = base + rows;
            for (long r = 0; r < rows; ++r) {
                ir[base + r] = r;
                pr[base + r] = at_zero;
            }
            for (long k = s.jc()[c]; k < s.jce()[c]; ++k) {
                Out& y = pr[base + s.ir()[k]];
                y = rule(s.pr()[k]);
                zero = zero || is_zero(y);
            }
        }
        if (zero) zero_made.store(true, std::memory_order_relaxed);
    };
    if (elementwise_in_parallel(total, threshold)) engine::parallel_items(cols, columns);
    else columns(0, cols);
    jc[cols] = total;
    if (zero_made.load()) result->compress(false);
    return holder;
}

template <class Rule, class In> za_obj map_sparse(const za_obj& v, long threshold) {
    const auto& s = v.payload<sparse_matrix<In>>();
    if (is_zero(Rule{}(In{}))) return map_sparse_pattern<Rule, In>(s, threshold);
    return map_sparse_filled<Rule, In>(s, threshold);
}

template <class Rule, int Code> za_obj map_code(const za_obj& v, long threshold) {
    using E = code_elem<Code>;
    if constexpr (E::sparse) {
        const auto& s = v.payload<sparse_matrix<typename E::type>>();
        if (s.is_empty()) return za_obj(sparse_code_of<result_elem<Rule, typename E::type>>,
                                        new sparse_matrix<result_elem<Rule, typename E::type>>(s.rows(), s.cols(), 0));
        return map_sparse<Rule, typename E::type>(v, threshold);
    } else {
        return map_dense<Rule, typename E::type>(v, threshold);
    }
}

using map_fn = za_obj (*)(const za_obj&, long);

template <class Rule, code_set Accepts, std::size_t... I>
constexpr auto make_map_table(std::index_sequence<I...>) {
    return std::array<map_fn, sizeof...(I)>{[] {
        constexpr int code = static_cast<int>(I);
        if constexpr (Accepts.has(code) && (is_dense(code) || is_sparse(code)))
            return &map_code<Rule, code>;
        else
            return static_cast<map_fn>(nullptr);
    }()...};
}

// Maps v through Rule when its code is accepted, else refuses it under the builtin's name.
template <class Rule, code_set Accepts> za_obj map_value(const char* name, const za_obj& v, long threshold) {
    static constexpr auto table = make_map_table<Rule, Accepts>(std::make_index_sequence<31>{});
    const int code = v.type();
    const map_fn f = code >= 0 && code < 31 ? table[code] : nullptr;
    if (!f) refuse_type(name, code);
    return f(v, threshold);
}

template <class Desc> void unary_map(value_inputs& in, value_outputs& out) {
    check_counts(in, out);
    const za_obj& v = *in[0];
    const long threshold = threshold_of<Desc>(v.type());
    za_obj result;
    if constexpr (requires(const za_obj& x) { Desc::stays_real(x); }) {
        // The real rule only ever sees real codes.
        if (Desc::stays_real(v)) {
            result = map_value<typename Desc::real_rule, Desc::accepts & real_floating>(Desc::name, v, threshold);
        } else if constexpr (requires { Desc::domain_error; }) {
            math_msg::arg_error(Desc::domain_error);
        } else {
            result = map_value<typename Desc::complex_rule, Desc::accepts>(Desc::name, v, threshold);
        }
    } else {
        result = map_value<typename Desc::rule, Desc::accepts>(Desc::name, v, threshold);
    }
    // Built aside: the output slot may hold the input itself.
    ensure_outputs(out);
    *out[0] = std::move(result);
}

}  // namespace zelv::internal::unary
